#include "charts/axis_tickers.h"

#include <QFontMetrics>
#include <qcustomplot.h>

#include <cmath>
#include <limits>

#include "qtplatform/qt_text.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// The ticks whose labels have room: away from the axis' ends and from the
// label kept before (ticks come in ascending order). A tick without a text
// takes no room and stays, for its grid line.
template <class Extent>
QVector<double> TicksWithRoom(const QVector<double>& ticks, const QCPRange& range, const TTickerSpec& spec,
                              Extent extent) {
  const double low = AxisScaled(range.lower, spec.Logarithmic);
  const double high = AxisScaled(range.upper, spec.Logarithmic);
  if (spec.Length <= 0 || !(high > low)) return ticks;
  const double pixelsPerUnit = spec.Length / (high - low);
  QVector<double> kept;
  double lastEnd = -std::numeric_limits<double>::infinity();
  for (const double tick : ticks) {
    const int size = extent(tick);
    if (size == 0) {
      kept.push_back(tick);
      continue;
    }
    const double at = (AxisScaled(tick, spec.Logarithmic) - low) * pixelsPerUnit;
    if (at < spec.LowEndRoom || at > spec.Length - spec.HighEndRoom || at - size / 2.0 < lastEnd + spec.LabelGap) {
      continue;
    }
    kept.push_back(tick);
    lastEnd = at + size / 2.0;
  }
  return kept;
}

// A tick maker whose labels follow the axis' number pattern (the base's
// own labels when it has none) and whose ticks have room for them.
template <class Base>
class TFormattedTicker final : public Base {
public:
  explicit TFormattedTicker(const TTickerSpec& spec) : spec_(spec) {}

protected:
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
    if (spec_.LabelFormat.empty()) return Base::getTickLabel(tick, locale, formatChar, precision);
    return ToQString(FormatNumber(tick, spec_.LabelFormat));
  }
  // Ticks come before their labels: the labels are measured here with the
  // axis' pattern and a plain locale.
  QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
    const QFontMetrics metrics(spec_.LabelFont);
    const auto extent = [this, &metrics](double tick) {
      const QString label = getTickLabel(tick, QLocale::c(), 'g', 6);
      if (label.isEmpty()) return 0;
      return spec_.Vertical ? metrics.height() : metrics.horizontalAdvance(label);
    };
    return TicksWithRoom(Base::createTickVector(tickStep, range), range, spec_, extent);
  }

private:
  TTickerSpec spec_;
};

QSharedPointer<QCPAxisTicker> CustomTicker(const TTickerSpec& spec) {
  TTickerSpec own = spec;
  own.LabelFormat.clear();  // the items' texts
  auto ticker = QSharedPointer<TFormattedTicker<QCPAxisTickerText>>::create(own);
  for (const TAxisLabel& label : spec.CustomLabels) ticker->addTick(label.Value, ToQString(label.Text));
  ticker->setSubTickCount(0);
  return ticker;
}

QSharedPointer<QCPAxisTicker> LogTicker(const TTickerSpec& spec) {
  auto ticker = QSharedPointer<TFormattedTicker<QCPAxisTickerLog>>::create(spec);
  ticker->setLogBase(10);
  return ticker;
}

QSharedPointer<QCPAxisTicker> StepTicker(const TTickerSpec& spec) {
  auto ticker = QSharedPointer<TFormattedTicker<QCPAxisTickerFixed>>::create(spec);
  ticker->setTickStep(spec.Increment);
  if (spec.MaxTicks > 0) {
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    ticker->setTickCount(spec.MaxTicks);
  } else {
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
  }
  return ticker;
}

}  // namespace

QSharedPointer<QCPAxisTicker> MakeTicker(const TTickerSpec& spec) {
  if (!spec.CustomLabels.empty()) return CustomTicker(spec);
  if (spec.Logarithmic) return LogTicker(spec);
  if (spec.Increment > 0) return StepTicker(spec);
  return QSharedPointer<TFormattedTicker<QCPAxisTicker>>::create(spec);
}

}  // namespace lumira
