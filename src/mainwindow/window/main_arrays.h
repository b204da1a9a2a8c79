#pragma once
// TMainArrays: the main window's line arrays. It fills the Line Arrays tab
// (the command column and the tab control shared with the clusters, one
// tab per array with its editor), binds the array commands ("Add Line
// Array", "AutoSplay Array in Selection", adding a cabinet, "Mechanical
// Data"), and owns the Array Setup Wizard and the Mechanical Info window.
// The operations are TLineArrays'; it is their host: what they ask of the
// window (the selection, the object handlers on the meshes, the layer
// menu, the developer mode) it asks of the window's parts it is given.

#include <QObject>
#include <memory>

#include "arrays/auto_splay.h"
#include "arrays/line_array_host.h"
#include "arrays/line_arrays.h"
#include "document/editor_context.h"
#include "platform/scene3d/material.h"

class QWidget;

namespace lumira {

class TLayerOperations;
class TMainActions;
class TMainCabinets;
class TMainLibrary;
class TMainMenus;
class TGroupTabControl;
class TMainTabs;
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
  const TLayerOperations& Layers;
  TMainCabinets& Cabinets;  // the layer menu
  const TMainTabs& Tabs;    // the developer tab shows in developer mode
  QWidget& Page;            // the tab control's place
  QWidget& MenuColumn;      // the commands' column
  QWidget& Window;          // the modal windows' parent
};

class TMainArrays final : public QObject, private ILineArrayHost {
public:
  TMainArrays(const TEditorContext& context, TMainArraysParts parts);
  ~TMainArrays() override;

  TLineArrays& Arrays() { return *arrays_; }
  TArrayAutoSplay& AutoSplay() { return *autoSplay_; }
  TGroupTabControl& LineArrayTabControl() { return *tabs_; }
  TWizardArrayForm& Wizard() { return *wizard_; }
  TMechanicalForm& Mechanics() { return *mechanics_; }
  // While the Mechanical Info window shows an array, the main view's
  // cabinets draw no lines.
  bool MechanicalView() const { return mechanicalView_; }
  // An array built from a file gets its chain, tab, editor and rows as a
  // new one does; its cabinets keep their stored states while a project
  // is being opened. A selected array joins the selection.
  void InsertFromFile(TCabArray& array, TZeLayer& layer, bool opening);
  // After a file's arrays are in: every element mesh takes the mouse, the
  // mechanics are computed again and their warnings kept quiet.
  void ArraysLoaded();

private:
  void BuildPage();
  void BindCommands();

  // --- ILineArrayHost ------------------------------------------------------------------
  TLineArrayConfigPresenter& AddEditor(TCabArray& array) override;
  void ReleaseEditor(TCabArray& array) override;
  void SortTabs() override;
  TObject* ActiveTabObject() const override;
  bool RunWizard(TCabArray& array) override;
  void ShowMechanicalInfo(TCabArray& array) override;
  void PopupChangeLayer(TCabArray& array) override;
  void UnSelectAllObjects() override;
  void EnableArrayActions(bool enabled) override;
  void ArrayAutoSplay() override;
  void BindMesh(TControl3D& mesh) override;
  void Repaint() override;
  bool IsOpeningProject() const override { return opening_; }
  bool IsDeveloperMode() const override;

  TEditorContext context_;
  TMainArraysParts parts_;
  TLightMaterialSource boxMaterial_;
  TLightMaterialSource unactiveMaterial_;
  std::unique_ptr<TLineArrays> arrays_;
  std::unique_ptr<TArrayAutoSplay> autoSplay_;
  TGroupTabControl* tabs_ = nullptr;
  TWizardArrayForm* wizard_ = nullptr;
  TMechanicalForm* mechanics_ = nullptr;
  bool mechanicalView_ = false;
  bool popupOpen_ = false;
  bool opening_ = false;
};

}  // namespace lumira
