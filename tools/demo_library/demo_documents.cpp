#include "demo_documents.h"

#include "demo_pictures.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "record_lists.h"

namespace lumira::demo {
namespace {

using records::SetList;
using records::SetPicture;

constexpr uint32_t kAudienceColor = 0xFF3C6E91u;  // ARGB
// The hall runs along its length (X): the stage at the low end, the
// audience towards +X, which is the axis a cabinet fires along unturned.
// Scene heights count downward.
constexpr float kStandHeight = 2;
constexpr float kStageEdge = -14;  // X of the stage's front edge
constexpr float kFloorStart = -12;  // X where the audience begins

void Put(Point3DArray& p, float x, float y, float z) {
  p.X.Set(x);
  p.Y.Set(y);
  p.Z.Set(z);
}

template <class Header>
void StampVersion(Header& h) {
  h.SoftType.SetText(kSoftwareName);
  h.MajorVersion = kMajorVersion;
  h.MinorVersion = kMinorVersion;
  h.ReleaseVersion = kReleaseVersion;
}

rPRJCabinet PointSource(std::string_view model, float x, float y, float z) {
  rPRJCabinet c;
  c.ModelName.SetText(model);
  Put(c.Position, x, y, z);
  Put(c.Rotation, 0, 0, 0);
  c.Active = 1;
  c.IntPresetid = 1;
  c.ExtDSPid = 0;
  return c;
}

}  // namespace

rPRJArrayItem ArrayItem(std::string_view className, std::string_view model, float splay) {
  rPRJArrayItem item;
  item.ClassName.SetText(className);
  item.ModelName.SetText(model);
  Put(item.Rotation, 0, 0, splay);
  item.Active = 1;
  const bool cabinet = className == "TCabinet";
  item.IntPresetid = cabinet ? 1 : -1;
  item.ExtDSPid = cabinet ? 0 : -1;
  item.CoverageIndex = cabinet ? 0 : -1;
  return item;
}

namespace {

// A flown line `z` metres across from the system's middle: its frame, then
// six elements opening downwards.
rPRJCabArray LineArray(std::string_view name, float z) {
  rPRJCabArray a;
  a.ClusterName.SetText(name);
  Put(a.Position, 0, -9.0f, z);  // 9 m up
  a.Tilt = -2;
  a.Active = 1;
  a.NMotors = 1;
  a.ItemList.push_back(ArrayItem("TRiggingFrame", "LD-L10 Frame", 0));
  for (const float splay : {0.0f, 1.0f, 2.0f, 3.0f, 5.0f, 8.0f}) {
    a.ItemList.push_back(ArrayItem("TCabinet", "LD-L10", splay));
  }
  a.NObjects = static_cast<int32_t>(a.ItemList.size());
  return a;
}

// A flat zone (zones lie flat unturned) at scene height `y`, `length` metres
// along the hall from `x`, `across` metres wide about the hall's middle: its
// begin point is its near edge (towards the stage) at the middle of its width.
rPRJMappingZone AudienceZone(std::string_view name, float x, float length, float across, float y) {
  rPRJMappingZone z;
  z.ZoneName.SetText(name);
  Put(z.Position, x, y, 0);
  z.Width = length;
  z.Depth = across;
  z.Active = 1;
  z.ZoneType = ToFileEnum(TSurfaceType::zeaRectangle);
  z.MappingSides = ToFileEnum(TMappingSides::zeaSPLOneSide);
  z.ListenLevel = 1.2f;  // the program keeps it in single precision
  z.TrapezWidth1 = z.TrapezWidth2 = 1e-5;  // what the program gives a new zone
  z.ImageTextureType = ToFileEnum(TTextureType::zeaColor);
  z.ImgTextureOpacity = 1;
  z.ImgTextureColor = kAudienceColor;
  z.IsTextureSideFront = 1;
  return z;
}

rPRJLayer Layer() {
  rPRJLayer l;
  l.Name.SetText("Global");
  l.Color = 0xFFFFFFFFu;
  l.Visible = 1;
  l.Active = 1;
  return l;
}

rPRJOrnament StageOrnament() {
  rPRJOrnament o;
  o.Name.SetText("Stage");
  o.ModelName.SetText("Demo Stage");
  Put(o.Position, kStageEdge - 2.5f, -0.5f, 0);  // its middle half a metre up: on the floor
  o.Width = 5;
  o.Height = 1;
  o.Depth = 8;
  o.Visible = 1;
  return o;
}

void PutCamera(rPRJCamera& camera, const char* name, TPoint3D position, float angleOfView) {
  camera.Name.SetText(name);
  Put(camera.Position, position.X, position.Y, position.Z);
  camera.AngleOfView.Set(angleOfView);
}

// What a new user should see first: the 3D view from above and behind the
// stage, framing the floor and both cabinets; the top view framing the
// floor and the stage. The side and front cameras are where the program
// puts them for a 40 m hall.
void PutCameras(rPRJStaticDataFile& s) {
  constexpr float kFit2D = -44.64f;  // 40 m framed at the 2D views' 20 degrees
  PutCamera(s.CameraSide, "Side Camera", {0, 0, kFit2D}, 20);
  PutCamera(s.CameraFront, "Front Camera", {0, 0, kFit2D}, 20);
  // Looking down from 85 m over the middle of stage and floor.
  PutCamera(s.CameraTop, "Top Camera", {-2.5f, 0, -85}, 20);
  // Orbit: 35 degrees down (X), turned to look along the hall (Y); the
  // pan lifts the target to the middle of stage and floor.
  PutCamera(s.Camera3D, "3D Camera", {0, 1.5f, -60}, 23);
  Put(s.Camera3D.DummyPos, 325, 90, 0);
  s.ViewType = ToFileEnum(TViewType::zeaThreeDView);
}

}  // namespace

Named<rSystemFile> DemoSoundSystem() {
  rSystemFile s;
  StampVersion(s.Header);
  s.Header.FileMajorVer.Set(1);
  s.Header.Name.SetText("Demo LR Line");
  s.Header.Description.SetText("Two flown lines of six LD-L10 and two LD-S18 subwoofers.");
  s.Header.UpdateVersion = 1;
  auto& d = s.GlobalStaticData;
  d.Width.Set(16);
  d.Height.Set(10);
  d.Depth.Set(2);
  SetList(s.CabArrays, d.NCabArrays, {LineArray("Left", -7), LineArray("Right", 7)});
  SetList(s.Cabinets, d.NCabinets,
          {PointSource("LD-S18", 0, -0.3f, -3), PointSource("LD-S18", 0, -0.3f, 3)});  // on the floor
  SetPicture(d.HasSystemImage, s.SystemImage, d.SizeSystemImage, SystemPicture(4));
  return {"Demo LR Line.system", std::move(s)};
}

Named<rVenueFile> DemoVenue() {
  rVenueFile v;
  StampVersion(v.Header);
  v.Header.FileMajorVer.Set(1);
  auto& d = v.GlobalStaticData;
  d.VenueLength.Set(40);
  d.VenueHeightVer.Set(15);
  d.VenueWidthHor.Set(30);
  SetList(v.MappingZones, d.NMappingZones,
          {AudienceZone("Floor", kFloorStart, 26, 24, 0), AudienceZone("Balcony", 8, 6, 24, -5)});
  SetList(v.Layers, d.NLayers, {Layer()});
  SetList(v.Ornaments, d.NOrnaments, {StageOrnament()});
  return {"Demo Hall.venue", std::move(v)};
}

Named<rProjectFile> DemoTemplate() {
  rProjectFile p;
  StampVersion(p.Header);
  p.Header.FileMajorVer.Set(kProjectFileMajorVersion);
  auto& s = p.GlobalStaticData;
  s.InstallationName.SetText("Demo Hall");
  s.PRJCreatedBy.SetText("Lumira demo library");
  s.PRJDescription.SetText("A small hall with a stereo pair of point sources.");
  s.VenueLength.Set(40);
  s.VenueHeightVer.Set(15);
  s.VenueWidthHor.Set(30);
  s.FreqToEvaluate.Set(1000);
  s.RefreshTimeMsec.Set(100);
  s.MaxdBSPL.Set(110);
  s.RangedBSPL.Set(30);
  s.MaxPhase.Set(180);
  s.MinPhase.Set(-180);
  s.ColorMapStepsdB.Set(3);
  s.MaxAuto = s.SPLNormalized = 1;  // the program keeps both as one
  s.MappingColorsRes.Set(300);
  s.MappingColors.SetText("MapLumira");
  s.DistributionStepsdB = 3;
  PutCameras(s);
  SetList(p.Cabinets, s.NCabinets,
          {PointSource("LD-P12", kStageEdge, -kStandHeight, -6),
           PointSource("LD-P12", kStageEdge, -kStandHeight, 6)});
  s.NCabsInProject.Set(2);
  SetList(p.MappingZones, s.NMappingZones, {AudienceZone("Floor", kFloorStart, 26, 24, 0)});
  SetList(p.Layers, s.NLayers, {Layer()});
  SetList(p.Ornaments, s.NOrnaments, {StageOrnament()});
  return {"Demo Hall.L3DPrj", std::move(p)};
}

}  // namespace lumira::demo
