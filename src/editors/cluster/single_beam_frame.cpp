/*
 * Builds one beam's row widget: a coloured title strip with on/off, the beam's label and the
 * remove button, over a grid of steering, spread, coverage and side-lobe optimisation. As in the
 * cabinet rows, every control exists before the TFrameBinder is made, and the shared_ptr keeps the
 * presenter alive as long as the widget.
 */
#include "editors/cluster/single_beam_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "clusters/single_beam_presenter.h"
#include "editors/cluster/editor_controls.h"

namespace lumira {
namespace {

constexpr int kRemoveImage = 55;

}  // namespace

TSingleBeamFr::TSingleBeamFr(std::shared_ptr<TSingleBeamPresenter> presenter, QWidget* parent)
    : QFrame(parent), presenter_(std::move(presenter)) {
  // The widget is named after its presenter, so each beam row carries its own name in the list.
  setObjectName(QString::fromStdString(presenter_->Name()));
  setFrameShape(QFrame::StyledPanel);
  // The height is fixed and only the width follows the list.
  setFixedHeight(92);
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, *presenter_);
}

TSingleBeamFr::~TSingleBeamFr() = default;

void TSingleBeamFr::BuildControls() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  auto* title = new QFrame(this);
  title->setObjectName("ColorRect");
  title->setAutoFillBackground(true);
  QPalette strip = title->palette();
  // The strip fills its own Window colour, and UseLightText then makes its text light on that
  // colour.
  strip.setColor(QPalette::Window, QColor(0x2E, 0x6E, 0x9E));
  title->setPalette(strip);
  UseLightText(*title);
  auto* titleRow = new QHBoxLayout(title);
  titleRow->setContentsMargins(4, 0, 4, 0);
  titleRow->addWidget(CheckBox(*title, "ActiveCheckBox", {}));
  titleRow->addWidget(Label(*title, {}, "NBeamLabel"), 1);
  titleRow->addWidget(ImageButton(*title, "RemoveB", kRemoveImage, "Remove beam"));
  column->addWidget(title);

  auto* back = new QWidget(this);
  back->setObjectName("BackRectangle");
  auto* grid = new QGridLayout(back);
  grid->setContentsMargins(4, 0, 4, 0);
  grid->addWidget(Label(*back, "Steering"), 0, 0);
  grid->addWidget(NumberEdit(*back, "AngleBox"), 0, 1);
  grid->addWidget(Label(*back, "Spread"), 0, 2);
  grid->addWidget(NumberEdit(*back, "CoverageBox"), 0, 3);
  grid->addWidget(Label(*back, "Coverage"), 1, 0);
  grid->addWidget(Label(*back, {}, "ABSCoverageLabel"), 1, 1);
  // The checkbox spans columns 2 and 3, under the spread label and edit.
  grid->addWidget(CheckBox(*back, "OptimizeCB", "Side Lobes Optimize"), 1, 2, 1, 2);
  // The empty stretching column 4 keeps the edits at their natural widths on the left.
  grid->setColumnStretch(4, 1);
  column->addWidget(back);
}

}  // namespace lumira
