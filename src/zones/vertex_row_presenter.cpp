#include "zones/vertex_row_presenter.h"

#include "document/context_kit_host.h"
#include "model/mapping_zone.h"
#include "platform/number_text.h"
#include "zones/zones.h"

namespace lumira {

namespace {

constexpr double kVertexRange = 1000;
// A coordinate is kept as the single the file stores: shown, typed and
// compared in the shortest form that reads back as that single, so a
// typed value is stored as it was parsed.
constexpr std::string_view kVertexPattern = kSinglePattern;
const char* const kBoxes[] = {"XBox", "YBox", "ZBox"};

}  // namespace

TVertexRowPresenter::TVertexRowPresenter(TZones& zones, TMappingZone& zone, int pointID)
    : TFramePresenter(std::make_unique<TContextKitHost>(zones.Context())), zones_(zones), zone_(&zone),
      pointID_(pointID) {
  // The box shows the vertex in display form: the height is minus Y.
  const auto coordinate = [this](int axis) -> TGetValue {
    return [this, axis] {
      const TPoint3D* v = Vertex();
      if (v == nullptr) return 0.0;
      return static_cast<double>(axis == 0 ? v->X : axis == 1 ? -v->Y : v->Z);
    };
  };
  for (int axis = 0; axis < 3; ++axis) {
    TFieldSpec spec = NumberField(-kVertexRange, kVertexRange, std::string(kVertexPattern), coordinate(axis), {});
    spec.StepPattern = kVertexPattern;
    spec.NotifiesChange = false;
    // The exit handler's first step: no vertex is being edited any more.
    spec.Guard = [this] {
      EndEditing();
      return !Host().ClosingApplication();
    };
    AddField(kBoxes[axis], std::move(spec));
  }
  AddFieldGroup({{kBoxes[0], kBoxes[1], kBoxes[2]},
                 [this](const std::vector<double>& v) {
                   zones_.ChangePolygonPoints(*zone_, pointID_, v[0], -v[1], v[2]);
                 },
                 {}});
  State().SetHint("XBox", "Position X");
  State().SetHint("YBox", "Position Z");
  State().SetHint("ZBox", "Position Y");
  State().SetEnabled("ZBox", false);
}

bool TVertexRowPresenter::HasObject() const { return zone_ != nullptr && Vertex() != nullptr; }

const TPoint3D* TVertexRowPresenter::Vertex() const {
  if (zone_ == nullptr || pointID_ < 1 || pointID_ > zone_->NPolygonPoints()) return nullptr;
  return &zone_->PolygonPoints[static_cast<std::size_t>(pointID_ - 1)];
}

void TVertexRowPresenter::UpdatePoint() {
  State().SetText("NCabLabel", std::to_string(pointID_));
  if (Vertex() != nullptr) RefreshFields();
}

void TVertexRowPresenter::XBoxEnter() {
  if (zone_ == nullptr) return;
  zone_->EditingPointID = pointID_ - 1;
  zones_.Repaint();
}

void TVertexRowPresenter::EndEditing() const {
  if (zone_ == nullptr) return;
  zone_->EditingPointID = -1;
  zones_.Repaint();
}

}  // namespace lumira
