// A presenter whose host is made of an editor context: the user's input
// reaches the document and the host window.

#include <gtest/gtest.h>

#include <memory>

#include "document/context_kit_host.h"
#include "document/document_fixture.h"
#include "document/recording_host.h"
#include "editing/frame_presenter.h"

namespace lumira {
namespace {

TEST_F(DocumentFixture, APresenterOnAContextsKitHost) {
  TRecordingHost host;
  const TEditorContext context{*project, space, document, host};
  document.SetDisableOnChange(false);
  double x = 0;
  TFramePresenter presenter(std::make_unique<TContextKitHost>(context));
  presenter.AddField("X", NumberField(-10, 10, "0.00", [&] { return x; }, [&](double v) { x = v; }));
  presenter.TextEdited("X", "3");
  presenter.KeyDown("X", TFieldKey::Up);
  EXPECT_EQ(presenter.State().Text("X"), "4.00");
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_EQ(host.renderCalls, 2);  // the typing and the step
  EXPECT_TRUE(document.IsProjectModified());
}

}  // namespace
}  // namespace lumira
