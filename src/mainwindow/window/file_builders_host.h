#pragma once
// The window's builders for the objects project, venue and sound-system
// files bring: each object gets its row, editor frame and 3D object from
// the part of the window that owns its kind, and the window's progress bar
// counts it (a group as itself and each of its cabinets); long loops
// inside one object beat the project's pulse, which moves the bar too.

#include <cstdint>

#include "mainwindow/window/load_progress_view.h"
#include "projectio/project_opener.h"

namespace lumira {

class TMainProject;
struct TMainProjectParts;

class TFileBuildersHost final : public IProjectRebuildHost {
public:
  // `opening` a project keeps the stored states of the groups' cabinets.
  // `project` shows the settings a project file brought. `objects`: the
  // file's, as ObjectsIn counts them.
  TFileBuildersHost(const TMainProjectParts& parts, TMainProject& project, bool opening, int64_t objects);

  TModelLookup* GroupModels() override;
  void InsertArray(TCabArray& array, TZeLayer& layer) override;
  void InsertCluster(TCluster& cluster, TZeLayer& layer) override;
  void InsertBeam(TBeamContainer& column, TZeLayer& layer) override;

  TZeLayer& AddLayer() override;
  void ProcessesAdded(std::span<TGenericDSPProcess* const> processes) override;
  TCabinet* CreateCabinet(const TNewCabinet& spec) override;
  TMappingZone* CreateZone(const TNewZone& spec) override;
  void ZoneFilled(TMappingZone& zone, bool fileHasReference) override;
  TOrnament* CreateOrnament(const TNewOrnament& spec) override;

  void SettingsApplied(const TWindowSettings& window) override;
  void LayersAdded(std::span<TZeLayer* const> layers) override;
  void LayersRebuilt() override;
  void CreateMeasurePoints(std::span<const TNewMic> specs) override;
  TOverlay* CreateOverlay(const TNewOverlay& spec) override;

private:
  // `object`, counted as `objects` built.
  template <class T>
  T* Built(T* object, int64_t objects = 1) {
    progress_.Step(objects);
    return object;
  }
  // `group` inserted by `insert`, which beats the pulse inside it, and
  // counted as itself and its cabinets.
  template <class T, class F>
  void InsertGroup(T& group, F insert) {
    const int64_t objects = 1 + group.NCabinets();
    progress_.Inside(objects);
    insert();
    progress_.Inside(1);
    Built(&group, objects);
  }

  const TMainProjectParts& parts_;
  TMainProject& project_;
  bool opening_;
  TWindowWorkProgress progress_;
};

}  // namespace lumira
