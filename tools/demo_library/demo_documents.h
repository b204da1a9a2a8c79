#pragma once
// The document files of the demo library: a sound system, a venue and a
// project template, all using the demo models by name.

#include <string_view>

#include "demo_models.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"

namespace lumira::demo {

inline constexpr const char* kSoftwareName = "Lumira3D";

// One element of a line array, cluster or column of the demo models: a
// cabinet (className "TCabinet") plays its model's first preset through no
// process; a frame or spacer has neither. `splay` in degrees.
rPRJArrayItem ArrayItem(std::string_view className, std::string_view model, float splay);

Named<rSystemFile> DemoSoundSystem();
Named<rVenueFile> DemoVenue();
Named<rProjectFile> DemoTemplate();

}  // namespace lumira::demo
