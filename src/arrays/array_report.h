#pragma once
// The plain-text report of a line array (developer mode): the array's
// position, an identity of the project's first array, and the scene
// position of every rigging frame, cabinet and spacer of its chain.

#include <string>
#include <vector>

namespace lumira {

class TAcousticProject;
class TCabArray;

// "Array n report.txt".
std::string ArrayReportFileName(const TCabArray& array);
std::vector<std::string> ArrayReportLines(const TCabArray& array, const TAcousticProject& project);
// Asks for the file (a ".txt" name) and writes the lines, each ending in
// CR LF; a cancelled dialog or a failed write leaves nothing behind and
// says nothing.
void SaveArrayReport(const TCabArray& array, const TAcousticProject& project);

}  // namespace lumira
