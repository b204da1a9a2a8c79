#pragma once
// Fixture libraries for the library tests: per-user library folders in a
// fresh temporary folder, filled with files of the demo library (edited
// where a test needs another version, brand or name) or with bytes of a
// test's own; a project to scan them into, a picture decoder double and
// the dialogs recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "demo_documents.h"
#include "demo_models.h"
#include "engine/physical_space.h"
#include "files/byte_writer.h"
#include "files/cabinet_file.h"
#include "files/system_files.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "model/acoustic_project.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_ui_queue.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"
#include "temp_dir.h"

namespace lumira::test {

inline constexpr std::string_view kSoftwareName = "Lumira3D";
inline constexpr std::string_view kDefaultBrand = "Lumira Audio Lab";

// Reads the size of a PNG from its header and gives a blank picture of
// that size; anything else does not decode.
class TPngSizeDecoder final : public IPictureDecoder {
public:
  bool Decode(std::span<const uint8_t> bytes, TBitmap& picture) override {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    const auto be32 = [&](std::size_t at) {
      return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
    };
    return picture.SetSize(be32(16), be32(20));
  }
};

template <class Rec>
std::vector<uint8_t> Encoded(const Rec& record) {
  ByteWriter out;
  if constexpr (std::is_same_v<Rec, rCabinetFile>) {
    EXPECT_TRUE(EncodeCabinetFile(record, out));
  } else if constexpr (std::is_same_v<Rec, rSystemFile>) {
    EXPECT_TRUE(EncodeSystemFile(record, out));
  } else {
    EXPECT_TRUE(EncodeModelFile(record, out));
  }
  return out.Bytes();
}

class LibraryTest : public ::testing::Test {
protected:
  LibraryTest() : dialogsScope_(dialogs) {
    for (const char* folder : {"Cabinets", "Riggings", "Textures", "SoundSystems", "Ornaments"}) {
      std::filesystem::create_directories(dir.Path() / folder);
    }
  }

  void Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(dir.Path() / folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& folder, const std::string& name) const {
    std::ofstream(dir.Path() / folder / name) << "not a model, just some text\n";
  }

  // Demo cabinet `index` (0 point source, 1 sub, 2 line element), edited.
  static rCabinetFile DemoCabinet(std::size_t index, const std::function<void(rCabinetFile&)>& edit = {}) {
    rCabinetFile record = demo::DemoCabinets().at(index).Record;
    if (edit) edit(record);
    return record;
  }
  // Demo rigging frame 0 (the frame) or 1 (the adapter).
  static rFrameFile DemoFrame(std::size_t index) { return demo::DemoRiggings().at(index).Record; }
  static rOrnamentFile DemoOrnament(std::size_t index) { return demo::DemoOrnaments().at(index).Record; }

  // The whole demo library.
  void WriteDemoLibrary() const {
    for (const auto& c : demo::DemoCabinets()) Write("Cabinets", c.FileName, Encoded(c.Record));
    for (const auto& r : demo::DemoRiggings()) Write("Riggings", r.FileName, Encoded(r.Record));
    for (const auto& o : demo::DemoOrnaments()) Write("Ornaments", o.FileName, Encoded(o.Record));
    const auto system = demo::DemoSoundSystem();
    Write("SoundSystems", system.FileName, Encoded(system.Record));
  }

  TLibraryScanContext Context() {
    const auto& p = dir.Path();
    return TLibraryScanContext{{p / "Cabinets", p / "Riggings", p / "Textures", p / "SoundSystems", p / "Ornaments"},
                               {std::string(kSoftwareName), brand, std::string(kDefaultBrand)},
                               *project,
                               library,
                               updateList,
                               layerColor,
                               &statuses};
  }

  TLibraryCounts Scan() {
    auto context = Context();
    TLibraryScanResult result = ReadLibraryFiles(context);
    relinked = std::move(result.Relinked);
    return result.Counts;
  }

  const TLibraryRow& RowOf(const std::string& fileName) const {
    for (const auto& row : library.Report().Rows()) {
      if (row.Cell(TLibColumn::LibFileNameColumn) == fileName) return row;
    }
    static const TLibraryRow none;
    ADD_FAILURE() << "no row for " << fileName;
    return none;
  }
  std::string StateOf(const std::string& fileName) const { return RowOf(fileName).Cell(TLibColumn::LibStateColumn); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }

  THeadlessUi ui;
  TempDir dir;
  THeadlessDialogs dialogs;
  ScopedService<IPictureDecoder> decoder_{std::make_shared<TPngSizeDecoder>()};
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  TDummy sceneRoot;
  TModelLibrary library{&sceneRoot};
  TInternetLibFiles updateList;
  std::string brand{kDefaultBrand};
  TAlphaColor layerColor = 0xFFFF00FFu;
  // The status texts of the scans, in order.
  struct TNotedStatus final : IStatusLabel {
    void SetText(const std::string& value) override { texts.push_back(value); }
    std::vector<std::string> texts;
  } statuses;
  std::vector<TControl3D*> relinked;  // by the last scan

private:
  TScopedDialogs dialogsScope_;
};

}  // namespace lumira::test
