#pragma once
// TTabPages: a tab widget for rows of thousands of tabs. Its tabs are a
// TTabStrip's (a widget only for each tab in sight) over a pane that holds
// a page only for each tab whose page was shown or asked for, made then by
// the subclass (MakePage): so thousands of tabs cost widgets for what the
// user looks at. Which page the pane shows, and when, is the subclass's
// choice (ShowPage). As a tab widget, it draws the pane's frame under the
// tabs, and Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or
// Page Up to the previous.

#include <QWidget>
#include <vector>

class QStackedWidget;

namespace lumira {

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
  TTabStrip& Strip() { return *strip_; }
  const TTabStrip& Strip() const { return *strip_; }
  // The control keeps room for a row of tabs over a page `height` tall,
  // whichever page it shows, or none: it is as tall from the start as its
  // tallest page needs, and does not grow when such a page first shows.
  void ReservePageHeight(int height);

signals:
  void currentChanged(int index);

protected:
  // A tab of `text` at `index`, without a page yet.
  void InsertTab(int index, const QString& text);
  // The tab goes; its page, if it was made, leaves the pane first, so that
  // the pane shows only a page the strip then chooses, and is handed back
  // hidden for the caller to free (null: none was made).
  QWidget* TakeTab(int index);
  // The pane shows tab `index`'s page, made now if need be; the blank pane
  // for no tab.
  void ShowPage(int index);
  // The page of tab `index`, a child of `pane`.
  virtual QWidget* MakePage(int index, QWidget& pane) = 0;
  // The strip's current tab changed (before currentChanged is emitted).
  virtual void CurrentTabChanged(int index) = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  TTabStrip* strip_;
  QStackedWidget* pane_;
  QWidget* blank_;               // the pane without a page
  std::vector<QWidget*> pages_;  // each tab's, once made; children of the pane
};

}  // namespace lumira
