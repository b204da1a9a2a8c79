/*
 * Owns the viewport's rubber band and ruler for the main window. The constructor adds the ruler's
 * bar and an invisible render hook to the scene root, builds the ruler over the bar, lays a
 * mouse-transparent read-out widget over the viewport and registers itself with the viewport
 * input. The input's left-mouse mode picks the tool: the render hook draws the band while one is
 * active, otherwise the ruler's marks in ruler mode. Mouse events come in through the input and
 * are passed to the area selection or the ruler, and each tool calls back through the host methods
 * to end insertion, toggle auto-capture or repaint.
 */
#include "mainwindow/window/main_measure_tools.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "viewport/viewport3d.h"
#include "views/view_controller.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/scene3d/dummy.h"
#include "scene/cube3d.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/measure_overlay.h"

namespace lumira {
namespace {

constexpr TAlphaColor kBarColor = 0xFFFFFFFFu;
// The rows stand 16 px apart; a 12 px font keeps them apart.
constexpr int kReadoutFontSize = 12;
// Corner radius and fill opacity of each read-out box.
constexpr qreal kBoxRadius = 2;
constexpr qreal kBoxOpacity = 0.8;

QColor ColorOf(TAlphaColor c) { return QColor::fromRgba(c); }

// The ruler's read-out beside the pointer, over the viewport; the mouse
// passes through it.
class TRulerReadout final : public QWidget {
public:
  TRulerReadout(QWidget& viewport, const TRulerTool& ruler) : QWidget(&viewport), ruler_(ruler) {
    setObjectName("RulerReadout");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  // Rows run from the ruler's first point to the moving point, in metres, and are placed at the
  // pointer's 2D position offset by each row's Top. The box is filled at 0.8 opacity and the text
  // drawn at full opacity; TextDontClip lets a row longer than the distance row overflow its box.
  void paintEvent(QPaintEvent*) override {
    if (!ruler_.LabelsShown()) return;
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(kReadoutFontSize);
    painter.setFont(font);
    const std::vector<TRulerLabel> rows = RulerLabels(ruler_.RulerPoint1_3D(), ruler_.RulerPointMove_3D(), "m");
    // Every box is as wide and high as the distance's row.
    const QFontMetricsF metrics(font);
    const QSizeF box(metrics.horizontalAdvance(QString::fromStdString(rows.back().Text)), metrics.height());
    const TPointF& at = ruler_.RulerPointMove_2D();
    for (const TRulerLabel& row : rows) {
      const QRectF rect(QPointF(at.X, at.Y + row.Top), box);
      QPainterPath path;
      path.addRoundedRect(rect, kBoxRadius, kBoxRadius);
      painter.setOpacity(kBoxOpacity);
      painter.fillPath(path, ColorOf(row.BoxColor));
      painter.setOpacity(1.0);
      painter.setPen(Qt::white);
      painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, QString::fromStdString(row.Text));
    }
  }

private:
  const TRulerTool& ruler_;
};

}  // namespace

TMainMeasureTools::TMainMeasureTools(TMainMeasureParts parts)
    : parts_(parts), area_(parts.Document, parts.Selection, *this) {
  // The bar is a hidden, non-hit-testable box 5 wide and 0.1 thick; the scene root holds it and
  // `rulerCube_` only points at it.
  TDummy& root = parts_.Viewport.Root();
  auto cube = std::make_unique<TCube>(kBarColor);
  cube->SetVisible(false);
  cube->SetHitTest(false);
  cube->SetWidth(5);
  cube->SetHeight(0.1f);
  cube->SetDepth(0.1f);
  rulerCube_ = root.AddObject(std::move(cube));
  auto layout = std::make_unique<TDummy>();
  layout->SetHitTest(false);
  // The hook reads `ruler_`, which is only set a few lines below, so nothing may render before the
  // constructor ends. An active band takes precedence over the ruler's marks.
  layout->OnRender = [this](TControl3D&, TRenderContext& context) {
    if (area_.Active()) RenderAreaBand(context, area_.MouseSelectionBox().Bounding, parts_.Views.ViewType());
    else if (RulerMode()) RenderRulerMarks(context, *ruler_);
  };
  layoutDraw3D_ = root.AddObject(std::move(layout));
  ruler_ = std::make_unique<TRulerTool>(*rulerCube_, static_cast<IRulerHost&>(*this));
  readout_ = new TRulerReadout(parts_.Viewport, *ruler_);
  readout_->hide();
  parts_.Input.SetAreaRulerTools(this);
  // Runs last because it needs `ruler_` and sizes the bar from the current zoom.
  UpdateRulerWidth();
}

// The render hook captures this and the dummy stays in the scene tree, so the hook is cleared
// first. The read-out is deleted here rather than left to its viewport parent.
TMainMeasureTools::~TMainMeasureTools() {
  // The scene tree and the viewport outlive this part.
  layoutDraw3D_->OnRender = nullptr;
  parts_.Input.SetAreaRulerTools(nullptr);
  delete readout_;
}

void TMainMeasureTools::EndInsertion() { parts_.Input.Placement().EndInsertionInViewPort3D(); }

void TMainMeasureTools::SetObjectsAutoCapture(bool value) {
  TAcousticProject& project = parts_.Document.Project();
  SetCabinetsAutoCapture(project, value);
  SetZonesAutoCapture(project, value);
  SetArraysAutoCapture(project, value);
}

void TMainMeasureTools::ScrollToCabinetRow(TCabinet& cabinet) { TMainCabinets::ScrollToRow(cabinet); }

bool TMainMeasureTools::RulerMode() const { return parts_.Input.LeftMouseMode() == TLeftMouseMode::lmmRuler; }

void TMainMeasureTools::Repaint() {
  // The read-out is stretched to the whole viewport on each repaint so it follows resizes.
  readout_->setGeometry(parts_.Viewport.rect());
  readout_->update();
  parts_.Viewport.Repaint();
}

void TMainMeasureTools::RulerBClick() {
  ruler_->RulerBClick();
  parts_.Input.RulerBClick();
  Repaint();
}

// Leaving ruler mode hides the bar; the read-out is shown exactly while ruler mode holds.
void TMainMeasureTools::ModeShown() {
  const bool ruler = RulerMode();
  if (!ruler) ruler_->HideBar();
  readout_->setVisible(ruler);
  Repaint();
}

void TMainMeasureTools::UpdateRulerWidth() { ruler_->UpdateRulerWidth(parts_.Views.CoefMultZoom()); }

void TMainMeasureTools::HideReadout() {
  ruler_->HideReadout();
  Repaint();
}

// The band starts at the last press point converted to 3D; only when the area selection accepts
// the start does the left button switch to area mode.
bool TMainMeasureTools::IfSelectingArea(TShiftState shift) {
  const TPointF& down = parts_.Input.Navigation().TheMouseDown();
  const bool placing = parts_.Input.Placement().IsInsertigInViewPort3D();
  if (!area_.Start(shift, placing, parts_.Views.ViewType(), parts_.Input.GetPosition3DFromMouse(down.X, down.Y),
                   parts_.Views.RotationViewMatrix()))
    return false;
  parts_.Input.SetLeftMouseMode(TLeftMouseMode::lmmSelectArea);
  return true;
}

void TMainMeasureTools::SelectAreaOnMouseMove(TShiftState shift, float x, float y) {
  if (!area_.Active()) return;
  area_.Move(shift, parts_.Views.ViewType(), parts_.Input.GetPosition3DFromMouse(x, y),
             parts_.Views.RotationViewMatrix());
}

void TMainMeasureTools::EndSelectingArea() {
  // The left button returns to default mode only when End reports that a band was ended.
  if (area_.End()) parts_.Input.SetLeftMouseMode(TLeftMouseMode::lmmDefault);
}

bool TMainMeasureTools::RulerOnMouseDown(TControl3D& sender, TShiftState shift, float x, float y,
                                         const TVector3D& rayPos, const TVector3D& rayDir) {
  // The current mode is passed so the tool itself decides whether to act on the press.
  return ruler_->RulerOnMouseDown(RulerMode(), sender, shift, x, y, rayPos, rayDir);
}

void TMainMeasureTools::RulerOnMouseMove(TControl3D& sender, float x, float y, const TVector3D& rayPos,
                                         const TVector3D& rayDir) {
  ruler_->RulerOnMouseMove(RulerMode(), sender, x, y, rayPos, rayDir);
}

}  // namespace lumira
