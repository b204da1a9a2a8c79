#pragma once
// A project record written to a file image and read back, its counts set
// from its lists first (as the saver sets them).

#include <gtest/gtest.h>

#include "files/project_file.h"
#include "projectio/header_records.h"

namespace lumira::test {

inline rProjectFile ThroughBytes(rProjectFile rec) {
  EXPECT_TRUE(FillHeader(rec.Header, "Lumira3D", {1, 4, 0, 0}, kProjectFileMajorVersion, 0));
  rPRJStaticDataFile& s = rec.GlobalStaticData;
  s.NCabinets.Set(static_cast<int32_t>(rec.Cabinets.size()));
  s.NCabArrays.Set(static_cast<int32_t>(rec.CabArrays.size()));
  s.NClusters.Set(static_cast<int32_t>(rec.Clusters.size()));
  s.NBeams = static_cast<uint8_t>(rec.Beams.size());
  s.NMappingZones.Set(static_cast<int32_t>(rec.MappingZones.size()));
  s.NDSPProcess.Set(static_cast<int32_t>(rec.DSPProcess.size()));
  s.NLayers.Set(static_cast<int32_t>(rec.Layers.size()));
  s.NMics.Set(static_cast<int32_t>(rec.Measures.size()));
  s.NOrnaments.Set(static_cast<int32_t>(rec.Ornaments.size()));
  s.NOverlays = static_cast<uint8_t>(rec.Overlays.size());
  ByteWriter out;
  EXPECT_TRUE(EncodeProjectFile(rec, out));
  ByteReader in(out.Bytes());
  rProjectFile back;
  EXPECT_TRUE(DecodeProjectFile(in, back, "Lumira3D"));
  return back;
}

}  // namespace lumira::test
