/*
 * Each method is a one-line delegation through the stored context copy, and the host keeps no
 * state of its own. Reads and writes land in the document or the host window.
 */
#include "editing/context_kit_host.h"

#include "document/host_services.h"
#include "document/project_document.h"
#include "platform/dialogs.h"

namespace lumira {

bool TContextKitHost::DisableOnChange() const { return context_.Document.DisableOnChange(); }

void TContextKitHost::SetDisableOnChange(bool value) { context_.Document.SetDisableOnChange(value); }

bool TContextKitHost::ClosingApplication() const { return context_.Document.ClosingApplication(); }

// The float steps are passed on unchanged; the presenter widens them to double.
float TContextKitHost::GlobalPosSteps() const { return context_.Host.GlobalPosSteps(); }

float TContextKitHost::GlobalRotSteps() const { return context_.Host.GlobalRotSteps(); }

void TContextKitHost::SetIsProjectModified(bool value) { context_.Document.SetIsProjectModified(value); }

void TContextKitHost::RenderButtonNeedsCalc() { context_.Host.RenderButtonNeedsCalc(); }

void TContextKitHost::ShowInvalidNumber(std::string_view text) {
  // The dialog shows InvalidNumberMessage built from the rejected text, with error type and a
  // single OK button.
  MessageDlg(InvalidNumberMessage(text), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
}

}  // namespace lumira
