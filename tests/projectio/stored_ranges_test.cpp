// A value refused at the edge of a range of a real number reads as outside
// the range: every real number a sound system's records store is found
// through the records' own field lists, and each one that has a range is
// set just past each of its bounds.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/field_io.h"
#include "files/system_files.h"
#include "projectio/stored_ranges.h"

namespace lumira {
namespace {

// The first value of type T past `bound`, above or below it.
template <class T>
double JustPast(double bound, bool above) {
  const T toward = above ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
  T value = static_cast<T>(bound);
  while (above ? static_cast<double>(value) <= bound : static_cast<double>(value) >= bound) {
    value = std::nextafter(value, toward);
  }
  return value;
}

// A real number of a record, set in its own type.
struct TRealField {
  std::function<void(double)> Set;
  std::function<double(double, bool)> Past;  // JustPast in its type
};

// Walks a record's field list and collects its real numbers.
class TRealFields {
public:
  static constexpr bool kReading = false;
  std::vector<TRealField> Found;

  void operator()(double& value) { Add(value); }
  void operator()(float& value) { Add(value); }
  void operator()(Point3DArray& point) {
    for (LeSingle* axis : {&point.X, &point.Y, &point.Z}) {
      Found.push_back({[axis](double x) { axis->Set(static_cast<float>(x)); }, JustPast<float>});
    }
  }
  template <FieldRecord R>
  void operator()(R& record) {
    record.Fields(*this);
  }
  template <class T>
  void operator()(T&) {}  // whole records, whole numbers
  void Padded(std::string&, size_t) {}
  template <class T, class C>
  void Array(std::vector<T>& items, const C&, std::string_view) {
    for (T& item : items) (*this)(item);
  }
  template <class T, class C>
  void Prefix(std::vector<T>& items, const C& count, std::string_view name) {
    Array(items, count, name);
  }
  template <class T, class C, class Prepare>
  void Each(std::vector<T>& items, const C& count, std::string_view name, Prepare&&) {
    Array(items, count, name);
  }
  void Skip(int64_t) {}
  bool Ok() const { return true; }
  void Fail(std::string_view) {}

private:
  template <class T>
  void Add(T& value) {
    Found.push_back({[&value](double x) { value = static_cast<T>(x); }, JustPast<T>});
  }
};

std::vector<TRealField> RealFieldsOf(rSystemFile& record) {
  TRealFields fields;
  record.Fields(fields);
  return fields.Found;
}

// One record of each kind a sound system holds, each within its ranges.
rSystemFile OneOfEach() {
  rSystemFile record;
  record.Cabinets.emplace_back();
  record.CabArrays.emplace_back();
  rPRJCluster cluster;
  cluster.QuantityH = cluster.QuantityV = 1;
  record.Clusters.push_back(cluster);
  record.Beams.emplace_back().Main = cluster;
  record.MappingZones.emplace_back().ZoneName.SetText("Floor");
  record.Ornaments.emplace_back();
  return record;
}

double Read(std::string_view text) {
  double value = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A refusal "<what> <value> is not within <low> to <high>.", taken apart.
struct TRangeRefusal {
  std::string What, Value;
  double Low = 0, High = 0;
};

std::optional<TRangeRefusal> RangeRefusal(const std::string& message) {
  constexpr std::string_view kWithin = " is not within ", kTo = " to ";
  const std::size_t within = message.find(kWithin);
  const std::size_t to = message.find(kTo, within);
  if (within == std::string::npos || to == std::string::npos) return std::nullopt;
  const std::size_t value = message.rfind(' ', within - 1) + 1;
  const std::size_t what = message.find(": ", message.find("): ") + 3) + 2;
  TRangeRefusal refusal;
  refusal.What = message.substr(what, value - 1 - what);
  refusal.Value = message.substr(value, within - value);
  refusal.Low = Read(std::string_view(message).substr(within + kWithin.size()));
  refusal.High = Read(std::string_view(message).substr(to + kTo.size()));
  return refusal;
}

TEST(StoredRanges, AValueJustPastEachBoundOfARealRangeReadsAsOutsideIt) {
  const rSystemFile within = OneOfEach();
  ASSERT_TRUE(CheckSystemRecord(within));
  rSystemFile probe = within;
  const std::size_t fields = RealFieldsOf(probe).size();
  std::set<std::string> ranged;
  for (std::size_t i = 0; i < fields; ++i) {
    // Far out, the range shows its bounds, as they are.
    rSystemFile far = within;
    RealFieldsOf(far)[i].Set(1e30);
    const std::optional<TRangeRefusal> range = RangeRefusal(CheckSystemRecord(far).Message());
    if (!range) continue;  // finite, or free
    ranged.insert(range->What);
    for (const bool above : {false, true}) {
      rSystemFile near = within;
      const TRealField field = RealFieldsOf(near)[i];
      field.Set(field.Past(above ? range->High : range->Low, above));
      const std::string message = CheckSystemRecord(near).Message();
      const std::optional<TRangeRefusal> refused = RangeRefusal(message);
      ASSERT_TRUE(refused.has_value()) << message;
      const double read = Read(refused->Value);
      EXPECT_TRUE(read < range->Low || read > range->High) << message;
    }
  }
  // Among them the ranges of the zone's picture, height and corners, of a
  // line array, of a cluster and of every position.
  for (const char* what : {"picture opacity", "listening height", "corner radius", "trapezium height", "cable weight",
                           "radius", "horizontal spacing", "position X", "position Z"}) {
    EXPECT_TRUE(ranged.contains(what)) << what;
  }
}

// The opacity of a zone's picture a hair above 1: as many digits as tell it
// from the bound.
TEST(StoredRanges, ARefusedValueNearItsBoundShowsTheDigitsThatTellItFromTheBound) {
  rSystemFile record = OneOfEach();
  record.MappingZones[0].ImgTextureOpacity = 1.0000000000004547;
  EXPECT_EQ(CheckSystemRecord(record).Reason(), "zone \"Floor\": picture opacity 1.0000000000005 is not within 0 to 1");
  record.MappingZones[0].ImgTextureOpacity = 1e6;
  EXPECT_EQ(CheckSystemRecord(record).Reason(), "zone \"Floor\": picture opacity 1e+06 is not within 0 to 1");
}

}  // namespace
}  // namespace lumira
