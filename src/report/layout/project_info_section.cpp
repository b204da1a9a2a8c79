// The first section of the report: the project's identification and
// environment at the top of the first page.

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"

namespace lumira {

void WriteProjectInfoSection(TReportJob& job) {
  job.Step("Generating PDF Report...Project Information");
  TReportLayout& layout = job.Layout;
  const TReportTexts& texts = job.Texts();
  layout.SectionTitle("Project Information", 20);
  // Indents the block by 15 and makes that position the label column, replacing any earlier
  // LabelColumn.
  layout.X += 15;
  layout.SetFont(TFontPreset::Text);
  layout.LabelColumn = layout.X;
  // Values start 10 after the widest label, measured in the text font set just above.
  layout.ValueColumn = layout.LabelColumn + layout.TextWidth("Included Air Absorption Loss:") + 10;

  layout.LabelValueLine("Project Name:", texts.ProjectName, 10);
  layout.LabelValueLine("Created by: ", texts.CreatedBy, 10);
  // The description is flattened into one paragraph, and the cursor moves by the paragraph's
  // returned height plus 20.
  layout.Y += layout.LabelParagraph("Description: ", FlattenLines(texts.Description)) + 20;
  layout.LabelValueLine("Location Coordinates:", texts.Coordinates, 10);
  layout.LabelValueLine("Temperature: ", texts.Temperature + texts.TempUnit, 10);
  layout.LabelValueLine("Relative. Humidity: ", texts.Humidity + texts.HumidityUnit, 10);
  layout.LabelValueLine("Included Air Absorption Loss:", job.Project.PhysicalSpace().AirLoss() ? "Yes" : "No", 10);
}

}  // namespace lumira
