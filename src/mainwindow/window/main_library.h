#pragma once
// The main window's part of the model library: the loaded library (the
// templates live in the 3D view), the model lookups, the update list the
// scan marks, the scan itself with its status texts, the two library
// actions it enables, and the cabinet-model menus it rebuilds.

#include <functional>
#include <string>
#include <string_view>

#include "library/library_scan.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "library/update_list.h"
#include "mainwindow/window/model_menu_builder.h"

namespace lumira {

class TAcousticProject;
class TControl3D;
class TMainActions;
class TMainMenus;
class TProjectDocument;
struct TAppFolders;
struct TAppIdentity;

// What a click on a model item of the model menus leads to.
class IModelMenuHost {
public:
  virtual ~IModelMenuHost() = default;
  // A model chosen from a model menu (its registry index).
  virtual void ModelMenuItemClick(int modelTag) = 0;
};

class TMainLibrary {
public:
  // `models` must outlive the library part's menus.
  TMainLibrary(TAcousticProject& project, TProjectDocument& document, TControl3D& sceneRoot, TMainActions& actions,
               TMainMenus& menus, const TAppIdentity& identity, const TAppFolders& folders, IModelMenuHost& models);

  TModelLibrary& Library() { return library_; }
  TModelLookup& Lookup() { return lookup_; }
  TInternetLibFiles& InternetLibFiles() { return internetLibFiles_; }
  const TLibraryFolders& Folders() const { return folders_; }
  const TLibraryCounts& Counts() const { return counts_; }

  // The scan; `status` shows each status text (and lets the windows
  // repaint). Enables "Add Sound System" and "Insert Ornamental Object"
  // exactly when the library has one. Placed objects that moved to the new
  // models are announced as changed in their model.
  void ReadLibraryFiles(IStatusLabel& status, TAlphaColor selectedLayerColor);
  // Rebuilds the model menus of "Add New Cabinet" and "Add Cabinets".
  void OrganizeCabinetModels();

private:
  void EnableWhenStocked(std::string_view action, bool stocked);

  TAcousticProject& project_;
  TProjectDocument& document_;
  TMainActions& actions_;
  TMainMenus& menus_;
  IModelMenuHost& models_;
  TLibraryFolders folders_;
  TLibraryIdentity identity_;
  TModelLibrary library_;
  TModelLookup lookup_;
  TInternetLibFiles internetLibFiles_;
  TLibraryCounts counts_;
};

}  // namespace lumira
