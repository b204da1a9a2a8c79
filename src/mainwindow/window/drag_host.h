#pragma once
// What the drag of the selection asks of the main window: the view's mask,
// the in-place copies of an Alt-drag, the view cursors and input planes,
// the question about a hidden active layer, the repaint, and the render
// controls and memory read-out after a carried move, and the progress of
// the copies' placement.

#include "viewport_tools/selection_drag.h"

class QWidget;

namespace lumira {

class IHostServices;
class TAcousticProject;
class TLayerOperations;
class TResultsView;
class TSelectionEditing;
class TViewController;
class TViewport3D;
class TViewportInput;

struct TDragHostParts {
  TViewController& Views;
  TSelectionEditing& Editing;
  TViewportInput& Input;
  TViewport3D& Viewport;
  TLayerOperations& Layers;
  TResultsView& Results;
  IHostServices& Host;
  // Its status bar shows the placement of thousands of copies.
  QWidget& Window;
  TAcousticProject& Project;
};

class TDragHost final : public IDragHost {
public:
  explicit TDragHost(const TDragHostParts& parts) : parts_(parts) {}

  TPoint3D MoveMask() const override;
  void CreateDuplicationObjects(const std::vector<TZeControl3D*>& list) override;
  bool CreatingDuplication() const override;
  void SetViewCursors(TCursor cursor) override;
  void SetInputAxesHitTest(bool value) override;
  void ShowIfActiveLayerInvisible() override;
  void Repaint() override;
  void MoveEnded() override;
  void PlaceCopies(const std::function<void()>& place) override;

private:
  TDragHostParts parts_;
};

}  // namespace lumira
