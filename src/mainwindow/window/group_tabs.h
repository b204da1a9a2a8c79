#pragma once
// The tab controls that hold the editors of line arrays, clusters and
// beam-steering columns: one per page, made by whichever of them comes
// first, its tab texts in 12-point type. Each tab's page carries the
// object its editor edits (the tab's tag object), the same way for every
// kind, so that any of them can tell what a tab holds. A tab reads
// "Array n", "Cluster n" or "Beam Steering n" for its object, whose Tag is
// the tab's index.

class QBoxLayout;
class QTabWidget;
class QWidget;

namespace lumira {

class TControl3D;
class TObject;

// The widget's box layout, a margin-less vertical one made when it has none.
QBoxLayout& ColumnOf(QWidget& widget);

// The tab control of this name on `page`, made when the page has none yet.
QTabWidget& GroupTabControl(QWidget& page, const char* name);

void SetTabObject(QWidget& tabPage, TObject* object);
// The object a tab's page stands for, or null.
TObject* TabObject(const QWidget* tabPage);
// The index of the tab whose object is `object`, or -1.
int TabOf(const QTabWidget& tabs, const TObject& object);

// `page` becomes the object's tab, the active one.
void AddGroupTab(QTabWidget& tabs, QWidget& page, TControl3D& object);
// The object's tab goes, its page once the event under way has ended;
// nothing when it has no tab.
void ReleaseGroupTab(QTabWidget& tabs, const TObject& object);
// Every tab's text and its object's Tag follow the tab order.
void SortGroupTabs(QTabWidget& tabs);

// Every tab hidden: the selection shows its groups' tabs again one by one.
void HideGroupTabs(QTabWidget& tabs);
// The object's tab made visible and, with `choose`, the active one (the
// tab bar scrolls to it); false when it has no tab.
bool ShowGroupTab(QTabWidget& tabs, const TObject& object, bool choose);

}  // namespace lumira
