#pragma once
// TMainArrays: the main window's line arrays. It fills the Line Arrays tab
// (the command column and the tab control shared with the clusters, one
// tab per array with its editor), binds the array commands ("Add Line
// Array", "AutoSplay Array in Selection", adding a cabinet, "Mechanical
// Data"), and owns the Array Setup Wizard and the Mechanical Info window.
// The operations are TLineArrays'; the mouse on the arrays' meshes is the
// window's object handlers'.

#include <QObject>
#include <memory>

#include "arrays/auto_splay.h"
#include "arrays/line_arrays.h"
#include "document/editor_context.h"
#include "platform/scene3d/material.h"

class QTabWidget;
class QWidget;

namespace lumira {

class TMainActions;
class TMainLibrary;
class TMainMenus;
class TMechanicalForm;
class TObjectMouse;
class TSelection;
class TViewport3D;
class TWizardArrayForm;

// What the main window lends its line arrays.
struct TMainArraysParts {
  TMainLibrary& Library;
  TViewport3D& Viewport;
  TMainActions& Actions;
  TMainMenus& Menus;
  TSelection& Selection;
  TObjectMouse& ObjectMouse;
  QWidget& Page;        // the tab control's place
  QWidget& MenuColumn;  // the commands' column
  QWidget& Window;      // the modal windows' parent
};

class TMainArrays final : public QObject {
public:
  TMainArrays(const TEditorContext& context, TMainArraysParts parts);
  ~TMainArrays() override;

  TLineArrays& Arrays() { return *arrays_; }
  TArrayAutoSplay& AutoSplay() { return *autoSplay_; }
  QTabWidget& LineArrayTabControl() { return *tabs_; }
  TWizardArrayForm& Wizard() { return *wizard_; }
  TMechanicalForm& Mechanics() { return *mechanics_; }
  // An array built from a file gets its chain, tab, editor and rows as a
  // new one does; its cabinets keep their stored states while a project
  // is being opened. A selected array joins the selection.
  void InsertFromFile(TCabArray& array, TZeLayer& layer, bool opening);
  // After a file's arrays are in: every element mesh takes the mouse, the
  // mechanics are computed again and their warnings kept quiet.
  void ArraysLoaded();
  // Whether the settings' mode is "Developer" (the report button shows).
  void SetDeveloperMode(std::function<bool()> developer) { developer_ = std::move(developer); }

private:
  void BuildPage();
  void BindTabs();
  void BindHooks();
  void BindCommands();
  void EnableArrayActions(bool enabled);
  TLineArrayConfigPresenter* AddEditor(TCabArray& array);
  void ReleaseEditor(TCabArray& array);
  void SortTabs();
  TObject* TabObject(int index) const;

  TEditorContext context_;
  TMainArraysParts parts_;
  TLightMaterialSource boxMaterial_;
  TLightMaterialSource unactiveMaterial_;
  std::unique_ptr<TLineArrays> arrays_;
  std::unique_ptr<TArrayAutoSplay> autoSplay_;
  QTabWidget* tabs_ = nullptr;
  TWizardArrayForm* wizard_ = nullptr;
  TMechanicalForm* mechanics_ = nullptr;
  std::function<bool()> developer_;
  bool popupOpen_ = false;
  bool opening_ = false;
};

}  // namespace lumira
