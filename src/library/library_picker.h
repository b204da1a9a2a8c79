#pragma once
// What the library picker lists in each of its modes: the window's caption
// and button, and one item per texture picture, ornament model,
// beam-steering cabinet model or library sound system, with its title,
// detail text, tag, height and picture.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene3d/bitmap.h"

namespace lumira {

class TAcousticProject;
class TModelLibrary;

// In this order (the fill table follows it).
enum class TPickerMode : uint8_t { Textures, Ornaments, BeamSteering, SoundSystems };

struct TPickerItem {
  std::string Title;
  std::string Detail;
  int Tag = 0;  // index in its list; a beam-steering model's ModelID
  int Height = 0;
  TBitmap Picture;  // the picker's own copy; may be empty
};

struct TPickerContent {
  std::string Caption;
  std::string ButtonText;
  // "OK" of the texture mode waits for a click; the others start enabled.
  bool ButtonEnabled = true;
  std::vector<TPickerItem> Items;
};

// The picture of ornament `index` as a thumbnail (drawn by the window).
using TOrnamentThumbnail = std::function<TBitmap(int index)>;

struct TPickerSources {
  const TModelLibrary& Library;
  const TAcousticProject& Project;
  std::filesystem::path TexturesFolder;
  TOrnamentThumbnail Thumbnail;  // may be empty: no pictures
};

TPickerContent FillLibraryPicker(TPickerMode mode, const TPickerSources& sources);

// What the picker asks of the window that places objects.
class IPickerHost {
public:
  virtual ~IPickerHost() = default;
  // An ornament clicked in the palette: any other placement stops, the
  // previews hide and placing this ornament model starts.
  virtual void StartOrnamentPlacement(const std::string& ornamentModelName) = 0;
  // A beam-steering model clicked: a microphone or ornament placement stops
  // and the cabinet previews hide.
  virtual void PrepareBeamSteeringChoice() = 0;
  // A placement is pending in the viewport; the picker's closing ends it.
  virtual bool IsInsertingInViewport() const = 0;
  virtual void EndInsertionInViewport() = 0;
};

// Left edge of the picker opened beside the main window: just left of the
// main window, but not left of the screen's edge 0.
int PaletteLeft(int mainWindowLeft, int pickerWidth);

// "Width: <w> meters" CR LF "Height: <h> meters" CR LF "Depth: <d> meters",
// each "0.00".
std::string SizeDetail(double width, double height, double depth);

}  // namespace lumira
