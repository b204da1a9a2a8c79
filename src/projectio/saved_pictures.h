#pragma once
// The zone pictures a save puts into the picture folder beside its file
// (one level, made when missing), so that the folder travels with it.
//
// A picture is copied only when it is a regular file, not a link, that
// decodes as a picture: any other (a link, a device, a missing or broken
// file) is kept out of the saved file and named to the user, so a save
// never copies what a link points to. Each copy is written beside its
// final name and renamed into place, and a name already held by another
// file or link is never written through. A copy that cannot be written
// fails the save; until the save is kept, the copies it added and a folder
// it made are taken back, so a failed save leaves the folder as it was.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/file_status.h"
#include "files/scene_records.h"

namespace lumira {

class TAcousticProject;

class TSavedPictures {
public:
  explicit TSavedPictures(std::filesystem::path folder);
  // Takes the copies back unless the save was kept.
  ~TSavedPictures();
  TSavedPictures(const TSavedPictures&) = delete;
  TSavedPictures& operator=(const TSavedPictures&) = delete;

  // Puts a picture into the folder and gives the name the record stores: a
  // picture already in the folder keeps its name; a different picture of a
  // name in use gets "name (n).ext"; empty when the picture is kept out.
  // IOError when the folder or the copy cannot be written.
  FileStatus Add(const std::string& zoneName, const std::filesystem::path& picture, std::string& storedName);

  // The save is complete: the copies stay, and the user is told which
  // pictures were kept out.
  void Keep();

  const std::vector<std::string>& KeptOut() const { return keptOut_; }

private:
  std::string FreeName(const std::filesystem::path& source, const std::vector<uint8_t>& bytes) const;
  FileStatus MakeFolder();
  void TakeBack();

  std::filesystem::path folder_;
  bool madeFolder_ = false;
  bool kept_ = false;
  std::set<std::string> used_;
  std::vector<std::filesystem::path> added_;
  std::vector<std::string> keptOut_;
};

inline constexpr const char* kPicturesKeptOut = "These pictures were not saved with the file:";

// Each zone's loaded picture through `pictures`, under the name its record
// (same order as the project's zones) then stores; a record whose picture
// is kept out keeps no picture (a colour zone).
FileStatus CopyZonePictures(const TAcousticProject& project, TSavedPictures& pictures,
                            std::vector<rPRJMappingZone>& records);

// A save of `file` with its zones' pictures: the pictures into the file's
// picture folder, their names into `records`, then `write` writes the
// file; the copies stay only when it did.
FileStatus SaveWithPictures(const TAcousticProject& project, const std::filesystem::path& file,
                            std::vector<rPRJMappingZone>& records, const std::function<FileStatus()>& write);

}  // namespace lumira
