/*
 * Builds the demo library's files in memory and can write them under a root folder.
 * BuildDemoLibrary passes each demo record, with its encoder, to a LibraryBuilder that appends the
 * encoded bytes to the caller's vector; texture pictures go in as raw bytes. After the first
 * failed encode the builder ignores every later add. On any failure, whether an encode error or an
 * exception thrown while the records are built, the vector is emptied and the error returned.
 * WriteDemoLibrary builds first, then creates each folder and saves each file in list order,
 * stopping at the first I/O error.
 */
#include "demo_library.h"

#include <exception>
#include <system_error>

#include "demo_documents.h"
#include "demo_models.h"
#include "demo_pictures.h"
#include "files/byte_writer.h"
#include "files/file_io.h"

namespace lumira::demo {
namespace {

class LibraryBuilder {
public:
  explicit LibraryBuilder(std::vector<DemoFile>& files) : files_(files) {}

  // Encodes one record with its writer; the first failure is kept.
  template <class Rec, class Encode>
  void Add(const char* folder, const Named<Rec>& named, Encode encode) {
    // Once status_ holds a failure, every later add returns here, so the status keeps the first
    // error, prefixed with that record's file name.
    if (!status_) return;
    ByteWriter out;
    if (FileStatus s = encode(named.Record, out); !s) {
      status_ = FileStatus::InvalidData(named.FileName + ": " + s.Message());
      return;
    }
    files_.push_back({folder, named.FileName, out.Bytes()});
  }

  void AddBytes(const char* folder, std::string name, std::vector<uint8_t> bytes) {
    // Raw bytes are appended only while no encode has failed, the same rule as Add.
    if (status_) files_.push_back({folder, std::move(name), std::move(bytes)});
  }

  const FileStatus& Status() const { return status_; }

private:
  std::vector<DemoFile>& files_;
  FileStatus status_;
};

// Wraps EncodeModelFile as a plain callable for one record type, so Add can take it for the frame
// and ornament records as it takes the other encoders.
template <class Rec>
FileStatus EncodeModel(const Rec& rec, ByteWriter& out) {
  return EncodeModelFile(rec, out);
}

}  // namespace

FileStatus BuildDemoLibrary(std::vector<DemoFile>& files) {
  // Emptied first so the vector never mixes these files with those of an earlier build.
  files.clear();
  try {
    LibraryBuilder b(files);
    for (const auto& c : DemoCabinets()) b.Add("Cabinets", c, EncodeCabinetFile);
    for (const auto& r : DemoRiggings()) b.Add("Riggings", r, EncodeModel<rFrameFile>);
    for (const auto& o : DemoOrnaments()) b.Add("Ornaments", o, EncodeModel<rOrnamentFile>);
    b.AddBytes("Textures", "Demo Checker.png", CheckerTexture(64, 8));
    b.AddBytes("Textures", "Demo Wood.png", WoodTexture(64));
    b.Add("SoundSystems", DemoSoundSystem(), EncodeSystemFile);
    b.Add("Templates", DemoVenue(), EncodeVenueFile);
    b.Add("Templates", DemoTemplate(), EncodeProjectFile);
    // A failed encode leaves a partial list, so it is discarded and the caller gets files only on
    // success.
    if (!b.Status()) files.clear();
    return b.Status();
  } catch (const std::exception& e) {  // a model that cannot be built
    files.clear();
    return FileStatus::InvalidData(e.what());
  }
}

// `written` may be null; a path is appended only after its file has been saved, so on an early
// return it lists exactly the files already on disk.
FileStatus WriteDemoLibrary(const std::filesystem::path& root,
                            std::vector<std::filesystem::path>* written) {
  std::vector<DemoFile> files;
  if (FileStatus s = BuildDemoLibrary(files); !s) return s;
  for (const DemoFile& f : files) {
    const auto folder = root / f.Folder;
    std::error_code ec;
    // The error_code overload turns a failure into an IOError naming the folder instead of
    // throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) return FileStatus::IOError(folder.string() + ": " + ec.message());
    if (FileStatus s = SaveFileAtomically(folder / f.Name, f.Bytes); !s) return s;
    if (written != nullptr) written->push_back(folder / f.Name);
  }
  return FileStatus::Ok();
}

}  // namespace lumira::demo
