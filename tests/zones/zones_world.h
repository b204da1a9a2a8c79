/*
 * Supplies a headless window for zone tests, built from the project, its document, a recording
 * host, fake dialogs and the TZones under test. TTestPictureDecoder is installed as the picture
 * decoder service for the fixture's lifetime. TestPicture and PlainPicture produce bytes in its
 * format, which Picture and Texture write into the temporary folder. TFakeZoneDialogs answers the
 * zones' dialog requests from fields a test sets beforehand and records what was asked.
 * TZonesWorld's helpers create zones through TZones::CreateMappingZone and mark selection both on
 * the object and in the document's list.
 */
#pragma once
// A project without running workers, its document, a recording host, a
// fake of the window's venue side, the venue tabs and the window's zones,
// with scripted dialogs, file dialogs, zone dialogs and a picture decoder
// of a test format, in a temporary folder with a textures folder. TZonesWorld is one such window.

#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "document/recording_host.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_file_dialogs.h"
#include "platform/headless_ui_queue.h"
#include "platform/picture_decoder.h"
#include "platform/scene3d/dummy.h"
#include "platform/service_registry.h"
#include "temp_dir.h"
#include "venue/fake_venue_host.h"
#include "venue/venue_tabs.h"
#include "zones/picture_reference.h"
#include "zones/zone_dialogs.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zones.h"

namespace lumira::test {

// "TPIC", width, height (one byte each), then the pixels (ARGB, big
// endian) row by row; anything else does not decode.
class TTestPictureDecoder final : public IPictureDecoder {
public:
  // Input needs the 6-byte header beginning with the four-letter tag. Its total length must then
  // be exactly 6 + w·h·4, so truncated or trailing bytes are rejected. Width and height are single
  // bytes, so each is 0..255.
  bool Decode(std::span<const uint8_t> bytes, TBitmap& picture) override {
    if (bytes.size() < 6 || std::string(bytes.begin(), bytes.begin() + 4) != "TPIC") return false;
    const int w = bytes[4], h = bytes[5];
    if (bytes.size() != 6 + std::size_t(w) * std::size_t(h) * 4 || !picture.SetSize(w, h)) return false;
    // Pixel i goes to column i % w and row i / w. Its four bytes combine high byte first, so byte
    // 0 becomes the alpha.
    for (int i = 0; i < w * h; ++i) {
      const std::size_t at = 6 + std::size_t(i) * 4;
      (void)picture.SetPixel(i % w, i / w,
                             TAlphaColor(bytes[at]) << 24 | TAlphaColor(bytes[at + 1]) << 16 |
                                 TAlphaColor(bytes[at + 2]) << 8 | TAlphaColor(bytes[at + 3]));
    }
    return true;
  }
};

// Writes the format TTestPictureDecoder reads. Each dimension is stored in one byte, so only sizes
// up to 255 give bytes that decode.
inline std::vector<uint8_t> TestPicture(int w, int h, const std::function<TAlphaColor(int x, int y)>& pixel) {
  std::vector<uint8_t> bytes{'T', 'P', 'I', 'C', uint8_t(w), uint8_t(h)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const TAlphaColor c = pixel(x, y);
      // The shifts 24, 16, 8 and 0 emit A, R, G and B in that order, matching the decoder's
      // big-endian read.
      for (int shift : {24, 16, 8, 0}) bytes.push_back(uint8_t(c >> shift));
    }
  }
  return bytes;
}

inline std::vector<uint8_t> PlainPicture(int w, int h, TAlphaColor color) {
  return TestPicture(w, h, [color](int, int) { return color; });
}

// Each answer comes from a field set by the test. Left unset, the reference edit returns false and
// the colour and texture pickers return nullopt. referenceCalls and colorStarts let a test check
// what was asked.
class TFakeZoneDialogs final : public IZoneDialogs {
public:
  bool EditPictureReference(TPictureReference& tool) override {
    ++referenceCalls;
    return reference ? reference(tool) : false;
  }
  std::optional<TAlphaColor> PickColor(TAlphaColor start) override {
    colorStarts.push_back(start);
    return color;
  }
  std::optional<std::string> PickTexture() override { return texture; }

  std::function<bool(TPictureReference&)> reference;
  int referenceCalls = 0;
  std::optional<TAlphaColor> color;
  std::vector<TAlphaColor> colorStarts;
  std::optional<std::string> texture;
};

struct TZonesWorld {
  TZonesWorld() {
    // With continuous rendering off and change notification on, scene updates happen only when a
    // test causes them.
    project->SetContinuousRender(false);
    document.SetDisableOnChange(false);
    // Library slot 2 points into the temporary folder, and the folder is created before any test
    // writes a texture there.
    host.folders.LibraryFolders[2] = dir / "Textures";
    std::filesystem::create_directories(host.folders.TexturesPath());
  }
  ~TZonesWorld() {
    // The body runs before any member is destroyed, so the project's zones are freed and queued UI
    // messages drain while tabs, zones and dialogs still exist.
    project->FreeClass();
    ui.ProcessMessages();
  }
  TZonesWorld(const TZonesWorld&) = delete;
  TZonesWorld& operator=(const TZonesWorld&) = delete;

  // Defaults to a 10 by 6 rectangle named "Zone".
  TMappingZone* Zone(TSurfaceType type = TSurfaceType::zeaRectangle, double width = 10, double depth = 6) {
    TNewZone spec;
    spec.Name = "Zone";
    spec.Width = width;
    spec.Depth = depth;
    spec.Type = type;
    return zones.CreateMappingZone(spec);
  }
  // A polygon zone on the floor, its size the outline's bounds.
  TMappingZone* Polygon(std::vector<TPoint3D> points) {
    TNewZone spec;
    spec.Type = TSurfaceType::zeaPolygon;
    // Width and depth are the X and Y spans of the points; for example, points from X -10 to 10
    // give a width of 20.
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.X < b.X; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.Y < b.Y; });
    spec.Width = maxX->X - minX->X;
    spec.Depth = maxY->Y - minY->Y;
    spec.Points = std::move(points);
    return zones.CreateMappingZone(spec);
  }
  // A polygon zone of n vertices on a circle of 10 m, counter-clockwise.
  TMappingZone* Outline(int n) {
    std::vector<TPoint3D> points;
    for (int i = 0; i < n; ++i) {
      // Vertex i sits at angle 2πi/n from (10,0,0), so the angle grows counter-clockwise. For n =
      // 4 the points are roughly (10,0), (0,10), (-10,0) and (0,-10), giving a 20 by 20 zone.
      const double angle = 2 * 3.14159265358979 * i / n;
      points.push_back({static_cast<float>(10 * std::cos(angle)), static_cast<float>(10 * std::sin(angle)), 0});
    }
    return Polygon(std::move(points));
  }
  // Dereferences whatever zones.Frame returns for this zone.
  TZoneFramePresenter& Frame(const TMappingZone& zone) { return *zones.Frame(zone); }
  // Sets each object's flag and appends it to the document's list without clearing earlier
  // entries; tests that need a fresh selection clear the list first.
  void Select(std::initializer_list<TZeControl3D*> objects) {
    for (TZeControl3D* object : objects) {
      object->SetIsObjectSelected(true);
      document.SelectedObjList().Add(object);
    }
  }
  // Types `text` into a frame's control and leaves it.
  static void Type(TFramePresenter& frame, std::string_view control, std::string text) {
    // The edit comes first and the focus loss second, so the frame sees the text before the
    // control is left.
    frame.TextEdited(control, std::move(text));
    frame.FocusLeft(control);
  }
  // Picture writes at the temporary folder's root; Texture writes under its Textures subfolder.
  std::filesystem::path Picture(const std::string& name, const std::vector<uint8_t>& bytes) {
    return dir.Write(name, bytes);
  }
  std::filesystem::path Texture(const std::string& name, const std::vector<uint8_t>& bytes) {
    return dir.Write("Textures/" + name, bytes);
  }

  // Members are built in declaration order. Each dialog scope follows the fake it installs; the
  // project is built from space, the document from the project, the context from those, and zones
  // last from all of them. Destruction reverses this, so ui is torn down last.
  THeadlessUi ui;
  TempDir dir;
  THeadlessDialogs dialogs;
  TScopedDialogs dialogsScope{dialogs};
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs fileDialogsScope{fileDialogs};
  ScopedService<IPictureDecoder> decoder{std::make_shared<TTestPictureDecoder>()};
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  TProjectDocument document{*project};
  TRecordingHost host;
  TEditorContext context{*project, space, document, host};
  TDummy root;
  TVenueTabs tabs;
  TFakeZoneDialogs zoneDialogs;
  TFakeVenueHost venueHost{document};
  TZones zones{context, venueHost, root, tabs, zoneDialogs};
};

// Joins the gtest fixture and the world, so TEST_F bodies reach project, document, zones and the
// helpers unqualified.
class ZonesTest : public ::testing::Test, public TZonesWorld {};

}  // namespace lumira::test
