#pragma once
// ILineArrayHost: what the window's line arrays (their builder, editors
// and automatic splay) ask of the main window: the tab control their
// editors live in, the windows they open, the selection, the commands that
// follow them and the mouse on their meshes.

namespace lumira {

class TCabArray;
class TControl3D;
class TLineArrayConfigPresenter;
class TObject;

class ILineArrayHost {
public:
  virtual ~ILineArrayHost() = default;

  // --- the tab control (shared with the clusters) ------------------------------------
  // Makes the array's tab ("Array " and its number) with its editor, makes
  // it the active tab, stores the tab's index in the array's Tag, and
  // returns the editor's presenter (the tab keeps the editor).
  virtual TLineArrayConfigPresenter& AddEditor(TCabArray& array) = 0;
  // The tab whose tag object is the array goes, with its editor, once the
  // event under way has ended.
  virtual void ReleaseEditor(TCabArray& array) = 0;
  // Every tab's text ("Array n", "Cluster n") and its object's Tag again.
  virtual void SortTabs() = 0;
  // The active tab's tag object, or null.
  virtual TObject* ActiveTabObject() const = 0;

  // --- windows and menus --------------------------------------------------------------
  // The Array Setup Wizard on the new array (modal); true on OK.
  virtual bool RunWizard(TCabArray& array) = 0;
  // The Mechanical Info window on the array (modal).
  virtual void ShowMechanicalInfo(TCabArray& array) = 0;
  // "Change to Layer" at the mouse, for the array.
  virtual void PopupChangeLayer(TCabArray& array) = 0;

  // --- selection, commands and scene ----------------------------------------------------
  virtual void UnSelectAllObjects() = 0;
  // "AutoSplay Array in Selection" and adding a cabinet enabled or not.
  virtual void EnableArrayActions(bool enabled) = 0;
  // "AutoSplay Array in Selection", asked from an array's editor.
  virtual void ArrayAutoSplay() = 0;
  // The window's mouse handlers on an element's mesh.
  virtual void BindMesh(TControl3D& mesh) = 0;
  virtual void Repaint() = 0;

  // --- state ------------------------------------------------------------------------------
  // A project is being opened (its builders run).
  virtual bool IsOpeningProject() const = 0;
  // The settings' mode is "Developer" (the editors' report button shows).
  virtual bool IsDeveloperMode() const = 0;
};

}  // namespace lumira
