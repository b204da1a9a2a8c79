#pragma once
// Bars with a colour of their own for each bar (the distribution chart
// colours each level band like the map).

#include <QVector>
#include <qcustomplot.h>

namespace lumira {

class TColoredBars : public QCPBars {
public:
  TColoredBars(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPBars(keyAxis, valueAxis) {}
  // One colour per bar in ascending key order; bars beyond take the brush.
  void SetBarColors(QVector<QColor> colors) { colors_ = std::move(colors); }

protected:
  void draw(QCPPainter* painter) override;

private:
  QColor ColorAt(qsizetype index) const;

  QVector<QColor> colors_;
};

}  // namespace lumira
