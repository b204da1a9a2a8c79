#pragma once
// A project without running workers with the DSP-process window, its
// process list and a list of rows, all without widgets; a chart probe with
// a logarithmic frequency axis (1000 pixels a decade from 20 Hz) and 100
// pixels a decibel, so that whole pixels reach hundredths of a decibel.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "document/editor_frame.h"
#include "document/recording_host.h"
#include "document_fixture.h"
#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/process_list.h"
#include "dspedit/process_row.h"
#include "dspedit/process_window.h"
#include "model/generic_dsp_process.h"

namespace lumira {

class TFakeProbe final : public IChartProbe {
public:
  double BottomValueAt(double x) const override { return 20 * std::pow(10.0, x / 1000); }
  double LeftValueAt(double y) const override { return (1000 - y) / 100; }
  double RightValueAt(double y) const override { return 1000 - y; }
  double BottomPixelOf(double frequency) const override { return 1000 * std::log10(frequency / 20); }
  double LeftPixelOf(double dB) const override { return 1000 - 100 * dB; }
  double BottomMinimum() const override { return 20; }
  double BottomMaximum() const override { return 20000; }
  double LeftMinimum() const override { return -18; }
};

class TRecordingWindowView final : public IProcessWindowView {
public:
  void ChartChanged() override { ++chartChanges; }
  void BandEditorsDropping() override { ++editorsDropped; }
  void CaptionChanged(const std::string& text) override { caption = text; }
  void RenewThumbnail(TGenericDSPProcess& process) override { thumbnails.push_back(&process); }
  void ShowWindow() override { visible = true; }
  void CloseWindow() override {
    visible = false;
    ++closes;
  }
  bool WindowVisible() const override { return visible; }

  int chartChanges = 0;
  int editorsDropped = 0;
  int closes = 0;
  bool visible = false;
  std::string caption;
  std::vector<TGenericDSPProcess*> thumbnails;
};

// Rows as the list on screen keeps them: one per process, linked both
// ways, gone with the process.
class TFakeRows final : public IProcessRows {
public:
  struct TRow final : IEditorFrame {
    TRow(const TEditorContext& context, TDSPProcessPresenter& window, TGenericDSPProcess& process)
        : presenter(context, window, process) {}
    void UpdateValues() override { presenter.UpdateValues(); }
    TDSPRowPresenter presenter;
  };

  TFakeRows(const TEditorContext& context, TDSPProcessPresenter& window) : context_(context), window_(window) {
    removing_ = context.Document.SubscribeRemoving([this](const TObjectRef& object) { rows.erase(object.Process()); });
  }
  void AddRow(TGenericDSPProcess& process) override {
    auto row = std::make_unique<TRow>(context_, window_, process);
    process.GraphicalInterface = row.get();
    rows[&process] = std::move(row);
  }
  void SetScrollVisible(bool visible) override { scrollVisible = visible; }
  TDSPRowPresenter& Of(TGenericDSPProcess* process) { return rows.at(process)->presenter; }

  std::map<TGenericDSPProcess*, std::unique_ptr<TRow>> rows;
  bool scrollVisible = false;

private:
  const TEditorContext context_;
  TDSPProcessPresenter& window_;
  TSubscription removing_;
};

class DspFixture : public ::testing::Test, public TDocumentWorld {
protected:
  DspFixture() {
    window.SetView(&view);
    document.SetDisableOnChange(false);
  }

  // The band of a process at `index`.
  static TSOS& Band(TGenericDSPProcess* process, int index) { return *process->PEQS->Peq(index); }

  TRecordingHost host;
  TEditorContext context{*project, space, document, host};
  TDSPProcessPresenter window{context};
  TRecordingWindowView view;
  TFakeRows rows{context, window};
  TDSPProcessCommands commands{context, window, rows};
  TFakeProbe probe;
};

}  // namespace lumira
