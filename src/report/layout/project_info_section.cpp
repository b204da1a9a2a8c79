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
  layout.SetFont(TFontPreset::Title);
  layout.Y += layout.TextAt(layout.X, layout.Y, "Project Information").Height() + 20;
  layout.X += 15;
  layout.SetFont(TFontPreset::Text);
  layout.LabelColumn = layout.X;
  layout.ValueColumn = layout.LabelColumn + layout.TextWidth("Included Air Absorption Loss:") + 10;

  const auto line = [&](std::string_view label, std::string_view value) {
    layout.Y += layout.LabelValue(layout.LabelColumn, label, value).Height() + 10;
  };
  line("Project Name:", texts.ProjectName);
  line("Created by: ", texts.CreatedBy);
  layout.Canvas().TextOut(layout.LabelColumn, layout.Y, "Description: ");
  const TReportRect box{layout.ValueColumn, layout.Y, layout.ContentRight, layout.Y + 80};
  layout.Y += layout.TextIn(box, FlattenLines(texts.Description)).Height() + 20;
  line("Location Coordinates:", texts.Coordinates);
  line("Temperature: ", texts.Temperature + texts.TempUnit);
  line("Relative. Humidity: ", texts.Humidity + texts.HumidityUnit);
  line("Included Air Absorption Loss:", job.Project.PhysicalSpace().AirLoss() ? "Yes" : "No");
}

}  // namespace lumira
