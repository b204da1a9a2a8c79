#pragma once
// TLineArrays: the window's line arrays without widgets. A new array comes
// from the Array Setup Wizard; an array of the project gets its 3D chain
// (array_chain3d.h), its tab with its editor and one row per cabinet; an
// array grows by one cabinet of its last model within the model's limit,
// loses its last cabinet, is redrawn after edits, follows the active tab
// and is removed with its tab, rows and 3D objects.
//
// Everything the window shows of an array hangs on the array and its
// elements through their links (GraphicalObject, GraphicalInterface), never
// in tables by number. Removals go through the project, whose removal hook
// purges the document's lists and lets this part release the tab, rows and
// 3D objects of whatever goes (a whole array, or the end of its chain),
// whoever removes it. The 3D chain follows its array through the change
// channel: a change of the array's place, turns, size or mechanics, or of
// a cabinet's splay, places it again, whoever made the change.

#include <cstddef>
#include <string>
#include <string_view>

#include "document/change.h"
#include "arrays/line_array_host.h"
#include "document/editor_context.h"
#include "model/copy_offsets.h"

namespace lumira {

class TCabArray;
class TCabArrayRowPresenter;
class TCabinet;
class TControl3D;
class TLayerOperations;
class TLineArrayConfigPresenter;
class TMaterialSource;
class TModelLibrary;
class TObject;
class TZeLayer;

// The materials of the sources' meshes, owned by the window.
struct TArrayMaterials {
  TMaterialSource* Box = nullptr;       // a cabinet that is on
  TMaterialSource* Unactive = nullptr;  // a cabinet that is off
};

inline constexpr std::string_view kMaxQuantityMessage = "The maximum quantity allowed for this Model is ";

// "Array n" for a line array, "Cluster n" for a cluster; empty otherwise.
std::string ArrayTabCaption(const TObject& tagObject);

class TLineArrays {
public:
  TLineArrays(const TEditorContext& context, const TLayerOperations& layers, const TModelLibrary& library,
              TControl3D& sceneRoot, TArrayMaterials materials, ILineArrayHost& host);
  TLineArrays(const TLineArrays&) = delete;
  TLineArrays& operator=(const TLineArrays&) = delete;

  ILineArrayHost& Host() const { return FHost; }
  const TEditorContext& Context() const { return FContext; }
  const TArrayMaterials& Materials() const { return FMaterials; }
  const TModelLibrary& Library() const { return FLibrary; }
  // The running number of the editor rows ("CabArrayFrame" + it), one per
  // row ever made.
  int NextNameID() { return ++FNameID; }

  // --- building ------------------------------------------------------------
  // A new array through the wizard, kept on OK at X = its number (metres)
  // and selected alone; on any other answer nothing of it stays. Nothing
  // at all when the user will not add into a hidden active layer. Null
  // when nothing was added.
  TCabArray* NewArrayFromWizard();
  // The chain, tab, editor and rows of an array that is the project's last
  // (its NumberID the count of arrays, its elements placed). With
  // `enableCalc` its cabinets are switched on (unless a project is being
  // opened) and its meshes take the mouse; without it the elements'
  // absolute turns are derived again. `parent` null: the scene root.
  void InsertNewArray(TCabArray& array, TZeLayer& layer, bool enableCalc, TControl3D* parent = nullptr);
  // Places the container and every element's 3D object from the model
  // again (the automatic splay's sweep and the builders after a change of
  // the chain; the channel's changes place the chain by themselves).
  void DrawArrayObjects(TCabArray& array) const;
  // Brings the 3D objects of the cabinet at `from` (0-based in
  // CabinetList) and of all after it in line with the model.
  void DrawArrayFrom(TCabArray& array, int from) const;
  // Appends one cabinet of the last cabinet's model; refused with a
  // message at the model's limit for the mounting, and for an array
  // without cabinets. True when a cabinet was added.
  bool ArrayAddAnotherCabinet(TCabArray& array);
  // Removes the last cabinet (and a frame left at the end of the chain)
  // with its row and 3D objects; nothing while one cabinet is left.
  bool RemoveLastCabinet(TCabArray& array);
  // A copy of `source` by `type` with `offsets` (duplication, mirror or
  // paste), on the active layer with its chain, tab, editor and rows, its
  // meshes taking the mouse; not selected. Null when none was made.
  TCabArray* DuplicateArray(const TCabArray& source, TDuplicationType type, const TCopyOffsets& offsets);

  // --- editors -------------------------------------------------------------
  static TLineArrayConfigPresenter* EditorOf(const TCabArray& array);
  static TCabArrayRowPresenter* RowOf(const TCabinet& cabinet);
  // Every row of the array shows its cabinet's angle again.
  static void ShowAbsoluteAngles(const TCabArray& array);
  // The active tab's object became the one in edition.
  void LineArrayTabChange(TObject* tagObject);
  // "Mechanical Data": the Mechanical Info window on the active tab's
  // array; nothing when that tab is not a line array's.
  void ShowMechanicalItemClick();

  // --- removing ---------------------------------------------------------------
  // The array leaves the project; its tab, rows and 3D objects go first.
  void RemoveArray(TCabArray* array);
  // NumberID = place in the project's list + 1; the tabs follow.
  void RenumberArrays() const;

  // --- the mouse on the arrays' meshes ------------------------------------------
  // Every element mesh takes hits, keeps the mouse and carries the window's
  // handlers (after a project was opened or a sound system imported).
  void SetEventsInArrayObjects() const;
  void SetArraysAutoCapture(bool value) const;

private:
  void Release(const TObjectRef& object);
  void ModelChanged(const TChange& change) const;
  void ReleaseArray(TCabArray& array);
  void ReleaseElements(TCabArray& array, std::size_t index);
  void JoinLayer(TCabArray& array, TZeLayer& layer) const;
  void AddRows(TCabArray& array) const;
  void AfterArrayRemoved();
  void RepaintScene() const;

  TEditorContext FContext;
  const TLayerOperations& FLayers;
  const TModelLibrary& FLibrary;
  TControl3D& FSceneRoot;
  TArrayMaterials FMaterials;
  ILineArrayHost& FHost;
  TSubscription FRemovals;
  TSubscription FChanges;
  int FNameID = 0;
};

}  // namespace lumira
