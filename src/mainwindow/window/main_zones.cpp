/*
 * Fills the venue page and wires it to the zones. The constructor makes a "ZonesDummy" object
 * under the scene root, the venue list with this object as its view, the modal dialogs, then the
 * page's widgets, and only then TZones, which takes the dummy, the tabs and the dialogs; the
 * commands are bound last. The list box and tab control show the list and tabs, and the destructor
 * deletes them before the zones go. Modal runs every dialog inside a modal scope of the floating
 * windows when they are set.
 */
#include "mainwindow/window/main_zones.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/color_pick_form.h"
#include "dialogs/texture_pick_form.h"
#include "dialogs/venue_pages/ornament_fr.h"
#include "dialogs/venue_pages/venue_list_box.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "dialogs/zone_editor/image_color_pick_form.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "editors/kit/action_button.h"
#include "document/project_document.h"
#include "mainwindow/commands/main_actions.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "platform/floating_windows.h"
#include "platform/scene3d/dummy.h"
#include "venue/ornament_frame_presenter.h"
#include "zones/zone_frame_presenter.h"

namespace lumira {

namespace {

// Runs a modal window between the lowering and raising of the floating
// windows (when the window has them).
template <class Run>
auto Modal(TFloatingWindows* floating, Run run) {
  // With no floating windows the dialog runs directly; otherwise it runs while a TModalScope on
  // them lives.
  if (floating == nullptr) return run();
  const TModalScope scope(*floating);
  return run();
}

// The label "Objects:" lists every venue object when clicked.
class TClickLabel final : public QLabel {
public:
  TClickLabel(const QString& text, QWidget* parent, std::function<void()> click)
      : QLabel(text, parent), click_(std::move(click)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  // Any press, with any button, runs the callback; the event does not reach QLabel.
  void mousePressEvent(QMouseEvent*) override { click_(); }

private:
  std::function<void()> click_;
};

}  // namespace

// --- modal windows ----------------------------------------------------------------------

TQtZoneDialogs::TQtZoneDialogs(QWidget& window, TTexturePickForm& picker) : window_(window), picker_(picker) {}

TQtZoneDialogs::~TQtZoneDialogs() = default;

bool TQtZoneDialogs::EditPictureReference(TPictureReference& tool) {
  TImageColorPickForm form(tool, &window_);
  // True only when the form is accepted.
  return Modal(floating_, [&] { return form.exec() == QDialog::Accepted; });
}

std::optional<TAlphaColor> TQtZoneDialogs::PickColor(TAlphaColor start) {
  // The colour picker is made on first use and kept for later picks.
  if (!colorPicker_) colorPicker_ = std::make_unique<TColorPickForm>(&window_);
  return Modal(floating_, [&] { return colorPicker_->Pick(start); });
}

std::optional<std::string> TQtZoneDialogs::PickTexture() {
  return Modal(floating_, [&] { return picker_.PickTexture(); });
}

// --- the venue page -----------------------------------------------------------------------

TMainZones::TMainZones(const TEditorContext& context, IZoneHost& zoneHost, IVenuePageHost& pageHost,
                       TControl3D& sceneRoot, QWidget& page, TMainActions& actions, TTexturePickForm& picker)
    : context_(context), pageHost_(pageHost) {
  // Ownership passes to the scene root; zonesDummy_ keeps the pointer it returns.
  auto dummy = std::make_unique<TDummy>(&sceneRoot);
  dummy->SetTagString("ZonesDummy");
  zonesDummy_ = sceneRoot.AddObject(std::move(dummy));
  // tabs_ is declared before list_, so it is constructed by now.
  list_ = std::make_unique<TVenueList>(context.Document, tabs_, *this);
  dialogs_ = std::make_unique<TQtZoneDialogs>(*page.window(), picker);
  BuildPage(page, actions);
  zones_ = std::make_unique<TZones>(context, zoneHost, *zonesDummy_, tabs_, *dialogs_);
  BindCommands(actions);
}

// The widgets that show the zones go first.
TMainZones::~TMainZones() {
  // Deleted before the zones so no widget outlives what it shows; a widget already deleted by Qt
  // leaves a null QPointer and delete does nothing.
  delete tabControl_;
  delete listBox_;
  zones_.reset();
}

void TMainZones::BuildPage(QWidget& page, TMainActions& actions) {
  QWidget* menu = page.findChild<QWidget*>(QStringLiteral("ZonesMenuLayout"));
  auto* buttons = new QVBoxLayout(menu);
  buttons->setContentsMargins(6, 6, 6, 6);
  // Each button's Tag property holds its surface type as an int.
  const struct {
    const char* Name;
    const char* Caption;
    TSurfaceType Type;
  } adds[] = {{"AddSurfaceButton", "Add", TSurfaceType::zeaRectangle},
              {"AddTrapeziumButton", "Trapezium", TSurfaceType::zeaTrapezium},
              {"DrawSurfaceButton", nullptr, TSurfaceType::zeaPolygon},
              {"AddPictureButton", "Pic", TSurfaceType::zeaPicture}};
  QAction* draw = actions.Find("DrawSurfaceAction");
  for (const auto& add : adds) {
    auto* button = new QPushButton(menu);
    button->setObjectName(QString::fromUtf8(add.Name));
    button->setProperty("Tag", static_cast<int>(add.Type));
    buttons->addWidget(button);
    const TSurfaceType type = add.Type;
    // The polygon button mirrors the draw action; every other button adds a zone of its type on
    // click.
    if (type == TSurfaceType::zeaPolygon) {
      // The drawing tool's button is its command: caption, hint and press.
      if (draw != nullptr) button->setText(draw->text());
      FollowAction(*button, draw);
      continue;
    }
    button->setText(QString::fromUtf8(add.Caption));
    connect(button, &QPushButton::clicked, this, [this, type] { zones_->AddNewZoneButtonClick(type); });
  }
  // This stretch closes the column; the ornament button is inserted above it.
  buttons->addStretch(1);

  QWidget* side = page.findChild<QWidget*>(QStringLiteral("ZonesLeftLayout"));
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(4, 6, 4, 6);
  auto* objects = new TClickLabel(QStringLiteral("Objects:"), side, [this] { list_->ListAllZonesActionExecute(); });
  objects->setObjectName(QStringLiteral("Label8"));
  sideLayout->addWidget(objects);
  listBox_ = new TVenueListBox(*list_, side);
  sideLayout->addWidget(listBox_, 1);
  // Click and double-click both choose the current row; key releases do the same through
  // eventFilter.
  const auto chosen = [this] { list_->ZonesListBoxClick(listBox_->currentRow()); };
  connect(listBox_, &QListView::clicked, this, chosen);
  connect(listBox_, &QListView::doubleClicked, this, chosen);
  listBox_->installEventFilter(this);

  QWidget* content = page.findChild<QWidget*>(QStringLiteral("ZonesContentLayout"));
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  // A zone's tab gets a TZoneFr and an ornament's a TOrnamentFr; any other editor gets no widget.
  tabControl_ = new TVenueTabControl(
      tabs_,
      [](const TVenueTab& tab, QWidget& page) -> QWidget* {
        if (auto* zone = dynamic_cast<TZoneFramePresenter*>(tab.Editor)) return new TZoneFr(*zone, &page);
        if (auto* ornament = dynamic_cast<TOrnamentFramePresenter*>(tab.Editor)) {
          return new TOrnamentFr(*ornament, &page);
        }
        return nullptr;
      },
      content);
  // A zone's editor is the tallest of the window's upper pane: the room is
  // there before the first zone shows, so the 3D view below never moves
  // when it does.
  tabControl_->ReservePageHeight(kZoneFrameHeight);
  contentLayout->addWidget(tabControl_);
}

void TMainZones::ItemsChanged() {
  // The list may report changes while the list box is absent.
  if (listBox_) listBox_->ItemsChanged();
}

void TMainZones::SetTabVisible(int tab, bool visible) { tabControl_->SetTabShown(tab, visible); }

TZoneFr* TMainZones::FrameWidget(const TMappingZone& zone) const {
  const int tab = tabs_.IndexOf(zone);
  // Null when the zone has no tab or the tab's editor is not a TZoneFr.
  return tab >= 0 && tabControl_ ? dynamic_cast<TZoneFr*>(tabControl_->Editor(tab)) : nullptr;
}

void TMainZones::BindCommands(TMainActions& actions) {
  actions.SetHandler("ClearVenueAction", [this] { zones_->DeleteVenueActionExecute(); });
  actions.SetHandler("ListVenueObjectsAction", [this] { list_->ListAllZonesActionExecute(); });
  actions.SetHandler("AddZoneMenuItem", [this] { zones_->AddNewZoneButtonClick(TSurfaceType::zeaRectangle); });
  actions.SetHandler("DrawSurfaceAction", [this] { pageHost_.StartOutline(); });
}

void TMainZones::ShowSelectionForEdition(int startID, bool changeTab) {
  if (startID <= 0) {
    // A startID of 0 or below hides every venue tab and clears the active tab before the list
    // shows the selection.
    for (int i = 0; i < tabs_.Count(); ++i) tabControl_->SetTabShown(i, false);
    tabs_.SetActiveIndex(-1);
  }
  list_->ShowSelection(startID, changeTab);
}

bool TMainZones::eventFilter(QObject* watched, QEvent* event) {
  // Reading the row on release means a navigation key has already moved it; returning false lets
  // the list box handle the key too.
  if (watched == listBox_ && event->type() == QEvent::KeyRelease) list_->ZonesListBoxClick(listBox_->currentRow());
  return false;
}

}  // namespace lumira
