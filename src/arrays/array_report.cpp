/*
 * Turns one line array into report lines and saves them through a save dialog. The lines are a
 * header with the array's position and an identity of the project's first array, then a rule of 51
 * dashes, then for each frame, cabinet or TZeDummy its class name and X, Y and Z, each block
 * followed by a "|" line. SaveArrayReport joins the lines with CR LF and writes them with
 * SaveFileAtomically.
 */
#include "arrays/array_report.h"

#include <cstdint>
#include <cstdio>

#include "files/file_io.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/file_dialogs.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// A single-precision coordinate in the shortest general form.
std::string Coordinate(float value) { return FormatGeneral(static_cast<double>(value)); }

// Where the element stands: its 3D object's position, else its own.
TPoint3D ShownPosition(const TControl3D& element) {
  const TControl3D* object = nullptr;
  // Both casts are tried in turn, so when both match, the TArrayElement link is the one used.
  if (const auto* cabinet = dynamic_cast<const TCabinet*>(&element)) object = cabinet->GraphicalObject;
  if (const auto* other = dynamic_cast<const TArrayElement*>(&element)) object = other->GraphicalObject;
  return object != nullptr ? object->Position() : element.Position();
}

// Eight hexadecimal digits naming the project's first array while the
// program runs.
std::string FirstArrayIdentity(const TAcousticProject& project) {
  // The identity is the address of the first array, so it changes from run to run; a project
  // without arrays gives 00000000.
  const auto identity = project.CabArrays.empty()
                            ? std::uintptr_t{0}
                            : reinterpret_cast<std::uintptr_t>(project.CabArrays.front().get());
  char text[9];
  // Only the low 32 bits are kept, so the text is always eight digits: an address of
  // 0x7F1234ABCDEF prints as 34ABCDEF.
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(identity & 0xFFFFFFFFu));
  return text;
}

}  // namespace

std::string ArrayReportFileName(const TCabArray& array) {
  return "Array " + std::to_string(array.NumberID) + " report.txt";
}

std::vector<std::string> ArrayReportLines(const TCabArray& array, const TAcousticProject& project) {
  const TPoint3D p = array.Position();
  std::vector<std::string> lines{"Array " + std::to_string(array.NumberID) + " REPORT  :   pos X:" +
                                     Coordinate(p.X) + " Y:" + Coordinate(p.Y) + " Z:" + Coordinate(p.Z),
                                 "Pointer: $" + FirstArrayIdentity(project), std::string(51, '-')};
  for (std::size_t i = 0; i < array.ArrayList.size(); ++i) {
    const TControl3D& element = *array.ArrayList[i];
    const std::string_view kind = element.ClassName();
    // Other classes are skipped, but the numbering uses the list index, so skipped entries leave
    // gaps such as 0, 2, 3.
    if (kind != "TRiggingFrame" && kind != "TCabinet" && kind != "TZeDummy") continue;
    const TPoint3D at = ShownPosition(element);
    const std::string n = std::to_string(i);
    lines.push_back(n + ": " + std::string(kind));
    lines.push_back(n + ": pos X : " + Coordinate(at.X));
    lines.push_back(n + ": pos Y : " + Coordinate(at.Y));
    lines.push_back(n + ": pos Z : " + Coordinate(at.Z));
    lines.push_back("|");
  }
  return lines;
}

void SaveArrayReport(const TCabArray& array, const TAcousticProject& project) {
  TSaveDialogRequest request;
  request.Filter = "txt |*.txt";
  request.FileName = ArrayReportFileName(array);
  request.Extension = ".txt";
  const TFileDialogResult chosen = SaveFileDialog(request);
  // A cancelled dialog or an empty file name returns before anything is built or written.
  if (!chosen.Accepted || chosen.FileName().empty()) return;
  std::string text;
  for (const std::string& line : ArrayReportLines(array, project)) text += line + "\r\n";
  // The bytes are the string's characters exactly as they are, with no conversion.
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  (void)SaveFileAtomically(chosen.FileName(), bytes);
}

}  // namespace lumira
