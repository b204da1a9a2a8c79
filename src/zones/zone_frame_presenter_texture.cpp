// The zone editor frame: mapping, listening height, texture sides,
// pictures, library textures and colour. The values go to the appearance
// services, which apply them to every selected zone (each zone's frame and
// 3D object follow); the picture tool and the zone's sizing from its
// picture are the frame's own.

#include <cmath>

#include "document/commit.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "identity/app_folders.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/number_text.h"
#include "zones/picture_reference.h"
#include "zones/zone_appearance.h"
#include "zones/zone_dialogs.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zone_geometry.h"
#include "zones/zone_pictures.h"
#include "zones/zones.h"

namespace lumira {

namespace {

// Filter of the picture file dialog: the image kinds a picture may be loaded from.
constexpr const char* kPictureFilter = "Images |*.png;*.jpg;*.jpeg;*.bmp";
// The largest side, in metres, that SetDimensionsInZone gives a zone from its picture.
constexpr double kMaxZoneSize = 250;
// The reference length, in metres, of a picture loaded through AddPictureDialog.
constexpr float kNewPictureLength = 10.0f;

}  // namespace

void TZoneFramePresenter::DeclareTexture() {
  State().SetItems("MappingSidesCB", {"Disabled", "Enabled"});
  State().SetIndex("MappingSidesCB", 1);
  // The box starts at Enabled; index 0 sends no SPL map, any other the one-sided map, and nothing
  // is sent while the project's events are off.
  AddSelector("MappingSidesCB", {[this](int index) {
                                   if (!zones_.Context().Project.EventsEnabled()) return;
                                   zones_.Appearance().SetMappingSidesOnSelection(
                                       index == 0 ? TMappingSides::zeaNoSPLMap : TMappingSides::zeaSPLOneSide);
                                 },
                                 false, false, false});
  // Both values go on to every selected zone, even when this zone has
  // them: a compare pattern with more decimals than the text always
  // differs.
  TFieldSpec level = Field(0, 9, "0.0", [this] { return double(zone_->ListenLevel()); },
                           [this](double v) { zones_.Appearance().SetListenLevelOnSelection(FormatNumber(v, "0.0")); });
  level.ComparePattern = "0.00";
  AddField("AudienceLevelNB", std::move(level));
  // The zone stores opacity as a fraction shown in percent: 0.4 shows 40, and a typed 40 goes to
  // the selection as the text "40".
  TFieldSpec opacity = Field(0, 100, "0", [this] { return zone_->ImgTextureOpacity * 100; },
                             [this](double v) { zones_.Appearance().SetOpacityTextureOnSelection(FormatNumber(v, "0")); });
  opacity.ComparePattern = "0.00";
  AddField("OpacityImageNumberBox", std::move(opacity));

  State().SetItems("RotTextureCB", {std::begin(kTextureRotations), std::end(kTextureRotations)});
  // The selector sends the chosen item's text, not its index; an index past the list sends
  // nothing.
  AddSelector("RotTextureCB", {[this](int index) {
                                 const auto items = State()["RotTextureCB"].Items;
                                 if (!items || index >= static_cast<int>(items->size())) return;
                                 zones_.Appearance().SetZoneRotateTextureOnSelection((*items)[static_cast<std::size_t>(index)]);
                               },
                               false, false, false});
  for (const char* box : {"TexTopCB", "TexShaftCB", "TexBotCB"}) {
    // Each side box reports to TextureSideClick; top is the only side checked at start.
    AddBox(box, [this, box](bool state) { TextureSideClick(box, state); });
  }
  State().SetChecked("TexTopCB", true);
  AddBox("AddPictureButton", [this](bool) { AddPictureButtonClick(); });
  AddBox("TransparentButton", [this](bool) { TransparentButtonClick(); });
  AddBox("SetTextureButton", [this](bool) { SetTextureButtonClick(); });
  AddBox("CleartextureButton", [this](bool) { CleartextureButtonClick(); });
  AddBox("SetColorButton", [this](bool) { SetColorButtonClick(); });
  State().SetEnabled("SetColorButton", false);
  const struct {
    const char* Control;
    const char* Hint;
    int Image;
  } buttons[] = {{"AddPictureButton", "Load Image as Surface texture", 48},
                 {"TransparentButton", "Options: Ref points, Transparent Color", -1},
                 {"SetTextureButton", "Apply a Texture from Library", 61},
                 {"CleartextureButton", "Clear Image / texture", 55},
                 {"SetColorButton", "Set Color as Texture", 62}};
  // An image index of -1 leaves the control's image as it is; only the hint is set.
  for (const auto& b : buttons) {
    State().SetHint(b.Control, b.Hint);
    if (b.Image >= 0) State().SetImage(b.Control, b.Image);
  }
}

// --- mapping and listening height -------------------------------------------------------------

void TZoneFramePresenter::UpdateSidesMapping() {
  if (zone_ == nullptr) return;
  // The remembered thickness, rounded to four decimals, goes through HeightEdit's own commit
  // (SetThickness) before the texture is applied again.
  State().SetText("HeightEdit", FormatGeneral(RoundToFourDecimals(OldThikness)));
  TFramePresenter::Commit("HeightEdit");
  zone_->ApplyTexture();
}

void TZoneFramePresenter::TextureSideClick(std::string_view box, bool newState) {
  // The clicked box counts with the state handed in, the other two with their checked state; all
  // three go to the selection in one call.
  const auto state = [&](std::string_view name) { return name == box ? newState : State().Checked(name); };
  zones_.Appearance().SetTextureSideOnSelection(state("TexTopCB"), state("TexShaftCB"), state("TexBotCB"));
}

// --- pictures ------------------------------------------------------------------------------------

bool TZoneFramePresenter::LoadPicture(const std::filesystem::path& imagePath, TTextureType textureType) {
  std::unique_ptr<TBitmap> picture = ReadPicture(imagePath);
  // The read comes first, so a failed read or a missing zone also leaves the path and texture type
  // as they were.
  if (picture == nullptr || zone_ == nullptr) return false;
  zone_->ImageTexture = std::move(picture);
  zone_->ImageTexturePath = imagePath.string();
  zone_->ImageTextureType = textureType;
  return true;
}

namespace {

std::optional<std::string> AskPictureFile(IHostServices& host) {
  TOpenDialogRequest request;
  request.Filter = kPictureFilter;
  request.InitialDir = host.ActualFolder();
  const TFileDialogResult result = OpenFileDialog(request);
  // The dialog opens in the host's actual folder; a cancelled dialog or an empty file name yields
  // no file.
  if (!result.Accepted || result.FileName().empty()) return std::nullopt;
  return result.FileName();
}

// The reference spans the picture's width, `length` metres long.
void ResetReference(TMappingZone& zone, float length) {
  // Needs a picture. Example: an 800 pixel wide picture with length 10 gives 10 / 800 = 0.0125
  // metres per pixel in EditPictureOptions.
  zone.RefBeginPoint = {0, 0};
  zone.RefEndPoint = {static_cast<float>(zone.ImageTexture->Width()), 0};
  zone.RefLength = length;
}

}  // namespace

void TZoneFramePresenter::AddPictureDialog() {
  if (zone_ == nullptr) return;
  TMappingZone& z = *zone_;
  IHostServices& host = zones_.Context().Host;
  if (const std::optional<std::string> file = AskPictureFile(host)) {
    // A fresh picture starts without transparency and with a 10 metre reference; the tool is
    // prepared through SetABPointsBClick, with ClearTransparency on and its colour box hidden.
    if (LoadPicture(*file, TTextureType::zeaLoadedImage)) {
      z.ImageTextureHasTransparecy = false;
      ResetReference(z, kNewPictureLength);
      TPictureReference& tool = zones_.ReferenceTool();
      tool.SetABPointsBClick();
      tool.ClearTransparency = true;
      tool.ColorBoxVisible = false;
      EditPictureOptions();
    } else {
      ShowWarning(PictureNotReadMessage(*file));
    }
  }
  // Runs whether or not a picture was chosen or read: the zone's current picture, if any, is
  // sized, keyed then turned, and applied again as one texture change.
  lumira::Commit(Document(), zone_, FieldBit::Texture, [&] {
    z.SetTextureSize();
    if (z.ImageTexture != nullptr) DressPicture(*z.ImageTexture, z, TKeyOrder::KeyThenTurn);
    z.ApplyTexture();
  });
  host.ShowMemoryInfo();
}

bool TZoneFramePresenter::SetDimensionsInZone(double metersPerPixel) {
  if (zone_ == nullptr || zone_->ImageTexture == nullptr) return false;
  // A scale that is not a positive number sizes nothing.
  if (!std::isfinite(metersPerPixel) || metersPerPixel <= 0) return false;
  // Scale times pixel count gives the sides: 0.0125 on an 800 by 600 picture gives 10 by 7.5
  // metres. A side over kMaxZoneSize is reported and the zone left as it is.
  const float length = static_cast<float>(metersPerPixel * zone_->ImageTexture->Width());
  const float depth = static_cast<float>(metersPerPixel * zone_->ImageTexture->Height());
  if (length > kMaxZoneSize || depth > kMaxZoneSize) {
    ShowInformation(ZoneTooLargeMessage(kMaxZoneSize));
    return false;
  }
  // Each edit takes its text just before its commit: the frame shows the
  // zone again after each one.
  const std::string lengthText = FormatNumber(length, "0.00");
  const std::string depthText = FormatNumber(depth, "0.00");
  const auto commit = [this](const char* control, const std::string& text) {
    State().SetText(control, text);
    TFramePresenter::Commit(control);
  };
  // A trapezium takes the length through LengthTrapezEdit, which also brings the tilt in line, and
  // the depth into the wider of its widths, the second on a tie; every zone then commits
  // DepthEdit.
  if (zone_->SurfaceType == TSurfaceType::zeaTrapezium) {
    commit("LengthTrapezEdit", lengthText);
    commit(zone_->TrapezWidth2() >= zone_->TrapezWidth1() ? "TrapezWidth2Edit" : "TrapezWidth1Edit", depthText);
  } else {
    commit("LengthEdit", lengthText);
  }
  commit("DepthEdit", depthText);
  return true;
}

// The tool works on the picture as read from its source, neither keyed
// nor turned; the zone keeps its own until the tool's choices apply.
void TZoneFramePresenter::EditPictureOptions() {
  if (zone_ == nullptr || zone_->ImageTexture == nullptr) return;
  TMappingZone& z = *zone_;
  TPictureReference& tool = zones_.ReferenceTool();
  // Cleared first so that only a dialog that asks for it resizes the zone.
  tool.NeedUpdateSize = false;
  const std::filesystem::path source = ZonePictureSource(z, zones_.Context().Host.Folders().TexturesPath());
  const std::unique_ptr<TBitmap> untouched = ReadPicture(source);
  // When the source cannot be read the tool gets the zone's own picture; an empty source gives no
  // warning.
  if (untouched == nullptr && !source.empty()) ShowWarning(PictureNotReadMessage(source));
  tool.SetPicture(untouched != nullptr ? *untouched : *z.ImageTexture);
  tool.Tolerance = z.ImgTranspTolerance;
  tool.ColorPicked = z.ImgTransparentColor;
  tool.Beginpoint = z.RefBeginPoint;
  tool.Endpoint = z.RefEndPoint;
  tool.LengthText = FormatNumber(z.RefLength, "0.00");
  // The scale is the reference length over its points' pixel distance: (0,0) to (800,0) at 10
  // metres gives 0.0125. A zero distance leaves the tool's scale as it was instead of dividing by
  // zero.
  tool.Distpx = std::hypot(z.RefEndPoint.X - z.RefBeginPoint.X, z.RefEndPoint.Y - z.RefBeginPoint.Y);
  if (tool.Distpx > 0) tool.MetersPerPixel = z.RefLength / tool.Distpx;
  tool.ColorBoxVisible = z.ImageTextureHasTransparecy;
  // A cancelled dialog applies nothing, not even the transparency.
  if (!zones_.Dialogs().EditPictureReference(tool)) return;
  if (tool.NeedUpdateSize) {
    z.RefBeginPoint = tool.Beginpoint;
    z.RefEndPoint = tool.Endpoint;
    // Unparsable length text keeps the old reference length.
    z.RefLength = static_cast<float>(ParseNumber(tool.LengthText).value_or(z.RefLength));
    SetDimensionsInZone(tool.MetersPerPixel);
  }
  // Transparency goes to every selected zone whenever the dialog is accepted, resized or not.
  zones_.Appearance().SetZoneTransparentOnSelection(tool.ColorPicked, tool.Tolerance, tool.ClearTransparency);
}

void TZoneFramePresenter::AddPictureButtonClick() {
  const std::optional<std::string> file = AskPictureFile(zones_.Context().Host);
  if (!file) return;
  zones_.Appearance().SetZonePictureOnSelection(*file);
  if (zone_ == nullptr || zone_->ImageTexture == nullptr) return;
  // After the selection takes the picture, this zone's reference spans the picture at the zone's
  // current length, so the first scale keeps that length.
  ResetReference(*zone_, zone_->Width());
  zones_.ReferenceTool().SetABPointsBClick();
  EditPictureOptions();
}

void TZoneFramePresenter::TransparentButtonClick() {
  if (zone_ == nullptr) return;
  TMappingZone& z = *zone_;
  // Coinciding points or a zero length give no scale, so the reference is reset across the picture
  // at the zone's length, but only when there is a picture to measure.
  const bool unusable = z.RefBeginPoint.X == z.RefEndPoint.X && z.RefBeginPoint.Y == z.RefEndPoint.Y;
  if (z.ImageTexture != nullptr && (unusable || z.RefLength == 0)) ResetReference(z, z.Width());
  EditPictureOptions();
}

void TZoneFramePresenter::SetTextureButtonClick() {
  const std::optional<std::string> name = zones_.Dialogs().PickTexture();
  if (!name) return;
  // The texture's path joins the textures folder and the picked name; both go to the selection.
  const std::filesystem::path path = FileInFolder(zones_.Context().Host.Folders().TexturesPath(), *name);
  zones_.Appearance().SetZoneTextureOnSelection(path.string(), *name);
}

void TZoneFramePresenter::SetColorButtonClick() {
  if (zone_ == nullptr) return;
  // The dialog starts from the zone's texture colour; a cancelled pick changes nothing.
  if (const std::optional<TAlphaColor> color = zones_.Dialogs().PickColor(zone_->ImgTextureColor)) {
    zones_.Appearance().SetZoneColorOnSelection(*color);
  }
}

// Clears on every selected zone and, unlike the other buttons, needs no assigned zone.
void TZoneFramePresenter::CleartextureButtonClick() { zones_.Appearance().SetZoneClearTextureOnSelection(); }

}  // namespace lumira
