// The zone editor frame: the commits of position, size, thickness,
// trapezium, rotation and corners. Each one holds the hit points while it
// writes and recomputes them at its end; the 3D object and the frame
// follow the published change.

#include "document/commit.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "zones/zone_corners.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zone_geometry.h"
#include "zones/zone_host.h"
#include "zones/zones.h"

namespace lumira {

namespace {

// Position edits accept begins within plus and minus this many metres, shown with three decimals.
constexpr double kPositionRange = 5000;
// Bounds, in metres, of the length, depth, trapezium width and corner radius edits.
constexpr double kMinSize = 0.1, kMaxSize = 250;
// HeightEdit and ThicknessNB start at this bound, well below kMinSize.
constexpr double kMinThickness = 0.01;
// The trapezium rise edit's range; SetTrapezHeight then narrows it to plus and minus the zone's
// length.
constexpr double kTrapezHeightRange = 100;
// Two decimals for sizes and angles; Field also makes it the step pattern of every field it
// builds.
constexpr const char* kSizePattern = "0.00";

// The larger of two sizes grows a zone by more than a metre: the memory
// check comes first.
constexpr float kMemoryCheckGrowth = 1.0f;

}  // namespace

// Builds every numeric field of the frame: rotation edits step as rotations, all others as
// positions. The guard refuses the commit while the project's events are off, and for memory
// fields also while the project is checking memory.
TFieldSpec TZoneFramePresenter::Field(double min, double max, const char* pattern, TGetValue get, TSetValue set,
                                      bool memory, bool rotation) const {
  TFieldSpec spec = NumberField(min, max, pattern, std::move(get), std::move(set));
  spec.StepSource = rotation ? TStepSource::Rotation : TStepSource::Position;
  spec.StepPattern = kSizePattern;
  if (memory) {
    spec.Guard = [this] { return EventsOn() && !zones_.Context().Project.IsCheckingMemory(); };
  } else {
    spec.Guard = [this] { return EventsOn(); };
  }
  return spec;
}

// The write runs inside GeometryEdit's bracket as a document commit for the given field bits;
// callers need an assigned zone, since their writes dereference zone_.
void TZoneFramePresenter::Geometry(TFieldBits fields, const std::function<void()>& write) const {
  zones_.GeometryEdit([&] { lumira::Commit(Document(), zone_, fields, write); });
}

// --- position ------------------------------------------------------------------------------

void TZoneFramePresenter::DeclarePosition() {
  // One getter per axis; any axis but 'X' or 'Y' reads ZBegin. PosYBegin is bound to 'Y', which
  // SetBegin treats as height.
  const auto begin = [this](char axis) -> TGetValue {
    return [this, axis] { return axis == 'X' ? zone_->XBegin() : axis == 'Y' ? zone_->YBegin() : zone_->ZBegin(); };
  };
  const auto set = [this](char axis) -> TSetValue { return [this, axis](double v) { SetBegin(axis, v); }; };
  for (const auto& [control, axis] : {std::pair{"PosXBegin", 'X'}, {"PosYBegin", 'Y'}, {"PosZBegin", 'Z'}}) {
    AddField(control, Field(-kPositionRange, kPositionRange, "0.000", begin(axis), set(axis)));
  }
}

// A polygon's vertices follow the zone: along the length as it moves, and
// in height or depth as the view in which it moves says.
void TZoneFramePresenter::SetBegin(char axis, double value) {
  TMappingZone& z = *zone_;
  // The view is read before the commit because ShiftVertices moves different vertex coordinates
  // for height and depth in each view.
  const TViewType view = zones_.Context().Project.ViewType();
  const bool polygon = z.SurfaceType == TSurfaceType::zeaPolygon;
  Geometry(FieldBit::Position, [&] {
    if (axis == 'X') {
      // The shift must be taken before the setter runs: XBegin 2 typed as 5 moves every polygon
      // vertex's X by 3.
      const float d = static_cast<float>(value - z.XBegin());
      z.SetXBegin(value);
      if (polygon) {
        for (TPoint3D& v : z.PolygonPoints) v.X += d;
      }
    } else if (axis == 'Y') {
      const double d = value - z.YBegin();
      z.SetYBegin(value);
      if (polygon) ShiftVertices(z.PolygonPoints, view, TBeginAxis::Height, d);
    } else {
      const double d = value - z.ZBegin();
      z.SetZBegin(value);
      if (polygon) ShiftVertices(z.PolygonPoints, view, TBeginAxis::Depth, d);
    }
  });
}

// --- size and thickness ---------------------------------------------------------------------

void TZoneFramePresenter::DeclareSize() {
  // Length and depth are memory fields; HeightEdit and ThicknessNB are two controls on the same
  // Height value and setter, with the thickness bound and no memory guard.
  AddField("LengthEdit", Field(kMinSize, kMaxSize, kSizePattern, [this] { return double(zone_->Width()); },
                               [this](double v) { SetLength(v); }, true));
  AddField("DepthEdit", Field(kMinSize, kMaxSize, kSizePattern, [this] { return double(zone_->Depth()); },
                              [this](double v) { SetDepth(v); }, true));
  for (const char* control : {"HeightEdit", "ThicknessNB"}) {
    AddField(control, Field(kMinThickness, kMaxSize, kSizePattern, [this] { return double(zone_->Height()); },
                            [this](double v) { SetThickness(v); }));
  }
}

void TZoneFramePresenter::SetLength(double value) {
  TMappingZone& z = *zone_;
  // Only growth over kMemoryCheckGrowth triggers the memory check: width 4 to 6 grows by 2 and is
  // checked, 4 to 4.8 or any shrink is not. The render controls refresh only when the check
  // returns true.
  const float growth = static_cast<float>(value - z.Width());
  if (growth > kMemoryCheckGrowth && z.CheckMemoryOnChangeZone(growth, 0)) zones_.Host().UpdateRenderControls();
  Geometry(FieldBit::Size, [&] { z.SetWidth(static_cast<float>(value)); });
  // The cap uses the width as the zone holds it after the commit; only rectangles carry corner
  // radii.
  if (z.SurfaceType == TSurfaceType::zeaRectangle) CapRadiusEdits(true, z.Width());
  zones_.Context().Host.ShowMemoryInfo();
}

void TZoneFramePresenter::SetDepth(double value) {
  TMappingZone& z = *zone_;
  const float growth = static_cast<float>(value - z.Depth());
  // Same rule as SetLength, with the growth passed as the second (depth) argument; the cap then
  // applies to the Y radii.
  if (growth > kMemoryCheckGrowth && z.CheckMemoryOnChangeZone(0, growth)) zones_.Host().UpdateRenderControls();
  Geometry(FieldBit::Size, [&] { z.SetDepth(static_cast<float>(value)); });
  if (z.SurfaceType == TSurfaceType::zeaRectangle) CapRadiusEdits(false, z.Depth());
  zones_.Context().Host.ShowMemoryInfo();
}

// The edits of the radii longer than the side show the side; the shape
// caps its own radii and the next corner change stores the edits.
void TZoneFramePresenter::CapRadiusEdits(bool xRadii, double limit) {
  for (const TZoneCorner& corner : kZoneCorners) {
    // Reads the X or Y radius through the corner's member pointer. Example: width cut to 3 with a
    // corner X radius of 4 shows 3.00 in that edit, while the zone still stores 4.
    const double radius = zone_->*(xRadii ? corner.XRadius : corner.YRadius);
    if (radius > limit) State().SetText(xRadii ? corner.XEdit : corner.YEdit, FormatNumber(limit, kSizePattern));
  }
}

void TZoneFramePresenter::SetThickness(double value) {
  TMappingZone& z = *zone_;
  Geometry(FieldBit::Size, [&] {
    z.SetHeight(static_cast<float>(value));
    // In the same commit YBegin is written again from the number PosYBegin shows, so after the
    // height changes the zone's begin equals what the frame displays; unparsable text leaves
    // YBegin as SetHeight left it.
    if (const std::optional<double> begin = ParseNumber(State().Text("PosYBegin"))) z.SetYBegin(*begin);
  });
  // A two-sided mapping's thickness is not remembered, so UpdateSidesMapping puts back the last
  // thickness set under another mapping.
  if (z.MappingSides() != TMappingSides::zeaSPLTwoSide) OldThikness = z.Height();
}

// --- trapezium --------------------------------------------------------------------------------

void TZoneFramePresenter::DeclareTrapezium() {
  // LengthTrapezEdit reads the same Width as LengthEdit; the rise edit is neither a memory field
  // nor bounded by kMaxSize.
  AddField("LengthTrapezEdit", Field(kMinSize, kMaxSize, kSizePattern, [this] { return double(zone_->Width()); },
                                     [this](double v) { SetTrapezLength(v); }, true));
  AddField("TrapezWidth1Edit", Field(kMinSize, kMaxSize, kSizePattern, [this] { return zone_->TrapezWidth1(); },
                                     [this](double v) { SetTrapezWidth(true, v); }, true));
  AddField("TrapezWidth2Edit", Field(kMinSize, kMaxSize, kSizePattern, [this] { return zone_->TrapezWidth2(); },
                                     [this](double v) { SetTrapezWidth(false, v); }, true));
  AddField("TrapezHeightEdit",
           Field(-kTrapezHeightRange, kTrapezHeightRange, kSizePattern, [this] { return zone_->TrapezHeight(); },
                 [this](double v) { SetTrapezHeight(v); }));
}

void TZoneFramePresenter::SetTrapezLength(double value) {
  // The length goes through LengthEdit's own commit, so SetLength's memory check and radius cap
  // apply. The tilt is then recomputed from the rise and the new length (rise 2 on length 4 gives
  // 30 degrees), and its commit recomputes the rise through SetZoneRotation.
  State().SetText("LengthEdit", FormatNumber(value, kSizePattern));
  TFramePresenter::Commit("LengthEdit");
  State().SetText("RotAngleZEdit",
                  FormatNumber(TiltOfTrapezHeight(zone_->TrapezHeight(), zone_->Width()), kSizePattern));
  TFramePresenter::Commit("RotAngleZEdit");
}

void TZoneFramePresenter::SetTrapezWidth(bool first, double value) {
  TMappingZone& z = *zone_;
  Geometry(FieldBit::Size, [&] {
    if (first) z.SetTrapezWidth1(value);
    else z.SetTrapezWidth2(value);
  });
  // Only text changes here: when the edited width exceeds the other, DepthEdit shows it without a
  // commit. Widths 3 and 5, first set to 6: DepthEdit shows 6.00; set to 4: nothing changes.
  const double mine = first ? z.TrapezWidth1() : z.TrapezWidth2();
  const double other = first ? z.TrapezWidth2() : z.TrapezWidth1();
  if (mine > other) State().SetText("DepthEdit", FormatNumber(mine, kSizePattern));
  zones_.Context().Host.ShowMemoryInfo();
}

// The rise stays within minus and plus the length, so that the tilt it
// gives is defined; the tilt follows once (the rotation's commit gives the
// rise back to this one, which then stops).
void TZoneFramePresenter::SetTrapezHeight(double value) {
  TMappingZone& z = *zone_;
  // Example: length 4 with a typed rise of 6 stores 4, and the tilt becomes 90 degrees.
  const double height = ClampTrapezHeight(value, z.Width());
  Geometry(FieldBit::Size, [&] { z.SetTrapezHeight(height); });
  State().SetText("TrapezHeightEdit", FormatNumber(height, kSizePattern));
  if (syncingTrapezium_) return;
  syncingTrapezium_ = true;
  State().SetText("RotAngleZEdit", FormatNumber(TiltOfTrapezHeight(height, z.Width()), kSizePattern));
  TFramePresenter::Commit("RotAngleZEdit");
  syncingTrapezium_ = false;
}

// --- rotation -----------------------------------------------------------------------------------

void TZoneFramePresenter::DeclareRotation() {
  // The typed value is ignored: each rotation edit commits all three edits together through
  // SetZoneRotation.
  const auto set = [this](double) { SetZoneRotation(); };
  AddField("RotAngleXEdit",
           Field(-360, 360, kSizePattern, [this] { return double(zone_->RotationAngle().X); }, set, false, true));
  // The tilt edit is limited to plus or minus 90 and shows the stored Z angle folded into (-180,
  // 180].
  AddField("RotAngleZEdit", Field(-90, 90, kSizePattern,
                                  [this] { return FoldAngle180(zone_->RotationAngle().Z); }, set, false, true));
  AddField("RotAngleYEdit",
           Field(-360, 360, kSizePattern, [this] { return double(zone_->RotationAngle().Y); }, set, false, true));
}

void TZoneFramePresenter::SetZoneRotation() {
  TMappingZone& z = *zone_;
  // The angles come from the edits' texts, not the zone, in X, Y, Z order, so RotAngleZEdit fills
  // Z.
  const TPoint3D angles{static_cast<float>(NumberIn("RotAngleXEdit")), static_cast<float>(NumberIn("RotAngleYEdit")),
                        static_cast<float>(NumberIn("RotAngleZEdit"))};
  Geometry(FieldBit::Rotation, [&] { z.SetRotationAngle(angles); });
  if (z.SurfaceType != TSurfaceType::zeaTrapezium || syncingTrapezium_) return;
  syncingTrapezium_ = true;
  // A trapezium's rise follows the tilt as sin(tilt) times length, rounded to four decimals to
  // drop single-precision noise; tilt 30 on length 4 gives 2. The rise commit clamps and writes
  // it, then returns early because the flag is set.
  State().SetText("TrapezHeightEdit", FormatGeneral(RoundToFourDecimals(TrapezHeightOfTilt(angles.Z, z.Width()))));
  TFramePresenter::Commit("TrapezHeightEdit");
  syncingTrapezium_ = false;
}

// --- corners -----------------------------------------------------------------------------------

void TZoneFramePresenter::DeclareCorners() {
  for (std::size_t i = 0; i < kZoneCorners.size(); ++i) {
    const TZoneCorner& corner = kZoneCorners[i];
    for (const bool x : {true, false}) {
      // The getter holds the corner by reference into kZoneCorners and reads its radius through
      // the member pointer; the setter passes the corner's index to SetRadius.
      TFieldSpec spec = Field(kMinSize, kMaxSize, kSizePattern, [this, &corner, x] {
        return zone_->*(x ? corner.XRadius : corner.YRadius);
      }, [this, i, x](double v) { SetRadius(static_cast<int>(i), x, v); });
      // Radii reach the zone only through CornerTypeChange, which SetRadius calls after fixing the
      // texts.
      spec.NotifiesChange = false;
      spec.UntouchedTextStays = true;
      AddField(x ? corner.XEdit : corner.YEdit, std::move(spec));
    }
    AddBox(corner.CheckBox);
    State().OnChange(corner.CheckBox, [this] { CornerTypeChange(); });
    State().SetItems(corner.TypeBox, {std::begin(kCornerTypeItems), std::end(kCornerTypeItems)});
    // Each type box starts at Bevel; the checkbox and the type box both rewrite every corner
    // through CornerTypeChange.
    State().SetIndex(corner.TypeBox, static_cast<int>(TCornerType::Bevel));
    AddSelector(corner.TypeBox, {[this](int) { CornerTypeChange(); }, false, false, true});
  }
}

void TZoneFramePresenter::SetRadius(int corner, bool xRadius, double value) {
  const auto i = static_cast<std::size_t>(corner);
  const TZoneCorner& own = kZoneCorners[i];
  // The partner is the corner sharing the side the radius runs along; its radius is read from the
  // zone, not from its edit.
  const TZoneCorner& partner = kZoneCorners[xRadius ? XPartner(i) : YPartner(i)];
  const double limit = xRadius ? zone_->Width() : zone_->Depth();
  // Example: width 5, typed 3.5 with partner 2 gives 3.5 and 1.5; typed 7 gives 5 and 0.
  const TRadiusPair pair = FitRadius(value, limit, zone_->*(xRadius ? partner.XRadius : partner.YRadius));
  State().SetText(xRadius ? own.XEdit : own.YEdit, FormatNumber(pair.Radius, kSizePattern));
  State().SetText(xRadius ? partner.XEdit : partner.YEdit, FormatNumber(pair.Partner, kSizePattern));
  // Both texts are set first because CornerTypeChange copies every corner edit into the zone.
  CornerTypeChange();
}

void TZoneFramePresenter::CornerTypeChange() {
  // Any assigned zone marks the project modified while events are on, but only a rectangle takes
  // corner values.
  if (zone_ == nullptr || !EventsOn()) return;
  Document().SetIsProjectModified(true);
  if (zone_->SurfaceType != TSurfaceType::zeaRectangle) return;
  Geometry(FieldBit::Size, [&] {
    for (const TZoneCorner& corner : kZoneCorners) {
      zone_->*corner.Flag = State().Checked(corner.CheckBox);
      // A type box with no selection (index -1) counts as the first corner type; radii come from
      // the edits' texts.
      zone_->*corner.Type = static_cast<TCornerType>(std::max(State().Index(corner.TypeBox), 0));
      zone_->*corner.XRadius = static_cast<float>(NumberIn(corner.XEdit));
      zone_->*corner.YRadius = static_cast<float>(NumberIn(corner.YEdit));
    }
  });
}

}  // namespace lumira
