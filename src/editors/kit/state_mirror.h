#pragma once
// Writes a control's displayed state (editing/frame_state.h) into its
// widget: texts, hints, enabled and visible states, check marks, selector
// items and index, background colour, image, cursor and ranged values.
// Only the properties the state holds are written, only when they differ,
// and with the widget's signals blocked, so mirroring never looks like
// the user's input.
//
// A hint goes into the widget's "hint" property, and also into its tool
// tip unless the widget's "showHint" property is false.

#include <QWidget>

#include "editing/frame_state.h"

namespace lumira {

inline constexpr const char* kHintProperty = "hint";
inline constexpr const char* kShowHintProperty = "showHint";
// The image index a button shows.
inline constexpr const char* kImageProperty = "imageIndex";

void MirrorControl(QWidget& widget, const TControlState& state);

}  // namespace lumira
