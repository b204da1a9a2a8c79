#pragma once
// The description of one numeric field of an editor frame: its range and
// patterns, its step keys and key filter, and how it reads and writes the
// model. Values cross this boundary in display form (what the user sees:
// (X, -Y, Z) positions, negated rotations); the getter and setter convert.
// A frame fills one spec per field, usually from the builders below.

#include <cstdint>
#include <functional>
#include <string>

#include "editing/display_form.h"
#include "editing/key_filter.h"

namespace lumira {

// Where the Up and Down keys take their step from.
enum class TStepSource : std::uint8_t {
  Position,  // the host's GlobalPosSteps (metres)
  Rotation,  // the host's GlobalRotSteps (degrees)
  Fixed,     // the field's own Step
};

struct TFieldSpec {
  double Min = 0.0;
  double Max = 0.0;
  // The validated text's pattern.
  std::string Pattern = "0.000";
  // The model value is formatted with this to decide whether to write;
  // empty: Pattern.
  std::string ComparePattern;
  // The refresher's pattern; empty: Pattern.
  std::string RefreshPattern;
  // Typed values are folded into (-180, 180] before the clamp.
  bool Angle = false;
  // A text that still reads as the model's value shows it (Pattern) commits
  // nothing, not even a clamp into the range: a corner radius its partner
  // left at 0 stays 0 when the user only passes through its box.
  bool UntouchedTextStays = false;

  TStepSource StepSource = TStepSource::Position;
  double Step = 1.0;  // with TStepSource::Fixed
  std::string StepPattern = "0.000";
  TKeyFilter KeyFilter = TKeyFilter::Decimal;
  // The user's edits mark the render button as needing a calculation.
  bool NotifiesChange = true;

  // The model value in display form; also the fallback of a text that is
  // not a number.
  std::function<double()> Get;
  // Writes a value in display form to the model.
  std::function<void(double)> Set;
  // Brings the rest in line after a write (3D objects, other controls).
  std::function<void()> AfterWrite;
  // After the write the field shows the model's value again (for setters
  // that limit the value further).
  bool ShowStoredAfterWrite = false;
  // Whether a commit may run; empty: not while the application closes.
  std::function<bool()> Guard;

  const std::string& CompareWith() const { return ComparePattern.empty() ? Pattern : ComparePattern; }
  const std::string& RefreshWith() const { return RefreshPattern.empty() ? Pattern : RefreshPattern; }
};

using TGetValue = std::function<double()>;
using TSetValue = std::function<void(double)>;

// A plain number: range, pattern, position steps.
TFieldSpec NumberField(double min, double max, std::string pattern, TGetValue get, TSetValue set);

// A whole number (pattern "0") stepped by `step`.
TFieldSpec IntegerField(double min, double max, double step, TGetValue get, TSetValue set);

// A rotation of a source: shown as ShownRotation of the stored angle,
// typed values folded, stored negated; rotation steps.
TFieldSpec RotationField(double min, double max, std::string pattern, TGetValue getStored,
                         TSetValue setStored);

// One user coordinate of a scene position, pattern "0.000", position steps.
TFieldSpec PositionField(TUserAxis axis, double min, double max,
                         std::function<TPoint3D()> getScene,
                         std::function<void(const TPoint3D&)> setScene);

}  // namespace lumira
