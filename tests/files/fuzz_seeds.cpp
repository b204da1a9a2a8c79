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
#include "record_lists.h"

namespace lumira::test {
namespace {

using records::ResizeList;
using records::SetList;
using records::SetPicture;

// Runs the writer callable on a fresh ByteWriter and returns what it wrote, so each seed below can
// be a short lambda.
template <class Encode>
std::vector<uint8_t> Bytes(Encode encode) {
  ByteWriter out;
  encode(out);
  return out.Bytes();
}

// One use and one output, with every Has flag set so that each optional section is written. The
// FIR entry has two taps with two coefficients, and the dynamics entry has two ways, each with a
// crossover and a dynamics entry.
TDspCabinet Block() {
  TDspCabinet b;
  b.Header.NUses.Set(1);
  b.Header.NOutputs.Set(1);
  b.HasUsesName = b.HasUsesXover = b.HasUsesFir = 1;
  b.UsesName = {{"In"}};
  b.UsesXover.resize(1);
  b.UsesFir.resize(1);
  ResizeList(b.UsesFir[0].MgPoints, b.UsesFir[0].NMgPoints, 1);
  b.UsesFir[0].UseNTaps = 2;
  b.UsesFir[0].Coefs = {0.5, 0.5};
  b.HasOutputGain = b.HasOutputPeq = b.HasOutputGeq = b.HasOutputDynRMS = 1;
  b.HasOutputMeasureSystem = 1;
  b.OutputGain.resize(1);
  b.OutputPeq.resize(1);
  ResizeList(b.OutputPeq[0].Peqs, b.OutputPeq[0].NPeqs, 1);
  b.OutputGeq.resize(1);
  b.OutputGeq[0].Bands = 3;
  b.OutputGeq[0].Gains.resize(10);
  b.OutputDynRMS.resize(1);
  b.OutputDynRMS[0].NWays = 2;
  b.OutputDynRMS[0].Xover.resize(2);
  b.OutputDynRMS[0].Dyn.resize(2);
  // The measure entry has one point, so each of its four value lists holds one value.
  b.OutputMeasureSystems.resize(1);
  auto& m = b.OutputMeasureSystems[0];
  m.NPoints = 1;
  m.Frequencies = {1000};
  m.ResponseMgdB = m.ResponsePhRad = m.ResponsePhUnWrappedRad = {0.0};
  return b;
}

// Callers pass major version 4 for cabinet files and 3 for rigging and ornament files.
void ModelHeader(rTESHeaderFile& h, int32_t major) {
  h.SoftType.SetText("Tessaro");
  h.FileMajorVer.Set(major);
  h.ModelName.SetText("Seed");
}

// One mesh with three vertices and a single triangle whose indices are 0, 1, 2.
MeshBlock Mesh() {
  MeshBlock mesh;
  ResizeList(mesh.Meshes, mesh.NMeshes, 1);
  ResizeList(mesh.Meshes[0].Vertices, mesh.Meshes[0].NVertices, 3);
  SetList(mesh.Meshes[0].Indices, mesh.Meshes[0].NIndices, {0, 1, 2});
  return mesh;
}

// Reused as the embedded 3D model of the cabinet and rigging seeds, and as the whole seed of the
// mesh target.
std::vector<uint8_t> MeshBytes() {
  std::vector<uint8_t> bytes;
  EncodeMeshBlock(Mesh(), bytes);
  return bytes;
}

// Each list is set through ResizeList or SetList together with the count that describes it. One
// polar set holds one slice of two measures at two frequencies, and each measure, like the DSP
// transfer function, carries two magnitudes and two phases.
rCabinetFile Cabinet() {
  rCabinetFile c;
  ModelHeader(c.Header, 4);
  auto& s = c.GlobalStaticData;
  ResizeList(c.OriginCenter, s.NOriginPoints, 1);
  ResizeList(c.SourcePoint, s.NSources, 1);
  ResizeList(c.Polar, s.NPolarSets, 1);
  s.NPolarSlices.Set(1);
  s.NPolarMeasures.Set(2);
  s.NFreqPoints.Set(2);
  c.Polar[0].PolarProperties.NPeqs = 1;
  c.Polar[0].PolarProperties.FFTStartFreq = 20;
  c.Polar[0].PolarData.resize(1);
  c.Polar[0].PolarData[0].Measures.resize(2);
  for (auto& d : c.Polar[0].PolarData[0].Measures) {
    d.MagnitudePerFreq = {0.0f, -1.0f};
    d.PhasePerFreq = {0.0f, 0.5f};
  }
  SetList(c.Model3D, s.SizeModel3D, MeshBytes());
  SetPicture(c.HasModelImage, c.ModelImage, s.SizeModelImage, {1, 2});
  SetList(c.CabAllowedAnglesFlown, s.NAnglesFlown, {2.5});
  ResizeList(c.CabAllowedTopAssemblies, s.NTopAssemblies, 1);
  ResizeList(c.TopAdapters, s.NTopAdapters, 1);
  ResizeList(c.IntDSP, s.NIntDSP, 1);
  c.IntDSP[0].NSources = 1;
  c.IntDSP[0].EQTransferFunction.resize(1);
  c.IntDSP[0].EQTransferFunction[0].MagnitudePerFreq = {0.0f, 0.0f};
  c.IntDSP[0].EQTransferFunction[0].PhasePerFreq = {0.0f, 0.0f};
  // The variant total of 1 matches the single allowed top-variant entry.
  c.TotalSizeCabAllowedVariant = 1;
  c.CabAllowedTopVariant.resize(1);
  c.MinCabsToUseTopAdapters = {2};
  c.TotalSizeCabAllowedIfParentIsLessThan = 1;
  c.AllowedTopIfParentIsLessThan = {3};
  return c;
}

// One entry in each element list. The array and the sub-arrangement hold one item each, and the
// zone has a three-point polygon. The DSP process reuses the full Block, so the project seed also
// covers every DSP section.
rProjectFile Project() {
  rProjectFile p;
  p.Header.SoftType.SetText("Lumira3D");
  p.Header.FileMajorVer.Set(4);
  auto& s = p.GlobalStaticData;
  // A venue the program opens: the seed reaches the builders.
  s.VenueLength.Set(50);
  s.VenueHeightVer.Set(20);
  s.VenueWidthHor.Set(20);
  ResizeList(p.Cabinets, s.NCabinets, 1);
  ResizeList(p.CabArrays, s.NCabArrays, 1);
  ResizeList(p.CabArrays[0].ItemList, p.CabArrays[0].NObjects, 1);
  ResizeList(p.Beams, s.NBeams, 1);
  ResizeList(p.MappingZones, s.NMappingZones, 1);
  ResizeList(p.MappingZones[0].PolygonPoints, p.MappingZones[0].NPolygonPoints, 3);
  ResizeList(p.DSPProcess, s.NDSPProcess, 1);
  p.DSPProcess[0].DSPProcess = Block();
  ResizeList(p.Layers, s.NLayers, 1);
  ResizeList(p.Measures, s.NMics, 1);
  ResizeList(p.SubArrangements, s.NSubArrangements, 1);
  ResizeList(p.SubArrangements[0].ItemList, p.SubArrangements[0].NObjects, 1);
  return p;
}

// Version 1.4, with one mapping zone, one layer and one ornament.
rVenueFile Venue() {
  rVenueFile v;
  v.Header.SoftType.SetText("Lumira3D");
  v.Header.MajorVersion = 1;
  v.Header.MinorVersion = 4;
  auto& d = v.GlobalStaticData;
  ResizeList(v.MappingZones, d.NMappingZones, 1);
  ResizeList(v.Layers, d.NLayers, 1);
  ResizeList(v.Ornaments, d.NOrnaments, 1);
  return v;
}

// One cabinet, cluster, DSP process and beam, plus a three-byte system image.
rSystemFile System() {
  rSystemFile s;
  s.Header.SoftType.SetText("Lumira3D");
  s.Header.MajorVersion = 1;
  s.Header.MinorVersion = 4;
  auto& d = s.GlobalStaticData;
  ResizeList(s.Cabinets, d.NCabinets, 1);
  ResizeList(s.Clusters, d.NClusters, 1);
  SetPicture(d.HasSystemImage, s.SystemImage, d.SizeSystemImage, {7, 8, 9});
  ResizeList(s.DSPProcess, d.NDSPs, 1);
  ResizeList(s.Beams, d.NBeams, 1);
  return s;
}

}  // namespace

// The replay test needs its reader to accept each seed returned here. The seed writer also copies
// the Project seeds to the whole-project opener.
std::vector<std::vector<uint8_t>> FuzzSeeds(FuzzTarget target) {
  switch (target) {
    case FuzzTarget::DspBlock:
      // The default-built block is the second seed, beside the full one.
      return {Bytes([](ByteWriter& o) { WriteDspCabinet(o, Block()); }),
              Bytes([](ByteWriter& o) { WriteDspCabinet(o, TDspCabinet{}); })};
    case FuzzTarget::Base64: {
      // Two base64 pieces with a CRLF line break between them.
      const std::string text = "SGVsbG8=\r\nQUJD";
      return {{text.begin(), text.end()}};
    }
    // The model-header target gets the same two cabinet seeds as the cabinet target.
    case FuzzTarget::ModelHeader:
    case FuzzTarget::Cabinet:
      return {Bytes([](ByteWriter& o) { EncodeCabinetFile(Cabinet(), o); }),
              Bytes([](ByteWriter& o) {
                // Slices without measures take no bytes at all.
                rCabinetFile c = Cabinet();
                // The count of 94 slices changes while each slice stays empty, because no measures
                // are stored.
                c.GlobalStaticData.NPolarMeasures.Set(0);
                c.GlobalStaticData.NPolarSlices.Set(94);
                c.Polar[0].PolarData.assign(94, rPolarSlice{});
                EncodeCabinetFile(c, o);
              })};
    case FuzzTarget::Rigging:
      return {Bytes([](ByteWriter& o) {
        rFrameFile f;
        ModelHeader(f.Header, 3);
        SetList(f.Model3D, f.GlobalStaticData.SizeModel3D, MeshBytes());
        ResizeList(f.PickPoints, f.GlobalStaticData.NPickPoints, 2);
        EncodeModelFile(f, o);
      })};
    case FuzzTarget::Ornament:
      return {Bytes([](ByteWriter& o) {
        rOrnamentFile f;
        ModelHeader(f.Header, 3);
        SetPicture(f.HasTexture, f.TextureImage, f.GlobalStaticData.SizeTextureImage, {1, 2, 3});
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
        ResizeList(f.Overlays, f.NOverlays, 1);
        EncodeOverlayFile(f, o);
      })};
    case FuzzTarget::System:
      return {Bytes([](ByteWriter& o) { EncodeSystemFile(System(), o); })};
    case FuzzTarget::MeasureFiles:
    // Measurement and start-up text targets build their seeds in their own files.
    case FuzzTarget::MeasureText: return MeasureSeeds(target);
    case FuzzTarget::Settings:
    case FuzzTarget::AppIdentity:
    case FuzzTarget::Number:
    case FuzzTarget::UpdateList: return SettingsSeeds(target);
  }
  // Reached only for a value outside the listed targets, which then gets no seeds.
  return {};
}

}  // namespace lumira::test
