#pragma once
// The scene of the Mechanical Info picture: a copy of a line array's 3D
// chain standing where the array stands, its cabinet numbers, the highest
// and lowest point, the pick points it flies from, and the markers (floor,
// centre of gravity, pick points, lowest point) drawn in front of a
// vertical metre grid, seen by a nearly orthographic camera. Nothing of it
// is linked to the array: the window and the report build their own.

#include <memory>
#include <vector>

#include "arrays/mechanics_geometry.h"
#include "arrays/mechanics_text.h"
#include "platform/scene3d/dummy.h"

namespace lumira {

class TCabArray;
class TCamera;
class TGrid3D;
class TMaterialSource;
class TModelLibrary;
class TText3D;
class TViewProjection;

class TMechanicsScene {
public:
  static constexpr float kAngleOfView = 1;
  static constexpr float kStartDistance = -300;

  // Builds its nodes under `root` (which outlives the scene); the grid is
  // twice the venue's height on each side.
  TMechanicsScene(TControl3D& root, const TModelLibrary& library, TMaterialSource* material, float venueHeight);
  ~TMechanicsScene();
  TMechanicsScene(const TMechanicsScene&) = delete;
  TMechanicsScene& operator=(const TMechanicsScene&) = delete;

  TControl3D& Root() { return root_; }
  TCamera& Camera() { return *camera_; }

  // Shows the array with the texts of its labels; the camera looks at its
  // middle from the distance its size asks for.
  void ShowArray(TCabArray& array, const TMechanicsText& text, bool oneMotor);
  // The labels take new texts (after a cable edit).
  void ShowTexts(const TMechanicsText& text);
  // Takes the copy and every label away.
  void Clear();
  // Keeps every shown label whole inside the picture `view` draws: a label
  // that passes an edge moves back in, one larger than the picture shrinks
  // first; a label that falls on one placed before it moves aside along
  // the picture's width (a stacked array's pick point stands beside its
  // lowest point). Each call starts from the labels' own places and sizes.
  void FitLabels(const TViewProjection& view);
  // The window boxes of the shown labels in `view`.
  std::vector<TRectF> LabelBoxes(const TViewProjection& view) const;

  // The scroll bars' offsets and the wheel.
  void SetCameraOffset(float x, float y);
  void Wheel(int wheelDelta);
  const TMechanicsPoints& Points() const { return points_; }

private:
  // A label and the place and size it takes before any fitting: its top
  // left corner and the height of its font.
  struct TSceneLabel {
    TText3D* Text = nullptr;
    TPoint3D At;
    float Height = 0;
  };

  TText3D* Label(const std::string& text, int fontSize, TAlphaColor color, const TPoint3D& at, float turnZ);
  static void PlaceLabel(const TSceneLabel& label);
  void SetLabelText(TText3D* label, const std::string& text);
  void ShiftOnScreen(TText3D& label, const TViewProjection& view, float dx, float dy) const;
  void DrawMarkers(TRenderContext& context) const;
  void UpdateCameraPosition();

  const TModelLibrary& library_;
  TMaterialSource* material_;
  TControl3D& root_;
  TDummy* dummyY_ = nullptr;
  TDummy* dummyX_ = nullptr;
  TCamera* camera_ = nullptr;
  TDummy* mechanicalDummy_ = nullptr;
  TGrid3D* grid_ = nullptr;
  TControl3D* copy_ = nullptr;
  std::vector<TSceneLabel> labels_;
  TText3D* topLabel_ = nullptr;
  TText3D* bottomLabel_ = nullptr;
  TText3D* rearLabel_ = nullptr;
  TText3D* frontLabel_ = nullptr;
  TMechanicsPoints points_;
  bool shown_ = false;
  float distance_ = kStartDistance;
  float offsetX_ = 0;
  float offsetY_ = 0;
};

}  // namespace lumira
