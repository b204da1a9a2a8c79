// The editor context serves the editor kit: the guard flags and the
// modified flag are the document's, the steps and the render button the
// host window's.

#include "document/context_kit_host.h"
#include "document/recording_host.h"
#include "document_fixture.h"

namespace lumira {
namespace {

TEST_F(DocumentFixture, TheKitHostOfAContextReachesTheDocumentAndTheHostWindow) {
  TRecordingHost host;
  host.posSteps = 0.5f;
  host.rotSteps = 5.0f;
  const TEditorContext context{*project, space, document, host};
  TContextKitHost kit(context);

  document.SetDisableOnChange(false);
  kit.SetDisableOnChange(true);
  EXPECT_TRUE(document.DisableOnChange());
  EXPECT_TRUE(kit.DisableOnChange());
  EXPECT_FALSE(kit.ClosingApplication());
  document.SetClosingApplication(true);
  EXPECT_TRUE(kit.ClosingApplication());
  EXPECT_FLOAT_EQ(kit.GlobalPosSteps(), 0.5f);
  EXPECT_FLOAT_EQ(kit.GlobalRotSteps(), 5.0f);

  int modifiedHeard = 0;
  const TSubscription s = document.Subscribe([&](const TChange& c) {
    modifiedHeard += c.Kind == TChangeKind::ProjectModified;
  });
  kit.SetIsProjectModified(true);
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_EQ(modifiedHeard, 1);
  kit.RenderButtonNeedsCalc();
  EXPECT_EQ(host.renderCalls, 1);
}

}  // namespace
}  // namespace lumira
