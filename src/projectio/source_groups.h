#pragma once
// The project's line arrays, clusters and columns into their file lists,
// and back: each record built by its kind's builder, then handed to the
// window for its tab, editor and 3D objects on the layer the caller picks.
// Projects and sound systems share these steps.

#include <functional>
#include <vector>

#include "files/source_records.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TAcousticProject;
class TBeamContainer;
class TCabArray;
class TCluster;
class TModelLookup;
class TZeLayer;
class TZeControl3D;
struct TStoredProcesses;

std::vector<rPRJCabArray> ArrayRecordsOf(const TAcousticProject& project);
std::vector<rPRJCluster> ClusterRecordsOf(const TAcousticProject& project);
std::vector<rPRJBeamSteering> BeamRecordsOf(const TAcousticProject& project);

// The window's side of the groups read from a file.
class IGroupBuilder {
public:
  virtual ~IGroupBuilder() = default;
  // The models the groups are built of; null: no group is built.
  virtual TModelLookup* GroupModels() = 0;
  // A group built from a record gets its tab, editor and 3D objects on
  // `layer`.
  virtual void InsertArray(TCabArray& array, TZeLayer& layer) = 0;
  virtual void InsertCluster(TCluster& cluster, TZeLayer& layer) = 0;
  virtual void InsertBeam(TBeamContainer& column, TZeLayer& layer) = 0;
};

// Opening a project or importing a sound system reports every missing
// model again, even one a former file lacked too.
void ForgetModelsNotFound(IGroupBuilder& builder);

// Where a built group goes, from its stored layer number.
using TLayerOfRecord = std::function<TZeLayer&(int32_t storedLayer)>;

struct TGroupRebuild {
  const TPoint3D& Offset;
  TAcousticProject& Project;
  const TLayerOfRecord& LayerOf;
  const TStoredProcesses& Processes;
  IGroupBuilder& Builder;
  bool Select = false;  // every group built is selected (a sound system's)
};

// Each returns the groups built, in stored order. An array missing a
// cabinet model leaves the project again (the lookup has said which).
std::vector<TZeControl3D*> RebuildArrays(const std::vector<rPRJCabArray>& records, const TGroupRebuild& rebuild);
std::vector<TZeControl3D*> RebuildClusters(const std::vector<rPRJCluster>& records, const TGroupRebuild& rebuild);
std::vector<TZeControl3D*> RebuildBeams(const std::vector<rPRJBeamSteering>& records, const TGroupRebuild& rebuild);

}  // namespace lumira
