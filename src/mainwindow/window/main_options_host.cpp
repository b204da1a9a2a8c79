/*
 * Lets the Preferences window read and drive the main window's controls. Each call forwards to one
 * of the parts held by reference in parts_: the results view's SPL bar widgets and presenter, the
 * 3D viewport, the venue grid and the view controller. The response display comes later through
 * SetResponses. Until then, overlay redraws do nothing. The colour picker runs modally over the
 * floating windows.
 */
#include "mainwindow/window/main_options_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

#include "dialogs/color_pick_form.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/result_views/spl_bar.h"
#include "viewport/viewport3d.h"
#include "views/venue_grid.h"
#include "views/view_controller.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "platform/floating_windows.h"
#include "platform/number_text.h"
#include "results/results_presenter.h"

namespace lumira {

int TMainOptionsHost::CheckedColorMapItem() const { return parts_.Results.CheckedColorMapItem(); }

void TMainOptionsHost::ColorMapItemClick(int tag) { parts_.Results.ChooseColorMap(tag); }

int TMainOptionsHost::ColorStepsIndex() const { return parts_.Results.SPLBar().ColorStepsComboBox().currentIndex(); }

// The main window's list takes the index and its handler runs.
void TMainOptionsHost::SetColorStepsIndex(int index) {
  parts_.Results.SPLBar().ColorStepsComboBox().setCurrentIndex(index);
}

double TMainOptionsHost::MaxLevel() const { return parts_.Project.MaxdBSPL; }

// The main window's box keeps the normalised minimum as its lower limit.
void TMainOptionsHost::MaxLevelChange(double minimum, double value) {
  TResultsPresenter& results = parts_.Results.Results();
  // The minimum is rounded to the nearest whole number before the presenter takes it, so 59.5
  // becomes 60 (lround rounds halves away from zero). It is set before the new value is passed on
  // as formatted text.
  results.SetMaxLevelMinimum(static_cast<int>(std::lround(minimum)));
  results.MaxdBuEditChange(FormatNumber(value, "0"));
}

void TMainOptionsHost::ShowMaxLevel(double value) {
  parts_.Results.SPLBar().MaxdBuEdit().setText(QString::fromStdString(FormatNumber(value, "0")));
}

double TMainOptionsHost::LevelRange() const { return parts_.Results.Results().RangedB(); }

void TMainOptionsHost::SetLevelRange(double value) {
  // The range box holds whole numbers only, so a range of 29.6 shows as 30.
  parts_.Results.SPLBar().SPLRangeBox().setValue(static_cast<int>(std::lround(value)));
}

void TMainOptionsHost::SetAutoScale(bool on) { parts_.Results.SPLBar().AutoScaleCheckBox().setChecked(on); }

void TMainOptionsHost::RedrawOverlays() {
  // responses_ stays null until SetResponses is called, because the response display is made after
  // this host.
  if (responses_ != nullptr) responses_->ShowAllOverlays();
}

void TMainOptionsHost::DrawGrid(double opacity) { parts_.Grid.SetGridOpacity(static_cast<float>(opacity)); }

void TMainOptionsHost::RepaintViewport() { parts_.Viewport.Repaint(); }

TAlphaColor TMainOptionsHost::SceneColor() const { return parts_.Viewport.Color(); }

void TMainOptionsHost::SetSceneColor(TAlphaColor color) { parts_.Viewport.SetColor(color); }

std::optional<TAlphaColor> TMainOptionsHost::PickColor(TAlphaColor start) {
  // The modal scope over the floating windows lasts until the picker returns.
  const TModalScope modal(parts_.Floating);
  TColorPickForm picker(parts_.Viewport.window());
  return picker.Pick(start);
}

void TMainOptionsHost::RecalculateVenue(TVenueDimension axis, int metres) {
  // Only the three listed axes are handled; any other value leaves the venue unchanged.
  switch (axis) {
    case TVenueDimension::Length:
      parts_.Views.RecalculateVenueLength(metres);
      break;
    case TVenueDimension::Width:
      parts_.Views.RecalculateVenueWidth(metres);
      break;
    case TVenueDimension::Height:
      parts_.Views.RecalculateVenueHeight(metres);
      break;
  }
}

}  // namespace lumira
