#pragma once
// The editor kit's host made of an editor context: the guard flags and the
// modified flag are the document's, the steps and the render button the
// host window's, and the invalid-number message is an error message of the
// platform's dialogs.

#include "document/editor_context.h"
#include "editing/editor_kit_host.h"

namespace lumira {

class TContextKitHost final : public IEditorKitHost {
public:
  // The context's parts must outlive the host.
  explicit TContextKitHost(const TEditorContext& context) : context_(context) {}

  bool DisableOnChange() const override;
  void SetDisableOnChange(bool value) override;
  bool ClosingApplication() const override;
  float GlobalPosSteps() const override;
  float GlobalRotSteps() const override;
  void SetIsProjectModified(bool value) override;
  void RenderButtonNeedsCalc() override;
  void ShowInvalidNumber(std::string_view text) override;

private:
  TEditorContext context_;
};

}  // namespace lumira
