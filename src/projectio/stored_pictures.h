#pragma once
// The picture a zone read from a file names, found, dressed and shown.

namespace lumira {

class TMappingZone;
class TZones;

inline constexpr const char* kUserImageNotFound = "User image not found : ";

// A library texture missing from the library loses its name silently; a
// loaded picture that cannot be read says so and the zone keeps none.
// Files without a reference line get one across the picture's width, as
// long as the zone. The zone's frame shows the zone afterwards.
void LoadStoredPicture(TZones& zones, TMappingZone& zone, bool fileHasReference);

}  // namespace lumira
