#pragma once
// Open and save dialogs as a platform service. The application installs
// its windowed implementation; without one, nobody can choose, so every
// dialog is cancelled (and logged).
//
// Callers go through OpenFileDialog and SaveFileDialog: the save flow puts
// the expected extension on the chosen name first and only then asks
// whether to replace an existing file, so the question is about the file
// that will really be written.

#include <string>
#include <vector>

#include "platform/service_slot.h"

namespace lumira {

struct TOpenDialogRequest {
  std::string Title;        // empty: the platform's own caption
  std::string Filter;       // "Venue File|*.venue|All|*.*"
  int FilterIndex = 0;      // the filter shown first, counted from 0
  std::string InitialDir;   // empty: the platform's choice
  std::string FileName;     // proposed name
  bool MultiSelect = false;
  bool FileMustExist = true;
};

struct TSaveDialogRequest {
  std::string Title;
  std::string Filter;
  int FilterIndex = 0;
  std::string InitialDir;
  std::string FileName;     // proposed name (bare or with its folder)
  std::string Extension;    // expected extension (".venue"); empty: as typed
  bool OverwritePrompt = true;
};

struct TFileDialogResult {
  bool Accepted = false;
  std::vector<std::string> FileNames;  // full paths; one unless multi-select
  int FilterIndex = 0;                 // the filter in use when closed

  // The first chosen file, or empty.
  std::string FileName() const { return FileNames.empty() ? std::string() : FileNames.front(); }
};

class TFileDialogService {
public:
  virtual ~TFileDialogService() = default;
  virtual TFileDialogResult ShowOpenDialog(const TOpenDialogRequest& request) = 0;
  // Shows the save dialog and returns the name as chosen: no extension
  // rule and no overwrite question (SaveFileDialog adds both).
  virtual TFileDialogResult ShowSaveDialog(const TSaveDialogRequest& request) = 0;
};

TServiceSlot<TFileDialogService>& FileDialogServiceSlot();
inline TFileDialogService& FileDialogs() { return FileDialogServiceSlot().Get(); }

class TScopedFileDialogs : public TScopedService<TFileDialogService> {
public:
  explicit TScopedFileDialogs(TFileDialogService& dialogs)
      : TScopedService(FileDialogServiceSlot(), dialogs) {}
};

TFileDialogResult OpenFileDialog(const TOpenDialogRequest& request);

// The save dialog, then the expected extension, then (when the final name
// exists and the request asks for it) the question "... already exists.
// Do you want to replace it?" through the message dialogs: Yes accepts,
// No shows the save dialog again with the final name proposed. When asked
// for, `chosenName` receives the name as the user chose it, before the
// extension was put on it.
TFileDialogResult SaveFileDialog(const TSaveDialogRequest& request, std::string* chosenName = nullptr);

// The overwrite question's text for a file.
std::string OverwriteQuestion(const std::string& fileName);

}  // namespace lumira
