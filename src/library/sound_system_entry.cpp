/*
 * Builds a picker entry from a read system file: the file name is always set, name, description
 * and picture only when the record's signature matches softwareName.
 */
#include "library/sound_system_entry.h"

#include "library/model_parts.h"

namespace lumira {

TLibrarySoundSystem LoadImageFromBytes(const rSystemFile& record, std::string_view softwareName,
                                       std::string fileName) {
  TLibrarySoundSystem entry;
  entry.FileName = std::move(fileName);
  if (!record.Header.SoftType.Matches(softwareName)) return entry;
  entry.Name = record.Header.Name.Text();
  entry.Description = record.Header.Description.Text();
  // The decode result is ignored; a failed decode leaves the picture empty.
  if (record.GlobalStaticData.HasSystemImage != 0) DecodeEmbeddedPicture(record.SystemImage, entry.Picture);
  return entry;
}

}  // namespace lumira
