#pragma once
// TZeExtrudedShape3D: the 3D body of a listening zone. A plane outline (X/Y,
// centred on the origin) is extruded along Z into a slab drawn as front
// face, back face and side walls (the shaft); a flat copy of the outline,
// the listening surface, lies ListeningOffset in front of the front face and
// carries the level map. The concrete shapes only produce the outline.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/scene3d/custom_mesh.h"
#include "platform/scene3d/extruded_shape_side.h"
#include "platform/scene3d/path_data.h"
#include "platform/work_pulse.h"
#include "scene/triangulate.h"
#include "scene/zone_mesh.h"

namespace lumira {

class TZeExtrudedShape3D : public TCustomMesh {
public:
  explicit TZeExtrudedShape3D(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TZeExtrudedShape3D"; }

  // A changed size rebuilds the meshes.
  void SetWidth(float value) override;
  void SetHeight(float value) override;
  void SetDepth(float value) override;
  // X length, Y depth (extrusion) and Z height of the zone become Width,
  // Depth and Height in one step, without the size notifications.
  virtual void SetDimensions(const TPoint3D& value);

  float ListeningOffset() const { return FListeningOffset; }
  // Takes effect at the next RebuildMesh (the editor calls it).
  void SetListeningOffset(float value);
  bool IsSelected() const { return FIsSelected; }
  void SetIsSelected(bool value);
  TAlphaColor ColorSel() const { return FColorSel; }
  void SetColorSel(TAlphaColor value) { FColorSel = value; }
  float Flatness() const { return FFlatness; }
  // At least 0.05; used the next time an outline is flattened.
  void SetFlatness(float value);
  TExtrudedShapeSides Sides() const { return FSides; }
  // Changes drawing and picking only; meshes follow at the next rebuild.
  void SetSides(TExtrudedShapeSides value);

  TMaterialSource* MaterialFloorSource() const { return FMaterialFloor.Get(); }
  void SetMaterialFloorSource(TMaterialSource* value) { FMaterialFloor.Set(value); }
  TMaterialSource* MaterialBackSource() const { return FMaterialBack.Get(); }
  void SetMaterialBackSource(TMaterialSource* value) { FMaterialBack.Set(value); }
  TMaterialSource* MaterialShaftSource() const { return FMaterialShaft.Get(); }
  void SetMaterialShaftSource(TMaterialSource* value) { FMaterialShaft.Set(value); }

  const TMeshData& FrontMesh() const { return FFrontMesh; }
  const TMeshData& BackMesh() const { return FBackMesh; }
  const TMeshData& ShaftMesh() const { return FShaftMesh; }
  // The outline; its last point repeats the first.
  const TPolygon& Outline() const { return FPolyg; }
  // Z of the listening surface, faces and shaft for the current settings.
  TZoneLevels Levels() const;
  // The box, in the shape's own axes, of every mesh a ray is tried on
  // (the listening surface and the enabled sides): a ray that misses it
  // hits nothing of the shape.
  TBoundingBox PickBounds() const;

  // Rebuilds the listening surface and the enabled sides from the outline.
  void RebuildMesh();
  // Makes `changes` (size, outline) and then builds the mesh once, its
  // triangulation beating `pulse`; made alone, each change builds it.
  void RebuildMeshAfter(const std::function<void()>& changes, IWorkPulse& pulse);

  bool ShowEdges = true;
  // Links to the zone and the project, set by the creator before the first
  // rebuild or drawing. They are read on the interface thread while the
  // calculation may change the values, so they are reads, not references:
  // - IsMapSummed: the zone's MapState is zeaIsSumed and its MapSides is
  //   not zeaNoSPLMap (the level map is shown on the listening surface);
  // - IsThicknessParriba: the project's ZonasCrecenParriba flag (the slab
  //   grows its thickness towards -Z).
  // Unset links read False.
  std::function<bool()> IsMapSummed;
  std::function<bool()> IsThicknessParriba;

protected:
  void DoRender(TRenderContext& context) override;
  // Picks the listening surface and the enabled sides' meshes, nearest hit.
  bool DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir,
                          TPoint3D& intersection) override;
  // The same without the listening surface while no map is shown on it:
  // it is then drawn as an outline only, and a reading taken on it would
  // lie at the listening height instead of on the zone drawn.
  bool DoRayCastDrawnIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir,
                               TPoint3D& intersection) override;
  // The outline, for the concrete shapes.
  void SetOutline(TPolygon outline) { FPolyg = std::move(outline); }
  void MarkBoundsStale();

private:
  bool IsSummedMapShown() const;
  std::array<const TMeshData*, 4> PickMeshes() const;
  // The nearest hit of the ray on `meshes` (null entries skipped).
  bool NearestHit(const std::array<const TMeshData*, 4>& meshes, const TPoint3D& rayPos,
                  const TPoint3D& rayDir, TPoint3D& intersection) const;
  void DrawSide(TRenderContext& context, TExtrudedShapeSide side, const TMeshData& mesh,
                const TMaterialSource* material, float opacity);
  void DrawEdges(TRenderContext& context, const TZoneLevels& z);
  void BuildMesh(IWorkPulse& pulse);

  bool FRebuildHeld = false;  // RebuildMeshAfter's changes under way
  float FListeningOffset = 0;
  bool FIsSelected = false;
  TAlphaColor FColorSel = 0;
  TPolygon FPolyg;
  TTriangulate FTriangulate;
  float FFlatness = 1.0f;
  TExtrudedShapeSides FSides = TExtrudedShapeSides::All();
  TMeshData FShaftMesh;
  TMeshData FFrontMesh;
  TMeshData FBackMesh;
  TMaterialLink FMaterialFloor;
  TMaterialLink FMaterialShaft;
  TMaterialLink FMaterialBack;
};

}  // namespace lumira
