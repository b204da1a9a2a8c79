/*
 * Builds the shared "arena" test scene in a project: it first turns continuous rendering off, then
 * fixes quality, complex summation and no phase-aliasing avoidance, adds two rectangular mapping
 * zones and inserts 48 active cabinets of one directional test model, returning them in insertion
 * order.
 */
#include "arena.h"

#include <memory>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "test_models.h"

namespace lumira {

// Continuous rendering goes off before anything is inserted, so adding the zones and cabinets
// starts no computation and callers decide when maps are calculated.
std::vector<TCabinet*> BuildArena(TPhysicalSpace& space, TAcousticProject& project, TRenderQuality quality) {
  project.SetContinuousRender(false);
  project.SetRenderQuality(quality);
  project.SetPressureSumType(TPressureSumType::zeaComplexSum);
  project.SetAvoidPhaseAliasing(false);
  TMappingZone::Create(space, project, "Floor", {-20, 0, 0}, {0, 0, 0}, 40, 30, 0.1, TSurfaceType::zeaRectangle);
  TMappingZone::Create(space, project, "Balcony", {-10, 6, -25}, {10, 0, 0}, 20, 10, 0.1,
                       TSurfaceType::zeaRectangle);
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Directional, 5, 3);
  std::vector<TCabinet*> cabinets;
  for (int i = 0; i < 48; ++i) {
    // Cabinets sit 1 m apart and centred on x = 0: i = 0 gives -23.5 and i = 47 gives 23.5.
    const float x = -23.5f + static_cast<float>(i);
    auto cab = std::make_unique<TCabinet>(space, model, &project, TPoint3D{x, -8.0f, 17.0f}, TPoint3D{0, 90, -10},
                                          false, model->DefaultPlacement, project.BypassProcess.get(), 1);
    TCabinet* raw = project.InsertCabinet(std::move(cab));
    raw->SetActive(true);
    cabinets.push_back(raw);
  }
  return cabinets;
}

}  // namespace lumira
