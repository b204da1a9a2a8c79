// What a file may hold before anything is built from it.
#include "projectio/stored_ranges.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/physical_space.h"
#include "files/field_io.h"
#include "platform/printable_text.h"
#include "results/color_maps.h"
#include "zones/zone_geometry.h"

namespace lumira {
namespace {

// What the program's own tools can make, so that a file it saved always
// opens again. Angles are only required to be finite: rotations add up
// past the editors' ranges and every angle is taken modulo a turn.
// Positions are not bounded by the editors either: the arrow keys, a drag,
// the move/rotate dialog and paste offsets move objects by steps of at
// most a few thousand metres, and a float position stops changing at
// about 2^24 such steps (near 3e10 m). Only a damaged or crafted file
// goes past kMaxReach, where squared distances would near the float range.
// Ornament sizes come from the library's models as they are. Zone sides
// are what maps are sized by: none beyond the largest outline the zone
// tools make, with a metre over for the rounding of drawn points.
constexpr double kMaxReach = 1e12;
constexpr double kMaxZoneSide = kMaxZoneExtent + 1;
constexpr double kMaxListenLevel = 9;
constexpr double kMaxCableWeight = 1000;
constexpr double kMaxClusterRadius = 500;
constexpr double kMaxClusterSpacing = 200;
constexpr int kMaxClusterQuantity = 100;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

template <class T>
double ValueOf(const T& field) {
  return static_cast<double>(StoredValue(field));
}

// `value` with the fewest significant digits, six at least, whose reading
// `shows` accepts: a refused value reads as outside its range, however near
// the bound it lies.
template <class Shows>
std::string NumberText(double value, Shows shows) {
  std::array<char, 32> text{};
  std::to_chars_result end{};
  for (int digits = 6; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
    end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, digits);
    double read = 0;
    std::from_chars(text.data(), end.ptr, read);
    if (shows(read)) break;
  }
  return {text.data(), end.ptr};
}

// A bound as it is.
std::string NumberText(double bound) {
  return NumberText(bound, [bound](double read) { return read == bound; });
}

// Checks the values of a decoded file; the first one out of range becomes
// the damaged-file status at its byte.
class TStoredValues {
public:
  // `locate`: the byte in the file of a field of the decoded record.
  explicit TStoredValues(std::function<int64_t(const void*)> locate) : locate_(std::move(locate)) {}

  const FileStatus& Status() const { return status_; }

  // The record the next values belong to, as the message names it.
  void Subject(std::string subject) { subject_ = std::move(subject); }

  template <class T>
  void Within(const T& field, double low, double high, std::string_view what) {
    const double value = ValueOf(field);
    if (std::isfinite(value) && value >= low && value <= high) return;
    const std::string shown = NumberText(value, [low, high](double read) { return !(read >= low && read <= high); });
    std::string reason = std::string(what) + " " + shown;
    if (!std::isfinite(value)) {
      reason += " is not a finite number";
    } else if (low == -kUnbounded) {
      reason += " is above " + NumberText(high);
    } else {
      reason += " is not within " + NumberText(low) + " to " + NumberText(high);
    }
    Refuse(&field, reason);
  }
  template <class T>
  void Finite(const T& field, std::string_view what) { Within(field, -kUnbounded, kUnbounded, what); }

  void Point(const Point3DArray& p, double range, std::string_view what) {
    const std::string name(what);
    Within(p.X, -range, range, name + " X");
    Within(p.Y, -range, range, name + " Y");
    Within(p.Z, -range, range, name + " Z");
  }
  void Place(const Point3DArray& p, std::string_view what) { Point(p, kMaxReach, what); }
  void Angles(const Point3DArray& p, std::string_view what) { Point(p, kUnbounded, what); }

  // A count beyond what the program holds.
  void Refuse(const void* field, std::string_view reason) {
    if (!status_) return;
    const std::string text = subject_.empty() ? std::string(reason) : subject_ + ": " + std::string(reason);
    status_ = FileStatus::Corrupt(locate_(field), text);
  }

private:
  std::function<int64_t(const void*)> locate_;
  std::string subject_;
  FileStatus status_;
};

std::string Named(std::string_view kind, const std::string& name) { return std::string(kind) + " " + QuotedName(name); }

void CheckCamera(TStoredValues& v, const rPRJCamera& camera) {
  v.Subject(Named("camera", camera.Name.Text()));
  v.Angles(camera.DummyPos, "pivot rotation");
  v.Point(camera.Position, kUnbounded, "position");
  v.Angles(camera.Rotation, "rotation");
  v.Finite(camera.AngleOfView, "angle of view");
}

// Colour resolutions of 0 or less keep the current one; more rows than a
// colour map has cannot be filled. The venue sizes are those its setters
// keep: one beyond them would be saved clamped, changed without a word.
void CheckSettings(TStoredValues& v, const rPRJStaticDataFile& block) {
  v.Subject("the project settings");
  constexpr double kMinVenue = TPhysicalSpace::kMinVenueSize, kMaxVenue = TPhysicalSpace::kMaxVenueSize;
  v.Within(block.VenueLength, kMinVenue, kMaxVenue, "venue length");
  v.Within(block.VenueWidthHor, kMinVenue, kMaxVenue, "venue width");
  v.Within(block.VenueHeightVer, kMinVenue, kMaxVenue, "venue height");
  v.Within(block.MappingColorsRes, -kUnbounded, kColorMapRows, "colour resolution");
  v.Finite(block.MaxdBSPL, "maximum level");
  v.Finite(block.RangedBSPL, "level range");
  v.Finite(block.MaxPhase, "maximum phase");
  v.Finite(block.MinPhase, "minimum phase");
  for (const rPRJCamera* camera : {&block.CameraSide, &block.CameraTop, &block.Camera3D, &block.CameraFront}) {
    CheckCamera(v, *camera);
  }
}

void CheckCabinet(TStoredValues& v, const rPRJCabinet& cabinet) {
  v.Subject(Named("cabinet", cabinet.ModelName.Text()));
  v.Place(cabinet.Position, "position");
  v.Angles(cabinet.Rotation, "rotation");
}

void CheckArray(TStoredValues& v, const rPRJCabArray& array) {
  v.Subject(Named("line array", array.ClusterName.Text()));
  v.Place(array.Position, "position");
  v.Angles(array.Rotation, "rotation");
  v.Finite(array.Tilt, "tilt");
  v.Within(array.CableWeightPerMeter, 0, kMaxCableWeight, "cable weight");
  v.Point(array.OriginPoint, kUnbounded, "origin");
  for (const rPRJArrayItem& item : array.ItemList) v.Angles(item.Rotation, "element rotation");
}

void CheckGroup(TStoredValues& v, std::string_view kind, const rPRJCluster& group) {
  v.Subject(Named(kind, group.ClusterName.Text()));
  v.Place(group.Position, "position");
  v.Angles(group.Rotation, "rotation");
  v.Finite(group.AngularHAngle, "horizontal angle");
  v.Finite(group.AngularVAngle, "vertical angle");
  v.Within(group.AngularRadius, 0, kMaxClusterRadius, "radius");
  v.Within(group.LinearHSpace, 0, kMaxClusterSpacing, "horizontal spacing");
  v.Within(group.LinearVSpace, 0, kMaxClusterSpacing, "vertical spacing");
  v.Within(group.QuantityH, 1, kMaxClusterQuantity, "horizontal quantity");
  v.Within(group.QuantityV, 1, kMaxClusterQuantity, "vertical quantity");
}

void CheckBeam(TStoredValues& v, const rPRJBeamSteering& column) {
  CheckGroup(v, "beam-steering column", column.Main);
  for (const rPRJSingleBeam& beam : column.SingleBeams) {
    v.Finite(beam.Angle, "beam angle");
    v.Finite(beam.CurvatureAngle, "beam opening");
  }
}

void CheckZoneSizes(TStoredValues& v, const rPRJMappingZone& zone) {
  v.Within(zone.Width, 0, kMaxZoneSide, "length");
  v.Within(zone.Depth, 0, kMaxZoneSide, "width");
  v.Within(zone.Height, 0, kMaxZoneSide, "thickness");
  for (const double* radius : {&zone.TLXRadius, &zone.TLYRadius, &zone.TRXRadius, &zone.TRYRadius, &zone.BLXRadius,
                               &zone.BLYRadius, &zone.BRXRadius, &zone.BRYRadius}) {
    v.Within(*radius, 0, kMaxZoneSide, "corner radius");
  }
  v.Within(zone.ListenLevel, 0, kMaxListenLevel, "listening height");
  v.Within(zone.TrapezWidth1, 0, kMaxZoneSide, "front width");
  v.Within(zone.TrapezWidth2, 0, kMaxZoneSide, "back width");
  // The rise is kept within the length.
  v.Within(zone.TrapezHeight, -kMaxZoneSide, kMaxZoneSide, "trapezium height");
}

void CheckZone(TStoredValues& v, const rPRJMappingZone& zone) {
  v.Subject(Named("zone", zone.ZoneName.Text()));
  v.Place(zone.Position, "position");
  v.Angles(zone.Rotation, "rotation");
  CheckZoneSizes(v, zone);
  if (static_cast<int64_t>(zone.PolygonPoints.size()) > kMostOutlinePoints) {
    v.Refuse(&zone.NPolygonPoints, TooManyOutlinePointsText(static_cast<int64_t>(zone.PolygonPoints.size())));
  }
  for (const Point3DArray& point : zone.PolygonPoints) v.Place(point, "outline point");
  v.Within(zone.ImgTextureOpacity, 0, 1, "picture opacity");
  v.Finite(zone.ImgTextureRot, "picture rotation");
  for (const float* reference : {&zone.RefBeginPointX, &zone.RefBeginPointY, &zone.RefEndPointX, &zone.RefEndPointY,
                                 &zone.RefLength}) {
    v.Finite(*reference, "picture reference");
  }
}

void CheckOrnament(TStoredValues& v, const rPRJOrnament& ornament) {
  v.Subject(Named("ornament", ornament.Name.Text()));
  v.Place(ornament.Position, "position");
  v.Angles(ornament.Rotation, "rotation");
  v.Finite(ornament.Width, "length");
  v.Finite(ornament.Height, "height");
  v.Finite(ornament.Depth, "width");
}

void CheckMic(TStoredValues& v, const rPRJMeasure& mic) {
  v.Subject(Named("microphone", mic.Name.Text()));
  v.Place(mic.Position, "position");
  v.Finite(mic.MicDelay_ms, "delay");
}

template <class T, class Check>
void CheckEach(TStoredValues& v, const std::vector<T>& records, Check check) {
  for (const T& record : records) {
    check(v, record);
    if (!v.Status()) return;
  }
}

// Each zone, and the outline points of all of them together, refused at
// the count of the zone whose points pass the project's bound.
void CheckZones(TStoredValues& v, const std::vector<rPRJMappingZone>& zones) {
  int64_t points = 0;
  for (const rPRJMappingZone& zone : zones) {
    CheckZone(v, zone);
    if (!v.Status()) return;
    points += static_cast<int64_t>(zone.PolygonPoints.size());
    if (points > kMostProjectOutlinePoints) {
      v.Refuse(&zone.NPolygonPoints, TooManyProjectOutlinePointsText(points));
      return;
    }
  }
}

// The sources of a project or a sound system.
template <class File>
void CheckSources(TStoredValues& v, const File& file) {
  CheckEach(v, file.Cabinets, CheckCabinet);
  CheckEach(v, file.CabArrays, CheckArray);
  CheckEach(v, file.Clusters, [](TStoredValues& c, const rPRJCluster& r) { CheckGroup(c, "cluster", r); });
  CheckEach(v, file.Beams, CheckBeam);
}

// The objects of one kind in a file, and the count field that says how
// many there are.
struct TObjectPart {
  int64_t Objects;
  const void* CountField;
};

// A group counts as itself and each of its elements: the cabinets of a
// cluster or a column, the cabinets and rigging frames of a line array.
int64_t GroupObjects(const rPRJCluster& r) { return 1 + int64_t{r.QuantityH} * r.QuantityV; }
int64_t ArrayObjects(const rPRJCabArray& r) { return 1 + static_cast<int64_t>(r.ItemList.size()); }
int64_t PointsOf(const rPRJMappingZone& r) { return static_cast<int64_t>(r.PolygonPoints.size()); }
template <class T, class Count>
int64_t SumOf(const std::vector<T>& records, Count count) {
  int64_t sum = 0;
  for (const T& record : records) sum += count(record);
  return sum;
}

template <class File>
int64_t ColumnObjectsOf(const File& file) {
  return SumOf(file.Beams, [](const rPRJBeamSteering& r) { return GroupObjects(r.Main); });
}

// The sources of a project or a sound system.
template <class File>
std::vector<TObjectPart> SourceParts(const File& file) {
  const auto& s = file.GlobalStaticData;
  return {{static_cast<int64_t>(file.Cabinets.size()), &s.NCabinets},
          {SumOf(file.CabArrays, ArrayObjects), &s.NCabArrays},
          {SumOf(file.Clusters, GroupObjects), &s.NClusters},
          {ColumnObjectsOf(file), &s.NBeams},
          {static_cast<int64_t>(file.MappingZones.size()), &s.NMappingZones},
          {static_cast<int64_t>(file.Ornaments.size()), &s.NOrnaments}};
}

std::vector<TObjectPart> PartsOf(const rProjectFile& file) {
  std::vector<TObjectPart> parts = SourceParts(file);
  const rPRJStaticDataFile& s = file.GlobalStaticData;
  parts.insert(parts.end(), {{static_cast<int64_t>(file.Measures.size()), &s.NMics},
                             {static_cast<int64_t>(file.Layers.size()), &s.NLayers},
                             {static_cast<int64_t>(file.DSPProcess.size()), &s.NDSPProcess},
                             {static_cast<int64_t>(file.Overlays.size()), &s.NOverlays}});
  return parts;
}

std::vector<TObjectPart> PartsOf(const rSystemFile& file) {
  std::vector<TObjectPart> parts = SourceParts(file);
  parts.push_back({static_cast<int64_t>(file.DSPProcess.size()), &file.GlobalStaticData.NDSPs});
  return parts;
}

std::vector<TObjectPart> PartsOf(const rVenueFile& file) {
  const rVenueStaticDataFile& s = file.GlobalStaticData;
  return {{static_cast<int64_t>(file.MappingZones.size()), &s.NMappingZones},
          {static_cast<int64_t>(file.Layers.size()), &s.NLayers},
          {static_cast<int64_t>(file.Ornaments.size()), &s.NOrnaments}};
}

template <class File>
int64_t ObjectsOf(const File& file) {
  return SumOf(PartsOf(file), [](const TObjectPart& part) { return part.Objects; });
}

// A file of more objects than `most` is refused at the count of its most
// numerous kind.
template <class File>
void CheckObjects(TStoredValues& v, const File& file, int64_t most) {
  const int64_t objects = ObjectsOf(file);
  if (!v.Status() || objects <= most) return;
  const std::vector<TObjectPart> parts = PartsOf(file);
  const auto largest = std::max_element(parts.begin(), parts.end(), [](const TObjectPart& a, const TObjectPart& b) {
    return a.Objects < b.Objects;
  });
  v.Subject({});
  v.Refuse(largest->CountField, TooManyObjectsText(objects, most));
}

// Beam-steering columns have a lower bound of their own on their objects.
template <class File>
void CheckColumnObjects(TStoredValues& v, const File& file) {
  const int64_t objects = ColumnObjectsOf(file);
  if (!v.Status() || objects <= kMostColumnObjects) return;
  v.Subject({});
  v.Refuse(&file.GlobalStaticData.NBeams, TooManyColumnObjectsText(objects));
}

template <class Root>
TStoredValues ValuesOf(const Root& root, int64_t headerBytes) {
  return TStoredValues([&root, headerBytes](const void* field) {
    const int64_t offset = FieldOffset(root, field);
    return offset < 0 ? headerBytes : headerBytes + offset;
  });
}

}  // namespace

int64_t ObjectsIn(const rProjectFile& record) { return ObjectsOf(record); }
int64_t ObjectsIn(const rSystemFile& record) { return ObjectsOf(record); }
int64_t ObjectsIn(const rVenueFile& record) { return ObjectsOf(record); }
int64_t ColumnObjectsIn(const rProjectFile& record) { return ColumnObjectsOf(record); }
int64_t ColumnObjectsIn(const rSystemFile& record) { return ColumnObjectsOf(record); }
int64_t OutlinePointsIn(const rSystemFile& record) { return SumOf(record.MappingZones, PointsOf); }
int64_t OutlinePointsIn(const rVenueFile& record) { return SumOf(record.MappingZones, PointsOf); }

FileStatus CheckProjectRecord(const rProjectFile& record) { return CheckProjectRecordWithin(record, kMostObjects); }

FileStatus CheckProjectRecordWithin(const rProjectFile& record, int64_t mostObjects) {
  TStoredValues v = ValuesOf(record, sizeof(rPRJHeaderFile));
  CheckSettings(v, record.GlobalStaticData);
  CheckSources(v, record);
  CheckZones(v, record.MappingZones);
  CheckEach(v, record.Measures, CheckMic);
  CheckEach(v, record.Ornaments, CheckOrnament);
  CheckObjects(v, record, mostObjects);
  CheckColumnObjects(v, record);
  return v.Status();
}

FileStatus CheckVenueRecord(const rVenueFile& record) {
  TStoredValues v = ValuesOf(record, sizeof(rPRJHeaderFile));
  CheckZones(v, record.MappingZones);
  CheckEach(v, record.Ornaments, CheckOrnament);
  CheckObjects(v, record, kMostObjects);
  return v.Status();
}

FileStatus CheckSystemRecord(const rSystemFile& record) {
  TStoredValues v = ValuesOf(record, sizeof(rSysHeaderFile));
  CheckSources(v, record);
  CheckZones(v, record.MappingZones);
  CheckEach(v, record.Ornaments, CheckOrnament);
  CheckObjects(v, record, kMostObjects);
  CheckColumnObjects(v, record);
  return v.Status();
}

}  // namespace lumira
