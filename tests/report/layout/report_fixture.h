#pragma once
// A project built in code, a recording canvas and the report's default
// sources, for the layout tests of the report; fakes of the status line,
// the progress bar and the live windows' pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/mic_point.h"
#include "model/cluster.h"
#include "model/line_array_fixture.h"
#include "report/layout/default_report_sources.h"
#include "report/layout/recording_canvas.h"
#include "report/layout/report_writer.h"

namespace lumira {

class TFakeStatus final : public IStatusLabel {
public:
  void SetText(const std::string& value) override { texts.push_back(value); }
  std::string Text() const { return texts.empty() ? std::string() : texts.back(); }
  std::vector<std::string> texts;
};

class TFakeProgress final : public IProgressBar {
public:
  int Max() const override { return max; }
  void SetMax(int value) override { max = value; }
  int Value() const override { return value; }
  void SetValue(int v) override {
    value = v;
    highest = std::max(highest, v);
  }
  void SetStyleName(const std::string&) override {}
  int max = 100, value = 5, highest = 0;
};

// A picture of the given size (its pixels do not matter here).
inline TBitmap Picture(int width, int height) { return TBitmap(width, height); }

class ReportFixture : public LineArrayFixture {
protected:
  void TearDown() override {
    project->FreeClass();
    ui.ProcessMessages();
  }

  // Writes the report of the project onto the canvas.
  void Write(const std::string& chosenName = "plan") {
    TReportSources sources = Sources();
    WriteReport(canvas, *project, sources, status, progress, chosenName);
  }
  TReportSources Sources() {
    const TReportSources d = defaults.Sources(texts);
    return {texts,
            views ? *views : d.Views,
            mechanics ? *mechanics : d.Mechanics,
            dspCharts ? *dspCharts : d.DspCharts,
            responseChart ? *responseChart : d.ResponseChart,
            models ? *models : d.Models};
  }

  // A cabinet model with names, weight and links.
  std::shared_ptr<TCabModel> NamedModel(const std::string& name, const std::string& variant = "") {
    auto m = CabModel(12.5);
    m->SetModelName(name);
    m->SetVariantName(variant);
    return m;
  }
  TCabinet* Single(const std::shared_ptr<TCabModel>& model, const TPoint3D& position = {0, 0, 0},
                   const TPoint3D& rotation = {0, 0, 0}) {
    return project->AddCabinet(model, position, rotation, false, TCabPlacement::zeaVertical, 0, true);
  }
  // The pages (counted from 1) on which a text was drawn.
  std::vector<int> PagesOf(std::string_view text) const {
    std::vector<int> pages;
    for (const auto& d : canvas.Drawings()) {
      if ((d.Op == TCanvasOp::Text || d.Op == TCanvasOp::Html) && d.Text == text) pages.push_back(d.Page);
    }
    return pages;
  }
  int PageOf(std::string_view text) const {
    const auto pages = PagesOf(text);
    return pages.empty() ? 0 : pages.front();
  }
  // Texts drawn at the same top as `text`, in order (a label's value).
  std::vector<std::string> LineOf(std::string_view text) const {
    const TRecordedDrawing* d = canvas.Find(text);
    return d == nullptr ? std::vector<std::string>{} : LineOf(*d);
  }
  // The cells of the table row whose first cell reads `id`.
  std::vector<std::string> RowOf(std::string_view id) const {
    for (const auto& d : canvas.Drawings()) {
      if (d.InBox && d.Box.Left == 50 && d.Text == id) return LineOf(d);
    }
    return {};
  }
  std::vector<std::string> LineOf(const TRecordedDrawing& first) const {
    std::vector<std::string> line;
    for (const auto& o : canvas.Drawings()) {
      if ((o.Op == TCanvasOp::Text || o.Op == TCanvasOp::Html) && o.Page == first.Page && o.Rect.Top == first.Rect.Top) {
        line.push_back(o.Text);
      }
    }
    return line;
  }
  // The value drawn right of a label on its line.
  std::string ValueOf(std::string_view label) const {
    const auto line = LineOf(label);
    const auto it = std::find(line.begin(), line.end(), label);
    return it == line.end() || it + 1 == line.end() ? std::string() : *(it + 1);
  }

  TRecordingCanvas canvas;
  TFakeStatus status;
  TFakeProgress progress;
  TReportTexts texts = [] {
    TReportTexts t;
    t.PreCaption = "Lumira3D 1.0";
    t.ActiveProjectFileName = "/home/user/projects/NewProject.L3DPrj";
    t.ProjectName = "Hall";
    t.CreatedBy = "Ann";
    return t;
  }();
  TDefaultReportSources defaults{*project};
  IReportSceneViews* views = nullptr;
  IReportMechanics* mechanics = nullptr;
  IReportDspCharts* dspCharts = nullptr;
  IReportResponseChart* responseChart = nullptr;
  IReportModels* models = nullptr;
};

}  // namespace lumira
