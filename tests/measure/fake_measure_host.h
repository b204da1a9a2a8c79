#pragma once
// A recording fake of the main window's side of the microphones, the
// overlays and the response panel (IMeasureHost), and of the panel's row
// lists. The colour picker's answer, the phase hiding and the start-up
// state are fields a test sets.

#include <optional>
#include <vector>

#include "measure/measure_host.h"

namespace lumira::test {

class TFakeMeasureHost final : public IMeasureHost {
public:
  void BindMicMarker(TControl3D& marker) override { markers.push_back(&marker); }
  void SizeMicPreview(double size) override { previewSizes.push_back(size); }
  void Repaint() override { ++repaints; }
  std::optional<TAlphaColor> PickColor(TAlphaColor start) override {
    pickStarts.push_back(start);
    return picked ? picked : (pickStart ? std::optional<TAlphaColor>(start) : std::nullopt);
  }
  TPhaseHiding PhaseHiding() const override { return hiding; }
  bool Starting() const override { return starting; }

  // The colour the picker gives; none with `pickStart` false: cancelled.
  std::optional<TAlphaColor> picked;
  bool pickStart = false;
  TPhaseHiding hiding;
  bool starting = false;
  std::vector<TControl3D*> markers;
  std::vector<double> previewSizes;
  std::vector<TAlphaColor> pickStarts;
  int repaints = 0;
};

// The panel's lists: the rows they were given, in order, passed on to a
// panel's widgets once a test gives one.
class TFakeRowLists final : public IMicRowList, public IOverlayRowList {
public:
  void AddMicRow(TMicRowPresenter& row) override {
    micRows.push_back(&row);
    if (micPanel != nullptr) micPanel->AddMicRow(row);
  }
  void ReleaseMicRow(TMicRowPresenter& row) override {
    std::erase(micRows, &row);
    if (micPanel != nullptr) micPanel->ReleaseMicRow(row);
  }
  void ArrangeMicFrames() override {
    if (micPanel != nullptr) micPanel->ArrangeMicFrames();
  }
  void AddOverlayRow(TOverlayRowPresenter& row) override {
    overlayRows.push_back(&row);
    if (overlayPanel != nullptr) overlayPanel->AddOverlayRow(row);
  }
  void ReleaseOverlayRow(TOverlayRowPresenter& row) override {
    std::erase(overlayRows, &row);
    if (overlayPanel != nullptr) overlayPanel->ReleaseOverlayRow(row);
  }
  void ArrangeOverlayFrames() override {
    if (overlayPanel != nullptr) overlayPanel->ArrangeOverlayFrames();
  }

  std::vector<TMicRowPresenter*> micRows;
  std::vector<TOverlayRowPresenter*> overlayRows;
  IMicRowList* micPanel = nullptr;
  IOverlayRowList* overlayPanel = nullptr;
};

}  // namespace lumira::test
