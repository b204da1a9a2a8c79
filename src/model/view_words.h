#pragma once
// The word that names each view in captions and file names.

#include <cstdint>

namespace lumira {

enum class TViewType : uint8_t;

// "Side", "Top", "3D" or "Front".
const char* ViewWord(TViewType view);

}  // namespace lumira
