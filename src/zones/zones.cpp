// Zones in the window: making them with their frame, tab and 3D object,
// adding them by button, and removing them.

#include "zones/zones.h"

#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/zone_object.h"
#include "platform/dialogs.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_extruded_shape3d.h"
#include "scene/ze_layer.h"
#include "venue/venue_tabs.h"
#include "zones/hour_glass.h"
#include "zones/picture_reference.h"
#include "zones/zone_appearance.h"
#include "zones/zone_drawing.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zone_geometry.h"
#include "zones/zone_host.h"

namespace lumira {

namespace {

// Width, depth and activity of the zones the three add buttons make.
struct TButtonZone {
  double Width, Depth;
  bool ActiveWithWindow;
};

// Trapezium: 30 by 15 and active; picture: 1 by 1 and never active; rectangle, polygon and any
// other type fall through to 50 by 30 and active.
TButtonZone ButtonZone(TSurfaceType type) {
  switch (type) {
    case TSurfaceType::zeaTrapezium: return {30.0, 15.0, true};
    case TSurfaceType::zeaPicture: return {1.0, 1.0, false};
    case TSurfaceType::zeaRectangle:
    case TSurfaceType::zeaPolygon: break;
  }
  return {50.0, 30.0, true};
}

// The thickness given as Height to every zone added by button.
constexpr double kButtonZoneThickness = 0.1;
// Below this thickness the back of a zone shows what its listening surface
// shows.
constexpr float kThinZone = 0.11f;

}  // namespace

TZones::TZones(const TEditorContext& context, IZoneHost& host, TControl3D& zonesRoot, TVenueTabs& tabs,
               IZoneDialogs& dialogs)
    : context_(context), host_(host), zonesRoot_(zonesRoot), tabs_(tabs), dialogs_(dialogs),
      appearance_(std::make_unique<TZoneAppearance>(*this)), referenceTool_(std::make_unique<TPictureReference>()) {
  // Whoever removes a zone, the document's removal hook reaches Release here while the zone still
  // exists.
  removals_ = context_.Document.SubscribeRemoving([this](const TObjectRef& object) {
    if (auto* zone = dynamic_cast<TMappingZone*>(object.Control())) Release(*zone);
  });
  // Each changed zone gets only its changed fields passed to ShowInScene, so a colour change does
  // not replace the shape.
  scene_ = FollowKind(context_.Document, TChangeKind::Changed, [this](const TChange& change) {
    if (auto* zone = dynamic_cast<TMappingZone*>(change.Object.Control())) ShowInScene(*zone, change.Fields);
  });
}

TZones::~TZones() = default;

// The guard holds hit-point calculation off during `edit`; it is restored before RecalcHitPoints,
// so hit points are computed once, after all changes, not after each step.
void TZones::GeometryEdit(const std::function<void()>& edit) const {
  TBulkEditFlags hold = TBulkEditFlags::Nothing();
  hold.CalcHitPointEnabled = false;
  TBulkEditGuard guard(context_.Document, hold);
  edit();
  guard.Restore();
  context_.Project.RecalcHitPoints();
}

void TZones::Repaint() const { host_.Repaint(); }

// --- building ---------------------------------------------------------------------------------

TMappingZone* TZones::CreateMappingZone(const TNewZone& spec) {
  TProjectDocument& document = context_.Document;
  // Width and depth are stored as absolute values: a spec with width -30 gives a zone 30 wide.
  TMappingZone* zone =
      context_.Project.AddMappingZone(spec.Name, spec.Position, spec.Rotation, std::abs(spec.Width),
                                      std::abs(spec.Depth), spec.Height, spec.IsSelected, spec.Type, spec.IsActive);
  TZeLayer& layer = spec.Layer != nullptr ? *spec.Layer : document.SelectedLayer();
  // The zone is locked when either its own lock or its layer's lock is set.
  host_.JoinLayer(*zone, layer, spec.IsLocked || layer.IsLocked());
  // A hidden layer makes the zone hidden and inactive whatever spec.IsActive says.
  if (!layer.Visible()) {
    zone->SetVisible(false);
    zone->SetActive(false);
  }
  // Polygon zones start at listening level 0 with one-sided mapping, and take the spec's points;
  // other types ignore Points.
  if (spec.Type == TSurfaceType::zeaPolygon) {
    zone->SetListenLevel(0);
    zone->SetMappingSides(TMappingSides::zeaSPLOneSide);
    zone->PolygonPoints = spec.Points;
  }
  AddInterfaceAndObjectsToZone(*zone);
  document.SetAcousticPrjItemClicked(zone);
  // The 3D object's visibility is set after it is built, following the layer.
  if (zone->GraphicalObject != nullptr) zone->GraphicalObject->SetVisible(layer.Visible());
  // A zone stored as selected joins the selection, as the other objects do.
  if (spec.IsSelected) document.SelectedObjList().Add(zone);
  // The addition is published last, once the zone has its frame, tab, 3D object and selection.
  PublishAdded(document, zone);
  return zone;
}

// The frame shows the zone (its vertex rows too) before its tab makes the
// widget that mirrors it.
void TZones::AddInterfaceAndObjectsToZone(TMappingZone& zone) {
  auto frame = std::make_unique<TZoneFramePresenter>(*this, zone);
  zone.GraphicalInterface = frame.get();
  // The frames_ map owns the frame; the zone holds only a raw pointer to it, cleared again in
  // Release.
  TZoneFramePresenter& made = *frames_.emplace(&zone, std::move(frame)).first->second;
  tabs_.Add(zone, VenueTabText(context_.Project, zone), &made);
  BuildZoneObject(context_.Project, zone, zonesRoot_);
  DressShape(zone);
  // Only a zone with a surface gets the viewport's mouse handlers.
  if (TControl3D* surface = ZoneSurface(zone)) host_.BindZoneSurface(*surface);
  // All fields are shown once here; later only changed fields arrive through the change
  // subscription.
  ShowInScene(zone, FieldBit::All);
  zone.ApplyTexture();
}

void TZones::DressShape(TMappingZone& zone) {
  TZeExtrudedShape3D* shape = ZoneShape(zone);
  if (shape == nullptr) return;
  if (const TZeLayer* layer = zone.MyLayer()) shape->SetColorSel(layer->Color);
  shape->SetMaterialBackSource(&materials_.ZoneFloorMaterial);
  shape->SetMaterialShaftSource(&materials_.NoMapMaterial);
  shape->ShowEdges = host_.ShowZoneEdges();
  // The renderer captures the zone by reference and reads the host's zoom and the frame's guide
  // anew at every render, so zoom changes need no rebuild.
  shape->OnRender = [this, &zone, shape](TControl3D&, TRenderContext& context) {
    TZoneDrawing drawing;
    drawing.HighLight = &materials_.HighLightMaterial;
    drawing.CoefMultZoom = host_.CoefMultZoom();
    if (const TZoneFramePresenter* frame = Frame(zone)) drawing.Guide = frame->Guide();
    RenderZone(context, *shape, zone, drawing);
  };
}

void TZones::ShowInScene(TMappingZone& zone, TFieldBits fields) {
  // Size and Acoustics are in both masks: a resize both places the object and dresses its sides
  // again.
  constexpr TFieldBits placing = FieldBit::Position | FieldBit::Rotation | FieldBit::Size | FieldBit::Acoustics;
  constexpr TFieldBits sides = FieldBit::Size | FieldBit::Texture | FieldBit::Acoustics;
  TZeExtrudedShape3D* shape = ZoneShape(zone);
  if (shape == nullptr) return;
  if ((fields & placing) != 0) {
    // Rounded corners are drawn finely.
    if (zone.SurfaceType == TSurfaceType::zeaRectangle) shape->SetFlatness(1);
    PlaceZoneObject(zone);
  }
  if ((fields & sides) != 0) DressSides(zone);
}

// The sides that carry the texture show the zone's floor material (its
// picture or colour); the others the plain one, and a thin zone's back
// what its listening surface shows.
void TZones::DressSides(TMappingZone& zone) {
  // Not checked for null: the only caller, ShowInScene, returns before this when there is no
  // shape.
  TZeExtrudedShape3D& shape = *ZoneShape(zone);
  const TExtrudedShapeSides sides = zone.TextureSides();
  TMaterialSource* noMap = &materials_.NoMapMaterial;
  shape.SetMaterialFloorSource(sides.Contains(TExtrudedShapeSide::Front) ? &zone.TopFloorMaterial : noMap);
  shape.SetMaterialShaftSource(sides.Contains(TExtrudedShapeSide::Shaft) ? &zone.TopFloorMaterial : noMap);
  // Example: a zone 0.1 thick with its back textured is below kThinZone (0.11), so its back shows
  // the map material when the texture lies over the SPL, else the top floor material when the
  // texture is on the top floor, else it keeps its current back material.
  if (!sides.Contains(TExtrudedShapeSide::Back)) {
    shape.SetMaterialBackSource(&materials_.ZoneFloorMaterial);
  } else if (zone.Height() >= kThinZone) {
    shape.SetMaterialBackSource(&zone.TopFloorMaterial);
  } else if (zone.isTextureOverSPL()) {
    shape.SetMaterialBackSource(&zone.MapMaterial);
  } else if (zone.isTextureOnTopFloor()) {
    shape.SetMaterialBackSource(&zone.TopFloorMaterial);
  }
}

TZoneFramePresenter* TZones::Frame(const TMappingZone& zone) const {
  const auto it = frames_.find(&zone);
  return it == frames_.end() ? nullptr : it->second.get();
}

TPoint3D TZones::NewZonePosition() const {
  const TWorkingList<TZeControl3D>& selection = context_.Document.SelectedObjList();
  const bool growUp = context_.Project.ZonasCrecenParriba;
  // Only the last selected object counts: a zone is beside a zone honouring the grow-up setting;
  // any other object uses the height-only rule.
  if (TZeControl3D* last = selection.Last()) {
    if (const auto* zone = dynamic_cast<const TMappingZone*>(last)) return BeginBeside(*zone, growUp);
    return BeginBeside(*last);
  }
  // With nothing selected the last zone in the project is used; with no zones the zone starts at
  // the origin.
  if (!context_.Project.MappingZones.empty()) return BeginBeside(*context_.Project.MappingZones.back(), growUp);
  return {};
}

void TZones::SelectOnly(TMappingZone& zone) {
  // Every other object is deselected first, so the new zone is the selection's only member.
  host_.UnSelectAllObjects();
  zone.SetIsObjectSelected(true);
  if (TZeExtrudedShape3D* shape = ZoneShape(zone)) shape->SetIsSelected(true);
  context_.Document.SelectedObjList().Add(&zone);
}

TMappingZone* TZones::AddNewZoneButtonClick(TSurfaceType type) {
  context_.Document.HighLightOFF();
  // Either a No to the hidden-layer question or no room for one more object stops the add before
  // anything is made.
  if (!host_.CheckIfAddingOnInvisibleLayer() || !RoomForObjects(context_.Document, 1)) return nullptr;
  TMappingZone* zone = nullptr;
  GeometryEdit([&] {
    const THourGlass busy;
    const TButtonZone size = ButtonZone(type);
    TNewZone spec;
    spec.Position = NewZonePosition();
    spec.Width = size.Width;
    spec.Depth = size.Depth;
    spec.Height = kButtonZoneThickness;
    spec.Type = type;
    // Active only when the type allows it and the main window is active, so a picture zone is
    // always made inactive.
    spec.IsActive = size.ActiveWithWindow && host_.WindowActive();
    zone = CreateMappingZone(spec);
    SelectOnly(*zone);
    if (type != TSurfaceType::zeaPicture) return;
    // The picture dialog opens inside the geometry edit, so hit points are recomputed only after
    // the picture step.
    Frame(*zone)->AddPictureDialog();
  });
  // Memory info is shown after the edit, whether or not the picture dialog added a picture.
  context_.Host.ShowMemoryInfo();
  return zone;
}

// --- removing -------------------------------------------------------------------------------------

// The frame, the tab and the 3D object go while the zone is still whole.
void TZones::Release(TMappingZone& zone) {
  if (zone.GraphicalObject != nullptr) {
    // The 3D object is deleted through its parent, then the pointer cleared so nothing draws it
    // afterwards.
    if (TControl3D* parent = zone.GraphicalObject->Parent()) parent->DeleteObject(zone.GraphicalObject);
    zone.GraphicalObject = nullptr;
  }
  tabs_.Remove(zone);
  zone.GraphicalInterface = nullptr;
  const auto it = frames_.find(&zone);
  // A zone without a frame still loses its 3D object and tab.
  if (it == frames_.end()) return;
  // The frame is detached from the zone before it is destroyed.
  it->second->SetAsignedZone(nullptr);
  frames_.erase(it);
}

// A span of one pointer, so a single removal takes the same path as a bulk delete.
void TZones::RemoveSurface(TMappingZone* zone) { RemoveSurfaces({&zone, 1}); }

void TZones::RemoveSurfaces(std::span<TMappingZone* const> zones) {
  // When the project removes none of the zones, tabs are not re-sorted and nothing is repainted.
  if (context_.Project.RemoveMappingZones(zones) == 0) return;
  tabs_.SortWhenEditEnds(context_.Document, context_.Project);
  Repaint();
}

void TZones::DeleteVenueActionExecute() {
  if (AskYesNo("Do you want to remove all Zones?", TMsgDlgType::mtWarning) != TModalResult::mrYes) return;
  std::vector<TMappingZone*> all;
  // The pointers are copied first, because removing zones changes MappingZones while it is being
  // walked.
  for (const auto& zone : context_.Project.MappingZones) all.push_back(zone.get());
  // The views hear the whole clear once.
  context_.Document.Held([&] { RemoveSurfaces(all); });
  context_.Host.ShowMemoryInfo();
}

void TZones::SortVenueTabs() { tabs_.SortVenueTabs(context_.Project); }

}  // namespace lumira
