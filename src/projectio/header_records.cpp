// The header of the document files.
#include "projectio/header_records.h"

#include <string>

namespace lumira {

// All four parts are checked before the header is touched, so a failure leaves it unchanged. A
// version of {1, 2, 300, 0} fails and names 300.
FileStatus FillHeader(rPRJHeaderFile& header, std::string_view softName, const TProgramVersion& version,
                      int fileMajor, int fileMinor) {
  for (const int part : version) {
    if (part < 0 || part > 255) {
      return FileStatus::InvalidData("the program's version " + std::to_string(part) +
                                     " does not fit the file header");
    }
  }
  header = rPRJHeaderFile{};
  header.SoftType.SetText(softName);
  header.FileMajorVer.Set(fileMajor);
  header.FileMinorVer.Set(fileMinor);
  header.MajorVersion = static_cast<uint8_t>(version[0]);
  header.MinorVersion = static_cast<uint8_t>(version[1]);
  header.ReleaseVersion = static_cast<uint8_t>(version[2]);
  header.BuildVersion = static_cast<uint8_t>(version[3]);
  return FileStatus::Ok();
}

// Only the program's major and minor parts are shown, so 3, 1, 7, 12 gives "(3.1)".
std::string FileVersionText(const rPRJHeaderFile& header) {
  return "(" + std::to_string(header.MajorVersion) + "." + std::to_string(header.MinorVersion) + ")";
}

}  // namespace lumira
