/*
 * Runs one library scan. A TScan first checks every file of the four model kinds, with each check
 * adding a report row. It then loads the accepted files into new models and template meshes, lists
 * the textures, and finally numbers the models and hands everything to the project registries and
 * the library. All check rows are added before any load runs, so the row index kept for an
 * accepted file still points at its own row when its load fails.
 */
#include "library/library_scan.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <system_error>

#include "files/system_files.h"
#include "library/cabinet_loader.h"
#include "library/frame_loader.h"
#include "library/model_relink.h"
#include "library/sound_system_entry.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "platform/picture_decoder.h"

namespace lumira {
namespace {

constexpr std::string_view kNoValue = "-";

// Each character passes through unsigned char because std::tolower needs a value representable as
// unsigned char.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Pairs a file that passed its check with the report row that check added.
struct TAccepted {
  std::filesystem::path File;
  std::size_t Row = 0;
};

using TCheck = TCheckResult (*)(const std::filesystem::path&, TCheckContext&);

// Places a template where the library keeps it: slots in a row along X.
void PlaceTemplate(TModel3D& model3D, int slot) {
  // For example, slot 3 sits at x = 3 × 0.1 + 0.2 = 0.5.
  model3D.SetScale({1.0f, 1.0f, 1.0f});
  model3D.SetPosition({static_cast<float>(slot) * 0.1f + 0.2f, -0.5f, 0.0f});
}

class TScan {
public:
  // check_ binds to contents_.NewUpdateInModels, so contents_ must stay declared before check_ for
  // that member to exist when check_ is built.
  explicit TScan(TLibraryScanContext& c)
      : c_(c), check_{c.Library.Report(), c.InternetLibFiles, contents_.NewUpdateInModels, c.Identity} {}

  TLibraryScanResult Run() {
    Status("Reading Lybrary data");
    CountFiles();
    // The report is cleared after counting and before the checks, so it holds only this scan's
    // rows. The checks append rows in cabinet, sound system, rigging and ornament order, and
    // texture rows come last.
    c_.Library.Report().Clear();
    const auto cabinets = CheckAll(c_.Folders.Cabinets, ".cabinet", CheckCabinetFile);
    const auto systems = CheckAll(c_.Folders.SoundSystems, ".system", CheckSoundSystemFile);
    const auto frames = CheckAll(c_.Folders.Riggings, ".rigging", CheckFrameFile);
    const auto ornaments = CheckAll(c_.Folders.Ornaments, ".ornament", CheckOrnamentFile);
    // Loading starts only after all four kinds have been checked.
    LoadCabinets(cabinets);
    LoadSoundSystems(systems);
    LoadFrames(frames);
    LoadOrnaments(ornaments);
    ListTextures();
    return Install();
  }

private:
  void Status(const std::string& text) const {
    if (c_.Status != nullptr) c_.Status->SetText(text);
  }

  void CountFiles() const {
    Status("Rigging Frame Files: " + std::to_string(LibraryFiles(c_.Folders.Riggings, ".rigging").size()));
    Status("Cabinets Files: " + std::to_string(LibraryFiles(c_.Folders.Cabinets, ".cabinet").size()));
    Status("Ornament Files: " + std::to_string(LibraryFiles(c_.Folders.Ornaments, ".ornament").size()));
    Status("Sound System Files: " + std::to_string(LibraryFiles(c_.Folders.SoundSystems, ".system").size()));
  }

  // An error inside one file's check leaves that file out.
  std::vector<TAccepted> CheckAll(const std::filesystem::path& folder, std::string_view extension, TCheck check) {
    std::vector<TAccepted> accepted;
    for (const auto& file : LibraryFiles(folder, extension)) {
      Status("Checking Lib... " + file.filename().string());
      try {
        // The check adds the file's row itself, so a file whose check throws is left out, but its
        // row keeps whatever cells were already filled.
        const TCheckResult result = check(file, check_);
        if (result.Accepted) accepted.push_back({file, result.Row});
      } catch (const std::exception&) {
      }
    }
    return accepted;
  }

  // Runs one file's load; a file its reader refuses, or whose loading
  // fails, is left out and its row says so.
  template <class Load>
  bool Guarded(const TAccepted& a, Load load) {
    Status("Reading Models: " + a.File.filename().string());
    try {
      if (load()) return true;
    } catch (const std::exception&) {
    }
    // This line is reached both when the loader returns false and when it throws.
    c_.Library.Report().Row(a.Row).Cell(TLibColumn::LibStateColumn) = std::string(TLibState::DamagedFile);
    return false;
  }

  void LoadCabinets(const std::vector<TAccepted>& files) {
    const TModelsDetected& registry = *c_.Project.ModelsDetected;
    for (const TAccepted& a : files) {
      // The model, its mesh and its pictures are pushed only on success and together, which keeps
      // cabinets_, Models3D and CabinetPictures aligned by index.
      auto model = std::make_shared<TCabModel>(registry.PhysicalSpace(), &c_.Project);
      auto shape = std::make_unique<TModel3D>();
      TCabinetPictures pictures;
      if (!Guarded(a, [&] {
            return OpenCabinetFile(a.File, c_.Identity.SoftwareName, *model, *shape, pictures,
                                   &c_.Library.HighLightMaterial());
          })) {
        continue;
      }
      cabinets_.push_back(std::move(model));
      contents_.Models3D.push_back(std::move(shape));
      contents_.CabinetPictures.push_back(std::move(pictures));
    }
  }

  void LoadSoundSystems(const std::vector<TAccepted>& files) {
    for (const TAccepted& a : files) {
      rSystemFile record;
      if (!Guarded(a, [&] { return static_cast<bool>(LoadSystemFile(a.File, record)); })) continue;
      contents_.SoundSystems.push_back(
          LoadImageFromBytes(record, c_.Identity.SoftwareName, a.File.filename().string()));
    }
  }

  void LoadFrames(const std::vector<TAccepted>& files) {
    const TFramesDetected& registry = *c_.Project.FramesDetected;
    for (const TAccepted& a : files) {
      auto model = std::make_shared<TRigFrameModel>(registry.PhysicalSpace(), &c_.Project);
      auto shape = std::make_unique<TModel3D>();
      if (!Guarded(a, [&] {
            return OpenFrameFile(a.File, c_.Identity.SoftwareName, *model, *shape, c_.Library.HighLightMaterial(),
                                 c_.SelectedLayerColor);
          })) {
        continue;
      }
      frames_.push_back(std::move(model));
      frameShapes_.push_back(std::move(shape));
    }
  }

  void LoadOrnaments(const std::vector<TAccepted>& files) {
    TOrnasDetected& registry = *c_.Project.OrnasDetected;
    for (const TAccepted& a : files) {
      auto model = std::make_shared<TOrnaModel>(&registry.PhysicalSpace(), &c_.Project);
      auto shape = std::make_unique<TModel3D>();
      // Each ornament owns a separate material, coloured before its file is opened so the loader
      // can apply it to every sub-mesh.
      auto material = std::make_unique<TLightMaterialSource>();
      SetOrnamentMaterialColours(*material);
      if (!Guarded(a, [&] { return OpenOrnamentFile(a.File, c_.Identity.SoftwareName, *model, *shape, *material); })) {
        continue;
      }
      ornaments_.push_back(std::move(model));
      contents_.Ornaments3D.push_back(std::move(shape));
      // The model, mesh and material land at the same index in their three lists, which
      // NumberModels relies on.
      contents_.OrnamentMaterials.push_back(std::move(material));
    }
  }

  void ListTextures() {
    TLibraryReport& report = c_.Library.Report();
    // An empty extension takes every file in the folder; textures get no header check, only a
    // decode test.
    for (const auto& file : LibraryFiles(c_.Folders.Textures, "")) {
      TLibraryRow& row = report.Row(report.AddRow());
      row.Cell(TLibColumn::LibModelNameColumn) = std::string(kNoValue);
      row.Cell(TLibColumn::LibVersionColumn) = std::string(kNoValue);
      row.Cell(TLibColumn::LibFileNameColumn) = file.filename().string();
      row.Cell(TLibColumn::LibTypeColumn) = file.extension().string();
      row.Cell(TLibColumn::LibUpdateVerColumn) = std::string(kNoValue);
      row.Cell(TLibColumn::LibRemoveColumn) = std::string(kRemoveCellText);
      TBitmap picture;
      const bool loads = LoadPictureFile(file, picture);
      // Only pictures that decode are listed for the picker and counted; the others still get a
      // row marked as an invalid image.
      if (loads) contents_.TexturesList.push_back(file.filename().string());
      row.Cell(TLibColumn::LibStateColumn) = std::string(loads ? TLibState::Available : TLibState::InvalidImage);
    }
  }

  // Slots and model IDs: cabinets first, then rigging frames; ornaments
  // apart.
  void NumberModels() {
    // Cabinet meshes already fill Models3D from index 0 in cabinet order, so each cabinet's slot
    // equals its index, and frame meshes are appended after them. For example, 3 cabinets and 2
    // frames give the frames ModelIDs 3 and 4, placed at x = 0.5 and 0.6.
    const int nCabinets = static_cast<int>(cabinets_.size());
    for (int i = 0; i < nCabinets; ++i) Link(*cabinets_[static_cast<std::size_t>(i)], i);
    for (std::size_t j = 0; j < frames_.size(); ++j) {
      contents_.Models3D.push_back(std::move(frameShapes_[j]));
      Link(*frames_[j], nCabinets + static_cast<int>(j));
    }
    for (std::size_t k = 0; k < ornaments_.size(); ++k) {
      // Ornaments are numbered from 0 within their own list and placed by that index, so an
      // ornament can share an ID and an X position with a cabinet.
      TModel3D& shape = *contents_.Ornaments3D[k];
      PlaceTemplate(shape, static_cast<int>(k));
      ornaments_[k]->Object3D = &shape;
      ornaments_[k]->ModelID = static_cast<int32_t>(k);
    }
  }

  template <class Model>
  void Link(Model& model, int slot) {
    // The slot is both the index into Models3D and the ModelID, so it must equal the mesh's
    // position in that list.
    TModel3D& shape = *contents_.Models3D[static_cast<std::size_t>(slot)];
    PlaceTemplate(shape, slot);
    model.Object3D = &shape;
    model.ModelID = slot;
  }

  TLibraryScanResult Install() {
    // This must run before the moves below, since it reads cabinets_, frames_ and contents_.
    NumberModels();
    // The counts are taken before the vectors are moved away.
    const TLibraryCounts counts{static_cast<int>(cabinets_.size()), static_cast<int>(frames_.size()),
                                static_cast<int>(contents_.TexturesList.size()),
                                static_cast<int>(contents_.SoundSystems.size()), static_cast<int>(ornaments_.size())};
    c_.Project.ModelsDetected->Assign(std::move(cabinets_));
    c_.Project.FramesDetected->Assign(std::move(frames_));
    c_.Project.OrnasDetected->OrnamentModel = std::move(ornaments_);
    c_.Library.Install(std::move(contents_));
    // Relinking runs after the registries hold the new models, so placed objects can be moved to
    // them.
    std::vector<TControl3D*> relinked = RelinkPlacedModels(c_.Project);
    Status(DoneStatusText(counts));
    c_.Library.Report().SetSummary(LibrarySummaryText(counts));
    // This is the scan's single notification, sent after the rows and the summary are final.
    c_.Library.Report().Changed();
    return {counts, std::move(relinked)};
  }

  TLibraryScanContext& c_;
  TLibraryContents contents_;
  TCheckContext check_;
  std::vector<std::shared_ptr<TCabModel>> cabinets_;
  std::vector<std::shared_ptr<TRigFrameModel>> frames_;
  std::vector<std::unique_ptr<TModel3D>> frameShapes_;
  std::vector<std::shared_ptr<TOrnaModel>> ornaments_;
};

}  // namespace

std::vector<std::filesystem::path> LibraryFiles(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const std::string wanted = Lower(extension);
  // The error_code overloads don't throw: a missing or unreadable folder sets ec and ends the
  // loop, giving an empty list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // For example, with ".cabinet", both "A.CABINET" and "a.cabinet" match, but "a.cab" does not.
    if (!wanted.empty() && Lower(it->path().extension().string()) != wanted) continue;
    files.push_back(it->path());
  }
  // Names are compared lowercased, so "b.rigging" sorts after "A.rigging".
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return Lower(a.filename().string()) < Lower(b.filename().string());
  });
  return files;
}

std::string DoneStatusText(const TLibraryCounts& n) {
  return "DONE!    Rigging Models: " + std::to_string(n.Riggings) + ";   Cabinets Models: " +
         std::to_string(n.Cabinets) + ";   Textures " + std::to_string(n.Textures) +
         ";   Sound Systems: " + std::to_string(n.SoundSystems) + ";   Ornaments: " + std::to_string(n.Ornaments);
}

std::string LibrarySummaryText(const TLibraryCounts& n) {
  return "Cabinets Available: " + std::to_string(n.Cabinets) + "      Riggings Available: " +
         std::to_string(n.Riggings) + "      Textures Available: " + std::to_string(n.Textures) +
         "      Sound Systems: " + std::to_string(n.SoundSystems) + "      Ornaments: " + std::to_string(n.Ornaments);
}

// Each call builds a fresh TScan, so no state carries over from one scan to the next.
TLibraryScanResult ReadLibraryFiles(TLibraryScanContext& context) { return TScan(context).Run(); }

}  // namespace lumira
