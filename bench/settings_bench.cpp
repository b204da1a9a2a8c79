// Loading settings text across file sizes: the time per key must stay the
// same from 4,000 to 256,000 keys (a load whose time grows with the square
// of the file once held the start-up for minutes). Compare the per-key
// rates of one run.
#include <benchmark/benchmark.h>

#include <string>

#include "settings/ini_file.h"

namespace {

std::string SettingsText(int keys) {
  std::string text;
  for (int i = 0; i < keys; ++i) {
    if (i % 1000 == 0) text += "[Section" + std::to_string(i / 1000) + "]\n";
    text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  }
  return text;
}

void BM_IniSetText(benchmark::State& state) {
  const auto keys = static_cast<int>(state.range(0));
  const std::string text = SettingsText(keys);
  for (auto _ : state) {
    lumira::TMemIniFile ini;
    ini.SetText(text);
    benchmark::DoNotOptimize(ini.SkippedLines());
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_IniSetText)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);

}  // namespace
