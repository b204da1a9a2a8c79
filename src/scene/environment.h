#pragma once
// The program's environment as the interface needs it: mouse position,
// starting another program, the program's version text and memory figures.
// Each goes through the platform service registered for it.

#include <cstdint>
#include <string>

#include "platform/scene3d/types3d.h"

namespace lumira {

// The mouse position in screen coordinates; (0, 0) without a mouse service.
TPointF GetMousePosition();

// Starts FileName with the parameter text Params in its own session. An
// empty WorkDir becomes FileName's folder. When Wait, returns after the
// program ends, running the interface's pending calls meanwhile. WaitForIdle and Minimized have no counterpart here and are
// accepted for the callers' sake. On failure returns False and sets
// ErrorCode to the system's error number (ErrorCode is left alone on
// success).
bool RunProcess(const std::string& FileName, const std::string& Params,
                const std::string& WorkDir, bool Wait, bool WaitForIdle,
                bool Minimized, std::int32_t& ErrorCode);

// "major.minor.release.build" of the running program, or "?".
std::string GetFileVersionString();

// Gives the pages the program no longer uses back to the system, then runs
// the calls pending for the interface thread.
void TrimWorkingSet();

// Installed memory in MB (10^6 bytes) and available memory, the latter
// taken 2 % low (bytes x 9.8e-7). Zeros when the figures cannot be read.
void GetMemoryStatus(std::int32_t& TotalMB, std::int32_t& AvailableMB);

// The working-set size of a process in bytes; 0 when it cannot be read.
std::int64_t GetProcessMemoryUsage(std::uint32_t ProcessId);
// The same for this program.
std::int64_t GetOwnProcessMemoryUsage();

}  // namespace lumira
