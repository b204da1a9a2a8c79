#pragma once
// TBeamSteeringFr: a beam-steering column's editor on its tab
// (clusters/beam_steering_presenter.h holds what it does). Besides the
// shared panel and cabinet list (group_frame.h) it has the number of
// cabinets, an inert remove button, and at its right the "Beam Config"
// panel: "Add beam" over the beam rows' box BeamScrollBox, one
// TSingleBeamFr per beam row presenter, and a small 3D view ViewportBeam:
// its camera, light and grids drawn once, nothing else drawn into it.

#include "clusters/beam_steering_presenter.h"
#include "editors/cluster/group_frame.h"
#include "editors/cluster/single_beam_frame.h"
#include "editors/kit/row_widgets.h"

namespace lumira {

class TBeamSteeringFr final : public TGroupFrame {
public:
  TBeamSteeringFr(TBeamSteeringPresenter& presenter, QWidget* parent);
  ~TBeamSteeringFr() override;

  TBeamSteeringPresenter& Presenter() { return static_cast<TBeamSteeringPresenter&>(Editor()); }

private:
  QWidget* BuildBeamConfig();
  QWidget* BuildBeamView(QWidget& parent);

  std::unique_ptr<TRowWidgets<TSingleBeamPresenter, TSingleBeamFr>> beams_;
};

}  // namespace lumira
