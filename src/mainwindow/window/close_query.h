#pragma once
// The decision taken when the user closes the main window with a project
// that may hold unsaved changes. A "Yes, save it" answer closes only when
// the save really happened: a save that fails or that the user cancels in
// its file dialog keeps the window open, so no work is lost.

#include <functional>
#include <string_view>

#include "platform/modal_result.h"

namespace lumira {

inline constexpr std::string_view kSaveCurrentProjectQuestion = "Do you want to Save the current project?";

enum class TCloseDecision : unsigned char { cdClose = 0, cdStay = 1 };

struct TCloseQuery {
  // Asks the Yes/No/Cancel question; returns the button pressed.
  std::function<TModalResult()> Ask;
  // Saves the project; true only when it was written.
  std::function<bool()> Save;
};

// Unmodified: close without asking. Cancel (or any answer other than Yes
// and No): stay. No: close. Yes: close when the save succeeded, else stay.
TCloseDecision DecideClose(bool projectModified, const TCloseQuery& query);

}  // namespace lumira
