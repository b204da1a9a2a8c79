// The report's cabinet models from the loaded library: lookups by name
// and pictures by ModelID, including those the library lacks.

#include "library/model_library.h"
#include "library/model_lookup.h"
#include "platform/headless_dialogs.h"
#include "report/layout/library_models.h"
#include "report_fixture.h"

namespace lumira {
namespace {

class LibraryModelsTest : public ReportFixture {};

TEST_F(LibraryModelsTest, ModelsByNameAndPicturesById) {
  THeadlessDialogs dialogs;
  const TScopedDialogs scoped(dialogs);
  project->ModelsDetected->SetNModelsDetected(1);
  project->ModelsDetected->CabModel(0)->SetModelName("Top");
  TModelLibrary library;
  TLibraryContents contents;
  contents.CabinetPictures.resize(2);
  (void)contents.CabinetPictures[0].ModelImage.SetSize(120, 80);
  library.Install(std::move(contents));
  TModelLookup lookup(*project);
  TLibraryModels models(lookup, library);

  EXPECT_EQ(models.CabModel("Top", ""), project->ModelsDetected->CabModel(0));
  EXPECT_EQ(models.CabModel("Gone", "V"), nullptr);
  EXPECT_EQ(dialogs.CallCount(), 1u);  // the library's own message, once
  ASSERT_NE(models.CabModelPicture(0), nullptr);
  EXPECT_EQ(models.CabModelPicture(0)->Width(), 120);
  EXPECT_EQ(models.CabModelPicture(1), nullptr);  // a model without a picture
  EXPECT_EQ(models.CabModelPicture(7), nullptr);
  EXPECT_EQ(models.CabModelPicture(-1), nullptr);
}

}  // namespace
}  // namespace lumira
