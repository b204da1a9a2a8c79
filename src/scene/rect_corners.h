#pragma once
// Corners of a rectangle zone: which are cut or rounded, and how.
// Sets are one byte, bit k for the value of ordinal k (the file layout).

#include <cstdint>
#include <initializer_list>

namespace lumira {

template <typename Enum>
class TSmallSet {
public:
  constexpr TSmallSet() = default;
  constexpr TSmallSet(std::initializer_list<Enum> values) {
    for (const Enum v : values) bits_ |= Bit(v);
  }
  static constexpr TSmallSet FromBits(uint8_t bits) {
    TSmallSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr uint8_t Bits() const { return bits_; }

  constexpr bool Contains(Enum v) const { return (bits_ & Bit(v)) != 0; }
  constexpr bool IsEmpty() const { return bits_ == 0; }
  constexpr TSmallSet With(Enum v) const { return FromBits(bits_ | Bit(v)); }
  constexpr TSmallSet Without(Enum v) const { return FromBits(bits_ & ~Bit(v)); }
  constexpr bool operator==(const TSmallSet&) const = default;

private:
  static constexpr uint8_t Bit(Enum v) { return static_cast<uint8_t>(1u << static_cast<unsigned>(v)); }
  uint8_t bits_ = 0;
};

// Corners of a rectangle that are cut or rounded.
enum class TCorner : uint8_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
using TCorners = TSmallSet<TCorner>;

// How a corner in the set is shaped (stored by zone files as 32 bits).
enum class TCornerType : int32_t { Round = 0, Bevel = 1, InnerRound = 2, InnerLine = 3 };

}  // namespace lumira
