/*
 * Escapes text with five entities, builds anchors, tests for web links, and reads markup back as
 * visible text or its first link target. Decoding knows only the five entities escaping produces,
 * so it reverses EscapeMarkup but leaves any other entity as written.
 */
#include "report/layout/report_markup.h"

#include <array>
#include <cctype>
#include <utility>

namespace lumira {
namespace {

constexpr std::array<std::pair<char, std::string_view>, 5> kEntities{{
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}}};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Decodes the entity at the start of `text` into `out`; returns its length,
// or 0 when none of ours starts there.
std::size_t DecodeEntity(std::string_view text, std::string& out) {
  for (const auto& [c, entity] : kEntities) {
    if (text.starts_with(entity)) {
      out += c;
      return entity.size();
    }
  }
  return 0;
}

std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text[i] == '&' ? DecodeEntity(text.substr(i), out) : 0;
    if (n == 0) out += text[i];
    // No rescan of the output: "&amp;lt;" decodes to "&lt;", not "<"; a lone "&" is copied.
    i += n == 0 ? 1 : n;
  }
  return out;
}

// Blanks collapsed to one and trimmed at both ends.
std::string Collapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      // A blank is written only before a later non-blank and once text has begun: " a  b " gives
      // "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    std::string_view piece(&c, 1);
    for (const auto& [special, entity] : kEntities) {
      if (c == special) piece = entity;
    }
    out += piece;
  }
  return out;
}

bool IsWebLink(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::string AnchorMarkup(std::string_view address, std::string_view text) {
  return "<a href=\"" + EscapeMarkup(address) + "\">" + EscapeMarkup(text) + "</a>";
}

std::string MarkupVisibleText(std::string_view html) {
  std::string text;
  bool inTag = false;
  for (char c : html) {
    // Everything from a '<' to the next '>' is dropped; decoding runs afterwards, so "&lt;b&gt;"
    // shows as "<b>".
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  return Collapsed(Decoded(text));
}

std::string FirstLinkTarget(std::string_view html) {
  // Only the first href=" counts, matched case-sensitively; an unclosed value gives empty. The
  // value is decoded, so an address escaped by AnchorMarkup comes back as given.
  constexpr std::string_view kOpen = "href=\"";
  const auto start = html.find(kOpen);
  if (start == std::string_view::npos) return {};
  const auto from = start + kOpen.size();
  const auto end = html.find('"', from);
  if (end == std::string_view::npos) return {};
  return Decoded(html.substr(from, end - from));
}

}  // namespace lumira
