/*
 * Shows a row of tabs kept in the Qt-free `tabs_` list, with a widget made only for each tab that
 * `Layout()` places in sight. Each change (`Insert`, `Remove`, `SetShown`, `SetCurrent`) first
 * records the current tab, then goes through `Changed`. `Changed` queues a single deferred `Lay`
 * and emits `CurrentChanged` only if the current tab moved. `Lay` hands the strip's width to
 * `tabs_`, places reused `TTabButton`s left to right and hides the spare ones. It then sets the
 * two arrows at the right edge, which scroll `tabs_` and lay the row out at once.
 */
#include "editors/kit/tab_strip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

namespace lumira {

namespace {

// Measuring and painting start from the same option, so a tab's measured width matches the tab the
// style draws.
QStyleOptionTab TabOption(const QWidget& widget, const QString& text) {
  QStyleOptionTab option;
  option.initFrom(&widget);
  option.shape = QTabBar::RoundedNorth;
  option.text = text;
  return option;
}

int ArrowWidth(const QWidget& widget) {
  return widget.style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, &widget);
}

}  // namespace

// A tab in sight: painted as the style paints a tab bar's tab, made
// current by a press.
class TTabButton final : public QWidget {
public:
  // `WA_Hover` gives the button paint events on mouse enter and leave, so the style can show a
  // hovered tab.
  explicit TTabButton(TTabStrip& strip) : QWidget(&strip), strip_(strip) { setAttribute(Qt::WA_Hover); }

  // Buttons are reused for whichever tabs come into sight, so each layout rebinds one to its tab
  // and repaints it.
  void Set(int index, const QString& text, QStyleOptionTab::TabPosition position,
           QStyleOptionTab::SelectedPosition selected) {
    index_ = index;
    text_ = text;
    position_ = position;
    selected_ = selected;
    update();
  }
  int Index() const { return index_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionTab option = TabOption(*this, text_);
    option.position = position_;
    option.selectedPosition = selected_;
    // Selection and focus are read from the strip at paint time rather than stored by `Set`.
    option.state.setFlag(QStyle::State_Selected, index_ == strip_.Current());
    option.state.setFlag(QStyle::State_HasFocus, index_ == strip_.Current() && strip_.hasFocus());
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // `TabPressed` is emitted while the old tab is still current; `SetCurrent` emits
    // `CurrentChanged` afterwards only if the tab changes.
    if (event->button() != Qt::LeftButton) return;
    emit strip_.TabPressed(index_);
    strip_.SetCurrent(index_);
  }

private:
  TTabStrip& strip_;
  int index_ = -1;
  QString text_;
  QStyleOptionTab::TabPosition position_ = QStyleOptionTab::OnlyOneTab;
  QStyleOptionTab::SelectedPosition selected_ = QStyleOptionTab::NotAdjacent;
};

// The measuring lambda uses the strip's font and style at call time, which is why `changeEvent`
// makes `tabs_` forget its widths.
TTabStrip::TTabStrip(QWidget* parent)
    : QWidget(parent),
      tabs_([this](const std::string& text) { return MeasureTab(text); }, 2 * ArrowWidth(*this)),
      back_(new QToolButton(this)),
      forward_(new QToolButton(this)) {
  // `TabFocus` lets the keyboard's Tab key reach the strip but not a click, and the fixed vertical
  // policy keeps the row at its hinted height.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const struct {
    QToolButton* Arrow;
    Qt::ArrowType Type;
    int Step;
  } arrows[] = {{back_, Qt::LeftArrow, -1}, {forward_, Qt::RightArrow, +1}};
  for (const auto& a : arrows) {
    a.Arrow->setArrowType(a.Type);
    a.Arrow->setAutoRepeat(true);
    // The arrows take no focus, so clicking them leaves the arrow keys working on the strip. They
    // stay hidden until `Lay` finds that not all tabs fit.
    a.Arrow->setFocusPolicy(Qt::NoFocus);
    a.Arrow->hide();
    connect(a.Arrow, &QToolButton::clicked, this, [this, step = a.Step] {
      tabs_.Scroll(step);
      // `Lay` runs here directly rather than through `LayoutLater`, so each auto-repeat step shows
      // at once.
      Lay();
    });
  }
}

TTabStrip::~TTabStrip() = default;

QString TTabStrip::Text(int index) const { return QString::fromStdString(tabs_.Text(index)); }

void TTabStrip::Insert(int index, const QString& text) {
  const int current = Current();
  tabs_.Insert(index, text.toStdString());
  // The minimum height jumps from 0 to `TabHeight` with the first tab, and `Remove` drops it back
  // when the last tab goes.
  if (Count() == 1) updateGeometry();
  Changed(current);
}

void TTabStrip::Remove(int index) {
  const int current = Current();
  tabs_.Remove(index);
  if (Count() == 0) updateGeometry();
  Changed(current);
}

void TTabStrip::SetText(int index, const QString& text) {
  tabs_.SetText(index, text.toStdString());
  LayoutLater();
}

void TTabStrip::SetShown(int index, bool shown) {
  const int current = Current();
  tabs_.SetShown(index, shown);
  Changed(current);
}

void TTabStrip::SetCurrent(int index) {
  const int current = Current();
  tabs_.SetCurrent(index);
  Changed(current);
}

std::vector<const QWidget*> TTabStrip::ButtonsInSight() {
  // A pending layout runs first, so the buttons returned reflect every change made so far.
  if (layoutQueued_) Lay();
  std::vector<const QWidget*> shown;
  for (const TTabButton* button : buttons_) {
    if (!button->isHidden()) shown.push_back(button);
  }
  return shown;
}

int TTabStrip::TabAt(const QPoint& pos) const {
  // The arrows are not `TTabButton`s, so a point over them gives -1.
  const auto* button = dynamic_cast<const TTabButton*>(childAt(pos));
  return button != nullptr ? button->Index() : -1;
}

// The hint is only the minimum, never the width of all tabs, which with thousands of tabs would be
// huge.
QSize TTabStrip::sizeHint() const { return minimumSizeHint(); }

// No height while there is no tab, as a tab bar.
QSize TTabStrip::minimumSizeHint() const { return {2 * ArrowWidth(*this), Count() > 0 ? TabHeight() : 0}; }

void TTabStrip::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    tabs_.ForgetWidths();
    updateGeometry();
    LayoutLater();
  }
  QWidget::changeEvent(event);
}

void TTabStrip::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: Step(-1); break;
    case Qt::Key_Right: Step(+1); break;
    case Qt::Key_Home: SetCurrent(tabs_.ShownFrom(0, +1)); break;
    case Qt::Key_End: SetCurrent(tabs_.ShownFrom(Count() - 1, -1)); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void TTabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Lay();
}

void TTabStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Lay();
}

void TTabStrip::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // Vertical turns win over horizontal ones, and a positive turn (wheel up) goes back one tab. The
  // event is accepted even at zero so it does not reach a parent.
  const int turn = delta.y() != 0 ? delta.y() : delta.x();
  if (turn != 0) Step(turn > 0 ? -1 : +1);
  event->accept();
}

// The size of a tab of `text`, as the style sizes a tab bar's.
QSize TTabStrip::TabSize(const QString& text) const {
  const QStyleOptionTab option = TabOption(*this, text);
  // The text width plus the style's horizontal padding, and the font height plus its vertical
  // padding, are then grown by the style into a full tab's size.
  const QSize content(fontMetrics().size(Qt::TextShowMnemonic, text).width() +
                          style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this),
                      fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, content, this);
}

int TTabStrip::MeasureTab(const std::string& text) const { return TabSize(QString::fromStdString(text)).width(); }

// Only the height is used, which depends on the font rather than the text.
int TTabStrip::TabHeight() const { return TabSize(QStringLiteral("X")).height(); }

void TTabStrip::Step(int step) {
  // The search starts one step past the current tab, going that way. From tab 3 with step +1, it
  // looks at 4 and then on; finding no shown tab leaves the current tab as it is.
  if (const int next = tabs_.ShownFrom(Current() + step, step); next >= 0) SetCurrent(next);
}

void TTabStrip::Changed(int current) {
  LayoutLater();
  if (Current() != current) emit CurrentChanged(Current());
}

void TTabStrip::LayoutLater() {
  // Only the first change of a run queues a call. The call checks the flag because a resize or
  // `ButtonsInSight` may have laid out the row and cleared the flag already.
  if (std::exchange(layoutQueued_, true)) return;
  QMetaObject::invokeMethod(
      this, [this] { if (layoutQueued_) Lay(); }, Qt::QueuedConnection);
}

void TTabStrip::Lay() {
  layoutQueued_ = false;
  ++layouts_;
  tabs_.SetWidth(width());
  const TTabsInSight::TSight sight = tabs_.Layout();
  while (buttons_.size() < sight.Tabs.size()) buttons_.push_back(new TTabButton(*this));
  int x = 0;
  const int last = static_cast<int>(sight.Tabs.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    const int index = sight.Tabs[static_cast<std::size_t>(k)];
    // A tab counts as the row's beginning or end only when no hidden tab lies beyond it on that
    // side.
    const bool first = k == 0 && !sight.BackEnabled;
    const bool end = k == last && !sight.ForwardEnabled;
    const auto position = first && end ? QStyleOptionTab::OnlyOneTab
                          : first      ? QStyleOptionTab::Beginning
                          : end        ? QStyleOptionTab::End
                                       : QStyleOptionTab::Middle;
    const auto selected = k > 0 && sight.Tabs[static_cast<std::size_t>(k) - 1] == Current()
                              ? QStyleOptionTab::PreviousIsSelected
                          : k < last && sight.Tabs[static_cast<std::size_t>(k) + 1] == Current()
                              ? QStyleOptionTab::NextIsSelected
                              : QStyleOptionTab::NotAdjacent;
    TTabButton& button = *buttons_[static_cast<std::size_t>(k)];
    button.Set(index, Text(index), position, selected);
    const int width = tabs_.Width(index);
    button.setGeometry(x, 0, width, height());
    button.show();
    // With widths 80 and 60, the second button starts at x=80.
    x += width;
  }
  for (std::size_t k = sight.Tabs.size(); k < buttons_.size(); ++k) buttons_[k]->hide();
  const int arrow = ArrowWidth(*this);
  // The arrows sit over the row's right end and are raised above any tab buttons beneath them.
  back_->setGeometry(width() - 2 * arrow, 0, arrow, height());
  forward_->setGeometry(width() - arrow, 0, arrow, height());
  back_->setEnabled(sight.BackEnabled);
  forward_->setEnabled(sight.ForwardEnabled);
  back_->setVisible(sight.Arrows);
  forward_->setVisible(sight.Arrows);
  if (sight.Arrows) {
    back_->raise();
    forward_->raise();
  }
}

}  // namespace lumira
