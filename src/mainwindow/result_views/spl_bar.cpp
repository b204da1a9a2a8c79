/*
 * Builds the colour-bar widgets into the given panel and stacks them in one column: a caption and
 * the maximum-level box, the Auto switch, the legend, then the captioned range box and steps box.
 * Every widget is parented to the panel, which owns and deletes them; TSPLBar keeps only pointers
 * and hands them out through its accessors. Starting values come from the level-scale constants,
 * and no signal is connected here.
 */
#include "mainwindow/result_views/spl_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "mainwindow/result_views/legend_view.h"
#include "dialogs/named_widget.h"
#include "results/level_scale.h"

namespace lumira {

namespace {

// Each caption is parented to the panel, so the panel deletes it with the rest.
QLabel* Caption(QWidget& panel, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), &panel);
  label->setStyleSheet("color: #C8CDD2; font-size: 11px;");
  return label;
}

}  // namespace

TSPLBar::TSPLBar(QWidget& panel)
    : maxdB_(Named(new QLineEdit(&panel), "MaxdBuEdit", "Set the dB value for the maximum color")),
      autoScale_(Named(new QCheckBox(QStringLiteral("Auto"), &panel), "AutoScaleCheckBox",
                       "Check: Normalize maximum dB SPL. Unchek: Fixed dB")),
      legend_(new TLegend(&panel)),
      range_(Named(new QSpinBox(&panel), "SPLRangeBox",
                   "Quantity of dB to represent all Mapping, from minimum to maximum")),
      steps_(Named(new QComboBox(&panel), "ColorStepsComboBox")) {
  // The first rule only matches if the panel's object name is SPLBarPanel.
  panel.setStyleSheet("QWidget#SPLBarPanel { background-color: #2A2D31; }"
                      "QCheckBox { color: #C8CDD2; }");
  // A plain QWidget paints a style-sheet background only with this attribute set.
  panel.setAttribute(Qt::WA_StyledBackground, true);
  maxdB_->setText(QString::number(kDesignedMaxLevel));
  maxdB_->setAlignment(Qt::AlignRight);
  range_->setRange(static_cast<int>(kMinRangedB), static_cast<int>(kMaxRangedB));
  range_->setSingleStep(static_cast<int>(kRangeStepdB));
  range_->setValue(static_cast<int>(kDefaultRangedB));
  // Typed digits emit valueChanged once, when editing ends, not at every keystroke.
  range_->setKeyboardTracking(false);
  for (std::string_view item : kColorStepsItems) {
    steps_->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  }
  steps_->setCurrentIndex(0);

  auto* layout = new QVBoxLayout(&panel);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(2);
  layout->addWidget(Caption(panel, "Max dB"));
  layout->addWidget(maxdB_);
  layout->addWidget(autoScale_);
  // Stretch 1 gives the legend all the height the fixed-size boxes leave over.
  layout->addWidget(legend_, 1);
  layout->addWidget(Caption(panel, "Range dB"));
  layout->addWidget(range_);
  layout->addWidget(Caption(panel, "Steps"));
  layout->addWidget(steps_);
}

}  // namespace lumira
