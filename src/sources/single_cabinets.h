#pragma once
// TSingleCabinets: the window's operations on single cabinets, without
// widgets: a cabinet of a library model made with its 3D object and its
// row in the cabinet list, its model changed, the selected sources
// switched on or off, and cabinets removed (one, the selected ones, the
// ticked rows).
//
// Builders write through the project's add operation (which pauses the
// workers) and announce the new cabinet; every removal goes through the
// project, whose removal hook purges the cabinet from the document's lists
// and pointers and lets this part release its row and 3D object before
// the cabinet is freed, whoever removes it. A single cabinet's 3D object
// follows the cabinet's changes on the document's channel, whoever made
// them.

#include <span>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/project_document.h"
#include "model/copy_offsets.h"
#include "model/model_enums.h"
#include "platform/scene3d/types3d.h"
#include "sources/cabinet_object3d.h"

namespace lumira {

class TCabinet;
class TLayerOperations;
class TModelLibrary;
class TModelLookup;
class TZeControl3D;
class TZeLayer;
struct TSourceMaterials;

// What a new single cabinet is made of (CreateCabinet's arguments).
struct TNewCabinet {
  std::string ModelName;
  std::string VariantName;
  TPoint3D Position;
  TPoint3D Rotation;  // degrees
  bool IsSelected = false;
  TCabPlacement PlacementType = TCabPlacement::zeaVertical;
  int HornRotationIndex = 0;
  bool IsActive = true;
  bool IsLocked = false;
  TZeLayer* Layer = nullptr;  // null: the active layer
  // 1-based; a number the model does not have gives its default preset.
  int InternalPreset = 0;
  // 0: the bypass process; n: the n-th process of the project.
  int ExternalProcess = 0;
};

// The window's cabinet list: one row per single cabinet.
class ICabinetRows {
public:
  virtual ~ICabinetRows() = default;
  // Makes the cabinet's row and links it (the cabinet's GraphicalInterface).
  virtual void AddRow(TCabinet& cabinet) = 0;
  // Frees the cabinet's row (its cabinet is going).
  virtual void ReleaseRow(TCabinet& cabinet) = 0;
  // The rows were added or removed: the list lays them out again.
  virtual void RowsChanged() = 0;
};

// What the single cabinets ask of the rest of the window.
class ISingleCabinetsHost {
public:
  virtual ~ISingleCabinetsHost() = default;
  // Attaches the window's mouse and render handlers to a new cabinet's mesh.
  virtual void BindCabinetMesh(TControl3D& mesh) = 0;
  // The render controls follow the sources the project has.
  virtual void UpdateRenderControls() = 0;
  // A group (line array, cluster, column) switched on or off as its own
  // editor does it, its cabinets with it.
  virtual void SwitchGroup(TZeControl3D& group, bool on) = 0;
  // The viewport draws again.
  virtual void Repaint() = 0;
};

inline constexpr std::string_view kRemoveSelectedCabinetsQuestion = "Remove selected Cabinets?";
inline constexpr std::string_view kDeleteCabinetsQuestion = "Delete selected Cabinets?";

// The list header's spacer shows from the ninth cabinet on.
inline bool LayoutScrollVisible(int nCabinets) { return nCabinets > 8; }

class TSingleCabinets {
public:
  // `rows` and `host` must outlive the operations; neither is called while
  // they are made.
  TSingleCabinets(const TEditorContext& context, TLayerOperations& layers, TModelLookup& lookup,
                  TModelLibrary& library, TControl3D& sceneRoot, TSourceMaterials& materials, ICabinetRows& rows,
                  ISingleCabinetsHost& host);
  TSingleCabinets(const TSingleCabinets&) = delete;
  TSingleCabinets& operator=(const TSingleCabinets&) = delete;

  TSourceMaterials& Materials() const { return FMaterials; }

  // --- building -----------------------------------------------------------------
  // Null (and nothing changed) when the library lacks the model or its mesh.
  TCabinet* CreateCabinet(const TNewCabinet& spec);
  // The 3D object and the row of a cabinet already in the project; the
  // caller gives the template (the model's own when null).
  void AddInterfaceAndObjectsToCabinet(TCabinet& cabinet, const TModel3D* modelTemplate = nullptr);
  // A copy of `source` (in place for a paste) on the selected layer, with
  // its 3D objects and row; null, and nothing made, when the library has
  // no mesh for its model.
  TCabinet* DuplicateCabinet(const TCabinet& source, TDuplicationType type, const TCopyOffsets& offsets);
  // The cabinet takes the model at this registry index; nothing for an
  // index without a model or mesh.
  void ChangeCabinetModel(TCabinet& cabinet, int modelTag);
  // A model chosen from the menu opened on `target`: the target and every
  // selected single cabinet take it (the target once more when it is
  // selected too), then every map is cleared.
  void ChangeModelOfSelection(TCabinet& target, int modelTag);

  // --- on and off ---------------------------------------------------------------
  // Every selected source on or off; the number of sources handled.
  int SwitchSelectedCabinets(bool on);

  // --- removing -------------------------------------------------------------------
  void RemoveCabinet(TCabinet* cabinet);
  // The cabinets leave the selection and the project together: one pause
  // of the workers, one refresh of the rows, however many go.
  void RemoveCabinets(std::span<TCabinet* const> cabinets);
  // The selected single cabinets that are not locked (by themselves or
  // their layer).
  void RemoveSelectedCabinets();
  // Asks first; only with the global pop-up's object set and a selected
  // single cabinet.
  void RemoveCabItemClick();
  // Asks first; removes the cabinets of the ticked rows that are not
  // locked. `ticked` in the rows' order, last first.
  void DeleteCabinets(std::span<TCabinet* const> ticked);

  // Single cabinets among the selected objects.
  int NCabinetsSelected() const;
  // NumberID = place in the project's list + 1, for cabinets with a row.
  void RenumberCabinets() const;

private:
  void Release(TCabinet& cabinet);
  void ShowChange(TCabinet& cabinet, TFieldBits fields);
  void SetPresetAndProcess(TCabinet& cabinet, const TNewCabinet& spec) const;
  void ShowCabinetCount(int extra);
  void AfterRemoval() const;

  TEditorContext FContext;
  TLayerOperations& FLayers;
  TModelLookup& FLookup;
  TModelLibrary& FLibrary;
  TControl3D& FSceneRoot;
  TSourceMaterials& FMaterials;
  ICabinetRows& FRows;
  ISingleCabinetsHost& FHost;
  // Once per bulk edit: the rows laid out, the render controls, the
  // progress bar's count of cabinets (and FCountExtra more).
  TOnceWork FRowsChanged;
  TOnceWork FRenderControls;
  TOnceWork FCountShown;
  int FCountExtra = 0;
  TSubscription FRemovals;
  TSubscription FChanges;
};

}  // namespace lumira
