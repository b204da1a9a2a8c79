#pragma once
// TSingleBeamPresenter: the widget-free half of one beam's row in a
// beam-steering column's editor (TSingleBeamFr): on/off, its title
// "Beam n", the steering angle, the spread with the coverage it gives, the
// side-lobe optimisation and the removal of the beam (never of the first).
//
// Controls (by name): ActiveCheckBox, ColorRect with NBeamLabel,
// BackRectangle (disabled while the beam is off) holding AngleBox,
// CoverageBox, ABSCoverageLabel, OptimizeCB and RemoveB.
//
// The row is its beam's GraphicalInterface; it shows its beam when made
// and whenever someone else changes it (its number, after a beam before it
// went). Beam edits mark no render button: the beam has the maps
// recalculated itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"

namespace lumira {

class TClusters;
class TSingleBeam;

// The coverage a beam shows: the vertical coverage of its first cabinet's
// model (else its column's) plus its spread; null without a model.
std::optional<double> BeamCoverage(const TSingleBeam& beam);

class TSingleBeamPresenter final : public TFramePresenter,
                                   public IEditorFrame,
                                   public std::enable_shared_from_this<TSingleBeamPresenter> {
public:
  // `name` is the row's component name ("SingleBeamFrame" and a number).
  TSingleBeamPresenter(TClusters& clusters, TSingleBeam& beam, std::string name);

  TSingleBeam* AsignedBeam() const { return FBeam; }
  const std::string& Name() const { return FName; }
  // Lets go of the beam (it is being removed): the row does nothing.
  void Detach();

  void UpdateValues() override;
  // Removes the beam from its column; the row goes with it once this call
  // has ended.
  void RemoveBClick();

protected:
  bool HasObject() const override { return FBeam != nullptr; }

private:
  void DeclareFields();
  void ActiveCheckBoxClick(bool on);
  void ShowCoverage();
  void RepaintFirstCabinet() const;
  void CommitBeam(const std::function<void()>& write);

  TClusters& FClusters;
  TEditorContext FContext;
  TSingleBeam* FBeam;
  std::string FName;
  TSubscription FFollow;
  bool FWriting = false;  // the row's own commit: it shows what it wrote
};

}  // namespace lumira
