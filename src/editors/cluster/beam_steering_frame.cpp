#include "editors/cluster/beam_steering_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "clusters/single_beam_presenter.h"
#include "editors/cluster/editor_controls.h"
#include "editors/kit/row_list.h"

namespace lumira {
namespace {

constexpr int kRemoveImage = 55;
constexpr int kBeamListHeight = 200;

}  // namespace

TBeamSteeringFr::TBeamSteeringFr(TClusters& clusters, QWidget* parent)
    : TGroupFrame(std::make_unique<TBeamSteeringPresenter>(clusters), parent) {
  QWidget& panel = Panel();
  PanelGrid().addWidget(ImageButton(panel, "RemoveButton", kRemoveImage, "Remove Cluster"), 0, 6, Qt::AlignRight);
  PanelGrid().addWidget(Label(panel, "Qty"), 1, 5, Qt::AlignRight);
  PanelGrid().addWidget(NumberEdit(panel, "VQtyNB"), 1, 6);
  Column().addWidget(BuildBeamConfig());
  FinishAndBind();
}

TBeamSteeringFr::~TBeamSteeringFr() { Presenter().SetBeamRowsView({}); }

QWidget* TBeamSteeringFr::BuildBeamConfig() {
  auto* group = new QGroupBox("Beam Config", this);
  auto* column = new QVBoxLayout(group);
  auto* add = new QPushButton("Add beam", group);
  add->setObjectName("AddbeamButton");
  column->addWidget(add, 0, Qt::AlignLeft);
  auto* list = new TRowList(*group, "BeamScrollBox");
  list->setMinimumHeight(kBeamListHeight);
  column->addWidget(list, 1);
  Presenter().SetBeamRowsView(beams_.View(*list, [this]() -> const auto& { return Presenter().BeamRows(); }));
  return group;
}

}  // namespace lumira
