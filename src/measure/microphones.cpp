/*
 * Keeps each measurement microphone's interface pieces (a lit material, a cone marker and a row
 * presenter) in mics_, keyed by the microphone. Building goes from the project to the interface,
 * the curves, the document's events and an added notice; changes go through Commit or Publish, and
 * the Changed follow turns the published fields into marker updates and repaints. Removal runs
 * through the project, whose release callback frees markers, curves and rows before the remaining
 * microphones are renumbered.
 */
#include "measure/microphones.h"

#include <cstdint>
#include <span>
#include <vector>

#include "document/commit.h"
#include "document/follow.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "engine/mic_point.h"
#include "measure/mic_marker.h"
#include "measure/mic_row_presenter.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "platform/scene3d/material.h"
#include "scene/cone_inv.h"

namespace lumira {

namespace {

// The delay search of "Find delay": impulse latency, size, end and rate.
constexpr double kImpulseLatency = 0.0;
constexpr int kImpulseSize = 2000;
constexpr int kImpulseEnd = 200;
constexpr int kImpulseSampleRate = 24000;

}  // namespace

TMicrophones::TMicrophones(const TEditorContext& context, IMeasureHost& host, IMicRowList& rows, TOverlays& overlays,
                           TControl3D& sceneRoot, std::span<const TAlphaColor> defaultColors)
    : context_(context), host_(host), rows_(rows), overlays_(overlays), sceneRoot_(sceneRoot), colors_(defaultColors) {
  // Any object the document is about to remove that is a microphone has its interface released
  // here, so removals made elsewhere clean up too.
  removals_ = context_.Document.SubscribeRemoving([this](const TObjectRef& object) {
    if (auto* mic = dynamic_cast<TMicPoint*>(object.Control())) Release(*mic);
  });
  // Changes from anywhere, a drag in the scene included, reach ShowChanges.
  changes_ = FollowKind(context_.Document, TChangeKind::Changed, [this](const TChange& change) {
    if (auto* mic = dynamic_cast<TMicPoint*>(change.Object.Control())) ShowChanges(*mic, change.Fields);
  });
}

TMicrophones::~TMicrophones() = default;

// --- building ---------------------------------------------------------------------------------

TMicPoint* TMicrophones::CreateMeasurePoint(const TNewMic& spec) {
  TMicPoint& mic = Build(spec);
  // The list is arranged after the row is added; the calculation thread starts last, once curves
  // and events are bound.
  rows_.ArrangeMicFrames();
  mic.ExecuteMicThread();
  return &mic;
}

std::vector<TMicPoint*> TMicrophones::CreateMeasurePoints(std::span<const TNewMic> specs,
                                                          const std::function<void()>& each) {
  std::vector<TMicPoint*> made;
  made.reserve(specs.size());
  for (const TNewMic& spec : specs) {
    made.push_back(&Build(spec));
    // each is optional; an empty function is skipped.
    if (each) each();
  }
  // An empty spec list leaves the list untouched.
  if (!made.empty()) rows_.ArrangeMicFrames();
  return made;
}

TMicPoint& TMicrophones::Build(const TNewMic& spec) {
  TMicPoint& mic = *context_.Project.AddMeasurePoint(spec.Position, spec.MyColor, spec.AutoColor, spec.MicDelay_ms);
  // With preset colours the next colour of the cycle replaces the colour given in the spec.
  if (spec.UsePresetColors) mic.Color = colors_.Next();
  // An empty name keeps the name the project gave.
  if (!spec.Name.empty()) mic.Name = spec.Name;
  mic.Visible = spec.Visible;
  AddInterface(mic);
  View().AddMicCurves(mic);
  // Events are bound and the addition published only once marker, row and curves exist.
  context_.Document.BindMicEvents(mic);
  PublishAdded(context_.Document, &mic);
  return mic;
}

// The offsets come in the user's axes; the scene's height axis points
// down, so a height offset lifts the copy as the panel's label says.
TMicPoint* TMicrophones::DupMeasurePoint(double length, double height, double depth) {
  // Without a microphone there is nothing to copy.
  if (context_.Project.Mics.empty() || !RoomForObjects(context_.Document, 1)) return nullptr;
  const TMicPoint& source = *context_.Project.Mics.back();
  TNewMic spec;
  const TPoint3D at = source.Position();
  // E.g. a source at (1, -2, 3) with offsets 0.5, 1, 0 gives (1.5, -3, 3): one metre higher, since
  // Y grows downward. Only the delay is copied; colour, name and visibility come from the TNewMic
  // defaults, so the copy takes the next preset colour and is visible.
  spec.Position = {static_cast<float>(at.X + length), static_cast<float>(at.Y - height),
                   static_cast<float>(at.Z + depth)};
  spec.MicDelay_ms = source.MicDelay_ms();
  return CreateMeasurePoint(spec);
}

void TMicrophones::AddInterfaceAndObjectsToMic(TMicPoint& mic) {
  AddInterface(mic);
  rows_.ArrangeMicFrames();
}

void TMicrophones::AddInterface(TMicPoint& mic) {
  // operator[] makes the entry on first use.
  TMicInterface& parts = mics_[&mic];
  parts.Material = std::make_unique<TLightMaterialSource>();
  SetMicMaterialColor(*parts.Material, mic.Color);
  // The cone keeps a pointer to the material, so mics_ holds the material for as long as the entry
  // lives.
  host_.BindMicMarker(BuildMicMarker(mic, sceneRoot_, micSize_, *parts.Material));
  parts.Row = std::make_unique<TMicRowPresenter>(*this, mic);
  parts.Row->FrameName = "MicFrame" + std::to_string(context_.Project.UniqueID);
  // The microphone points back at its row; Release clears that pointer before the row is
  // destroyed.
  mic.GraphicalInterface = parts.Row.get();
  rows_.AddMicRow(*parts.Row);
}

// --- rows ----------------------------------------------------------------------------------------

TMicRowPresenter* TMicrophones::Row(const TMicPoint& mic) const {
  const auto it = mics_.find(&mic);
  // Null for a microphone without an interface.
  return it == mics_.end() ? nullptr : it->second.Row.get();
}

std::vector<TMicRowPresenter*> TMicrophones::Rows() const {
  std::vector<TMicRowPresenter*> rows;
  // Project order; microphones without a row are skipped.
  for (const auto& mic : context_.Project.Mics) {
    if (TMicRowPresenter* row = Row(*mic)) rows.push_back(row);
  }
  return rows;
}

void TMicrophones::TickAll(bool ticked) {
  for (TMicRowPresenter* row : Rows()) row->SetTicked(ticked);
}

// --- changes ---------------------------------------------------------------------------------------

void TMicrophones::SetMicSize(double size) {
  // The size is stored first so markers built later take it too.
  micSize_ = size;
  for (const auto& mic : context_.Project.Mics) SizeMicMarker(*mic, size);
  host_.SizeMicPreview(size);
  host_.Repaint();
}

void TMicrophones::SetMic(TMicPoint& mic, const TPoint3D& position) {
  // The change is committed under the Position bit; the marker and row follow it through the
  // Changed subscription.
  Commit(context_.Document, &mic, FieldBit::Position, [&] { mic.SetPosition(position); });
}

void TMicrophones::SetMicDelay(TMicPoint& mic, float delay_ms) {
  Commit(context_.Document, &mic, FieldBit::Acoustics, [&] { mic.SetMicDelay_ms(delay_ms); });
}

// Nothing the calculation reads: the change is published without pausing it.
void TMicrophones::SetMicColor(TMicPoint& mic, TAlphaColor color) {
  mic.Color = color;
  // Marked modified directly, not through Commit.
  context_.Project.SetIsProjectModified(true);
  context_.Document.Publish({TChangeKind::Changed, &mic, FieldBit::Color});
}

void TMicrophones::SetMicVisible(TMicPoint& mic, bool visible) {
  mic.Visible = visible;
  context_.Project.SetIsProjectModified(true);
  context_.Document.Publish({TChangeKind::Changed, &mic, FieldBit::Visible});
}

void TMicrophones::ShowChanges(TMicPoint& mic, TFieldBits fields) {
  // Each bit is handled on its own; one repaint covers any of the three.
  if ((fields & FieldBit::Position) != 0) PlaceMicMarker(mic);
  if ((fields & FieldBit::Visible) != 0 && mic.GraphicalObject != nullptr) mic.GraphicalObject->SetVisible(mic.Visible);
  const auto it = mics_.find(&mic);
  // Only microphones with an interface have a material to recolour.
  if ((fields & FieldBit::Color) != 0 && it != mics_.end()) SetMicMaterialColor(*it->second.Material, mic.Color);
  if ((fields & (FieldBit::Position | FieldBit::Visible | FieldBit::Color)) != 0) host_.Repaint();
}

void TMicrophones::AssignLumiraColorsInMics(double luminance) {
  const auto& mics = context_.Project.Mics;
  const int n = static_cast<int>(mics.size());
  // E.g. 4 microphones take hues 0, 1/4, 2/4 and 3/4; each goes through SetMicColor, so each
  // change is published.
  for (int i = 0; i < n; ++i) SetMicColor(*mics[static_cast<std::size_t>(i)], SpectrumColor(i, n, luminance));
}

double TMicrophones::CaptureDelayMicToCabinets(const TMicPoint& mic) const {
  return mic.CaptureDelay_ms(kImpulseLatency, kImpulseSize, kImpulseEnd, kImpulseSampleRate);
}

// --- removing ---------------------------------------------------------------------------------------

// The marker, the row and the curves go while the microphone is still whole
// and its thread already joined.
void TMicrophones::Release(TMicPoint& mic) {
  // Marker and curves go before the mics_ lookup, so a microphone with no entry still loses them.
  ReleaseMicMarker(mic);
  View().RemoveCurves(mic);
  const auto it = mics_.find(&mic);
  if (it == mics_.end()) return;
  // The row lets go and stops following before its widget releases it and the entry, with row and
  // material, is destroyed.
  it->second.Row->SetAsignedMic(nullptr);
  rows_.ReleaseMicRow(*it->second.Row);
  mic.GraphicalInterface = nullptr;
  mics_.erase(it);
}

void TMicrophones::ReleaseTogether(std::span<TMicPoint* const> mics) {
  const std::vector<const TControl3D*> owners(mics.begin(), mics.end());
  IWorkPulse& pulse = context_.Project.Pulse();
  const auto curves = static_cast<int64_t>(2 * mics.size());
  int64_t gone = 0;
  // The chart drops all their curves in one pass; the pulse counts two curves per microphone, so 3
  // microphones beat up to 6.
  View().Chart().Remove(owners, [&pulse, &gone, curves] { pulse.Beat(++gone, curves); });
  for (TMicPoint* mic : mics) Release(*mic);
}

// A single microphone is removed as a span of one.
void TMicrophones::RemoveMic(TMicPoint* mic) { RemoveMics({&mic, 1}); }

void TMicrophones::RemoveMics(std::span<TMicPoint* const> mics) {
  const auto released = [this](std::span<TMicPoint* const> joined) { ReleaseTogether(joined); };
  // The project joins the threads and calls released; a result of 0 means nothing was removed, so
  // there is no renumbering, modified mark or repaint.
  if (context_.Project.RemoveMics(mics, released) == 0) return;
  RenumberMics();
  context_.Project.SetIsProjectModified(true);
  host_.Repaint();
}

void TMicrophones::RemoveTickedMics() {
  // Any answer but Yes removes nothing.
  if (AskYesNo(kRemoveMicsQuestion) != TModalResult::mrYes) return;
  std::vector<TMicPoint*> ticked;
  for (const auto& mic : context_.Project.Mics) {
    // Only microphones whose row is ticked are collected.
    if (const TMicRowPresenter* row = Row(*mic); row != nullptr && row->Ticked()) ticked.push_back(mic.get());
  }
  RemoveMics(ticked);
}

// Microphones with a row are numbered by their place; the rows show it.
// Their threads read their numbers: they are paused meanwhile.
void TMicrophones::RenumberMics() const {
  // The pause lasts for the function's scope.
  const TCalcPause pause(context_.Project);
  const auto& mics = context_.Project.Mics;
  for (std::size_t i = 0; i < mics.size(); ++i) {
    TMicRowPresenter* row = Row(*mics[i]);
    // A microphone without a row keeps its number, and numbers are indices in Mics, so with rows
    // only at places 0 and 2 the rows show 1 and 3.
    if (row == nullptr) continue;
    mics[i]->IDnumber = static_cast<int32_t>(i);
    row->ShowNumber();
  }
}

}  // namespace lumira
