#pragma once
// TFlowRowLayout: a row of controls that wraps onto further lines when the
// width is too small for all of them, so every control keeps its size hint
// (and its whole caption) at any width down to the widest control's.

#include <QLayout>
#include <memory>
#include <vector>

namespace lumira {

class TFlowRowLayout final : public QLayout {
public:
  explicit TFlowRowLayout(int spacing = 6);
  ~TFlowRowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  // Lays the items out in `rect` (when `place`) and gives the height used.
  int Flow(const QRect& rect, bool place) const;

  std::vector<std::unique_ptr<QLayoutItem>> items_;
  int gap_;
};

}  // namespace lumira
