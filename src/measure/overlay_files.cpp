/*
 * Runs the overlay save and import commands. Each command asks for a file name through a dialog,
 * then hands off to ExportOverlays or ImportOverlays. Export first builds the whole file record
 * with BuildOverlayFile and shows its refusal text without writing; only then is the file written
 * under an hourglass cursor, with the status label reporting the start and the end. Import reads
 * the file, checks that the document has room for all its overlays, then adds each one through
 * TOverlays so that it gets a row and curves.
 */
#include "measure/overlay_files.h"

#include "document/host_services.h"
#include "document/object_bound.h"
#include "engine/progress_reporting.h"
#include "identity/app_identity.h"
#include "measure/overlay_records.h"
#include "measure/overlays.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "scene/smart_cursor.h"

namespace lumira {

TOverlayFiles::TOverlayFiles(const TEditorContext& context, TOverlays& overlays, TAppVersion version)
    : context_(context), overlays_(overlays), version_(std::move(version)) {}

void TOverlayFiles::SaveOverlayActionExecute() {
  const TAppIdentity& identity = context_.Host.Identity();
  TSaveDialogRequest request;
  request.Filter = identity.OverlayFileFilter;
  request.Extension = identity.OverlayFileExt;
  request.InitialDir = context_.Host.ActualFolder();
  const TFileDialogResult chosen = SaveFileDialog(request);
  if (!chosen.Accepted) return;
  // The ticked overlays go in project order; an empty tick list still goes to ExportOverlays.
  ExportOverlays(chosen.FileName(), overlays_.TickedOverlays());
}

bool TOverlayFiles::ExportOverlays(const std::string& fileName, std::span<TOverlay* const> overlays) {
  IStatusLabel& status = context_.Host.StatusLabel();
  status.SetText("Exporting Overlays: " + fileName);
  rOverlayFile file;
  // The refusal is an empty text when the overlays fit; for example, 256 ticked overlays give the
  // too-many message, and no file is touched.
  if (const std::string refusal = BuildOverlayFile(overlays, context_.Host.Identity().SoftwareName, version_, file);
      !refusal.empty()) {
    ShowWarning(refusal);
    return false;
  }
  FileStatus written;
  {
    // The hourglass shows only while the file is written; if writing fails, the status label keeps
    // the exporting text.
    const ISmartCursorRef busy = TSmartCursor::HourGlass();
    written = SaveOverlayFile(fileName, file);
    TSmartCursor::Default();
  }
  if (!written) {
    MessageDlg("The overlays could not be saved to " + fileName + ": " + written.Message(), TMsgDlgType::mtError,
               TMsgDlgButtons::mbOK);
    return false;
  }
  status.SetText("Exported Overlay: " + fileName);
  return true;
}

void TOverlayFiles::ImportOverlayActionExecute() {
  TOpenDialogRequest request;
  request.Filter = context_.Host.Identity().OverlayFileFilter;
  request.InitialDir = context_.Host.ActualFolder();
  request.FileMustExist = true;
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (!chosen.Accepted) return;
  // Memory figures are refreshed only when overlays were added.
  if (ImportOverlays(chosen.FileName())) context_.Host.ShowMemoryInfo();
}

bool TOverlayFiles::ImportOverlays(const std::string& fileName) {
  rOverlayFile file;
  const FileStatus read = LoadOverlayFile(fileName, file, context_.Host.Identity().SoftwareName);
  if (!read) {
    // A file of another program says nothing; a damaged one says so.
    if (!read.Message().empty()) ShowWarning("The overlay file cannot be read: " + read.Message());
    return false;
  }
  const auto overlays = static_cast<int64_t>(file.Overlays.size());
  // Each overlay counts once as an object and once as an overlay, so a file of 3 overlays asks
  // room for 3 of each; a refusal adds none.
  if (!RoomFor(context_.Document, {.Objects = overlays, .Overlays = overlays})) return false;
  for (const rPRJOverlay& stored : file.Overlays) AddOverlayFromFile(stored);
  return true;
}

TOverlay* TOverlayFiles::AddOverlayFromFile(const rPRJOverlay& stored) {
  TOverlay* overlay = overlays_.AddOverlay(StoredCurve(stored.MagData), StoredCurve(stored.PhaseData), stored.Color,
                                           false, stored.Name.Text(), stored.Visible != 0, false);
  // The number is taken from the project's overlay count, read after AddOverlay has added this
  // overlay.
  overlay->IDnumber = context_.Project.NOverlays();
  overlays_.View().ShowOverlay(overlay);
  return overlay;
}

}  // namespace lumira
