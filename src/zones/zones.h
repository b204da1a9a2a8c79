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
// CalcHitPointEnabled off and end with RecalcHitPoints. Interface thread
// only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "model/mapping_zone.h"
#include "zones/zone_materials.h"

namespace lumira {

class IZoneDialogs;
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
  TZeLayer* Layer = nullptr;       // null: the active layer
  std::vector<TPoint3D> Points;    // the vertices, read for polygons only
};

// The window's services; empty ones do nothing (or take the default said).
struct TZoneHooks {
  // Attaches the viewport's mouse handlers to a new zone's surface.
  std::function<void(TControl3D& surface)> BindMesh;
  // Asked before adding into a hidden active layer; empty: go on.
  std::function<bool()> CheckIfAddingOnInvisibleLayer;
  // The object joins a layer (its list, visibility and lock); empty: done
  // here.
  std::function<void(TZeControl3D& object, TZeLayer& layer, bool isLocked)> JoinLayer;
  // Empty: every selected object loses its flag and the list is emptied.
  std::function<void()> UnSelectAllObjects;
  std::function<void()> UpdateLastSelection;
  // The state of "Show Zone Edges"; empty: shown.
  std::function<bool()> ShowZoneEdges;
  // Whether the main window is the active window (zones added by button
  // or drawn are active only then); empty: active.
  std::function<bool()> WindowActive;
  // True while a project is being opened (its builders refresh the frames
  // afterwards).
  std::function<bool()> IsOpeningProject;
  // "Change to Layer" at the mouse for a zone.
  std::function<void(TZeControl3D& object)> PopupChangeLayer;
  // The venue objects listed again ("List All Venue Objects").
  std::function<void()> ListAllZones;
  // The selected list item's text follows a renamed zone.
  std::function<void(const std::string& text)> RenameListItem;
  // The render resolution changed (the render controls follow).
  std::function<void()> UpdateRenderControls;
  // The normalised maximum level into the level boxes of the window and
  // of Preferences.
  std::function<void(double maxLevel)> ShowMaxLevel;
  std::function<void()> Repaint;
  // The view's zoom factor (ZoomOut / 700), which sizes the vertex marker.
  std::function<double()> CoefMultZoom;
};

// A zone's frame was made or is going (for the widgets that show it).
using TZoneFrameObserver = std::function<void(TZoneFramePresenter& frame, bool added)>;

class TZones {
public:
  // `zonesRoot`: the node the zones' 3D objects hang from (ZonesDummy).
  TZones(const TEditorContext& context, TControl3D& zonesRoot, TVenueTabs& tabs, IZoneDialogs& dialogs);
  ~TZones();
  TZones(const TZones&) = delete;
  TZones& operator=(const TZones&) = delete;

  void SetHooks(TZoneHooks hooks) { hooks_ = std::move(hooks); }
  // For binding one hook at a time.
  TZoneHooks& Hooks() { return hooks_; }
  const TZoneHooks& Hooks() const { return hooks_; }
  void SetFrameObserver(TZoneFrameObserver observer) { frameObserver_ = std::move(observer); }
  const TEditorContext& Context() const { return context_; }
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
  // "Clear Venue": after a Yes, every zone goes (ornaments stay).
  void DeleteVenueActionExecute();
  // The venue tabs' texts and the objects' tab numbers from the tab order.
  void SortVenueTabs();

  // Runs `edit` with the hit points held, then recomputes them.
  void GeometryEdit(const std::function<void()>& edit) const;
  void Repaint() const;

private:
  void JoinLayer(TMappingZone& zone, TZeLayer& layer) const;
  void Release(TMappingZone& zone);
  void DressShape(TMappingZone& zone);

  TEditorContext context_;
  TControl3D& zonesRoot_;
  TVenueTabs& tabs_;
  IZoneDialogs& dialogs_;
  TZoneHooks hooks_;
  TZoneFrameObserver frameObserver_;
  TZoneMaterials materials_;
  std::unique_ptr<TZoneAppearance> appearance_;
  std::unique_ptr<TPictureReference> referenceTool_;
  std::map<const TMappingZone*, std::unique_ptr<TZoneFramePresenter>> frames_;
  TSubscription removals_;
};

}  // namespace lumira
