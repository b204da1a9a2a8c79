#pragma once
// Wider-vector versions of the engine's long loops where the processor has
// them, chosen at load time (the same arithmetic, without fused
// multiply-adds, so the same results). Sanitizer builds keep the plain one:
// the load-time chooser would run before the sanitizer's runtime is ready.
//
// LUMIRA_FUSED_CLONES is for loops whose results need only lie within a
// stated error (series of an angle): there the wide versions fuse
// multiply-adds, which rounds a little differently, for fewer steps.

#if defined(LUMIRA_PLAIN_KERNEL)
#define LUMIRA_KERNEL_CLONES
#define LUMIRA_FUSED_CLONES
#else
#define LUMIRA_KERNEL_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#define LUMIRA_FUSED_CLONES \
  __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), optimize("fp-contract=fast")))
#endif
