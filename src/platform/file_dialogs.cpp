/*
 * Forwards open dialogs to the installed file-dialog service. Save dialogs go through a loop that
 * applies the expected extension and then asks before replacing an existing file. Without a
 * windowed service, the unattended one logs the filter and returns a cancelled result that keeps
 * the requested filter index.
 */
#include "platform/file_dialogs.h"

#include <filesystem>
#include <system_error>

#include "platform/dialogs.h"
#include "platform/file_filters.h"
#include "platform/logger.h"

namespace lumira {
namespace {

// Used while no windowed service is installed: nobody can choose a file.
class TUnattendedFileDialogs final : public TFileDialogService {
public:
  TFileDialogResult ShowOpenDialog(const TOpenDialogRequest& request) override {
    Logger::Log("Open dialog (unattended): " + request.Filter);
    return {false, {}, request.FilterIndex};
  }
  TFileDialogResult ShowSaveDialog(const TSaveDialogRequest& request) override {
    Logger::Log("Save dialog (unattended): " + request.Filter);
    return {false, {}, request.FilterIndex};
  }
};

bool Exists(const std::string& fileName) {
  std::error_code error;
  // This overload does not throw: a path that cannot be checked counts as absent, so no replace
  // question is asked.
  return std::filesystem::exists(std::filesystem::path(fileName), error);
}

bool ReplaceConfirmed(const std::string& fileName) {
  // Anything but Yes is a refusal, so the unattended service's cautious mrNo keeps the existing
  // file.
  return AskYesNo(OverwriteQuestion(fileName), TMsgDlgType::mtWarning, TModalResult::mrNo) ==
         TModalResult::mrYes;
}

}  // namespace

TServiceSlot<TFileDialogService>& FileDialogServiceSlot() {
  static TUnattendedFileDialogs unattended;
  static TServiceSlot<TFileDialogService> slot(unattended);
  return slot;
}

TFileDialogResult OpenFileDialog(const TOpenDialogRequest& request) {
  return FileDialogs().ShowOpenDialog(request);
}

TFileDialogResult SaveFileDialog(const TSaveDialogRequest& request, std::string* chosenName) {
  TSaveDialogRequest ask = request;
  for (;;) {
    TFileDialogResult chosen = FileDialogs().ShowSaveDialog(ask);
    if (!chosen.Accepted || chosen.FileNames.empty()) return {false, {}, chosen.FilterIndex};
    if (chosenName != nullptr) *chosenName = chosen.FileName();
    // Uses the original request's extension: "show" with ".venue" becomes "show.venue" before the
    // existence check.
    const std::string fileName = WithExpectedExtension(chosen.FileName(), request.Extension);
    chosen.FileNames = {fileName};
    if (!request.OverwritePrompt || !Exists(fileName) || ReplaceConfirmed(fileName)) return chosen;
    // After No, the dialog reopens proposing the final name and the last filter used. The loop
    // ends only on a cancel or on a name that may be written.
    ask.FileName = fileName;
    ask.FilterIndex = chosen.FilterIndex;
  }
}

std::string OverwriteQuestion(const std::string& fileName) {
  const std::string bareName = std::filesystem::path(fileName).filename().string();
  return bareName + " already exists.\nDo you want to replace it?";
}

}  // namespace lumira
