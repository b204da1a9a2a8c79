#pragma once
// The window's builders for the objects project, venue and sound-system
// files bring: each object gets its row, editor frame and 3D object from
// the part of the window that owns its kind.

#include "projectio/project_opener.h"

namespace lumira {

class TMainProject;
struct TMainProjectParts;

class TFileBuildersHost final : public IProjectRebuildHost {
public:
  // `opening` a project keeps the stored states of the groups' cabinets.
  // `project` shows the settings a project file brought.
  TFileBuildersHost(const TMainProjectParts& parts, TMainProject& project, bool opening)
      : parts_(parts), project_(project), opening_(opening) {}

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
  const TMainProjectParts& parts_;
  TMainProject& project_;
  bool opening_;
};

}  // namespace lumira
