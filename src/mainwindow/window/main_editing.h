#pragma once
// TMainEditing: the main window's commands that edit the selection as a
// whole (copy, paste, delete, lock and unlock, duplication mirrored or with
// offsets, move and rotate through the Offsets window), bound to their
// actions, with each kind's builder registered for copying and removing
// its objects. The commands themselves are TSelectionEditing's.

#include <functional>
#include <string_view>

#include "viewport_tools/offsets_form.h"
#include "viewport_tools/selection_editing.h"

class QAction;
class QWidget;

namespace lumira {

class TDuplicationForm;
class TLayerOperations;
class TMainActions;
class TSingleCabinets;
class TZones;

struct TMainEditingParts {
  TProjectDocument& Document;
  TSelection& Selection;
  TPasteState& Paste;
  TMainActions& Actions;
  TLayerOperations& Layers;
  TSingleCabinets& Cabinets;
  TZones& Zones;
  std::function<void(std::string_view command, bool enabled)> Enable;
  std::function<void()> ShowMemoryInfo;
  // Removes an object of a kind the window builds.
  std::function<void(TZeControl3D&)> RemoveObject;
  // The copies of a paste start following the mouse.
  std::function<void()> AimRayAtSelection;
  // The Offsets window's parent.
  QWidget& Window;
};

class TMainEditing {
public:
  explicit TMainEditing(const TMainEditingParts& parts);
  TMainEditing(const TMainEditing&) = delete;
  TMainEditing& operator=(const TMainEditing&) = delete;

  TSelectionEditing& Editing() { return editing_; }
  TDuplicationForm& OffsetsWindow() { return *offsets_; }

private:
  void BindKinds(const TMainEditingParts& parts);
  void BindCommands(TMainActions& actions);
  void BindOffsets(TMainActions& actions);
  // Ctrl+D: the window for a fresh selection, else the last offsets again.
  void DuplicateOffsetActionExecute(QAction& action);
  void Applied(const TOffsetsApply& apply);

  TProjectDocument& document_;
  TSelectionEditing editing_;
  TDuplicationForm* offsets_ = nullptr;  // a child of the window
  QAction* duplicateOffset_ = nullptr;
};

}  // namespace lumira
