/*
 * Builds the tab controls for clusters and beam-steering columns, makes TClusters with one
 * TGroupTabs for each control, and serves as its IClusterHost. Each host request is forwarded to
 * one of the window parts held in TMainClustersParts: the selection, the viewport, the placement
 * tools, the picker or TMainCabinets. Adding a cluster goes through TMainCabinets' model menu with
 * the cluster flag set, so the menu's choice ends in NewCluster. InsertFromFile holds opening_
 * while a stored group is inserted, so IsOpeningProject reports it to TClusters.
 */
#include "mainwindow/window/main_clusters.h"

#include <QAction>
#include <QToolButton>
#include <QBoxLayout>
#include <utility>

#include "clusters/cluster_editor.h"
#include "dialogs/texture_pick_form.h"
#include "document/commit.h"
#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "editors/cluster/beam_steering_frame.h"
#include "editors/cluster/cluster_frame.h"
#include "editors/kit/tab_strip.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/viewport_input.h"
#include "model/beam_steering.h"
#include "model/cluster.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

// Name, text and tooltip are set here; a later setDefaultAction replaces the text with the
// action's.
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

// Members start in declaration order: both tab pointers are set before the TGroupTabs that hold
// them, and clusters_ comes last, receiving both TGroupTabs and this host.
TMainClusters::TMainClusters(const TEditorContext& context, TMainClustersParts parts)
    : context_(context),
      parts_(parts),
      lineArrayTabs_(&TGroupTabControl::On(parts.ArraysPage, "LineArrayTabControl")),
      beamTabs_(&TGroupTabControl::On(parts.BeamsPage, "BeamStTabControl")),
      clusterTabs_(*this, *lineArrayTabs_, false),
      columnTabs_(*this, *beamTabs_, true),
      clusters_(std::make_unique<TClusters>(context, parts.Layers, parts.Library, parts.SceneRoot,
                                            parts.Cabinets.Materials(), clusterTabs_, columnTabs_,
                                            static_cast<IClusterHost&>(*this))) {
  // A click on a tab makes its cluster the one in edition (a column's tab
  // changes nothing).
  connect(&lineArrayTabs_->Strip(), &TTabStrip::TabPressed, this,
          [this](int index) { clusters_->LineArrayTabChange(lineArrayTabs_->ObjectAt(index)); });
  // Only the line-array control is connected; a column's tab press changes nothing.
  BindCommands();
}

TMainClusters::~TMainClusters() {
  // The editors go with their tabs before the operations they serve.
  for (TGroupTabControl* tabs : {lineArrayTabs_, beamTabs_}) tabs->DropTabsOf<TCluster>();
}

// --- the tab controls ------------------------------------------------------------------------

TClusterEditor& TMainClusters::TGroupTabs::AddEditor(TCluster& group) {
  TClusters& clusters = *owner_.clusters_;
  // columns_ picks the beam-steering presenter and frame; otherwise the cluster's.
  if (columns_) return tabs_.Add<TBeamSteeringPresenter, TBeamSteeringFr>(group, clusters);
  return tabs_.Add<TClusterFramePresenter, TClusterFr>(group, clusters);
}

// Only the group's own tab goes; its editor once the event under way (its
// own remove button's press, perhaps) has ended.
void TMainClusters::TGroupTabs::ReleaseEditor(TCluster& group) { tabs_.Release(group); }

void TMainClusters::TGroupTabs::SortTabs() { tabs_.Sort(); }

TObject* TMainClusters::TGroupTabs::ActiveTabObject() const { return tabs_.CurrentObject(); }

// --- the host of the clusters ---------------------------------------------------------------

void TMainClusters::UnSelectAllObjects() { parts_.Selection.UnSelectAllObjects(); }

void TMainClusters::ShowSelectionForEdition() { parts_.Selection.ShowSelectionForEdition(0); }

void TMainClusters::BindMesh(TControl3D& mesh, TMouseKind kind) { parts_.ObjectMouse.Bind(mesh, kind); }

void TMainClusters::Repaint() { parts_.Viewport.Repaint(); }

// The cabinet is made by TMainCabinets' TSingleCabinets, so it gets its row through AddRow.
TCabinet* TMainClusters::CreateCabinet(const TNewCabinet& spec) { return parts_.Cabinets.Cabinets().CreateCabinet(spec); }

void TMainClusters::ArrangeCabinetFrames() { parts_.Cabinets.ArrangeCabinetFrames(); }

void TMainClusters::EndPlacement() { parts_.ViewportInput.Placement().EndInsertionInViewPort3D(); }

// The picker is placed from the window's frame geometry.
int TMainClusters::PickBeamSteeringModel() { return parts_.Picker.PickBeamSteeringModel(parts_.Window.frameGeometry()); }

void TMainClusters::DefaultMouseAction() { parts_.ViewportInput.DefaultMouseActionExecute(); }

// The editors' menus are TMainCabinets' own, so a choice made there reaches ModelMenuItemClick
// with the group as target.
void TMainClusters::PopupModels(const TObjectRef& object) { parts_.Cabinets.PopupModels(object); }

void TMainClusters::PopupChangeLayer(const TObjectRef& object) { parts_.Cabinets.PopupChangeLayer(object); }

// --- groups from files and commands -------------------------------------------------------------

void TMainClusters::InsertFromFile(TCluster& group, TZeLayer& layer, bool opening) {
  // opening_ holds the given value while the group is inserted, so TClusters can ask
  // IsOpeningProject meanwhile.
  const TScopedValue<bool> openingNow(opening_, opening);
  // A column is told apart from a cluster by the dynamic_cast, and each is made the one in edition
  // before its insert.
  if (auto* column = dynamic_cast<TBeamContainer*>(&group)) {
    context_.Document.SetBeamInEdition(column);
    clusters_->InsertNewBeamSteeringInterface(*column, layer, column->Active());
  } else {
    context_.Document.SetClusterInEdition(&group);
    clusters_->InsertNewCluster(group, layer, group.Active());
  }
  // A group stored as selected joins the selection list before the addition is published.
  if (group.IsObjectSelected()) context_.Document.SelectedObjList().Add(&group);
  PublishAdded(context_.Document, &group);
}

void TMainClusters::BindCommands() {
  TMainActions& actions = parts_.Actions;
  QWidget& arraysMenu = parts_.ArraysMenu;
  QWidget& beamsPage = parts_.BeamsPage;
  actions.SetHandler("ExplodeClusterAction", [this] { clusters_->ExplodeClusterActionExecute(); });
  actions.SetHandler("AddBeamSteeringAction", [this] { clusters_->AddBeamSteeringActionExecute(); });
  // A new cluster: the model menu, whose choice makes the cluster.
  for (const char* name : {"AddClusterMenuItem", "AddCabClusterMenuItem"}) {
    // forCluster true makes the model menu's choice create a cluster.
    actions.SetHandler(name, [this] { parts_.Cabinets.AddCabinetActionExecute(true); });
  }
  // Both buttons open the model menu whose choice makes a new cluster.
  for (const auto& [name, text] : {std::pair{"NewClusterB", "Add Cluster"}, std::pair{"OpenLibSystemB", "Cluster Library"}}) {
    QToolButton* newCluster = CommandButton(arraysMenu, name, text, "Add a new Cluster");
    connect(newCluster, &QToolButton::clicked, this, [this] {
      if (QAction* add = parts_.Actions.Find("AddClusterMenuItem")) add->trigger();
    });
    ColumnOf(arraysMenu).addWidget(newCluster);
  }
  // Text and hint are left empty because setDefaultAction supplies them from the action.
  QToolButton* explode = CommandButton(arraysMenu, "ExplodeClusterB", {}, {});
  explode->setDefaultAction(actions.Find("ExplodeClusterAction"));
  ColumnOf(arraysMenu).addWidget(explode);
  // The stretch after the last button keeps the column's buttons at the top.
  ColumnOf(arraysMenu).addStretch(1);
  QToolButton* addBeam = CommandButton(beamsPage, "AddBeamSteeringB", {}, {});
  addBeam->setDefaultAction(actions.Find("AddBeamSteeringAction"));
  // Inserted at index 0, so the add button comes before anything the page's column already holds.
  ColumnOf(beamsPage).insertWidget(0, addBeam);
}

}  // namespace lumira
