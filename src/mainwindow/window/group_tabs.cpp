#include "mainwindow/window/group_tabs.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace lumira {
namespace {

constexpr const char* kTagObject = "TagObject";
constexpr int kTabFontSize = 12;

}  // namespace

QBoxLayout& ColumnOf(QWidget& widget) {
  if (auto* column = qobject_cast<QBoxLayout*>(widget.layout())) return *column;
  auto* column = new QVBoxLayout(&widget);
  column->setContentsMargins(0, 0, 0, 0);
  return *column;
}

QTabWidget& GroupTabControl(QWidget& page, const char* name) {
  if (auto* tabs = page.findChild<QTabWidget*>(name)) return *tabs;
  auto* tabs = new QTabWidget(&page);
  tabs->setObjectName(name);
  QFont font = tabs->tabBar()->font();
  font.setPointSize(kTabFontSize);
  tabs->tabBar()->setFont(font);
  ColumnOf(page).addWidget(tabs, 1);
  return *tabs;
}

void SetTabObject(QWidget& tabPage, TObject* object) {
  tabPage.setProperty(kTagObject, object != nullptr ? QVariant::fromValue<void*>(object) : QVariant());
}

TObject* TabObject(const QWidget* tabPage) {
  return tabPage != nullptr ? static_cast<TObject*>(tabPage->property(kTagObject).value<void*>()) : nullptr;
}

int TabOf(const QTabWidget& tabs, const TObject& object) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (TabObject(tabs.widget(i)) == &object) return i;
  }
  return -1;
}

}  // namespace lumira
