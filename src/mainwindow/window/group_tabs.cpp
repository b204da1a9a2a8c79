#include "mainwindow/window/group_tabs.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

#include "clusters/clusters.h"
#include "platform/scene3d/control3d.h"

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

void AddGroupTab(QTabWidget& tabs, QWidget& page, TControl3D& object) {
  SetTabObject(page, &object);
  const int index = tabs.addTab(&page, QString::fromStdString(GroupTabCaption(object)));
  tabs.setCurrentIndex(index);
  object.SetTag(index);
}

void ReleaseGroupTab(QTabWidget& tabs, const TObject& object) {
  const int index = TabOf(tabs, object);
  if (index < 0) return;
  QWidget* page = tabs.widget(index);
  tabs.removeTab(index);
  SetTabObject(*page, nullptr);
  page->hide();
  page->deleteLater();
}

void SortGroupTabs(QTabWidget& tabs) {
  for (int i = 0; i < tabs.count(); ++i) {
    auto* object = dynamic_cast<TControl3D*>(TabObject(tabs.widget(i)));
    if (object == nullptr) continue;
    const std::string caption = GroupTabCaption(*object);
    if (caption.empty()) continue;
    object->SetTag(i);
    tabs.setTabText(i, QString::fromStdString(caption));
  }
}

void HideGroupTabs(QTabWidget& tabs) {
  for (int i = 0; i < tabs.count(); ++i) tabs.setTabVisible(i, false);
}

bool ShowGroupTab(QTabWidget& tabs, const TObject& object, bool choose) {
  const int index = TabOf(tabs, object);
  if (index < 0) return false;
  tabs.setTabVisible(index, true);
  if (choose) tabs.setCurrentIndex(index);
  return true;
}

}  // namespace lumira
