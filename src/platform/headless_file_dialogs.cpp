/*
 * Records each open and save request under the mutex and answers from a separate script queue for
 * each kind. Results always carry the requested filter index, because no filter is ever chosen
 * here.
 */
#include "platform/headless_file_dialogs.h"

#include <utility>

namespace lumira {
namespace {

// The next scripted outcome, or nullopt (Cancel) when none is left.
template <class Outcome>
std::optional<Outcome> Next(std::deque<std::optional<Outcome>>& script) {
  // An empty script gives nullopt, the same as a scripted Cancel.
  if (script.empty()) return std::nullopt;
  std::optional<Outcome> outcome = std::move(script.front());
  script.pop_front();
  return outcome;
}

}  // namespace

TFileDialogResult THeadlessFileDialogs::ShowOpenDialog(const TOpenDialogRequest& request) {
  std::lock_guard lock(mutex_);
  openCalls_.push_back(request);
  std::optional<std::vector<std::string>> files = Next(openScript_);
  // A scripted empty file list also counts as Cancel, so an accepted open result always holds at
  // least one file.
  if (!files || files->empty()) return {false, {}, request.FilterIndex};
  return {true, std::move(*files), request.FilterIndex};
}

TFileDialogResult THeadlessFileDialogs::ShowSaveDialog(const TSaveDialogRequest& request) {
  std::lock_guard lock(mutex_);
  saveCalls_.push_back(request);
  std::optional<std::string> fileName = Next(saveScript_);
  if (!fileName) return {false, {}, request.FilterIndex};
  // Returns the name exactly as scripted; SaveFileDialog adds the extension and the overwrite
  // question afterwards.
  return {true, {std::move(*fileName)}, request.FilterIndex};
}

// Each scripted outcome is used by exactly one dialog of its own kind; open and save scripts never
// mix.
void THeadlessFileDialogs::ScriptOpen(std::optional<std::vector<std::string>> files) {
  std::lock_guard lock(mutex_);
  openScript_.push_back(std::move(files));
}

void THeadlessFileDialogs::ScriptSave(std::optional<std::string> fileName) {
  std::lock_guard lock(mutex_);
  saveScript_.push_back(std::move(fileName));
}

std::vector<TOpenDialogRequest> THeadlessFileDialogs::OpenCalls() const {
  std::lock_guard lock(mutex_);
  return openCalls_;
}

std::vector<TSaveDialogRequest> THeadlessFileDialogs::SaveCalls() const {
  std::lock_guard lock(mutex_);
  return saveCalls_;
}

std::size_t THeadlessFileDialogs::UnusedScript() const {
  std::lock_guard lock(mutex_);
  return openScript_.size() + saveScript_.size();
}

}  // namespace lumira
