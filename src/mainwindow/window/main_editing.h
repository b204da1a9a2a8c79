#pragma once
// TMainEditing: the main window's commands that edit the selection as a
// whole (copy, paste, delete, lock and unlock, duplication mirrored or with
// offsets, move and rotate through the Offsets window), bound to their
// actions; the builders of each kind that copy, remove and show a moved
// object for them; and the Offsets window that places a sound system just
// loaded. The commands themselves are TSelectionEditing's.

#include <cstdint>
#include <vector>

#include "viewport_tools/offsets_form.h"
#include "viewport_tools/selection_editing.h"

class QAction;
class QWidget;

namespace lumira {

class IHostServices;
class TClusters;
class TCommandProgress;
class TDuplicationForm;
class TLayerOperations;
class TLineArrays;
class TMainActions;
class TOrnaments;
class TSelectionDrag;
class TSingleCabinets;
class TViewController;
class TZones;

struct TMainEditingParts {
  TProjectDocument& Document;
  TSelection& Selection;
  TPasteState& Paste;
  TSelectionDrag& Drag;
  TViewController& Views;
  ICommandStates& Commands;
  // The memory read-out.
  IHostServices& Host;
  TMainActions& Actions;
  TLayerOperations& Layers;
  TSingleCabinets& Cabinets;
  TZones& Zones;
  TClusters& Clusters;
  TOrnaments& Ornaments;
  // The Offsets window's parent.
  QWidget& Window;
};

class TMainEditing final : private IEditingHost, private ISceneBuilders {
public:
  explicit TMainEditing(const TMainEditingParts& parts);
  ~TMainEditing() override;
  TMainEditing(const TMainEditing&) = delete;
  TMainEditing& operator=(const TMainEditing&) = delete;

  TSelectionEditing& Editing() { return editing_; }
  TDuplicationForm& OffsetsWindow() { return *offsets_; }
  // The line arrays come after the other kinds.
  void BindArrays(TLineArrays& arrays) { arrays_ = &arrays; }
  // Removes an object of any kind with its 3D objects and editor.
  void RemoveObject(TZeControl3D& object) { Remove(object); }
  // A sound system just loaded: the Offsets window to move it, with the
  // system's picture when it has one that can be read.
  void MoveSoundSystem(const std::vector<uint8_t>& picture);

private:
  TCommandProgress Progress(int objects, TChangeKind counted);
  // The selection duplicated, with the progress of a long one.
  void DuplicateSelection(TDuplicationType type, const TCopyOffsets& offsets);
  // --- IEditingHost
  bool Confirm(const std::string& question) override;
  void Inform(const std::string& message) override;
  bool CheckIfAddingOnInvisibleLayer() override;
  void PasteFollowsMouse() override;
  void ShowMemoryInfo() override;
  // --- ISceneBuilders
  TZeControl3D* Duplicate(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) override;
  void Remove(TZeControl3D& object) override;
  void RemoveCabinets(std::span<TCabinet* const> cabinets) override;
  void RemoveZones(std::span<TMappingZone* const> zones) override;
  void ShowPlaced(TZeControl3D& object) override;

  void BindCommands(TMainActions& actions);
  void BindOffsets(TMainActions& actions);
  // Ctrl+D: the window for a fresh selection, else the last offsets again.
  void DuplicateOffsetActionExecute(QAction& action);
  void Applied(const TOffsetsApply& apply);

  TMainEditingParts parts_;
  TLineArrays* arrays_ = nullptr;  // bound once the arrays exist
  TSelectionEditing editing_;
  TDuplicationForm* offsets_ = nullptr;  // a child of the window
  QAction* duplicateOffset_ = nullptr;
};

}  // namespace lumira
