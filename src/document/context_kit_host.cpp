/*
 * Forwards each IEditorKitHost call to the context: the guard flag, the closing state and the
 * modified flag go to the project document, and the step sizes and the render button go to the
 * host services. It keeps a copy of the context, whose members are references, so the document and
 * the host must outlive it.
 */
#include "document/context_kit_host.h"

#include "document/host_services.h"
#include "document/project_document.h"

namespace lumira {

bool TContextKitHost::DisableOnChange() const { return FContext.Document.DisableOnChange(); }

void TContextKitHost::SetDisableOnChange(bool value) { FContext.Document.SetDisableOnChange(value); }

bool TContextKitHost::ClosingApplication() const { return FContext.Document.ClosingApplication(); }

float TContextKitHost::GlobalPosSteps() const { return FContext.Host.GlobalPosSteps(); }

float TContextKitHost::GlobalRotSteps() const { return FContext.Host.GlobalRotSteps(); }

void TContextKitHost::SetIsProjectModified(bool value) { FContext.Document.SetIsProjectModified(value); }

void TContextKitHost::RenderButtonNeedsCalc() { FContext.Host.RenderButtonNeedsCalc(); }

}  // namespace lumira
