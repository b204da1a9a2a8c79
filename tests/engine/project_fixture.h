#pragma once
// A headless project for the engine tests: interface queue, physical space,
// project and helpers that place zones and cabinets in simple geometry.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/headless_ui_queue.h"
#include "support/pump_until.h"
#include "test_models.h"

namespace lumira {

class ProjectFixture : public ::testing::Test {
protected:
  // Zones grow upward: a zone at YBegin 0 with thickness 0.1 m listens at
  // 1.8 m, so a source at scene height -1.8 lies in the listening plane.
  static constexpr float kListenHeight = 1.8f;

  void SetUp() override {
    project = std::make_unique<TAcousticProject>(space);
    project->SetContinuousRender(false);
    space.SetAirLoss(false);
  }
  void TearDown() override {
    project->FreeClass();
    ui.ProcessMessages();
  }

  TMappingZone* AddZone(double width, double depth, const TPoint3D& begin = {0, 0, 0},
                        const TPoint3D& rotation = {0, 0, 0}) {
    return AddZoneTo(space, *project, width, depth, begin, rotation);
  }
  static TMappingZone* AddZoneTo(TPhysicalSpace& s, TAcousticProject& p, double width, double depth,
                                 const TPoint3D& begin = {0, 0, 0}, const TPoint3D& rotation = {0, 0, 0}) {
    return TMappingZone::Create(s, p, "Zone", begin, rotation, width, depth, 0.1, TSurfaceType::zeaRectangle);
  }

  // A cabinet at scene position (x, -height, z) with rotation angles in
  // degrees, active, on the bypass process.
  TCabinet* AddCabinet(const std::shared_ptr<TCabModel>& model, const TPoint3D& position,
                       const TPoint3D& rotation = {0, 0, 0}) {
    return AddCabinetTo(space, *project, model, position, rotation);
  }
  static TCabinet* AddCabinetTo(TPhysicalSpace& s, TAcousticProject& p, const std::shared_ptr<TCabModel>& model,
                                const TPoint3D& position, const TPoint3D& rotation = {0, 0, 0}) {
    auto cab = std::make_unique<TCabinet>(s, model, &p, position, rotation, false, model->DefaultPlacement,
                                          p.BypassProcess.get(), 1);
    TCabinet* raw = p.InsertCabinet(std::move(cab));
    raw->SetActive(true);
    return raw;
  }

  // Pumps the interface queue until `done` holds or a generous real-time
  // limit passes (a guard against a hang only); the workers run meanwhile.
  template <typename F>
  bool PumpUntil(F done, std::chrono::seconds limitAfter = std::chrono::seconds(60)) {
    if (!test::PumpUntil(ui, done, limitAfter)) return false;
    ui.ProcessMessages();
    return true;
  }

  // Holds the first map run of `cabinet`, in its calculating state, until a
  // pause interrupts it (or a guard limit passes), so that a change made by
  // the test always meets a calculation: a small map can otherwise be done
  // before the test has seen it start.
  void HoldFirstMapRunUntilPaused(const TCabinet& cabinet) {
    auto holding = std::make_shared<std::atomic<bool>>(true);
    project->TestHooks.AfterMapRun = [held = &cabinet, holding](TCabinet& c) {
      if (&c != held || !holding->exchange(false)) return;
      test::WaitUntil([&c] { return c.InterruptRequested.load(); });
    };
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project;
};

}  // namespace lumira
