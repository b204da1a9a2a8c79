#pragma once
// A library sound system as the picker lists it: its name, description and
// picture, taken from its file record.

#include <string>
#include <string_view>

#include "files/system_files.h"
#include "library/model_library.h"

namespace lumira {

// Name, description and picture of a read system file; the picture stays
// empty when the file has none or it does not decode ("Invalid Image
// format" is shown then). A record of another program gives only the file
// name.
TLibrarySoundSystem LoadImageFromBytes(const rSystemFile& record, std::string_view softwareName,
                                       std::string fileName);

}  // namespace lumira
