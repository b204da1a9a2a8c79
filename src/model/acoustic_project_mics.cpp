// The project's operations on microphones, ornaments and overlays, and the
// pausing of the microphone threads around changes of the model.

#include <algorithm>
#include <string>

#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "platform/logger.h"

namespace lumira {

namespace {

void Banner(const std::string& tag) {
  Logger::Log(std::string(21, '-') + "AcousticProject." + tag + " " + std::string(42, '-'));
}

// Saves EventsEnabled, turns it off, and restores it at the end.
class TQuiet {
public:
  explicit TQuiet(TAcousticProject& p) : FProject(p), FSaved(p.EventsEnabled()) { p.SetEventsEnabled(false); }
  ~TQuiet() { FProject.SetEventsEnabled(FSaved); }
  TQuiet(const TQuiet&) = delete;
  TQuiet& operator=(const TQuiet&) = delete;

private:
  TAcousticProject& FProject;
  bool FSaved;
};

template <typename T>
bool EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
  const auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

TMicPoint* TAcousticProject::AddMeasurePoint(const TPoint3D& position3D, TAlphaColor myColor, bool autoColor,
                                             float micDelay_ms) {
  Banner("AddMeasurePoint");
  auto mic = std::make_unique<TMicPoint>(FPhysicalSpace, this, NMics(), position3D, myColor, autoColor);
  mic->SetMyAcousticProject(this);
  mic->StoreMicDelay_ms(micDelay_ms);
  TMicPoint* raw = mic.get();
  Mics.push_back(std::move(mic));
  ++UniqueID;
  SetIsProjectModified(true);
  return raw;
}

bool TAcousticProject::RemoveMic(TMicPoint* mic) {
  Banner("RemoveMic");
  const auto it = std::find_if(Mics.begin(), Mics.end(), [mic](const auto& p) { return p.get() == mic; });
  if (mic == nullptr || it == Mics.end()) return false;
  TQuiet quiet(*this);
  // Joined and its queued results dropped before it is released.
  mic->FreeClass();
  std::erase(FPausedMics, mic);
  Mics.erase(it);
  return true;
}

void TAcousticProject::ReCalculateAllMics() {
  SetIsProjectModified(true);
  if (!EventsEnabled() || DontCalcMICS) return;
  for (const auto& mic : Mics) {
    mic->StopMicThreadAndWait();
    mic->SetMicState(TCalcState::zeaNeedsCalculate);
  }
}

void TAcousticProject::StartMicThread(TMicPoint& mic) {
  if (IsPaused()) {
    if (std::find(FPausedMics.begin(), FPausedMics.end(), &mic) == FPausedMics.end()) FPausedMics.push_back(&mic);
    return;
  }
  mic.MicThread().Start();
}

void TAcousticProject::PauseMics() {
  FPausedMics.clear();
  for (const auto& mic : Mics) {
    TThreadComponent& t = mic->MicThread();
    if (!t.HasWorker() || t.Stopped()) continue;
    mic->StopMicThreadAndWait();
    FPausedMics.push_back(mic.get());
  }
}

void TAcousticProject::ResumeMics() {
  const std::vector<TMicPoint*> paused = std::move(FPausedMics);
  FPausedMics.clear();
  for (TMicPoint* mic : paused) {
    // Only microphones still in the project.
    const bool listed = std::any_of(Mics.begin(), Mics.end(), [mic](const auto& p) { return p.get() == mic; });
    if (listed) mic->MicThread().Start();
  }
}

TOrnament* TAcousticProject::AddOrnament(std::shared_ptr<TOrnaModel> ornaModel, const TPoint3D& position3D,
                                         const TPoint3D& rotation3D, bool isSelected) {
  Banner("AddOrnament");
  auto ornament = std::make_unique<TOrnament>(FPhysicalSpace, std::move(ornaModel), this, position3D, rotation3D,
                                              isSelected);
  ornament->SetMyAcousticProject(this);
  if (ornament->Model()) ornament->Name = ornament->Model()->ModelName;
  TOrnament* raw = ornament.get();
  Ornaments.push_back(std::move(ornament));
  ++UniqueID;
  raw->NumberID = NOrnaments();
  return raw;
}

bool TAcousticProject::RemoveOrnament(TOrnament* ornament) {
  Banner("RemoveOrnament");
  if (ornament == nullptr || !EraseOwned(Ornaments, ornament)) return false;
  for (size_t i = 0; i < Ornaments.size(); ++i) Ornaments[i]->NumberID = static_cast<int32_t>(i);
  return true;
}

int TAcousticProject::RelinkOrnamentModels() {
  int moved = 0;
  for (const auto& o : Ornaments) {
    if (!o->Model()) continue;
    std::shared_ptr<TOrnaModel> current = OrnasDetected->FindByName(o->Model()->ModelName);
    if (!current || current == o->Model()) continue;
    o->SetModel(std::move(current));
    ++moved;
  }
  return moved;
}

TOverlay* TAcousticProject::AddOverlay(TAlphaColor myColor, bool autoColor) {
  Banner("AddOverlay");
  auto overlay = std::make_unique<TOverlay>(*this, NOverlays(), myColor, autoColor);
  overlay->SetMyAcousticProject(this);
  TOverlay* raw = overlay.get();
  Overlays.push_back(std::move(overlay));
  ++UniqueID;
  SetIsProjectModified(true);
  return raw;
}

bool TAcousticProject::RemoveOverlay(TOverlay* overlay) {
  Banner("RemoveOverlay");
  if (overlay == nullptr || !EraseOwned(Overlays, overlay)) return false;
  SetIsProjectModified(true);
  return true;
}

}  // namespace lumira
