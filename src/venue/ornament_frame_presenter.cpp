/*
 * Drives the ornament's editor frame through named controls. The constructor declares each number
 * field with its getter, setter and guard, shows the ornament, and follows the document so later
 * changes refresh the frame. Each commit writes into the ornament and publishes a Changed change
 * with its field bits, which the ornaments' scene subscription turns into moves, turns or resizes
 * of the 3D object. Clearing the assigned ornament ends the following, and the destructor drops
 * anything still queued under this frame.
 */
#include "venue/ornament_frame_presenter.h"

#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/project_document.h"
#include "dsp/phase_wrap.h"
#include "editing/lock_display.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "platform/ui_queue.h"
#include "scene/ze_layer.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"

namespace lumira {

namespace {

constexpr double kPositionRange = 5000;
constexpr const char* kSizePattern = "0.00";

// A field of the frame: its range and pattern, Up and Down write "0.00",
// no change notice, committed only while `guard` allows.
TFieldSpec OrnaField(double min, double max, const char* pattern, TStepSource steps, std::function<bool()> guard,
                 TGetValue get, TSetValue set) {
  TFieldSpec spec = NumberField(min, max, pattern, std::move(get), std::move(set));
  spec.StepSource = steps;
  spec.StepPattern = kSizePattern;
  spec.NotifiesChange = false;
  spec.Guard = std::move(guard);
  return spec;
}

const TLockDisplay& OrnamentLock() {
  // Built once and shared by every frame: the editing container, the overlay shown while locked
  // and the lock button, with the ornament's hint.
  static const TLockDisplay display{"Panel1", "Rectangle1", "LockButton", LockedHint("Ornament")};
  return display;
}

}  // namespace

TOrnamentFramePresenter::TOrnamentFramePresenter(TOrnaments& ornaments, TOrnament& ornament)
    : TFramePresenter(std::make_unique<TContextKitHost>(ornaments.Context())),
      ornaments_(ornaments),
      ornament_(&ornament) {
  DeclarePosition();
  DeclareRotation();
  DeclareSize();
  AddTextField("ZoneNameEdit", {0, [this](const std::string& text) { ZoneNameEditExit(text); }, {}});
  AddBox("ZoneActiveSwitch", [this](bool on) { ZoneActiveSwitchSwitch(on); });
  AddBox("LockButton");
  AddBox("LayerColorRect", [this](bool) { LayerColorRectClick(); });
  AddBox("RemoveButton", [this](bool) { RemoveButtonClick(); });
  State().SetText("TypeLabel", "Ornament");
  State().SetHint("RemoveButton", "Remove Ornament");
  State().SetImage("RemoveButton", 55);
  State().SetHint("LockButton", std::string(kLockHintBeforeRefresh));
  State().SetEnabled("DimmenGroupBox", false);
  // The first showing runs before the follow exists, so the frame is filled even if no change is
  // ever published.
  UpdateValues();
  // The frame shows no selected flag (see the zone frame's).
  follow_ = FollowPlacedObject(ornaments_.Context().Document, ornament, FieldBit::All & ~FieldBit::Selection,
                               [this](TFieldBits) { UpdateValues(); });
}

// Drops whatever this frame still has queued, such as a pending removal.
TOrnamentFramePresenter::~TOrnamentFramePresenter() { UiQueue().RemoveQueued(this); }

void TOrnamentFramePresenter::SetAsignedOrna(TOrnament* ornament) {
  ornament_ = ornament;
  // Without an ornament the follow is ended, so no later change can call UpdateValues on a frame
  // about to be erased.
  if (ornament == nullptr) follow_.Reset();
}

bool TOrnamentFramePresenter::EventsOn() const { return ornaments_.Context().Project.EventsEnabled(); }

void TOrnamentFramePresenter::Changed(unsigned fields) const {
  // The published change refreshes this frame through follow_ and moves the 3D object through the
  // ornaments' scene subscription.
  ornaments_.Context().Document.Publish({TChangeKind::Changed, ornament_, fields});
}

void TOrnamentFramePresenter::DeclarePosition() {
  const auto guard = [this] { return EventsOn(); };
  const auto set = [this](TPoint3D p) {
    ornament_->SetPosition(p);
    Changed(FieldBit::Position);
  };
  // Each setter reads the current position and replaces one axis, so the other two stay as stored.
  const auto pos = [this] { return ornament_->Position(); };
  AddField("PosX", OrnaField(-kPositionRange, kPositionRange, "0.000", TStepSource::Position, guard,
                         [pos] { return pos().X; }, [pos, set](double v) { set({float(v), pos().Y, pos().Z}); }));
  AddField("PosZ", OrnaField(-kPositionRange, kPositionRange, "0.000", TStepSource::Position, guard,
                         [pos] { return pos().Z; }, [pos, set](double v) { set({pos().X, pos().Y, float(v)}); }));
  // PosY shows the negated scene Y: typing 2 stores Y = -2, and a stored Y of -2 shows as 2.
  AddField("PosY", OrnaField(-kPositionRange, kPositionRange, "0.000", TStepSource::Position, guard,
                         [pos] { return -pos().Y; }, [pos, set](double v) { set({pos().X, float(-v), pos().Z}); }));
}

void TOrnamentFramePresenter::DeclareRotation() {
  const auto guard = [this] { return EventsOn(); };
  const auto shown = [this](float TPoint3D::*axis) {
    // The shown angle is folded, e.g. a stored 270 shows as -90, while SetRotation stores whatever
    // the edits hold.
    return [this, axis] { return WrapAngle180(ornament_->RotationAngle().*axis); };
  };
  // The typed value is ignored here: SetRotation reads all three edits again, so any one edit
  // commits the whole angle.
  const auto set = [this](double) { SetRotation(); };
  AddField("RotAngleXEdit", OrnaField(-360, 360, kSizePattern, TStepSource::Rotation, guard, shown(&TPoint3D::X), set));
  AddField("RotAngleZEdit", OrnaField(-90, 90, kSizePattern, TStepSource::Rotation, guard, shown(&TPoint3D::Z), set));
  AddField("RotAngleYEdit", OrnaField(-360, 360, kSizePattern, TStepSource::Rotation, guard, shown(&TPoint3D::Y), set));
}

void TOrnamentFramePresenter::DeclareSize() {
  const auto guard = [this] { return EventsOn(); };
  // Turns a TControl3D member setter into a field setter that narrows the value to float and
  // publishes a Size change.
  const auto size = [this](void (TControl3D::*setter)(float)) {
    return [this, setter](double v) {
      (ornament_->*setter)(static_cast<float>(v));
      Changed(FieldBit::Size);
    };
  };
  AddField("LengthEdit", OrnaField(0.1, 2000, kSizePattern, TStepSource::Position, guard,
                               [this] { return ornament_->Width(); }, size(&TControl3D::SetWidth)));
  // Depth also waits while the project is checking memory.
  AddField("DepthEdit", OrnaField(0.1, 2000, kSizePattern, TStepSource::Position,
                              [this] { return EventsOn() && !ornaments_.Context().Project.IsCheckingMemory(); },
                              [this] { return ornament_->Depth(); }, size(&TControl3D::SetDepth)));
  AddField("HeightEdit", OrnaField(0.01, 2000, kSizePattern, TStepSource::Position, guard,
                               [this] { return ornament_->Height(); }, size(&TControl3D::SetHeight)));
}

// --- refreshers ------------------------------------------------------------------------------

void TOrnamentFramePresenter::UpdateValues() {
  // Hidden before the null check, so these two stay hidden even with no ornament assigned.
  State().SetVisible("ZoneActiveSwitch", false);
  State().SetVisible("Label2", false);
  if (ornament_ == nullptr) return;
  // Without a layer, the layer label and colour keep what they showed before.
  if (const TZeLayer* layer = ornament_->MyLayer()) {
    State().SetText("LayerNameLabel", layer->Name());
    State().SetColor("LayerColorRect", layer->Color);
  }
  RefreshFields();
  State().SetText("ZoneNameEdit", ornament_->Name);
  State().SetChecked("ZoneActiveSwitch", ornament_->Visible());
  // The size group is usable only for a model marked sizeable; no model disables it.
  State().SetEnabled("DimmenGroupBox", ornament_->Model() && ornament_->Model()->IsSizeable);
  UpdateLockUnlock();
}

void TOrnamentFramePresenter::UpdateLockUnlock() {
  if (ornament_ != nullptr) ShowLock(State(), OrnamentLock(), IsShownLocked(*ornament_));
}

// --- commits ---------------------------------------------------------------------------------

void TOrnamentFramePresenter::SetRotation() {
  // Edits are read in X, Y, Z order, each into the angle its name carries, not the axis its label
  // shows.
  ornament_->SetRotationAngle({static_cast<float>(NumberIn("RotAngleXEdit")),
                               static_cast<float>(NumberIn("RotAngleYEdit")),
                               static_cast<float>(NumberIn("RotAngleZEdit"))});
  // The Rotation bit leads the scene subscription to turn the model copy and re-place the dummy.
  Changed(FieldBit::Rotation);
}

void TOrnamentFramePresenter::ZoneNameEditExit(const std::string& text) {
  ornament_->Name = text;
  TVenueTabs& tabs = ornaments_.Tabs();
  // The tab is looked up by the ornament, so its title follows the new name.
  tabs.SetText(tabs.IndexOf(*ornament_), text);
  Changed(FieldBit::Name);
}

void TOrnamentFramePresenter::ZoneActiveSwitchSwitch(bool on) {
  ornament_->SetVisible(on);
  // The 3D object is shown or hidden here directly, because the scene subscription reacts only to
  // position, size and rotation.
  if (ornament_->GraphicalObject != nullptr) ornament_->GraphicalObject->SetVisible(on);
  Changed(FieldBit::Visible);
}

// --- clicks ----------------------------------------------------------------------------------

void TOrnamentFramePresenter::LayerColorRectClick() {
  if (ornament_ != nullptr) ornaments_.Host().PopupChangeLayer(*ornament_);
}

// The removal frees this frame: it runs after the click has returned.
// It removes this frame's own ornament, the one on the tab in view, even
// when the venue tabs hold no active entry (after a listing of the venue
// objects); should the ornament go first, its frame and this call go too.
void TOrnamentFramePresenter::RemoveButtonClick() {
  if (ornament_ == nullptr) return;
  // Queued with this frame as its tag; the task captures the ornaments and the pointer, not the
  // frame, because running it destroys the frame.
  UiQueue().Queue(
      [&ornaments = ornaments_, ornament = ornament_] {
        ornaments.RemoveOrnament(ornament);
        ornaments.Host().ListAllVenueObjects();
      },
      this);
}

}  // namespace lumira
