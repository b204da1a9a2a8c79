#pragma once
// TZones: the window's side of listening zones, without widgets. It makes
// zones of every kind (added by button, drawn as an outline, loaded from a
// file, copied) with their 3D object, venue tab and editor frame, brings a
// polygon zone in line after one of its vertices was typed, and removes
// one zone or all of them.
//
// Every removal goes through the project, whose removal hook purges the
// zone from the document's lists (selection, clipboard, locks...) and lets
// this part release its frame, tab and 3D object before the zone is freed,
// whoever removes it. Geometry changes run with the project's
// CalcHitPointEnabled off and end with RecalcHitPoints. A zone's 3D object
// follows the zone through the document's changes, whoever changed it.
// Interface thread only.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "model/mapping_zone.h"
#include "zones/zone_materials.h"

namespace lumira {

class IZoneDialogs;
class IZoneHost;
class TVenueTabs;
class TZeControl3D;
class TZeLayer;
class TZoneAppearance;
class TPictureReference;
class TZoneFramePresenter;

// What a new zone is made of (CreateMappingZone's arguments).
struct TNewZone {
  std::string Name = "No Name";
  TPoint3D Position;  // the begin point: (length, height, depth)
  TPoint3D Rotation;  // degrees
  double Width = 1, Depth = 1, Height = 0.1;  // Height: the thickness
  bool IsSelected = false;
  TSurfaceType Type = TSurfaceType::zeaRectangle;
  bool IsActive = true;
  bool IsLocked = false;           // its own lock; a locked layer locks it too
  TZeLayer* Layer = nullptr;       // null: the active layer
  std::vector<TPoint3D> Points;    // the vertices, read for polygons only
};

class TZones {
public:
  // `zonesRoot`: the node the zones' 3D objects hang from (ZonesDummy).
  TZones(const TEditorContext& context, IZoneHost& host, TControl3D& zonesRoot, TVenueTabs& tabs,
         IZoneDialogs& dialogs);
  ~TZones();
  TZones(const TZones&) = delete;
  TZones& operator=(const TZones&) = delete;

  const TEditorContext& Context() const { return context_; }
  IZoneHost& Host() const { return host_; }
  TVenueTabs& Tabs() const { return tabs_; }
  IZoneDialogs& Dialogs() const { return dialogs_; }
  TZoneAppearance& Appearance() const { return *appearance_; }
  TZoneMaterials& Materials() { return materials_; }
  // The picture reference tool's state (one for the window).
  TPictureReference& ReferenceTool() { return *referenceTool_; }

  // --- building -----------------------------------------------------------------
  // "Add", "Trapezium" and "Pic" (and "Add Zone" of the viewport's menu):
  // a zone of that kind beside the last selected object, selected alone.
  // Null when nothing was added (No to the hidden-layer question).
  TMappingZone* AddNewZoneButtonClick(TSurfaceType type);
  // The begin point proposed for a zone added by button.
  TPoint3D NewZonePosition() const;
  TMappingZone* CreateMappingZone(const TNewZone& spec);
  // The tab, 3D object and frame of a zone already in the project.
  void AddInterfaceAndObjectsToZone(TMappingZone& zone);
  TZoneFramePresenter* Frame(const TMappingZone& zone) const;
  // The zone tabs' click: nothing.
  void ZoneTabClick() {}

  // --- polygon zones ---------------------------------------------------------------
  // A closed outline (points in the input plane's frame, at least three)
  // becomes a polygon zone in the plane turned by `rotation`, selected
  // alone. Null when the outline makes no zone.
  TMappingZone* FinishDrawnSurface(const std::vector<TPoint3D>& points, const TPoint3D& rotation);
  // Vertex `pointID` (counted from 1) of a polygon zone becomes (x, y, z);
  // the outline is brought into its plane again, the zone resized and its
  // rows renumbered when the order turned. A number outside 1..N moves no
  // vertex.
  void ChangePolygonPoints(TMappingZone& zone, int pointID, double x, double y, double z);

  // --- selection of a new zone --------------------------------------------------------
  // The zone alone selected, its shape showing it.
  void SelectOnly(TMappingZone& zone);

  // --- removing -----------------------------------------------------------------------
  void RemoveSurface(TMappingZone* zone);
  // The zones together (a delete of the selection): one pause of the
  // workers and one numbering of the tabs, however many go.
  void RemoveSurfaces(std::span<TMappingZone* const> zones);
  // "Clear Venue": after a Yes, every zone goes (ornaments stay).
  void DeleteVenueActionExecute();
  // The venue tabs' texts and the objects' tab numbers from the tab order.
  void SortVenueTabs();

  // Runs `edit` with the hit points held, then recomputes them.
  void GeometryEdit(const std::function<void()>& edit) const;
  void Repaint() const;

private:
  void Release(TMappingZone& zone);
  void DressShape(TMappingZone& zone);
  // The 3D object takes the zone's changed fields: place, turns, sizes and
  // outline, and the materials of its sides.
  void ShowInScene(TMappingZone& zone, TFieldBits fields);
  void DressSides(TMappingZone& zone);

  TEditorContext context_;
  IZoneHost& host_;
  TControl3D& zonesRoot_;
  TVenueTabs& tabs_;
  IZoneDialogs& dialogs_;
  TZoneMaterials materials_;
  std::unique_ptr<TZoneAppearance> appearance_;
  std::unique_ptr<TPictureReference> referenceTool_;
  std::map<const TMappingZone*, std::unique_ptr<TZoneFramePresenter>> frames_;
  TSubscription removals_;
  TSubscription scene_;
};

}  // namespace lumira
