#pragma once
// Dialog double for tests: records every dialog shown and answers from a
// script. An unscripted message gets the default answer when one is set,
// else the cautious answer; an unscripted input query is cancelled.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace lumira {

enum class TDialogKind : std::uint8_t { dkMessage = 0, dkInputQuery = 1 };

struct TDialogCall {
  TDialogKind kind = TDialogKind::dkMessage;
  TMsgDlgType type = TMsgDlgType::mtInformation;        // messages
  TMsgDlgButtons buttons = TMsgDlgButtons::mbOK;        // messages
  TModalResult defaultButton = TModalResult::mrNone;    // messages
  std::string caption;                                  // input queries
  std::string text;   // the message, or the input query's prompt
  std::string value;  // input queries: the value offered
};

class THeadlessDialogs final : public TDialogService {
public:
  TModalResult MessageDlg(const TMessageRequest& request) override;
  bool InputQuery(std::string_view caption, std::string_view prompt,
                  std::string& value) override;

  // Answers for the next messages, in order.
  void ScriptAnswer(TModalResult answer);
  // Outcomes of the next input queries, in order: the text typed and OK,
  // or std::nullopt for Cancel.
  void ScriptInput(std::optional<std::string> typed);
  void SetDefaultAnswer(std::optional<TModalResult> answer);

  std::vector<TDialogCall> Calls() const;
  std::size_t CallCount() const;
  // Scripted answers and inputs not yet used.
  std::size_t UnusedScript() const;
  void Clear();

private:
  mutable std::mutex mutex_;
  std::vector<TDialogCall> calls_;
  std::deque<TModalResult> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::optional<TModalResult> defaultAnswer_;
};

}  // namespace lumira
