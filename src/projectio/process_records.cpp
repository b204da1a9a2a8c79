// External DSP processes and their blocks.
#include "projectio/process_records.h"

#include <algorithm>

#include "dsp/dsp_space.h"
#include "dsp/sos.h"
#include "model/generic_dsp_process.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

constexpr int kPeqTypeCount = 20;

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

}  // namespace lumira
