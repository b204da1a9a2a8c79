/*
 * Copies a read cabinet file record into a TCabModel, its template TModel3D and its pictures.
 * LoadCabinetModel runs the copy steps in a fixed order: identity and geometry first, then the
 * counts and the DSP grid, then origins and sources, coverage, polars, presets, anchors and
 * assembly rules, and last the mesh and the embedded pictures. The later steps read values set by
 * the earlier ones, such as the polar set count, the DSP space and the outer size. Each array copy
 * is clamped to what both the record and the model hold. OpenCabinetFile puts the file read in
 * front of this and stops on a refused read before the model is touched.
 */
#include "library/cabinet_loader.h"

#include <algorithm>

#include "dsp/dsp_space.h"
#include "library/model_parts.h"

namespace lumira {
namespace {

// Default entry of each "allowed if parent is less than" list when the file stores no such limits.
constexpr int32_t kNoParentLimit = 99;

// Narrows a container size to int, so it can be mixed with the model's int counts in std::min.
int Count(std::size_t n) { return static_cast<int>(n); }

template <class Short>
std::vector<std::string> Texts(const std::vector<Short>& names) {
  std::vector<std::string> texts;
  texts.reserve(names.size());
  for (const auto& n : names) texts.push_back(n.Text());
  return texts;
}

template <class T, class U>
std::vector<T> Converted(const std::vector<U>& values) {
  return std::vector<T>(values.begin(), values.end());
}

// Copies what both sides hold of a frequency array.
template <class Dst, class Src>
void CopyCommon(Dst&& dst, const Src& src) {
  // n is the shorter length. For example, a file with 300 bins copied into a 256-bin response
  // fills 256 values, and one with 200 bins leaves the response's last 56 values as they were.
  const std::size_t n = std::min(std::size(dst), std::size(src));
  std::copy_n(std::begin(src), n, std::begin(dst));
}

void CopyIdentity(const rCabinetFile& r, TCabModel& m) {
  const rTESHeaderFile& h = r.Header;
  const rTESStaticDataFile& s = r.GlobalStaticData;
  m.SetManufacturer(h.BrandName.Text());
  m.SetSerieName(h.SerieName.Text());
  m.SetModelName(h.ModelName.Text());
  m.SetVariantName(h.VariantName.Text());
  m.SetModelUpdateVersion(h.ModelUpdateVersion);
  m.FileName = h.PresetName.Text();
  m.SetCreatedBy(h.CreatedBy.Text());
  m.SetComments(h.Comments.Text());
  m.LinkToDataSheet = s.LinkToDataSheet.Text();
  m.LinkToManual = s.LinkToManual.Text();
  m.CabinetType = FileEnumOr(s.CabType, TCabinetType::zeaCeilingSub, TCabinetType::zeaCabinet);
  m.Weight = s.CabWeight.Get();
  m.DefaultPlacement = FileEnumOr(s.DefaultPlacement, TCabPlacement::zeaHorizontal, TCabPlacement::zeaVertical);
  m.DirectionOfRotation = FileEnumOr(s.DirectionOfRotation, TDirRotation::zeaAntiClockwise, TDirRotation::zeaClockwise);
  // Stored flags are numbers; any nonzero value reads as true.
  m.UseMeasSetReference = s.UseMeasSetReference != 0;
  m.RefSetSPL = s.RefSetSPL;
  m.RefSetLatency = s.RefSetLatency;
  m.ADDASampleLatency = s.ADDASampleLatency.Get();
  m.BeamProcessType = FileEnumOr(s.BeamProcessType, TBeamProcessType::zeaDelayAndIIR, TBeamProcessType::zeaFIRProcess);
  m.FIRTapsPerSource = s.FIRTapsPerSource.Get();
}

void CopyGeometry(const rTESStaticDataFile& s, const rCabinetFile& r, TCabModel& m) {
  m.SetXm(s.CabCenterX.Get());
  m.SetYm(s.CabCenterY.Get());
  m.SetZm(s.CabCenterZ.Get());
  m.SetGravityCenterXm(s.CabGravityX.Get());
  m.SetGravityCenterYm(s.CabGravityY.Get());
  m.SetGravityCenterZm(s.CabGravityZ.Get());
  m.SetAcousticCenterXm(s.CabAcousticPosX.Get());
  m.SetAcousticCenterYm(s.CabAcousticPosY.Get());
  m.SetAcousticCenterZm(s.CabAcousticPosZ.Get());
  m.SetAcousticRotationRadX(s.CabAcousticRotRadX.Get());
  m.SetAcousticRotationRadY(s.CabAcousticRotRadY.Get());
  m.SetAcousticRotationRadZ(s.CabAcousticRotRadZ.Get());
  m.Width = s.CabWidth.Get();
  m.Height = s.CabHeight.Get();
  m.Depth = s.CabDepth.Get();
  // These flags only record what the file carries; LoadPictures decodes the pictures themselves
  // from the same record.
  m.HasModelPicture = r.HasModelImage != 0;
  m.HasManufacturerLogo = r.HasManufacturerLogo != 0;
  m.HasSerieLogo = r.HasSerieLogo != 0;
}

void SetCounts(const rTESStaticDataFile& s, TCabModel& m) {
  // Must come before CopyOriginsAndSources and CopyPolars. Both read NPolarSets(): one to check
  // each source's PolarID, the other to bound its set loop.
  m.SetNOriginCenters(s.NOriginPoints);
  m.SetNSourcePoints(s.NSources.Get());
  m.SetNPolarSets(s.NPolarSets.Get());
  m.SetNPolarAzMeasures(s.NPolarMeasures.Get());
  m.SetNPolarElevSlices(s.NPolarSlices.Get());
  m.SetPolarResolutionDegrees(s.PolarResolutionDegrees.Get());
  m.NImportElevPolarSlices = s.NPolarSourceSlices.Get();
  m.SetPolarSourceType(
      FileEnumOr(s.PolarSourceType, TMeasureSystemBrand::msbClioIR, TMeasureSystemBrand::msbInternalCapture));
  m.PolarSourceSymetry = FileEnumOr(s.PolarSourceSymetry, TZePolarSymetry::zeHalfFront, TZePolarSymetry::zeFullSphere);
  m.IsWrappedPhase = s.IsWrappedPhase != 0;
  m.UseRealPhase = s.UseRealPhase != 0;
  // The grid fixes the length of every response copied below.
  m.DSPSpace().SetSampleRate(FileEnumOr(s.DSPSampleRate, TSampleRate::sr192k, TSampleRate::sr48k));
  // Set together with the sample rate, before CopyPolars and CopyPresets copy their frequency
  // arrays into that grid.
  m.DSPSpace().SetBandPerOctave(
      FileEnumOr(s.BandPerOctave, TFreqBands::fbOneFortyEigthOctave, TFreqBands::fbOneSixOctave));
  m.IsPasive = s.IsPasive != 0;
  m.CanChangeDirectionFlown = s.CanChangeDirectionFlown != 0;
  m.CanChangeDirectionStack = s.CanChangeDirectionStack != 0;
  m.AllowHorizCluster = s.AllowHorizCluster != 0;
  m.AllowVertCluster = s.AllowVertCluster != 0;
}

void CopyOriginsAndSources(const rCabinetFile& r, TCabModel& m) {
  // Only entries present on both sides are copied. Extra file entries are dropped, and extra model
  // entries keep their earlier values.
  const std::size_t origins = std::min(m.OriginCenters.size(), r.OriginCenter.size());
  for (std::size_t i = 0; i < origins; ++i) {
    const auto& o = r.OriginCenter[i];
    m.OriginCenters[i].X = o.X;
    m.OriginCenters[i].Y = o.Y;
    m.OriginCenters[i].Z = o.Z;
    m.OriginCenters[i].Name = o.Name.Text();
  }
  const std::size_t sources = std::min(m.SourcePoint.size(), r.SourcePoint.size());
  for (std::size_t i = 0; i < sources; ++i) {
    const rSourcePoint& src = r.SourcePoint[i];
    // The model holds its source points through pointers and fills them in place.
    TSourcePoint& p = *m.SourcePoint[i];
    p.SetSpeakerInchesSize(src.SpeakerInchSize);
    p.SetRotationRadRelX(src.RotationRadRelX);
    p.SetRotationRadRelY(src.RotationRadRelY);
    p.SetRotationRadRelZ(src.RotationRadRelZ);
    p.SetXmRel(src.SourceCenterX);
    p.SetYmRel(src.SourceCenterY);
    p.SetZmRel(src.SourceCenterZ);
    // A PolarID outside 0..NPolarSets()-1 falls back to set 0. With 2 sets, an ID of 2 or -1
    // becomes 0.
    p.PolarID = src.PolarID >= 0 && src.PolarID < m.NPolarSets() ? src.PolarID : 0;
  }
}

void CopyCoverage(const rTESStaticDataFile& s, TCabModel& m) {
  m.AllowHornRotation = s.AllowHornRotation != 0;
  m.SourceOfHornRotation = s.SourceOfHornRotation.Get();
  m.DefaultCoverageText = s.DefaultCoverageText.Text();
  m.CoverageH = s.CoverageH.Get();
  m.SecondCoverageText = s.SecondCoverageText.Text();
  m.CoverageV = s.CoverageV.Get();
  m.AllowsBeamSteering = s.AllowsBeamSteering != 0;
}

void CopyPolarProperties(const rPolarProperties& from, TPolarProperties& to) {
  to.LowFreqCutoff = from.LowFreqCutoff;
  to.HiFreqCutoff = from.HiFreqCutoff;
  to.Name = from.Name.Text();
  to.FileType = FileEnumOr(from.FileType, TMeasureSystemBrand::msbClioIR, TMeasureSystemBrand::msbInternalCapture);
  to.ID = from.ID;
  to.MaxDbuSPL = from.MaxDbuSPL;
}

void CopyPolarSet(const rPolar& from, int set, TCabModel& m) {
  TPolarBalloon& b = m.PolarData;
  // Slices and measures are each clamped to both the balloon's grid and the file's lists, so a
  // ragged file fills what fits. For example, a balloon of 72 measures and a file slice of 80
  // copies 72 of them.
  const int slices = std::min(b.NSlices(), Count(from.PolarData.size()));
  for (int e = 0; e < slices; ++e) {
    const auto& measures = from.PolarData[static_cast<std::size_t>(e)].Measures;
    const int count = std::min(b.NMeasures(), Count(measures.size()));
    for (int a = 0; a < count; ++a) {
      const rPolarData& d = measures[static_cast<std::size_t>(a)];
      // These accessors return references into the balloon, indexed by set, elevation slice and
      // azimuth measure.
      b.DegAzimuth(set, e, a) = d.DegAzimuth;
      b.DegElevation(set, e, a) = d.DegElevation;
      CopyCommon(b.MagnitudePerFreq(set, e, a), d.MagnitudePerFreq);
      CopyCommon(b.PhasePerFreq(set, e, a), d.PhasePerFreq);
    }
  }
}

void CopyPolars(const rCabinetFile& r, TCabModel& m) {
  // Runs before any set is written. The loops below then clamp to PolarData's NSets(), NSlices()
  // and NMeasures() as they stand after it.
  m.GiveLengthToPolars();
  // Three-way minimum of the declared set count, the balloon's set count and the file's polar
  // list. With 4, 4 and 3, three sets are copied.
  const int sets = std::min({m.NPolarSets(), m.PolarData.NSets(), Count(r.Polar.size())});
  for (int s = 0; s < sets; ++s) {
    const rPolar& polar = r.Polar[static_cast<std::size_t>(s)];
    CopyPolarProperties(polar.PolarProperties, *m.PolarProperties[static_cast<std::size_t>(s)]);
    CopyPolarSet(polar, s, m);
  }
}

void CopyTransferFunction(const rTransferFunction& from, TTransferFunctionProcess& to) {
  to.LinReferenceSpl = from.LinReferenceSpl;
  to.MaxSpl = from.MaxSpl;
  to.OffsetSpl = from.OffsetSpl;
  to.DelaySamples = from.DelaySamples;
  to.IsLoaded = from.IsLoaded != 0;
  to.FileName = from.FileName.Text();
  CopyCommon(to.ResponseMg, from.MagnitudePerFreq);
  CopyCommon(to.ResponsePh, from.PhasePerFreq);
}

void CopyPresets(const rCabinetFile& r, TCabModel& m) {
  // The preset list is rebuilt from the file on each load, so any earlier presets are dropped
  // first.
  m.DSPPresets.clear();
  for (std::size_t p = 0; p < r.IntDSP.size(); ++p) {
    const rPresetTranferF& from = r.IntDSP[p];
    // Each preset is tied to the model's DSP space, whose grid SetCounts already set.
    auto preset = std::make_shared<TUserPreset>(&m.DSPSpace());
    preset->Name = from.Name.Text();
    preset->Info = from.Info.Text();
    preset->SetNSourcePoints(from.NSources);
    // Presets are numbered from 1 in file order, which is the range the DefaultPreset check below
    // accepts.
    preset->NumberID = Count(p) + 1;
    // Transfer functions are copied only as far as both the preset's list and the file's list
    // reach.
    const std::size_t n = std::min(preset->EQTransferFunction.size(), from.EQTransferFunction.size());
    for (std::size_t s = 0; s < n; ++s) CopyTransferFunction(from.EQTransferFunction[s], *preset->EQTransferFunction[s]);
    m.DSPPresets.push_back(std::move(preset));
  }
  const int stored = r.GlobalStaticData.DefaultPreset.Get();
  // A default outside 1..NDSPPresets() becomes 1; with 3 presets, a stored 0 or 5 becomes 1. With
  // no presets the test always fails, so 1 is kept.
  m.DefaultPreset = stored >= 1 && stored <= m.NDSPPresets() ? stored : 1;
  const rTESStaticDataFile& s = r.GlobalStaticData;
  m.IsNormalizedPresetReference = s.IsNormalizedPresetReference != 0;
  m.IsEmbebedPresetInMeasures = s.IsEmbebedPresetInMeasures != 0;
  m.IsMultiPreset = s.IsMultiPreset != 0;
}

void CopyAnchors(const rTESStaticDataFile& s, TCabModel& m) {
  m.SetFrontTopRotPointXm(s.FrontCabTopRotPointXm.Get());
  m.SetFrontTopRotPointYm(s.FrontCabTopRotPointYm.Get());
  m.SetFrontTopRotPointZm(s.FrontCabTopRotPointZm.Get());
  m.SetFrontBotRotPointXm(s.FrontCabBotRotPointXm.Get());
  m.SetFrontBotRotPointYm(s.FrontCabBotRotPointYm.Get());
  m.SetFrontBotRotPointZm(s.FrontCabBotRotPointZm.Get());
  m.SetBackTopRotPointXm(s.BackCabTopRotPointXm.Get());
  m.SetBackTopRotPointYm(s.BackCabTopRotPointYm.Get());
  m.SetBackTopRotPointZm(s.BackCabTopRotPointZm.Get());
  m.SetBackBotRotPointXm(s.BackCabBotRotPointXm.Get());
  m.SetBackBotRotPointYm(s.BackCabBotRotPointYm.Get());
  m.SetBackBotRotPointZm(s.BackCabBotRotPointZm.Get());
  m.SetTopFlangePointXm(s.CabTopFlangePointXm.Get());
  m.SetTopFlangePointYm(s.CabTopFlangePointYm.Get());
  m.SetTopFlangePointZm(s.CabTopFlangePointZm.Get());
  m.SetBotFlangePointXm(s.CabBotFlangePointXm.Get());
  m.SetBotFlangePointYm(s.CabBotFlangePointYm.Get());
  m.SetBotFlangePointZm(s.CabBotFlangePointZm.Get());
  m.JoinType = FileEnumOr(s.JoinType, TJoinType::zeaTopHat, TJoinType::zeaFrontJoin);
  m.HasTopFlange = s.HasTopFlange != 0;
  m.HasBotFlange = s.HasBotFlange != 0;
}

void CopyAngles(const rCabinetFile& r, TCabModel& m) {
  // Each angle list is replaced whole by the file's list, and its count is set to that list's
  // length, so list and count agree.
  auto take = [](std::vector<double>& list, int& count, const std::vector<double>& from) {
    list = from;
    count = Count(from.size());
  };
  take(m.AllowedAnglesFlown, m.NAnglesFlown, r.CabAllowedAnglesFlown);
  take(m.AllowedAnglesFirstCabFlown, m.NAnglesOnFirstCabFlown, r.CabAllowedAnglesOnFirstFlown);
  take(m.AllowedAnglesStack, m.NAnglesStack, r.CabAllowedAnglesStack);
  take(m.AllowedAnglesFirstCabStack, m.NAnglesOnFirstCabStack, r.CabAllowedAnglesOnFirstStack);
  take(m.AllowedAnglesHCluster, m.NAnglesHCluster, r.CabAllowedAnglesHCluster);
  take(m.AllowedAnglesFirstCabHCluster, m.NAnglesOnFirstCabHCluster, r.CabAllowedAnglesOnFirstHCluster);
  take(m.AllowedAnglesBotFlange, m.NAnglesBotFlange, r.CabAllowedAnglesBotFlange);
}

// Lists stored only when the file says so; otherwise `n` default entries.
template <class T, class U>
std::vector<T> StoredOr(bool stored, const std::vector<U>& from, std::size_t n, T fallback) {
  // Example: n 3, stored, two file entries gives the first two copied and the third left at
  // fallback. When not stored, all three are fallback, however many the file holds.
  std::vector<T> list(n, fallback);
  if (stored) std::copy_n(from.begin(), std::min(n, from.size()), list.begin());
  return list;
}

void CopyAssemblies(const rCabinetFile& r, TCabModel& m) {
  const rTESStaticDataFile& s = r.GlobalStaticData;
  m.TopRigFrame = Texts(r.TopRigFrameName);
  m.NTopRigFrames = Count(m.TopRigFrame.size());
  m.BotRigFrame = Texts(r.BotRigFrameName);
  m.NBotRigFrames = Count(m.BotRigFrame.size());
  m.AllowFly = s.AllowFly != 0;
  m.AllowStack = s.AllowStack != 0;
  m.MaxSupCabsFlown = s.MaxSupCabsFlown.Get();
  m.MaxSupCabsStacked = s.MaxSupCabsStacked.Get();
  m.MaxSupCabsHCluster = s.MaxSupCabsHCluster.Get();
  m.AllowedTopAssemblies = Texts(r.CabAllowedTopAssemblies);
  m.NTopAssemblies = Count(m.AllowedTopAssemblies.size());
  m.AllowedBotAssemblies = Texts(r.CabAllowedBotAssemblies);
  m.NBotAssemblies = Count(m.AllowedBotAssemblies.size());
  m.TopAdapters = Texts(r.TopAdapters);
  m.NTopAdapters = Count(m.TopAdapters.size());
  m.BotAdapters = Texts(r.BotAdapters);
  m.NBotAdapters = Count(m.BotAdapters.size());
  // Variants and adapter minimums share one flag: a stored total size of at least 1.
  const bool variants = r.TotalSizeCabAllowedVariant >= 1;
  // The lengths follow the assembly and adapter lists just read, not the file's variant lists, so
  // each assembly or adapter gets exactly one entry.
  m.AllowedTopVariant = StoredOr(variants, Texts(r.CabAllowedTopVariant), m.AllowedTopAssemblies.size(), std::string());
  m.AllowedBotVariant = StoredOr(variants, Texts(r.CabAllowedBotVariant), m.AllowedBotAssemblies.size(), std::string());
  m.MinCabsToUseTopAdapters = StoredOr(variants, r.MinCabsToUseTopAdapters, m.TopAdapters.size(), uint8_t{0});
  m.MinCabsToUseBotAdapters = StoredOr(variants, r.MinCabsToUseBotAdapters, m.BotAdapters.size(), uint8_t{0});
  const bool limits = r.TotalSizeCabAllowedIfParentIsLessThan >= 1;
  // When the file stores no limits, every entry is kNoParentLimit.
  m.AllowedTopIfParentIsLessThan = StoredOr(limits, Converted<int32_t>(r.AllowedTopIfParentIsLessThan),
                                            m.AllowedTopAssemblies.size(), kNoParentLimit);
  m.AllowedBotIfParentIsLessThan = StoredOr(limits, Converted<int32_t>(r.AllowedBotIfParentIsLessThan),
                                            m.AllowedBotAssemblies.size(), kNoParentLimit);
  CopyAngles(r, m);
}

void LoadShape(const rCabinetFile& r, const TCabModel& m, TModel3D& model3D, TMaterialSource* material) {
  // The mesh is stretched to the outer size read in CopyGeometry, so LoadShape has to run after
  // it.
  model3D.SetWidth(static_cast<float>(m.Width));
  model3D.SetHeight(static_cast<float>(m.Height));
  model3D.SetDepth(static_cast<float>(m.Depth));
  model3D.SetWrapMode(TMeshWrapMode::Stretch);
  LoadModelMeshes(r.Model3D, model3D);
  // Applied after LoadModelMeshes, so the meshes just loaded receive the material.
  model3D.SetMaterialOfMeshes(material);
}

void LoadPictures(const rCabinetFile& r, TCabinetPictures& pictures) {
  // Each picture is decoded only when its flag is set; otherwise its bitmap is left as it was.
  if (r.HasModelImage != 0) DecodeEmbeddedPicture(r.ModelImage, pictures.ModelImage);
  if (r.HasManufacturerLogo != 0) DecodeEmbeddedPicture(r.ManufacturerLogo, pictures.ManufacturerLogo);
  if (r.HasSerieLogo != 0) DecodeEmbeddedPicture(r.SerieLogo, pictures.SerieLogo);
}

}  // namespace

void LoadCabinetModel(const rCabinetFile& record, TCabModel& model, TModel3D& model3D,
                      TCabinetPictures& pictures, TMaterialSource* highLightMaterial) {
  CopyIdentity(record, model);
  CopyGeometry(record.GlobalStaticData, record, model);
  SetCounts(record.GlobalStaticData, model);
  CopyOriginsAndSources(record, model);
  CopyCoverage(record.GlobalStaticData, model);
  // Polars and presets come after SetCounts, since they read the polar count and the DSP grid it
  // set.
  CopyPolars(record, model);
  CopyPresets(record, model);
  CopyAnchors(record.GlobalStaticData, model);
  CopyAssemblies(record, model);
  // Comes after the model copies because it reads the model's Width, Height and Depth.
  LoadShape(record, model, model3D, highLightMaterial);
  LoadPictures(record, pictures);
}

bool OpenCabinetFile(const std::filesystem::path& file, std::string_view softwareName, TCabModel& model,
                     TModel3D& model3D, TCabinetPictures& pictures, TMaterialSource* highLightMaterial) {
  rCabinetFile record;
  // A refused read returns before LoadCabinetModel, so the model, the mesh and the pictures are
  // left untouched.
  if (!ReadCabinetFile(file, record, softwareName)) return false;
  LoadCabinetModel(record, model, model3D, pictures, highLightMaterial);
  return true;
}

}  // namespace lumira
