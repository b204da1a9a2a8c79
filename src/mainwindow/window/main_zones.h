#pragma once
// TMainZones: the main window's venue page and its zones. It fills the
// page (the add buttons in the menu column, "Objects:" and the venue
// object list beside the venue tabs), shows every zone's and ornament's
// editor frame on its venue tab, binds the zone commands ("Clear Venue", "List All Venue
// Objects", "Draw Surface", the viewport menu's "Add Zone") and opens the
// zone editor's modal windows (the picture reference tool, the colour
// picker, the library's textures). The zone operations are TZones'; the
// selection, the layers and the placement tools are other parts of the
// window, reached through the zones' host and the page's host.

#include <QObject>
#include <QPointer>
#include <memory>

#include "dialogs/venue_pages/venue_list_box.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "document/editor_context.h"
#include "venue/venue_list.h"
#include "venue/venue_tabs.h"
#include "zones/zone_dialogs.h"
#include "zones/zones.h"

class QWidget;

namespace lumira {

class TColorPickForm;
class TFloatingWindows;
class TMainActions;
class TTexturePickForm;

// The window's parts the venue page leads to.
class IVenuePageHost {
public:
  virtual ~IVenuePageHost() = default;
  // "Draw Surface": the outline tool starts (after the hidden-layer
  // question).
  virtual void StartOutline() = 0;
};

// The zone editor's modal windows on Qt, each between the lowering and
// raising of the floating windows.
class TQtZoneDialogs final : public IZoneDialogs {
public:
  TQtZoneDialogs(QWidget& window, TTexturePickForm& picker);
  ~TQtZoneDialogs() override;
  void SetFloatingWindows(TFloatingWindows* floating) { floating_ = floating; }

  bool EditPictureReference(TPictureReference& tool) override;
  std::optional<TAlphaColor> PickColor(TAlphaColor start) override;
  std::optional<std::string> PickTexture() override;

private:
  QWidget& window_;
  TTexturePickForm& picker_;
  TFloatingWindows* floating_ = nullptr;
  std::unique_ptr<TColorPickForm> colorPicker_;
};

class TMainZones final : public QObject, public IVenueListView {
public:
  // `page` is the venue page with its menu, side and content columns;
  // `sceneRoot` the viewport's root, under which the zones' dummy goes.
  TMainZones(const TEditorContext& context, IZoneHost& zoneHost, IVenuePageHost& pageHost, TControl3D& sceneRoot,
             QWidget& page, TMainActions& actions, TTexturePickForm& picker);
  ~TMainZones() override;

  TZones& Zones() { return *zones_; }
  TVenueTabs& Tabs() { return tabs_; }
  TVenueList& List() { return *list_; }
  TVenueTabControl& TabControl() { return *tabControl_; }
  TQtZoneDialogs& Dialogs() { return *dialogs_; }
  TVenueListBox& ZonesListBox() { return *listBox_; }
  // The editor widget of a zone (on its tab, made now if it was not yet),
  // or null.
  TZoneFr* FrameWidget(const TMappingZone& zone) const;

  // The venue part of showing the selection's editors: from `startID` on
  // (0 or -1: every venue tab hidden and the list emptied first), a zone's
  // or ornament's tab shown and listed, and, with `changeTab`, chosen (the
  // main tab is the selection view's to switch).
  void ShowSelectionForEdition(int startID, bool changeTab);

protected:
  // Keys released in the list choose its item.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildPage(QWidget& page, TMainActions& actions);
  void BindCommands(TMainActions& actions);
  // IVenueListView
  void ItemsChanged() override;
  void SetTabVisible(int tab, bool visible) override;

  TEditorContext context_;
  IVenuePageHost& pageHost_;
  TControl3D* zonesDummy_ = nullptr;
  TVenueTabs tabs_;
  std::unique_ptr<TVenueList> list_;
  std::unique_ptr<TQtZoneDialogs> dialogs_;
  QPointer<TVenueTabControl> tabControl_;  // a child of the venue page
  QPointer<TVenueListBox> listBox_;        // a child of the venue page; reads list_
  // Last: it goes first, releasing its frames while the rest is there.
  std::unique_ptr<TZones> zones_;
};

}  // namespace lumira
