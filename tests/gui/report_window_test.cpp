// The report of the "Demo Hall" template in the real window on the demo
// library, written through the window's own sources: the zones' heights as
// their editors show them, the DSP chart with its bands' numbered points as
// the process window draws them, the line arrays' pages beside the
// Mechanical Info window, and the document's properties. With
// LUMIRA_SCREENSHOT_DIR set, the report's pages are saved there as
// pictures.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/process_curves.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "editors/dsp_forms/process_chart.h"
#include "editors/mechanics/mechanical_form.h"
#include "editors/mechanics/mechanics_scene.h"
#include "editors/wizard/wizard_array_form.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/report_mechanics.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/generic_dsp_process.h"
#include "model/mapping_zone.h"
#include "platform/headless_file_dialogs.h"
#include "platform/number_text.h"
#include "platform/service_registry.h"
#include "projectio/project_commands.h"
#include "qtplatform/qt_picture_decoder.h"
#include "report/layout/recording_canvas.h"
#include "report/layout/report_pictures.h"
#include "report/layout/report_writer.h"
#include "report/poppler.h"
#include "scene/view_projection.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"
#include "support_qt/widget_input.h"
#include "viewport/qt_text_rasterizer.h"

namespace lumira::test {
namespace {

namespace fs = std::filesystem;

// The wizard turns its pages after the press that asked for it: the
// button is pressed once it shows.
void Click(QWidget& parent, const char* name) {
  auto* button = parent.findChild<QAbstractButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  ASSERT_TRUE(PumpUntil([button] { return button->isVisible(); })) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Drives the wizard as a user does: the mounting, four of the line
// element, no other model.
void BuildFour(TWizardArrayForm& wizard, bool flown) {
  Click(wizard, flown ? "FlownButton" : "StackedButton");
  Click(wizard, "NextB0");
  ASSERT_TRUE(PumpUntil([&] { return wizard.PageShown() == 2 && wizard.ListView().count() > 0; }));
  test::TypeIn(*wizard.findChild<QLineEdit*>("QuantityBox"), "4");
  QListWidget& list = wizard.ListView();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
  ASSERT_TRUE(PumpUntil([&] { return wizard.Wizard().Array()->NCabinets() == 4; }));
  Click(wizard, "NextB1");
  ASSERT_TRUE(PumpUntil([&] { return wizard.PageShown() == 3; }));
  Click(wizard, "Button2");
}

// The texts drawn on the line of `first`, in order.
std::vector<std::string> LineOf(const TRecordingCanvas& canvas, const TRecordedDrawing& first) {
  std::vector<std::string> line;
  for (const TRecordedDrawing& d : canvas.Drawings()) {
    if (d.Op == TCanvasOp::Text && d.Page == first.Page && d.Rect.Top == first.Rect.Top) line.push_back(d.Text);
  }
  return line;
}

// The value drawn right of `label` on the page.
std::string ValueOn(const TRecordingCanvas& canvas, int page, const std::string& label) {
  for (const TRecordedDrawing& d : canvas.Drawings()) {
    if (d.Page != page || d.Text != label) continue;
    const std::vector<std::string> line = LineOf(canvas, d);
    const auto at = std::find(line.begin(), line.end(), label);
    return at + 1 < line.end() ? *(at + 1) : std::string();
  }
  return {};
}

// A line of the Mechanical Info window's text, "     Depth\t= 0.90 m": its value.
double MemoValue(const std::string& memo, const std::string& name) {
  std::smatch m;
  const std::regex line("\\n\\s*" + name + "\\t= (-?[0-9.]+) ");
  return std::regex_search(memo, m, line) ? std::stod(m[1].str()) : -1e9;
}

// Whether the picture has a pixel within `tolerance` of the colour in the
// box around (x, y).
bool ColourNear(const TBitmap& picture, int x, int y, int dx, int dyUp, int dyDown, TAlphaColor colour,
                int tolerance) {
  const auto channel = [](TAlphaColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  for (int py = std::max(0, y - dyUp); py <= std::min(picture.Height() - 1, y + dyDown); ++py) {
    for (int px = std::max(0, x - dx); px <= std::min(picture.Width() - 1, x + dx); ++px) {
      const TAlphaColor c = picture.Pixels()[static_cast<std::size_t>(py * picture.Width() + px)];
      if (std::abs(channel(c, 16) - channel(colour, 16)) <= tolerance &&
          std::abs(channel(c, 8) - channel(colour, 8)) <= tolerance &&
          std::abs(channel(c, 0) - channel(colour, 0)) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

class ReportWindowTest : public MainFormTest {
protected:
  ScopedService<IPictureDecoder> pictures_{std::make_shared<TQtPictureDecoder>()};
  ScopedService<ITextRasterizer> texts_{std::make_shared<TQtTextRasterizer>()};

  void SetUp() override {
    form = FormOnDemoLibrary(1500, 950);
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  }

  TCabArray& WizardArray(bool flown) {
    WhenModalShows([flown](QWidget& modal) {
      if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) BuildFour(*wizard, flown);
    });
    form->Actions().Find("AddLineArrayAction")->trigger();
    return static_cast<TCabArray&>(*form->AcousticProject().CabArrays.back());
  }

  // The report written with the window's sources onto a recording canvas.
  std::unique_ptr<TRecordingCanvas> Recorded() {
    auto canvas = std::make_unique<TRecordingCanvas>();
    TReportSources sources = form->Report().Sources();
    WriteReport(*canvas, form->AcousticProject(), sources, form->StatusLabel(), form->ProgressBar(), "plan");
    return canvas;
  }

  // File > Save Report into the user's folder; the file written.
  std::string SaveReport(const std::string& name) {
    THeadlessFileDialogs files;
    const TScopedFileDialogs scopedFiles(files);
    const fs::path target = home_.Base().dataHome / name;
    files.ScriptSave(target.string());
    form->Actions().Find("SaveReportAction")->trigger();
    return target.string() + ".pdf";
  }

  // Pictures of the PDF's pages that hold `text`, for a person to look at.
  static void SavePagesWith(const std::string& file, const std::string& text, const std::string& name) {
    if (!ScreenshotsWanted()) return;
    for (int page = 1;; ++page) {
      const std::string words = PdfText(file, page);
      if (words.find("Report of:") == std::string::npos) return;
      if (words.find(text) == std::string::npos) continue;
      SavePdfPage(file, page, QString::fromStdString(name + "-" + std::to_string(page)));
    }
  }

  std::unique_ptr<TMainForm> form;
};

// The Zones List prints in Pos Z the height the zone's editor shows, and
// the listening height beside it, for the heights typed into the editor.
TEST_F(ReportWindowTest, TheZonesListPrintsTheHeightsTheZoneEditorShows) {
  TMappingZone& floor = *form->AcousticProject().MappingZones.front();
  ASSERT_EQ(floor.Name, "Floor");
  form->Actions().Find("SelectZonesAction")->trigger();
  ASSERT_TRUE(floor.IsObjectSelected());
  QWidget* editor = form->Zones().FrameWidget(floor);
  ASSERT_NE(editor, nullptr);
  auto* z = editor->findChild<QLineEdit*>("PosYBegin");
  auto* listen = editor->findChild<QLineEdit*>("AudienceLevelNB");
  ASSERT_TRUE(z != nullptr && listen != nullptr);
  const struct {
    const char* Z;
    const char* Listen;
    const char* PosZ;
    const char* Height;
  } cases[] = {{"0", "1.2", "0.00", "1.20m"},  // the template as it opens
               {"0.5", "1.2", "0.50", "1.20m"},
               {"1.2", "1.2", "1.20", "1.20m"},
               {"-2.25", "0", "-2.25", "0.00m"},
               {"3", "1.7", "3.00", "1.70m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Z) + " / " + c.Listen);
    test::TypeIn(*z, c.Z);
    test::TypeIn(*listen, c.Listen);
    const double shownZ = ParseNumber(z->text().toStdString()).value_or(-99);
    const double shownListen = ParseNumber(listen->text().toStdString()).value_or(-99);
    EXPECT_DOUBLE_EQ(shownZ, ParseNumber(c.Z).value_or(0));
    const auto canvas = Recorded();
    const TRecordedDrawing* id = canvas->Find("1:Floor");
    ASSERT_NE(id, nullptr);
    const std::vector<std::string> row = LineOf(*canvas, *id);
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[6], FormatNumber(shownZ, "0.00"));
    EXPECT_EQ(row[6], c.PosZ);
    EXPECT_EQ(row[3], FormatNumber(shownListen, "0.00") + "m");
    EXPECT_EQ(row[3], c.Height);
    if (&c == &cases[0]) SavePagesWith(SaveReport("zones"), "Zones List", "7-report-zones-as-opened");
  }
  SavePagesWith(SaveReport("zones-typed"), "Zones List", "7-report-zones-typed");
}

// The chart of a DSP process in the report is the process window's, in
// the white style, with every band's centre point in its colour and its
// number above it.
TEST_F(ReportWindowTest, TheDspChartShowsEveryBandsNumberedPoint) {
  form->Actions().Find("AddDSPProcessAction")->trigger();
  TGenericDSPProcess& process = *form->AcousticProject().DSPProcessList.front();
  const std::pair<int, double> gains[] = {{1, 9}, {3, -6}, {5, 6}, {8, -12}};
  for (const auto& [band, gain] : gains) process.PEQS->Peq(band)->SetGain(gain);
  RecalcProcess(process);

  const auto canvas = Recorded();
  const TRecordedDrawing* title = canvas->Find("External DSP Process 1 : " + process.Name);
  ASSERT_NE(title, nullptr);
  const TRecordedDrawing* chart = nullptr;
  for (const TRecordedDrawing& d : canvas->Drawings()) {
    if (d.Op == TCanvasOp::Picture && d.Page == title->Page && d.Rect.Top > title->Rect.Top) chart = &d;
  }
  ASSERT_TRUE(chart != nullptr && chart->Picture != nullptr);
  const TBitmap& picture = *chart->Picture;
  ASSERT_EQ(picture.Width(), 1200);
  ASSERT_EQ(picture.Height(), 500);

  // Where the window's chart, drawn at the picture's size, puts each point.
  TDSPProcessPresenter& window = form->DSPPanel().ProcessForm().Presenter();
  ASSERT_TRUE(window.Shows(process));
  const TProcessChartState print = window.PrintChart();
  TProcessChart axes;
  axes.resize(1200, 500);
  axes.Mirror(print);
  axes.Replot();
  ASSERT_EQ(print.Centres.size(), 10u);
  for (std::size_t k = 0; k < print.Centres.size(); ++k) {
    const TChartMarker& centre = print.Centres[k];
    const int x = static_cast<int>(std::lround(axes.BottomAxis().PixelOf(centre.X)));
    const int y = static_cast<int>(std::lround(axes.LeftAxis().PixelOf(centre.Y)));
    const TAlphaColor colour = PrintedBandColor(static_cast<int>(k), 10);
    EXPECT_TRUE(ColourNear(picture, x, y, 1, 1, 1, colour, 24)) << "point of band " << k + 1;
    EXPECT_TRUE(ColourNear(picture, x, y, 6, 30, -8, colour, 60)) << "number of band " << k + 1;
  }
  SavePagesWith(SaveReport("dsp"), "External DSP Process 1", "8-report-dsp");
}

// A flown and a stacked array built in the wizard: each page prints the
// dimensions the Mechanical Info window shows (at the report's one
// decimal), the picture shows the frame beside its first cabinet, not
// across it, and no two labels of the picture overlap. The document's
// properties are the project's.
TEST_F(ReportWindowTest, ArrayPagesShowWhatTheMechanicalInfoWindowShows) {
  TCabArray& flown = WizardArray(true);
  TCabArray& stacked = WizardArray(false);
  ASSERT_EQ(form->AcousticProject().NCabArrays(), 2);
  ASSERT_EQ(stacked.MountingType(), TArrayMounting::zeaStacked);
  TMechanicalForm& window = form->LineArrays().Mechanics();

  const auto canvas = Recorded();
  TWindowReportMechanics source(window);
  int index = 0;
  for (TCabArray* array : {&flown, &stacked}) {
    SCOPED_TRACE(index);
    const TRecordedDrawing* title = canvas->Find("Line Array " + std::to_string(++index) + " : " + array->Name);
    ASSERT_NE(title, nullptr);
    window.ShowArray(*array, false);
    const std::string memo = window.findChild<QPlainTextEdit*>("Memo")->toPlainText().toStdString();
    window.CloseAndRestoreArray();
    for (const char* name : {"Height", "Width", "Depth"}) {
      const double shown = MemoValue(memo, name);
      ASSERT_GT(shown, 0) << name << memo;
      EXPECT_EQ(ValueOn(*canvas, title->Page, std::string(name) + ":"), FormatNumber(shown, "0.0") + " m") << name;
    }

    // The frame meets its first cabinet: flown above it, stacked below.
    const TBoundingBox frame = array->ArrayList[1]->GlobalBounds();
    const TBoundingBox first = array->CabinetList.front()->GlobalBounds();
    const float overlap = std::min(frame.Max.Y, first.Max.Y) - std::max(frame.Min.Y, first.Min.Y);
    EXPECT_LT(overlap, 0.002f) << "frame " << frame.Min.Y << ".." << frame.Max.Y << ", cabinet 1 " << first.Min.Y
                               << ".." << first.Max.Y;

    const auto size = MechanicsPictureSize(array->NCabinets());
    ASSERT_TRUE(size.has_value());
    const TRestoreGuard shown = source.ShowArray(*array);
    const TBitmap picture = source.Picture(size->Width, size->Height);
    ASSERT_EQ(picture.Width(), size->Width);
    TMechanicsScene& scene = window.Scene();
    const std::vector<TRectF> boxes = scene.LabelBoxes(TViewProjection(scene.Camera(), size->Width, size->Height));
    EXPECT_GE(boxes.size(), 6u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].IntersectsWith(boxes[j])) << i << " and " << j;
    }
  }

  const std::string file = SaveReport("arrays");
  const std::string info = PdfInfo(file);
  EXPECT_NE(info.find("Author:          Lumira demo library\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Subject:         Demo Hall Report\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           arrays\n"), std::string::npos) << info;
  SavePagesWith(file, "Line Array", "10-report-array");
}

}  // namespace
}  // namespace lumira::test
