/*
 * Connects one microphone to its row: the constructor declares the fields, wires the boxes to
 * their handlers and fills the row, then follows the document so every published change of the
 * microphone refills it. Field commits go back through the TMicrophones setters, whose published
 * changes the follow turns into refreshes. Once the microphone is let go (null), UpdateValues,
 * ShowNumber and the microphone's buttons return at once and HasObject reports false.
 */
#include "measure/mic_row_presenter.h"

#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/object_bound.h"
#include "editing/row_colors.h"
#include "engine/mic_point.h"
#include "measure/microphones.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "scene/smart_cursor.h"

namespace lumira {

namespace {

constexpr double kMicRange = 5000;
constexpr const char* kPattern = "0.000";

// A field of the row: +-5000, "0.000", steps of 1, no change notice.
TFieldSpec RowField(TGetValue get, TSetValue set) {
  TFieldSpec spec = NumberField(-kMicRange, kMicRange, kPattern, std::move(get), std::move(set));
  spec.StepSource = TStepSource::Fixed;
  spec.Step = 1;
  spec.NotifiesChange = false;
  return spec;
}

}  // namespace

TMicRowPresenter::TMicRowPresenter(TMicrophones& microphones, TMicPoint& mic)
    : TFramePresenter(std::make_unique<TContextKitHost>(microphones.Context())),
      microphones_(microphones),
      mic_(&mic) {
  // The fields are declared first because UpdateValues below refreshes them.
  DeclareFields();
  AddBox("ActiveCheckBox", [this](bool on) { ActiveCheckBoxClick(on); });
  AddBox("SelCheckBox", [this](bool ticked) { SelCheckBoxClick(ticked); });
  AddBox("ColorRect", [this](bool) { ColorRectClick(); });
  AddBox("AlignDelayB", [this](bool) { CaptureDelayBClick(); });
  AddBox("CaptureCurveB", [this](bool) { CaptureCurveBClick(); });
  State().SetHint("AlignDelayB", "Find delay");
  State().SetHint("CaptureCurveB", "Set Overlay");
  State().SetColor("BackRectangle", kRowColor);
  UpdateValues();
  // follow_ holds the subscription; resetting it, as SetAsignedMic does with null, stops the
  // refreshes.
  follow_ = FollowObject(microphones.Context().Document, &mic, FieldBit::All, [this](TFieldBits) { UpdateValues(); });
}

void TMicRowPresenter::SetAsignedMic(TMicPoint* mic) {
  mic_ = mic;
  // Dropping the follow ensures no later change refreshes a row whose microphone is gone.
  if (mic == nullptr) follow_.Reset();
}

void TMicRowPresenter::DeclareFields() {
  // Each axis field shows one scene coordinate times sign; MicYBox shows -Y, so a scene Y of -1.2
  // reads 1.2. The committed value is ignored: any axis commit writes all three shown values back
  // through ShownPosition.
  const auto axis = [this](float TPoint3D::*member, double sign) {
    return RowField([this, member, sign] { return sign * (mic_->Position().*member); },
                    [this](double) { microphones_.SetMic(*mic_, ShownPosition()); });
  };
  AddField("MicXBox", axis(&TPoint3D::X, 1));
  AddField("MicZBox", axis(&TPoint3D::Z, 1));
  AddField("MicYBox", axis(&TPoint3D::Y, -1));
  AddField("MicDistanceBox",
           RowField([this] { return static_cast<double>(mic_->MicDelay_ms()); },
                    [this](double v) { microphones_.SetMicDelay(*mic_, static_cast<float>(v)); }));
}

TPoint3D TMicRowPresenter::ShownPosition() const {
  // Inverse of the display: the Y box is negated again, so a box value of 1.2 gives scene Y -1.2,
  // while X and Z pass through.
  return {static_cast<float>(NumberIn("MicXBox")), static_cast<float>(-NumberIn("MicYBox")),
          static_cast<float>(NumberIn("MicZBox"))};
}

void TMicRowPresenter::UpdateValues() {
  if (mic_ == nullptr) return;
  ShowNumber();
  RefreshFields();
  State().SetChecked("ActiveCheckBox", mic_->Visible);
  State().SetColor("ColorRect", mic_->Color);
}

void TMicRowPresenter::ShowNumber() {
  // Numbers shown start at 1: IDnumber 0 reads "1".
  if (mic_ != nullptr) State().SetText("NMicLabel", std::to_string(mic_->IDnumber + 1));
}


// --- boxes and buttons -------------------------------------------------------------------

void TMicRowPresenter::ActiveCheckBoxClick(bool on) {
  // Only a box state that differs from the microphone's calls SetMicVisible.
  if (mic_ != nullptr && on != mic_->Visible) microphones_.SetMicVisible(*mic_, on);
}

// Ticking only recolours the row background; the microphone is untouched.
void TMicRowPresenter::SelCheckBoxClick(bool ticked) { State().SetColor("BackRectangle", RowColor(ticked)); }

void TMicRowPresenter::CaptureDelayBClick() {
  if (mic_ == nullptr) return;
  // The hourglass shows while the delay search runs; busy holds it for the call's scope.
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  // The found delay goes through SetMicDelay, as a delay typed into MicDistanceBox does.
  microphones_.SetMicDelay(*mic_, static_cast<float>(microphones_.CaptureDelayMicToCabinets(*mic_)));
  TSmartCursor::Default();
}

void TMicRowPresenter::CaptureCurveBClick() {
  // Needs room for one more object and one more overlay; the name counts on from the project's
  // overlays, e.g. with 3 overlays the new one is "No Name 4".
  if (mic_ == nullptr || !RoomFor(microphones_.Context().Document, {.Objects = 1, .Overlays = 1})) return;
  const std::string name = "No Name " + std::to_string(microphones_.Context().Project.NOverlays() + 1);
  TOverlays& overlays = microphones_.Overlays();
  // The overlay is built from the microphone's magnitude and phase at all frequencies, in white,
  // and is shown at once.
  TOverlay* overlay = overlays.AddOverlay(mic_->MagnitudePointAllFreqs, mic_->PhasePointAllFreqs, 0xFFFFFFFF, true,
                                          name, true, true);
  overlays.View().ShowOverlay(overlay);
}

void TMicRowPresenter::ColorRectClick() {
  if (mic_ == nullptr) return;
  const std::optional<TAlphaColor> picked = microphones_.Host().PickColor(mic_->Color);
  // mic_ is checked again because the row may let go of its microphone while the modal picker
  // runs.
  if (picked && mic_ != nullptr) microphones_.SetMicColor(*mic_, *picked);
}

}  // namespace lumira
