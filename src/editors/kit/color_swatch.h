#pragma once
// TColorSwatch: a clickable box filled with its colour (the colour
// rectangles of the editor rows and frames). The frame binder colours it
// through its palette's window colour and passes its clicks; a child (a
// number, a check box) may stand over it.

#include <QAbstractButton>

namespace lumira {

class TColorSwatch final : public QAbstractButton {
public:
  explicit TColorSwatch(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {24, 18}; }

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumira
