#pragma once
// A project with its document, a recording host, fakes of the window's
// measuring side and of the panel's lists, and the window's
// microphones, overlays and responses without widgets; the demo library's
// omnidirectional sub as a source, and a pump of the interface queue while
// the microphones' threads compute.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <thread>

#include "demo_models.h"
#include "document/editor_context.h"
#include "document/project_document.h"
#include "document/recording_host.h"
#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "fake_measure_host.h"
#include "library/cabinet_loader.h"
#include "measure/microphones.h"
#include "measure/overlays.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_ui_queue.h"
#include "platform/scene3d/dummy.h"
#include "support/pump_until.h"

namespace lumira::test {

inline std::array<TAlphaColor, 10> TenColors(TAlphaColor base) {
  std::array<TAlphaColor, 10> colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = base + static_cast<TAlphaColor>(i);
  return colors;
}

struct TMeasureWorld {
  TMeasureWorld() {
    project->SetContinuousRender(false);
    space.SetAirLoss(false);
  }
  ~TMeasureWorld() {
    project->FreeClass();
    ui.ProcessMessages();
  }
  TMeasureWorld(const TMeasureWorld&) = delete;
  TMeasureWorld& operator=(const TMeasureWorld&) = delete;

  TEditorContext Context() { return {*project, space, document, host}; }

  // The demo sub ("LD-S18", omnidirectional, 30 .. 120 Hz) at a scene
  // position, switched on.
  TCabinet* DemoSub(const TPoint3D& position) {
    auto model = std::make_shared<TCabModel>(space, project.get());
    TCabinetPictures pictures;
    LoadCabinetModel(demo::DemoCabinets().at(1).Record, *model, template3D, pictures, nullptr);
    return project->AddCabinet(model, position, {0, 0, 0}, false, model->DefaultPlacement, 0, true);
  }
  // The scene position of a cabinet's first source.
  TPoint3D SourceOf(const TCabinet& cabinet) const;

  TMicPoint* Mic(const TPoint3D& position, bool visible = true) {
    TNewMic spec;
    spec.Position = position;
    spec.Visible = visible;
    return mics.CreateMeasurePoint(spec);
  }

  // Pumps the interface queue until `done` holds (a guard limit against a
  // hang only).
  template <typename F>
  bool PumpUntil(F done) { return test::PumpUntil(ui, done); }
  bool Received(const TMicPoint& mic) const { return !mic.MagnitudePointAllFreqs.empty(); }

  const TResponseSeries& Curve(const TControl3D& owner, TCurveKind kind) const {
    const TResponseSeries* series = view.Chart().Find(owner, kind);
    EXPECT_NE(series, nullptr);
    static const TResponseSeries none;
    return series != nullptr ? *series : none;
  }

  THeadlessUi ui;
  THeadlessDialogs dialogs;
  TScopedDialogs dialogsScope{dialogs};
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  TProjectDocument document{*project};
  TRecordingHost host;
  TDummy sceneRoot;
  TModel3D template3D;
  std::array<TAlphaColor, 10> micColors = TenColors(0xFF102030);
  std::array<TAlphaColor, 10> overlayColors = TenColors(0xFF405060);
  TFakeMeasureHost measureHost;
  TFakeRowLists rowLists;
  TResponseView view{document, measureHost};
  TOverlays overlays{Context(), measureHost, rowLists, view, overlayColors};
  TMicrophones mics{Context(), measureHost, rowLists, overlays, sceneRoot, micColors};
};

inline TPoint3D TMeasureWorld::SourceOf(const TCabinet& cabinet) const {
  const TSourcePoint& s = *cabinet.SourcePoints.front();
  const double px = space.PixelToMeters();
  return {static_cast<float>(s.XpixAbs * px), static_cast<float>(-s.YpixAbs * px),
          static_cast<float>(s.ZpixAbs * px)};
}

class MeasureTest : public ::testing::Test, public TMeasureWorld {};

}  // namespace lumira::test
