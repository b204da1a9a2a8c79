#pragma once
// A listening zone of the venue: a flat surface on which the engine
// computes a grid of pressures, or a picture surface that carries only an
// image. It owns its level-map bitmap and the summed map of all cabinets,
// and keeps every cabinet's map of it sized to its grid.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/zone_data.h"
#include "platform/interface_links.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/extruded_shape_side.h"
#include "platform/scene3d/material.h"
#include "scene/rect_corners.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

enum class TSurfaceType : uint8_t { zeaRectangle = 0, zeaTrapezium = 1, zeaPolygon = 2, zeaPicture = 3 };
enum class TMappingSides : uint8_t { zeaNoSPLMap = 0, zeaSPLOneSide = 1, zeaSPLTwoSide = 2 };
enum class TTextureType : uint8_t { zeaLoadedImage = 0, zeaLibTexture = 1, zeaColor = 2 };

inline constexpr TAlphaColor kZoneBackgroundColor = 0xFF505457u;
inline constexpr double kDefaultCornerRadius = 2.0;

class TMappingZone : public TZeControl3D {
public:
  // Builds a zone and enters it into the project's zone list (its index
  // there is its ZoneIndexID); every cabinet gets a map for it.
  static TMappingZone* Create(TPhysicalSpace& physicalSpace, TAcousticProject& project, const std::string& name,
                              const TPoint3D& position3D, const TPoint3D& rotation3D, double width,
                              double depth, double height, TSurfaceType zoneType);
  TMappingZone(TPhysicalSpace& physicalSpace, TAcousticProject& project, TSurfaceType zoneType);
  std::string_view ClassName() const override { return "TMappingZone"; }

  // A picture or a zone without map sides has a 1 x 1 grid and no map.
  bool IsUnmapped() const {
    return SurfaceType == TSurfaceType::zeaPicture || MappingSides() == TMappingSides::zeaNoSPLMap;
  }

  TMappingSides MappingSides() const { return FMappingSides.load(std::memory_order_relaxed); }
  void SetMappingSides(TMappingSides value);
  int WidthPixels() const { return FWidthPixels; }
  int DepthPixels() const { return FDepthPixels; }
  void SetWidthPixels(int value);
  void SetDepthPixels(int value);
  bool Active() const { return FActive.load(std::memory_order_relaxed); }
  void SetActive(bool value);
  TCalcState MapState() const { return FMapState.load(std::memory_order_acquire); }
  void SetMapState(TCalcState value);
  // Stores the state alone (workers; the zone's own direct writes).
  void StoreMapState(TCalcState value);

  float ListenLevel() const { return FListenLevel; }
  void SetListenLevel(float value);
  double XBegin() const { return FXBegin; }
  double YBegin() const { return FYBegin; }
  double ZBegin() const { return FZBegin; }
  void SetXBegin(double value);
  void SetYBegin(double value);
  void SetZBegin(double value);
  TPoint3D XYZBegin() const {
    return {static_cast<float>(FXBegin), static_cast<float>(FYBegin), static_cast<float>(FZBegin)};
  }
  void SetXYZBegin(const TPoint3D& value);
  double TrapezWidth1() const { return FTrapezWidth1; }
  double TrapezWidth2() const { return FTrapezWidth2; }
  double TrapezHeight() const { return FTrapezHeight; }
  void SetTrapezWidth1(double value);
  void SetTrapezWidth2(double value);
  void SetTrapezHeight(double value) { FTrapezHeight = value; }
  const TPoint3D& ListenPointAbs() const { return FListenPointAbs; }

  // Size and grid without the recalculation effects of SetWidth/SetDepth.
  void SetDimensions(float theWidth, float theDepth);
  // Before the zone grows by the given metres: true when the render
  // resolution had to be lowered (every zone was then set up again).
  bool CheckMemoryOnChangeZone(float widthIncrement, float depthIncrement);
  void NeedsCalcAllCabsInZone();
  void ClearMap();
  // Textures: the map (and the picture over it, when the picture lies on
  // the listening surface) on MapMaterial, the picture on TopFloorMaterial.
  void ApplyTexture();
  void SetTextureSize();
  void CheckIsTextureOverSplOrFloor();
  // Clears the picture to transparent white.
  void ClearCADImage();
  bool isTextureOverSPL() const { return FisTextureOverSPL; }
  bool isTextureOnTopFloor() const { return FisTextureOnTopFloor; }
  TExtrudedShapeSides TextureSides() const { return FTextureSides; }
  void SetTextureSides(TExtrudedShapeSides value);
  int NPolygonPoints() const { return static_cast<int>(PolygonPoints.size()); }
  int GetNPolygonPoints() const { return NPolygonPoints(); }
  void ResizePolygonX(double newWidth);
  void ResizePolygonY(double newDepth);
  void ResizeMaps();
  // The picture and the summed map take the zone's grid; the summed map is
  // sized by the thread that sums it next (the call only records its size),
  // but for an unmapped zone's single cell.
  void SizeOwnMaps();
  void CalcPosBeginPx();
  void FreeClass();

  void SetWidth(float value) override;
  void SetDepth(float value) override;
  void SetHeight(float value) override;
  void RotationChanged() override;
  void RotateXChanged() override;
  void RotateYChanged() override;
  void RotateZChanged() override;

  int ZoneIndexID = 0;
  std::string Name;
  std::unique_ptr<TZoneData> MapSum;
  TBitmap MapBMP;
  // Whether the map shows the background alone (ClearMap); MapShown when
  // it may show more.
  bool IsMapCleared() const { return FMapCleared; }
  void MapShown();
  TPoint3D PosBeginPx;
  TSurfaceType SurfaceType;
  std::vector<TPoint3D> PolygonPoints;
  double MaxdBSPL = 0;
  double MaxdBEnergySum = 0;
  TControl3D* GraphicalObject = nullptr;  // its 3D object (BuildZoneObject)
  TAcousticProject& MyAcousticProject() const { return FMyAcousticProject; }
  IEditorFrame* GraphicalInterface = nullptr;
  std::unique_ptr<TBitmap> ImageTexture;  // the zone's picture, or none
  TTextureMaterialSource MapMaterial;
  TTextureMaterialSource TopFloorMaterial;
  TTextureType ImageTextureType = TTextureType::zeaColor;
  double ImgTextureOpacity = 1.0;
  double ImgTextureRot = 0;
  TAlphaColor ImgTextureColor = kZoneBackgroundColor;
  // The colour of the picture keyed out as transparent by the zone editor.
  bool ImageTextureHasTransparecy = false;
  TAlphaColor ImgTransparentColor = 0;
  int ImgTranspTolerance = 35;
  std::string ImageTextureLibName;
  std::string ImageTexturePath;
  // A length drawn on the picture and its real size, to scale the picture.
  TPointF RefBeginPoint;
  TPointF RefEndPoint;
  float RefLength = 0;
  // Corners of a rectangle zone: cut or not, the two radii, the kind.
  bool CornerTopLeft = false;
  double TLXRadius = kDefaultCornerRadius, TLYRadius = kDefaultCornerRadius;
  TCornerType TLCornerType = TCornerType::Bevel;
  bool CornerTopRight = false;
  double TRXRadius = kDefaultCornerRadius, TRYRadius = kDefaultCornerRadius;
  TCornerType TRCornerType = TCornerType::Bevel;
  bool CornerBotLeft = false;
  double BLXRadius = kDefaultCornerRadius, BLYRadius = kDefaultCornerRadius;
  TCornerType BLCornerType = TCornerType::Bevel;
  bool CornerBotRight = false;
  double BRXRadius = kDefaultCornerRadius, BRYRadius = kDefaultCornerRadius;
  TCornerType BRCornerType = TCornerType::Bevel;
  int EditingPointID = -1;

private:
  void SetGridPixels(int width, int depth);
  void CalcListenPoint();
  void UpdatePosition();
  void MarkModified();
  void GeometryChanged(bool alsoPicture);
  // The own maps sized to the grid (1 x 1 when unmapped); with `notify`,
  // also the cabinets' maps of the zone and the zone's map state.
  void SizeMaps(bool notify);
  void ResizePolygon(double newSize, bool alongX);

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject& FMyAcousticProject;
  std::atomic<TMappingSides> FMappingSides{TMappingSides::zeaSPLOneSide};
  int FWidthPixels = 1;
  int FDepthPixels = 1;
  std::atomic<bool> FActive{true};
  double FXBegin = 0, FYBegin = 0, FZBegin = 0;
  TPoint3D FXYZBegin;
  bool FMapCleared = true;
  std::atomic<TCalcState> FMapState{TCalcState::zeaCalculated};
  double FTrapezWidth1 = 0, FTrapezWidth2 = 0, FTrapezHeight = 0;
  float FListenLevel = 0;
  TPoint3D FListenPointAbs;
  bool FisTextureOverSPL = false;
  bool FisTextureOnTopFloor = false;
  TExtrudedShapeSides FTextureSides{TExtrudedShapeSide::Front};
};

}  // namespace lumira
