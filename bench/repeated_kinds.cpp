#include "repeated_kinds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "demo_documents.h"
#include "files/dsp_block.h"
#include "files/scene_records.h"
#include "mainwindow/window/main_form.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "document/object_bound.h"
#include "projectio/point_records.h"
#include "projectio/stored_ranges.h"
#include "support_qt/repeated_objects.h"

namespace lumira::bench {
namespace {

using test::AddCabinets;
using test::AddLayers;
using test::AddMics;
using test::GridPlace;

// --- DSP processes and overlays ---------------------------------------------------------------

// n external processes as the program writes them (on the project's 48 kHz
// grid): a gain, a delay and a bank of five peaking bands, each named after
// its number.
void AddProcesses(rProjectFile& record, int n) {
  constexpr int kBands = 5;
  for (int i = 0; i < n; ++i) {
    rDSPProcessEntry entry;
    entry.ProcessActive = 1;
    TDspCabinet& block = entry.DSPProcess;
    block.Header.ProjectName.SetText("Process" + std::to_string(record.DSPProcess.size() + 1));
    block.Header.NOutputs.Set(1);
    block.Header.SampleRate.Set(static_cast<int32_t>(TSampleRate::sr48k));  // the processes' own grid
    block.HasOutputGain = 1;
    block.OutputGain.push_back(rGain{});
    block.HasOutputDelay = 1;
    block.OutputDelay.push_back(i % 100);
    rPeqs bank;
    bank.Active = 1;
    bank.NPeqs = kBands;
    for (int b = 0; b < kBands; ++b) {
      rPeq peq{};
      peq.Active = 1;
      peq.Freq.Set(100 << b);
      peq.GdB.Set(-3.0);
      peq.Q.Set(1.4);
      bank.Peqs.push_back(peq);
    }
    block.HasOutputPeq = 1;
    block.OutputPeq.push_back(bank);
    record.DSPProcess.push_back(std::move(entry));
  }
  record.GlobalStaticData.NDSPProcess.Set(static_cast<int32_t>(record.DSPProcess.size()));
}

// The most overlays a project file holds: its count is one byte.
constexpr int kMostOverlays = 255;

// n stored responses, each a falling magnitude and a flat phase on every
// point, in a colour of its own.
void AddOverlays(rProjectFile& record, int n) {
  for (int i = 0; i < n; ++i) {
    rPRJOverlay overlay{};
    overlay.IDnumber = static_cast<int32_t>(record.Overlays.size());
    overlay.Name.SetText("Overlay" + std::to_string(overlay.IDnumber));
    overlay.Visible = 1;
    overlay.Color = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu);
    overlay.NPointsSaved = static_cast<int32_t>(kOverlayPoints);
    for (std::size_t p = 0; p < kOverlayPoints; ++p) overlay.MagData[p].Set(90.0 - 0.01 * static_cast<double>(p));
    record.Overlays.push_back(overlay);
  }
  record.GlobalStaticData.NOverlays = static_cast<uint8_t>(record.Overlays.size());
  record.OverlaysSize = static_cast<int32_t>(record.Overlays.size() * 16136);
}

int ProcessesOf(TMainForm& form) { return form.AcousticProject().NDSPProcess(); }
int OverlaysOf(TMainForm& form) { return static_cast<int>(form.AcousticProject().Overlays.size()); }

// --- zones, ornaments and a zone's outline ---------------------------------------------------

// n copies of a list's first record, each named by `prefix` and its
// number, placed on its own and `dressed`.
template <class Record, class Dress>
void AddCopies(std::vector<Record>& list, int n, const std::string& prefix, Dress dress) {
  const Record first = list.at(0);
  for (int i = 0; i < n; ++i) {
    Record copy = first;
    copy.Position = ToRecordPoint(GridPlace(i));
    copy.IsSelected = 0;
    dress(copy, prefix + std::to_string(i + 1));
    list.push_back(copy);
  }
}

// n copies of the template's first zone, small (their maps are not what is
// measured).
void AddZones(rProjectFile& record, int n) {
  AddCopies(record.MappingZones, n, "Zone", [](rPRJMappingZone& zone, const std::string& name) {
    zone.ZoneName.SetText(name);
    zone.Width = zone.Depth = 0.5;
  });
  record.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(record.MappingZones.size()));
}

// n copies of the template's first ornament.
void AddOrnaments(rProjectFile& record, int n) {
  AddCopies(record.Ornaments, n, "Ornament",
            [](rPRJOrnament& ornament, const std::string& name) { ornament.Name.SetText(name); });
  record.GlobalStaticData.NOrnaments.Set(static_cast<int32_t>(record.Ornaments.size()));
}

// One polygon zone more, its outline n points on a circle of 10 m.
void AddOutlinePoints(rProjectFile& record, int n) {
  rPRJMappingZone zone = record.MappingZones.at(0);
  zone.ZoneName.SetText("Outline");
  zone.ZoneType = ToFileEnum(TSurfaceType::zeaPolygon);
  zone.Width = zone.Depth = 20;
  zone.IsSelected = 0;
  zone.PolygonPoints.clear();
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * 3.14159265358979 * i / n;
    zone.PolygonPoints.push_back(
        ToRecordPoint(TPoint3D{static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle)), 0}));
  }
  zone.NPolygonPoints = n;
  record.MappingZones.push_back(zone);
  record.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(record.MappingZones.size()));
}

int ZonesOf(TMainForm& form) { return static_cast<int>(form.AcousticProject().MappingZones.size()); }
int OrnamentsOf(TMainForm& form) { return static_cast<int>(form.AcousticProject().Ornaments.size()); }
int OutlinePointsOf(TMainForm& form) {
  int points = 0;
  for (const auto& zone : form.AcousticProject().MappingZones) points += zone->NPolygonPoints();
  return points;
}

// --- sources: line arrays, clusters and beam-steering columns ----------------------------------

// n objects: the array, its frame and n - 2 cabinets under it.
void AddArrayCabinets(rProjectFile& record, int n) { AddLineArray(record, 1, n - 2); }
// n objects: the array, n - 2 frames and one cabinet.
void AddArrayFrames(rProjectFile& record, int n) { AddLineArray(record, n - 2, 1); }

// Groups of 1 + along x rows objects, at most `mostAlong` by `mostRows`
// cabinets each, that make n objects together.
std::vector<std::pair<int, int>> GroupShapes(int n, int mostAlong, int mostRows) {
  std::vector<std::pair<int, int>> shapes;
  for (int left = n; left >= 2;) {
    int cabinets = std::min(left - 1, mostAlong * mostRows);
    if (cabinets > mostAlong) cabinets -= cabinets % mostAlong;
    if (left - 1 - cabinets == 1) cabinets -= cabinets > mostAlong ? mostAlong : 1;  // no group of no cabinet
    const int along = std::min(cabinets, mostAlong);
    shapes.emplace_back(along, cabinets / along);
    left -= 1 + cabinets;
  }
  return shapes;
}

rPRJCluster GroupRecord(std::string_view model, const std::string& name, int h, int v, const TPoint3D& place) {
  rPRJCluster group{};
  group.ModelName.SetText(std::string(model));
  group.ClusterName.SetText(name);
  group.Position = ToRecordPoint(place);
  group.ClusterMounting = 4;  // a matrix
  group.Active = 1;
  group.QuantityH = h;
  group.QuantityV = v;
  group.LinearHSpace = 0.5f;
  group.LinearVSpace = 0.5f;
  group.NCabinets = h * v;
  group.CabinetList.assign(static_cast<std::size_t>(h) * v, demo::ArrayItem("TCabinet", model, 0));
  return group;
}

// n objects in clusters of up to 100 x 100 cabinets.
void AddClusters(rProjectFile& record, int n) {
  for (const auto& [h, v] : GroupShapes(n, 100, 100)) {
    const int number = static_cast<int>(record.Clusters.size());
    record.Clusters.push_back(
        GroupRecord("LD-P12", "Cluster " + std::to_string(number + 1), h, v, GridPlace(number * 40)));
  }
  record.GlobalStaticData.NClusters.Set(static_cast<int32_t>(record.Clusters.size()));
}

// n objects in columns of up to 100 cabinets, each with one beam.
void AddColumns(rProjectFile& record, int n) {
  for (const auto& [v, h] : GroupShapes(n, 100, 1)) {
    const int number = static_cast<int>(record.Beams.size());
    rPRJBeamSteering column{};
    column.Main = GroupRecord("LD-V8", "Column " + std::to_string(number + 1), h, v, GridPlace(number));
    column.Main.ClusterMounting = 3;  // stacked upright
    rPRJSingleBeam beam{};
    beam.Name.SetText("Beam 1");
    beam.Active = 1;
    column.SingleBeams.push_back(beam);
    column.NSingleBeams = 1;
    record.Beams.push_back(std::move(column));
  }
  record.GlobalStaticData.NBeams = static_cast<uint8_t>(record.Beams.size());
}

// The objects of groups: each group and each of its elements that `counts`.
template <class Counted>
int GroupObjectsOf(const std::vector<std::unique_ptr<TCabinetGroup>>& groups, Counted counts) {
  int objects = 0;
  for (const auto& group : groups) objects += 1 + counts(*group);
  return objects;
}
int GroupCabinets(const TCabinetGroup& group) { return static_cast<int>(group.CabinetList.size()); }

int CabinetsOf(TMainForm& form) { return form.AcousticProject().NCabinets(); }

std::vector<TRepeatedKind> MakeOpenKinds() {
  std::vector<TRepeatedKind> kinds = {
      {"single cabinets", AddCabinets, CabinetsOf},
      {"line array cabinets", AddArrayCabinets, ArrayObjectsOf},
      {"line array frames", AddArrayFrames, ArrayObjectsOf, 0, false},
      {"cluster cabinets", AddClusters,
       [](TMainForm& form) { return GroupObjectsOf(form.AcousticProject().Clusters, GroupCabinets); }},
      {"beam-steering columns", AddColumns,
       [](TMainForm& form) { return GroupObjectsOf(form.AcousticProject().Beams, GroupCabinets); },
       static_cast<int>(kMostColumnObjects)},
      {"microphones", AddMics, [](TMainForm& form) { return form.AcousticProject().NMics(); }},
      {"layers", AddLayers, [](TMainForm& form) { return static_cast<int>(form.Document().Layers().Count()); }},
      {"DSP processes", AddProcesses, ProcessesOf},
      {"overlays", AddOverlays, OverlaysOf, kMostOverlays, false},
      {"zones", AddZones, ZonesOf},
      {"ornaments", AddOrnaments, OrnamentsOf},
      {"outline points", AddOutlinePoints, OutlinePointsOf, static_cast<int>(kMostOutlinePoints), false},
  };
  std::vector<const TRepeatedKind*> mixed;
  for (const TRepeatedKind& kind : kinds) {
    if (kind.Mixed) mixed.push_back(&kind);
  }
  TRepeatedKind mix = MixOf("mix of kinds", std::move(mixed));
  kinds.push_back(std::move(mix));
  return kinds;
}

}  // namespace

TRepeatedKind MixOf(std::string name, std::vector<const TRepeatedKind*> kinds) {
  // The kinds' own functions, copied: the mix outlives the list it was made from.
  std::vector<TRepeatedKind> shares;
  for (const TRepeatedKind* kind : kinds) shares.push_back(*kind);
  const auto add = [shares](rProjectFile& record, int n) {
    const int count = static_cast<int>(shares.size());
    for (int i = 0; i < count; ++i) shares[i].Add(record, n / count + (i < n % count ? 1 : 0));
  };
  const auto objects = [shares](TMainForm& form) {
    int total = 0;
    for (const TRepeatedKind& kind : shares) total += kind.Count(form);
    return total;
  };
  return {std::move(name), add, objects};
}

const std::vector<TRepeatedKind>& OpenKinds() {
  static const std::vector<TRepeatedKind> kinds = MakeOpenKinds();
  return kinds;
}

const TRepeatedKind* KindNamed(std::string_view name) {
  for (const TRepeatedKind& kind : OpenKinds()) {
    if (kind.Name == name) return &kind;
  }
  return nullptr;
}

void AddLineArray(rProjectFile& record, int frames, int cabinets, const TPoint3D& place) {
  test::AddLineArray(record, frames, cabinets, place, [](int cabinet) { return static_cast<float>(cabinet % 3); });
}

int ArrayObjectsOf(TMainForm& form) {
  return GroupObjectsOf(form.AcousticProject().CabArrays, [](const TCabinetGroup& group) {
    const auto& array = dynamic_cast<const TCabArray&>(group);
    int elements = 0;
    for (int k = 1; k <= array.NObjects(); ++k) {
      const std::string_view kind = array.Item(k)->ClassName();
      elements += kind == "TCabinet" || kind == "TRiggingFrame" ? 1 : 0;
    }
    return elements;
  });
}

}  // namespace lumira::bench
