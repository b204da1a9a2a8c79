#pragma once
// TMainEditing: the main window's commands that edit the selection as a
// whole (copy, paste, delete, lock and unlock, duplication mirrored or with
// offsets, move and rotate through the Offsets window), bound to their
// actions, with each kind's builder registered for copying, removing and
// showing its moved objects; and the Offsets window that places a sound
// system just loaded. The commands themselves are TSelectionEditing's.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "viewport_tools/offsets_form.h"
#include "viewport_tools/selection_editing.h"

class QAction;
class QWidget;

namespace lumira {

class TClusters;
class TDuplicationForm;
class TLayerOperations;
class TLineArrays;
class TMainActions;
class TOrnaments;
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
  TClusters& Clusters;
  TOrnaments& Ornaments;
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
  // Line arrays come after the other kinds; `remove` removes one.
  void BindArrays(TLineArrays& arrays, std::function<void(TZeControl3D&)> remove);
  // A sound system just loaded: the Offsets window to move it, with the
  // system's picture when it has one that can be read.
  void MoveSoundSystem(const std::vector<uint8_t>& picture);

private:
  void BindKinds(const TMainEditingParts& parts);
  void BindCommands(TMainActions& actions);
  void BindOffsets(TMainActions& actions);
  // Ctrl+D: the window for a fresh selection, else the last offsets again.
  void DuplicateOffsetActionExecute(QAction& action);
  void Applied(const TOffsetsApply& apply);

  TSelectionEditing editing_;
  TDuplicationForm* offsets_ = nullptr;  // a child of the window
  QAction* duplicateOffset_ = nullptr;
};

}  // namespace lumira
