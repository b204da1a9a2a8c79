#pragma once
// TOverlayFiles: "Save Overlay" and "Import Overlay": the ticked overlays
// written to an ".overlay" file, and every overlay of such a file added to
// the project. Saving changes nothing of the project (its modified flag,
// the start folder and the recent files stay); a save the file cannot hold
// is refused with a message before anything is written, and a save that
// fails leaves the old file as it was.

#include <span>
#include <string>

#include "document/editor_context.h"
#include "identity/app_version.h"

namespace lumira {

class TOverlay;
class TOverlays;
struct rPRJOverlay;

class TOverlayFiles {
public:
  TOverlayFiles(const TEditorContext& context, TOverlays& overlays, TAppVersion version);

  // The save dialog, then the ticked overlays (possibly none) exported.
  void SaveOverlayActionExecute();
  // The open dialog, then every overlay of the file added; a file of
  // another program is ignored.
  void ImportOverlayActionExecute();

  // True when the file was written.
  bool ExportOverlays(const std::string& fileName, std::span<TOverlay* const> overlays);
  // One stored overlay added and shown; it is numbered by its place.
  TOverlay* AddOverlayFromFile(const rPRJOverlay& stored);
  // Every overlay of a file; false (nothing added) when it was refused.
  bool ImportOverlays(const std::string& fileName);

private:
  TEditorContext context_;
  TOverlays& overlays_;
  TAppVersion version_;
};

}  // namespace lumira
