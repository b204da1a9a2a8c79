#pragma once
// TVenueTabControl: the venue tabs on screen (ZonesTabControl). It mirrors
// TVenueTabs (venue/venue_tabs.h): a tab per zone and per ornament, in
// creation order, with the tab's text; each page holds the object's
// editor widget, which the page makers give for the editor they know. A
// tab the user picks becomes the active tab of TVenueTabs; a removed
// tab's page is deleted once the event that removed it has ended.

#include <QObject>
#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace lumira {

class IEditorFrame;
class TVenueTabs;

class TVenueTabControl final : public QObject {
public:
  // Makes the page widget of an editor, or null when it is not of the
  // maker's kind.
  using TPageMaker = std::function<QWidget*(IEditorFrame& editor, QWidget& parent)>;

  TVenueTabControl(TVenueTabs& tabs, QWidget& parent);
  ~TVenueTabControl() override;

  void AddPageMaker(TPageMaker maker) { makers_.push_back(std::move(maker)); }
  QTabWidget& Widget() { return *widget_; }
  void SetTabVisible(int index, bool visible);

private:
  void Added(int index);
  void Removing(int index);

  TVenueTabs& tabs_;
  QTabWidget* widget_;
  std::vector<TPageMaker> makers_;
  bool mirroring_ = false;
};

}  // namespace lumira
