/*
 * Presents one beam of a beam-steering column as a row of named fields. DeclareFields binds the
 * steering angle and the spread to the beam through CommitBeam, and binds the check boxes and the
 * remove button to handlers. Each of the row's writes is a document commit made with FWriting set,
 * so the object subscription made in the constructor skips the row's own changes and refreshes
 * only on others'. After Detach, FBeam is null and the subscription is dropped, so the click
 * handlers and UpdateValues return at once.
 */
#include "clusters/single_beam_presenter.h"

#include "clusters/clusters.h"
#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/follow.h"
#include "editing/scoped_value.h"
#include "model/beam_steering.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// Degree limits of the steering angle (±30) and of the spread (±15), given to BeamField as each
// field's range.
constexpr double kSteerLimit = 30;
constexpr double kSpreadLimit = 15;

// A beam field: one decimal, Up and Down step by one degree written with
// two decimals and committed at once; no render-button mark.
TFieldSpec BeamField(double limit, TGetValue get, TSetValue set) {
  TFieldSpec spec = NumberField(-limit, limit, "0.0", std::move(get), std::move(set));
  spec.StepSource = TStepSource::Fixed;
  spec.Step = 1;
  spec.StepPattern = "0.00";
  spec.NotifiesChange = false;
  return spec;
}

// The first cabinet's model comes first; the column's model is the fallback when the beam has no
// cabinets or its first cabinet has no model.
const TCabModel* BeamModel(const TSingleBeam& beam) {
  if (!beam.CabinetList.empty() && beam.CabinetList.front()->Model()) return beam.CabinetList.front()->Model().get();
  if (beam.MyBeamContainer != nullptr) return beam.MyBeamContainer->Model().get();
  return nullptr;
}

}  // namespace

std::optional<double> BeamCoverage(const TSingleBeam& beam) {
  const TCabModel* model = BeamModel(beam);
  if (model == nullptr) return std::nullopt;
  // Example: a model with CoverageV 10 and a spread of 5 gives a coverage of 15.
  return model->CoverageV + static_cast<double>(beam.CurvatureAngle());
}

TSingleBeamPresenter::TSingleBeamPresenter(TClusters& clusters, TSingleBeam& beam, std::string name)
    : TFramePresenter(std::make_unique<TContextKitHost>(clusters.Context())),
      FClusters(clusters),
      FContext(clusters.Context()),
      FBeam(&beam),
      FName(std::move(name)) {
  DeclareFields();
  State().SetChecked("ActiveCheckBox", true);
  // Its own beam's changes alone (a beam's commit names no field).
  FFollow = FContext.Document.SubscribeObject(beam, [this](const TChange&) {
    if (!FWriting && FBeam != nullptr) UpdateValues();
  });
  UpdateValues();
}

void TSingleBeamPresenter::Detach() {
  FBeam = nullptr;
  FFollow = {};
}

void TSingleBeamPresenter::CommitBeam(const std::function<void()>& write) {
  // FWriting is true only while the commit runs, so the subscription callback fired by this commit
  // skips UpdateValues.
  const TScopedValue<bool> own(FWriting, true);
  lumira::Commit(FContext.Document, FBeam, FieldBit::None, write);
}

void TSingleBeamPresenter::DeclareFields() {
  TFieldSpec angle = BeamField(
      kSteerLimit, [this] { return FBeam->Angle(); },
      [this](double value) { CommitBeam([&] { FBeam->SetAngle(static_cast<float>(value)); }); });
  // After an angle write, only the first cabinet's 3D object is repainted.
  angle.AfterWrite = [this] { RepaintFirstCabinet(); };
  AddField("AngleBox", std::move(angle));
  TFieldSpec spread = BeamField(
      kSpreadLimit, [this] { return FBeam->CurvatureAngle(); },
      [this](double value) { CommitBeam([&] { FBeam->SetCurvatureAngle(static_cast<float>(value)); }); });
  // The spread also refreshes the coverage label, because BeamCoverage adds the spread to the
  // model's coverage.
  spread.AfterWrite = [this] {
    ShowCoverage();
    RepaintFirstCabinet();
  };
  AddField("CoverageBox", std::move(spread));
  AddBox("ActiveCheckBox", [this](bool on) { ActiveCheckBoxClick(on); });
  AddBox("OptimizeCB");
  State().OnChange("OptimizeCB", [this] {
    const bool optimize = State().Checked("OptimizeCB");
    // Commits only on a real change, so setting the box from UpdateValues to the beam's own value
    // writes nothing.
    if (FBeam != nullptr && optimize != FBeam->LobesOptimize()) {
      CommitBeam([&] { FBeam->SetLobesOptimize(optimize); });
    }
  });
  AddBox("RemoveB", [this](bool) { RemoveBClick(); });
}

void TSingleBeamPresenter::ActiveCheckBoxClick(bool on) {
  if (FBeam == nullptr) return;
  CommitBeam([&] { FBeam->SetActive(on); });
  // Read back from the beam after the commit, this enables the back panel only while the beam is
  // on; the column's emission points are then recalculated.
  State().SetEnabled("BackRectangle", FBeam->Active());
  if (FBeam->MyBeamContainer != nullptr) FBeam->MyBeamContainer->CalcBeamEmisionPoints();
  RepaintFirstCabinet();
}

void TSingleBeamPresenter::RemoveBClick() {
  if (FBeam == nullptr) return;
  // Keeps this presenter alive: removing the beam removes its row, which may be this very object,
  // while this method is still running.
  const std::shared_ptr<TSingleBeamPresenter> self = shared_from_this();
  FClusters.RemoveSingleBeam(*FBeam);
}

void TSingleBeamPresenter::RepaintFirstCabinet() const {
  if (FBeam == nullptr || FBeam->CabinetList.empty()) return;
  if (TControl3D* object = FBeam->CabinetList.front()->GraphicalObject) object->Repaint();
}

void TSingleBeamPresenter::ShowCoverage() {
  const std::optional<double> coverage = BeamCoverage(*FBeam);
  // Without a model the label is left empty rather than showing a number.
  State().SetText("ABSCoverageLabel", coverage ? FormatNumber(*coverage, "0.0") : std::string());
}

void TSingleBeamPresenter::UpdateValues() {
  if (FBeam == nullptr) return;
  // The first beam (NumberID 0) has no remove button; the title counts from 1, so NumberID 2 shows
  // "Beam 3".
  State().SetVisible("RemoveB", FBeam->NumberID != 0);
  State().SetChecked("ActiveCheckBox", FBeam->Active());
  State().SetEnabled("BackRectangle", FBeam->Active());
  State().SetText("NBeamLabel", "Beam " + std::to_string(FBeam->NumberID + 1));
  RefreshFields();
  ShowCoverage();
  State().SetChecked("OptimizeCB", FBeam->LobesOptimize());
}

}  // namespace lumira
