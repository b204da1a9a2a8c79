#pragma once
// TTabPages: a tab widget for rows of thousands of tabs. Its tabs are a
// TTabStrip's (a widget only for each tab in sight) over a pane that holds
// a page only for each tab whose page was shown or asked for, made then by
// the subclass (MakePage): so thousands of tabs cost widgets for what the
// user looks at. Which page the pane shows, and when, is the subclass's
// choice (ShowPage). A page that needs more room than the pane has (a
// narrow or short window) scrolls in it (TPageScrollArea), so that each
// of its controls can be seen and reached. As a tab widget, it draws the
// pane's frame under the tabs, and Ctrl+Tab and Ctrl+Page Down go to the
// next tab, with Shift or Page Up to the previous.

#include <QWidget>
#include <vector>

namespace lumira {

class TPageScrollArea;
class TTabStrip;

class TTabPages : public QWidget {
  Q_OBJECT

public:
  explicit TTabPages(QWidget* parent = nullptr);
  ~TTabPages() override;

  // As a tab widget's.
  int count() const;
  QString tabText(int index) const;
  int currentIndex() const;
  void setCurrentIndex(int index);
  bool isTabVisible(int index) const;
  // Tab `index`'s page, made now if it was not yet (null: no such tab).
  QWidget* widget(int index);
  // The page the pane shows (null: none, the blank pane).
  QWidget* ShownPage() const;
  // What scrolls the pane's page.
  TPageScrollArea& PaneArea() { return *scroll_; }
  TTabStrip& Strip() { return *strip_; }
  const TTabStrip& Strip() const { return *strip_; }
  // The control asks room for a row of tabs over a page `height` tall
  // and the bar that scrolls a wide one, whichever page it shows, or
  // none: it is as tall from the start as its tallest page needs, and
  // does not grow when such a page first shows. A window too short to
  // give that room makes it shorter, never cut: the page scrolls.
  void ReservePageHeight(int height);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void currentChanged(int index);

protected:
  // A tab of `text` at `index`, without a page yet.
  void InsertTab(int index, const QString& text);
  // The tab goes; its page, if it was made, leaves the pane first, so that
  // the pane shows only a page the strip then chooses, and is handed back
  // hidden for the caller to free (null: none was made).
  QWidget* TakeTab(int index);
  // The pane shows tab `index`'s page, made now if need be, from its left
  // edge; the blank pane for no tab.
  void ShowPage(int index);
  // The page of tab `index`, a child of `pane`.
  virtual QWidget* MakePage(int index, QWidget& pane) = 0;
  // The strip's current tab changed (before currentChanged is emitted).
  virtual void CurrentTabChanged(int index) = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  class TPane;

  QSize WithReservedHeight(QSize size) const;

  TTabStrip* strip_;
  TPageScrollArea* scroll_;
  TPane* pane_;
  std::vector<QWidget*> pages_;  // each tab's, once made; children of the pane
  int reservedHeight_ = 0;
};

}  // namespace lumira
