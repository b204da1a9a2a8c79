#pragma once
// Modal message dialogs and the one-line input query. The application
// installs its windowed implementation; without one, an unattended service
// logs each message and gives the answer that changes nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/modal_result.h"
#include "platform/service_slot.h"

namespace lumira {

enum class TMsgDlgType : std::uint8_t {
  mtWarning = 0,
  mtError = 1,
  mtInformation = 2,
  mtConfirmation = 3,
  mtCustom = 4,
};

// The button sets the program uses.
enum class TMsgDlgButtons : std::uint8_t {
  mbOK = 0,
  mbYesNo = 1,
  mbYesNoCancel = 2,
  mbOKCancel = 3,
};

struct TMessageRequest {
  TMsgDlgType type = TMsgDlgType::mtInformation;
  std::string text;
  TMsgDlgButtons buttons = TMsgDlgButtons::mbOK;
  // Button that Enter presses; mrNone lets the implementation choose.
  TModalResult defaultButton = TModalResult::mrNone;
};

class TDialogService {
public:
  virtual ~TDialogService() = default;
  // Shows the message modally and returns the button pressed.
  virtual TModalResult MessageDlg(const TMessageRequest& request) = 0;
  // Asks for one line of text, starting from `value`. On OK `value` holds
  // the text typed and the result is true; otherwise `value` is unchanged.
  virtual bool InputQuery(std::string_view caption, std::string_view prompt,
                          std::string& value) = 0;
};

// The answer that commits to nothing: OK for a plain message, No for a
// Yes/No question, Cancel when Cancel is offered.
TModalResult CautiousAnswer(TMsgDlgButtons buttons);

TServiceSlot<TDialogService>& DialogServiceSlot();
inline TDialogService& Dialogs() { return DialogServiceSlot().Get(); }

class TScopedDialogs : public TScopedService<TDialogService> {
public:
  explicit TScopedDialogs(TDialogService& dialogs)
      : TScopedService(DialogServiceSlot(), dialogs) {}
};

// Shortcuts through the installed service.
TModalResult MessageDlg(std::string_view text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TModalResult defaultButton = TModalResult::mrNone);
void ShowInformation(std::string_view text);  // information, OK
void ShowWarning(std::string_view text);      // warning, OK
TModalResult AskYesNo(std::string_view text, TMsgDlgType type = TMsgDlgType::mtConfirmation,
                      TModalResult defaultButton = TModalResult::mrNone);
TModalResult AskYesNoCancel(std::string_view text,
                            TMsgDlgType type = TMsgDlgType::mtConfirmation,
                            TModalResult defaultButton = TModalResult::mrNone);
TModalResult AskOkCancel(std::string_view text, TMsgDlgType type = TMsgDlgType::mtConfirmation,
                         TModalResult defaultButton = TModalResult::mrNone);
bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value);

}  // namespace lumira
