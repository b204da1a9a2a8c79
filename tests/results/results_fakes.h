#pragma once
// Fakes of what the results presenters ask of their window, and a record
// of the settings published on a document's channel.

#include <string>
#include <vector>

#include "document/follow.h"
#include "results/calculation_control.h"
#include "results/results_presenter.h"

namespace lumira {

class TRecordingCalculationHost final : public ICalculationHost {
public:
  void MirrorRenderButton() override { ++buttonChanges; }
  void PaintRenderButton() override { ++paints; }
  void ShowRenderPressed() override { ++pressed; }
  bool InitiatingSystem() const override { return initiating; }
  void HideContinuousItem() override { ++hidden; }

  int buttonChanges = 0, pressed = 0, hidden = 0, paints = 0;
  bool initiating = false;
};

class TRecordingResultsDisplay final : public IResultsDisplay {
public:
  void ShowMaxLevel(const std::string& text) override { maxText = text; }
  void ShowRange(double value) override { range = value; }
  void ShowPalette() override { ++palettes; }
  void DrawLegend() override { ++legendDraws; }
  void ShowDistribution(const TLevelDistribution&) override { ++distributions; }
  void ShowMemory(const TMemoryReadout&) override { ++memories; }
  int CheckedColorMapItem() const override { return checkedItem; }
  bool InitiatingSystem() const override { return initiating; }

  std::string maxText;
  double range = 0;
  int palettes = 0, legendDraws = 0, distributions = 0, memories = 0;
  int checkedItem = 0;
  bool initiating = false;
};

// The fields of every SettingsChanged the document publishes, in order.
class TPublishedSettings {
public:
  explicit TPublishedSettings(TProjectDocument& document)
      : subscription_(FollowKind(document, TChangeKind::SettingsChanged,
                                 [this](const TChange& change) { fields.push_back(change.Fields); })) {}
  // Whether any published change names one of `bits`.
  bool Named(TFieldBits bits) const {
    for (TFieldBits f : fields) {
      if ((f & bits) != 0) return true;
    }
    return false;
  }

  std::vector<TFieldBits> fields;

private:
  TSubscription subscription_;
};

}  // namespace lumira
