#pragma once
// TMainEditing: the main window's commands that edit the selection as a
// whole (copy, paste, delete, lock and unlock, mirrored duplication), bound
// to their actions, with each kind's builder registered for copying and
// removing its objects. The commands themselves are TSelectionEditing's.

#include <functional>
#include <string_view>

#include "viewport_tools/selection_editing.h"

namespace lumira {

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
};

class TMainEditing {
public:
  explicit TMainEditing(const TMainEditingParts& parts);
  TMainEditing(const TMainEditing&) = delete;
  TMainEditing& operator=(const TMainEditing&) = delete;

  TSelectionEditing& Editing() { return editing_; }

private:
  void BindKinds(const TMainEditingParts& parts);
  void BindCommands(TMainActions& actions);

  TSelectionEditing editing_;
};

}  // namespace lumira
