#pragma once
// The Array Setup Wizard's 3D preview: the array being built at double
// scale over a translucent floor with a ground grid, in a viewport of its
// own whose camera orbits with a drag, pans with Shift and a drag or the
// scroll bars, comes nearer with the wheel and switches between
// perspective and orthographic projection. The preview's objects are its
// own (never the array's links) and are rebuilt after every change.

#include <QWidget>

#include "arrays/array_chain3d.h"
#include "arrays/wizard_preview.h"
#include "platform/scene3d/material.h"
#include "platform/scene3d/mesh_data.h"

class QRadioButton;
class QScrollBar;

namespace lumira {

class TCabArray;
class TCamera;
class TDummy;
class TGrid3D;
class TModelLibrary;
class TViewport3D;

class TWizardPreview final : public QWidget {
public:
  TWizardPreview(const TModelLibrary& library, TMaterialSource* boxMaterial, QWidget* parent = nullptr);
  ~TWizardPreview() override;

  // Shows the array as it is now (places the array itself, see
  // PlaceArrayForPreview); null shows the grid alone.
  void RebuildPreview(TCabArray* array);
  // Frees the preview's objects.
  void Clear();
  // Angle 45, the rig as built, distance -12, X 0, Y -1, perspective.
  void ResetCamera();

  TViewport3D& Viewport() { return *viewport_; }
  const TArrayChain3D& Chain() const { return chain_; }

private:
  void BuildScene();
  QWidget* BuildControls();
  void BindMouse();
  void UpdateWizardCamera();

  const TModelLibrary& library_;
  TMaterialSource* boxMaterial_;
  TColorMaterialSource floorMaterial_{0xFF8090A0u};
  TViewport3D* viewport_ = nullptr;
  TDummy* dummyY_ = nullptr;
  TDummy* dummyX_ = nullptr;
  TCamera* camera_ = nullptr;
  TDummy* theDummy_ = nullptr;
  TGrid3D* groundGrid_ = nullptr;
  TGrid3D* sideGrid_ = nullptr;
  QScrollBar* camX_ = nullptr;
  QScrollBar* camY_ = nullptr;
  QRadioButton* perspective_ = nullptr;
  TArrayChain3D chain_;
  TWizardCamera values_;
  TMeshData floor_;
  TPoint3D rigX_;
  TPoint3D rigY_;
  bool dragging_ = false;
  float lastX_ = 0;
  float lastY_ = 0;
};

}  // namespace lumira
