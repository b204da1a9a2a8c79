/*
 * Holds the templates of the last library scan as hidden children of one holder node and hands
 * them out by slot, giving null for any index outside the lists. The constructor decides who owns
 * the holder: the scene root when one is given, the library itself otherwise. Install empties the
 * holder, moves the new templates into it, keeps plain pointers to them in slot order, stores the
 * rest of the scan's contents and only then notifies listeners.
 */
#include "library/model_library.h"

namespace lumira {
namespace {

// Bounds-checked read: a negative index or one at or past the size gives null, e.g. index 3 of a
// three-element list.
template <class T>
T* At(const std::vector<T*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Moves the templates under the holder, hidden, and lists them.
std::vector<TModel3D*> Adopt(TDummy& holder, std::vector<std::unique_ptr<TModel3D>>& templates) {
  // Each template is hidden before it joins the holder; AddObject takes ownership and returns the
  // pointer kept here, so entry i of the result is the former templates[i].
  std::vector<TModel3D*> adopted;
  adopted.reserve(templates.size());
  for (auto& t : templates) {
    t->SetVisible(false);
    adopted.push_back(holder.AddObject(std::move(t)));
  }
  // The moved-from unique_ptrs are all null now; clearing leaves no empty entries in the contents
  // stored afterwards.
  templates.clear();
  return adopted;
}

}  // namespace

TModelLibrary::TModelLibrary(TControl3D* sceneRoot) : sceneRoot_(sceneRoot) {
  auto holder = std::make_unique<TDummy>();
  holder->SetName("LibraryTemplates");
  // The holder takes no hit tests.
  holder->SetHitTest(false);
  // With a scene root the root owns the holder and holder_ only borrows it; without one ownHolder_
  // keeps it alive.
  if (sceneRoot_ != nullptr) {
    holder_ = sceneRoot_->AddObject(std::move(holder));
  } else {
    ownHolder_ = std::move(holder);
    holder_ = ownHolder_.get();
  }
}

TModelLibrary::~TModelLibrary() {
  // The templates go before the materials they link to.
  if (sceneRoot_ != nullptr) sceneRoot_->DeleteObject(holder_);
  // Only set when there was no scene root; this reset frees that holder with its templates.
  ownHolder_.reset();
}

TModel3D* TModelLibrary::Model3D(int modelID) const { return At(models3D_, modelID); }

const TCabinetPictures* TModelLibrary::CabinetPictures(int index) const {
  const auto& pictures = contents_.CabinetPictures;
  return index >= 0 && index < static_cast<int>(pictures.size()) ? &pictures[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

TModel3D* TModelLibrary::Ornament3D(int modelID) const { return At(ornaments3D_, modelID); }

TLightMaterialSource* TModelLibrary::OrnamentMaterial(int modelID) const {
  const auto& materials = contents_.OrnamentMaterials;
  return modelID >= 0 && modelID < static_cast<int>(materials.size())
             ? materials[static_cast<std::size_t>(modelID)].get()
             : nullptr;
}

void TModelLibrary::Install(TLibraryContents contents) {
  // The previous scan's templates leave before the new ones join, so the holder never mixes two
  // scans.
  holder_->DeleteChildren();
  models3D_ = Adopt(*holder_, contents.Models3D);
  ornaments3D_ = Adopt(*holder_, contents.Ornaments3D);
  // Moved after the two Adopt calls, so contents_ keeps emptied template vectors plus the
  // pictures, materials and lists of the new scan.
  contents_ = std::move(contents);
  // Fires only once every list and pointer refers to the new scan.
  changes_.Notify();
}

void TModelLibrary::HideTemplates() {
  for (TModel3D* t : models3D_) t->SetVisible(false);
  for (TModel3D* t : ornaments3D_) t->SetVisible(false);
}

}  // namespace lumira
