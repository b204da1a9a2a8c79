// The demo library: generated into a temporary folder, every file loads
// with the program's readers, every prefix of every file gives a status
// without a crash, and what is read writes back to the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>

#include "demo_library.h"
#include "demo_seeds.h"
#include "dsp/dsp_space.h"
#include "files/cabinet_file.h"
#include "files/mesh_block.h"
#include "files/model_files.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"
#include "fuzz_targets.h"
#include "temp_dir.h"

namespace lumira::test {
namespace {

constexpr std::string_view kSoft = "Lumira3D";

class DemoLibrary : public ::testing::Test {
protected:
  // One library for the suite: written once, removed at the end.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    written_ = std::make_unique<std::vector<std::filesystem::path>>();
    status_ = demo::WriteDemoLibrary(dir_->Path(), written_.get());
  }
  static void TearDownTestSuite() {
    dir_.reset();
    written_.reset();
  }

  static std::vector<std::filesystem::path> Files(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_->Path() / folder)) {
      files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static inline std::unique_ptr<TempDir> dir_;
  static inline std::unique_ptr<std::vector<std::filesystem::path>> written_;
  static inline FileStatus status_;
};

TEST_F(DemoLibrary, IsWrittenIntoTheLibraryFoldersAndIsDeterministic) {
  ASSERT_TRUE(status_) << status_.Message();
  std::map<std::string, int> perFolder;
  for (const auto& f : *written_) ++perFolder[f.parent_path().filename().string()];
  EXPECT_EQ(perFolder, (std::map<std::string, int>{{"Cabinets", 4},  {"Ornaments", 2},
                                                   {"Riggings", 2},  {"SoundSystems", 1},
                                                   {"Templates", 2}, {"Textures", 2}}));
  std::vector<demo::DemoFile> again;
  ASSERT_TRUE(demo::BuildDemoLibrary(again));
  ASSERT_EQ(again.size(), written_->size());
  for (const auto& f : again) {
    EXPECT_EQ(ReadAll(dir_->Path() / f.Folder / f.Name), f.Bytes) << f.Name;
  }
}

TEST_F(DemoLibrary, CabinetsLoadWithPistonBalloonsAndFlatPresets) {
  const auto files = Files("Cabinets");
  ASSERT_EQ(files.size(), 4u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    rTESHeaderFile header{};
    ASSERT_TRUE(IsCabinetModelFile(path, header));
    EXPECT_EQ(header.BrandName.Text(), "Lumira Demo");
    EXPECT_GE(WriterVersionNumber(header), 136);
    rCabinetFile c;
    const FileStatus s = ReadCabinetFile(path, c, kSoft);
    ASSERT_TRUE(s) << s.Message();
    const auto& g = c.GlobalStaticData;
    const int nFreqs = g.NFreqPoints.Get();
    EXPECT_GT(nFreqs, 20);
    // The grid a model builds from the stored band set and rate must have
    // one point per stored value.
    TDSPSpace grid;
    grid.SetSampleRate(static_cast<TSampleRate>(g.DSPSampleRate));
    grid.SetBandPerOctave(static_cast<TFreqBands>(g.BandPerOctave));
    EXPECT_EQ(grid.NRealFreqPoints(), nFreqs);
    EXPECT_EQ(g.NPolarSlices.Get() * g.PolarResolutionDegrees.Get(), 180);
    EXPECT_EQ(g.NPolarMeasures.Get() * g.PolarResolutionDegrees.Get(), 360);
    ASSERT_EQ(c.Polar.size(), static_cast<size_t>(g.NPolarSets.Get()));
    for (const rSourcePoint& sp : c.SourcePoint) {
      EXPECT_GE(sp.PolarID, 0);
      EXPECT_LT(sp.PolarID, g.NPolarSets.Get());
    }
    for (const rPolar& p : c.Polar) {
      // On the axis the piston is 1: the set's band-pass alone; at the top
      // of its band a driver beams, so near a quarter turn off the axis it
      // is weaker.
      const auto& axis = p.PolarData[0].Measures[0];
      const auto& side = p.PolarData[0].Measures[static_cast<size_t>(g.NPolarMeasures.Get() / 4)];
      EXPECT_GE(side.DegAzimuth, 60.0f);
      EXPECT_LE(side.DegAzimuth, 90.0f);
      const float peak = *std::max_element(axis.MagnitudePerFreq.begin(), axis.MagnitudePerFreq.end());
      EXPECT_GT(peak, 0.7f);
      EXPECT_LE(peak, 1.0f);
      EXPECT_LT(side.MagnitudePerFreq.back(), axis.MagnitudePerFreq.back());
    }
    ASSERT_EQ(c.IntDSP.size(), 1u);
    for (const auto& tf : c.IntDSP[0].EQTransferFunction) {
      EXPECT_EQ(tf.MagnitudePerFreq, std::vector<float>(static_cast<size_t>(nFreqs), 1.0f));
    }
    MeshBlock mesh;
    EXPECT_TRUE(DecodeMeshBlock(c.Model3D, mesh));
  }
}

TEST_F(DemoLibrary, RiggingsAndOrnamentsLoadWithTheirMeshes) {
  for (const auto& path : Files("Riggings")) {
    rTESHeaderFile header{};
    ASSERT_TRUE(IsRiggingModelFile(path, header)) << path;
    rFrameFile f;
    ASSERT_TRUE(ReadRiggingFile(path, f, kSoft)) << path;
    EXPECT_FALSE(f.PickPoints.empty());
    MeshBlock mesh;
    EXPECT_TRUE(DecodeMeshBlock(f.Model3D, mesh)) << path;
  }
  for (const auto& path : Files("Ornaments")) {
    rTESHeaderFile header{};
    ASSERT_TRUE(IsOrnamentModelFile(path, header)) << path;
    rOrnamentFile f;
    ASSERT_TRUE(ReadOrnamentFile(path, f, kSoft)) << path;
    // Placed at a point of the floor, it stands on it: its origin is the
    // middle of its underside, half its height down (the scene's Y points down).
    EXPECT_DOUBLE_EQ(f.GlobalStaticData.OriginY.Get(), f.GlobalStaticData.Height.Get() / 2) << path;
    MeshBlock mesh;
    EXPECT_TRUE(DecodeMeshBlock(f.Model3D, mesh)) << path;
  }
}

// Structure of our PNG files: signature, IHDR first, IEND last, every
// chunk's CRC right.
void ExpectPng(const std::vector<uint8_t>& png) {
  static const std::vector<uint8_t> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GE(png.size(), 8u);
  ASSERT_TRUE(std::equal(kSignature.begin(), kSignature.end(), png.begin()));
  const auto be32 = [&](size_t at) {
    return (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
           (uint32_t{png[at + 2]} << 8) | uint32_t{png[at + 3]};
  };
  std::vector<std::string> chunks;
  for (size_t at = 8; at < png.size();) {
    ASSERT_LE(at + 12, png.size());
    const uint32_t length = be32(at);
    ASSERT_LE(at + 12 + length, png.size());
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = at + 4; i < at + 8 + length; ++i) {
      crc ^= png[i];
      for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    EXPECT_EQ(~crc, be32(at + 8 + length));
    chunks.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    at += 12 + length;
  }
  EXPECT_EQ(chunks.front(), "IHDR");
  EXPECT_EQ(chunks.back(), "IEND");
}

TEST_F(DemoLibrary, PicturesAreWellFormedPngFiles) {
  for (const auto& path : Files("Textures")) ExpectPng(ReadAll(path));
  rCabinetFile c;
  ASSERT_TRUE(ReadCabinetFile(Files("Cabinets")[0], c, kSoft));
  ExpectPng(c.ModelImage);
  ExpectPng(c.ManufacturerLogo);
}

TEST_F(DemoLibrary, DocumentsLoadInTheCurrentLayoutAndNameOnlyDemoModels) {
  std::set<std::string> models;
  for (const auto& path : Files("Cabinets")) {
    rTESHeaderFile h{};
    IsCabinetModelFile(path, h);
    models.insert(h.ModelName.Text());
  }
  for (const auto& path : Files("Riggings")) {
    rTESHeaderFile h{};
    IsRiggingModelFile(path, h);
    models.insert(h.ModelName.Text());
  }

  const auto system = Files("SoundSystems").at(0);
  rSysHeaderFile header{};
  ASSERT_TRUE(IsSystemFile(system, header, kSoft));
  rSystemFile s;
  const FileStatus ss = LoadSystemFile(system, s);
  ASSERT_TRUE(ss) << ss.Message();
  ASSERT_EQ(s.CabArrays.size(), 2u);
  for (const auto& a : s.CabArrays) {
    for (const auto& item : a.ItemList) EXPECT_TRUE(models.count(item.ModelName.Text())) << item.ModelName.Text();
  }
  for (const auto& c : s.Cabinets) EXPECT_TRUE(models.count(c.ModelName.Text()));
  EXPECT_FALSE(s.SystemImage.empty());

  rVenueFile v;
  const FileStatus vs = LoadVenueFile(dir_->Path() / "Templates" / "Demo Hall.venue", v, kSoft);
  ASSERT_TRUE(vs) << vs.Message();
  EXPECT_EQ(v.MappingZones.size(), 2u);  // the current layout: zones, layers, ornaments
  EXPECT_EQ(v.Layers.size(), 1u);
  ASSERT_EQ(v.Ornaments.size(), 1u);
  EXPECT_FLOAT_EQ(v.Ornaments[0].Position.Y.Get(), -v.Ornaments[0].Height / 2);  // on the floor

  rProjectFile p;
  const FileStatus ps = LoadProjectFile(dir_->Path() / "Templates" / "Demo Hall.L3DPrj", p, kSoft);
  ASSERT_TRUE(ps) << ps.Message();
  ASSERT_EQ(p.Cabinets.size(), 2u);
  for (const auto& c : p.Cabinets) EXPECT_TRUE(models.count(c.ModelName.Text()));
}

// One seed of the demo library for one reader.
struct DemoSeedCase {
  FuzzTarget Target;
  size_t Index;
};

const std::vector<demo::DemoFile>& Library() {
  static const std::vector<demo::DemoFile> files = [] {
    std::vector<demo::DemoFile> built;
    demo::BuildDemoLibrary(built);
    return built;
  }();
  return files;
}

const std::vector<uint8_t>& Seed(const DemoSeedCase& c) {
  static std::map<FuzzTarget, std::vector<std::vector<uint8_t>>> seeds;
  auto& list = seeds[c.Target];
  if (list.empty()) list = DemoSeeds(c.Target, Library());
  return list.at(c.Index);
}

// One case per seed, so that the large files run side by side.
std::vector<DemoSeedCase> AllDemoSeedCases() {
  std::vector<DemoSeedCase> cases;
  for (const FuzzTarget t : kAllFuzzTargets) {
    const size_t n = DemoSeeds(t, Library()).size();
    for (size_t i = 0; i < n; ++i) cases.push_back({t, i});
  }
  return cases;
}

// Documents end with a size field that is written and never read, so a
// file missing only those four bytes still reads whole.
bool MayAcceptCut(FuzzTarget target, size_t cut, size_t size) {
  switch (target) {
    case FuzzTarget::Base64:
    case FuzzTarget::ModelHeader: return true;
    case FuzzTarget::Project:
    case FuzzTarget::Venue:
    case FuzzTarget::Overlay:
    case FuzzTarget::System: return cut + 4 >= size;
    default: return false;
  }
}

void PrintTo(const DemoSeedCase& c, std::ostream* os) {
  *os << FuzzTargetName(c.Target) << " seed " << c.Index;
}

// The next prefix length to try. The normal build cuts every file at every
// byte. Under the sanitizers a parse costs some thirty times more, so there
// the middle of a large file (a long run of balloon numbers, where every cut
// fails alike) is cut at a prime stride; the first 16 KiB and the last
// 4 KiB, where the structure is, are still cut at every byte.
size_t NextCut(size_t cut, size_t size) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr size_t kHead = 16384, kTail = 4096, kStride = 97;
  if (cut >= kHead && cut + kTail < size) return std::min(cut + kStride, size - kTail);
#else
  (void)size;
#endif
  return cut + 1;
}

class DemoSeedFile : public ::testing::TestWithParam<DemoSeedCase> {};

TEST(DemoSeeds, CoverEveryReaderOfALibraryFormat) {
  for (const FuzzTarget t : kAllFuzzTargets) {
    // The targets from MeasureFiles on read no library file.
    const bool none = t == FuzzTarget::DspBlock || t == FuzzTarget::Overlay ||
                      t >= FuzzTarget::MeasureFiles;
    EXPECT_EQ(DemoSeeds(t, Library()).empty(), none) << FuzzTargetName(t);
  }
}

// The file itself is accepted and writes back stably; every prefix (see
// NextCut) gives a status (the reader properties hold) and never a crash; then a fixed set
// of byte flips and extreme values.
TEST_P(DemoSeedFile, WholePrefixesAndMutationsKeepTheReaderProperties) {
  const FuzzTarget target = GetParam().Target;
  const std::vector<uint8_t>& seed = Seed(GetParam());
  bool accepted = false;
  ASSERT_EQ(RunFuzzInput(target, seed, &accepted), "");
  ASSERT_TRUE(accepted);
  for (size_t cut = 0; cut < seed.size(); cut = NextCut(cut, seed.size())) {
    const std::span<const uint8_t> prefix(seed.data(), cut);
    ASSERT_EQ(RunFuzzInput(target, prefix, &accepted), "") << "prefix of " << cut;
    if (!MayAcceptCut(target, cut, seed.size())) {
      ASSERT_FALSE(accepted) << "a cut file was taken as whole at " << cut;
    }
  }
  std::mt19937 random(99);
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> bytes = seed;
    const size_t at = random() % bytes.size();
    if (i % 2 == 0) {
      bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1 + random() % 255));
    } else {
      for (size_t k = 0; k < 4 && at + k < bytes.size(); ++k) bytes[at + k] = 0xFF;
    }
    ASSERT_EQ(RunFuzzInput(target, bytes), "") << "mutation " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Library, DemoSeedFile, ::testing::ValuesIn(AllDemoSeedCases()),
                         [](const auto& info) {
                           return std::string(FuzzTargetName(info.param.Target)) + "_" +
                                  std::to_string(info.param.Index);
                         });

// Inputs kept from fuzzing runs (fuzz/corpus/<target>/<name>): each must
// keep the reader properties in the normal build too.
TEST(FuzzCorpus, SavedInputsKeepTheReaderProperties) {
  const std::filesystem::path root = LUMIRA_FUZZ_CORPUS_DIR;
  int replayed = 0;
  for (const FuzzTarget t : kAllFuzzTargets) {
    const auto dir = root / FuzzTargetName(t);
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(RunFuzzInput(t, ReadAll(entry.path())), "") << entry.path();
      ++replayed;
    }
  }
  RecordProperty("replayed", replayed);
}

}  // namespace
}  // namespace lumira::test
