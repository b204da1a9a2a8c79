#pragma once
// TVenueTabControl: the venue tabs on screen (ZonesTabControl), one page
// per tab of the venue-tab list it mirrors, each page holding its
// object's editor frame. The page's editor is made by `makeEditor` for
// the tab (null: an empty page).

#include <QTabWidget>
#include <functional>

namespace lumira {

struct TVenueTab;
class TVenueTabs;

class TVenueTabControl final : public QTabWidget {
  Q_OBJECT

public:
  using TMakeEditor = std::function<QWidget*(const TVenueTab& tab, QWidget& page)>;

  TVenueTabControl(TVenueTabs& tabs, TMakeEditor makeEditor, QWidget* parent = nullptr);
  ~TVenueTabControl() override;

private:
  void Added(int index);
  void Removing(int index);

  TVenueTabs& tabs_;
  TMakeEditor makeEditor_;
};

}  // namespace lumira
