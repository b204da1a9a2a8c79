// Seed files for the fuzz targets, written by our own writers from small
// records that use every kind of part of their format.

#include <string>

#include "files/cabinet_file.h"
#include "files/dsp_block.h"
#include "files/mesh_block.h"
#include "files/model_files.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"
#include "fuzz_targets.h"

namespace lumira::test {
namespace {

template <class Encode>
std::vector<uint8_t> Bytes(Encode encode) {
  ByteWriter out;
  encode(out);
  return out.Bytes();
}

TDspCabinet Block() {
  TDspCabinet b;
  b.Header.NUses.Set(1);
  b.Header.NOutputs.Set(1);
  b.HasUsesName = b.HasUsesXover = b.HasUsesFir = 1;
  b.UsesName = {{"In"}};
  b.UsesXover.resize(1);
  b.UsesFir.resize(1);
  b.UsesFir[0].NMgPoints = 1;
  b.UsesFir[0].MgPoints.resize(1);
  b.UsesFir[0].UseNTaps = 2;
  b.UsesFir[0].Coefs = {0.5, 0.5};
  b.HasOutputGain = b.HasOutputPeq = b.HasOutputGeq = b.HasOutputDynRMS = 1;
  b.HasOutputMeasureSystem = 1;
  b.OutputGain.resize(1);
  b.OutputPeq.resize(1);
  b.OutputPeq[0].NPeqs = 1;
  b.OutputPeq[0].Peqs.resize(1);
  b.OutputGeq.resize(1);
  b.OutputGeq[0].Bands = 3;
  b.OutputGeq[0].Gains.resize(10);
  b.OutputDynRMS.resize(1);
  b.OutputDynRMS[0].NWays = 2;
  b.OutputDynRMS[0].Xover.resize(2);
  b.OutputDynRMS[0].Dyn.resize(2);
  b.OutputMeasureSystems.resize(1);
  auto& m = b.OutputMeasureSystems[0];
  m.NPoints = 1;
  m.Frequencies = {1000};
  m.ResponseMgdB = m.ResponsePhRad = m.ResponsePhUnWrappedRad = {0.0};
  return b;
}

void ModelHeader(rTESHeaderFile& h, int32_t major) {
  h.SoftType.SetText("Tessaro");
  h.FileMajorVer.Set(major);
  h.ModelName.SetText("Seed");
}

MeshBlock Mesh() {
  MeshBlock mesh;
  mesh.NMeshes = 1;
  mesh.Meshes.resize(1);
  mesh.Meshes[0].NVertices = 3;
  mesh.Meshes[0].Vertices.resize(3);
  mesh.Meshes[0].NIndices = 3;
  mesh.Meshes[0].Indices = {0, 1, 2};
  return mesh;
}

std::vector<uint8_t> MeshBytes() {
  std::vector<uint8_t> bytes;
  EncodeMeshBlock(Mesh(), bytes);
  return bytes;
}

rCabinetFile Cabinet() {
  rCabinetFile c;
  ModelHeader(c.Header, 4);
  auto& s = c.GlobalStaticData;
  s.NOriginPoints = 1;
  c.OriginCenter.resize(1);
  s.NSources.Set(1);
  c.SourcePoint.resize(1);
  s.NPolarSets.Set(1);
  s.NPolarSlices.Set(1);
  s.NPolarMeasures.Set(2);
  s.NFreqPoints.Set(2);
  c.Polar.resize(1);
  c.Polar[0].PolarProperties.NPeqs = 1;
  c.Polar[0].PolarProperties.FFTStartFreq = 20;
  c.Polar[0].PolarData.resize(1);
  c.Polar[0].PolarData[0].Measures.resize(2);
  for (auto& d : c.Polar[0].PolarData[0].Measures) {
    d.MagnitudePerFreq = {0.0f, -1.0f};
    d.PhasePerFreq = {0.0f, 0.5f};
  }
  c.Model3D = MeshBytes();
  s.SizeModel3D.Set(static_cast<int32_t>(c.Model3D.size()));
  c.HasModelImage = 1;
  c.ModelImage = {1, 2};
  s.SizeModelImage.Set(2);
  s.NAnglesFlown.Set(1);
  c.CabAllowedAnglesFlown = {2.5};
  s.NTopAssemblies.Set(1);
  c.CabAllowedTopAssemblies.resize(1);
  s.NTopAdapters.Set(1);
  c.TopAdapters.resize(1);
  s.NIntDSP.Set(1);
  c.IntDSP.resize(1);
  c.IntDSP[0].NSources = 1;
  c.IntDSP[0].EQTransferFunction.resize(1);
  c.IntDSP[0].EQTransferFunction[0].MagnitudePerFreq = {0.0f, 0.0f};
  c.IntDSP[0].EQTransferFunction[0].PhasePerFreq = {0.0f, 0.0f};
  c.TotalSizeCabAllowedVariant = 1;
  c.CabAllowedTopVariant.resize(1);
  c.MinCabsToUseTopAdapters = {2};
  c.TotalSizeCabAllowedIfParentIsLessThan = 1;
  c.AllowedTopIfParentIsLessThan = {3};
  return c;
}

rProjectFile Project() {
  rProjectFile p;
  p.Header.SoftType.SetText("Lumira3D");
  p.Header.FileMajorVer.Set(4);
  auto& s = p.GlobalStaticData;
  s.NCabinets.Set(1);
  p.Cabinets.resize(1);
  s.NCabArrays.Set(1);
  p.CabArrays.resize(1);
  p.CabArrays[0].NObjects = 1;
  p.CabArrays[0].ItemList.resize(1);
  s.NBeams = 1;
  p.Beams.resize(1);
  s.NMappingZones.Set(1);
  p.MappingZones.resize(1);
  p.MappingZones[0].NPolygonPoints = 3;
  p.MappingZones[0].PolygonPoints.resize(3);
  s.NDSPProcess.Set(1);
  p.DSPProcess.resize(1);
  p.DSPProcess[0].DSPProcess = Block();
  s.NLayers.Set(1);
  p.Layers.resize(1);
  s.NMics.Set(1);
  p.Measures.resize(1);
  s.NSubArrangements.Set(1);
  p.SubArrangements.resize(1);
  p.SubArrangements[0].NObjects = 1;
  p.SubArrangements[0].ItemList.resize(1);
  return p;
}

rVenueFile Venue() {
  rVenueFile v;
  v.Header.SoftType.SetText("Lumira3D");
  v.Header.MajorVersion = 1;
  v.Header.MinorVersion = 4;
  v.GlobalStaticData.NMappingZones.Set(1);
  v.MappingZones.resize(1);
  v.GlobalStaticData.NLayers = 1;
  v.Layers.resize(1);
  v.GlobalStaticData.NOrnaments.Set(1);
  v.Ornaments.resize(1);
  return v;
}

rSystemFile System() {
  rSystemFile s;
  s.Header.SoftType.SetText("Lumira3D");
  s.Header.MajorVersion = 1;
  s.Header.MinorVersion = 4;
  auto& d = s.GlobalStaticData;
  d.NCabinets.Set(1);
  s.Cabinets.resize(1);
  d.NClusters.Set(1);
  s.Clusters.resize(1);
  d.HasSystemImage = 1;
  d.SizeSystemImage.Set(3);
  s.SystemImage = {7, 8, 9};
  d.NDSPs = 1;
  s.DSPProcess.resize(1);
  d.NBeams = 1;
  s.Beams.resize(1);
  return s;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds(FuzzTarget target) {
  switch (target) {
    case FuzzTarget::DspBlock:
      return {Bytes([](ByteWriter& o) { WriteDspCabinet(o, Block()); }),
              Bytes([](ByteWriter& o) { WriteDspCabinet(o, TDspCabinet{}); })};
    case FuzzTarget::Base64: {
      const std::string text = "SGVsbG8=\r\nQUJD";
      return {{text.begin(), text.end()}};
    }
    case FuzzTarget::ModelHeader:
    case FuzzTarget::Cabinet:
      return {Bytes([](ByteWriter& o) { EncodeCabinetFile(Cabinet(), o); }),
              Bytes([](ByteWriter& o) {
                // Slices without measures take no bytes at all.
                rCabinetFile c = Cabinet();
                c.GlobalStaticData.NPolarMeasures.Set(0);
                c.GlobalStaticData.NPolarSlices.Set(94);
                c.Polar[0].PolarData.assign(94, rPolarSlice{});
                EncodeCabinetFile(c, o);
              })};
    case FuzzTarget::Rigging:
      return {Bytes([](ByteWriter& o) {
        rFrameFile f;
        ModelHeader(f.Header, 3);
        f.Model3D = MeshBytes();
        f.GlobalStaticData.SizeModel3D.Set(static_cast<int32_t>(f.Model3D.size()));
        f.GlobalStaticData.NPickPoints.Set(2);
        f.PickPoints.resize(2);
        EncodeModelFile(f, o);
      })};
    case FuzzTarget::Ornament:
      return {Bytes([](ByteWriter& o) {
        rOrnamentFile f;
        ModelHeader(f.Header, 3);
        f.HasTexture = 1;
        f.TextureImage = {1, 2, 3};
        f.GlobalStaticData.SizeTextureImage.Set(3);
        EncodeModelFile(f, o);
      })};
    case FuzzTarget::Mesh: return {MeshBytes()};
    case FuzzTarget::Project:
      return {Bytes([](ByteWriter& o) { EncodeProjectFile(Project(), o); })};
    case FuzzTarget::Venue:
      return {Bytes([](ByteWriter& o) { EncodeVenueFile(Venue(), o); })};
    case FuzzTarget::Overlay:
      return {Bytes([](ByteWriter& o) {
        rOverlayFile f;
        f.Header.SoftType.SetText("Lumira3D");
        f.NOverlays = 1;
        f.Overlays.resize(1);
        EncodeOverlayFile(f, o);
      })};
    case FuzzTarget::System:
      return {Bytes([](ByteWriter& o) { EncodeSystemFile(System(), o); })};
  }
  return {};
}

}  // namespace lumira::test
