/*
 * Builds and updates the 3D Mechanical Info picture under a given root: a camera on two nested
 * dummies with a light on it, a metre grid, and a dummy holding the array copy, its labels and the
 * drawn markers. ShowArray clears the last picture and rebuilds the copy and labels. It takes the
 * geometry from MechanicsPoints, turns the dummies and grid by the array's Y turn, and aims the
 * camera at the centre of the bounds. Labels get their size and place in scene units from
 * PlaceLabel. FitLabels then corrects them in pixels for one projection, and must run again
 * whenever the picture's size or camera changes.
 */
#include "editors/mechanics/mechanics_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "arrays/array_chain3d.h"
#include "scene/camera.h"
#include "scene/grid3d.h"
#include "scene/light.h"
#include "scene/text3d.h"
#include "scene/view_projection.h"
#include "model/cab_array.h"
#include "scene/cube_drawing.h"

namespace lumira {
namespace {

constexpr TAlphaColor kGravityColor = 0xFF0000FFu;
constexpr TAlphaColor kPickColor = 0xFFFF00FFu;
constexpr TAlphaColor kLowestColor = 0xFFFF0000u;
constexpr TAlphaColor kBlack = 0xFF000000u;
constexpr TAlphaColor kWhite = 0xFFFFFFFFu;
// Length of the gravity and fly-point lines, in scene units, and of the floor bar along X.
constexpr float kLineLength = 100;
// The labels' scale: a font size of one is this high in the scene.
constexpr float kTextScale = 0.03f;
// A fitted label keeps this many pixels from the picture's edges.
constexpr float kEdgePixels = 3;

float LabelWidth(const std::string& text, float height) {
  // Width is 0.6 of the height per character, with at least one character. For "12.5" at height
  // 0.3 the width is 4 × 0.3 × 0.6 = 0.72.
  return static_cast<float>(std::max<std::size_t>(text.size(), 1)) * height * 0.6f;
}

TRectF ScreenBox(const TText3D& label, const TViewProjection& view) {
  // The box starts inverted, so the first projected corner sets all four sides.
  TRectF box(1e30f, 1e30f, -1e30f, -1e30f);
  for (const float x : {-0.5f, 0.5f}) {
    for (const float y : {-0.5f, 0.5f}) {
      // The label's corners are taken about its centre in its own frame, so rotation and
      // perspective both show in the screen box.
      const TPoint3D p = view.WorldToScreen(label.LocalToAbsolute({x * label.Width(), y * label.Height(), 0}));
      box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X), std::max(box.Bottom, p.Y)};
    }
  }
  return box;
}

// How far a box must move to stand inside [low, high] along one axis.
float MoveInside(float from, float to, float low, float high) {
  // A box from 1 to 50 with low 3 moves +2. When a box passes both ends, only the low end is
  // corrected.
  if (from < low) return low - from;
  if (to > high) return high - to;
  return 0;
}

TRectF MovedX(const TRectF& box, float dx) { return {box.Left + dx, box.Top, box.Right + dx, box.Bottom}; }

// The shortest move along X that takes the box off every box placed before
// it and keeps it within [low, high] (0 when it is off them already, or
// when no such move exists): beside a neighbour, `gap` pixels from it.
float MoveOffPlaced(const TRectF& box, const std::vector<TRectF>& placed, float low, float high, float gap) {
  // A move fits when the box stays within [low, high] and touches no placed box.
  const auto fits = [&](float dx) {
    const TRectF moved = MovedX(box, dx);
    if (moved.Left < low || moved.Right > high) return false;
    return std::none_of(placed.begin(), placed.end(), [&](const TRectF& p) { return moved.IntersectsWith(p); });
  };
  if (fits(0)) return 0;
  std::vector<float> moves;
  for (const TRectF& p : placed) {
    // The two candidates per placed box: just left of it or just right of it, `gap` pixels away.
    // For box 100..140, neighbour 120..200 and gap 3, these are −23 and +103.
    moves.push_back(p.Left - gap - box.Right);
    moves.push_back(p.Right + gap - box.Left);
  }
  // Sorting by size tries the shortest move first, so −23 wins over +103 in the example when it
  // fits.
  std::sort(moves.begin(), moves.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
  const auto found = std::find_if(moves.begin(), moves.end(), fits);
  // With no fitting candidate, the box stays where it is, over its neighbour.
  return found != moves.end() ? *found : 0;
}

// A line drawn three times, 2 mm apart in X, so that it shows thick.
void ThickLine(TRenderContext& context, const TPoint3D& from, const TPoint3D& to, TAlphaColor color) {
  // The offsets are along scene X only, so a line running along X looks no thicker.
  for (const float dx : {-0.002f, 0.0f, 0.002f}) context.DrawLine(from + TPoint3D(dx, 0, 0), to + TPoint3D(dx, 0, 0), 1, color);
}

}  // namespace

TMechanicsScene::TMechanicsScene(TControl3D& root, const TModelLibrary& library, TMaterialSource* material,
                                 float venueHeight)
    : library_(library), material_(material), root_(root) {
  // The camera hangs under dummyY_ and dummyX_, so turning dummyY_ about the array's centre swings
  // the camera around the array.
  dummyY_ = root_.AddObject(std::make_unique<TDummy>());
  dummyX_ = dummyY_->AddObject(std::make_unique<TDummy>());
  camera_ = dummyX_->AddObject(std::make_unique<TCamera>());
  camera_->SetAngleOfView(kAngleOfView);
  // The light rides on the camera, so the lit side always faces the viewer.
  camera_->AddObject(std::make_unique<TLight>())->SetColor(kWhite);
  grid_ = root_.AddObject(std::make_unique<TGrid3D>());
  // The grid is twice the venue height on each side.
  grid_->SetWidth(2 * venueHeight);
  grid_->SetHeight(2 * venueHeight);
  grid_->SetFrequency(1);
  grid_->SetMarks(1);
  grid_->SetLineColor(0xFF505050u);
  grid_->SetOpacity(0.6f);
  // The grid takes no hits, so it cannot catch the mouse.
  grid_->SetHitTest(false);
  mechanicalDummy_ = root_.AddObject(std::make_unique<TDummy>());
  // The markers are drawn on each render of mechanicalDummy_ rather than kept as nodes.
  mechanicalDummy_->OnRender = [this](TControl3D&, TRenderContext& context) { DrawMarkers(context); };
  // Before any array, the bounds' centre and kStartDistance place the camera.
  UpdateCameraPosition();
}

TMechanicsScene::~TMechanicsScene() {
  // Only the three nodes added straight to the root are deleted here; the camera, light, copy and
  // labels sit below them.
  for (TControl3D* node : {static_cast<TControl3D*>(dummyY_), static_cast<TControl3D*>(grid_),
                           static_cast<TControl3D*>(mechanicalDummy_)}) {
    root_.DeleteObject(node);
  }
}

void TMechanicsScene::ShowArray(TCabArray& array, const TMechanicsText& text, bool oneMotor) {
  // Clearing first keeps repeated calls from stacking copies and labels.
  Clear();
  copy_ = BuildArrayChain3D(array, library_, *mechanicalDummy_, material_).Container;
  points_ = MechanicsPoints(array, oneMotor);
  const float turn = points_.TurnY;
  // One number label's height in scene units, its font size times 0.03.
  const float numberHeight = static_cast<float>(kNumberLabelSize) * kTextScale;
  // The top label is shifted by one label height along −Y from its point; the bottom label sits at
  // its point.
  topLabel_ = Label(text.TopPointLabel, kNumberLabelSize, kBlack, points_.TopLabel - TPoint3D(0, numberHeight, 0), 0);
  bottomLabel_ = Label(text.BottomPointLabel, kNumberLabelSize, kBlack, points_.BottomLabel, 0);
  for (std::size_t i = 0; i < points_.CabinetNumbers.size(); ++i) {
    // Cabinet numbers count from 1, in white, each turned in Z like its cabinet.
    Label(std::to_string(i + 1), kNumberLabelSize, kWhite, points_.CabinetNumbers[i], points_.CabinetTurnsZ[i]);
  }
  // Pick-point labels exist only with a rig frame. A frame that is not a TRiggingFrame gives them
  // no Z turn.
  if (array.MechanicalData.RigFrameExists) {
    const auto* frame = dynamic_cast<const TRiggingFrame*>(array.MechanicalData.RigFrame);
    const float frameTurn = frame != nullptr ? static_cast<float>(frame->AbsoluteRotationZ()) : 0.0f;
    rearLabel_ = Label(text.RearPickPointLabel, kPickLabelSize, kBlack, points_.RearLabel, frameTurn);
    frontLabel_ = Label(text.FrontPickPointLabel, kPickLabelSize, kBlack, points_.FrontLabel, frameTurn);
    // The rear label needs at least one fly point, and the front label needs at least two.
    rearLabel_->SetVisible(text.RearPickPointShown && !points_.FlyPoints.empty());
    frontLabel_->SetVisible(text.FrontPickPointShown && points_.FlyPoints.size() > 1);
  }
  // Every label takes the same Y turn as dummyY_ and the grid, so it stays flat to the camera.
  for (const TSceneLabel& label : labels_) label.Text->SetRotationAngleY(turn);
  dummyY_->SetRotationAngle({0, turn, 0});
  dummyX_->SetRotationAngle({0, 0, 0});
  grid_->SetRotationAngle({0, turn, 0});
  const TPoint3D centre = points_.Bounds.CenterPoint();
  dummyY_->SetRotationCenter(centre);
  dummyX_->SetRotationCenter(centre);
  // The offsets return to zero, matching the form's scroll bars reset to 0.
  offsetX_ = 0;
  offsetY_ = 0;
  // The camera starts at the distance computed for the array's size.
  distance_ = points_.CameraDistance;
  shown_ = true;
  UpdateCameraPosition();
}

void TMechanicsScene::ShowTexts(const TMechanicsText& text) {
  SetLabelText(topLabel_, text.TopPointLabel);
  SetLabelText(bottomLabel_, text.BottomPointLabel);
  SetLabelText(rearLabel_, text.RearPickPointLabel);
  SetLabelText(frontLabel_, text.FrontPickPointLabel);
}

// A new text takes the width it needs from the label's corner.
void TMechanicsScene::SetLabelText(TText3D* label, const std::string& text) {
  // Pick labels are null without a rig frame, and ShowTexts may pass them.
  if (label == nullptr) return;
  label->SetText(text);
  // A new text is sized and placed afresh from its corner, which undoes any fitting until
  // FitLabels runs again.
  for (const TSceneLabel& own : labels_)
    if (own.Text == label) PlaceLabel(own);
}

void TMechanicsScene::Clear() {
  for (const TSceneLabel& label : labels_) mechanicalDummy_->DeleteObject(label.Text);
  labels_.clear();
  topLabel_ = bottomLabel_ = rearLabel_ = frontLabel_ = nullptr;
  if (copy_ != nullptr) mechanicalDummy_->DeleteObject(copy_);
  copy_ = nullptr;
  // With shown_ false, DrawMarkers draws nothing.
  shown_ = false;
}

// A flat label, its top left corner at `at`, as large as its text.
TText3D* TMechanicsScene::Label(const std::string& text, int fontSize, TAlphaColor color, const TPoint3D& at,
                                float turnZ) {
  auto* label = mechanicalDummy_->AddObject(std::make_unique<TText3D>());
  TTextStyle style;
  // Every label renders at font size 48 with FitToLayer set; its visible size comes from the width
  // and height PlaceLabel gives it.
  style.FontSize = 48;
  style.Color = color;
  style.FitToLayer = true;
  label->SetStyle(style);
  label->SetText(text);
  label->SetOpacity(0.95f);
  label->SetHitTest(false);
  label->SetRotationAngle({0, 0, turnZ});
  // A font size of 10 gives a label height of 0.3 scene units.
  labels_.push_back({label, at, static_cast<float>(fontSize) * kTextScale});
  PlaceLabel(labels_.back());
  return label;
}

void TMechanicsScene::PlaceLabel(const TSceneLabel& label) {
  const float width = LabelWidth(label.Text->Text(), label.Height);
  label.Text->SetWidth(width);
  label.Text->SetHeight(label.Height);
  // The position is the label's centre, so it lies half a width and half a height from the corner.
  // A 0.72 × 0.3 label at (1, 2, 0) centres at (1.36, 2.15, 0).
  label.Text->SetPosition(label.At + TPoint3D(width / 2, label.Height / 2, 0));
}

void TMechanicsScene::FitLabels(const TViewProjection& view) {
  // The usable area runs from kEdgePixels to these limits on each axis.
  const float right = static_cast<float>(view.Width()) - kEdgePixels;
  const float bottom = static_cast<float>(view.Height()) - kEdgePixels;
  std::vector<TRectF> placed;
  for (const TSceneLabel& label : labels_) {
    // Each pass starts from the unfitted size and place, so fits never pile up across calls.
    PlaceLabel(label);
    TText3D& text = *label.Text;
    // Hidden labels, and labels where the projection gives no positive scale, are skipped and do
    // not block others.
    if (!text.Visible() || view.PixelsPerUnit(text.AbsolutePosition()) <= 0) continue;
    TRectF box = ScreenBox(text, view);
    // A box wider than the space between the margins shrinks to fit. In a 400-pixel view the space
    // is 394 pixels, so a 788-pixel box shrinks by 0.5.
    const float shrink = std::min({1.0f, (right - kEdgePixels) / box.Width(), (bottom - kEdgePixels) / box.Height()});
    if (shrink < 1) {
      text.SetWidth(text.Width() * shrink);
      text.SetHeight(text.Height() * shrink);
      box = ScreenBox(text, view);
    }
    // The edge moves are worked out in pixels and applied to box, so the overlap test sees the
    // label where it will end up.
    const float dx = MoveInside(box.Left, box.Right, kEdgePixels, right);
    const float dy = MoveInside(box.Top, box.Bottom, kEdgePixels, bottom);
    box = MovedX(box, dx);
    box.Top += dy;
    box.Bottom += dy;
    // Overlaps are resolved only along X; dy is never changed by a neighbour.
    const float aside = MoveOffPlaced(box, placed, kEdgePixels, right, kEdgePixels);
    // Both moves are applied in one shift, and only when there is one.
    if (dx + aside != 0 || dy != 0) ShiftOnScreen(text, view, dx + aside, dy);
    // The final box is kept so later labels avoid it.
    placed.push_back(MovedX(box, aside));
  }
}

// Moves the label by (dx, dy) window pixels in the plane facing the camera.
void TMechanicsScene::ShiftOnScreen(TText3D& label, const TViewProjection& view, float dx, float dy) const {
  // Pixels per scene unit at the label's depth turn the pixel move into a scene distance.
  const float pixelsPerUnit = view.PixelsPerUnit(label.AbsolutePosition());
  const TMatrix3D frame = camera_->ViewFrame();
  // The camera's view frame turns the move into a world direction, and mechanicalDummy_ turns that
  // into its own frame, where the label's position lives.
  const TPoint3D shift = frame.TransformDirection({dx / pixelsPerUnit, dy / pixelsPerUnit, 0});
  label.SetPosition(label.Position() + mechanicalDummy_->AbsoluteToLocalDirection(TVector3D(shift, 0)).ToPoint3D());
}

std::vector<TRectF> TMechanicsScene::LabelBoxes(const TViewProjection& view) const {
  std::vector<TRectF> boxes;
  for (const TSceneLabel& label : labels_)
    if (label.Text->Visible()) boxes.push_back(ScreenBox(*label.Text, view));
  return boxes;
}

void TMechanicsScene::DrawMarkers(TRenderContext& context) const {
  // Nothing is drawn before an array is shown or after Clear.
  if (!shown_) return;
  const TMechanicsPoints& p = points_;
  // The floor bar starts at the origin, turned by the array's Y turn.
  DrawFilledBox(context, {}, {kLineLength, 0.04f, 0.07f}, p.TurnY, kBlack, 1);
  DrawWireCube(context, p.Gravity, 0.03f, kGravityColor, 1);
  // The gravity line runs along −Y or +Y from the centre of gravity, as GravityLineUp says.
  ThickLine(context, p.Gravity, p.Gravity + TPoint3D(0, p.GravityLineUp ? -kLineLength : kLineLength, 0),
            kGravityColor);
  for (const TPoint3D& pick : p.PickPoints) DrawFilledCube(context, pick, 0.007f, kPickColor, 1);
  for (const TPoint3D& fly : p.FlyPoints) {
    DrawWireCube(context, fly, 0.02f, kBlack, 1);
    // Each fly point gets a wire cube and a thick line along −Y.
    ThickLine(context, fly, fly + TPoint3D(0, -kLineLength, 0), kBlack);
  }
  // A red line of 5 units marks the lowest corner along the array's X direction.
  context.DrawLine(p.LowestCorner, p.LowestCorner + p.ArrayXDirection * 5, 1, kLowestColor);
}

void TMechanicsScene::SetCameraOffset(float x, float y) {
  offsetX_ = x;
  offsetY_ = y;
  UpdateCameraPosition();
}

void TMechanicsScene::Wheel(int wheelDelta) {
  // With the 1-unit angle of view, a wheel step of 120 changes the distance by 120 / 150 × 0.3 ×
  // 15 = 3.6 units. A narrower angle gives larger steps.
  distance_ += static_cast<float>(wheelDelta / 150.0 * 0.3 * (15.0 / camera_->AngleOfView()));
  UpdateCameraPosition();
}

void TMechanicsScene::UpdateCameraPosition() {
  const TPoint3D centre = points_.Bounds.CenterPoint();
  // X and Y follow the bounds' centre plus the offsets, while Z is distance_ itself, not relative
  // to the centre.
  camera_->SetPosition({centre.X + offsetX_, centre.Y + offsetY_, distance_});
}

}  // namespace lumira
