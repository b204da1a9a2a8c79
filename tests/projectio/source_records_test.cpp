// Single cabinets and DSP processes through their records and the file's
// bytes and back, with stored numbers the project lacks.
#include <gtest/gtest.h>

#include "dsp/sos.h"
#include "model/user_preset.h"
#include "projectio/cabinet_records.h"
#include "projectio/process_records.h"
#include "sources/cabinet_world.h"
#include "through_bytes.h"

namespace lumira {
namespace {

using test::ThroughBytes;

class SourceRecords : public CabinetFixture {};

// Two processes are added so that the stored number 2 names the second one; the last check expects
// it back as that same object, and the first only fills place 1.
TEST_F(SourceRecords, ASingleCabinetComesBackFieldByField) {
  TGenericDSPProcess* first = project->AddDSPProcess();
  TGenericDSPProcess* second = project->AddDSPProcess();
  (void)first;
  // The new layer is selected here, and the cabinet made below lands on it; its stored number is
  // expected to be 1.
  TZeLayer& stage = ops.AddLayer();
  document.Layers().SetSelectedLayer(&stage);
  TNewCabinet spec;
  spec.ModelName = "Beta";
  spec.VariantName = "V2";
  spec.Position = {1.5f, -2.25f, 3};
  spec.Rotation = {0, 30, -15};
  spec.PlacementType = TCabPlacement::zeaHorizontal;
  spec.IsActive = false;
  spec.IsLocked = true;
  // This picks a process by its stored number, which here is the one held in `second`.
  spec.ExternalProcess = 2;
  TCabinet* made = cabinets.CreateCabinet(spec);
  ASSERT_NE(made, nullptr);

  rProjectFile rec;
  rec.Cabinets.resize(1);
  CabinetToSystemRecord(rec.Cabinets[0], *made);
  // Two empty layer records give the file a layer count of 2, which ThroughBytes sets from this
  // list.
  rec.Layers = {rPRJLayer{}, rPRJLayer{}};
  const rProjectFile back = ThroughBytes(rec);
  const rPRJCabinet& stored = back.Cabinets.at(0);
  EXPECT_EQ(stored.IntPresetid, -1);  // Beta has no presets
  EXPECT_EQ(stored.ExtDSPid, 2);
  EXPECT_EQ(stored.LayerID, 1);

  // The spec is rebuilt by looking up the stored layer number in the document's layers and the
  // process number in the project, so both must already hold what was saved.
  const TNewCabinet rebuilt = CabinetSpecFromRecord(stored, document.Layers(), *project);
  TCabinet* again = cabinets.CreateCabinet(rebuilt);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Model(), made->Model());
  EXPECT_EQ(again->Position(), made->Position());
  // The X turn is read through RotX, and Y and Z through RotationAngle.
  EXPECT_EQ(again->RotX(), made->RotX());
  EXPECT_EQ(again->RotationAngle().Y, made->RotationAngle().Y);
  EXPECT_EQ(again->RotationAngle().Z, made->RotationAngle().Z);
  EXPECT_EQ(again->PlacementType(), TCabPlacement::zeaHorizontal);
  EXPECT_FALSE(again->Active());
  EXPECT_TRUE(again->IsLocked());
  EXPECT_TRUE(document.LockedList().Contains(again));  // Unlock reaches it
  EXPECT_EQ(again->MyLayer(), &stage);
  EXPECT_EQ(again->ExternalDSPProcess(), second);
}

// Presets, processes and layers by number: what the project lacks gives
// the default preset, the bypass process and the global layer.
TEST_F(SourceRecords, NumbersTheProjectLacksFallBack) {
  // The record is zero-filled except for a model with presets and the active flag; each case below
  // changes only the three numbers.
  rPRJCabinet record{};
  record.ModelName.SetText("Alpha");
  record.Active = 1;
  struct Case {
    int32_t preset, process, layer;
    const char* presetName;
  };
  // Preset 1 gives "Flat A", while 0, -1 and 99 give the default "Flat B". Processes 0, 5, -3 and
  // 1 all give the bypass, since this project adds none. Layers 0, -1, 9 and 2 all give the global
  // layer.
  for (const Case c : {Case{1, 0, 0, "Flat A"}, Case{0, 5, -1, "Flat B"}, Case{-1, -3, 9, "Flat B"},
                       Case{99, 1, 2, "Flat B"}}) {
    record.IntPresetid = c.preset;
    record.ExtDSPid = c.process;
    record.LayerID = c.layer;
    TCabinet* cabinet = cabinets.CreateCabinet(CabinetSpecFromRecord(record, document.Layers(), *project));
    ASSERT_NE(cabinet, nullptr);
    // The streamed number names the failing case in the output.
    EXPECT_EQ(cabinet->InternalDSPPreset()->Name, c.presetName) << c.preset;
    EXPECT_EQ(cabinet->ExternalDSPProcess(), project->BypassProcess.get()) << c.process;
    EXPECT_EQ(cabinet->MyLayer(), &document.Layers().GlobalLayer()) << c.layer;
  }
}

TEST_F(SourceRecords, AProcessComesBackWithItsBands) {
  TGenericDSPProcess& process = *project->AddDSPProcess();
  process.Name = "Delay Tower";
  process.Gain->Polarity = TGainPolarity::zegmtInverted;
  process.Gain->SetdB(-4.5);
  process.Delay->SetSamples(480);
  // Three bands are made, and only band 1 is set below; the others keep what SetNPeqs gives them.
  process.PEQS->SetNPeqs(3);
  TSOS& band = *process.PEQS->Peq(1);
  band.FilterType = TPeqType::FSHELVINGPB12;
  band.Active = true;
  band.SetFrequency(250);
  band.SetGain(-6);
  band.SetQ(1.4);
  // The band's coefficients are computed before the block is written.
  band.CalcFilter();

  rProjectFile rec;
  rec.DSPProcess.resize(1);
  rec.DSPProcess[0].ProcessActive = 1;
  // The brand and software names go into the block's header; the brand is read back from there
  // below.
  ProcessToDspCabinet(rec.DSPProcess[0].DSPProcess, process, {"Lumira", "Lumira3D"});
  const rProjectFile back = ThroughBytes(rec);
  const rDSPProcessEntry& entry = back.DSPProcess.at(0);
  EXPECT_EQ(entry.DSPProcess.Header.BrandName.Text(), "Lumira");
  EXPECT_EQ(entry.DSPProcess.Header.NOutputs.Get(), 1);

  TGenericDSPProcess& again = *project->AddDSPProcess();
  // The active flag is passed apart from the block, taken from the entry's ProcessActive.
  ApplyDspCabinet(entry.DSPProcess, entry.ProcessActive != 0, again);
  EXPECT_EQ(again.Name, "Delay Tower");
  EXPECT_TRUE(again.Active());
  EXPECT_EQ(again.Gain->Polarity, TGainPolarity::zegmtInverted);
  EXPECT_DOUBLE_EQ(again.Gain->dB(), -4.5);
  EXPECT_EQ(again.Delay->Samples(), 480);
  ASSERT_EQ(again.PEQS->NPeqs(), 3);
  const TSOS& read = *again.PEQS->Peq(1);
  EXPECT_EQ(read.FilterType, TPeqType::FSHELVINGPB12);
  EXPECT_TRUE(read.Active);
  EXPECT_EQ(read.Frequency(), 250);
  // Gain and Q are compared with what the original band reports, not with the literal values set
  // above.
  EXPECT_DOUBLE_EQ(read.Gain(), band.Gain());
  EXPECT_DOUBLE_EQ(read.Q(), band.Q());
  // Only the original's responses are computed here. The rebuilt process is never recalculated, so
  // this checks that ApplyDspCabinet leaves its responses already computed and equal within 1e-12
  // at every point.
  process.PEQS->CalcResponse(process.PEQSResponseMg, process.PEQSResponsePh);
  process.CalculateProcess();
  ASSERT_EQ(again.AllProcessResponseMg.size(), process.AllProcessResponseMg.size());
  for (std::size_t i = 0; i < process.AllProcessResponseMg.size(); ++i) {
    EXPECT_NEAR(again.AllProcessResponseMg[i], process.AllProcessResponseMg[i], 1e-12) << i;
    EXPECT_NEAR(again.AllProcessResponsePh[i], process.AllProcessResponsePh[i], 1e-12) << i;
  }
}

TEST_F(SourceRecords, AStoredBandTypeOutsideTheDesignsBecomesABypass) {
  TGenericDSPProcess& process = *project->AddDSPProcess();
  TDspCabinet block;
  ProcessToDspCabinet(block, process, {"Lumira", "Lumira3D"});
  // Type 20 lies outside the band designs, and the band count of 400 exceeds the bands the block
  // holds.
  block.OutputPeq[0].Peqs[0].FilterType = 20;
  block.OutputPeq[0].NPeqs = 400;  // more than the block holds
  ApplyDspCabinet(block, true, process);
  EXPECT_EQ(process.PEQS->Peq(0)->FilterType, TPeqType::FBYPASS);
  // The count is cut down to the size of the block's band list.
  EXPECT_EQ(process.PEQS->NPeqs(), static_cast<int>(block.OutputPeq[0].Peqs.size()));
}

}  // namespace
}  // namespace lumira
