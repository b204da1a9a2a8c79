/*
 * Grows a saved project record by many objects for long-load tests. SavedTemplateRecord supplies
 * the record. Each Add function appends copies or new entries, then sets the matching count in
 * GlobalStaticData so the count agrees with the list it describes.
 */
#include "support_qt/repeated_objects.h"

#include <algorithm>
#include <string>

#include "demo_documents.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_project.h"
#include "projectio/point_records.h"
#include "projectio/project_commands.h"

namespace lumira::test {

TPoint3D GridPlace(int i) {
  // There are 21 columns in x from -10 to 10 and 20 rows in y from -2 to -21, and z rises by one
  // every 420 places. For example, i=0 gives (-10,-2,1), i=22 gives (-9,-3,1), and i=420 gives
  // (-10,-2,2).
  return {static_cast<float>(-10 + i % 21), static_cast<float>(-2 - i / 21 % 20), static_cast<float>(1 + i / 420)};
}

bool SavedTemplateRecord(TMainForm& form, const std::filesystem::path& folder, rProjectFile& record) {
  TProjectCommands& commands = form.ProjectFiles().Commands();
  if (!commands.OpenFile(form.Folders().TemplatesPath() / "Demo Hall.L3DPrj")) return false;
  std::filesystem::create_directories(folder);
  const std::filesystem::path saved = folder / "Template.L3DPrj";
  if (!commands.SaveTo(saved)) return false;
  // The file is read back under the form's software name; any failing step before this returns
  // false.
  return static_cast<bool>(LoadProjectFile(saved, record, form.Identity().SoftwareName));
}

void AddCabinets(rProjectFile& record, int n) {
  // Copied by value, since push_back below may reallocate the list and would leave a reference
  // dangling. at(0) throws when the record has no cabinet.
  const rPRJCabinet first = record.Cabinets.at(0);
  for (int i = 0; i < n; ++i) {
    rPRJCabinet copy = first;
    copy.Position = ToRecordPoint(GridPlace(i));
    copy.IsSelected = 0;
    record.Cabinets.push_back(copy);
  }
  auto& counts = record.GlobalStaticData;
  // NCabinets becomes the list's new size, while NCabsInProject grows by n from its own stored
  // value.
  counts.NCabinets.Set(static_cast<int32_t>(record.Cabinets.size()));
  counts.NCabsInProject.Set(counts.NCabsInProject.Get() + n);
}

void AddMics(rProjectFile& record, int n) {
  for (int i = 0; i < n; ++i) {
    rPRJMeasure mic{};
    // Numbers continue from the list's size: with three mics, the new ones get 3, 4 and so on.
    mic.IDnumber = static_cast<int32_t>(record.Measures.size());
    mic.Name.SetText("Mic" + std::to_string(mic.IDnumber));
    mic.Visible = 1;
    mic.Position = ToRecordPoint(GridPlace(i));
    mic.Color = 0xFF00FF00u;
    record.Measures.push_back(mic);
  }
  record.GlobalStaticData.NMics.Set(static_cast<int32_t>(record.Measures.size()));
}

void AddLayers(rProjectFile& record, int n) {
  int32_t id = 0;
  // New numbers follow the largest existing NumID, not the count. Layers numbered 1 and 5 give new
  // layers 6, 7 and so on.
  for (const rPRJLayer& layer : record.Layers) id = std::max(id, layer.NumID);
  for (int i = 0; i < n; ++i) {
    rPRJLayer layer{};
    layer.NumID = ++id;
    layer.Name.SetText("Layer" + std::to_string(id));
    layer.Color = 0xFF808080u;
    layer.Visible = 1;
    record.Layers.push_back(layer);
  }
  record.GlobalStaticData.NLayers.Set(static_cast<int32_t>(record.Layers.size()));
}

void AddLineArray(rProjectFile& record, int frames, int cabinets, const TPoint3D& place, const TSplayOf& splay) {
  rPRJCabArray array{};
  array.ClusterName.SetText("Line " + std::to_string(record.CabArrays.size() + 1));
  array.Position = ToRecordPoint(place);
  array.Active = 1;
  array.NMotors = 1;
  for (int i = 0; i < frames; ++i) array.ItemList.push_back(demo::ArrayItem("TRiggingFrame", "LD-L10 Frame", 0));
  for (int i = 0; i < cabinets; ++i) {
    // The splay is indexed from the first cabinet, not counting the frames before it.
    array.ItemList.push_back(demo::ArrayItem("TCabinet", "LD-L10", splay ? splay(i) : 0.0f));
  }
  // NObjects counts frames and cabinets together.
  array.NObjects = static_cast<int32_t>(array.ItemList.size());
  record.CabArrays.push_back(std::move(array));
  record.GlobalStaticData.NCabArrays.Set(static_cast<int32_t>(record.CabArrays.size()));
}

void AddLineArrays(rProjectFile& record, int n, int cabinets) {
  // The i-th array takes the same grid place that AddCabinets or AddMics gives their i-th object.
  for (int i = 0; i < n; ++i) AddLineArray(record, 1, cabinets, GridPlace(i));
}

}  // namespace lumira::test
