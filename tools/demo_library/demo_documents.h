#pragma once
// The document files of the demo library: a sound system, a venue and a
// project template, all using the demo models by name.

#include "demo_models.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"

namespace lumira::demo {

inline constexpr const char* kSoftwareName = "Lumira3D";

Named<rSystemFile> DemoSoundSystem();
Named<rVenueFile> DemoVenue();
Named<rProjectFile> DemoTemplate();

}  // namespace lumira::demo
