#pragma once
// The main window's caption: the application caption with its version,
// the open project's file name, the version of the program that wrote the
// file, and a "*" while the project has unsaved changes.

#include <string>
#include <string_view>

namespace lumira {

// "<caption> v<major>.<minor>": the part before the project name.
std::string MakePreCaption(std::string_view appCaption, std::string_view major, std::string_view minor);

// "(<major>.<minor>)": written after the file name.
std::string MakeFileVersionText(std::string_view major, std::string_view minor);

// The file name part of a path; both '/' and '\' separate folders, since
// stored paths may come from either kind of system.
std::string_view FileNamePart(std::string_view path);

// preCaption + "   -  " + file name + fileVersion + ("*" when modified).
std::string MakeMainCaption(std::string_view preCaption, std::string_view projectFileName,
                            std::string_view fileVersion, bool modified);

}  // namespace lumira
