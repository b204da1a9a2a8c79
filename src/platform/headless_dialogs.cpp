/*
 * Every call takes the one mutex, records a TDialogCall, then uses the front of its script queue.
 * Calls from several threads are therefore recorded in a single order, and scripted answers are
 * used in the order they were added.
 */
#include "platform/headless_dialogs.h"

#include <utility>

namespace lumira {

TModalResult THeadlessDialogs::MessageDlg(const TMessageRequest& request) {
  std::lock_guard lock(mutex_);
  TDialogCall call;
  call.kind = TDialogKind::dkMessage;
  call.type = request.type;
  call.buttons = request.buttons;
  call.defaultButton = request.defaultButton;
  call.text = request.text;
  calls_.push_back(std::move(call));
  if (!answers_.empty()) {
    const TModalResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Precedence is the scripted answer, then the default answer, then CautiousAnswer. For example,
  // with default mrYes set, an unscripted Yes/No question gets Yes.
  return defaultAnswer_.value_or(CautiousAnswer(request.buttons));
}

bool THeadlessDialogs::InputQuery(std::string_view caption, std::string_view prompt,
                                  std::string& value) {
  std::lock_guard lock(mutex_);
  TDialogCall call;
  call.kind = TDialogKind::dkInputQuery;
  call.caption = caption;
  call.text = prompt;
  // Records the value offered before a scripted input may overwrite it.
  call.value = value;
  calls_.push_back(std::move(call));
  if (inputs_.empty()) return false;
  std::optional<std::string> typed = std::move(inputs_.front());
  inputs_.pop_front();
  // A scripted nullopt means Cancel: it uses up its script entry and leaves value unchanged.
  if (!typed) return false;
  value = std::move(*typed);
  return true;
}

void THeadlessDialogs::ScriptAnswer(TModalResult answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

void THeadlessDialogs::ScriptInput(std::optional<std::string> typed) {
  std::lock_guard lock(mutex_);
  inputs_.push_back(std::move(typed));
}

void THeadlessDialogs::SetDefaultAnswer(std::optional<TModalResult> answer) {
  std::lock_guard lock(mutex_);
  defaultAnswer_ = answer;
}

std::vector<TDialogCall> THeadlessDialogs::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t THeadlessDialogs::CallCount() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

std::size_t THeadlessDialogs::UnusedScript() const {
  std::lock_guard lock(mutex_);
  return answers_.size() + inputs_.size();
}

// Also drops the default answer, so the next unscripted message gets the cautious answer again.
void THeadlessDialogs::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  answers_.clear();
  inputs_.clear();
  defaultAnswer_.reset();
}

}  // namespace lumira
