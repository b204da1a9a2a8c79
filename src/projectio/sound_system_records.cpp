// Sound-system files.
#include "projectio/sound_system_records.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/bounds_union.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/ornament.h"
#include "projectio/array_records.h"
#include "projectio/cabinet_records.h"
#include "projectio/cluster_records.h"
#include "projectio/column_records.h"
#include "projectio/ornament_records.h"
#include "projectio/point_records.h"
#include "projectio/record_checks.h"
#include "projectio/source_groups.h"
#include "projectio/stored_ranges.h"

namespace lumira {
namespace {

// Written as `FileMajorVer` into every header `FillHeader` fills.
inline constexpr int kSystemFileMajorVersion = 1;

// The group's objects of one class, in selection order.
template <class T>
std::vector<const T*> OfClass(std::span<TZeControl3D* const> objects, std::string_view kind) {
  std::vector<const T*> found;
  // Matches by exact class name and skips null entries; the `static_cast` relies on that name
  // belonging to `T`.
  for (const TZeControl3D* object : objects) {
    if (object != nullptr && object->ClassName() == kind) found.push_back(static_cast<const T*>(object));
  }
  return found;
}

// The same five classes `TSystemSources` collects; objects of any other class are neither saved
// nor counted for the group's number.
constexpr std::array<std::string_view, 5> kGroupedClasses = {"TCabinet", "TCabArray", "TCluster", "TBeamContainer",
                                                             "TOrnament"};

// The group's number: the place in the selection of the last object
// grouped (0 when none is).
int32_t LastGroupedPosition(std::span<TZeControl3D* const> objects) {
  // Example: a selection of zone, cabinet, mic, array, mic gives 3, the array's place.
  int32_t last = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] == nullptr) continue;
    const std::string_view kind = objects[i]->ClassName();
    if (std::find(kGroupedClasses.begin(), kGroupedClasses.end(), kind) != kGroupedClasses.end()) {
      last = static_cast<int32_t>(i);
    }
  }
  return last;
}

// The sources of a sound system, by kind.
struct TSystemSources {
  // Each list keeps selection order, so the records of each kind follow the order of selection.
  explicit TSystemSources(std::span<TZeControl3D* const> objects)
      : Cabinets(OfClass<TCabinet>(objects, "TCabinet")),
        Arrays(OfClass<TCabArray>(objects, "TCabArray")),
        Clusters(OfClass<TCluster>(objects, "TCluster")),
        Beams(OfClass<TBeamContainer>(objects, "TBeamContainer")),
        Ornaments(OfClass<TOrnament>(objects, "TOrnament")) {}

  TBoundingBox Bounds() const {
    std::vector<TBoundingBox> boxes;
    for (const TCabinet* c : Cabinets) boxes.push_back(c->GlobalBounds());
    for (const TCabArray* a : Arrays) boxes.push_back(a->GlobalBounds());
    // Clusters and columns add the bounds of their cabinets, not their own.
    for (const TCluster* c : Clusters) boxes.push_back(c->CabinetsGlobalBounds());
    for (const TBeamContainer* b : Beams) boxes.push_back(b->CabinetsGlobalBounds());
    for (const TOrnament* o : Ornaments) boxes.push_back(o->GlobalBounds());
    // The boxes are already the values to join, so the projection returns each one as it is.
    return UnionOfBounds(boxes, [](const TBoundingBox& box) { return box; });
  }

  std::vector<const TCabinet*> Cabinets;
  std::vector<const TCabArray*> Arrays;
  std::vector<const TCluster*> Clusters;
  std::vector<const TBeamContainer*> Beams;
  std::vector<const TOrnament*> Ornaments;
};

// The external processes the system's cabinets use, in order of first use;
// a cabinet refers to its process by its place there (0 the bypass).
class TSystemProcessList {
public:
  int32_t Refer(const TCabinet& cabinet) {
    const TGenericDSPProcess* process = cabinet.ExternalDSPProcess();
    const TAcousticProject* project = cabinet.MyAcousticProject();
    // No process, or the owning project's bypass process, gives 0. A cabinet with no project is
    // only tested for a null process.
    if (process == nullptr || (project != nullptr && process == project->BypassProcess.get())) return 0;
    auto at = std::find(List.begin(), List.end(), process);
    if (at == List.end()) at = List.insert(List.end(), process);
    // Numbers start at 1 in order of first use. Cabinets using P, Q, P get 1, 2, 1.
    return static_cast<int32_t>(at - List.begin()) + 1;
  }
  // The cabinets of a group against their element records, in order.
  void ReferItems(const std::vector<TCabinet*>& cabinets, std::vector<rPRJArrayItem>& items) {
    std::size_t next = 0;
    for (rPRJArrayItem& item : items) {
      // Pairs the nth "TCabinet" item with the nth cabinet. Other items, and items past the last
      // cabinet, keep the `ExtDSPid` they were filled with.
      if (item.ClassName.Text() != "TCabinet" || next >= cabinets.size()) continue;
      item.ExtDSPid = Refer(*cabinets[next++]);
    }
  }
  std::vector<const TGenericDSPProcess*> List;
};

template <class TObject, class TRecord>
void FillGroups(const std::vector<const TObject*>& objects, void (*fill)(TRecord&, const TObject&),
                std::vector<TRecord>& records) {
  // Sizes the records to the objects first, so each `fill` writes into its own slot.
  records.resize(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) fill(records[i], *objects[i]);
}

// These overloads let `FillReferringGroups` reach each record's list of element items; a column
// keeps its list under `Main`.
std::vector<rPRJArrayItem>& ItemsOf(rPRJCabArray& record) { return record.ItemList; }
std::vector<rPRJArrayItem>& ItemsOf(rPRJCluster& record) { return record.CabinetList; }
std::vector<rPRJArrayItem>& ItemsOf(rPRJBeamSteering& record) { return record.Main.CabinetList; }

// A group's records, its cabinets referring to the system's processes.
template <class TObject, class TRecord>
void FillReferringGroups(const std::vector<const TObject*>& objects, void (*fill)(TRecord&, const TObject&),
                         TSystemProcessList& processes, std::vector<TRecord>& records) {
  FillGroups(objects, fill, records);
  // Runs after `FillGroups`, so the items exist and their `ExtDSPid` overwrites what `fill` wrote.
  for (std::size_t i = 0; i < objects.size(); ++i) processes.ReferItems(objects[i]->CabinetList, ItemsOf(records[i]));
}

// Every source's record; each cabinet refers to its process by its place
// among the system's processes.
void FillSources(const TSystemSources& sources, TSystemProcessList& processes, rSystemFile& record) {
  // Single cabinets refer first, so their processes take the lowest numbers; then arrays, clusters
  // and columns add theirs in that order.
  FillGroups(sources.Cabinets, CabinetToSystemRecord, record.Cabinets);
  for (std::size_t i = 0; i < sources.Cabinets.size(); ++i) {
    record.Cabinets[i].ExtDSPid = processes.Refer(*sources.Cabinets[i]);
  }
  FillReferringGroups(sources.Arrays, ArrayToProjectRecord, processes, record.CabArrays);
  FillReferringGroups(sources.Clusters, ClusterToProjectRecord, processes, record.Clusters);
  FillReferringGroups(sources.Beams, BeamSteeringToProjectRecord, processes, record.Beams);
  // Ornaments carry no cabinets, so they need no process references.
  FillGroups(sources.Ornaments, OrnamentToProjectRecord, record.Ornaments);
}

// Bounds, centre, counts and the picture.
void FillStaticBlock(const TSystemSources& sources, int32_t grouped, const TSystemInfo& info, rSystemFile& record) {
  rSystemStaticDataFile& s = record.GlobalStaticData;
  const TBoundingBox box = sources.Bounds();
  s.Width.Set(box.Width());
  s.Height.Set(box.Height());
  s.Depth.Set(box.Depth());
  s.CenterPoint = ToRecordPoint(box.CenterPoint());
  s.NumID.Set(grouped);
  // The counts come from the records, which are filled before this block.
  s.NCabinets.Set(static_cast<int32_t>(record.Cabinets.size()));
  s.NCabArrays.Set(static_cast<int32_t>(record.CabArrays.size()));
  s.NClusters.Set(static_cast<int32_t>(record.Clusters.size()));
  s.NBeams = static_cast<uint8_t>(record.Beams.size());
  s.NOrnaments.Set(static_cast<int32_t>(record.Ornaments.size()));
  // `DSPProcess` is filled before this, and its size was checked against 255.
  s.NDSPs = static_cast<uint8_t>(record.DSPProcess.size());
  // The picture and its size are stored only when there is one; otherwise `HasSystemImage` stays
  // at its reset value.
  if (!info.Picture.empty()) {
    s.HasSystemImage = 1;
    s.SizeSystemImage.Set(static_cast<int32_t>(info.Picture.size()));
    record.SystemImage = info.Picture;
  }
}

void FillHeader(rSysHeaderFile& header, const TSystemInfo& info, std::string_view softName,
                const TProgramVersion& version) {
  header.SoftType.SetText(softName);
  header.FileMajorVer.Set(kSystemFileMajorVersion);
  // Each part fits its byte because `BuildSystemRecord` checked all four first.
  header.MajorVersion = static_cast<uint8_t>(version[0]);
  header.MinorVersion = static_cast<uint8_t>(version[1]);
  header.ReleaseVersion = static_cast<uint8_t>(version[2]);
  header.BuildVersion = static_cast<uint8_t>(version[3]);
  header.Name.SetText(info.Name);
  header.Description.SetText(info.Description);
  header.UpdateVersion = static_cast<uint8_t>(info.UpdateVersion);
}

// Arrays, clusters and columns, shifted as the cabinets, on the importing
// project's active layer (the exporting project's layer numbers mean
// nothing here), selected.
std::vector<TZeControl3D*> ImportGroups(const rSystemFile& record, TAcousticProject& project, TZeLayer& layer,
                                        const TStoredProcesses& processes, IGroupBuilder& builder,
                                        const TPoint3D& offset) {
  // Every stored layer number resolves to the one given layer.
  const TLayerOfRecord layerOf = [&layer](int32_t) -> TZeLayer& { return layer; };
  const TGroupRebuild rebuild{offset, project, layerOf, processes, builder, true};
  std::vector<TZeControl3D*> built = RebuildArrays(record.CabArrays, rebuild);
  // Groups are built in the order arrays, clusters, columns, and returned in that order.
  for (TZeControl3D* group : RebuildClusters(record.Clusters, rebuild)) built.push_back(group);
  for (TZeControl3D* group : RebuildBeams(record.Beams, rebuild)) built.push_back(group);
  return built;
}

}  // namespace

FileStatus BuildSystemRecord(std::span<TZeControl3D* const> objects, const TSystemInfo& info,
                             const TBlockIdentity& identity, const TProgramVersion& version, rSystemFile& record) {
  // Every part of the version and the update number must lie in 0..255. The checks come before
  // `record` is reset, so a refused record is left untouched.
  const bool fits = std::all_of(version.begin(), version.end(), [](int p) { return p >= 0 && p <= 255; });
  if (!fits || info.UpdateVersion < 0 || info.UpdateVersion > 255) {
    return FileStatus::InvalidData("a version number above 255 does not fit the file");
  }
  const TSystemSources sources(objects);
  // `NBeams` is one byte.
  if (sources.Beams.size() > 255) {
    return FileStatus::InvalidData("more than 255 beam-steering columns in the sound system");
  }
  // Resets the record so nothing from an earlier build remains.
  record = rSystemFile{};
  FillHeader(record.Header, info, identity.Software, version);
  TSystemProcessList processes;
  FillSources(sources, processes, record);
  // The process count is known only once every cabinet has referred, so this check follows
  // `FillSources`.
  if (processes.List.size() > 255) return FileStatus::InvalidData("more than 255 processes in the sound system");
  record.DSPProcess.resize(processes.List.size());
  // Record process i is the one cabinets refer to as i + 1.
  for (std::size_t i = 0; i < processes.List.size(); ++i) {
    record.DSPProcess[i].ProcessActive = processes.List[i]->Active() ? 1 : 0;
    ProcessToDspCabinet(record.DSPProcess[i].DSPProcess, *processes.List[i], identity);
  }
  // The static block comes last: it counts the records and processes filled above.
  FillStaticBlock(sources, LastGroupedPosition(objects), info, record);
  return FileStatus::Ok();
}

FileStatus ExportSoundSystem(std::span<TZeControl3D* const> objects, const TSystemInfo& info,
                             const TBlockIdentity& identity, const TProgramVersion& version,
                             const std::filesystem::path& file) {
  rSystemFile record;
  if (FileStatus built = BuildSystemRecord(objects, info, identity, version, record); !built) return built;
  // The file is written only when the record built and passed `CheckSystemRecord`.
  if (FileStatus fits = CheckBeforeSaving(record, CheckSystemRecord); !fits) return fits;
  return SaveSystemFile(file, record);
}

FileStatus ReadSystemToImport(const std::filesystem::path& file, std::string_view softName, rSystemFile& record) {
  const auto load = [&](rSystemFile& read) {
    rSysHeaderFile header;
    // The header is read first; the whole file is loaded only when `IsSystemFile` accepts it, else
    // its status is returned.
    const FileStatus ours = IsSystemFile(file, header, softName);
    return ours ? LoadSystemFile(file, read) : ours;
  };
  // `ReadChosenFile` gets both the loader and `CheckSystemRecord`.
  return ReadChosenFile(file, TDocumentKind::SoundSystem, softName, record, load, CheckSystemRecord);
}

std::vector<TZeControl3D*> ImportSoundSystem(const rSystemFile& record, TAcousticProject& project, TZeLayer& layer,
                                             IRecordBuilders& builders) {
  ForgetModelsNotFound(builders);
  // Counted before the stored processes are added after the project's own, so stored process k
  // becomes project process before + k.
  const int before = project.NDSPProcess();
  builders.ProcessesAdded(AddStoredProcesses(record.DSPProcess, project));
  const TPoint3D centre = FromRecordPoint(record.GlobalStaticData.CenterPoint);
  const int stored = static_cast<int>(record.DSPProcess.size());
  // Only X and Z move, so heights stay as stored. A centre of (4, 2, -6) gives an offset of (-4,
  // 0, 6).
  const TPoint3D offset{-centre.X, 0, -centre.Z};
  // `{before, stored}` lets the groups' cabinets map process numbers the same way the single
  // cabinets do below.
  std::vector<TZeControl3D*> built = ImportGroups(record, project, layer, {before, stored}, builders, offset);
  for (const rPRJOrnament& ornament : record.Ornaments) {
    if (TOrnament* made = CreateOrnamentFromRecord(ornament, offset, layer, builders)) built.push_back(made);
  }
  for (const rPRJCabinet& cabinet : record.Cabinets) {
    TNewCabinet spec = CabinetSpecOfRecord(cabinet);
    spec.Position.X += offset.X;
    spec.Position.Z += offset.Z;
    spec.IsSelected = true;
    spec.Layer = &layer;
    // With before = 3 and stored = 2, a stored 2 gives process 5. A stored 0, or any number above
    // 2, gives 0.
    spec.ExternalProcess = cabinet.ExtDSPid >= 1 && cabinet.ExtDSPid <= stored ? before + cabinet.ExtDSPid : 0;
    // The builder returns null for a cabinet it cannot make, and that cabinet is left out of the
    // result.
    if (TCabinet* made = builders.CreateCabinet(spec)) built.push_back(made);
  }
  return built;
}

}  // namespace lumira
