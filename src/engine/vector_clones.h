#pragma once
// Wider-vector versions of the engine's long loops where the processor has
// them, chosen at load time (the same arithmetic, without fused
// multiply-adds, so the same results). Sanitizer builds keep the plain one:
// the load-time chooser would run before the sanitizer's runtime is ready.

#if defined(LUMIRA_PLAIN_KERNEL)
#define LUMIRA_KERNEL_CLONES
#else
#define LUMIRA_KERNEL_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
