#pragma once
// TTabStrip: one row of tabs, as a tab bar shows them, that may hold
// thousands: a tab button (a widget) is made only for each tab in sight,
// and two arrows at the row's end scroll the rest into sight when they do
// not all fit. The tabs themselves are the Qt-free TTabsInSight's list of
// texts, so adding or removing thousands costs no widget work; the row is
// laid out once after the changes, when the events in progress have ended.
//
// As a tab bar: a press on a tab makes it current; with the keyboard focus,
// Left, Right, Home and End move the current tab among those shown, and so
// does the wheel; the arrows repeat while held.

#include <QWidget>
#include <vector>

#include "editing/tabs_in_sight.h"

class QToolButton;

namespace lumira {

class TTabButton;

class TTabStrip final : public QWidget {
  Q_OBJECT

public:
  explicit TTabStrip(QWidget* parent = nullptr);
  ~TTabStrip() override;

  int Count() const { return tabs_.Count(); }
  QString Text(int index) const;
  bool Shown(int index) const { return tabs_.Shown(index); }
  int Current() const { return tabs_.Current(); }

  void Insert(int index, const QString& text);
  void Remove(int index);
  void SetText(int index, const QString& text);
  void SetShown(int index, bool shown);
  void SetCurrent(int index);
  // The current tab moves to the next (or previous, -1) shown one.
  void Step(int step);

  // The tab buttons in sight now (laid out first if a change waits).
  std::vector<const QWidget*> ButtonsInSight();
  // The tab whose button is at `pos`, or -1.
  int TabAt(const QPoint& pos) const;
  const QToolButton& BackArrow() const { return *back_; }
  const QToolButton& ForwardArrow() const { return *forward_; }
  // How often the row was laid out: once after each run of changes.
  int Layouts() const { return layouts_; }
  // The height of the row once it has a tab (empty, it takes none).
  int TabHeight() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // Any change of the current tab (-1: no tab).
  void CurrentChanged(int index);
  // A left press on a tab, before it is made current (if it was not).
  void TabPressed(int index);

protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  QSize TabSize(const QString& text) const;
  int MeasureTab(const std::string& text) const;
  void Changed(int current);
  void LayoutLater();
  void Lay();

  TTabsInSight tabs_;
  QToolButton* back_ = nullptr;
  QToolButton* forward_ = nullptr;
  std::vector<TTabButton*> buttons_;  // children; as many as were once in sight
  bool layoutQueued_ = false;
  int layouts_ = 0;
};

}  // namespace lumira
