#pragma once
// Names read from files (a zone's, a model's, a picture's) are shown in
// messages; a damaged or made-up file may give them control characters
// (NUL bytes, carriage returns) that a dialog draws as boxes or breaks
// lines on, or marks that turn the message's text around. Every message
// that quotes such a name shows it through these.

#include <string>
#include <string_view>

namespace lumira {

// `name` (UTF-8) as printable text: control characters, line and
// paragraph separators, direction marks and invisible format marks are
// left out, a run of them between shown characters leaving one space
// (so that a line break between two words still parts them); malformed
// UTF-8 becomes the replacement character. Spaces stay as they are.
std::string PrintableName(std::string_view name);

// PrintableName between double quotes: "name".
std::string QuotedName(std::string_view name);

}  // namespace lumira
