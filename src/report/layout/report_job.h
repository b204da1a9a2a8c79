#pragma once
// One report being written: the layout on its canvas, the project, the
// sources of texts and pictures, and the window's status line and
// progress bar that every section steps on.

#include <string_view>

#include "engine/progress_reporting.h"
#include "report/layout/report_layout.h"
#include "report/layout/report_sources.h"

namespace lumira {

class TAcousticProject;

struct TReportJob {
  TReportLayout& Layout;
  TAcousticProject& Project;
  TReportSources& Sources;
  IStatusLabel& Status;
  IProgressBar& Progress;

  // One step more on the progress bar, and the status text.
  void Step(std::string_view status) const {
    Progress.SetValue(Progress.Value() + 1);
    Status.SetText(std::string(status));
  }
  const TReportTexts& Texts() const { return Sources.Texts; }
};

// Calls write(place, object) for each object of a project list that is a
// T, with its place in the list (counted from 0).
template <class T, class List, class Write>
void ForEachOfKind(const List& list, Write write) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (auto* object = dynamic_cast<T*>(list[i].get())) write(static_cast<int>(i), *object);
  }
}

// The sections, in the order the report writes them.
void WriteProjectInfoSection(TReportJob& job);
void WriteViewsSection(TReportJob& job);
void WriteSingleSourcesSection(TReportJob& job);
void WriteLineArraysSection(TReportJob& job);
void WriteClustersSection(TReportJob& job);
void WriteDspSection(TReportJob& job);
void WriteZonesSection(TReportJob& job);
void WriteMeasurePointsSection(TReportJob& job);

}  // namespace lumira
