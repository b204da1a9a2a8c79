#pragma once
// TPageScrollArea: a frame for a page that may need more room than it is
// given, as an editor of fixed width does in a narrow window, or a tall
// one in a short window. The page fills the area, and is never smaller
// than its least size: where it does not fit, it scrolls, with a bar only
// while it does not (its holder keeps room for the page's usual height,
// so the bar up and down is for a window too short for it). A control
// that takes the keyboard focus (Tab, a shortcut, the program) is
// scrolled into sight, so that every control of the page can be reached
// from the keyboard; a press of the mouse leaves the page where it is, the
// pointer being on what it pressed.

#include <QScrollArea>

namespace lumira {

class TPageScrollArea final : public QScrollArea {
public:
  explicit TPageScrollArea(QWidget* parent = nullptr);

  // The height the sideways bar takes when it shows.
  int BarHeight() const;
  // A control of the page scrolled into sight, whole where it fits, its
  // beginning where it does not.
  void BringIntoSight(const QWidget& control);
  // The page shows from its top left corner.
  void ToStart();

private:
  void FocusChanged(QWidget* now);
};

}  // namespace lumira
