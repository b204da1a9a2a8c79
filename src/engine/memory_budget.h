#pragma once
// Shared steps of the memory checks.

#include <cstdint>

namespace lumira {

// The next coarser map cell: the next entry of the render-quality table
// (0.05, 0.1, 0.2, 0.5, 1.0 m), or twice the size at 1.0 m or off the table.
double NextCoarserCell(double cell);

// Cells of `cell` metres along `metres`, rounded; a length no grid holds
// (not finite, or more cells than an int counts) is held at an int's ends
// instead of overflowing.
int64_t CellsAlong(double metres, double cell);

// Whole megabytes (1e6 bytes) of a byte count, ties to even.
int64_t BytesToMB(double bytes);

// The modal warning of a shortage (information, OK as default).
void ShowMemoryWarning();

// Checked 64-bit product; an overflow is an error (std::overflow_error).
int64_t CheckedMul(int64_t a, int64_t b);

}  // namespace lumira
