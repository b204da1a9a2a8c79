#pragma once
// File-dialog double for tests: records every dialog shown and answers
// from a script. An unscripted dialog is cancelled, the answer that
// changes nothing.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace lumira {

class THeadlessFileDialogs final : public TFileDialogService {
public:
  TFileDialogResult ShowOpenDialog(const TOpenDialogRequest& request) override;
  TFileDialogResult ShowSaveDialog(const TSaveDialogRequest& request) override;

  // Outcomes of the next open dialogs, in order: the files chosen, or
  // std::nullopt for Cancel.
  void ScriptOpen(std::optional<std::vector<std::string>> files);
  // Outcomes of the next save dialogs: the name typed, or std::nullopt.
  void ScriptSave(std::optional<std::string> fileName);

  std::vector<TOpenDialogRequest> OpenCalls() const;
  std::vector<TSaveDialogRequest> SaveCalls() const;
  // Scripted outcomes not yet used.
  std::size_t UnusedScript() const;

private:
  mutable std::mutex mutex_;
  std::vector<TOpenDialogRequest> openCalls_;
  std::vector<TSaveDialogRequest> saveCalls_;
  std::deque<std::optional<std::vector<std::string>>> openScript_;
  std::deque<std::optional<std::string>> saveScript_;
};

}  // namespace lumira
