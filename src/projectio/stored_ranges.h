#pragma once
// What a file may hold before anything is built from it: every size,
// position and angle of its records is a finite number, sizes within what
// the program's own tools make (so that every file it saved opens again),
// and no more colours, cluster cabinets or calculation threads (one per
// cabinet and per microphone) than the program can hold. A file that asks
// for more was damaged or made to harm: it is refused whole, with the
// damaged-file message at the byte of the first value out of range, before
// the open project is touched.

#include <cstdint>
#include <string_view>
#include <utility>

#include "files/file_status.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"

namespace lumira {

// The most calculation threads (cabinets and microphones together) a file
// may ask for: as many as the process can still start. The editors build
// more than any fixed count (one cluster holds 100 by 100 cabinets), so a
// project is refused only when its threads could not run.
int64_t MaxCalculationThreads();

FileStatus CheckProjectRecord(const rProjectFile& record);
// With a ceiling of its own on the calculation threads.
FileStatus CheckProjectRecordWithin(const rProjectFile& record, int64_t mostThreads);
FileStatus CheckVenueRecord(const rVenueFile& record);
FileStatus CheckSystemRecord(const rSystemFile& record);

// A file the user chose, read by `load` into a fresh record and checked by
// `check`: a foreign signature is said as damage is, and `record` takes
// what was read only when it passed.
template <class Record, class Load, class Check>
FileStatus ReadChosenFile(std::string_view softName, Record& record, Load&& load, Check&& check) {
  Record read;
  const FileStatus loaded = load(read);
  if (loaded.Code() == FileStatusCode::WrongSignature) return FileStatus::Foreign(softName);
  if (!loaded) return loaded;
  if (FileStatus checked = check(read); !checked) return checked;
  record = std::move(read);
  return FileStatus::Ok();
}

}  // namespace lumira
