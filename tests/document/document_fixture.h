#pragma once
// A project without running workers and its document, with builders for
// every kind of object the document keeps track of. TDocumentWorld is one
// such project; table tests build a fresh one per case.

#include <gtest/gtest.h>

#include <memory>

#include "document/project_document.h"
#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "platform/headless_ui_queue.h"
#include "test_models.h"

namespace lumira {

struct TDocumentWorld {
  TDocumentWorld() { project->SetContinuousRender(false); }
  ~TDocumentWorld() {
    project->FreeClass();
    ui.ProcessMessages();
  }
  TDocumentWorld(const TDocumentWorld&) = delete;
  TDocumentWorld& operator=(const TDocumentWorld&) = delete;

  std::shared_ptr<TCabModel> CabModel(int nSources = 1) const {
    return test_models::MakeTestModel(space, test_models::TTestBalloon::Omni, 10, nSources);
  }
  TCabinet* Single() {
    return project->AddCabinet(CabModel(), {0, -1, 0}, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  }
  // A flown array: frame, then `n` cabinets.
  TCabArray* FlownArray(int n) {
    TCabArray* a = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
    a->AddFrame(std::make_shared<TRigFrameModel>(space, project.get()));
    for (int i = 0; i < n; ++i) a->AddCabinet(CabModel(), true);
    return a;
  }
  TCluster* Cluster(int h) {
    TCluster* c =
        project->AddCluster(std::make_unique<TCluster>(space, *project, CabModel(), TCabPlacement::zeaVertical));
    c->SetQuantityH(h);
    return c;
  }
  // Three cabinets of six sources and one beam.
  TBeamContainer* Column() {
    TBeamContainer* column = project->AddBeamSteering(
        std::make_unique<TBeamContainer>(space, *project, CabModel(6), TCabPlacement::zeaVertical));
    column->SetQuantityV(3);
    column->AddSingleBeam();
    return column;
  }
  TMappingZone* Zone() {
    return project->AddMappingZone("Zone", {0, 0, 0}, {0, 0, 0}, 4, 3, 0.1, false, TSurfaceType::zeaRectangle, true);
  }
  TOrnament* Ornament() {
    return project->AddOrnament(std::make_shared<TOrnaModel>(&space, project.get()), {0, 0, 0}, {0, 0, 0}, false);
  }
  TMicPoint* Mic() { return project->AddMeasurePoint({1, -1, 1}, 0xFF00FF00u, false, 0); }
  TOverlay* Overlay() { return project->AddOverlay(0xFF0000FFu, false); }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  TProjectDocument document{*project};
};

class DocumentFixture : public ::testing::Test, public TDocumentWorld {};

}  // namespace lumira
