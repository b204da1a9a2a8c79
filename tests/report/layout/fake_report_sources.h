/*
 * Fake picture sources for the report: each records what the report asked for in public fields
 * that the tests read, and returns blank bitmaps of fixed or requested sizes. The guards from
 * PrepareForPictures and ShowArray add a restore or close entry to the log when they run, so a
 * test sees the order of opening and giving back, including after an exception. The failAt and
 * fail fields make picture calls throw. The response chart keeps its curve switches in a map keyed
 * by overlay and curve. The models fake finds cabinets by model and variant name, and pictures by
 * ModelID.
 */
#pragma once
// Fake pictures of the live windows for the report's layout tests: each
// records what the report asked of it, and can be told to fail.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/overlay.h"
#include "report/layout/report_sources.h"

namespace lumira {

class TFakeViews final : public IReportSceneViews {
public:
  TRestoreGuard PrepareForPictures(TViewType shown) override {
    log.push_back("prepare");
    return TRestoreGuard([this, shown] {
      log.push_back("restore");
      restoredView = shown;
    });
  }
  TBitmap ViewPicture(TViewType view) override {
    // failAt is compared with the number of pictures already taken: 0 throws on the first call,
    // and the default -1 never matches.
    if (static_cast<int>(shots.size()) == failAt) throw std::runtime_error("no picture");
    shots.push_back(view);
    return TBitmap(width, height);
  }
  std::vector<std::string> log;
  std::vector<TViewType> shots;
  std::optional<TViewType> restoredView;
  int width = 1600, height = 1000;
  int failAt = -1;
};

class TFakeMechanics final : public IReportMechanics {
public:
  TRestoreGuard ShowArray(TCabArray& array) override {
    log.push_back("show " + array.Name);
    array.RecalcMechanics();
    if (adjust) adjust(array.MechanicalData);
    // The name is copied into the guard, so the close entry names the array that was shown even if
    // its Name changes afterwards.
    return TRestoreGuard([this, name = array.Name] { log.push_back("close " + name); });
  }
  TBitmap Picture(int width, int height) override {
    sizes.emplace_back(width, height);
    if (fail) throw std::runtime_error("no picture");
    return TBitmap(width, height);
  }
  bool CableIncluded() const override { return cable; }
  std::vector<std::string> log;
  std::vector<std::pair<int, int>> sizes;
  bool cable = true;
  bool fail = false;
  // Sets mechanics the test wants after the recalculation.
  std::function<void(TMechanicalData&)> adjust;
};

class TFakeDspCharts final : public IReportDspCharts {
public:
  TBitmap ProcessChart(TGenericDSPProcess& process) override {
    charted.push_back(process.Name);
    return TBitmap(1200, 500);
  }
  std::vector<std::string> charted;
};

class TFakeResponseChart final : public IReportResponseChart {
public:
  TBitmap Picture() override {
    // The curves are checked before the failure, so a curve left on still counts when this picture
    // throws.
    for (const auto& [key, active] : curves) shownAtPicture = shownAtPicture || active;
    ++pictures;
    if (fail) throw std::runtime_error("no picture");
    return TBitmap(1200, 500);
  }
  bool CurveActive(const TOverlay& overlay, TOverlayCurve curve) const override {
    const auto it = curves.find({&overlay, curve});
    // A pair that was never set reads as off.
    return it != curves.end() && it->second;
  }
  void SetCurveActive(TOverlay& overlay, TOverlayCurve curve, bool active) override {
    curves[{&overlay, curve}] = active;
  }
  std::map<std::pair<const TOverlay*, TOverlayCurve>, bool> curves;
  bool shownAtPicture = false;
  int pictures = 0;
  bool fail = false;
};

// Models of the project's registry, with pictures by ModelID.
class TFakeModels final : public IReportModels {
public:
  std::shared_ptr<const TCabModel> CabModel(std::string_view model, std::string_view variant) override {
    for (const auto& m : library) {
      if (m->ModelName() == model && m->VariantName() == variant) return m;
    }
    return nullptr;
  }
  const TBitmap* CabModelPicture(int modelID) const override {
    const auto it = pictures.find(modelID);
    return it == pictures.end() ? nullptr : &it->second;
  }
  std::vector<std::shared_ptr<TCabModel>> library;
  std::map<int, TBitmap> pictures;
};

}  // namespace lumira
