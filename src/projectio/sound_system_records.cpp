// Sound-system files.
#include "projectio/sound_system_records.h"

#include <algorithm>

#include "model/acoustic_project.h"
#include "model/bounds_union.h"
#include "projectio/cabinet_records.h"
#include "projectio/point_records.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

inline constexpr int kSystemFileMajorVersion = 1;

std::vector<const TCabinet*> SingleCabinets(std::span<TZeControl3D* const> objects) {
  std::vector<const TCabinet*> cabinets;
  for (const TZeControl3D* object : objects) {
    if (object != nullptr && object->ClassName() == "TCabinet") cabinets.push_back(static_cast<const TCabinet*>(object));
  }
  return cabinets;
}

bool HoldsOtherSources(std::span<TZeControl3D* const> objects) {
  return std::any_of(objects.begin(), objects.end(), [](const TZeControl3D* object) {
    if (object == nullptr) return false;
    const std::string_view kind = object->ClassName();
    return kind == "TCabArray" || kind == "TCluster" || kind == "TBeamContainer" || kind == "TOrnament";
  });
}

void FillHeader(rSysHeaderFile& header, const TSystemInfo& info, std::string_view softName,
                const TProgramVersion& version) {
  header.SoftType.SetText(softName);
  header.FileMajorVer.Set(kSystemFileMajorVersion);
  header.MajorVersion = static_cast<uint8_t>(version[0]);
  header.MinorVersion = static_cast<uint8_t>(version[1]);
  header.ReleaseVersion = static_cast<uint8_t>(version[2]);
  header.BuildVersion = static_cast<uint8_t>(version[3]);
  header.Name.SetText(info.Name);
  header.Description.SetText(info.Description);
  header.UpdateVersion = static_cast<uint8_t>(info.UpdateVersion);
}

}  // namespace

FileStatus BuildSystemRecord(std::span<TZeControl3D* const> objects, const TSystemInfo& info,
                             const TBlockIdentity& identity, const TProgramVersion& version, rSystemFile& record) {
  if (HoldsOtherSources(objects)) {
    return FileStatus::InvalidData("line arrays, clusters, columns and ornaments cannot be saved in a sound system yet");
  }
  const bool fits = std::all_of(version.begin(), version.end(), [](int p) { return p >= 0 && p <= 255; });
  if (!fits || info.UpdateVersion < 0 || info.UpdateVersion > 255) {
    return FileStatus::InvalidData("a version number above 255 does not fit the file");
  }
  const std::vector<const TCabinet*> cabinets = SingleCabinets(objects);
  std::vector<const TGenericDSPProcess*> processes;
  record = rSystemFile{};
  FillHeader(record.Header, info, identity.Software, version);
  record.Cabinets.resize(cabinets.size());
  for (std::size_t i = 0; i < cabinets.size(); ++i) {
    CabinetToSystemRecord(record.Cabinets[i], *cabinets[i]);
    const TGenericDSPProcess* process = cabinets[i]->ExternalDSPProcess();
    const TAcousticProject* project = cabinets[i]->MyAcousticProject();
    if (process == nullptr || (project != nullptr && process == project->BypassProcess.get())) {
      record.Cabinets[i].ExtDSPid = 0;
      continue;
    }
    auto at = std::find(processes.begin(), processes.end(), process);
    if (at == processes.end()) at = processes.insert(processes.end(), process);
    record.Cabinets[i].ExtDSPid = static_cast<int32_t>(at - processes.begin()) + 1;
  }
  if (processes.size() > 255) return FileStatus::InvalidData("more than 255 processes in the sound system");
  record.DSPProcess.resize(processes.size());
  for (std::size_t i = 0; i < processes.size(); ++i) {
    record.DSPProcess[i].ProcessActive = processes[i]->Active() ? 1 : 0;
    ProcessToDspCabinet(record.DSPProcess[i].DSPProcess, *processes[i], identity);
  }
  rSystemStaticDataFile& s = record.GlobalStaticData;
  const TBoundingBox box = UnionOfBounds(cabinets, [](const TCabinet* c) { return c->GlobalBounds(); });
  s.Width.Set(box.Width());
  s.Height.Set(box.Height());
  s.Depth.Set(box.Depth());
  s.CenterPoint = ToRecordPoint(box.CenterPoint());
  s.NumID.Set(static_cast<int32_t>(objects.size()));
  s.NCabinets.Set(static_cast<int32_t>(cabinets.size()));
  s.NDSPs = static_cast<uint8_t>(processes.size());
  if (!info.Picture.empty()) {
    s.HasSystemImage = 1;
    s.SizeSystemImage.Set(static_cast<int32_t>(info.Picture.size()));
    record.SystemImage = info.Picture;
  }
  return FileStatus::Ok();
}

FileStatus ExportSoundSystem(std::span<TZeControl3D* const> objects, const TSystemInfo& info,
                             const TBlockIdentity& identity, const TProgramVersion& version,
                             const std::filesystem::path& file) {
  rSystemFile record;
  if (FileStatus built = BuildSystemRecord(objects, info, identity, version, record); !built) return built;
  return SaveSystemFile(file, record);
}

std::vector<TCabinet*> ImportSoundSystem(const rSystemFile& record, TAcousticProject& project, TZeLayer& layer,
                                         const TSystemImportHooks& hooks) {
  const int before = project.NDSPProcess();
  for (const rDSPProcessEntry& entry : record.DSPProcess) {
    TGenericDSPProcess& process = *project.AddDSPProcess();
    ApplyDspCabinet(entry.DSPProcess, entry.ProcessActive != 0, process);
    if (hooks.ProcessAdded) hooks.ProcessAdded(process);
  }
  std::vector<TCabinet*> built;
  if (!hooks.CreateCabinet) return built;
  const TPoint3D centre = FromRecordPoint(record.GlobalStaticData.CenterPoint);
  const int stored = static_cast<int>(record.DSPProcess.size());
  for (const rPRJCabinet& cabinet : record.Cabinets) {
    TNewCabinet spec;
    spec.ModelName = cabinet.ModelName.Text();
    spec.VariantName = cabinet.VariantName.Text();
    spec.Position = FromRecordPoint(cabinet.Position);
    spec.Position.X -= centre.X;
    spec.Position.Z -= centre.Z;
    spec.Rotation = FromRecordPoint(cabinet.Rotation);
    spec.IsSelected = true;
    spec.PlacementType = OrdinalOr(cabinet.PlacementType, 2, TCabPlacement::zeaVertical);
    spec.HornRotationIndex = cabinet.CoverageIndex;
    spec.IsActive = cabinet.Active != 0;
    spec.IsLocked = cabinet.IsLocked != 0;
    spec.Layer = &layer;
    spec.InternalPreset = cabinet.IntPresetid;
    spec.ExternalProcess = cabinet.ExtDSPid >= 1 && cabinet.ExtDSPid <= stored ? before + cabinet.ExtDSPid : 0;
    if (TCabinet* made = hooks.CreateCabinet(spec)) built.push_back(made);
  }
  return built;
}

}  // namespace lumira
