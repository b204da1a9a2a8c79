#pragma once
// Result codes of modal dialogs and windows. The numbers are the ones the
// callers compare against (2 Cancel, 6 Yes, 7 No), so they are fixed.

namespace lumira {

enum class TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrTryAgain = 10,
  mrContinue = 11,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};

}  // namespace lumira
