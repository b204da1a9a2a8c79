#pragma once
// The picture a zone read from a file names, found, dressed and shown.

namespace lumira {

class TMappingZone;
class TZones;

inline constexpr const char* kUserImageNotFound = "User image not found : ";
inline constexpr const char* kUserImageNotRead = "User image could not be read : ";

// A library texture missing from the library loses its name silently; a
// loaded picture that is missing, or that exists but cannot be read as a
// picture, says which (and why) and the zone keeps none. A zone that names
// no picture is not looked up.
// Files without a reference line get one across the picture's width, as
// long as the zone. The zone's frame shows the zone afterwards.
void LoadStoredPicture(TZones& zones, TMappingZone& zone, bool fileHasReference);

}  // namespace lumira
