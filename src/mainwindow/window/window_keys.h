#pragma once
// What the main window's keys do: "Delete", the render command, the arrow
// keys (the selection moved in a 2D view, else the view nudged), the zoom
// to the selection, the viewport's focus, Esc (the placement, a paste, a
// calculation and the ruler end) and the cursors of Shift and Ctrl.

#include "mainwindow/window/main_keys.h"

namespace lumira {

class IHostServices;
class TMainActions;
class TPasteState;
class TProjectDocument;
class TResultsView;
class TSelection;
class TSelectionEditing;
class TViewControls;
class TViewController;
class TViewport3D;
class TViewportInput;

struct TWindowKeysParts {
  TProjectDocument& Document;
  TSelection& Selection;
  TPasteState& Paste;
  TSelectionEditing& Editing;
  TViewportInput& Input;
  TViewController& Views;
  TViewControls& Controls;
  TViewport3D& Viewport;
  TMainActions& Actions;
  TResultsView& Results;
  // The position step of the arrow keys.
  IHostServices& Host;
};

class TWindowKeys final : public IMainKeyCommands {
public:
  explicit TWindowKeys(const TWindowKeysParts& parts) : parts_(parts) {}

  void Delete() override;
  void Render() override;
  void Arrow(int key) override;
  void ZoomToObject() override;
  void FocusViewport() override;
  void Cancel() override;
  void SetCursors(const TKeyCursors& cursors) override;
  void ModifierReleased() override;

private:
  TWindowKeysParts parts_;
};

}  // namespace lumira
