/*
 * Builds the distribution page: a bar chart of level counts beside a steps combo box, three
 * statistics labels and an expand button. Show fills the labels, the bar series and both axes from
 * a TLevelDistribution. The combo and the button only report to the host, which chooses the step
 * and then calls Show or ShowStep. UpdateMarks decides, from the current step and the chart's
 * width, whether every bar or every second bar gets a mark; it runs after each Show and on every
 * chart resize.
 */
#include "mainwindow/result_views/distribution_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/chart.h"
#include "charts/resize_watch.h"
#include "dialogs/named_widget.h"
#include "results/level_distribution.h"
#include "results/level_scale.h"

namespace lumira {

namespace {

constexpr TAlphaColor kAxisTextColor = 0xFFDDDDDD;
constexpr TAlphaColor kChartBackground = 0xFF2A2D31;
// The axis minimum goes far down first so that any maximum can be set.
constexpr double kAxisFloor = -1000;
constexpr double kHeadroom = 1.15;


}  // namespace

TDistributionPanel::TDistributionPanel(QWidget& page, IDistributionPanelHost& host)
    : panel_(new QWidget(&page)),
      chart_(new TChart(panel_)),
      steps_(new QComboBox(panel_)),
      average_(Named(new QLabel(panel_), "AvLabel")),
      plus_(Named(new QLabel(panel_), "AvpluSTD")),
      minus_(Named(new QLabel(panel_), "AvminusSTD")),
      expand_(new QToolButton(panel_)) {
  panel_->setObjectName("PanelDistribution");
  chart_->setObjectName("DistributionChart");
  steps_->setObjectName("DistributionComboBox");
  for (std::string_view item : kDistributionStepsItems) {
    steps_->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  }
  // The second item is selected before any handler is connected, so the host is not told of it.
  steps_->setCurrentIndex(1);
  expand_->setObjectName("ExpandPath");
  expand_->setText(QStringLiteral("\u2197"));
  expand_->setToolTip(QStringLiteral("Expand"));
  chart_->SetPanelColor(kChartBackground);
  chart_->SetBackColor(kChartBackground);
  // The chart stays hidden until Show receives a visible distribution.
  chart_->setVisible(false);
  // The tab's height is the configuration panel's: the chart takes what
  // it is given and asks for no more.
  chart_->setMinimumSize(120, 60);
  chart_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  TChartSeries& bars = chart_->AddSeries(TSeriesKind::skBar);
  bars.SetTitle("Series1");
  TChartAxis& levels = chart_->BottomAxis();
  levels.SetLabelColor(kAxisTextColor);
  levels.SetIncrement(1);
  chart_->LeftAxis().SetLabelColor(kAxisTextColor);

  auto* side = new QVBoxLayout();
  side->addWidget(steps_);
  side->addWidget(average_);
  side->addWidget(plus_);
  side->addWidget(minus_);
  side->addStretch(1);
  side->addWidget(expand_, 0, Qt::AlignRight);
  auto* row = new QHBoxLayout(panel_);
  row->addWidget(chart_, 1);
  row->addLayout(side);
  auto* pageLayout = new QVBoxLayout(&page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(panel_);

  // The host receives the item's text, not its index.
  connections_.push_back(QObject::connect(steps_, &QComboBox::currentTextChanged, [&host](const QString& t) {
    host.DistributionStepChosen(t.toStdString());
  }));
  connections_.push_back(QObject::connect(expand_, &QToolButton::clicked, [&host] { host.ExpandDistribution(); }));
  // Marks depend on the chart's width, so they are worked out again on each resize.
  WhenResized(*chart_, [this] { UpdateMarks(); });
}

TDistributionPanel::~TDistributionPanel() {
  // The lambdas have no context object and capture the host and this, so they are cut here rather
  // than left on widgets the page still owns.
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

void TDistributionPanel::Show(const TLevelDistribution& d, int stepsdB) {
  // Stored for UpdateMarks, which also runs on resize.
  stepsdB_ = stepsdB;
  average_->setText(QString::fromStdString(d.AvText));
  plus_->setText(QString::fromStdString(d.AvPlusText));
  minus_->setText(QString::fromStdString(d.AvMinusText));
  TChartSeries& bars = chart_->Series(0);
  bars.Clear();
  TChartAxis& levels = chart_->BottomAxis();
  std::vector<TAxisLabel> edges;
  // Each bar's upper edge becomes an axis label at its own value.
  for (const TDistributionBar& bar : d.Bars) edges.push_back({static_cast<double>(bar.UpperEdge),
                                                             std::to_string(bar.UpperEdge)});
  levels.SetCustomLabels(std::move(edges));
  levels.SetMinimum(kAxisFloor);
  levels.SetRange(d.AxisMin, d.AxisMax);
  // The bar width equals the step; for example, a 3 dB step gives bars 3 axis units wide.
  bars.SetBarWidth(stepsdB);
  for (const TDistributionBar& bar : d.Bars) {
    bars.Add(TChartPoint{bar.X, static_cast<double>(bar.Count), bar.Color, bar.Label});
  }
  chart_->setVisible(d.Visible);
  // Room above the highest bar for its mark.
  int64_t highest = 1;
  for (const TDistributionBar& bar : d.Bars) highest = std::max(highest, bar.Count);
  chart_->LeftAxis().SetRange(0, static_cast<double>(highest) * kHeadroom);
  UpdateMarks();
}

void TDistributionPanel::ShowStep(int stepsdB) {
  const std::optional<int> item = StepsItemOf(kDistributionStepsItems, stepsdB);
  // A step with no item in the list leaves the combo as it is.
  if (!item) return;
  // Blocked so that showing the step is not reported to the host as a choice.
  const QSignalBlocker quiet(steps_);
  steps_->setCurrentIndex(*item);
}

void TDistributionPanel::UpdateMarks() {
  TMarksSettings marks;
  marks.Visible = true;
  // MarksOnEverySecondBar picks every second bar from the step and the chart's current width;
  // otherwise each bar gets a mark.
  marks.Every = MarksOnEverySecondBar(stepsdB_, chart_->width()) ? 2 : 1;
  marks.Color = kAxisTextColor;
  chart_->Series(0).SetMarks(marks);
  chart_->Replot();
}

}  // namespace lumira
