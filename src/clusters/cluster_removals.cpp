// Clusters, columns and beams leaving the project, and what the window
// lets go of when the removal hook announces them: a group's tab, editor,
// rows and 3D objects; a cabinet's row and 3D object (a smaller grid); a
// beam's row.

#include <algorithm>

#include "clusters/beam_steering_presenter.h"
#include "clusters/cluster_editor.h"
#include "clusters/cluster_object3d.h"
#include "clusters/clusters.h"
#include "document/commit.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "engine/progress_reporting.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "scene/smart_cursor.h"
#include "sources/cabinet_object3d.h"

namespace lumira {
namespace {

// The group by exact class: a column is not a cluster here.
template <typename T>
T* Exactly(TObject* object, std::string_view className) {
  return object != nullptr && object->ClassName() == className ? static_cast<T*>(object) : nullptr;
}

template <typename Groups>
void Renumber(const Groups& groups) {
  int number = 0;
  for (const auto& group : groups) {
    if (auto* cluster = dynamic_cast<TCluster*>(group.get())) cluster->NumberID = ++number;
  }
}

}  // namespace

// --- the removal hook ----------------------------------------------------------------------

void TClusters::Release(const TObjectRef& object) {
  TControl3D* control = object.Control();
  if (control == nullptr) return;
  const std::string_view kind = control->ClassName();
  if (kind == "TCluster" || kind == "TBeamContainer") {
    ReleaseGroup(static_cast<TCluster&>(*control));
  } else if (kind == "TCabinet") {
    ReleaseCabinet(static_cast<TCabinet&>(*control));
  } else if (kind == "TSingleBeam") {
    ReleaseBeam(static_cast<TSingleBeam&>(*control));
  }
}

void TClusters::ReleaseGroup(TCluster& group) {
  if (TClusterEditor* editor = EditorOf(group)) {
    const ISmartCursorRef busy = TSmartCursor::HourGlass();
    editor->ReleaseRows();
    editor->SetAsignedCluster(nullptr);
    group.GraphicalInterface = nullptr;
    TabsOf(group).ReleaseEditor(group);
  }
  ReleaseClusterContainer(group);
}

// A cabinet of a cluster or column going on its own (a smaller grid).
void TClusters::ReleaseCabinet(TCabinet& cabinet) {
  auto* group = dynamic_cast<TCluster*>(cabinet.MyCluster);
  if (group == nullptr) return;
  if (TClusterEditor* editor = EditorOf(*group)) editor->RemoveCabinetRow(cabinet);
  ReleaseCabinetObject3D(cabinet);
}

void TClusters::ReleaseBeam(TSingleBeam& beam) {
  if (beam.MyBeamContainer == nullptr) return;
  if (auto* editor = dynamic_cast<TBeamSteeringPresenter*>(EditorOf(*beam.MyBeamContainer))) {
    editor->RemoveBeamRow(beam);
  }
}

// --- removals ----------------------------------------------------------------------------------
// A group's removal announces each of its cabinets; what those ask of the
// views (the memory read-out, the render button) is done once for the group.

void TClusters::RemoveCluster(TCluster* cluster) {
  if (cluster != nullptr) RemoveGroups({cluster});
}

void TClusters::RemoveBeamSteering(TBeamContainer* column) {
  if (column != nullptr) RemoveGroups({column});
}

void TClusters::RemoveGroups(const std::vector<TCluster*>& groups) {
  bool clusters = false;
  bool columns = false;
  FContext.Document.Held([&] {
    for (TCluster* group : groups) {
      if (auto* column = dynamic_cast<TBeamContainer*>(group)) {
        columns = FContext.Project.RemoveBeamSteering(column) || columns;
      } else {
        clusters = FContext.Project.RemoveCluster(group) || clusters;
      }
    }
  });
  if (clusters || columns) AfterGroupsRemoved(clusters, columns);
}

void TClusters::RenumberClusters() const {
  Renumber(FContext.Project.Clusters);
  FClusterTabs.SortTabs();
}

void TClusters::RenumberColumns() const {
  Renumber(FContext.Project.Beams);
  FColumnTabs.SortTabs();
}

void TClusters::AfterGroupsRemoved(bool clusters, bool columns) {
  TAcousticProject& project = FContext.Project;
  TProjectDocument& document = FContext.Document;
  FContext.Host.ProgressBar().SetMax(project.TotalCabinets());
  if (columns) {
    RenumberColumns();
    document.SetBeamInEdition(Exactly<TBeamContainer>(FColumnTabs.ActiveTabObject(), "TBeamContainer"));
  }
  if (clusters) {
    RenumberClusters();
    document.SetClusterInEdition(ActiveTabCluster());
  }
  project.ClearAllMaps();
  Repaint();
}

// The remaining beams take their places as numbers (their rows' titles
// follow), and the column's editor hears that its beams changed (it shows
// "Add beam" again below the maximum). Beams mark no render button: the
// changes name no field the calculation reads.
void TClusters::RemoveSingleBeam(TSingleBeam& beam) {
  TBeamContainer* column = beam.MyBeamContainer;
  if (column == nullptr || !FContext.Project.RemoveSingleBeam(&beam)) return;
  TProjectDocument& document = FContext.Document;
  int number = 0;
  for (TSingleBeam* remaining : column->SingleBeams) {
    CommitValue(document, remaining, FieldBit::Name, number++, [remaining] { return remaining->NumberID; },
                [remaining](int value) { remaining->NumberID = value; });
  }
  document.Publish({TChangeKind::Changed, column, FieldBit::None});
  Repaint();
}

}  // namespace lumira
