/*
 * Loads the model library from the application's folders and keeps the main window's library state
 * in step with it. The constructor turns the application's folders and identity into the library's
 * own forms. ReadLibraryFiles runs the scan, keeps its counts, announces each relinked placed
 * object to the document, then enables the two library commands from those counts.
 * OrganizeCabinetModels groups the detected models once and fills both category/family menu pairs
 * from that one grouping, passing item clicks to the model-menu host.
 */
#include "mainwindow/window/main_library.h"

#include <QAction>
#include <QMenu>

#include "document/project_document.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"

namespace lumira {
namespace {

// Five paths in a fixed order: cabinets, riggings, textures, sound systems, ornaments.
TLibraryFolders LibraryFoldersOf(const TAppFolders& f) {
  return {f.CabinetsPath(), f.RiggingsPath(), f.TexturesPath(), f.SoundSystemsPath(), f.OrnamentsPath()};
}

// The third value is the built-in identity's brand, so the scan sees it beside the running brand.
TLibraryIdentity LibraryIdentityOf(const TAppIdentity& identity) {
  return {identity.SoftwareName, identity.AppBrand, BuiltInIdentity().AppBrand};
}

}  // namespace

TMainLibrary::TMainLibrary(TAcousticProject& project, TProjectDocument& document, TControl3D& sceneRoot,
                           TMainActions& actions, TMainMenus& menus, const TAppIdentity& identity,
                           const TAppFolders& folders, IModelMenuHost& models)
    : project_(project),
      document_(document),
      actions_(actions),
      menus_(menus),
      models_(models),
      folders_(LibraryFoldersOf(folders)),
      identity_(LibraryIdentityOf(identity)),
      library_(&sceneRoot),
      lookup_(project) {}

// The call is qualified so it reaches the free scan function and not this member of the same name.
// Objects relinked to new models are published as model changes before the commands are enabled.
void TMainLibrary::ReadLibraryFiles(IStatusLabel& status, TAlphaColor selectedLayerColor) {
  TLibraryScanContext context{folders_, identity_, project_, library_, internetLibFiles_, selectedLayerColor, &status};
  const TLibraryScanResult result = lumira::ReadLibraryFiles(context);
  counts_ = result.Counts;
  for (TControl3D* moved : result.Relinked) document_.Publish({TChangeKind::Changed, moved, FieldBit::Model});
  EnableWhenStocked("OpenLibSoundSystemAction", counts_.SoundSystems > 0);
  EnableWhenStocked("OpenLibOrnamentAction", counts_.Ornaments > 0);
}

// An action the menus lack is skipped.
void TMainLibrary::EnableWhenStocked(std::string_view action, bool stocked) {
  // A command whose part is not built yet stays disabled.
  if (QAction* a = actions_.Find(action)) a->setEnabled(stocked && actions_.HasHandler(action));
}

void TMainLibrary::OrganizeCabinetModels() {
  const TModelMenus menus = lumira::OrganizeCabinetModels(*project_.ModelsDetected);
  // The click captures this, so `models_` must outlive the filled menus.
  const TModelMenuClick click = [this](int modelTag) { models_.ModelMenuItemClick(modelTag); };
  for (const auto& [category, family] : {std::pair{"CategoryMenuItem", "FamilyMenuItem"},
                                         std::pair{"GlobalCategoryMenuItem", "GlobalFamilyMenuItem"}}) {
    QMenu* categoryMenu = menus_.Menu(category);
    QMenu* familyMenu = menus_.Menu(family);
    // A pair is filled only when both of its menus exist; otherwise it is left as it was.
    if (categoryMenu != nullptr && familyMenu != nullptr) FillModelMenus(menus, *categoryMenu, *familyMenu, click);
  }
}

}  // namespace lumira
