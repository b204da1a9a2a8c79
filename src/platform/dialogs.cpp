/*
 * Passes every message and input query to whichever dialog service the slot holds. Until a
 * windowed one is installed, the local unattended service logs each request and answers
 * cautiously. The shortcuts only fix the message type and button set, then build a TMessageRequest
 * for the installed service.
 */
#include "platform/dialogs.h"

#include "platform/logger.h"

namespace lumira {
namespace {

// Used while no windowed service is installed: nobody can answer, so the
// message goes to the log and nothing is confirmed.
class TUnattendedDialogs final : public TDialogService {
public:
  TModalResult MessageDlg(const TMessageRequest& request) override {
    Logger::Log("Dialog (unattended): " + request.text);
    // For example, CautiousAnswer(mbYesNo) gives mrNo, so a question asked with nobody present is
    // refused.
    return CautiousAnswer(request.buttons);
  }
  bool InputQuery(std::string_view caption, std::string_view prompt, std::string&) override {
    Logger::Log("Input query (unattended): " + std::string(caption) + " / " +
                std::string(prompt));
    // Returning false with value untouched is how the interface reports Cancel.
    return false;
  }
};

}  // namespace

TModalResult CautiousAnswer(TMsgDlgButtons buttons) {
  switch (buttons) {
    case TMsgDlgButtons::mbOK:
      return TModalResult::mrOk;
    case TMsgDlgButtons::mbYesNo:
      return TModalResult::mrNo;
    case TMsgDlgButtons::mbYesNoCancel:
    case TMsgDlgButtons::mbOKCancel:
      return TModalResult::mrCancel;
  }
  // Reached only for a value outside the four enumerators; Cancel stays the answer that commits to
  // nothing.
  return TModalResult::mrCancel;
}

TServiceSlot<TDialogService>& DialogServiceSlot() {
  // Built before the slot, so as a function-local static it is destroyed after the slot.
  static TUnattendedDialogs unattended;
  static TServiceSlot<TDialogService> slot(unattended);
  return slot;
}

TModalResult MessageDlg(std::string_view text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TModalResult defaultButton) {
  // The braces fill the request in member order: type, text, buttons, defaultButton.
  return Dialogs().MessageDlg({type, std::string(text), buttons, defaultButton});
}

void ShowInformation(std::string_view text) {
  MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
}

void ShowWarning(std::string_view text) {
  MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
}

TModalResult AskYesNo(std::string_view text, TMsgDlgType type, TModalResult defaultButton) {
  return MessageDlg(text, type, TMsgDlgButtons::mbYesNo, defaultButton);
}

TModalResult AskYesNoCancel(std::string_view text, TMsgDlgType type,
                            TModalResult defaultButton) {
  return MessageDlg(text, type, TMsgDlgButtons::mbYesNoCancel, defaultButton);
}

TModalResult AskOkCancel(std::string_view text, TMsgDlgType type, TModalResult defaultButton) {
  return MessageDlg(text, type, TMsgDlgButtons::mbOKCancel, defaultButton);
}

bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
  return Dialogs().InputQuery(caption, prompt, value);
}

}  // namespace lumira
