#pragma once
// TContextKitHost: the editor kit's host served from an editor context:
// the guard flags and the modified flag from the document, the step sizes
// and the render button from the host window.

#include "document/editor_context.h"
#include "editing/editor_kit_host.h"

namespace lumira {

class TContextKitHost final : public IEditorKitHost {
public:
  explicit TContextKitHost(const TEditorContext& context) : FContext(context) {}

  bool DisableOnChange() const override;
  void SetDisableOnChange(bool value) override;
  bool ClosingApplication() const override;
  float GlobalPosSteps() const override;
  float GlobalRotSteps() const override;
  void SetIsProjectModified(bool value) override;
  void RenderButtonNeedsCalc() override;

private:
  TEditorContext FContext;
};

}  // namespace lumira
