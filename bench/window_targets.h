#pragma once
// The targets the window benches judge their rows by: a command at the
// bound answers within seconds, an open of the largest project within its
// own longer time, the window's event loop never silent for a second, and
// 10x the objects costing at most about 12x the time.

namespace lumira::bench {

constexpr double kCommandTarget = 3;   // s, a command at the bound
constexpr double kOpenTarget = 30;     // s, File > Open of the largest project
constexpr double kSilenceTarget = 1;   // s
constexpr double kTenfoldTarget = 12;  // the time of 10x the objects, x

inline const char* Mark(bool met) { return met ? "met" : "MISSED"; }

}  // namespace lumira::bench
