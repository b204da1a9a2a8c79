/*
 * Saves settings text in two steps. When the TIniOriginal record asks for it, the existing file is
 * first copied to "<name>.bak"; only then is the file replaced atomically. SaveIniText adds
 * logging of any failure.
 */
#include "settings/ini_save.h"

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

#include "files/file_io.h"
#include "platform/logger.h"

namespace lumira {
namespace {

FileStatus KeepOriginal(const std::filesystem::path& file, size_t skippedLines) {
  namespace fs = std::filesystem;
  fs::path copy = file;
  copy += ".bak";
  std::error_code error;
  if (!fs::exists(file, error)) return FileStatus::Ok();  // nothing left to keep
  // Overwrites any older .bak with the file as it is now.
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
  const std::string lines =
      std::to_string(skippedLines) + " lines of \"" + file.string() + "\" could not be read";
  if (error) {
    Logger::Log(lines + " and no copy could be kept as \"" + copy.string() +
                "\"; the file is not overwritten");
    return FileStatus::IOError("cannot keep a copy of \"" + file.string() + "\"");
  }
  Logger::Log(lines + "; the file as it was is kept as \"" + copy.string() + "\"");
  return FileStatus::Ok();
}

FileStatus SaveText(const std::filesystem::path& file, std::string_view text,
                    TIniOriginal& original) {
  if (original.keep) {
    FileStatus kept = KeepOriginal(file, original.skippedLines);
    if (!kept) return kept;
    // keep is cleared only after the copy succeeds. A failed copy is therefore tried again on the
    // next save, and no save writes the file before that copy exists.
    original.keep = false;
  }
  return SaveFileAtomically(
      file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

FileStatus SaveIniText(const std::filesystem::path& file, std::string_view text,
                       TIniOriginal& original) {
  FileStatus status = SaveText(file, text, original);
  if (!status) Logger::Log("the settings were not saved: " + status.Message());
  return status;
}

}  // namespace lumira
