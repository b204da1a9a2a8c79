/*
 * Builds and updates the venue's reference objects: two grids, the axis lines, the X, Y and Z
 * letters, and three dummies that hold the axis number texts. The constructor clamps the venue
 * size and creates everything under the given parent. DrawGrid, UpdateGridFrequency,
 * RefreshAxisTexts and ShowGridsFor reapply the state that depends on zoom and view. The setters
 * rebuild or re-show only what a change touches. Number texts are recreated whenever their axis
 * size changes. Their values, positions and visibility come by index from the axis_texts
 * functions.
 */
#include "views/venue_grid.h"

#include <cmath>
#include <memory>

namespace lumira {
namespace {

constexpr TAlphaColor kYLetterColor = 0xFF008000u;
constexpr float kLetterOpacity = 0.95f;
constexpr float kTextResolution = 800.0f;
constexpr float kTextFontSize = 50.0f;

// The parent takes ownership. Texts get no depth and cannot be picked, so they never block clicks
// on the scene.
TText3D* MakeText(TControl3D& parent, float width, float height, TAlphaColor color) {
  TText3D* text = parent.AddObject(std::make_unique<TText3D>());
  text->SetWidth(width);
  text->SetHeight(height);
  text->SetDepth(0.0f);
  text->SetOpacity(kLetterOpacity);
  // The numbers and letters fill their layers: at the layers' sizes a line
  // of the font's own size would stand a few pixels high on screen.
  text->SetStyle({"Arial", kTextFontSize, color, true});
  text->SetResolution(kTextResolution);
  text->SetHitTest(false);
  return text;
}

}  // namespace

// The sizes are clamped before any grid or text count is derived from them.
TVenueGrid::TVenueGrid(TControl3D& parent, const TVenueSize& venue, const TDisplayOptions& options)
    : venue_{ClampVenueMetres(venue.Length), ClampVenueMetres(venue.Width), ClampVenueMetres(venue.Height)},
      options_(options) {
  horiz_ = MakeGrid(parent);
  horiz_->SetName("Grid3DHoriz");
  // The horizontal grid is turned 270 degrees about X and offset 0.005 along Y.
  horiz_->SetRotationAngleX(270.0f);
  horiz_->SetPosition({0.0f, 0.005f, 0.0f});
  vert_ = MakeGrid(parent);
  vert_->SetName("Grid3DVert");
  // The vertical grid starts hidden; ShowGridsFor decides later whether it is shown.
  vert_->SetVisible(false);
  ResizeGrids();
  // With up being -Y, a venue 20 high puts the vertical grid's centre at Y = -10, half the height.
  vert_->SetPosition({0.0f, -venue_.Height / 2.0f, 0.005f});

  axisLines_ = parent.AddObject(std::make_unique<TAxisLines>());
  MakeAxisLetters(parent);

  const char* names[3] = {"TextsLengthDummy", "TextsWidthDummy", "TextsHeightDummy"};
  // The dummies must exist before CreateAxisTexts, which clears and fills their children.
  for (int i = 0; i < 3; ++i) {
    axes_[i].Dummy = parent.AddObject(std::make_unique<TDummy>());
    axes_[i].Dummy->SetName(names[i]);
    axes_[i].Dummy->SetHitTest(false);
  }
  CreateAxisTexts(TVenueAxis::Length, venue_.Length);
  CreateAxisTexts(TVenueAxis::Width, venue_.Width);
  CreateAxisTexts(TVenueAxis::Height, venue_.Height);
  // Applies the floor opacity now that both grids exist.
  ShowFloorItemClick();
}

TGrid3D* TVenueGrid::MakeGrid(TControl3D& parent) {
  TGrid3D* grid = parent.AddObject(std::make_unique<TGrid3D>());
  grid->SetLineColor(kGridLineColor);
  grid->SetMarks(kGridMarks);
  grid->SetFrequency(static_cast<float>(gridSpaceingMeters_));
  grid->SetDepth(0.0f);
  return grid;
}

void TVenueGrid::MakeAxisLetters(TControl3D& parent) {
  xText_ = MakeText(parent, 0.2f, 0.1f, TAlphaColors::Red);
  xText_->SetText("X");
  xText_->SetPosition({1.0f, -0.1f, 0.0f});
  yText_ = MakeText(parent, 0.2f, 0.1f, kYLetterColor);
  yText_->SetText("Y");
  yText_->SetPosition({0.0f, -0.1f, -1.0f});
  yText_->SetRotationAngleX(270.0f);
  zText_ = MakeText(parent, 0.2f, 0.13f, TAlphaColors::Blue);
  zText_->SetText("Z");
  zText_->SetPosition({0.1f, -1.0f, 0.0f});
  zText_->SetRotationAngleZ(50.0f);
}

void TVenueGrid::ResizeGrids() {
  horiz_->SetWidth(static_cast<float>(venue_.Length));
  horiz_->SetHeight(static_cast<float>(venue_.Width));
  // The vertical grid is ten times the length and the height, while the horizontal grid is length
  // by width: a 40 m length gives a 400 wide vertical grid.
  vert_->SetWidth(10.0f * static_cast<float>(venue_.Length));
  vert_->SetHeight(10.0f * static_cast<float>(venue_.Height));
  horiz_->SetPositionX(0.0f);
  vert_->SetPositionX(0.0f);
}

// --- axis numbers -----------------------------------------------------------

void TVenueGrid::CreateAxisTexts(TVenueAxis axis, int venueSize) {
  TAxisTexts& texts = Axis(axis);
  // Deleting the children and clearing the list together keeps Texts equal to the dummy's
  // children, so no stale pointer survives.
  texts.Dummy->DeleteChildren();
  texts.Texts.clear();
  // A 40 m length gives round(4) + 1 = 5 entries: 0, 10, 20, then -10 and -20. A 40 m height gives
  // an empty entry 0 followed by 10 to 40.
  const int count = AxisTextCount(venueSize);
  texts.Texts.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TText3D* text = MakeText(*texts.Dummy, 0.55f, 0.15f, TAlphaColors::White);
    const std::optional<int> value = AxisTextValue(axis, i, count);
    text->SetText(value ? AxisTextLabel(*value) : std::string());
    // Every new text starts with the switch's visibility, not yet thinned by the shown spacing.
    text->SetVisible(options_.ShowAxisNumbers);
    texts.Texts.push_back(text);
  }
}

void TVenueGrid::UpdateAxisNumberTexts() {
  for (TVenueAxis axis : {TVenueAxis::Length, TVenueAxis::Width, TVenueAxis::Height}) UpdateAxisNumberTexts(axis);
}

void TVenueGrid::UpdateAxisNumberTexts(TVenueAxis axis) {
  // With numbers off, the texts keep their visibility; ShowAxisNumbersItemClick hides the axis
  // dummies instead.
  if (!options_.ShowAxisNumbers) return;
  const std::vector<TText3D*>& texts = Axis(axis).Texts;
  const int count = static_cast<int>(texts.size());
  for (int i = 0; i < count; ++i) {
    // With spacing 50 and 11 length entries, entry 5 (50) and entry 10 (-50) show, while entry 6
    // (-10) hides.
    texts[static_cast<std::size_t>(i)]->SetVisible(AxisTextShown(i, AxisTextValue(axis, i, count), txtGridSpaceMeters_));
  }
}

void TVenueGrid::ScaleAxisTexts(double zoomOut) {
  for (TVenueAxis axis : {TVenueAxis::Length, TVenueAxis::Width, TVenueAxis::Height}) ScaleAxisTexts(axis, zoomOut);
}

void TVenueGrid::ScaleAxisTexts(TVenueAxis axis, double zoomOut) {
  // At ZoomOut 350 the scale is 35. At ZoomOut 20 and below, it stays at the floor of 2.
  const float t = static_cast<float>(AxisTextScale(zoomOut));
  for (TText3D* text : Axis(axis).Texts) text->SetScale({t, t, t});
}

void TVenueGrid::PlaceAxisTexts(TVenueAxis axis, double zoomOut) {
  const std::vector<TText3D*>& texts = Axis(axis).Texts;
  const int count = static_cast<int>(texts.size());
  for (int i = 0; i < count; ++i) {
    const std::optional<int> value = AxisTextValue(axis, i, count);
    // Entries without a number, entry 0 of width and height, keep their position and empty label.
    if (!value) continue;
    TText3D* text = texts[static_cast<std::size_t>(i)];
    text->SetPosition(AxisTextPosition(axis, i, count, zoomOut));
    text->SetText(AxisTextLabel(*value));
  }
}

void TVenueGrid::SetTxtGridSpaceMeters(double value) {
  // Re-showing the texts happens only when the spacing really changes.
  if (value == txtGridSpaceMeters_) return;
  txtGridSpaceMeters_ = value;
  UpdateAxisNumberTexts();
}

void TVenueGrid::TurnEntries(TVenueAxis axis, const TPoint3D& angles) {
  const std::vector<TText3D*>& texts = Axis(axis).Texts;
  // Starts at 1, so entry 0 is never turned.
  for (std::size_t i = 1; i < texts.size(); ++i) texts[i]->SetRotationAngle(angles);
}

void TVenueGrid::ShowAxisNumbersItemClick(TViewType view) {
  UpdateAxisNumberTexts();
  TDummy& length = AxisDummy(TVenueAxis::Length);
  TDummy& width = AxisDummy(TVenueAxis::Width);
  TDummy& height = AxisDummy(TVenueAxis::Height);
  const bool on = options_.ShowAxisNumbers;
  switch (view) {
    case TViewType::zeaSideView:
      length.SetVisible(on);
      length.SetRotationAngleX(0.0f);
      width.SetVisible(false);
      height.SetVisible(on);
      TurnEntries(TVenueAxis::Height, {0.0f, 0.0f, 0.0f});
      break;
    case TViewType::zeaTopView:
      length.SetVisible(on);
      length.SetRotationAngleX(270.0f);
      width.SetVisible(on);
      width.SetRotationAngleX(270.0f);
      height.SetVisible(false);
      TurnEntries(TVenueAxis::Width, {0.0f, 0.0f, 0.0f});
      break;
    case TViewType::zeaThreeDView:
      length.SetVisible(on);
      length.SetRotationAngleX(0.0f);
      width.SetVisible(on);
      width.SetRotationAngleX(270.0f);
      height.SetVisible(on);
      TurnEntries(TVenueAxis::Width, {0.0f, 0.0f, 0.0f});
      TurnEntries(TVenueAxis::Height, {0.0f, 0.0f, 0.0f});
      break;
    case TViewType::zeaFrontView:
      // The numbers face the front camera, upright. Under the width dummy
      // (270 deg about X) that takes 90 deg about X, then 270 deg about Z
      // in the scene's order of turns (X, then Z, then Y).
      length.SetVisible(false);
      length.SetRotationAngleX(0.0f);
      width.SetVisible(on);
      height.SetVisible(on);
      width.SetRotationAngleX(270.0f);
      TurnEntries(TVenueAxis::Width, {90.0f, 0.0f, 270.0f});
      TurnEntries(TVenueAxis::Height, {0.0f, 270.0f, 0.0f});
      break;
  }
}

void TVenueGrid::RefreshAxisTexts(TViewType view, double zoomOut) {
  // Scales every axis first, then sets each dummy's visibility and turns for the view.
  ScaleAxisTexts(zoomOut);
  ShowAxisNumbersItemClick(view);
}

// --- grids ------------------------------------------------------------------

void TVenueGrid::ShowFloorItemClick() {
  // With the floor off, both grids get kHiddenGridOpacity rather than being hidden. Their
  // visibility stays under ShowGridsFor.
  const float opacity = options_.ShowFloor ? options_.GridOpacity : kHiddenGridOpacity;
  horiz_->SetOpacity(opacity);
  vert_->SetOpacity(opacity);
}

void TVenueGrid::SetShowFloor(bool value) {
  options_.ShowFloor = value;
  ShowFloorItemClick();
}

void TVenueGrid::SetGridOpacity(float value) {
  options_.GridOpacity = value;
  ShowFloorItemClick();
}

void TVenueGrid::SetShowAxisNumbers(bool value, TViewType view) {
  options_.ShowAxisNumbers = value;
  ShowAxisNumbersItemClick(view);
}

void TVenueGrid::DrawGrid(TViewType view, double zoomOut) {
  ShowFloorItemClick();
  horiz_->SetFrequency(static_cast<float>(gridSpaceingMeters_));
  vert_->SetFrequency(static_cast<float>(gridSpaceingMeters_));
  // The front view keeps the numbers where they are.
  const bool threeD = view == TViewType::zeaThreeDView;
  // The side view places height and length, the top view places width and length, the 3D view
  // places all three, and the front view places none.
  if (threeD || view == TViewType::zeaSideView) PlaceAxisTexts(TVenueAxis::Height, zoomOut);
  if (threeD || view == TViewType::zeaTopView) PlaceAxisTexts(TVenueAxis::Width, zoomOut);
  if (view != TViewType::zeaFrontView) PlaceAxisTexts(TVenueAxis::Length, zoomOut);
}

void TVenueGrid::UpdateGridFrequency(double zoomOut) {
  const double spacing = TextGridSpacing(zoomOut);
  SetTxtGridSpaceMeters(spacing);
  // Grid lines come at a fifth of the text spacing: 2 m for spacing 10, 10 m for spacing 50.
  gridSpaceingMeters_ = spacing / 5.0;
  horiz_->SetFrequency(static_cast<float>(gridSpaceingMeters_));
  vert_->SetFrequency(static_cast<float>(gridSpaceingMeters_));
}

void TVenueGrid::ShowGridsFor(const TViewSetup& setup) {
  horiz_->SetVisible(setup.HorizontalGridShown);
  vert_->SetVisible(setup.VerticalGridShown);
  // The vertical grid's Y turn is applied only while it is shown.
  if (setup.VerticalGridShown) vert_->SetRotationAngleY(setup.VerticalGridTurnY);
  axisLines_->SetView(setup.View);
}

// --- venue size -------------------------------------------------------------

void TVenueGrid::SetVenueSize(TVenueAxis axis, int& size, int value, double zoomOut) {
  // size refers to a member of venue_, so ResizeGrids already reads the clamped value. The new
  // texts get no position here; PlaceAxisTexts sets it during DrawGrid. Their visibility is not
  // thinned until UpdateAxisNumberTexts runs.
  size = ClampVenueMetres(value);
  ResizeGrids();
  CreateAxisTexts(axis, size);
  ScaleAxisTexts(axis, zoomOut);
}

void TVenueGrid::SetVenueLength(int value, double zoomOut) {
  SetVenueSize(TVenueAxis::Length, venue_.Length, value, zoomOut);
}

void TVenueGrid::SetVenueHeight(int value, double zoomOut) {
  SetVenueSize(TVenueAxis::Height, venue_.Height, value, zoomOut);
}

void TVenueGrid::SetVenueWidth(int value, double zoomOut) {
  SetVenueSize(TVenueAxis::Width, venue_.Width, value, zoomOut);
}

}  // namespace lumira
