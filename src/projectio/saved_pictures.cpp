// The zone pictures a save puts beside its file.
#include "projectio/saved_pictures.h"

#include <system_error>

#include "files/file_io.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"
#include "platform/picture_decoder.h"
#include "platform/printable_text.h"
#include "platform/scene3d/bitmap.h"
#include "projectio/zone_records.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// Makes the picture's path absolute, then compares its parent folder with `folder`, both made
// canonical as far as they exist. Any filesystem error gives false, so `Add` then reads and copies
// the picture as if it came from elsewhere.
bool InFolder(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path parent = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
  return !ec && parent == fs::weakly_canonical(folder, ec) && !ec;
}

// Number 1 keeps the bare name. Later numbers go before the extension: "plan.png" with 3 gives
// "plan (3).png".
std::string NameWithNumber(const fs::path& bare, int n) {
  if (n == 1) return bare.string();
  return bare.stem().string() + " (" + std::to_string(n) + ")" + bare.extension().string();
}

}  // namespace

// Nothing on disk is touched here; `Add` makes the folder only when a picture has to be copied.
TSavedPictures::TSavedPictures(fs::path folder) : folder_(std::move(folder)) {}

TSavedPictures::~TSavedPictures() {
  if (!kept_) TakeBack();
}

// A name no other picture of this save holds, whose place in the folder is
// free or holds a regular file with these very bytes; anything else there
// (another picture, a link, a pipe) is left alone.
std::string TSavedPictures::FreeName(const fs::path& source, const std::vector<uint8_t>& bytes) const {
  const fs::path bare = source.filename();
  // Tries 1, 2, 3 and so on until a name fits. A name already given in this save is skipped even
  // when its bytes match, so two zones loading one file get "a.png" and "a (2).png".
  for (int n = 1;; ++n) {
    const std::string name = NameWithNumber(bare, n);
    if (used_.contains(name)) continue;
    std::error_code ec;
    // `symlink_status` does not follow links, so a link at this name counts as taken and is never
    // written through.
    if (fs::symlink_status(folder_ / name, ec).type() == fs::file_type::not_found) return name;
    std::vector<uint8_t> there;
    // A taken name is reused only when a regular file there, read without following links, holds
    // exactly these bytes.
    if (ReadPictureBytes(folder_ / name, there, TLinks::Refuse) == TPictureFile::Read && there == bytes) return name;
  }
}

FileStatus TSavedPictures::MakeFolder() {
  std::error_code ec;
  // `create_directory` is true only when this call made the folder; `madeFolder_` lets `TakeBack`
  // remove only a folder this save made.
  if (fs::create_directory(folder_, ec)) {
    madeFolder_ = true;
    return FileStatus::Ok();
  }
  // An existing directory is fine; a file of that name, or a failure, gives IOError.
  if (fs::is_directory(folder_, ec)) return FileStatus::Ok();
  return FileStatus::IOError("cannot create the picture folder \"" + folder_.string() + "\"");
}

FileStatus TSavedPictures::Add(const std::string& zoneName, const fs::path& picture, std::string& storedName) {
  storedName.clear();
  if (InFolder(picture, folder_)) {
    storedName = picture.filename().string();  // already there: never copied onto itself
    used_.insert(storedName);
    return FileStatus::Ok();
  }
  std::vector<uint8_t> bytes;
  TPictureFile read = ReadPictureBytes(picture, bytes, TLinks::Refuse);
  TBitmap decoded;
  // A file that reads but does not decode is treated as not a picture, so it is kept out and
  // listed rather than copied.
  if (read == TPictureFile::Read && !DecodePicture(bytes, decoded)) read = TPictureFile::NotAPicture;
  if (read != TPictureFile::Read) {
    keptOut_.push_back("zone " + QuotedName(zoneName) + ": " + picture.filename().string() + " (" + PictureFileProblem(read) +
                       ")");
    // Keeping a picture out does not fail the save; `storedName` stays empty.
    return FileStatus::Ok();
  }
  if (FileStatus folder = MakeFolder(); !folder) return folder;
  const std::string name = FreeName(picture, bytes);
  used_.insert(name);
  const fs::path target = folder_ / name;
  std::error_code ec;
  // `FreeName` returns an existing name only when the same bytes are there. That file is not this
  // save's copy, so it stays out of `added_` and survives `TakeBack`.
  if (fs::exists(target, ec)) {
    storedName = name;  // these very bytes are there already
    return FileStatus::Ok();
  }
  // On failure the copies already added are removed by the destructor, since `Keep` was never
  // called.
  if (FileStatus written = SaveFileAtomically(target, bytes); !written) return written;
  added_.push_back(target);
  storedName = name;
  return FileStatus::Ok();
}

void TSavedPictures::Keep() {
  kept_ = true;
  // All kept-out pictures go into one warning, one line each under `kPicturesKeptOut`.
  if (keptOut_.empty()) return;
  std::string text = kPicturesKeptOut;
  for (const std::string& line : keptOut_) text += "\n" + line;
  ShowWarning(text);
}

void TSavedPictures::TakeBack() {
  std::error_code ec;
  // Errors are ignored: a copy that cannot be removed is left and the rest are still tried.
  for (const fs::path& copy : added_) fs::remove(copy, ec);
  if (madeFolder_) fs::remove(folder_, ec);  // only when empty again
}

FileStatus CopyZonePictures(const TAcousticProject& project, TSavedPictures& pictures,
                            std::vector<rPRJMappingZone>& records) {
  // Stops at the shorter of the two lists; zones or records past it are left as they are.
  for (std::size_t i = 0; i < project.MappingZones.size() && i < records.size(); ++i) {
    const TMappingZone& zone = *project.MappingZones[i];
    if (zone.ImageTextureType != TTextureType::zeaLoadedImage || zone.ImageTexturePath.empty()) continue;
    std::string name;
    if (FileStatus added = pictures.Add(zone.Name, zone.ImageTexturePath, name); !added) return added;
    records[i].ImageFileName.SetText(name);
    // With no picture stored, the record is saved as a colour zone, so it names no missing file.
    if (name.empty()) records[i].ImageTextureType = static_cast<uint8_t>(TTextureType::zeaColor);
  }
  return FileStatus::Ok();
}

FileStatus SaveWithPictures(const TAcousticProject& project, const fs::path& file,
                            std::vector<rPRJMappingZone>& records, const std::function<FileStatus()>& write) {
  // `pictures` lives only for this call. Every early return destroys it without `Keep`, which
  // takes the copies back.
  TSavedPictures pictures(PictureFolderOf(file));
  if (FileStatus copied = CopyZonePictures(project, pictures, records); !copied) return copied;
  // The file is written after the copying, so `records` already hold the stored names when `write`
  // runs.
  if (FileStatus written = write(); !written) return written;
  pictures.Keep();
  return FileStatus::Ok();
}

}  // namespace lumira
