// libFuzzer entry for one reader, chosen at build time (LUMIRA_FUZZ_TARGET,
// an index into kAllFuzzTargets). A broken property aborts with its text.
// Run with a memory limit, e.g.: fuzz_project -rss_limit_mb=512 -max_total_time=30 corpus/

#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using lumira::test::kAllFuzzTargets;
  const std::string violation =
      lumira::test::RunFuzzInput(kAllFuzzTargets[LUMIRA_FUZZ_TARGET], {data, size});
  if (!violation.empty()) {
    std::fprintf(stderr, "reader property broken: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
