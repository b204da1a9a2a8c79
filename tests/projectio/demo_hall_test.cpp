// The demo library's "Demo Hall" template opened as the window opens it
// (the events off while it is rebuilt), its maps computed and summed: the
// floor is painted, at the levels its cabinets give.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "demo_documents.h"
#include "demo_models.h"
#include "document/bulk_edit_guard.h"
#include "document/document_fixture.h"
#include "engine/zone_data.h"
#include "fake_file_builders.h"
#include "library/cabinet_loader.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "platform/headless_dialogs.h"
#include "projectio/project_opener.h"
#include "results/map_coloring.h"

namespace lumira {
namespace {

class DemoHall : public DocumentFixture {
protected:
  DemoHall() {
    for (const auto& cabinet : demo::DemoCabinets()) {
      auto model = std::make_shared<TCabModel>(space, project.get());
      TModel3D shape;
      TCabinetPictures pictures;
      LoadCabinetModel(cabinet.Record, *model, shape, pictures, nullptr);
      models[model->ModelName()] = model;
    }
  }

  // Cabinets and zones made by the project alone, without frames.
  struct TModelBuilders final : test::TFakeFileBuilders {
    explicit TModelBuilders(DemoHall& test) : test_(test) {}
    TCabinet* CreateCabinet(const TNewCabinet& spec) override {
      TCabinet* cabinet = test_.project->AddCabinet(test_.models.at(spec.ModelName), spec.Position, spec.Rotation,
                                                    false, spec.PlacementType, spec.HornRotationIndex, spec.IsActive);
      cabinet->SetInternalDSPPreset(cabinet->ModelPreset(spec.InternalPreset));
      return cabinet;
    }
    TMappingZone* CreateZone(const TNewZone& s) override {
      return test_.project->AddMappingZone(s.Name, s.Position, s.Rotation, s.Width, s.Depth, s.Height, s.IsSelected,
                                           s.Type, s.IsActive);
    }
    DemoHall& test_;
  };

  void Open(rProjectFile record = demo::DemoTemplate().Record) {
    TModelBuilders builders(*this);
    TBulkEditFlags loading = TBulkEditFlags::Nothing();
    loading.EventsEnabled = false;
    loading.CalcHitPointEnabled = false;
    TBulkEditGuard guard(document, loading);
    RebuildProject(record, "Demo Hall.L3DPrj", *project, document.Layers(), window, builders);
  }

  // Every cabinet's maps, then their sum, on this thread.
  void Render() {
    for (TCabinet* cabinet : project->AllCabinets()) {
      ASSERT_TRUE(cabinet->GetMap3D(-1, -1));
      cabinet->StoreMapState(TCalcState::zeaCalculated);
    }
    ASSERT_EQ(project->SumAllCabinetsInProject3D(-1), TSumOutcome::Summed);
  }

  THeadlessDialogs dialogs;
  TScopedDialogs dialogsScope{dialogs};
  std::map<std::string, std::shared_ptr<TCabModel>> models;
  TWindowSettings window;
};

// The cabinets keep the maps they got before the zone had its size when
// nothing sizes them after the read: nothing was computed, nothing painted.
TEST_F(DemoHall, TheOpenedFloorIsComputedAndPainted) {
  Open();
  ASSERT_EQ(project->NMappingZones(), 1);
  ASSERT_EQ(project->NCabinets(), 2);
  TMappingZone& floor = *project->MappingZones[0];
  ASSERT_GT(floor.WidthPixels(), 1);
  for (TCabinet* cabinet : project->AllCabinets()) {
    const TZoneData& map = cabinet->ZoneMap(0);
    EXPECT_EQ(map.WidthPixels(), floor.WidthPixels());
    EXPECT_EQ(map.DepthPixels(), floor.DepthPixels());
    EXPECT_EQ(map.NFreqs(), project->NFreqsAverage());
  }
  Render();
  EXPECT_EQ(floor.MapState(), TCalcState::zeaIsSumed);
  project->MaxdBSPL = project->GetMaxdBSPL();
  ASSERT_TRUE(PaintZoneLevels(*project, floor, 30));
  const TAlphaColor top = project->MappingColors.front();
  int hottest = 0;
  for (int y = 0; y < floor.MapBMP.Height(); ++y) {
    for (TAlphaColor c : floor.MapBMP.ScanLine(y)) hottest += c == top ? 1 : 0;
  }
  EXPECT_GT(hottest, 0);  // the loudest cells take the top colour
}

// A point 10 m in front of the left cabinet, on its axis (which passes 0.8 m
// above the listening height: 5 degrees off at that distance): the level
// its model's sensitivity at rated power and the distance law give, give
// or take what the other cabinet and the crossover add. The presets of the
// demo models once carried no level: the map read about 0 dB.
TEST_F(DemoHall, TheLevelInFrontOfACabinetFollowsItsSensitivityAndTheDistance) {
  Open();
  Render();
  const TMappingZone& floor = *project->MappingZones[0];
  const rCabinetFile p12 = demo::DemoCabinets().front().Record;
  ASSERT_EQ(p12.Header.ModelName.Text(), "LD-P12");
  const rPolarProperties& set = p12.Polar.front().PolarProperties;
  const double atOneMetre = set.SensitivityOneWOneM + 10 * std::log10(set.PowerMax);
  const double expected = atOneMetre - 20 * std::log10(10.0);
  // Cells of 1 m along the hall from the floor's near edge (-12 m) and across
  // it from its far side (12 m); the left cabinet stands at (-14, -6).
  const int x = 8, y = 18;
  EXPECT_NEAR(floor.MapSum->Real(0, x, y), expected, 1.5);
}

}  // namespace
}  // namespace lumira
