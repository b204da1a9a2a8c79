/*
 * Builds the pieces of the main window's caption from version strings and the project path.
 */
#include "mainwindow/window/window_caption.h"

namespace lumira {

// Example: "App", "2", "5" give "App v2.5".
std::string MakePreCaption(std::string_view appCaption, std::string_view major, std::string_view minor) {
  std::string text(appCaption);
  text += " v";
  text += major;
  text += ".";
  text += minor;
  return text;
}

std::string MakeFileVersionText(std::string_view major, std::string_view minor) {
  std::string text = "(";
  text += major;
  text += ".";
  text += minor;
  text += ")";
  return text;
}

std::string_view FileNamePart(std::string_view path) {
  // Example: "C:\\a/b.prj" gives "b.prj". A path with no separator is returned whole, and a
  // trailing separator gives an empty name.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string MakeMainCaption(std::string_view preCaption, std::string_view projectFileName,
                            std::string_view fileVersion, bool modified) {
  std::string text(preCaption);
  text += "   -  ";
  text += FileNamePart(projectFileName);
  text += fileVersion;
  if (modified) text += "*";
  return text;
}

}  // namespace lumira
