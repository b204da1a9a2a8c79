#include "charts/axis_tickers.h"

#include <qcustomplot.h>

#include "qtplatform/qt_text.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// A tick maker whose labels follow the axis' number pattern.
template <class Base>
class TFormattedTicker final : public Base {
public:
  explicit TFormattedTicker(std::string pattern) : pattern_(std::move(pattern)) {}

protected:
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
    if (pattern_.empty()) return Base::getTickLabel(tick, locale, formatChar, precision);
    return ToQString(FormatNumber(tick, pattern_));
  }

private:
  std::string pattern_;
};

QSharedPointer<QCPAxisTicker> CustomTicker(const TTickerSpec& spec) {
  auto ticker = QSharedPointer<QCPAxisTickerText>::create();
  for (const TAxisLabel& label : spec.CustomLabels) ticker->addTick(label.Value, ToQString(label.Text));
  ticker->setSubTickCount(0);
  return ticker;
}

QSharedPointer<QCPAxisTicker> LogTicker(const TTickerSpec& spec) {
  auto ticker = QSharedPointer<TFormattedTicker<QCPAxisTickerLog>>::create(spec.LabelFormat);
  ticker->setLogBase(10);
  return ticker;
}

QSharedPointer<QCPAxisTicker> StepTicker(const TTickerSpec& spec) {
  auto ticker = QSharedPointer<TFormattedTicker<QCPAxisTickerFixed>>::create(spec.LabelFormat);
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
  return QSharedPointer<TFormattedTicker<QCPAxisTicker>>::create(spec.LabelFormat);
}

}  // namespace lumira
