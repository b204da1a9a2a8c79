#pragma once
// TZoneFramePresenter: the widget-free half of a zone's editor frame
// (TZoneFr) on its venue tab. It shows and edits the zone's name,
// position, size, thickness, rotation, trapezium, corners and polygon
// vertices (TVertexRows: a presenter for each row in sight); its mapping, listening-height,
// picture and texture controls hand their values to the appearance
// services, which apply them to every selected zone. It shows the zone
// when made and again after every change of the zone or of its layer,
// whoever made it; the zone's 3D object follows the zone by itself.
//
// Controls (by name): Panel1 (the editing container), Rectangle1 (shown
// while locked), LockButton, LayerColorRect, LayerNameLabel, RemoveButton,
// TypeLabel, Label2 and ZoneActiveSwitch, ZoneNameEdit, PosXBegin,
// PosZBegin ("Y": depth), PosYBegin ("Z": height), DimmenGroupBox
// (LengthEdit, DepthEdit, HeightEdit), DimmenTrapezGroupBox
// (LengthTrapezEdit, TrapezWidth1Edit, TrapezWidth2Edit, TrapezHeightEdit,
// ThicknessNB), RotGroupBox (RotAngleXEdit, RotAngleZEdit "Y axis",
// RotAngleYEdit "Z axis"), LayoutCorners (TL/TR/BL/BR: CheckBox,
// CornerTypeCB, X..NumberBox, Y..NumberBox), ImageGroupBox (MappingLabel,
// MappingSidesCB, AudienceLevelLabel, AudienceLevelNB, AddPictureButton,
// TransparentButton, SetTextureButton, CleartextureButton, TexTopCB,
// TexShaftCB, TexBotCB, RotTextureCB, OpacityImageNumberBox,
// SetColorButton) and LayoutPoints (the vertex rows).
//
// Geometry commits run only while the project's events are on; each one
// holds the hit points and recomputes them at its end. The remove button
// removes the zone, and with it this frame, once its own click has
// returned.

#include <filesystem>
#include <functional>
#include <memory>

#include "document/change.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"
#include "model/mapping_zone.h"
#include "zones/zone_drawing.h"

namespace lumira {

class TProjectDocument;
class TVertexRows;
class TZones;

// The type label's text of a surface type.
std::string_view SurfaceTypeText(TSurfaceType type);
// The items of the texture rotation box.
inline constexpr std::string_view kTextureRotations[] = {"0", "90", "-90", "180"};

class TZoneFramePresenter final : public TFramePresenter, public IEditorFrame {
public:
  // Shows the zone, with one vertex row per vertex of a polygon zone.
  TZoneFramePresenter(TZones& zones, TMappingZone& zone);
  ~TZoneFramePresenter() override;

  TMappingZone* AsignedZone() const { return zone_; }
  // Null lets go of the zone (it is being removed).
  void SetAsignedZone(TMappingZone* zone);
  // The thickness put back when the mapping is switched.
  double OldThikness = 0;

  // IEditorFrame
  void UpdateValues() override { UpdateZoneValues(); }
  void UpdateLockUnlock() override;

  // --- geometry ----------------------------------------------------------------
  // Model -> controls (the refresher): the frame's own state only.
  void UpdateZoneValues();
  void CornerTypeChange();
  // The three rotation edits into the zone, and a trapezium's rise after
  // its tilt.
  void SetZoneRotation();

  // --- vertex rows ------------------------------------------------------------------
  TVertexRows& VertexRows() const { return *rows_; }
  // After the order of the vertices turned: every row but the first takes
  // the number N + 2 - its number.
  void RenumberRowsReversed();

  // --- mapping, listening height, picture and texture ------------------------------
  // The mapping was switched: the thickness put back and the texture
  // applied again.
  void UpdateSidesMapping();
  // Reads the picture into the zone (read only); false, with the zone's
  // picture as it was, when the file cannot be read.
  bool LoadPicture(const std::filesystem::path& imagePath, TTextureType textureType);
  // A new picture zone: a picture file, the reference tool, then the
  // picture's look applied.
  void AddPictureDialog();
  bool SetDimensionsInZone(double metersPerPixel);
  void EditPictureOptions();
  void AddPictureButtonClick();
  void TransparentButtonClick();
  void SetTextureButtonClick();
  void SetColorButtonClick();
  void CleartextureButtonClick();

  // --- other handlers --------------------------------------------------------------
  // A control took (or, with an empty name, the frame lost) the focus: a
  // rotation edit shows the axis it turns about, the trapezium height edit
  // the rise; the zone is drawn again.
  void ZoneEnter(std::string_view control);
  TZoneGuide Guide() const { return guide_; }
  void LayerColorRectClick();
  void RemoveButtonClick();

protected:
  bool HasObject() const override { return zone_ != nullptr; }

private:
  // Declarations.
  void DeclarePosition();
  void DeclareSize();
  void DeclareTrapezium();
  void DeclareRotation();
  void DeclareCorners();
  void DeclareTexture();
  void DeclareBoxes();
  // The panels of the zone's surface type; a picture never carries a map.
  void UpdateSurfaceType();
  void CreateRows();
  // Field helpers.
  TFieldSpec Field(double min, double max, const char* pattern, TGetValue get, TSetValue set, bool memory = false,
                   bool rotation = false) const;
  bool EventsOn() const;
  TProjectDocument& Document() const;
  // Writes through the zone's setters with the hit points held and
  // publishes the change (the 3D object and this frame follow it).
  void Geometry(TFieldBits fields, const std::function<void()>& write) const;
  // Commits of the left column.
  void SetBegin(char axis, double value);
  void SetLength(double value);
  void SetDepth(double value);
  void SetThickness(double value);
  void SetTrapezLength(double value);
  void SetTrapezWidth(bool first, double value);
  void SetTrapezHeight(double value);
  void SetRadius(int corner, bool xRadius, double value);
  void CapRadiusEdits(bool xRadii, double limit);
  // Shown parts of the refresher.
  void ShowPlace();
  void ShowCorners();
  void ShowTexture();
  void ShowMapping();
  void ZoneNameEditExit(const std::string& text);
  void ZoneActiveSwitchSwitch(bool on);
  void TextureSideClick(std::string_view box, bool newState);

  TZones& zones_;
  TMappingZone* zone_;
  std::unique_ptr<TVertexRows> rows_;
  // The rotation and trapezium-height commits call each other once.
  bool syncingTrapezium_ = false;
  TZoneGuide guide_ = TZoneGuide::None;
  TSubscription follow_;
};

}  // namespace lumira
