#pragma once
// Projects, venues and sound systems all begin with the program's
// signature, so one chosen where another kind is asked for (a project in
// Load Sound System) passes the signature and then reads as damaged. Such
// a file is named for what it is.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "files/file_status.h"

namespace lumira {

enum class TDocumentKind { Project, Venue, SoundSystem };

// The kind other than `asked` that a file of `bytes` reads whole as; none
// when it reads as none of them.
std::optional<TDocumentKind> OtherDocumentKind(std::span<const uint8_t> bytes, std::string_view softName,
                                               TDocumentKind asked);

// `failed`, the status of `file` read as `asked`: when the file was taken
// for damaged (or for an old one of `asked`) and reads whole as another
// kind, it is refused as that kind.
FileStatus NamedForWhatItIs(const FileStatus& failed, const std::filesystem::path& file, std::string_view softName,
                            TDocumentKind asked);

}  // namespace lumira
