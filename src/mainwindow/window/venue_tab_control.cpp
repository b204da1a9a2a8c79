/*
 * Keeps a QTabWidget in step with TVenueTabs through the observer set in the constructor and
 * cleared in the destructor. Each change from the model is applied to the widget with mirroring_
 * set, so any currentChanged the widget emits meanwhile is not sent back to the model. A tab the
 * user picks is sent back.
 */
#include "mainwindow/window/venue_tab_control.h"

#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "venue/venue_tabs.h"

namespace lumira {

namespace {

QString Text(const TVenueTab& tab) { return QString::fromStdString(tab.Text); }

}  // namespace

TVenueTabControl::TVenueTabControl(TVenueTabs& tabs, QWidget& parent) : tabs_(tabs), widget_(new QTabWidget(&parent)) {
  widget_->setObjectName(QStringLiteral("ZonesTabControl"));
  widget_->setUsesScrollButtons(true);
  QFont font = widget_->tabBar()->font();
  font.setPointSize(12);
  widget_->tabBar()->setFont(font);
  tabs_.SetObserver([this](TVenueTabChange change, int index) {
    switch (change) {
      case TVenueTabChange::Added: Added(index); break;
      case TVenueTabChange::Removing: Removing(index); break;
      case TVenueTabChange::TextChanged: widget_->setTabText(index, Text(tabs_.At(index))); break;
      case TVenueTabChange::Activated:
        mirroring_ = true;
        widget_->setCurrentIndex(index);
        mirroring_ = false;
        break;
    }
  });
  // The index check skips the write when the model already has that tab active.
  connect(widget_, &QTabWidget::currentChanged, this, [this](int index) {
    if (!mirroring_ && index != tabs_.ActiveIndex()) tabs_.SetActiveIndex(index);
  });
}

TVenueTabControl::~TVenueTabControl() { tabs_.SetObserver({}); }

void TVenueTabControl::Added(int index) {
  auto* page = new QScrollArea(widget_);
  page->setFrameShape(QFrame::NoFrame);
  if (IEditorFrame* editor = tabs_.At(index).Editor) {
    // The first maker that returns a widget wins. An editor that no maker knows, or a tab with no
    // editor, leaves the page an empty scroll area.
    for (const TPageMaker& make : makers_) {
      if (QWidget* content = make(*editor, *page)) {
        page->setWidget(content);
        // The whole frame shows: the panel above the viewport makes room.
        page->setMinimumHeight(content->height() + 2);
        break;
      }
    }
  }
  // Inserting the first tab into an empty QTabWidget makes it current and emits currentChanged,
  // which must not be written back to the model.
  mirroring_ = true;
  widget_->insertTab(index, page, Text(tabs_.At(index)));
  mirroring_ = false;
}

void TVenueTabControl::Removing(int index) {
  QWidget* page = widget_->widget(index);
  mirroring_ = true;
  widget_->removeTab(index);
  mirroring_ = false;
  if (page != nullptr) {
    // The page is hidden at once so it leaves the screen before its deferred deletion.
    page->hide();
    page->deleteLater();
  }
}

void TVenueTabControl::SetTabVisible(int index, bool visible) {
  // Indices outside the widget's tabs are ignored.
  if (index >= 0 && index < widget_->count()) widget_->setTabVisible(index, visible);
}

}  // namespace lumira
