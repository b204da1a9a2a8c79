/*
 * Builds field specs. NumberField sets the range, pattern and accessors. The other builders start
 * from it and then fix the step, mark the field as an angle, or wrap the accessors so the frame
 * sees display-form values.
 */
#include "editing/field_spec.h"

#include <utility>

namespace lumira {

TFieldSpec NumberField(double min, double max, std::string pattern, TGetValue get, TSetValue set) {
  TFieldSpec spec;
  spec.Min = min;
  spec.Max = max;
  spec.Pattern = std::move(pattern);
  spec.Get = std::move(get);
  spec.Set = std::move(set);
  return spec;
}

TFieldSpec IntegerField(double min, double max, double step, TGetValue get, TSetValue set) {
  // With pattern "0" and step 1, Up turns 5 into 6 and the field shows no decimals.
  TFieldSpec spec = NumberField(min, max, "0", std::move(get), std::move(set));
  spec.StepSource = TStepSource::Fixed;
  spec.Step = step;
  return spec;
}

TFieldSpec RotationField(double min, double max, std::string pattern, TGetValue getStored,
                         TSetValue setStored) {
  // The stored accessors move into converting lambdas: a stored 30 shows as -30, and a typed -30
  // is stored as 30.
  TFieldSpec spec = NumberField(
      min, max, std::move(pattern),
      [get = std::move(getStored)] { return ShownRotation(get()); },
      [set = std::move(setStored)](double shown) { set(StoredRotation(shown)); });
  spec.Angle = true;
  spec.StepSource = TStepSource::Rotation;
  return spec;
}

TFieldSpec PositionField(TUserAxis axis, double min, double max,
                         std::function<TPoint3D()> getScene,
                         std::function<void(const TPoint3D&)> setScene) {
  return NumberField(
      min, max, "0.000", [axis, getScene] { return ShownCoordinate(getScene(), axis); },
      [axis, getScene, setScene](double shown) {
        setScene(WithShownCoordinate(getScene(), axis, shown));
      });
}

}  // namespace lumira
