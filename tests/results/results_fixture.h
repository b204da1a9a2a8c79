#pragma once
// A headless project for the results tests: the engine's fixture with its
// document, a recording progress bar and status label, and zones whose
// summed levels the test writes itself.

#include <memory>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "engine/progress_reporting.h"
#include "engine/project_fixture.h"

namespace lumira {

class TRecordingProgressBar final : public IProgressBar {
public:
  int Max() const override { return max; }
  void SetMax(int value) override { max = value; }
  int Value() const override { return value; }
  void SetValue(int v) override {
    value = v;
    values.push_back(v);
  }
  void SetStyleName(const std::string& name) override { styles.push_back(name); }
  int max = 0, value = -1;
  std::vector<int> values;
  std::vector<std::string> styles;
};

class TRecordingStatusLabel final : public IStatusLabel {
public:
  void SetText(const std::string& value) override { texts.push_back(value); }
  std::vector<std::string> texts;
};

class ResultsFixture : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->ProgressBar = &progress;
    project->StatusLabel = &status;
    document = std::make_unique<TProjectDocument>(*project);
  }
  void TearDown() override {
    document.reset();
    ProjectFixture::TearDown();
  }

  // A 2 m x 1.5 m zone (cells of 0.5 m: 4 x 3) whose summed level at
  // cell (x, y) is level(x, y); the zone counts as summed.
  template <typename F>
  TMappingZone* SummedZone(F level) {
    TMappingZone* zone = SmallZone();
    WriteLevels(*zone, level);
    return zone;
  }

  // An omnidirectional cabinet 2 m above the zones' plane, with a flat
  // preset of +80 dB so that its levels lie in the colour range.
  TCabinet* AddLoudCabinet() {
    auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
    test_models::AddFlatPreset(*model, 1e4, 0);
    return AddCabinet(model, {1, -2, 1});
  }

  // A 2 m x 1.5 m zone of 4 x 3 cells, not summed.
  TMappingZone* SmallZone() {
    space.SetPixelToMeters(0.5);
    return AddZone(2.0, 1.5);
  }

  template <typename F>
  static void WriteLevels(TMappingZone& zone, F level) {
    zone.MapSum->SizeIfPending();  // as the sum does before it writes
    for (int x = 0; x < zone.WidthPixels(); ++x) {
      for (int y = 0; y < zone.DepthPixels(); ++y) zone.MapSum->Real(0, x, y) = static_cast<float>(level(x, y));
    }
    zone.StoreMapState(TCalcState::zeaIsSumed);
  }

  TRecordingProgressBar progress;
  TRecordingStatusLabel status;
  std::unique_ptr<TProjectDocument> document;
};

}  // namespace lumira
