#pragma once
// Reading a written PDF back with poppler's command-line tools.

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace lumira {

// The standard output of a command.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline std::string PdfInfo(const std::string& file, const std::string& options = "") {
  return RunCommand("pdfinfo " + options + " " + Quoted(file) + " 2>&1");
}
// The text of pages first .. last (all for 0), in their layout.
inline std::string PdfText(const std::string& file, int first = 0, int last = 0) {
  std::string range;
  if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last > 0 ? last : first);
  return RunCommand("pdftotext -layout" + range + " " + Quoted(file) + " - 2>&1");
}
inline std::string PdfImages(const std::string& file) { return RunCommand("pdfimages -list " + Quoted(file) + " 2>&1"); }

// A word of a page and its box, in points from the page's top-left corner.
struct TPdfWord {
  std::string Text;
  double Left, Top, Right, Bottom;
};
inline std::vector<TPdfWord> PdfWords(const std::string& file, int page) {
  const std::string p = std::to_string(page);
  const std::string html = RunCommand("pdftotext -bbox -f " + p + " -l " + p + " " + Quoted(file) + " - 2>&1");
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<TPdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

}  // namespace lumira
