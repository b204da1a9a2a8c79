#include "dialogs/venue/venue_tab_control.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "venue/venue_tabs.h"

namespace lumira {

TVenueTabControl::TVenueTabControl(TVenueTabs& tabs, TMakeEditor makeEditor, QWidget* parent)
    : QTabWidget(parent), tabs_(tabs), makeEditor_(std::move(makeEditor)) {
  setObjectName("ZonesTabControl");
  QFont font = tabBar()->font();
  font.setPointSize(12);
  tabBar()->setFont(font);
  for (int i = 0; i < tabs_.Count(); ++i) Added(i);
  tabs_.SetObserver([this](TVenueTabChange change, int index) {
    const QSignalBlocker quiet(this);
    switch (change) {
      case TVenueTabChange::Added: Added(index); break;
      case TVenueTabChange::Removing: Removing(index); break;
      case TVenueTabChange::TextChanged: setTabText(index, QString::fromStdString(tabs_.At(index).Text)); break;
      case TVenueTabChange::Activated: setCurrentIndex(index); break;
    }
  });
  connect(this, &QTabWidget::currentChanged, this, [this](int index) { tabs_.SetActiveIndex(index); });
}

TVenueTabControl::~TVenueTabControl() { tabs_.SetObserver({}); }

void TVenueTabControl::Added(int index) {
  const TVenueTab& tab = tabs_.At(index);
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  if (QWidget* editor = makeEditor_ ? makeEditor_(tab, *page) : nullptr) layout->addWidget(editor);
  insertTab(index, page, QString::fromStdString(tab.Text));
}

void TVenueTabControl::Removing(int index) {
  QWidget* page = widget(index);
  removeTab(index);
  delete page;
}

}  // namespace lumira
