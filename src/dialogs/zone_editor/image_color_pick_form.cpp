/*
 * Builds the dialog that drives a TPictureReference: two number boxes, colour buttons, and a
 * picture view with a floating magnifier. The view turns each mouse press, move and release into a
 * tool call in display units. It then refreshes its copy of the tool's image and fires its Changed
 * callback, which copies the tool's state back into the boxes and swatch and moves the magnifier.
 * The dialog, the view and, through the view, the magnifier all share the tool by reference, so it
 * must outlive them. Box text reaches the tool on focus loss, Enter, Up, Down and OK. Showing the
 * dialog activates the tool with the view's size, and every close calls FormClose.
 */
#include "dialogs/zone_editor/image_color_pick_form.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "viewport/image_convert.h"
#include "platform/number_text.h"
#include "zones/picture_reference.h"

namespace lumira {

namespace {

const QColor kCoral = QColor::fromRgba(0xFFFF7F50u);
const QColor kSpringGreen = QColor::fromRgba(0xFF00FF7Fu);
// The magnifier is 150 px square and shows 150 / 4 = 37.5 display pixels across, so the picture
// appears four times larger.
constexpr int kMagnifierSide = 150;
constexpr int kMagnifierScale = 4;

}  // namespace

// The picture stretched to the widget, with the reference over it; the
// mouse goes to the tool in display units.
class TPictureView final : public QWidget {
public:
  // Mouse tracking is on, so moves without a pressed button still reach the tool and move the
  // cross-hair and the magnifier.
  TPictureView(TPictureReference& tool, QWidget* parent) : QWidget(parent), tool_(tool) {
    setObjectName(QStringLiteral("Image1"));
    setMouseTracking(true);
    setMinimumSize(200, 150);
  }
  std::function<void()> Changed;
  const QImage& Shown() const { return shown_; }
  // Converts the tool's current bitmap again on each call; paintEvent stretches this copy over the
  // widget, and the magnifier samples it.
  void Refresh() {
    shown_ = BitmapToImage(tool_.Image());
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, [&](const TPointF& p) { tool_.MouseDown(p); }); }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, [&](const TPointF& p) { tool_.MouseMove(p); }); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, [&](const TPointF& p) { tool_.MouseUp(p); }); }
  // The tool keeps the ratio between picture and widget size, so each resize reports the new size
  // before the next mouse event or paint uses XRatio and YRatio.
  void resizeEvent(QResizeEvent*) override { tool_.RecalcFitRatio(width(), height()); }

private:
  template <class Act>
  void Mouse(QMouseEvent* event, Act act) {
    // The tool acts first, so the cursor chosen next, the refreshed image and the dialog's Changed
    // handler all see the state after this press, move or release.
    const QPointF at = event->position();
    act({static_cast<float>(at.x()), static_cast<float>(at.y())});
    const auto pointer = tool_.PointerAt({static_cast<float>(at.x()), static_cast<float>(at.y())});
    setCursor(pointer == TPictureReference::TPointer::Cross  ? Qt::CrossCursor
              : pointer == TPictureReference::TPointer::Hand ? Qt::PointingHandCursor
                                                             : Qt::ArrowCursor);
    Refresh();
    if (Changed) Changed();
  }
  // Tool points are in picture units, and the ratios turn them into widget coordinates: a point at
  // X 400 with XRatio 0.5 is drawn at 200.
  QPointF Display(const TPointF& p) const { return {p.X * tool_.XRatio, p.Y * tool_.YRatio}; }
  void Mark(QPainter& painter, const QPointF& at) const;
  void Segment(QPainter& painter, const QPointF& a, const QPointF& b) const;

  TPictureReference& tool_;
  QImage shown_;
};

// Black under spring green, as every mark of the reference.
void TPictureView::Mark(QPainter& painter, const QPointF& at) const {
  // The 5-px black pen goes down before the 3-px green one, so a black rim stays visible around
  // the green ring on any picture.
  for (const auto& [color, width] : {std::pair{QColor(Qt::black), 5.0}, {kSpringGreen, 3.0}}) {
    painter.setPen(QPen(color, width));
    painter.drawEllipse(at, 5.0, 5.0);
  }
}

void TPictureView::Segment(QPainter& painter, const QPointF& a, const QPointF& b) const {
  for (const auto& [color, width] : {std::pair{QColor(Qt::black), 5.0}, {kSpringGreen, 3.0}}) {
    painter.setPen(QPen(color, width));
    painter.drawLine(a, b);
  }
}

void TPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0x30, 0x34, 0x38));
  if (!shown_.isNull()) painter.drawImage(rect(), shown_);
  painter.setRenderHint(QPainter::Antialiasing);
  // While a point is being placed, the transparent colour picked or a point dragged, coral lines
  // through the mouse span the whole widget.
  const bool placing = tool_.IsSettingBeginpoint || tool_.IsSettingEndpoint;
  const QPointF mouse(tool_.MovePoint.X, tool_.MovePoint.Y);
  if (placing || tool_.IsSettingTransparent || tool_.MovingBeginPoint || tool_.MovingEndPoint) {
    painter.setPen(QPen(kCoral, 2));
    painter.drawLine(QPointF(0, mouse.y()), QPointF(width(), mouse.y()));
    painter.drawLine(QPointF(mouse.x(), 0), QPointF(mouse.x(), height()));
  }
  const QPointF a = Display(tool_.Beginpoint), b = Display(tool_.Endpoint);
  // Placing the begin point shows only its mark. Placing the end point adds the segment and end
  // mark but returns before the begin mark and the label. Otherwise both marks and the length
  // label are drawn.
  if (tool_.IsSettingBeginpoint) {
    Mark(painter, a);
    return;
  }
  Segment(painter, a, b);
  Mark(painter, b);
  if (tool_.IsSettingEndpoint) return;
  Mark(painter, a);
  // The label box is the segment's bounds widened by 100 on each side and 50 below. For a=(10,20)
  // and b=(110,60) this gives x −90..210 and y 20..110, which centres the text over the segment.
  const QRectF span = QRectF(a, b).normalized().adjusted(-100, 0, 100, 50);
  const QString label = QString::fromStdString(tool_.LengthText) + QStringLiteral(" m");
  QFont font = painter.font();
  // The black 20-pt pass under the green 19.2-pt pass leaves a dark outline around the length
  // text.
  for (const auto& [color, size] : {std::pair{QColor(Qt::black), 20.0}, {kSpringGreen, 19.2}}) {
    font.setPointSizeF(size);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(span, Qt::AlignCenter, label);
  }
}

// The area under the mouse, four times larger, with a coral cross-hair.
class TMagnifier final : public QWidget {
public:
  TMagnifier(TPictureView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("Lupa"));
    setFixedSize(kMagnifierSide, kMagnifierSide);
  }
  QPointF Centre;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Qt::lightGray));
    const QImage& shown = view_.Shown();
    // Skips an image not yet converted and a view of zero size, which would make the scales divide
    // by zero.
    if (!shown.isNull() && view_.width() > 0 && view_.height() > 0) {
      // sx and sy turn display pixels into pixels of the stretched image, since Centre is in
      // display units. A 1000-px-wide image in a 500-px view gives sx 2, so the 37.5-px window
      // becomes 75 source pixels.
      const double sx = double(shown.width()) / view_.width(), sy = double(shown.height()) / view_.height();
      const double half = kMagnifierSide / (2.0 * kMagnifierScale);
      const QRectF source((Centre.x() - half) * sx, (Centre.y() - half) * sy, 2 * half * sx, 2 * half * sy);
      painter.drawImage(rect(), shown, source);
    }
    painter.setPen(QPen(kCoral, 1));
    painter.drawLine(width() / 2, 0, width() / 2, height());
    painter.drawLine(0, height() / 2, width(), height() / 2);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

private:
  TPictureView& view_;
};

TImageColorPickForm::TImageColorPickForm(TPictureReference& tool, QWidget* parent) : QDialog(parent), tool_(tool) {
  setObjectName(QStringLiteral("ImageColorPickForm"));
  setWindowTitle(QStringLiteral("Reference Length and Transparent Color"));
  resize(895, 474);
  BuildControls();
}

TImageColorPickForm::~TImageColorPickForm() = default;

void TImageColorPickForm::BuildControls() {
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* reference = new QGroupBox(QStringLiteral("Reference Points"), this);
  reference->setObjectName("ReferenceGB");
  auto* referenceGrid = new QGridLayout(reference);
  auto* setPoints = new QPushButton(QStringLiteral("Set Two Ref Points"), reference);
  setPoints->setObjectName("SetABPointsB");
  referenceGrid->addWidget(setPoints, 0, 0, 1, 3);
  referenceGrid->addWidget(new QLabel(QStringLiteral("Length"), reference), 1, 0);
  length_ = new QLineEdit(reference);
  length_->setObjectName("ABLengthNB");
  length_->setAlignment(Qt::AlignRight);
  // Both number boxes send key presses and focus loss through eventFilter, which commits their
  // text to the tool.
  length_->installEventFilter(this);
  referenceGrid->addWidget(length_, 1, 1);
  referenceGrid->addWidget(new QLabel(QStringLiteral("m"), reference), 1, 2);
  left->addWidget(reference);

  auto* color = new QGroupBox(QStringLiteral("Transparent Color"), this);
  color->setObjectName("ColorGB");
  auto* colorGrid = new QGridLayout(color);
  auto* setColor = new QPushButton(QStringLiteral("Set Color"), color);
  setColor->setObjectName("SetTranspColorB");
  auto* clear = new QPushButton(QStringLiteral("Clear"), color);
  clear->setObjectName("ClearButton");
  colorBox_ = new QFrame(color);
  colorBox_->setObjectName("ColorBox");
  colorBox_->setFixedSize(40, 22);
  colorBox_->setFrameShape(QFrame::Box);
  colorBox_->setAutoFillBackground(true);
  colorGrid->addWidget(setColor, 0, 0);
  colorGrid->addWidget(clear, 0, 1);
  colorGrid->addWidget(colorBox_, 0, 2);
  colorGrid->addWidget(new QLabel(QStringLiteral("Tolerance"), color), 1, 0);
  tolerance_ = new QLineEdit(color);
  tolerance_->setObjectName("ToleranceNB");
  tolerance_->setAlignment(Qt::AlignRight);
  tolerance_->installEventFilter(this);
  colorGrid->addWidget(tolerance_, 1, 1);
  left->addWidget(color);
  left->addStretch(1);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("Button1");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("Button2");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  left->addLayout(buttons);
  columns->addLayout(left);

  // The magnifier is a child of the holder but not in its layout, so it floats over the picture's
  // top-left corner and starts hidden.
  auto* back = new QWidget(this);
  back->setObjectName("BackColorBox");
  auto* backLayout = new QVBoxLayout(back);
  backLayout->setContentsMargins(0, 0, 0, 0);
  image_ = new TPictureView(tool_, back);
  backLayout->addWidget(image_);
  lupa_ = new TMagnifier(*image_, back);
  lupa_->move(8, 8);
  lupa_->hide();
  columns->addWidget(back, 1);

  // Runs after every mouse event on the view. It copies the tool's state into the controls and
  // shows the magnifier only while a reference point is being placed or a colour picked.
  image_->Changed = [this] {
    ShowTool();
    lupa_->Centre = QPointF(tool_.MovePoint.X, tool_.MovePoint.Y);
    lupa_->setVisible(tool_.IsSettingBeginpoint || tool_.IsSettingEndpoint || tool_.IsSettingTransparent);
    lupa_->update();
  };
  // The magnifier shows at once, so it is visible before the first mouse move over the picture.
  connect(setPoints, &QPushButton::clicked, this, [this] {
    tool_.SetABPointsBClick();
    lupa_->show();
  });
  connect(setColor, &QPushButton::clicked, this, [this] { tool_.SetTranspColorBClick(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    tool_.ClearButtonClick();
    ShowTool();
  });
  // textEdited fires for user edits only, not for ShowTool's setText calls, so refreshing the
  // boxes never feeds back here. Text that does not parse is left to the exit handlers.
  connect(tolerance_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const std::optional<double> value = ParseNumber(text.toStdString())) {
      tool_.ToleranceNBChange(static_cast<int>(*value));
      ShowTool();
    }
  });
  // Both boxes are committed before accept, so text not yet confirmed by Enter or a focus change
  // is still stored.
  connect(ok, &QPushButton::clicked, this, [this] {
    ABLengthNBExit();
    ToleranceNBExit();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TImageColorPickForm::ShowTool() {
  // A box that has the focus is not overwritten, so the text being typed survives the refreshes
  // that mouse moves trigger.
  if (!length_->hasFocus()) length_->setText(QString::fromStdString(tool_.LengthText));
  if (!tolerance_->hasFocus()) tolerance_->setText(QString::number(tool_.Tolerance));
  QPalette palette = colorBox_->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(tool_.ColorPicked));
  colorBox_->setPalette(palette);
  colorBox_->setVisible(tool_.ColorBoxVisible);
  image_->Refresh();
}

// The base show runs first; the tool is then activated with the view's current size before its
// state is shown.
void TImageColorPickForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  tool_.FormActivate(image_->width(), image_->height());
  ShowTool();
}

// accept, reject and Escape all end here, so the tool is closed on every way out of the dialog.
void TImageColorPickForm::done(int result) {
  tool_.FormClose();
  QDialog::done(result);
}

// The tool reads and may rewrite LengthText, so the box is refreshed from it and the view
// repainted for the new label.
void TImageColorPickForm::ABLengthNBExit() {
  tool_.LengthText = length_->text().toStdString();
  tool_.ABLengthNBExit();
  length_->setText(QString::fromStdString(tool_.LengthText));
  image_->update();
}

void TImageColorPickForm::ToleranceNBExit() {
  // Text that does not parse keeps the current tolerance. The result is clamped to 0..200, so
  // "350" stores 200.
  const int value = static_cast<int>(ParseNumber(tolerance_->text().toStdString()).value_or(tool_.Tolerance));
  tool_.Tolerance = std::clamp(value, 0, 200);
  tolerance_->setText(QString::number(tool_.Tolerance));
}

bool TImageColorPickForm::NumberKey(QLineEdit& box, QKeyEvent& key) {
  const bool isLength = &box == length_;
  // A typed minus is swallowed and a space inserted instead, so the key never enters a sign.
  if (key.text() == QStringLiteral("-")) {
    box.insert(QStringLiteral(" "));
    return true;
  }
  // Up and Down add ±1 to the parsed text, or to 0 when it does not parse, and rewrite it. The
  // tolerance also goes to the tool at once; the commit below then clamps it, so Up on 200 shows
  // 200 again.
  if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
    const double step = key.key() == Qt::Key_Up ? 1.0 : -1.0;
    const double value = ParseNumber(box.text().toStdString()).value_or(0.0) + step;
    box.setText(QString::fromStdString(FormatGeneral(value)));
    if (!isLength) tool_.ToleranceNBChange(static_cast<int>(value));
  }
  // These keys commit the box, refresh the controls and are consumed, so neither the box nor the
  // dialog acts on them further.
  if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    if (isLength) ABLengthNBExit();
    else ToleranceNBExit();
    ShowTool();
    return true;
  }
  return false;
}

bool TImageColorPickForm::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return false;
  // Key presses return NumberKey's answer. Focus loss commits the box but lets the event through,
  // so the box still loses the focus normally.
  if (event->type() == QEvent::KeyPress) return NumberKey(*box, static_cast<QKeyEvent&>(*event));
  if (event->type() == QEvent::FocusOut) {
    if (box == length_) ABLengthNBExit();
    else ToleranceNBExit();
  }
  return false;
}

}  // namespace lumira
