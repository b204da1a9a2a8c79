#pragma once
// TStepBoxFocus: the arrow-key step boxes hand the focus back. A box
// remembers the text field it took the focus from (BackTo; none when the
// focus came from anything else), and when a step is chosen it gives up
// the focus to that field, so a step chosen while typing in an editor's
// number field returns to the field.

#include <QObject>
#include <QPointer>
#include <vector>

class QComboBox;
class QWidget;

namespace lumira {

class TStepBoxFocus final : public QObject {
public:
  TStepBoxFocus(std::vector<QComboBox*> boxes, QObject* parent);

  // A step was chosen in `box`.
  void GiveBack(QComboBox& box);
  QWidget* BackTo() const { return backTo_; }

private:
  void FocusChanged(QWidget* old, QWidget* now);
  // `widget` is a step box or lies in one's pop-up list.
  bool InStepBox(const QWidget* widget) const;

  std::vector<QComboBox*> boxes_;
  QPointer<QWidget> backTo_;
};

}  // namespace lumira
