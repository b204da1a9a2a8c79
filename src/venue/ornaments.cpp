/*
 * Creates, copies and releases ornaments. Making one adds it to the project, enters it on a layer,
 * and builds its frame, tab and 3D object. The two subscriptions made at construction release
 * those parts when the document removes an ornament, and keep the 3D object in step with each
 * published change. frames_ owns every frame, keyed by its ornament.
 */
#include "venue/ornaments.h"

#include "document/commit.h"
#include "document/follow.h"
#include "document/project_document.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "scene/model3d.h"
#include "scene/ze_layer.h"
#include "venue/ornament_frame_presenter.h"
#include "venue/ornament_object3d.h"
#include "venue/venue_tabs.h"

namespace lumira {

TOrnaments::TOrnaments(const TEditorContext& context, IOrnamentHost& host, TModelLookup& lookup,
                       TModelLibrary& library, TControl3D& sceneRoot, TVenueTabs& tabs)
    : context_(context), host_(host), lookup_(lookup), library_(library), sceneRoot_(sceneRoot), tabs_(tabs) {
  // Removals of other objects fail the dynamic_cast and are ignored.
  removals_ = context_.Document.SubscribeRemoving([this](const TObjectRef& object) {
    if (auto* ornament = dynamic_cast<TOrnament*>(object.Control())) Release(*ornament);
  });
  // Only Changed changes of ornaments reach ShowInScene.
  scene_ = FollowKind(context_.Document, TChangeKind::Changed, [](const TChange& change) {
    if (const auto* ornament = dynamic_cast<const TOrnament*>(change.Object.Control())) {
      ShowInScene(*ornament, change.Fields);
    }
  });
}

TOrnaments::~TOrnaments() = default;

// --- building ---------------------------------------------------------------------------------

TOrnament* TOrnaments::CreateOrnament(const TNewOrnament& spec) {
  std::shared_ptr<TOrnaModel> model = lookup_.GetOrnaModelByName(spec.ModelName);
  // Both checks come before the project is touched, so a missing model leaves nothing behind.
  if (!model || library_.Ornament3D(model->ModelID) == nullptr) return nullptr;
  TProjectDocument& document = context_.Document;
  TOrnament* ornament = context_.Project.AddOrnament(model, spec.Position, spec.Rotation, spec.IsSelected);
  ornament->Name = spec.Name;
  ornament->SetWidth(spec.Width);
  ornament->SetDepth(spec.Depth);
  ornament->SetHeight(spec.Height);
  ornament->SetIsObjectSelected(spec.IsSelected);
  ornament->SetRotationCenter(model->OriginCenter);
  TZeLayer& layer = spec.Layer != nullptr ? *spec.Layer : document.SelectedLayer();
  // The ornament is locked when its spec asks for it or its layer is locked.
  Enter(*ornament, layer, spec.IsLocked || layer.IsLocked());
  // Its own switch, stored with it: joining the layer showed it as the
  // layer shows.
  ornament->SetVisible(spec.Visible);
  if (spec.IsSelected) document.SelectedObjList().Add(ornament);
  // Announced only after the frame, tab and 3D object exist.
  PublishAdded(document, ornament);
  return ornament;
}

// A new ornament joins the layer locked or not, then gets its tab, frame
// (which shows the lock from the start) and 3D object, which shows exactly
// when the layer does.
void TOrnaments::Enter(TOrnament& ornament, TZeLayer& layer, bool isLocked) {
  host_.JoinLayer(ornament, layer, isLocked);
  AddInterfaceAndObjectsToOrna(ornament);
  context_.Document.SetAcousticPrjItemClicked(&ornament);
  // Without a built 3D object nothing is shown; CreateOrnament sets the ornament's own switch
  // afterwards.
  if (ornament.GraphicalObject != nullptr) ornament.GraphicalObject->SetVisible(layer.Visible());
}

void TOrnaments::AddInterfaceAndObjectsToOrna(TOrnament& ornament) {
  const TModel3D* modelTemplate = ornament.Model() ? library_.Ornament3D(ornament.Model()->ModelID) : nullptr;
  if (modelTemplate == nullptr) return;
  // The frame is made first because the tab takes a pointer to it.
  auto frame = std::make_unique<TOrnamentFramePresenter>(*this, ornament);
  ornament.GraphicalInterface = frame.get();
  TOrnamentFramePresenter& made = *frames_.emplace(&ornament, std::move(frame)).first->second;
  tabs_.Add(ornament, VenueTabText(context_.Project, ornament), &made);
  BuildOrnamentObject3D(ornament, *modelTemplate, library_.OrnamentMaterial(ornament.Model()->ModelID), sceneRoot_);
  // The copy exists here, since BuildOrnamentObject3D just added it as the dummy's first child.
  host_.BindOrnamentMesh(*OrnamentModel3D(ornament));
}

void TOrnaments::ShowInScene(const TOrnament& ornament, TFieldBits fields) {
  if ((fields & FieldBit::Size) != 0) SizeOrnamentObject3D(ornament);
  if ((fields & FieldBit::Rotation) != 0) SetOrnamentRotation(ornament);
  // Any of the three re-places the dummy: e.g. a Size change resizes the copy and then sets the
  // position and rotation centres again.
  if ((fields & (FieldBit::Position | FieldBit::Size | FieldBit::Rotation)) != 0) PlaceOrnamentObject3D(ornament);
}

TOrnament* TOrnaments::DuplicateOrnament(const TOrnament& source, TDuplicationType type, const TCopyOffsets& offsets) {
  if (!source.Model() || library_.Ornament3D(source.Model()->ModelID) == nullptr) return nullptr;
  TOrnament* copy = DuplicateOrnamentModel(context_.Project, source, type, offsets);
  if (copy == nullptr) return nullptr;
  copy->GraphicalObject = nullptr;  // the source's until its own is built
  TZeLayer& layer = context_.Document.SelectedLayer();
  // The copy takes the selected layer's lock, not the source's, and is not added to the selected
  // list.
  Enter(*copy, layer, layer.IsLocked());
  PublishAdded(context_.Document, copy);
  return copy;
}

TOrnamentFramePresenter* TOrnaments::Frame(const TOrnament& ornament) const {
  const auto it = frames_.find(&ornament);
  // Null for an ornament without a frame, e.g. one whose library model was missing.
  return it == frames_.end() ? nullptr : it->second.get();
}

// --- removing ------------------------------------------------------------------------------------

// The frame, the tab and the 3D object go while the ornament is still whole.
void TOrnaments::Release(TOrnament& ornament) {
  ReleaseOrnamentObject3D(ornament);
  tabs_.Remove(ornament);
  ornament.GraphicalInterface = nullptr;
  if (const auto it = frames_.find(&ornament); it != frames_.end()) {
    // Clearing the ornament first ends the frame's follow, before erase destroys the frame.
    it->second->SetAsignedOrna(nullptr);
    frames_.erase(it);
  }
}

void TOrnaments::RemoveOrnament(TOrnament* ornament) {
  // When the project removal succeeds, its removal hook has already run Release through removals_.
  if (ornament == nullptr || !context_.Project.RemoveOrnament(ornament)) return;
  tabs_.SortWhenEditEnds(context_.Document, context_.Project);
  host_.Repaint();
}

}  // namespace lumira
