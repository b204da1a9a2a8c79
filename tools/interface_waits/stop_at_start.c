/* Preloaded into the program by trace.sh: the process stops itself once
   loaded, before main, so that perf can be attached to its interface
   thread after exec; the program's own children are not stopped. */
#include <signal.h>
#include <stdlib.h>

__attribute__((constructor)) static void StopAtStart(void) {
  unsetenv("LD_PRELOAD");
  raise(SIGSTOP);
}
