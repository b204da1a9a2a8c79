#include "mainwindow/window/main_clusters.h"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>
#include <QBoxLayout>
#include <utility>

#include "clusters/cluster_editor.h"
#include "document/commit.h"
#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "editors/cluster/beam_steering_frame.h"
#include "editors/cluster/cluster_frame.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/commands/main_actions.h"
#include "model/beam_steering.h"
#include "model/cluster.h"

namespace lumira {
namespace {

QToolButton* CommandButton(QWidget& parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

}  // namespace

TMainClusters::TMainClusters(const TEditorContext& context, const TLayerOperations& layers,
                             const TModelLibrary& library, TControl3D& sceneRoot, TSourceMaterials& materials,
                             QWidget& arraysPage, QWidget& arraysMenu, QWidget& beamsPage, TMainActions& actions)
    : context_(context),
      actions_(actions),
      lineArrayTabs_(&GroupTabControl(arraysPage, "LineArrayTabControl")),
      beamTabs_(&GroupTabControl(beamsPage, "BeamStTabControl")),
      clusters_(std::make_unique<TClusters>(context, layers, library, sceneRoot, materials)) {
  clusters_->SetClusterTabs(TabsOn(*lineArrayTabs_, false));
  clusters_->SetColumnTabs(TabsOn(*beamTabs_, true));
  // A click on a tab makes its cluster the one in edition (a column's tab
  // changes nothing).
  connect(lineArrayTabs_, &QTabWidget::tabBarClicked, this,
          [this](int index) { clusters_->LineArrayTabChange(TabObject(lineArrayTabs_->widget(index))); });
  BindCommands(arraysMenu, beamsPage);
}

TMainClusters::~TMainClusters() {
  // The editors go with their tabs before the operations they serve.
  for (QTabWidget* tabs : {lineArrayTabs_, beamTabs_}) {
    for (int i = tabs->count() - 1; i >= 0; --i) {
      if (dynamic_cast<TCluster*>(TabObject(tabs->widget(i))) != nullptr) delete tabs->widget(i);
    }
  }
}

TGroupTabs TMainClusters::TabsOn(QTabWidget& tabs, bool columns) {
  TGroupTabs hooks;
  hooks.AddEditor = [this, &tabs, columns](TCluster& group) -> TClusterEditor* {
    TGroupFrame* frame = nullptr;
    TClusterEditor* editor = nullptr;
    if (columns) {
      auto* column = new TBeamSteeringFr(*clusters_, nullptr);
      editor = &column->Presenter();
      frame = column;
    } else {
      auto* cluster = new TClusterFr(*clusters_, nullptr);
      editor = &cluster->Presenter();
      frame = cluster;
    }
    SetTabObject(*frame, &group);
    const int index = tabs.addTab(frame, QString::fromStdString(GroupTabCaption(group)));
    tabs.setCurrentIndex(index);
    group.SetTag(index);
    return editor;
  };
  // Only the group's own tab goes; its editor once the event under way
  // (its own remove button's press, perhaps) has ended.
  hooks.ReleaseEditor = [&tabs](TCluster& group) {
    const int index = TabOf(tabs, group);
    if (index < 0) return;
    QWidget* page = tabs.widget(index);
    tabs.removeTab(index);
    SetTabObject(*page, nullptr);
    page->hide();
    page->deleteLater();
  };
  hooks.SortTabs = [&tabs] {
    for (int i = 0; i < tabs.count(); ++i) {
      auto* group = dynamic_cast<TZeControl3D*>(TabObject(tabs.widget(i)));
      if (group == nullptr) continue;
      group->SetTag(i);
      tabs.setTabText(i, QString::fromStdString(GroupTabCaption(*group)));
    }
  };
  hooks.ActiveTabObject = [&tabs] { return TabObject(tabs.currentWidget()); };
  return hooks;
}

void TMainClusters::InsertFromFile(TCluster& group, TZeLayer& layer, bool opening) {
  const TScopedValue<bool> openingNow(opening_, opening);
  if (auto* column = dynamic_cast<TBeamContainer*>(&group)) {
    context_.Document.SetBeamInEdition(column);
    clusters_->InsertNewBeamSteeringInterface(*column, layer, column->Active());
  } else {
    context_.Document.SetClusterInEdition(&group);
    clusters_->InsertNewCluster(group, layer, group.Active());
  }
  if (group.IsObjectSelected()) {
    context_.Document.SelectedObjList().Add(&group);
    if (clusters_->Hooks().UpdateLastSelection) clusters_->Hooks().UpdateLastSelection();
  }
  PublishAdded(context_.Document, &group);
}

void TMainClusters::BindCommands(QWidget& arraysMenu, QWidget& beamsPage) {
  actions_.SetHandler("ExplodeClusterAction", [this] { clusters_->ExplodeClusterActionExecute(); });
  actions_.SetHandler("AddBeamSteeringAction", [this] { clusters_->AddBeamSteeringActionExecute(); });
  // Both buttons open the model menu whose choice makes a new cluster.
  for (const auto& [name, text] : {std::pair{"NewClusterB", "Add Cluster"}, std::pair{"OpenLibSystemB", "Cluster Library"}}) {
    QToolButton* newCluster = CommandButton(arraysMenu, name, text, "Add a new Cluster");
    connect(newCluster, &QToolButton::clicked, this, [this] {
      if (QAction* add = actions_.Find("AddClusterMenuItem")) add->trigger();
    });
    ColumnOf(arraysMenu).addWidget(newCluster);
  }
  QToolButton* explode = CommandButton(arraysMenu, "ExplodeClusterB", {}, {});
  explode->setDefaultAction(actions_.Find("ExplodeClusterAction"));
  ColumnOf(arraysMenu).addWidget(explode);
  ColumnOf(arraysMenu).addStretch(1);
  QToolButton* addBeam = CommandButton(beamsPage, "AddBeamSteeringB", {}, {});
  addBeam->setDefaultAction(actions_.Find("AddBeamSteeringAction"));
  ColumnOf(beamsPage).insertWidget(0, addBeam);
}

}  // namespace lumira
