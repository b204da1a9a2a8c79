#pragma once
// What the placement tools place in the main window: the cabinet model
// chosen in the model menus and the ornament chosen in the library
// picker, their templates as previews in the colour of the active layer,
// the microphone cone as a preview, and the builders of cabinets,
// microphones, ornaments and drawn zones.

#include <memory>

#include "viewport_tools/placement_tools.h"

class QWidget;

namespace lumira {

class TCabModel;
class TConeInv;
class TMainCabinets;
class TMainLibrary;
class TMainVenueObjects;
class TProjectDocument;
class TZones;

struct TPlacementBuildersParts {
  TProjectDocument& Document;
  TMainLibrary& Library;
  TMainCabinets& Cabinets;
  TMainVenueObjects& VenueObjects;
  TZones& Zones;
  TConeInv& MicPreview;
  // A cabinet placed while the window is active is switched on.
  QWidget& Window;
};

class TPlacementBuilders final : public IPlacementBuilders {
public:
  explicit TPlacementBuilders(const TPlacementBuildersParts& parts) : parts_(parts) {}

  std::optional<TModelToPlace> CabinetModel() const override;
  std::optional<TModelToPlace> OrnamentModel() const override;
  TZeControl3D* CreateCabinet(const TPlacement& at) override;
  void CreateMeasurePoint(const TPoint3D& at) override;
  TZeControl3D* CreateOrnament(const TPlacement& at) override;
  void FinishDrawnSurface(const std::vector<TPoint3D>& points, const TPoint3D& rotation) override;
  void ShowCabinetPreview(const TPlacement& at, const TPoint3D& origin) override;
  void ShowMicPreview(const TPoint3D& at) override;
  void ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) override;
  void HidePreviews() override;

private:
  // The library's model of the cabinet being placed; null when it lacks it.
  std::shared_ptr<TCabModel> CabinetToPlace() const;

  TPlacementBuildersParts parts_;
};

}  // namespace lumira
