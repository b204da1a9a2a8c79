#pragma once
// The colour picker of the microphone and overlay rows: a modal colour
// dialog starting at a colour, shown with every floating tool window in
// normal style (they stay on top again on every way out).

#include <optional>

#include "platform/scene3d/alpha_color.h"

class QWidget;

namespace lumira {

class TFloatingWindows;

// The colour chosen (opaque), or none when the dialog was cancelled.
std::optional<TAlphaColor> PickColorModal(QWidget* parent, TFloatingWindows& windows, TAlphaColor start);

}  // namespace lumira
