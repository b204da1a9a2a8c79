#include "arrays/auto_splay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "arrays/line_array_presenter.h"
#include "arrays/line_arrays.h"
#include "document/commit.h"
#include "document/project_document.h"
#include "dsp/phase_wrap.h"
#include "editing/lock_display.h"
#include "engine/source_pressure.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/hit_points.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/dialogs.h"
#include "platform/printable_text.h"
#include "scene/smart_cursor.h"
#include "platform/angles.h"

namespace lumira {
namespace {

constexpr double kRayLength = 200;
constexpr double kMinAhead = 0.001;
// The sweep: tilt = step x 0.5 degrees for step 170 down to -180.
constexpr int kFirstStep = 170;
constexpr int kLastStep = -180;

bool Predictable(const TMappingZone& zone) { return zone.MappingSides() != TMappingSides::zeaNoSPLMap; }

std::string ArrayNamed(const TCabArray& array) {
  return std::to_string(array.NumberID) + " [" + PrintableName(array.Name) + "] ";
}

// The selected predictable zones when zones are selected, else every
// predictable zone of the project.
std::vector<TMappingZone*> ZonesToAimAt(const TProjectDocument& document) {
  std::vector<TMappingZone*> zones;
  bool zonesSelected = false;
  for (TZeControl3D* object : document.SelectedObjList().Snapshot()) {
    if (object->ClassName() != "TMappingZone") continue;
    zonesSelected = true;
    if (Predictable(static_cast<TMappingZone&>(*object))) zones.push_back(static_cast<TMappingZone*>(object));
  }
  if (zonesSelected) return zones;
  for (const auto& zone : document.Project().MappingZones) {
    if (Predictable(*zone)) zones.push_back(zone.get());
  }
  return zones;
}

// What one sweep of the tilt found.
struct TSweep {
  std::vector<THitPointInZone> Hits;
  std::vector<TZoneArraySplay> Splays;
};

TZoneArraySplay* SplayOfZone(TSweep& sweep, int zoneID) {
  for (TZoneArraySplay& splay : sweep.Splays) {
    if (splay.ZoneID == zoneID) return &splay;
  }
  return nullptr;
}

// One tilt step: the first zone in the list that the axis meets counts.
void TestZones(TSweep& sweep, const TCabArray& array, const TCabinet& reference,
               const std::vector<TMappingZone*>& zones, double tilt) {
  for (std::size_t z = 0; z < zones.size(); ++z) {
    TPoint3D local;
    TPoint3D hit;
    if (!CabinetRayIntersectInZone(reference, *zones[z], local, hit)) continue;
    THitPointInZone point;
    point.theZone = zones[z];
    point.HitPoint3D = TVector3D(hit, 1);
    point.HitAngleDed = tilt;
    sweep.Hits.push_back(point);
    const int zoneID = static_cast<int>(z);
    TZoneArraySplay* splay = SplayOfZone(sweep, zoneID);
    if (splay == nullptr) {
      sweep.Splays.emplace_back();
      splay = &sweep.Splays.back();
      splay->ZoneID = zoneID;
      splay->CoverBeginPoint = hit;
    } else {
      splay->CoverEndPoint = hit;
    }
    // Weighted by the distance of the array's and the zone's positions as
    // each keeps it.
    splay->CoefReparto += local.Length() * array.Position().Distance(zones[z]->Position());
    return;
  }
}

TSweep SweepTilt(TCabArray& array, const TCabinet& reference, const std::vector<TMappingZone*>& zones) {
  TSweep sweep;
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  // The axes are cast once, for the last tilt tried.
  const THitPointBatch batch(array.MyAcousticProject());
  for (int step = kFirstStep; step >= kLastStep; --step) {
    const double tilt = step * 0.5;
    array.SetTilt(tilt);
    TestZones(sweep, array, reference, zones, tilt);
  }
  return sweep;
}

// Shares the cabinets from the reference one on among the zones; false
// when the weights give no shares.
bool ShareCabinets(std::vector<TZoneArraySplay>& splays, int n) {
  double sum = 0;
  for (const TZoneArraySplay& splay : splays) sum += splay.CoefReparto;
  if (!(sum > 0)) return false;
  std::vector<double> shares;
  for (TZoneArraySplay& splay : splays) shares.push_back(splay.CoefReparto /= sum);
  const std::vector<int> counts = CabinetsPerZone(shares, n);
  for (std::size_t i = 0; i < splays.size(); ++i) {
    splays[i].SetCabsPerZone(counts[i]);
    splays[i].CalcPointsToHit();
  }
  return true;
}

// The flags a run holds, given back on every way out.
class TSplayFlags {
public:
  explicit TSplayFlags(TProjectDocument& document)
      : FDocument(document), FDisableOnChange(document.DisableOnChange()), FEvents(document.Project().EventsEnabled()) {
    document.SetDisableOnChange(true);
    document.Project().SetEventsEnabled(false);
  }
  ~TSplayFlags() {
    FDocument.SetDisableOnChange(FDisableOnChange);
    FDocument.Project().SetEventsEnabled(FEvents);
  }
  TSplayFlags(const TSplayFlags&) = delete;
  TSplayFlags& operator=(const TSplayFlags&) = delete;

private:
  TProjectDocument& FDocument;
  bool FDisableOnChange;
  bool FEvents;
};

// Turns each cabinet from `first` on toward its aiming point, zone by
// zone, within the angles its model allows; what one cabinet misses its
// aim by is made good by the next one of the same zone.
void AimCabinets(const TAcousticProject& project, TCabArray& array, const std::vector<TZoneArraySplay>& splays,
                 int first, const TCabinet& reference) {
  // Each turn hangs the rest of the chain again.
  const THitPointBatch batch(&project);
  int place = first;
  for (const TZoneArraySplay& splay : splays) {
    if (place >= array.NCabinets()) break;
    const ISmartCursorRef busy = TSmartCursor::HourGlass();
    double deviation = 0;
    for (int k = 0; k < splay.CabsPerZone() && place + k < array.NCabinets(); ++k) {
      TCabinet& cabinet = *array.CabinetList[static_cast<std::size_t>(place + k)];
      const TPoint3D local = cabinet.AbsoluteToLocal(splay.PointsToHit[static_cast<std::size_t>(k)]);
      const double elevation = WrapAngle180(VectorToSpherical(local).Third * kRadToDeg);
      const double wanted = cabinet.RotationAngle().Z + elevation - deviation;
      double chosen = 0;
      double missed = 0;
      const int index = project.GetNearestSplayAngleInCabinet(cabinet, &cabinet == &reference, wanted, chosen, missed);
      // A model without angles for the place keeps the cabinet as it is.
      if (index < 0) continue;
      cabinet.SetRotationAngleZ(static_cast<float>(chosen));
      deviation = missed;
    }
    place += splay.CabsPerZone();
  }
}

int PlaceOf(const TCabArray& array, const TCabinet& cabinet) {
  const auto& list = array.CabinetList;
  return static_cast<int>(std::find(list.begin(), list.end(), &cabinet) - list.begin());
}

}  // namespace

bool CabinetRayIntersectInZone(const TCabinet& cabinet, const TMappingZone& zone, TPoint3D& hitPointLocalCab,
                               TPoint3D& hitPointAbs) {
  const auto& model = cabinet.Model();
  TControl3D* surface = ZoneSurface(zone);
  if (!model || surface == nullptr) return false;
  const TPoint3D centre{static_cast<float>(model->AcousticCenterXm()), static_cast<float>(-model->AcousticCenterYm()),
                        static_cast<float>(model->AcousticCenterZm())};
  const TPoint3D origin = cabinet.LocalToAbsolute(centre);
  const TVector3D direction = cabinet.LocalToAbsoluteDirection(
      TVector3D(SphericalToCartesian(kRayLength, 0, model->AcousticRotationRadZ()), 0));
  const TPoint3D pos = surface->AbsoluteToLocal(origin);
  const TPoint3D dir = surface->AbsoluteToLocalDirection(direction).ToPoint3D();
  if (!surface->RayCastIntersect(pos, dir, hitPointAbs)) return false;
  hitPointLocalCab = cabinet.AbsoluteToLocal(hitPointAbs);
  return hitPointLocalCab.X > kMinAhead;
}

TCabinet* ReferenceCabinet(const TCabArray& array) {
  for (TCabinet* cabinet : array.CabinetList) {
    if (cabinet->Model() && cabinet->Model()->CabinetType == TCabinetType::zeaLineArray) return cabinet;
  }
  return array.CabinetList.empty() ? nullptr : array.CabinetList.back();
}

std::vector<int> CabinetsPerZone(const std::vector<double>& shares, int n) {
  std::vector<int> counts;
  int total = 0;
  for (const double share : shares) {
    int count = static_cast<int>(std::nearbyint(share * n));
    while (total + count > n) --count;
    counts.push_back(count);
    total += count;
  }
  return counts;
}

void TArrayAutoSplay::ArrayAutoSplayActionExecute(bool fromPopupItem) {
  TProjectDocument& document = FArrays.Context().Document;
  if (auto* array = dynamic_cast<TCabArray*>(FArrays.Host().ActiveTabObject())) document.SetArrayInEdition(array);
  const std::vector<TMappingZone*> zones = ZonesToAimAt(document);
  if (zones.empty()) {
    ShowInformation(kNoPredictableZone);
    return;
  }
  std::vector<TCabArray*> arrays;
  if (fromPopupItem) {
    if (TCabArray* array = document.ArrayInEdition()) arrays.push_back(array);
  } else {
    for (TZeControl3D* object : document.SelectedObjList().Snapshot()) {
      if (auto* array = dynamic_cast<TCabArray*>(object)) arrays.push_back(array);
    }
  }
  for (TCabArray* array : arrays) {
    if (array->MountingType() == TArrayMounting::zeaFlown) AutoSplayArray(*array, zones);
  }
}

void TArrayAutoSplay::AutoSplayArray(TCabArray& array, const std::vector<TMappingZone*>& zones) {
  if (IsShownLocked(array)) {
    ShowInformation("Line Array " + ArrayNamed(array) + " is Locked. Cannot execute AutoSplay function");
    return;
  }
  TCabinet* reference = ReferenceCabinet(array);
  if (reference == nullptr) return;
  TProjectDocument& document = FArrays.Context().Document;
  TLineArrayConfigPresenter* editor = TLineArrays::EditorOf(array);
  std::optional<TSplayFlags> flags(std::in_place, document);
  const float referenceSplay = reference->RotationAngle().Z;
  const double tilt = array.Tilt();
  reference->SetRotationAngleZ(0);
  TSweep sweep = SweepTilt(array, *reference, zones);
  if (sweep.Hits.empty()) {
    array.SetTilt(tilt);
    reference->SetRotationAngleZ(referenceSplay);
    FArrays.DrawArrayObjects(array);
    flags.reset();
    ShowInformation("AutoSplay: Cannot find any predictable zone in the axis of the array " + ArrayNamed(array));
    return;
  }
  array.SetTilt(sweep.Hits.front().HitAngleDed);
  const int first = PlaceOf(array, *reference);
  if (ShareCabinets(sweep.Splays, array.NCabinets() - first)) {
    AimCabinets(document.Project(), array, sweep.Splays, first, *reference);
  }
  // The last tilt change, with the project's events on, is the one the
  // project reacts to; the chain, the editor and the rows show the run's
  // tilt and splays from it.
  const double found = array.Tilt();
  array.SetTilt(found + 1);
  document.Project().SetEventsEnabled(true);
  Commit(document, &array, FieldBit::Rotation | FieldBit::Acoustics, [&] { array.SetTilt(found); });
  flags.reset();
  if (editor != nullptr) editor->CheckArrayWarnings(true);
  if (array.SetArrayOrigin()) FArrays.DrawArrayObjects(array);
}

}  // namespace lumira
