#include "demo_models.h"

#include <algorithm>
#include <cmath>

#include "demo_meshes.h"
#include "demo_pictures.h"
#include "dsp/dsp_space.h"
#include "dsp/measure_system_brand.h"
#include "engine/ideal_piston.h"
#include "engine/physical_space.h"
#include "model/model_enums.h"
#include "record_lists.h"

namespace lumira::demo {
namespace {

using records::ResizeList;
using records::SetList;
using records::SetPicture;

constexpr double kPi = 3.14159265358979323846;
constexpr int kResolutionDegrees = 20;  // balloon step: 9 slices of 18 measures
constexpr TFreqBands kBands = TFreqBands::fbOneThirdOctave;
constexpr TSampleRate kRate = TSampleRate::sr48k;
// Every driver: its sensitivity (1 W at 1 m) and rated power. The balloons
// hold the directivity only (1 on the axis in the pass band); the presets
// carry the level, as measured presets do: the linear pressure the driver
// gives at 1 m on its axis at rated power.
constexpr float kSensitivityOneWOneM = 97.0f;
constexpr float kRatedPowerW = 400.0f;

// One driver of a cabinet: its own source point and polar set.
struct DriverDesign {
  std::string Name;
  double Inches;     // effective radiating diameter
  int CoverDegrees;  // beyond half of it the piston tapers
  double Y;          // centre height in the cabinet, metres
  int LowCut, HighCut;  // band-pass corners, Hz
};

struct CabinetDesign {
  std::string Model, Serie, Coverage;
  TCabinetType Type;
  double Width, Height, Depth, Weight;
  double BackScale;  // wedge: back height / front height
  int CoverageH, CoverageV;
  std::vector<DriverDesign> Drivers;  // drivers of one name share a polar set
};

void FillModelHeader(rTESHeaderFile& h, std::string_view model, std::string_view serie,
                     int32_t major, int32_t minor) {
  h.SoftType.SetText(kModelSignature);
  h.FileMajorVer.Set(major);
  h.FileMinorVer.Set(minor);
  h.BrandName.SetText(kBrand);
  h.SerieName.SetText(serie);
  h.ModelName.SetText(model);
  h.CreatedBy.SetText("Lumira demo library");
  h.Comments.SetText("Demonstration model built from ideal pistons; not a real product.");
  h.MajorVersion = kMajorVersion;
  h.MinorVersion = kMinorVersion;
  h.ReleaseVersion = kReleaseVersion;
  h.ModelUpdateVersion = 1;
}

std::vector<int> GridFrequencies() {
  TDSPSpace space;
  space.SetSampleRate(kRate);
  space.SetBandPerOctave(kBands);
  return space.FreqDraw();
}

double BandPass(double f, double low, double high) {
  return 1.0 / std::sqrt(1 + std::pow(low / f, 4)) / std::sqrt(1 + std::pow(f / high, 4));
}

// [grid frequency][degree off the axis 0..179]: signed piston directivity.
std::vector<std::vector<float>> PistonTable(const DriverDesign& d, const std::vector<int>& freqs) {
  TPhysicalSpace space;
  space.FreqsNormalized = freqs;
  TPiston piston(space);
  piston.SetInchesSize(d.Inches);
  piston.SetNPoints_HalfPi(90);
  piston.SetPistonCoverAngle(d.CoverDegrees);
  piston.CreateIdealPolar();  // the cover may have been the default already
  return piston.IdealSpkPolarMag();
}

rPolar PolarSet(const DriverDesign& d, int id, const std::vector<int>& freqs) {
  const auto table = PistonTable(d, freqs);
  const int slices = 180 / kResolutionDegrees;
  const int measures = 360 / kResolutionDegrees;
  rPolar p;
  auto& props = p.PolarProperties;
  props.LowFreqCutoff = d.LowCut;
  props.HiFreqCutoff = d.HighCut;
  props.Name.SetText(d.Name);
  props.FileType = ToFileEnum(TMeasureSystemBrand::msbInternalCapture);
  props.ID = id;
  props.MaxDbuSPL = 128.0f;
  props.SensitivityOneWOneM = kSensitivityOneWOneM;
  props.PowerMax = kRatedPowerW;
  props.FFTStartFreq = 20;
  p.PolarData.resize(static_cast<size_t>(slices));
  for (int e = 0; e < slices; ++e) {
    auto& slice = p.PolarData[static_cast<size_t>(e)];
    slice.Measures.resize(static_cast<size_t>(measures));
    for (int a = 0; a < measures; ++a) {
      const int inPlane = a * kResolutionDegrees;
      const int theta = inPlane > 180 ? 360 - inPlane : inPlane;  // off the axis
      auto& m = slice.Measures[static_cast<size_t>(a)];
      m.DegAzimuth = static_cast<float>(inPlane);
      m.DegElevation = static_cast<float>(e * kResolutionDegrees);
      for (size_t k = 0; k < freqs.size(); ++k) {
        const float v = table[k][static_cast<size_t>(std::min(theta, 179))];
        const double level = BandPass(freqs[k], d.LowCut, d.HighCut);
        m.MagnitudePerFreq.push_back(static_cast<float>(std::abs(v) * level));
        m.PhasePerFreq.push_back(v < 0 ? static_cast<float>(kPi) : 0.0f);
      }
    }
  }
  return p;
}

double RatedLevelAtOneMetre() { return kSensitivityOneWOneM + 10 * std::log10(kRatedPowerW); }

// One flat preset: every source passes unchanged, at its rated level.
rPresetTranferF FlatPreset(int nSources, size_t nFreqs) {
  rPresetTranferF preset;
  preset.Name.SetText("Flat");
  preset.Info.SetText("Flat response on every source.");
  preset.NSources = nSources;
  preset.EQTransferFunction.resize(static_cast<size_t>(nSources));
  for (auto& tf : preset.EQTransferFunction) {
    tf.LinReferenceSpl = static_cast<float>(std::pow(10.0, RatedLevelAtOneMetre() / 20));
    tf.MaxSpl = 130.0f;
    tf.IsLoaded = 1;
    tf.MagnitudePerFreq.assign(nFreqs, 1.0f);
    tf.PhasePerFreq.assign(nFreqs, 0.0f);
  }
  return preset;
}

std::vector<ModelName25> Names(std::initializer_list<std::string_view> texts) {
  std::vector<ModelName25> names;
  for (const auto text : texts) {
    names.emplace_back();
    names.back().SetText(text);
  }
  return names;
}

rCabinetFile Cabinet(const CabinetDesign& c) {
  const std::vector<int> freqs = GridFrequencies();
  rCabinetFile f;
  FillModelHeader(f.Header, c.Model, c.Serie, 4, 0);
  f.Header.PresetName.SetText("Flat");
  auto& s = f.GlobalStaticData;
  s.CabType = ToFileEnum(c.Type);
  s.CabWeight.Set(c.Weight);
  s.MaxGlobalSPL.Set(132.0f);
  s.CabWidth.Set(c.Width);
  s.CabHeight.Set(c.Height);
  s.CabDepth.Set(c.Depth);
  // The model frame: the cabinet fires along +X from the middle of its front
  // face; its centre of gravity lies behind the middle, towards the drivers'
  // magnets.
  s.CabGravityX.Set(-c.Depth / 6);
  s.CabAcousticPosX.Set(c.Depth / 2);
  const auto nDrivers = static_cast<int32_t>(c.Drivers.size());
  s.NSources.Set(nDrivers);
  s.PolarResolutionDegrees.Set(kResolutionDegrees);
  s.NPolarSlices.Set(180 / kResolutionDegrees);
  s.NPolarMeasures.Set(360 / kResolutionDegrees);
  s.NPolarSourceSlices.Set(180 / kResolutionDegrees);
  s.NPolarSourceMeas.Set(360 / kResolutionDegrees);
  s.NFreqPoints.Set(static_cast<int32_t>(freqs.size()));
  s.DSPSampleRate = ToFileEnum(kRate);
  s.BandPerOctave = ToFileEnum(kBands);
  s.PolarSourceType = ToFileEnum(TMeasureSystemBrand::msbInternalCapture);
  s.PolarSourceSymetry = ToFileEnum(TZePolarSymetry::zeFullSphere);
  s.DistanceToMic_meters.Set(1.0);
  s.IsPasive = 0;
  s.UseRealPhase = 1;
  s.IsNormalizedPresetReference = 1;
  s.RefSetSPL = 1;
  s.RefSetLatency = 1;
  s.AllowVertCluster = 1;
  s.AllowHorizCluster = 1;
  s.MaxSupCabsHCluster.Set(8);
  s.CoverageH.Set(c.CoverageH);
  s.CoverageV.Set(c.CoverageV);
  s.DefaultCoverageText.SetText(c.Coverage);
  s.BeamProcessType = ToFileEnum(TBeamProcessType::zeaFIRProcess);

  std::vector<std::string> polarNames;
  for (const DriverDesign& d : c.Drivers) {
    auto it = std::find(polarNames.begin(), polarNames.end(), d.Name);
    if (it == polarNames.end()) {
      f.Polar.push_back(PolarSet(d, static_cast<int>(polarNames.size()), freqs));
      it = polarNames.insert(polarNames.end(), d.Name);
    }
    rSourcePoint sp;
    sp.SpeakerInchSize = d.Inches;
    sp.SourceCenterY = d.Y;
    sp.SourceCenterX = c.Depth / 2;
    sp.PolarID = static_cast<int32_t>(it - polarNames.begin());
    sp.SourceName.SetText(d.Name);
    f.SourcePoint.push_back(sp);
  }
  s.NPolarSets.Set(static_cast<int32_t>(polarNames.size()));
  ResizeList(f.OriginCenter, s.NOriginPoints, 1);
  f.OriginCenter[0].X = c.Depth / 2;
  f.OriginCenter[0].Name.SetText("Front centre");

  SetList(f.Model3D, s.SizeModel3D, FacingXMeshBytes(c.Width, c.Height, c.Depth, c.BackScale));
  SetPicture(f.HasModelImage, f.ModelImage, s.SizeModelImage,
             CabinetPicture(c.Width, c.Height, nDrivers));
  SetPicture(f.HasManufacturerLogo, f.ManufacturerLogo, s.SizeManufacturerLogo,
             LogoPicture(40, 110, 200));
  SetPicture(f.HasSerieLogo, f.SerieLogo, s.SizeSerieLogo, LogoPicture(220, 120, 30));

  SetList(f.IntDSP, s.NIntDSP, {FlatPreset(nDrivers, freqs.size())});
  s.DefaultPreset.Set(1);
  return f;
}

// Line-array rules: hinges on the front and back edges (front at +X), so a
// splay (a turn about Z) opens the element about its front hinge; splay
// angles, its frame and the adapter that hangs the frame from a single point.
void MakeLineArray(rCabinetFile& f, const CabinetDesign& c) {
  auto& s = f.GlobalStaticData;
  const double h = c.Height / 2, hb = h * c.BackScale, d = c.Depth / 2;
  s.JoinType = ToFileEnum(TJoinType::zeaFrontJoin);
  s.FrontCabTopRotPointXm.Set(d);
  s.FrontCabTopRotPointYm.Set(h);
  s.FrontCabBotRotPointXm.Set(d);
  s.FrontCabBotRotPointYm.Set(-h);
  s.BackCabTopRotPointXm.Set(-d);
  s.BackCabTopRotPointYm.Set(hb);
  s.BackCabBotRotPointXm.Set(-d);
  s.BackCabBotRotPointYm.Set(-hb);
  s.AllowFly = 1;
  s.AllowStack = 1;
  s.MaxSupCabsFlown.Set(16);
  s.MaxSupCabsStacked.Set(6);
  s.CanChangeDirectionStack = 1;
  const std::vector<double> splays = {0, 1, 2, 3, 4, 5, 6, 8, 10};
  SetList(f.CabAllowedAnglesFlown, s.NAnglesFlown, splays);
  SetList(f.CabAllowedAnglesOnFirstFlown, s.NAnglesOnFirstCabFlown, {0.0, 2.0, 4.0});
  SetList(f.CabAllowedAnglesStack, s.NAnglesStack, splays);
  SetList(f.CabAllowedAnglesOnFirstStack, s.NAnglesOnFirstCabStack, {0.0});
  SetList(f.CabAllowedTopAssemblies, s.NTopAssemblies, Names({c.Model}));
  SetList(f.CabAllowedBotAssemblies, s.NBotAssemblies, Names({c.Model}));
  SetList(f.TopRigFrameName, s.NTopRigFrames, Names({"LD-L10 Frame"}));
  SetList(f.BotRigFrameName, s.NBotRigFrames, Names({"LD-L10 Frame"}));
  SetList(f.TopAdapters, s.NTopAdapters, Names({"LD-L10 Adapter"}));
  SetList(f.BotAdapters, s.NBotAdapters, Names({""}));
  f.TotalSizeCabAllowedVariant = 1;
  f.CabAllowedTopVariant = Names({""});
  f.CabAllowedBotVariant = Names({""});
  f.MinCabsToUseTopAdapters = {1};
  f.MinCabsToUseBotAdapters = {0};
}

// Beam-steering rules: the sources stand one above the other at an even
// pitch, and the column's beams are shaped by one FIR stage per source.
void MakeSteerable(rCabinetFile& f) {
  auto& s = f.GlobalStaticData;
  s.AllowsBeamSteering = 1;
  s.FIRTapsPerSource.Set(1024);
}

// The column's eight small drivers, 0.1 m apart about its centre.
std::vector<DriverDesign> ColumnDrivers() {
  std::vector<DriverDesign> drivers;
  for (int i = 0; i < 8; ++i) drivers.push_back({"MF 3.5in", 3.5, 150, 0.35 - 0.1 * i, 120, 18000});
  return drivers;
}

const std::vector<CabinetDesign>& Designs() {
  static const std::vector<CabinetDesign> designs = {
      {"LD-P12", "Demo Point", "90x60", TCabinetType::zeaCabinet, 0.38, 0.62, 0.40, 24, 1.0,
       90, 60,
       {{"LF 12in", 12, 100, -0.08, 60, 1800}, {"HF horn", 6, 90, 0.18, 1400, 20000}}},
      {"LD-S18", "Demo Point", "Omni", TCabinetType::zeaSub, 0.56, 0.60, 0.70, 52, 1.0, 360,
       360, {{"LF 18in", 18, 180, 0.0, 30, 120}}},
      {"LD-L10", "Demo Line", "100x10", TCabinetType::zeaLineArray, 0.70, 0.28, 0.45, 30, 0.8,
       100, 10,
       {{"LF 10in", 10, 120, 0.0, 60, 1200}, {"HF wave", 8, 100, 0.0, 1000, 20000}}},
      {"LD-V8", "Demo Column", "120x20", TCabinetType::zeaColumn, 0.12, 0.82, 0.15, 14, 1.0, 120, 20,
       ColumnDrivers()},
  };
  return designs;
}

// Eight pick points along the frame's depth (X, front to back), 0.1 m apart about its
// middle: an array whose centre of gravity falls between the first and the
// last hangs balanced from the nearest one.
std::vector<rPickPoint> FramePickPoints() {
  std::vector<rPickPoint> points;
  for (int i = 0; i < 8; ++i) points.push_back({0.35 - 0.1 * i, 0.04, 0});
  return points;
}

rFrameFile Frame(std::string_view name, TRiggingType type, TPickPointType pick,
                 double width, double height, double depth, double weight,
                 std::vector<rPickPoint> points) {
  rFrameFile f;
  FillModelHeader(f.Header, name, "Demo Line", 3, 0);
  auto& s = f.GlobalStaticData;
  s.RiggingType = ToFileEnum(type);
  s.PickPointType = ToFileEnum(pick);
  s.Weight.Set(weight);
  s.MaxSupportWeight.Set(1000.0);
  s.Width.Set(width);
  s.Height.Set(height);
  s.Depth.Set(depth);
  // Its lower hinges meet the top hinges of the element below (front at +X),
  // and its upper ones the lower hinges of a cabinet stacked on it (no demo
  // cabinet has a flange to stand on).
  s.FrontBotAnchorPointXm.Set(0.225);
  s.FrontBotAnchorPointYm.Set(-height / 2);
  s.BackBotAnchorPointXm.Set(-0.225);
  s.BackBotAnchorPointYm.Set(-height / 2);
  s.FrontTopAnchorPointXm.Set(0.225);
  s.FrontTopAnchorPointYm.Set(height / 2);
  s.BackTopAnchorPointXm.Set(-0.225);
  s.BackTopAnchorPointYm.Set(height / 2);
  SetList(f.PickPoints, s.NPickPoints, std::move(points));
  SetList(f.Model3D, s.SizeModel3D, FacingXMeshBytes(width, height, depth));
  return f;
}

rOrnamentFile Ornament(std::string_view name, double width, double height, double depth,
                       float weight, std::vector<uint8_t> texture) {
  rOrnamentFile f;
  FillModelHeader(f.Header, name, "Demo Ornaments", 3, 0);
  auto& s = f.GlobalStaticData;
  s.Width.Set(static_cast<float>(width));
  s.Height.Set(static_cast<float>(height));
  s.Depth.Set(static_cast<float>(depth));
  s.Weight.Set(weight);
  s.OriginY.Set(height / 2);  // the middle of its underside (the scene's Y points down): stands on the floor
  s.IsSizeable = 1;
  if (!texture.empty()) SetPicture(f.HasTexture, f.TextureImage, s.SizeTextureImage, std::move(texture));
  SetList(f.Model3D, s.SizeModel3D, BoxMeshBytes(width, height, depth));
  return f;
}

}  // namespace

std::vector<Named<rCabinetFile>> DemoCabinets() {
  std::vector<Named<rCabinetFile>> cabinets;
  for (const CabinetDesign& design : Designs()) {
    rCabinetFile f = Cabinet(design);
    if (design.Type == TCabinetType::zeaLineArray) MakeLineArray(f, design);
    if (design.Type == TCabinetType::zeaColumn) MakeSteerable(f);
    cabinets.push_back({design.Model + ".cabinet", std::move(f)});
  }
  return cabinets;
}

std::vector<Named<rFrameFile>> DemoRiggings() {
  std::vector<Named<rFrameFile>> frames;
  frames.push_back({"LD-L10 Frame.rigging",
                    Frame("LD-L10 Frame", TRiggingType::zeaFly, TPickPointType::zeaFixedPoint,
                          0.74, 0.08, 0.90, 18, FramePickPoints())});
  frames.push_back({"LD-L10 Adapter.rigging",
                    Frame("LD-L10 Adapter", TRiggingType::zeaFlyPointAdapter,
                          TPickPointType::zeaFixedPoint, 0.10, 0.05, 0.80, 4,
                          {{0, 0.025, 0.0}})});
  return frames;
}

std::vector<Named<rOrnamentFile>> DemoOrnaments() {
  std::vector<Named<rOrnamentFile>> ornaments;
  ornaments.push_back({"Demo Column.ornament", Ornament("Demo Column", 0.5, 4.0, 0.5, 800, {})});
  ornaments.push_back({"Demo Stage.ornament",
                       Ornament("Demo Stage", 8.0, 1.0, 5.0, 2000, WoodTexture(64))});
  return ornaments;
}

}  // namespace lumira::demo
