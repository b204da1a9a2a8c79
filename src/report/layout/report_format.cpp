/*
 * Makes a multi-line text one line, each line feed and carriage return becoming a blank.
 */
#include "report/layout/report_format.h"

#include <algorithm>

namespace lumira {

std::string FlattenLines(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\n', ' ');
  std::replace(out.begin(), out.end(), '\r', ' ');
  return out;
}

}  // namespace lumira
