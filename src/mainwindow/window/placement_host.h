#pragma once
// What the placement tools ask of the main window: what a node under the
// pointer is, the hidden-layer question, the selection of what was made,
// the library picker brought to the front, the hit-test switches, the
// placing cursor, the repaint and the zoom's size factor.

#include "viewport_tools/placement_tools.h"

class QWidget;

namespace lumira {

class TLayerOperations;
class TProjectDocument;
class TSelection;
class TViewController;
class TViewport3D;
class TViewportInput;

struct TPlacementHostParts {
  TProjectDocument& Document;
  TSelection& Selection;
  TViewportInput& Input;
  TViewController& Views;
  TViewport3D& Viewport;
  TLayerOperations& Layers;
  // The library picker, a window of its own.
  QWidget& Picker;
};

class TPlacementHost final : public IPlacementHost {
public:
  explicit TPlacementHost(const TPlacementHostParts& parts) : parts_(parts) {}

  TDropInfo Resolve(const TControl3D& sender) const override;
  bool CheckIfAddingOnInvisibleLayer() override;
  void SelectOnly(TZeControl3D& made) override;
  void BringPickerToFront() override;
  void SetZonesHitTest(bool value) override;
  void SetInputAxesHitTest(bool value) override;
  void SetInputAxisAcordingViews() override;
  void SetCursor(TCursor cursor, bool planesToo) override;
  void Repaint() override;
  double CoefMultZoom() const override;

private:
  TPlacementHostParts parts_;
};

}  // namespace lumira
