#pragma once
// How a line array or a cluster is mounted (stored in files as one byte
// holding the ordinal).

#include <cstdint>

namespace lumira {

enum class TArrayMounting : uint8_t {
  zeaFlown = 0,
  zeaStacked = 1,
  zeaHorizCluster = 2,
  zeaVertCluster = 3,
  zeaMatrix = 4,
};

}  // namespace lumira
