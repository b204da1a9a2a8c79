// External DSP processes and their blocks.
#include "projectio/process_records.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "dsp/dsp_space.h"
#include "dsp/sos.h"
#include "files/project_file.h"
#include "model/acoustic_project.h"
#include "model/generic_dsp_process.h"
#include "platform/work_pulse.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

constexpr int kPeqTypeCount = 20;
constexpr int32_t kSampleRateCount = 4;  // 44.1, 48, 96 and 192 kHz
// The range the project's graph grid is asked for (its stored maximum
// becomes the last band's centre).
constexpr int kGraphLowHz = 20, kGraphHighHz = 20000;

rPeqs BandsToRecord(const TPeqs& bank) {
  rPeqs record;
  record.Active = 1;
  record.NPeqs = bank.NPeqs();
  for (int i = 0; i < bank.NPeqs(); ++i) {
    const TSOS& band = *bank.Peq(i);
    rPeq peq{};
    peq.Active = band.Active ? 1 : 0;
    peq.FilterType = static_cast<uint8_t>(band.FilterType);
    peq.Freq.Set(band.Frequency());
    peq.GdB.Set(band.Gain());
    peq.Q.Set(band.Q());
    record.Peqs.push_back(peq);
  }
  return record;
}

void BandsFromRecord(const rPeqs& record, TPeqs& bank) {
  const int count = std::min<int>(record.NPeqs, static_cast<int>(record.Peqs.size()));
  bank.SetNPeqs(count);
  for (int i = 0; i < std::min(count, bank.NPeqs()); ++i) {
    const rPeq& peq = record.Peqs[static_cast<std::size_t>(i)];
    TSOS& band = *bank.Peq(i);
    band.FilterType = OrdinalOr(peq.FilterType, kPeqTypeCount, TPeqType::FBYPASS);
    band.Active = peq.Active != 0;
    band.SetFrequency(peq.Freq.Get());
    band.SetGain(peq.GdB.Get());
    band.SetQ(peq.Q.Get());
    band.CalcFilter();
  }
}

// The graph grid's points at `rate`: the graph grid itself at its own
// rate, else one made alike at `rate`, once per rate and kept for the
// program's life (every project's graph grid is made alike, and a
// process keeps pointing at the grid it was made on).
const TDSPSpace* GraphGridAt(const TDSPSpace& graphs, TSampleRate rate) {
  if (rate == graphs.SampleRate()) return &graphs;
  static std::mutex guard;
  static std::array<std::unique_ptr<const TDSPSpace>, kSampleRateCount> grids;
  const std::lock_guard lock(guard);
  std::unique_ptr<const TDSPSpace>& grid = grids[static_cast<std::size_t>(rate)];
  if (grid == nullptr) {
    // Made as the graph grid is (rate first, then the bands): the same points.
    auto made = std::make_unique<TDSPSpace>();
    made->SetSampleRate(rate);
    made->LogspacePerBand(kGraphLowHz, kGraphHighHz, graphs.BandPerOctave());
    grid = std::move(made);
  }
  return grid.get();
}

// The grid of a stored sample rate; a rate the program does not know keeps
// `current`.
const TDSPSpace* StoredGrid(int32_t stored, const TAcousticProject& project, const TDSPSpace* current) {
  if (stored < 0 || stored >= kSampleRateCount || project.DSPSpaceForGraphs == nullptr) return current;
  return GraphGridAt(*project.DSPSpaceForGraphs, static_cast<TSampleRate>(stored));
}

}  // namespace

void ProcessToDspCabinet(TDspCabinet& block, const TGenericDSPProcess& process, const TBlockIdentity& identity) {
  block = TDspCabinet{};
  block.Header.BrandName.SetText(identity.Brand);
  block.Header.ModelName.SetText(identity.Software);
  block.Header.ProjectName.SetText(process.Name);
  block.Header.NOutputs.Set(1);
  if (process.DSPSpace != nullptr) block.Header.SampleRate.Set(static_cast<int32_t>(process.DSPSpace->SampleRate()));
  block.HasOutputGain = 1;
  rGain gain{};
  gain.Pol.Set(static_cast<int32_t>(process.Gain->Polarity));
  gain.Gain.Set(process.Gain->dB());
  block.OutputGain.push_back(gain);
  block.HasOutputDelay = 1;
  block.OutputDelay.push_back(process.Delay->Samples());
  block.HasOutputPeq = 1;
  block.OutputPeq.push_back(BandsToRecord(*process.PEQS));
}

void ApplyDspCabinet(const TDspCabinet& block, bool active, TGenericDSPProcess& process) {
  process.SetActive(active);
  process.Name = block.Header.ProjectName.Text();
  if (block.HasOutputGain && !block.OutputGain.empty()) {
    const rGain& gain = block.OutputGain.front();
    process.Gain->Polarity =
        gain.Pol.Get() == 1 ? TGainPolarity::zegmtInverted : TGainPolarity::zegmtNormal;
    process.Gain->SetdB(gain.Gain.Get());
  }
  if (block.HasOutputDelay && !block.OutputDelay.empty()) process.Delay->SetSamples(block.OutputDelay.front());
  if (block.HasOutputPeq && !block.OutputPeq.empty()) BandsFromRecord(block.OutputPeq.front(), *process.PEQS);
  process.PEQS->CalcResponse(process.PEQSResponseMg, process.PEQSResponsePh);
  process.CalculateProcess();
}

TGenericDSPProcess& AddStoredProcess(const rDSPProcessEntry& entry, TAcousticProject& project) {
  TGenericDSPProcess* process = project.AddDSPProcess();
  const TDSPSpace* grid = StoredGrid(entry.DSPProcess.Header.SampleRate.Get(), project, process->DSPSpace);
  if (grid != process->DSPSpace) {
    // The blocks are made on their grid: a process of another rate is
    // made anew on its own, in its place.
    auto onGrid = std::make_unique<TGenericDSPProcess>(grid, &project);
    onGrid->NumberID = process->NumberID;
    project.DSPProcessList.back() = std::move(onGrid);
    process = project.DSPProcessList.back().get();
  }
  ApplyDspCabinet(entry.DSPProcess, entry.ProcessActive != 0, *process);
  return *process;
}

std::vector<TGenericDSPProcess*> AddStoredProcesses(std::span<const rDSPProcessEntry> entries,
                                                    TAcousticProject& project) {
  std::vector<TGenericDSPProcess*> added;
  added.reserve(entries.size());
  // Thousands of processes are one step of the load: the loop beats its
  // pulse, so the window answers while they are designed.
  ForEachBeating(project.Pulse(), entries,
                 [&](const rDSPProcessEntry& entry) { added.push_back(&AddStoredProcess(entry, project)); });
  return added;
}

}  // namespace lumira
