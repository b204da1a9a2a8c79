#pragma once
// A whole project into one file record and onto disk: header, settings,
// layers, every source, zones (their pictures copied beside the file), DSP
// processes, microphones, overlays and ornaments. Nothing is written
// unless every value fits; the file is replaced only once its new image is
// complete.

#include <filesystem>
#include <string>

#include "files/file_status.h"
#include "files/project_file.h"
#include "projectio/header_records.h"
#include "projectio/settings_records.h"

namespace lumira {

class TAcousticProject;
class TLayerList;

struct TSaveRequest {
  std::filesystem::path File;
  std::string SoftwareName;
  std::string Brand;
  TProgramVersion Version{};
  TWindowSettings Window;
};

// The record of the project; InvalidData when a value does not fit its
// field (a count, a step, an overlay curve longer than its record).
FileStatus BuildProjectRecord(const TAcousticProject& project, const TLayerList& layers, const TSaveRequest& request,
                              rProjectFile& record);

// Builds the record, copies the zone pictures into the picture folder and
// writes the file through a temporary file. A picture that cannot be
// written fails the save as the file does: nothing is replaced.
FileStatus SaveProject(const TAcousticProject& project, const TLayerList& layers, const TSaveRequest& request);

}  // namespace lumira
