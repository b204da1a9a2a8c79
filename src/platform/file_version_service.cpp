/*
 * Answers the version numbers compiled in from the LUMIRA_VERSION macros, so it never returns
 * nullopt.
 */
#include "platform/file_version_service.h"

#include "platform/program_version.h"

namespace lumira {

std::optional<FileVersion> BuiltInFileVersionService::ProgramFileVersion() {
  return FileVersion{LUMIRA_VERSION_MAJOR, LUMIRA_VERSION_MINOR,
                     LUMIRA_VERSION_PATCH, LUMIRA_VERSION_TWEAK};
}

}  // namespace lumira
