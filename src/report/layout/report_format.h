#pragma once
// How the report writes values: numbers rounded to four decimals and then
// formatted with a pattern ("0.00"), scene positions on the user's axes
// (X length, Y depth = scene Z, Z height = minus scene Y), and multi-line
// texts as one paragraph.

#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

inline std::string Fmt(double value, std::string_view pattern) { return FormatNumber(value, pattern); }
// The value, a blank and the unit.
inline std::string FmtUnit(double value, std::string_view pattern, std::string_view unit) {
  return FormatNumber(value, pattern) + " " + std::string(unit);
}
// The whole number in decimal.
inline std::string Whole(int value) { return std::to_string(value); }

inline double UserX(const TPoint3D& p) { return p.X; }
inline double UserY(const TPoint3D& p) { return p.Z; }
inline double UserZ(const TPoint3D& p) { return -static_cast<double>(p.Y); }

// Every line feed and then every carriage return replaced by a blank (a
// CR LF pair gives two blanks).
std::string FlattenLines(std::string_view text);

}  // namespace lumira
