/*
 * Turns the modified flag and the user's answer into close or stay.
 */
#include "mainwindow/window/close_query.h"

namespace lumira {

TCloseDecision DecideClose(bool projectModified, const TCloseQuery& query) {
  if (!projectModified) return TCloseDecision::cdClose;
  // With no Ask callback the answer counts as Cancel, so the window stays.
  const TModalResult answer = query.Ask ? query.Ask() : TModalResult::mrCancel;
  switch (answer) {
    case TModalResult::mrNo:
      return TCloseDecision::cdClose;
    case TModalResult::mrYes:
      // A missing Save callback counts as a failed save.
      return (query.Save && query.Save()) ? TCloseDecision::cdClose : TCloseDecision::cdStay;
    default:
      return TCloseDecision::cdStay;
  }
}

}  // namespace lumira
