/*
 * Builds the main window's caption and redraws it as the project document changes. The free
 * functions join the pieces: "App v3.1", the path "C:\p\room.prj" and "(3.1)" with the project
 * modified give "App v3.1   -  room.prj(3.1)*". TCaptionListener keeps the fixed pieces and a draw
 * callback, and subscribes in its constructor. Each draw rebuilds the caption from the document's
 * current file name and modified flag.
 */
#include "document/window_caption.h"

#include <utility>

#include "document/project_document.h"

namespace lumira {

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
  // Either separator counts, and the last one found wins; a path with neither is already a bare
  // file name and is returned whole.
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

TCaptionListener::TCaptionListener(TProjectDocument& document, std::string preCaption, std::string fileVersion,
                                   TDraw draw, std::function<bool()> held)
    : FDocument(document),
      FPreCaption(std::move(preCaption)),
      FFileVersion(std::move(fileVersion)),
      FDraw(std::move(draw)),
      FHeld(std::move(held)) {
  // A file-name change is always drawn. A modified-flag change is skipped while held returns true;
  // an empty held never holds it back.
  FSubscription = document.Subscribe([this](const TChange& change) {
    if (change.Kind == TChangeKind::FileNameChanged) Draw();
    if (change.Kind == TChangeKind::ProjectModified && !(FHeld && FHeld())) Draw();
  });
}

std::string TCaptionListener::Caption() const {
  return MakeMainCaption(FPreCaption, FDocument.ActiveProjectFileName(), FFileVersion, FDocument.IsProjectModified());
}

void TCaptionListener::Draw() const {
  if (FDraw) FDraw(Caption(), FDocument.IsProjectModified());
}

}  // namespace lumira
