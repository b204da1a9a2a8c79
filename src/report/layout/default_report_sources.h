#pragma once
// The report's sources where no window gives a picture: no scene views,
// no process or response charts, the mechanics computed by the array
// itself without a picture, and the cabinet models of the project's
// registry without pictures. The program replaces each one whose window
// exists.

#include <memory>

#include "report/layout/report_sources.h"

namespace lumira {

class TNoSceneViews final : public IReportSceneViews {
public:
  TRestoreGuard PrepareForPictures(TViewType) override { return {}; }
  TBitmap ViewPicture(TViewType) override { return {}; }
};

// The array's mechanics recomputed and its width taken from its bounds,
// as the Mechanical Info window does.
class TModelMechanics final : public IReportMechanics {
public:
  TRestoreGuard ShowArray(TCabArray& array) override;
  TBitmap Picture(int, int) override { return {}; }
  bool CableIncluded() const override;

private:
  const TCabArray* array_ = nullptr;
};

class TNoDspCharts final : public IReportDspCharts {
public:
  TBitmap ProcessChart(TGenericDSPProcess&) override { return {}; }
};

class TNoResponseChart final : public IReportResponseChart {
public:
  TBitmap Picture() override { return {}; }
  bool CurveActive(const TOverlay&, TOverlayCurve) const override { return false; }
  void SetCurveActive(TOverlay&, TOverlayCurve, bool) override {}
};

// Cabinet models looked up in the project's registry, without pictures.
class TRegistryModels final : public IReportModels {
public:
  explicit TRegistryModels(const TAcousticProject& project) : project_(project) {}
  std::shared_ptr<const TCabModel> CabModel(std::string_view modelName, std::string_view variantName) override;
  const TBitmap* CabModelPicture(int) const override { return nullptr; }

private:
  const TAcousticProject& project_;
};

// One of each, for a report that no window serves.
class TDefaultReportSources {
public:
  explicit TDefaultReportSources(const TAcousticProject& project) : models_(project) {}
  TReportSources Sources(TReportTexts texts) {
    return {std::move(texts), views_, mechanics_, dspCharts_, responseChart_, models_};
  }

private:
  TNoSceneViews views_;
  TModelMechanics mechanics_;
  TNoDspCharts dspCharts_;
  TNoResponseChart responseChart_;
  TRegistryModels models_;
};

}  // namespace lumira
