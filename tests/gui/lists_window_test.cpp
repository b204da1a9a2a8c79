// The window's long lists (microphones, overlays, DSP processes, layers and
// a polygon zone's vertices) as the user sees them, with a few rows and
// with thousands scrolled to the middle: the rows in sight lie one under
// the other from the list's top, none over another, none cut by the list's
// edge, and none missing down to its bottom; their labels show their text
// whole, standing out of the row's colour, and their boxes show their text
// from its beginning. With LUMIRA_SCREENSHOT_DIR set, a picture of the
// window and of the list for each.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/measure_forms/mic_response_frame.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "document/layer_list.h"
#include "document/project_document.h"
#include "editors/kit/rows_in_sight.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "measure/microphones.h"
#include "measure/overlays.h"
#include "support_qt/demo_window_fixture.h"
#include "zones/zones.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

// A list, and how a test fills it with rows.
struct TListCase {
  const char* Name;
  TMainTab Tab;
  int Many;
  // The list shows `count` rows (more than it did).
  std::function<void(TMainForm&, int count)> Fill;
  std::function<TRowsInSight&(TMainForm&)> List;
};

TRowsInSight& Named(TMainForm& form, const char* name) { return *form.findChild<TRowsInSight*>(name); }

void AddMicrophones(TMainForm& form, int count) {
  TMicrophones& mics = form.VenueObjects().Microphones();
  std::vector<TNewMic> specs(static_cast<std::size_t>(count - static_cast<int>(form.AcousticProject().Mics.size())));
  for (std::size_t i = 0; i < specs.size(); ++i)
    specs[i].Position = {static_cast<float>(i % 50), -1.2f, static_cast<float>(i / 50)};
  mics.CreateMeasurePoints(specs);
}

void AddOverlays(TMainForm& form, int count) {
  TOverlays& overlays = form.VenueObjects().Overlays();
  const std::vector<double> flat(64, 90.0);
  while (static_cast<int>(form.AcousticProject().Overlays.size()) < count) {
    const std::string name = "Overlay " + std::to_string(form.AcousticProject().Overlays.size() + 1);
    overlays.AddOverlay(flat, flat, 0, true, name, true, false);
  }
}

void AddProcesses(TMainForm& form, int count) {
  QAction* add = form.Actions().Find("AddDSPProcessAction");
  while (static_cast<int>(form.AcousticProject().DSPProcessList.size()) < count) add->trigger();
}

void AddLayers(TMainForm& form, int count) {
  std::vector<TLayerList::TNewLayer> added;
  for (int i = form.Document().Layers().Count(); i < count; ++i)
    added.push_back({"Layer " + std::to_string(i), 0xFF6080A0u});
  form.Document().Layers().Add(added);
  form.LayerPanel().DropDownLayers();
}

// A new polygon zone of `count` vertices on a circle, its editor in sight.
void AddOutline(TMainForm& form, int count) {
  TNewZone spec;
  spec.Type = TSurfaceType::zeaPolygon;
  spec.Width = spec.Depth = 20;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * 3.14159265358979 * i / count;
    spec.Points.push_back({static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle)), 0});
  }
  form.Zones().Zones().CreateMappingZone(spec);
}

TRowsInSight& LastZonesVertices(TMainForm& form) {
  TZoneFr* frame = form.Zones().FrameWidget(*form.AcousticProject().MappingZones.back());
  return *frame->findChild<TRowsInSight*>("FramedScrollBox");
}

const TListCase kLists[] = {
    {"microphones", TMainTab::FreqResp, 2000, AddMicrophones,
     [](TMainForm& form) -> TRowsInSight& { return form.VenueObjects().MicResponseFrame().MicScrollBox(); }},
    {"overlays", TMainTab::FreqResp, 255, AddOverlays,
     [](TMainForm& form) -> TRowsInSight& { return form.VenueObjects().MicResponseFrame().OverlayScrollBox(); }},
    {"processes", TMainTab::DSP, 1000, AddProcesses,
     [](TMainForm& form) -> TRowsInSight& { return Named(form, "ListDSPScrollBox"); }},
    {"layers", TMainTab::VenueAndZones, 2000, AddLayers,
     [](TMainForm& form) -> TRowsInSight& { return Named(form, "LayerFramedSB"); }},
    {"vertices", TMainTab::VenueAndZones, 5000, AddOutline, LastZonesVertices},
};

// The rows `list` shows lie a pitch apart from its top down, each whole
// across it, one for each of its `rows` rows in sight.
void ExpectRowsTileTheSight(const TRowsInSight& list, int rows) {
  const int pitch = list.verticalScrollBar()->singleStep();
  const int top = list.verticalScrollBar()->value();
  const QRect sight = list.viewport()->rect();
  std::vector<QRect> shown;
  for (const QWidget* row : list.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (row->isVisible() && row->geometry().intersects(sight)) shown.push_back(row->geometry());
  }
  std::sort(shown.begin(), shown.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  const int first = top / pitch;
  const int end = std::min(rows, (top + sight.height() + pitch - 1) / pitch);
  ASSERT_EQ(static_cast<int>(shown.size()), end - first) << "rows missing or lying over others";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].top(), (first + static_cast<int>(i)) * pitch - top) << "row " << i;
    EXPECT_LE(shown[i].height(), pitch) << "row " << i;
    EXPECT_GE(shown[i].left(), 0) << "row " << i;
    EXPECT_LE(shown[i].right(), sight.right()) << "row " << i << " cut by the list's edge";
  }
}

// The part of `widget` (in its own frame) that its parents do not cut off.
QRect Unclipped(const QWidget& widget) {
  QRect shown = widget.rect();
  QPoint offset(0, 0);
  for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget() != nullptr; w = w->parentWidget()) {
    offset += w->pos();
    shown &= w->parentWidget()->rect().translated(-offset);
  }
  return shown;
}

// The luminance of a pixel, 0 to 255.
int Luminance(QRgb pixel) { return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000; }

// Each label of the rows wholly in sight shows its text whole, and in a
// colour that stands out of what lies under it, as the list draws them.
void ExpectLabelsLegible(const TRowsInSight& list) {
  QWidget& sight = *list.viewport();
  const QImage picture = sight.grab().toImage();
  for (const QLabel* label : sight.findChildren<QLabel*>()) {
    const QRect at(label->mapTo(&sight, QPoint(0, 0)), label->size());
    if (!label->isVisibleTo(&sight) || label->text().isEmpty() || !sight.rect().contains(at)) continue;
    const std::string text = label->text().toStdString();
    // The label's own bounds, and those of what holds it.
    const int room = std::min(label->contentsRect().width(), Unclipped(*label).width());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room) << text << ": cut short";
    int darkest = 255, lightest = 0;
    for (int y = at.top(); y <= at.bottom(); ++y) {
      for (int x = at.left(); x <= at.right(); ++x) {
        const int luminance =
            Luminance(picture.pixel(x * picture.width() / sight.width(), y * picture.height() / sight.height()));
        darkest = std::min(darkest, luminance);
        lightest = std::max(lightest, luminance);
      }
    }
    EXPECT_GE(lightest - darkest, 96) << text << ": hardly stands out of its background";
  }
  // A box not typed in shows its text from the beginning.
  for (const QLineEdit* box : sight.findChildren<QLineEdit*>()) {
    if (!box->isVisibleTo(&sight) || box->hasFocus()) continue;
    const bool fits = box->fontMetrics().horizontalAdvance(box->text()) < box->contentsRect().width() - 4;
    EXPECT_TRUE(fits || box->cursorPosition() == 0) << box->text().toStdString() << ": shown from its middle";
  }
}

class ListsWindowTest : public DemoWindowTest {
protected:
  // Once the window has shown the list and laid it out whole.
  static bool InSight(const TRowsInSight& list) {
    const QWidget& sight = *list.viewport();
    return test::PumpUntil([&] { return sight.isVisible() && Unclipped(sight) == sight.rect(); }, 5000);
  }
  // The window, and the list with what stands around it.
  void Picture(TRowsInSight& list, const char* name, const char* rows) {
    const std::string file = "lists_" + std::string(name) + "_" + rows;
    test::Screenshot(*form, (file + ".png").c_str());
    if (test::ScreenshotsWanted()) test::SaveWidget(*list.parentWidget(), QString::fromStdString(file + "_list.png"));
  }
};

TEST_F(ListsWindowTest, ListsShowTheirRowsInSightWholeAndInPlace) {
  for (const TListCase& list : kLists) {
    SCOPED_TRACE(list.Name);
    form->ShowMainTab(list.Tab);
    list.Fill(*form, 4);
    TRowsInSight& few = list.List(*form);
    ASSERT_TRUE(InSight(few)) << "the list is hidden or cut off";
    ExpectRowsTileTheSight(few, 4);
    ExpectLabelsLegible(few);
    Picture(few, list.Name, "few");

    list.Fill(*form, list.Many);
    TRowsInSight& many = list.List(*form);
    ASSERT_TRUE(InSight(many)) << "the list is hidden or cut off";
    QScrollBar& bar = *many.verticalScrollBar();
    bar.setValue(bar.maximum() / 2 / bar.singleStep() * bar.singleStep());
    ExpectRowsTileTheSight(many, list.Many);
    ExpectLabelsLegible(many);
    Picture(many, list.Name, "many");
  }
}

}  // namespace
}  // namespace lumira
