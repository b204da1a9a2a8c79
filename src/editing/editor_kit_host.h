#pragma once
// What the editor kit needs of the program around the editors: the guard
// flags, the step sizes of the Up and Down keys, the project's modified
// flag and the render button. The kit knows nothing else of the host; the
// editor context supplies it.

namespace lumira {

class IEditorKitHost {
public:
  virtual ~IEditorKitHost() = default;

  // True while code fills controls: selector change handlers do nothing.
  virtual bool DisableOnChange() const = 0;
  virtual void SetDisableOnChange(bool value) = 0;
  // True while the application closes: commits do nothing.
  virtual bool ClosingApplication() const = 0;

  // Steps of the Up and Down keys: metres and degrees.
  virtual float GlobalPosSteps() const = 0;
  virtual float GlobalRotSteps() const = 0;

  virtual void SetIsProjectModified(bool value) = 0;
  // The render button shows that a calculation is needed.
  virtual void RenderButtonNeedsCalc() = 0;
};

}  // namespace lumira
