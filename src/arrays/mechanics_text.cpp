/*
 * Builds the Mechanical Info text of a line array from the array's stored MechanicalData and its
 * element list, and lists the warnings that data raises. MechanicsText hands the array and the two
 * unit texts to a one-shot writer. Its Write appends the sections in a fixed order (header,
 * dimensions, frame or its absence, centre of gravity, elements) to one TMechanicsText, and fills
 * the picture's label texts along the way. The writer holds references to the array and its data,
 * so both must outlive the call. Nothing is computed here; values are only read and formatted.
 */
#include "arrays/mechanics_text.h"


#include "model/cab_array.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// Separators between a title and its value. The shorter titles (name, array weight, total weight)
// take the double tab.
constexpr std::string_view kS1 = "\t= ";
constexpr std::string_view kS2 = "\t\t= ";
constexpr const char* kDegree = "\u00ba";

// Writes the lines, with the units of the window.
class TMechanicsWriter {
public:
  TMechanicsWriter(const TCabArray& array, std::string_view length, std::string_view mass)
      : FArray(array), FData(array.MechanicalData), FLength(length), FMass(mass) {}

  // Call once per writer: the text is moved out at the end.
  TMechanicsText Write() {
    Header();
    Dimensions();
    // Without a frame the section still gets a RIGGING FRAME heading, whatever the mounting. Frame
    // itself calls it STACKING FRAME for stacked arrays.
    if (FData.RigFrameExists) {
      Frame();
    } else {
      Rule("RIGGING FRAME");
      Line("     NO Rigging Frame in the cluster !!!!!");
    }
    Gravity();
    Elements();
    return std::move(FText);
  }

private:
  // Lengths get two decimals and masses one, each followed by the unit text given to the writer.
  // For example, 1.5 with unit "m" reads "1.50 m".
  std::string Length(double value) const { return FormatNumber(value, "0.00") + " " + std::string(FLength); }
  std::string Mass(double value) const { return FormatNumber(value, "0.0") + " " + std::string(FMass); }
  void Line(std::string text) { FText.Lines.push_back(std::move(text)); }
  void Line(std::string_view title, std::string_view separator, const std::string& value) {
    FText.Lines.push_back(std::string(title) + std::string(separator) + value);
  }
  void Rule(std::string_view title) {
    Line(std::string(72, '_'));
    Line(std::string(title));
  }
  // The array's first element, if it is a rigging frame. Items are counted from 1 here, so Item(1)
  // is the head, and an empty array gives null.
  const TRiggingFrame* HeadFrame() const {
    return FArray.NObjects() >= 1 ? dynamic_cast<const TRiggingFrame*>(FArray.Item(1)) : nullptr;
  }
  const TRigFrameModel* HeadFrameModel() const {
    const TRiggingFrame* frame = HeadFrame();
    return frame != nullptr ? frame->Model().get() : nullptr;
  }

  void Header() {
    Line("  Cluster Name", kS2, FArray.Name);
    Line("  Cluster Top Origin", kS1, Length(FData.ElevationOrigin));
    if (FData.RigFrameExists) {
      const TRigFrameModel* frame = HeadFrameModel();
      // The array weight leaves out the head frame model's weight. For example, a total of 850
      // with a 50 frame gives 800. Without a frame model nothing is subtracted.
      const double arrayWeight = FData.TotalWeight - (frame != nullptr ? frame->Weight : 0);
      // The test is a negated greater-than, so an equal weight counts as exceeded, and so does a
      // NaN on either side.
      const bool exceeded = !(FData.MaxSupportWeightOnRigging > arrayWeight);
      Line("  Array Weight", kS2, Mass(arrayWeight) + (exceeded ? " Maximum Exceeded !!!!!!" : ""));
    }
    // The cable estimate is weight per metre times the highest point; for example, 1.2 at 10 gives
    // 12.0. It is not added to the Total Weight line below.
    Line("  Aproximated Cable Weight", kS1, Mass(FData.CableWeightPerMeter * FData.MostTopPoint));
    Line("  Total Weight", kS2, Mass(FData.TotalWeight));
  }

  void Dimensions() {
    Rule("CLUSTER DIMMENSION");
    Line("     Height", kS1, Length(FData.ClusterHeight));
    Line("     Width", kS1, Length(FData.ClusterWidth));
    Line("     Depth", kS1, Length(FData.ClusterDepth));
    Rule("MAXIMUM EXTENT");
    // The two extents feed both the text lines and the picture's label texts, so the two always
    // read the same.
    FText.TopPointLabel = Length(FData.MostTopPoint);
    FText.BottomPointLabel = Length(FData.MostBottomPoint);
    Line("     Most Top Point", kS1, FText.TopPointLabel);
    Line("     Most Bottom Point", kS1, FText.BottomPointLabel);
  }

  void Frame() {
    const bool stacked = FArray.MountingType() == TArrayMounting::zeaStacked;
    Rule(stacked ? "STACKING FRAME" : "RIGGING FRAME");
    const TRigFrameModel* frame = HeadFrameModel();
    // The tilt is the array's own. Only length and weight come from the head frame's model, and
    // both read 0 when the head is not a frame with a model.
    Line("     Frame Tilt", kS1, FormatNumber(FArray.Tilt(), "0.00") + kDegree);
    Line("     Frame Length", kS1, Length(frame != nullptr ? frame->Width : 0));
    Line("     Frame Weight", kS1, Mass(frame != nullptr ? frame->Weight : 0));
    Line("     Max Supported Weight", kS1, Mass(FData.MaxSupportWeightOnRigging));
    // Pick points come from the data's RigFrame, not from the head element used above. The section
    // is left out when RigFrame is not a rigging frame, has no model, or its model has no pick
    // points.
    const auto* rig = dynamic_cast<const TRiggingFrame*>(FData.RigFrame);
    if (rig != nullptr && rig->Model() && rig->Model()->NPickPoints() > 0) {
      Rule("PICK POINTS");
      PickPoints(*rig->Model());
    }
  }

  void PickPoints(const TRigFrameModel& model) {
    // A FlyingPoint of -1 means the centre of gravity is out of range. In that case no pick-point
    // label is set, and both stay hidden.
    if (FData.FlyingPoint == -1) {
      Line("     Center of Gravity is out of range!!!");
      return;
    }
    const bool adapter = model.PickPointType == TPickPointType::zeaWithAdapter;
    // Any motor count other than 1, including 0, is written as two motors.
    if (FData.NMotors == 1) {
      OneMotor(adapter);
    } else {
      TwoMotors(model, adapter);
    }
  }

  // One motor uses only the rear label. Without an adapter, that label is the flying point, which
  // carries the whole total weight. With an adapter, it shows the second rig point and then the
  // first; for example, points 3 and 4 give "4 - 3".
  void OneMotor(bool adapter) {
    FText.RearPickPointShown = true;
    if (!adapter) {
      Line("     Fly from Rigging Point", kS1, std::to_string(FData.FlyingPoint));
      Line("     Load on Rigging Point", kS1, Mass(FData.TotalWeight));
      FText.RearPickPointLabel = std::to_string(FData.FlyingPoint);
      return;
    }
    Line("     Fly with adapter in position", kS1, FData.AdapterPosition);
    const std::string second = std::to_string(FData.AdapterRigPoint2);
    const std::string first = std::to_string(FData.AdapterRigPoint1);
    Line("     Adapter fixed at Rigging Points", kS1, second + " and " + first);
    FText.RearPickPointLabel = second + " - " + first;
  }

  // Without adapters, the front point is always 1 and the rear point is the model's last pick
  // point, so a model with 6 points gives front 1 and rear 6. With adapters, the model supplies
  // both labels. Both pickup loads are written in either case.
  void TwoMotors(const TRigFrameModel& model, bool adapter) {
    const int points = model.NPickPoints();
    if (!adapter) {
      Line("     Fly from Rigging Points:");
      Line("          Front Point", kS1, "1");
      Line("          Rear Point", kS1, std::to_string(points));
      FText.FrontPickPointLabel = "1";
      FText.RearPickPointLabel = std::to_string(points);
    } else {
      // The rear adapter at the last pick point and the one two before it,
      // as the report prints it.
      FText.RearPickPointLabel = model.RearAdapterPickPoints();
      FText.FrontPickPointLabel = TRigFrameModel::FrontAdapterPickPoints();
      Line("     Fly with Adapters:");
      Line("         Front Adapter with hole on right", kS1, "rig Points: " + FText.FrontPickPointLabel);
      Line("         Rear Adapter with hole on left", kS1, "rig Points: " + FText.RearPickPointLabel);
    }
    Line("");
    Line("     Load on Front Pickup", kS1, Mass(FData.FrontPickupLoad));
    Line("     Load on Rear Pickup", kS1, Mass(FData.RearPickupLoad));
    FText.RearPickPointShown = true;
    FText.FrontPickPointShown = true;
  }

  void Gravity() {
    Rule("CENTER OF GRAVITY");
    Line("     X", kS1, Length(FData.GravityCenter.X));
    // Y is printed negated, while X and Z keep their sign.
    Line("     Y", kS1, Length(-FData.GravityCenter.Y));
    Line("     Z", kS1, Length(FData.GravityCenter.Z));
  }

  // Numbers every cabinet and rigging frame in list order. A frame's line is written only when the
  // element before it is the array itself ("Frame") or a cabinet ("Adapter"). Frames that are
  // skipped still use up a number, so the numbering can jump. A frame at index 0 has nothing
  // before it and is skipped. Angles are printed negated.
  void Elements() {
    Rule("CLUSTER ELEMENTS");
    int n = 0;
    const auto& list = FArray.ArrayList;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string_view kind = list[i]->ClassName();
      if (kind == "TCabinet") {
        const auto& cabinet = static_cast<const TCabinet&>(*list[i]);
        Line("    " + std::to_string(++n), kS1,
             "Cabinet " + std::to_string(cabinet.ArrayCabinetPosID) + ":   " + ModelNameOf(cabinet) + "\t" +
                 "  |  Ang: " + FormatNumber(-cabinet.RotationAngle().Z, "0.0") + kDegree +
                 "  |  Abs: " + FormatNumber(-cabinet.AbsoluteRotationZ(), "0.0") + kDegree);
      } else if (kind == "TRiggingFrame") {
        ++n;
        const std::string_view before = i > 0 ? list[i - 1]->ClassName() : std::string_view();
        if (before != "TCabArray" && before != "TCabinet") continue;
        const auto& frame = static_cast<const TRiggingFrame&>(*list[i]);
        Line("    " + std::to_string(n), kS1,
             std::string(before == "TCabArray" ? "Frame " : "Adapter ") + ":   " +
                 (frame.Model() ? frame.Model()->ModelName() : std::string()) + "\t" + "  |  Absolute angle: " +
                 FormatNumber(-frame.AbsoluteRotationZ(), "0.0") + kDegree);
      }
    }
  }

  // Gives an empty name when the cabinet has no model.
  static std::string ModelNameOf(const TCabinet& cabinet) {
    return cabinet.Model() ? cabinet.Model()->ModelName() : std::string();
  }

  const TCabArray& FArray;
  const TMechanicalData& FData;
  std::string_view FLength;
  std::string_view FMass;
  TMechanicsText FText;
};

}  // namespace

// Each set flag adds one message; with neither flag set, the list is empty.
std::vector<std::string> MechanicsWarnings(const TMechanicalData& data) {
  std::vector<std::string> warnings;
  if (data.WeightExceded) {
    warnings.emplace_back(
        "The maximum weight supported by the rigging frame has been exceeded. You must reduce the number of cabinets.");
  }
  if (data.GravityCenterOutOfRange) warnings.emplace_back("Gravity Center is out of range. The Array will go down");
  return warnings;
}

TMechanicsText MechanicsText(const TCabArray& array, std::string_view lengthUnit, std::string_view massUnit) {
  return TMechanicsWriter(array, lengthUnit, massUnit).Write();
}

}  // namespace lumira
