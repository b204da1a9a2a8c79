#pragma once
// The left button's tool buttons of the view tools panel: "Select",
// "Rotate", "Pan" (one of them pressed) and "Ruler", bound to the viewport
// input and the ruler; they show the tool the left button has, and
// rotating only where the view allows it.

#include "views/left_mouse_mode.h"

class QWidget;

namespace lumira {

class TMainActions;
class TMainMeasureTools;
class TViewController;
class TViewportInput;

class TMouseToolButtons {
public:
  // The buttons go into `toolsPanel`'s layout.
  TMouseToolButtons(QWidget& toolsPanel, TMainActions& actions, TViewportInput& input, TMainMeasureTools& measure,
                    const TViewController& views);
  TMouseToolButtons(const TMouseToolButtons&) = delete;
  TMouseToolButtons& operator=(const TMouseToolButtons&) = delete;

  void Show(TLeftMouseMode mode);

private:
  QWidget& window_;
  TMainMeasureTools& measure_;
  const TViewController& views_;
};

}  // namespace lumira
