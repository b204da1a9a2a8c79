// The zone editor frame: construction, the refresher, the surface type's
// panels, the lock display, the vertex rows and the frame's own buttons.

#include "zones/zone_frame_presenter.h"

#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "editing/lock_display.h"
#include "model/acoustic_project.h"
#include "model/events_hold.h"
#include "platform/number_text.h"
#include "platform/ui_queue.h"
#include "scene/ze_layer.h"
#include "venue/venue_tabs.h"
#include "zones/vertex_rows.h"
#include "zones/zone_corners.h"
#include "zones/zone_host.h"
#include "zones/zones.h"

namespace lumira {

namespace {

const TLockDisplay& ZoneLock() {
  static const TLockDisplay display{"Panel1", "Rectangle1", "LockButton", LockedHint("Zone")};
  return display;
}

// The shortest text of a value kept to four decimals.
std::string Shortest(double value) { return FormatGeneral(RoundToFourDecimals(value)); }

int RotationItem(double rotation) {
  const std::string text = Shortest(rotation);
  for (std::size_t i = 0; i < std::size(kTextureRotations); ++i) {
    if (kTextureRotations[i] == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string_view SurfaceTypeText(TSurfaceType type) {
  switch (type) {
    case TSurfaceType::zeaRectangle: return "Rect with corners";
    case TSurfaceType::zeaTrapezium: return "Trapezium";
    case TSurfaceType::zeaPolygon: return "Drawn Polygon";
    case TSurfaceType::zeaPicture: return "Picture";
  }
  return {};
}

TZoneFramePresenter::TZoneFramePresenter(TZones& zones, TMappingZone& zone)
    : TFramePresenter(std::make_unique<TContextKitHost>(zones.Context())), zones_(zones), zone_(&zone) {
  OldThikness = zone.Height();
  DeclarePosition();
  DeclareSize();
  DeclareTrapezium();
  DeclareRotation();
  DeclareCorners();
  DeclareTexture();
  DeclareBoxes();
  State().SetHint("RemoveButton", "Remove Surface");
  State().SetImage("RemoveButton", 55);
  State().SetHint("LockButton", std::string(kLockHintBeforeRefresh));
  State().SetImage("LockButton", kLockedImage);
  UpdateSurfaceType();
  CreateRows();
  UpdateZoneValues();
  // The frame shows no selected flag: a selection of thousands of zones
  // leaves their frames alone.
  follow_ = FollowPlacedObject(Document(), zone, FieldBit::All & ~FieldBit::Selection, [this](TFieldBits fields) {
    if (fields == FieldBit::Position) {
      ShowPlace();
    } else {
      UpdateZoneValues();
    }
  });
}

TZoneFramePresenter::~TZoneFramePresenter() { UiQueue().RemoveQueued(this); }

void TZoneFramePresenter::SetAsignedZone(TMappingZone* zone) {
  zone_ = zone;
  if (zone == nullptr) follow_.Reset();
  rows_->SetZone(zone);
}

bool TZoneFramePresenter::EventsOn() const {
  return zones_.Context().Project.EventsEnabled() && !zones_.Context().Document.ClosingApplication();
}

TProjectDocument& TZoneFramePresenter::Document() const { return zones_.Context().Document; }

// --- the refresher ----------------------------------------------------------------------

void TZoneFramePresenter::UpdateZoneValues() {
  State().SetVisible("ZoneActiveSwitch", false);
  State().SetVisible("Label2", false);
  if (zone_ == nullptr) return;
  const TMappingZone& z = *zone_;
  if (const TZeLayer* layer = z.MyLayer()) {
    State().SetText("LayerNameLabel", layer->Name());
    State().SetColor("LayerColorRect", layer->Color);
  }
  State().SetText("TypeLabel", std::string(SurfaceTypeText(z.SurfaceType)));
  for (const char* field :
       {"LengthEdit", "LengthTrapezEdit", "DepthEdit", "HeightEdit", "RotAngleXEdit", "RotAngleYEdit", "RotAngleZEdit"}) {
    RefreshField(field);
  }
  if (z.SurfaceType == TSurfaceType::zeaTrapezium) {
    for (const char* field : {"TrapezWidth1Edit", "TrapezWidth2Edit", "TrapezHeightEdit", "ThicknessNB"}) {
      RefreshField(field);
    }
  }
  State().SetText("ZoneNameEdit", z.Name);
  State().SetChecked("ZoneActiveSwitch", z.Active());
  {
    // The boxes' own handlers do not run for what the refresher shows.
    const TEventsHold quiet(&zones_.Context().Project);
    ShowTexture();
  }
  ShowMapping();
  ShowPlace();
  UpdateLockUnlock();
}

// What a move changes: the thousands of zones a command moves refresh no
// more of their frames than this.
void TZoneFramePresenter::ShowPlace() {
  if (zone_ == nullptr) return;
  for (const char* field : {"PosXBegin", "PosYBegin", "PosZBegin"}) RefreshField(field);
  {
    const TEventsHold quiet(&zones_.Context().Project);
    ShowCorners();
  }
  rows_->Update();
}

void TZoneFramePresenter::ShowCorners() {
  for (std::size_t i = 0; i < kZoneCorners.size(); ++i) {
    const TZoneCorner& corner = kZoneCorners[i];
    RefreshField(corner.XEdit);
    RefreshField(corner.YEdit);
    State().SetChecked(corner.CheckBox, zone_->*corner.Flag);
    if (zone_->SurfaceType == TSurfaceType::zeaRectangle) {
      State().SetIndex(corner.TypeBox, static_cast<int>(zone_->*corner.Type));
    }
  }
}

void TZoneFramePresenter::ShowTexture() {
  const TMappingZone& z = *zone_;
  State().SetText("OpacityImageNumberBox", Shortest(z.ImgTextureOpacity * 100));
  State().SetIndex("RotTextureCB", RotationItem(z.ImgTextureRot));
  const TExtrudedShapeSides sides = z.TextureSides();
  State().SetChecked("TexTopCB", sides.Contains(TExtrudedShapeSide::Front));
  State().SetChecked("TexShaftCB", sides.Contains(TExtrudedShapeSide::Shaft));
  State().SetChecked("TexBotCB", sides.Contains(TExtrudedShapeSide::Back));
}

// A zone without a map takes a colour and no listening height.
void TZoneFramePresenter::ShowMapping() {
  const bool mapped = zone_->MappingSides() != TMappingSides::zeaNoSPLMap;
  State().SetIndex("MappingSidesCB", mapped ? 1 : 0);
  State().SetText("AudienceLevelNB", FormatNumber(zone_->ListenLevel(), "0.0"));
  State().SetEnabled("HeightEdit", true);
  State().SetEnabled("SetColorButton", !mapped);
  State().SetEnabled("AudienceLevelNB", mapped);
}

void TZoneFramePresenter::UpdateLockUnlock() {
  if (zone_ != nullptr) ShowLock(State(), ZoneLock(), IsShownLocked(*zone_));
}

// --- the surface type's panels ----------------------------------------------------------

void TZoneFramePresenter::UpdateSurfaceType() {
  const TSurfaceType type = zone_->SurfaceType;
  State().SetVisible("HeightEdit", true);
  State().SetVisible("LayoutCorners", type == TSurfaceType::zeaRectangle);
  State().SetVisible("DimmenGroupBox", type != TSurfaceType::zeaTrapezium);
  State().SetVisible("DimmenTrapezGroupBox", type == TSurfaceType::zeaTrapezium);
  // The vertex rows are where a drawn polygon's points are typed.
  State().SetVisible("LayoutPoints", type == TSurfaceType::zeaPolygon);
  State().SetVisible("AddPictureButton", true);
  State().SetEnabled("LengthEdit", true);
  State().SetEnabled("DepthEdit", true);
  if (type != TSurfaceType::zeaPicture) return;
  // A picture never carries a map, and listens at its surface; the frame
  // is made before the zone's 3D object, which is built so.
  zone_->SetMappingSides(TMappingSides::zeaNoSPLMap);
  zone_->SetListenLevel(0.0f);
  for (const char* control : {"MappingSidesCB", "MappingLabel", "AudienceLevelNB", "AudienceLevelLabel"}) {
    State().SetVisible(control, false);
  }
}

// --- vertex rows ---------------------------------------------------------------------------

void TZoneFramePresenter::CreateRows() { rows_ = std::make_unique<TVertexRows>(zones_, *zone_); }

void TZoneFramePresenter::RenumberRowsReversed() { rows_->RenumberReversed(); }

// --- the frame's own handlers --------------------------------------------------------------

// The tab's text (" : " after the number, as a renamed zone's tab reads)
// and the name; the venue list follows the name.
void TZoneFramePresenter::ZoneNameEditExit(const std::string& text) {
  const std::string tabText = "Zone " + std::to_string(zone_->ZoneIndexID + 1) + " : " + text;
  TVenueTabs& tabs = zones_.Tabs();
  tabs.SetText(tabs.IndexOf(*zone_), tabText);
  lumira::Commit(Document(), zone_, FieldBit::Name, [&] { zone_->Name = text; });
}

void TZoneFramePresenter::ZoneActiveSwitchSwitch(bool on) {
  lumira::Commit(Document(), zone_, FieldBit::Active | FieldBit::Visible, [&] {
    zone_->SetActive(on);
    zone_->SetVisible(on);
  });
  if (zone_->GraphicalObject != nullptr) zone_->GraphicalObject->SetVisible(on);
}

void TZoneFramePresenter::ZoneEnter(std::string_view control) {
  const TZoneGuide guide = control == "RotAngleXEdit"   ? TZoneGuide::TurnX
                           : control == "RotAngleYEdit" ? TZoneGuide::TurnY
                           : control == "RotAngleZEdit" ? TZoneGuide::TurnZ
                           : control == "TrapezHeightEdit" ? TZoneGuide::TrapezHeight
                                                        : TZoneGuide::None;
  if (guide == guide_) return;
  guide_ = guide;
  zones_.Repaint();
}

void TZoneFramePresenter::LayerColorRectClick() {
  if (zone_ != nullptr) zones_.Host().PopupChangeLayer(*zone_);
}

// The removal frees this frame: it runs after the click has returned (a
// frame going first takes the call with it). The button shows on its own
// zone's tab only, so that tab's zone is this frame's.
void TZoneFramePresenter::RemoveButtonClick() {
  if (zone_ == nullptr) return;
  UiQueue().Queue(
      [&zones = zones_, zone = zone_] {
        zones.RemoveSurface(zone);
        zones.Host().ListAllVenueObjects();
      },
      this);
}

void TZoneFramePresenter::DeclareBoxes() {
  AddTextField("ZoneNameEdit", {0, [this](const std::string& text) { ZoneNameEditExit(text); }, {}});
  AddBox("ZoneActiveSwitch", [this](bool on) { ZoneActiveSwitchSwitch(on); });
  AddBox("LockButton");
  AddBox("LayerColorRect", [this](bool) { LayerColorRectClick(); });
  AddBox("RemoveButton", [this](bool) { RemoveButtonClick(); });
}

}  // namespace lumira
