/*
 * Builds what the library picker lists for a given mode. FillLibraryPicker picks one of four fill
 * functions from a table indexed by the mode. Each fill function resets the caption, button text
 * and button state, then appends one item per entry of its source: the library's texture names,
 * the project's ornament models, cabinet models that allow beam steering, or library sound
 * systems. Items carry their list index as tag, except beam-steering items, which carry the
 * model's ModelID.
 */
#include "library/library_picker.h"

#include <algorithm>
#include <array>

#include "library/model_library.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "platform/number_text.h"
#include "platform/picture_decoder.h"

namespace lumira {
namespace {

// Texture and sound-system items use this taller height for their picture; ornament and
// beam-steering items use the shorter model height.
constexpr int kPictureItemHeight = 220;
constexpr int kModelItemHeight = 120;
constexpr std::string_view kCrLf = "\r\n";

std::string Meters(std::string_view label, double value) {
  return std::string(label) + FormatNumber(value, "0.00") + " meters";
}

void FillTextures(const TPickerSources& s, TPickerContent& c) {
  // Only this mode starts with its button disabled.
  c = {"Select Texture from Library", "OK", false, {}};
  const auto& names = s.Library.TexturesList();
  for (std::size_t i = 0; i < names.size(); ++i) {
    TPickerItem item{names[i], "", static_cast<int>(i), kPictureItemHeight, {}};
    // Each texture's picture is read from the textures folder every time the picker is filled.
    LoadPictureFile(s.TexturesFolder / names[i], item.Picture);
    item.Detail = "Width: " + std::to_string(item.Picture.Width()) + " px" + std::string(kCrLf) +
                  "Height: " + std::to_string(item.Picture.Height()) + " px";
    c.Items.push_back(std::move(item));
  }
}

void FillOrnaments(const TPickerSources& s, TPickerContent& c) {
  c = {"Select Ornament from Library", "Close", true, {}};
  const auto& models = s.Project.OrnasDetected->OrnamentModel;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const TOrnaModel& m = *models[i];
    TPickerItem item{m.ModelName, SizeDetail(m.Width, m.Height, m.Depth), static_cast<int>(i), kModelItemHeight, {}};
    if (s.Thumbnail) item.Picture.Assign(s.Thumbnail(static_cast<int>(i)));
    c.Items.push_back(std::move(item));
  }
}

void FillBeamSteering(const TPickerSources& s, TPickerContent& c) {
  c = {"Select a Model to apply Beam Steering", "Insert", true, {}};
  for (const auto& model : s.Project.ModelsDetected->Models()) {
    // Models that don't allow beam steering get no item, which is why the tag here is the ModelID
    // rather than a position.
    if (!model->AllowsBeamSteering) continue;
    TPickerItem item{model->ModelName(), SizeDetail(model->Width, model->Height, model->Depth), model->ModelID,
                     kModelItemHeight, {}};
    const TCabinetPictures* pictures = s.Library.CabinetPictures(model->ModelID);
    // A picture is copied only when the model reports one and the library holds pictures for its
    // ModelID; otherwise the item keeps an empty bitmap.
    if (model->HasModelPicture && pictures != nullptr) item.Picture.Assign(pictures->ModelImage);
    c.Items.push_back(std::move(item));
  }
}

void FillSoundSystems(const TPickerSources& s, TPickerContent& c) {
  c = {"Select Sound System from Library", "Insert", true, {}};
  const auto& systems = s.Library.SoundSystems();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    TPickerItem item{systems[i].Name, "Description: " + systems[i].Description, static_cast<int>(i),
                     kPictureItemHeight, {}};
    item.Picture.Assign(systems[i].Picture);
    c.Items.push_back(std::move(item));
  }
}

}  // namespace

// For example, a main window at left 300 with a 400-wide picker gives max(0, -100) = 0, and a
// window at left 500 gives 100.
int PaletteLeft(int mainWindowLeft, int pickerWidth) { return std::max(0, mainWindowLeft - pickerWidth); }

std::string SizeDetail(double width, double height, double depth) {
  return Meters("Width: ", width) + std::string(kCrLf) + Meters("Height: ", height) + std::string(kCrLf) +
         Meters("Depth: ", depth);
}

TPickerContent FillLibraryPicker(TPickerMode mode, const TPickerSources& sources) {
  using TFill = void (*)(const TPickerSources&, TPickerContent&);
  // The table is indexed by the mode's underlying value, so its entries must stay in TPickerMode's
  // order; at() throws std::out_of_range for any value outside 0..3.
  static constexpr std::array<TFill, 4> kFill = {FillTextures, FillOrnaments, FillBeamSteering, FillSoundSystems};
  TPickerContent content;
  kFill.at(static_cast<std::size_t>(mode))(sources, content);
  return content;
}

}  // namespace lumira
