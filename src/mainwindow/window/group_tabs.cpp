/*
 * Holds one tab per group object, each with a lazily built editor page, on top of the editor kit's
 * tab pages. Tabs live in tabs_ in strip order, and each object's Tag mirrors its index, so every
 * insert or removal renumbers the Tags that follow. The pane is never switched directly. Changes
 * of tab or visibility queue a single ShowCurrent for the next event loop pass, and that call
 * builds only the page finally current, and only while the control is on screen.
 */
#include "mainwindow/window/group_tabs.h"

#include <QBoxLayout>
#include <QPointer>
#include <algorithm>

#include "clusters/clusters.h"
#include "editors/kit/tab_strip.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

QBoxLayout& ColumnOf(QWidget& widget) {
  if (auto* column = qobject_cast<QBoxLayout*>(widget.layout())) return *column;
  auto* column = new QVBoxLayout(&widget);
  column->setContentsMargins(0, 0, 0, 0);
  return *column;
}

// A tab's editor and, once made, its frame: the frame goes first, then
// the editor it shows.
class TGroupTabControl::TPage final : public QObject {
public:
  TPage(std::unique_ptr<TGroupEditor> editor, QObject& parent) : QObject(&parent), editor_(std::move(editor)) {}
  // The frame is deleted before editor_, so it never outlives the presenter it shows. If the pane
  // already deleted it, the QPointer is null and this does nothing.
  ~TPage() override { delete frame_; }

  QWidget* MakeFrame(QWidget& pane) {
    frame_ = editor_->MakeFrame(pane);
    return frame_;
  }

private:
  std::unique_ptr<TGroupEditor> editor_;
  QPointer<QWidget> frame_;  // a child of the pane, which may go first
};

TGroupTabControl::TGroupTabControl(QWidget* parent) : TTabPages(parent) {}

TGroupTabControl::~TGroupTabControl() = default;

TGroupTabControl& TGroupTabControl::On(QWidget& page, const char* name) {
  // Arrays and clusters share a page this way: whichever asks first makes the control, and the
  // other finds it by name. A child of that name that is not a group tab control is passed over.
  if (auto* tabs = dynamic_cast<TGroupTabControl*>(page.findChild<QWidget*>(name))) return *tabs;
  auto* tabs = new TGroupTabControl(&page);
  tabs->setObjectName(name);
  ColumnOf(page).addWidget(tabs, 1);
  return *tabs;
}

void TGroupTabControl::Add(TControl3D& object, std::unique_ptr<TGroupEditor> editor) {
  // The tab is listed before the strip has it, which makes a first tab
  // current at once.
  const int index = count();
  // The page is a child of the control, so it, and with it the editor, goes when the control goes.
  tabs_.push_back({&object, GroupTabCaption(object), new TPage(std::move(editor), *this)});
  // The Tag is what IndexOf tries first.
  object.SetTag(index);
  InsertTab(index, QString::fromStdString(tabs_.back().Caption));
  setCurrentIndex(index);
}

void TGroupTabControl::Release(const TControl3D& object) {
  const int index = IndexOf(object);
  if (index >= 0) Take(index).Page->deleteLater();
}

// Unlike Release, this deletes at once, so no event may still be running on the page's widgets.
void TGroupTabControl::Drop(int index) { delete Take(index).Page; }

// Removing index 2 of five tabs moves tabs 3 and 4 down to 2 and 3, and their objects' Tags are
// rewritten to match. The tab is returned by copy, so the caller still holds its Page.
TGroupTabControl::TTab TGroupTabControl::Take(int index) {
  const TTab tab = tabs_[static_cast<std::size_t>(index)];
  tabs_.erase(tabs_.begin() + index);
  // The tabs after it moved down by one.
  for (std::size_t i = static_cast<std::size_t>(index); i < tabs_.size(); ++i) tabs_[i].Object->SetTag(static_cast<int>(i));
  // The frame stays with the page, hidden, until the page goes.
  TakeTab(index);
  return tab;
}

void TGroupTabControl::Sort() {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    TTab& tab = tabs_[i];
    const int index = static_cast<int>(i);
    std::string caption = GroupTabCaption(*tab.Object);
    // A group that yields no caption keeps its old text and its old Tag.
    if (caption.empty()) continue;
    tab.Object->SetTag(index);
    // The strip's text is only rewritten when the caption really changed.
    if (caption == tab.Caption) continue;
    tab.Caption = std::move(caption);
    Strip().SetText(index, QString::fromStdString(tab.Caption));
  }
}

int TGroupTabControl::IndexOf(const TControl3D& object) const {
  // A negative Tag wraps to a huge size_t and fails the bounds test, as does a stale one pointing
  // at another object. Either case falls back to a linear search.
  const auto tagged = static_cast<std::size_t>(object.Tag());
  if (tagged < tabs_.size() && tabs_[tagged].Object == &object) return static_cast<int>(tagged);
  const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const TTab& tab) { return tab.Object == &object; });
  return it != tabs_.end() ? static_cast<int>(it - tabs_.begin()) : -1;
}

TObject* TGroupTabControl::ObjectAt(int index) const {
  // currentIndex() is -1 with no tabs, which gives null here.
  return index >= 0 && index < static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(index)].Object : nullptr;
}

void TGroupTabControl::HideAll() {
  for (int i = 0; i < count(); ++i) Strip().SetShown(i, false);
  // Queued rather than shown now, so the Show calls that follow decide what the pane ends up with.
  ShowCurrentLater();
}

bool TGroupTabControl::Show(const TControl3D& object, bool choose) {
  const int index = IndexOf(object);
  if (index < 0) return false;
  Strip().SetShown(index, true);
  if (choose) setCurrentIndex(index);
  ShowCurrentLater();
  return true;
}

// The page keeps the frame it makes, so it is deleted with the page.
QWidget* TGroupTabControl::MakePage(int index, QWidget& pane) {
  return tabs_[static_cast<std::size_t>(index)].Page->MakeFrame(pane);
}

void TGroupTabControl::showEvent(QShowEvent* event) {
  // Whatever was held back while off screen is shown now.
  ShowCurrent();
  TTabPages::showEvent(event);
}

void TGroupTabControl::ShowCurrentLater() {
  // Only the first request in a burst queues a call. A command making a hundred tabs current in
  // turn runs ShowCurrent once.
  if (std::exchange(paneQueued_, true)) return;
  QMetaObject::invokeMethod(this, [this] { ShowCurrent(); }, Qt::QueuedConnection);
}

void TGroupTabControl::ShowCurrent() {
  // Cleared first, so a tab change made inside ShowPage can queue again.
  paneQueued_ = false;
  const int current = currentIndex();
  const bool shown = current >= 0 && isTabVisible(current);
  // The blank pane costs nothing; a page waits until the control shows.
  if (shown && !isVisible()) return;
  // -1 leaves the pane blank.
  ShowPage(shown ? current : -1);
}

}  // namespace lumira
