#pragma once
// Indexes of the editors' pictures in the program's image list, besides
// the lock button's (lock_display.h).

namespace lumira {

inline constexpr int kRemoveImage = 55;     // the remove cross of a row
inline constexpr int kSelectAllImage = 83;  // "select all objects" of a row

}  // namespace lumira
