// libFuzzer entry of the whole-project opener (open_project_target.h): a
// broken property aborts with its text.
// Run with a memory limit, e.g.: fuzz_open_project -rss_limit_mb=1536 -max_total_time=30 corpus/

#include <cstdio>
#include <cstdlib>

#include "open_project_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string violation = lumira::test::OpenProjectBytes({data, size});
  if (!violation.empty()) {
    std::fprintf(stderr, "open property broken: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
