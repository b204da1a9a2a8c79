// The calculation control and the results in the window: the render
// button, the colour-bar panel and its legend, the frequency boxes, and a
// render of a cabinet and a zone made in code painted on screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <map>

#include "engine/physical_space.h"
#include "dialogs/options_form.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/main_form_fixture.h"
#include "mainwindow/window/main_project.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "charts/chart.h"
#include "mainwindow/result_views/developer_tab.h"
#include "mainwindow/result_views/distribution_panel.h"
#include "mainwindow/result_views/legend_view.h"
#include "mainwindow/result_views/render_button.h"
#include "dialogs/measure_forms/floating_panel_window.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_venue_objects.h"
#include "viewport_tools/selection.h"
#include "qtplatform/qt_ui_queue.h"
#include "platform/service_registry.h"
#include "mainwindow/result_views/spl_bar.h"
#include "scene/light.h"
#include "viewport/viewport3d.h"
#include "views/camera_rig.h"
#include "views/venue_grid.h"
#include "views/view_controller.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_tabs.h"
#include "model/acoustic_project.h"
#include "model/zone_object.h"
#include "platform/number_text.h"
#include "results/calculation_control.h"
#include "results/results_presenter.h"
#include "results/zone_painter.h"
#include "document/project_document.h"
#include "test_models.h"

namespace lumira {
namespace {

// A results view in a plain window with the widgets, the commands and
// the menus the main window would hand it.
class ResultsViewTest : public ::testing::Test, private IResultsViewHost {
protected:
  // Members are built in declaration order: space, project, document, the widgets, menuBar,
  // actions, menus. This is the order in which each constructor's argument must already exist, so
  // reordering the fields would hand a constructor a reference to an object not yet built.
  ResultsViewTest() : project(space), document(project), actions(window), menus(menuBar, window, actions) {
    project.SetContinuousRender(false);
    // The layout and the frequency box are given toolsPanel as their Qt parent, which deletes them
    // with the panel; the fixture keeps only a raw pointer to the box.
    auto* tools = new QVBoxLayout(&toolsPanel);
    freqs = new QComboBox(&toolsPanel);
    tools->addWidget(freqs);
    splPanel.setObjectName("SPLBarPanel");
    document.SetDisableOnChange(false);
    // Binding the reference here converts to the private base inside the class, where that base is
    // accessible. Passing *this through make_unique would need the conversion inside
    // TResultsView's construction, where the base is private.
    IResultsViewHost& host = *this;
    // The view receives references to the fixture's fields, so those fields must outlive it; the
    // destructor resets the view before anything else goes.
    view = std::make_unique<TResultsView>(
        TResultsViewParts{document, space, nullptr, actions, *tools, *freqs, splPanel, statusBar, distributionPage},
        host);
    // The bar panel is sized and shown so the colour bar inside it has real geometry before a test
    // reads its pictures.
    splPanel.resize(90, 500);
    splPanel.show();
  }
  // Resetting the view first means it is destroyed while the project, document and widgets it
  // refers to are still alive. FreeClass then runs on a project that no view is watching.
  ~ResultsViewTest() override {
    view.reset();
    project.FreeClass();
  }
  // Looks a command up by name in the fixture's action set; the tests trigger the result directly.
  QAction* Command(std::string_view name) { return actions.Find(name); }

  TPhysicalSpace space;
  TAcousticProject project;
  TProjectDocument document;
  // window parents the actions and menus, toolsPanel holds the centre frequency box, and splPanel
  // and distributionPage are handed to the view as its colour-bar and distribution parents.
  QWidget window, toolsPanel, splPanel, distributionPage;
  QMenuBar menuBar;
  TMainActions actions;
  TMainMenus menus;
  QStatusBar statusBar;
  // Owned by toolsPanel; null only until the constructor has run.
  QComboBox* freqs = nullptr;
  std::unique_ptr<TResultsView> view;

private:
  // The host answers every call with no effect, so these tests see only what the view itself does.
  bool InitiatingSystem() const override { return false; }
  void ExpandDistribution() override {}
  void MaxLevelShown(const std::string&) override {}
  void MemoryShown(const TMemoryReadout&) override {}
};

// Checks the hints and the starting values: a range of 36 in steps of 6, a maximum of 110, no
// colour steps, and the red button that asks for a calculation.
TEST_F(ResultsViewTest, ControlsCarryTheirNamesAndHints) {
  EXPECT_EQ(view->RenderB().toolTip(), "Render SPL Map");
  EXPECT_EQ(view->FreqBandsCombo().toolTip(), "Bandwidth");
  EXPECT_EQ(freqs->toolTip(), "Center Frequency");
  const QStringList bands = {"FullBand", "2 Octave", "1 Octave", "2/3 Octave", "1/3 Octave"};
  // Index 0 is full band through index 4 for third octave; later tests choose by index, with 2
  // giving "1 Octave".
  for (int i = 0; i < bands.size(); ++i) EXPECT_EQ(view->FreqBandsCombo().itemText(i), bands[i]);
  TSPLBar& bar = view->SPLBar();
  EXPECT_EQ(bar.MaxdBuEdit().toolTip(), "Set the dB value for the maximum color");
  EXPECT_EQ(bar.SPLRangeBox().toolTip(), "Quantity of dB to represent all Mapping, from minimum to maximum");
  EXPECT_EQ(bar.AutoScaleCheckBox().toolTip(), "Check: Normalize maximum dB SPL. Unchek: Fixed dB");
  EXPECT_EQ(bar.SPLRangeBox().value(), 36);
  EXPECT_EQ(bar.SPLRangeBox().singleStep(), 6);
  EXPECT_EQ(bar.ColorStepsComboBox().currentText(), "None");
  EXPECT_EQ(bar.MaxdBuEdit().text(), "110");
  // The window test below expects kCalculatedImage and the green style once a render has finished.
  EXPECT_EQ(view->RenderB().ImageIndex(), kNeedsCalcImage);
  EXPECT_EQ(view->RenderB().StyleName(), "CornerButtonRenderRedStyle");
}

// 103.6 becomes 104 in both the project and the box. A cut to the whole number would give 103, so
// the value is rounded, not truncated.
TEST_F(ResultsViewTest, MaximumLevelTypedWithDecimalsIsRounded) {
  QLineEdit& box = view->SPLBar().MaxdBuEdit();
  test::TypeIn(box, "103.6");
  EXPECT_EQ(project.MaxdBSPL, 104);
  EXPECT_EQ(box.text(), "104");
}

// 20 is not a multiple of the step 6. The box settles on 18, which is 3 × 6, and the project
// receives the same 18.
TEST_F(ResultsViewTest, TypedRangeSnapsToTheBoxSteps) {
  QSpinBox& box = view->SPLBar().SPLRangeBox();
  box.setValue(20);
  EXPECT_EQ(box.value(), 18);
  EXPECT_EQ(project.RangedBSPL, 18);
}

// With "1 Octave" chosen the centre box holds 1000 Hz. Clearing it leaves the project at 1000.
// Refilling it through another band gives 49 entries, and 1000 Hz is still current.
TEST_F(ResultsViewTest, AClearedCentreFrequencyBoxChangesNothing) {
  view->FreqBandsCombo().setCurrentIndex(2);
  ASSERT_EQ(freqs->currentText(), "1000 Hz");
  freqs->clear();
  EXPECT_EQ(project.FreqToEvaluate(), 1000);
  view->FreqBandsCombo().setCurrentIndex(1);
  EXPECT_EQ(freqs->count(), 49);
  EXPECT_EQ(freqs->currentText(), "1000 Hz");
}

TEST_F(ResultsViewTest, MovingOverTheRangeBoxSendsNoMouseRelease) {
  struct TReleaseCounter final : QObject {
    int releases = 0;
    // Counts every mouse release anywhere in the application while installed. Returning false lets
    // each event go on to its receiver.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonRelease) ++releases;
      return false;
    }
  } counter;
  // The filter is installed only around the move and its processing, and removed before counter
  // leaves scope.
  qApp->installEventFilter(&counter);
  QSpinBox& box = view->SPLBar().SPLRangeBox();
  // A move with no button held must not produce a release, even after pending events are
  // processed.
  test::SendMouse(box, QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&counter);
  EXPECT_EQ(counter.releases, 0);
}

TEST_F(ResultsViewTest, ColourMapItemsRepaintTheBar) {
  Command("FireItem")->trigger();
  EXPECT_EQ(view->Results().ColorMapName(), "MapFire");
  // The legend's palette picture is 300 rows tall. Its first and last rows are compared with fixed
  // ARGB values for the fire map.
  const QImage& bar = view->SPLBar().Legend().PaletteImage().Picture();
  ASSERT_EQ(bar.height(), 300);
  EXPECT_EQ(bar.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(bar.pixel(0, 299), 0xFF1E1D1Du);
}

// What the developer tab asks of the window, recorded.
struct TRecordingDeveloperHost final : IDeveloperTabHost {
  void RenderRequest() override { ++renders; }
  void RemoveSelection() override { ++removals; }
  void ShowOptions() override { ++options; }
  void SetMaterialShininess(int value) override { shininess = value; }
  void Repaint() override {}
  // Each call adds one to its counter; shininess keeps the last value passed.
  int renders = 0, removals = 0, options = 0, shininess = 0;
};

TEST_F(ResultsViewTest, DeveloperTabReadsFlagsAndRefusesAnEmptyCellSize) {
  QWidget page;
  TRecordingDeveloperHost host;
  TDeveloperTab tab(page, {document, space, view->Results()}, host);
  // Button19 writes five lines of flags into Memo1, from ContinuousRender to
  // FAllMapsThread.Active.
  page.findChild<QPushButton*>("Button19")->click();
  const QStringList lines = tab.Memo1().toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].startsWith("ContinuousRender: "));
  EXPECT_TRUE(lines[4].startsWith("FAllMapsThread.Active: "));
  auto* cell = page.findChild<QLineEdit*>("NumberBox2");
  const double before = space.PixelToMeters();
  // Zero, a negative value and text that is not a number each leave the cell size as it was; 0.5
  // is then accepted.
  for (const char* text : {"0", "-1", "x"}) {
    cell->setText(text);
    // setText does not emit editingFinished, so the signal is emitted by hand to run the handler.
    emit cell->editingFinished();
    EXPECT_EQ(space.PixelToMeters(), before) << text;
  }
  cell->setText("0.5");
  emit cell->editingFinished();
  EXPECT_EQ(space.PixelToMeters(), 0.5);
  // The spin box value reaches the project as soon as it changes.
  page.findChild<QSpinBox*>("AllMapsWaitingMsecNB")->setValue(250);
  EXPECT_EQ(project.AllMapsWaitingMsec, 250);
}

// --- In the real window ----------------------------------------------------------

using ResultsWindowTest = test::MainFormTest;

// Declared here because the stored-settings test uses it before its definition further down.
int InkPixels(const QImage& image);

// One directional cabinet over a 24 x 16 zone, shown in the viewport.
TMappingZone& AddCabinetAndZone(TMainForm& form) {
  TAcousticProject& project = form.AcousticProject();
  TPhysicalSpace& space = form.PhysicalSpace();
  // The model is built in the form's space from the directional test balloon with a flat preset
  // added.
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Directional);
  test_models::AddFlatPreset(*model, 1e4, 0);
  auto cabinet = std::make_unique<TCabinet>(space, model, &project, TPoint3D{2, -4, 8}, TPoint3D{0, -20, 45}, false,
                                            model->DefaultPlacement, project.BypassProcess.get(), 1);
  // The project takes ownership of the cabinet, and the cabinet is made active.
  project.InsertCabinet(std::move(cabinet))->SetActive(true);
  TMappingZone* zone = TMappingZone::Create(space, project, "Zone", {0, 0, 0}, {0, 0, 0}, 24, 16, 0.1,
                                            TSurfaceType::zeaRectangle);
  // BuildZoneObject puts the zone into the viewport's scene, so its texture is what the screen
  // shows.
  BuildZoneObject(project, *zone, form.Viewport3D1().Root());
  return *zone;
}

// The zone's texture as the results would paint it now.
std::vector<TAlphaColor> ExpectedPicture(TMainForm& form, const TMappingZone& zone) {
  // Paints the zone's summed levels into a fresh bitmap of the map's size, using the project's
  // colours, its maximum and the view's current range. Call it after any setting change it should
  // reflect, such as a new colour map.
  TBitmap expected(zone.MapBMP.Width(), zone.MapBMP.Height());
  const TAcousticProject& project = form.AcousticProject();
  PaintLevelMap(*zone.MapSum, project.MappingColors, project.MaxdBSPL, form.ResultsView().Results().RangedB(),
                expected);
  return expected.Pixels();
}

// A screenshot (and the report, which takes the same picture) made as soon
// as a render is announced, or right after the maps were repainted, waits
// for the pictures still being painted: it shows the new ones.
TEST_F(ResultsWindowTest, AScreenshotRightAfterARenderShowsItsPictures) {
  // The queue is declared before the scopes, so it outlives them. While the scopes live it serves
  // as both the UI queue and the message pump.
  TQtUiQueue queue;
  const TScopedService<TUiQueue> queueScope(UiQueueSlot(), queue);
  const TScopedService<TMessagePump> pumpScope(MessagePumpSlot(), queue);
  auto form = StartedForm();
  TMappingZone& zone = AddCabinetAndZone(*form);
  QImage atAnnouncement;
  std::vector<TAlphaColor> shownAtAnnouncement;
  // Records the screenshot and the zone texture at the moment the maps are announced; every other
  // change kind is ignored.
  const TSubscription heard = form->Document().Subscribe([&](const TChange& change) {
    if (change.Kind != TChangeKind::MapsReceived) return;
    atAnnouncement = form->GetSceneBMP();
    shownAtAnnouncement = zone.MapMaterial.Texture().Pixels();
  });
  form->ResultsView().RenderB().click();
  // Pumps events until the announcement has been heard, within the 60000 limit.
  ASSERT_TRUE(test::PumpUntil([&] { return !atAnnouncement.isNull(); }, 60000));
  EXPECT_EQ(shownAtAnnouncement, ExpectedPicture(*form, zone));

  // No event is handled between the repaint and the screenshot.
  form->ResultsView().Results().ColorMapItemClick(1);
  const QImage afterRepaint = form->GetSceneBMP();
  EXPECT_EQ(zone.MapMaterial.Texture().Pixels(), ExpectedPicture(*form, zone));
  EXPECT_NE(afterRepaint, atAnnouncement);
  // Frees the project while the form still exists, as the plain fixture's destructor does.
  form->AcousticProject().FreeClass();
}

// A freshly started window reads its stored settings: "1 Octave" at 1000 Hz, the Lumira map
// checked, and the continuous-render command hidden and switched off.
TEST_F(ResultsWindowTest, StoredSettingsSetTheBoxesAndRetireContinuousRender) {
  auto form = StartedForm();
  TResultsView& view = form->ResultsView();
  EXPECT_EQ(view.FreqBandsCombo().currentText(), "1 Octave");
  EXPECT_EQ(form->findChild<QComboBox*>("FreqsCombo")->currentText(), "1000 Hz");
  EXPECT_FALSE(form->Actions().Find("ContinuousRenderItem")->isVisible());
  EXPECT_FALSE(form->AcousticProject().ContinuousRender());
  EXPECT_TRUE(form->Actions().Find("LumiraItem")->isChecked());
  EXPECT_EQ(view.Results().ColorMapName(), "MapLumira");
  EXPECT_TRUE(view.RAMLabel().text().startsWith("RAM: "));
  // The legend's scale is drawn once the start-up has ended.
  EXPECT_GT(InkPixels(view.SPLBar().Legend().PaletteAxisImage().Bitmap()), 100);
}

TEST_F(ResultsWindowTest, DeveloperTabTunesTheCameraAndTheFiveLights) {
  auto form = StartedForm();
  QWidget& page = form->Tabs().Page(TMainTab::Developer);
  auto* memo = page.findChild<QPlainTextEdit*>("Memo1");
  EXPECT_TRUE(page.findChild<QSlider*>("CamZTrackBar")->isVisibleTo(&page));
  EXPECT_EQ(page.findChild<QPushButton*>("Button11")->text(), "Load Icons");
  EXPECT_FALSE(page.findChild<QPushButton*>("Button11")->isVisibleTo(&page));
  EXPECT_EQ(page.findChild<QPushButton*>("LanguageB")->text(), "LanguageB");

  TViewController& views = form->Views();
  page.findChild<QSlider*>("CamXTrackBar")->setValue(3);
  // The slider's value becomes the camera's X position unchanged: 3 gives 3.0.
  EXPECT_EQ(views.CurrentCamera().Position().X, 3.0f);
  page.findChild<QSlider*>("TrackBar4")->setValue(60);
  EXPECT_EQ(views.CurrentCamera().AngleOfView(), 60.0f);
  // The perspective coefficient is the angle of view over 45: 60 / 45 ≈ 1.333.
  EXPECT_DOUBLE_EQ(views.PerspectiveCoeff(), 60.0 / 45.0);
  EXPECT_TRUE(memo->toPlainText().startsWith("Angle Of View : 60\nCamera Z : "));

  // TrackX drives Light4's X rotation, and the memo reports the new angle first.
  page.findChild<QSlider*>("TrackX")->setValue(90);
  EXPECT_EQ(views.Rig().Light4().RotationAngle().X, 90.0f);
  EXPECT_TRUE(memo->toPlainText().startsWith("RotationAngle.X : 90\n"));

  // The loop below checks every light in the rig, so type, cutoff, colour and distance apply to
  // each light, not only Light4. A distance of 4 places each light at Z = -4.
  page.findChild<QComboBox*>("LightTypeCB")->setCurrentIndex(2);
  page.findChild<QDoubleSpinBox*>("SpotCutoffNB")->setValue(30);
  page.findChild<QDoubleSpinBox*>("LightDistanceNB")->setValue(4);
  auto* color = page.findChild<QLineEdit*>("LightColorEdit");
  // The text is read as ARGB hex and becomes 0xFF00FF00.
  color->setText("FF00FF00");
  Q_EMIT color->editingFinished();
  // Shininess 64 reaches both the active and the inactive cabinet material.
  page.findChild<QSpinBox*>("ShininessNB")->setValue(64);
  for (TLight* light : views.Rig().Lights()) {
    EXPECT_EQ(light->LightType(), TLightType::Spot) << light->Name();
    EXPECT_EQ(light->SpotCutOff(), 30.0f);
    EXPECT_EQ(light->Color(), 0xFF00FF00u);
    EXPECT_EQ(light->Position().Z, -4.0f);
  }
  EXPECT_EQ(form->CabinetList().Materials().BoxMaterial.Shininess(), 64);
  EXPECT_EQ(form->CabinetList().Materials().UnactiveMaterial.Shininess(), 64);

  // The three placement boxes share one handler: the venue length's
  // numbers stand at minus the elevation, whichever box changed.
  const TControl3D& lengthTexts = form->VenueGrid().AxisDummy(TVenueAxis::Length);
  // An elevation of 2.5 moves the length numbers to Y = -2.5. Setting azimuth or radius to 7
  // afterwards leaves them there.
  page.findChild<QDoubleSpinBox*>("ElevDegreeNB")->setValue(2.5);
  EXPECT_EQ(lengthTexts.Position().Y, -2.5f);
  for (const char* other : {"AzimDegreeNB", "RadiusNB"}) {
    page.findChild<QDoubleSpinBox*>(other)->setValue(7);
    EXPECT_EQ(lengthTexts.Position().Y, -2.5f) << other;
  }
  // Enlarged, with the developer tab shown and scrolled down to RadiusNB, so the screenshot
  // includes the lower boxes.
  form->resize(1600, 1000);
  form->Tabs().SetTabVisible(TMainTab::Developer, true);
  form->Tabs().Show(TMainTab::Developer);
  page.findChild<QScrollArea*>()->ensureWidgetVisible(page.findChild<QDoubleSpinBox*>("RadiusNB"));
  test::Screenshot(*form, "developer_tab.png");
}

// Compares full ARGB values with kLegendBackground pixel by pixel; an empty image gives 0.
int InkPixels(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != kLegendBackground ? 1 : 0;
  }
  return ink;
}

TEST_F(ResultsWindowTest, RenderPaintsTheZoneAndDrawsTheLegend) {
  // The workers' results reach the window through the Qt event loop.
  TQtUiQueue queue;
  const TScopedService<TUiQueue> queueScope(UiQueueSlot(), queue);
  const TScopedService<TMessagePump> pumpScope(MessagePumpSlot(), queue);
  auto form = StartedForm();
  TAcousticProject& project = form->AcousticProject();
  TMappingZone* zone = &AddCabinetAndZone(*form);
  // Colour steps are set by index 2 before rendering, and the painted picture below uses whatever
  // that choice set in the project.
  form->ResultsView().Results().ColorStepsComboBoxChange(2);

  // R pressed while the window is active starts the calculation. The
  // press is handled alone: events pumped after it may already bring a
  // small zone's maps.
  QApplication::setActiveWindow(form.get());
  form->Viewport3D1().setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r");
  QCoreApplication::sendEvent(form->windowHandle(), &press);
  TRenderButton& button = form->ResultsView().RenderB();
  // Checked before any pumping, so the press by itself switched the button to kNoImage.
  EXPECT_EQ(button.ImageIndex(), kNoImage);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, "r");
  QCoreApplication::sendEvent(form->windowHandle(), &release);
  // Pumps until the render finishes, within the 60000 limit.
  ASSERT_TRUE(test::PumpUntil([&] { return button.ImageIndex() == kCalculatedImage; }, 60000));
  EXPECT_EQ(button.StyleName(), "CornerButtonRenderGreenStyle");

  // Every cell painted through the colour table.
  form->ResultsView().Results().FinishPictures();
  TBitmap expected(zone->MapBMP.Width(), zone->MapBMP.Height());
  // 36 is the range box's default, checked in the first fixture's test.
  ASSERT_TRUE(PaintLevelMap(*zone->MapSum, project.MappingColors, project.MaxdBSPL, 36, expected));
  EXPECT_EQ(zone->MapBMP.Pixels(), expected.Pixels());
  EXPECT_EQ(zone->MapMaterial.Texture().Pixels(), expected.Pixels());
  // The maximum normalised into its box, the legend's scale drawn.
  TSPLBar& bar = form->ResultsView().SPLBar();
  // After normalisation the maximum box shows the project's maximum, formatted as FormatGeneral
  // formats it.
  EXPECT_EQ(bar.MaxdBuEdit().text().toStdString(), FormatGeneral(project.GetMaxdBSPL()));
  EXPECT_GT(InkPixels(bar.Legend().PaletteAxisImage().Bitmap()), 100);
  // The distribution of the painted zone on the Distribution tab.
  TDistributionPanel& distribution = form->ResultsView().Distribution();
  EXPECT_TRUE(form->ResultsView().Results().Distribution().Visible);
  EXPECT_TRUE(distribution.DistributionChart().isVisibleTo(&distribution.PanelDistribution()));
  // The default step gives 12 bars, and choosing "6 dB" in the box redraws it with 6.
  EXPECT_EQ(distribution.DistributionChart().Series(0).Count(), 12);
  EXPECT_TRUE(distribution.AvLabel().text().startsWith("Average: "));
  distribution.DistributionComboBox().setCurrentText("6 dB");
  EXPECT_EQ(distribution.DistributionChart().Series(0).Count(), 6);
  EXPECT_TRUE(form->ResultsView().RAMLabel().text().startsWith("RAM: "));

  // Screenshots are taken only when the run asks for them.
  if (test::ScreenshotsWanted()) {
    test::Screenshot(*form, "results_render.png");
    form->ShowMainTab(TMainTab::Distribution);
    test::SaveScreen(*form, "results_distribution.png");
  }
  // The panel moves into the "% Distribution" window; the tab goes until
  // the window closes.
  distribution.ExpandPath().click();
  TFloatingPanelWindow& window = form->VenueObjects().DistributionForm();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "% Distribution");
  EXPECT_EQ(distribution.PanelDistribution().window(), &window);
  EXPECT_FALSE(form->Tabs().IsTabVisible(TMainTab::Distribution));
  EXPECT_TRUE(distribution.ExpandPath().isHidden());
  window.close();
  EXPECT_EQ(distribution.PanelDistribution().parentWidget(), &form->Tabs().Page(TMainTab::Distribution));
  EXPECT_TRUE(form->Tabs().IsTabVisible(TMainTab::Distribution));
  EXPECT_EQ(form->Tabs().MainTabControl().currentIndex(), static_cast<int>(TMainTab::Distribution));
  EXPECT_FALSE(distribution.ExpandPath().isHidden());
  // Frees the project before the form is destroyed.
  project.FreeClass();
}

// --- In the real window, on the demo library ---------------------------------------

using ResultsDemoWindowTest = test::DemoWindowTest;

// The boxes (the developer tab's switches too) show the settings an opened
// project brought, whatever the window showed before, and a choice in them
// reaches the project: the centre box lists what the project evaluates.
TEST_F(ResultsDemoWindowTest, AnOpenedProjectSetsTheSettingsBoxes) {
  TResultsView& view = form->ResultsView();
  TAcousticProject& project = form->AcousticProject();
  TProjectCommands& commands = form->ProjectFiles().Commands();
  auto* freqs = form->findChild<QComboBox*>("FreqsCombo");
  QComboBox& steps = view.SPLBar().ColorStepsComboBox();
  QComboBox& distribution = view.Distribution().DistributionComboBox();
  auto* zeroPhase = form->findChild<QCheckBox*>("ZeroPhaseCheckBox");
  auto* phase = form->findChild<QRadioButton*>("ShowPhaseRB");
  auto* piston = form->findChild<QCheckBox*>("PistonCBox");
  auto* refresh = form->findChild<QLineEdit*>("RefreshMsBox");
  auto* cell = form->findChild<QLineEdit*>("NumberBox2");
  // Each box is checked for null before any use, so a missing widget fails the test here rather
  // than crashing it.
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(zeroPhase, nullptr);
  ASSERT_NE(phase, nullptr);
  ASSERT_NE(piston, nullptr);
  ASSERT_NE(refresh, nullptr);
  // A project of its own settings, saved.
  view.FreqBandsCombo().setCurrentText("1/3 Octave");
  freqs->setCurrentText("500 Hz");
  ASSERT_EQ(project.FreqToEvaluate(), 500);
  zeroPhase->setChecked(true);
  phase->setChecked(true);
  piston->setChecked(true);
  refresh->setText("250");
  // setText alone does not emit the signal, so it is emitted to store 250 in the project.
  emit refresh->editingFinished();
  ASSERT_EQ(project.RefreshTimeMsec, 250);
  steps.setCurrentText("6 dB");
  distribution.setCurrentText("6 dB");
  // The cell size comes with the render quality, and the status bar tells it too.
  const auto cellShown = [&] {
    const std::string size = FormatGeneral(form->PhysicalSpace().PixelToMeters());
    EXPECT_TRUE(view.RAMLabel().text().endsWith(QString::fromStdString("PxPerMeter: " + size)))
        << view.RAMLabel().text().toStdString();
    return cell->text().toStdString() == size;
  };
  // LowItem sets the cell size to 0.5, and the cell box follows.
  form->Actions().Find("LowItem")->trigger();
  ASSERT_EQ(form->PhysicalSpace().PixelToMeters(), 0.5);
  EXPECT_EQ(cell->text().toStdString(), "0.5");
  const auto own = home_.Base().documents / "Own.L3DPrj";
  // The folder is created first so that saving has somewhere to write.
  std::filesystem::create_directories(own.parent_path());
  ASSERT_TRUE(commands.SaveTo(own));

  // The template is stored as full band, 3 dB colour steps, a 3 dB
  // distribution, without zero phase.
  ASSERT_TRUE(commands.OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  EXPECT_EQ(view.FreqBandsCombo().currentText().toStdString(), "FullBand");
  EXPECT_EQ(freqs->count(), 1);
  EXPECT_EQ(freqs->currentText().toStdString(), "20-20Khz");
  EXPECT_EQ(steps.currentText().toStdString(), "3 dB");
  EXPECT_EQ(distribution.currentText().toStdString(), "3 dB");
  EXPECT_FALSE(zeroPhase->isChecked());
  EXPECT_FALSE(phase->isChecked());
  EXPECT_FALSE(piston->isChecked());
  // The refresh box shows the template's own value, which equals the project's, not the 250 set
  // before.
  EXPECT_NE(refresh->text().toStdString(), "250");
  EXPECT_EQ(refresh->text().toInt(), project.RefreshTimeMsec);
  EXPECT_EQ(view.SPLBar().AutoScaleCheckBox().isChecked(), project.SPLNormalized());
  EXPECT_NE(cell->text().toStdString(), "0.5");
  EXPECT_TRUE(cellShown()) << cell->text().toStdString();
  test::Screenshot(*form, "results_template_boxes.png");

  ASSERT_TRUE(commands.OpenFile(own));
  EXPECT_EQ(view.FreqBandsCombo().currentText().toStdString(), "1/3 Octave");
  // With third octaves, the centre box lists exactly the space's normalised frequencies.
  EXPECT_EQ(freqs->count(), static_cast<int>(form->PhysicalSpace().FreqsNormalized.size()));
  EXPECT_EQ(freqs->currentText().toStdString(), "500 Hz");
  EXPECT_TRUE(zeroPhase->isChecked());
  EXPECT_TRUE(phase->isChecked());
  EXPECT_TRUE(piston->isChecked());
  EXPECT_EQ(refresh->text().toStdString(), "250");
  EXPECT_EQ(cell->text().toStdString(), "0.5");
  EXPECT_TRUE(cellShown());
  EXPECT_EQ(steps.currentText().toStdString(), "6 dB");
  EXPECT_EQ(distribution.currentText().toStdString(), "6 dB");
  // A choice made after opening still reaches the project.
  freqs->setCurrentText("250 Hz");
  EXPECT_EQ(project.FreqToEvaluate(), 250);
}

// The developer tab's "Remove" deletes the selection without asking, and
// "Options" shows the Preferences window on the page last shown.
TEST_F(ResultsDemoWindowTest, DeveloperRemoveAndOptionsAreBound) {
  ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  QWidget& page = form->Tabs().Page(TMainTab::Developer);
  auto* remove = page.findChild<QPushButton*>("Button10");
  auto* options = page.findChild<QPushButton*>("OptionsButton");
  ASSERT_TRUE(remove->isEnabled());
  ASSERT_TRUE(options->isEnabled());
  // Remove runs with everything selected and no dialog, leaving no cabinets, no zones and an empty
  // selection.
  form->Selection().SelectAllAction();
  remove->click();
  EXPECT_EQ(form->AcousticProject().NCabinets(), 0);
  EXPECT_EQ(form->AcousticProject().NMappingZones(), 0);
  EXPECT_TRUE(form->Document().SelectedObjList().Empty());

  // MapConfig is chosen first. WithModal runs the click that opens the dialog, then checks that
  // page is current and rejects the dialog to close it.
  form->OptionsForm().SelectTab(TOptionsTab::MapConfig);
  test::WithModal<TOptionsForm>([&] { options->click(); },
                                [](TOptionsForm& window) {
                                  EXPECT_EQ(window.CurrentTab(), TOptionsTab::MapConfig);
                                  window.done(QDialog::Rejected);
                                });
}

}  // namespace
}  // namespace lumira
