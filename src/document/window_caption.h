#pragma once
// The main window's caption: the application caption with its version,
// the open project's file name, the version of the program that wrote the
// file, and a "*" while the project has unsaved changes. The caption
// listens to the document: it is drawn again whenever the modified flag or
// the file name changes.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene3d/notifier.h"

namespace lumira {

class TProjectDocument;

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

class TCaptionListener {
public:
  // draw receives the caption and the modified flag; held (optional) says
  // when a change of the modified flag must not be drawn (while a modal
  // window is up).
  using TDraw = std::function<void(const std::string& caption, bool modified)>;
  TCaptionListener(TProjectDocument& document, std::string preCaption, std::string fileVersion, TDraw draw,
                   std::function<bool()> held = {});

  std::string Caption() const;
  // The "(major.minor)" after the file name: the version that wrote the
  // file opened, or the running one after a save.
  void SetFileVersion(std::string fileVersion) { FFileVersion = std::move(fileVersion); }
  // Draws the caption now.
  void Draw() const;

private:
  const TProjectDocument& FDocument;
  std::string FPreCaption;
  std::string FFileVersion;
  TDraw FDraw;
  std::function<bool()> FHeld;
  TSubscription FSubscription;
};

}  // namespace lumira
