/*
 * Filters characters typed into number fields. NumberKey checks the key against the field's
 * current text: it refuses a decimal mark when only integers are allowed or the text already has
 * either mark, refuses '-' when only positive values are allowed or the text already has one,
 * swallows Enter and maps ',' to '.'. CompruebaKeyPress applies NumberKey to the edit's text, and
 * FilterFieldKey picks the rule for each TKeyFilter.
 */
#include "editing/key_filter.h"

#include <string>

namespace lumira {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

bool IsAcceptedKey(char16_t key) {
  return key == kBackspace || key == kEnter || key == u',' || key == u'-' ||
         key == u'.' || (key >= u'0' && key <= u'9');
}

char16_t NumberKey(std::string_view text, char16_t key, bool onlyPositive, bool onlyIntegers) {
  if (!IsAcceptedKey(key)) return 0;
  const bool isMark = key == u',' || key == u'.';
  // For example, with text "3,5" a typed '.' returns 0, because either mark counts as the one
  // already there.
  if (isMark && (onlyIntegers || text.find_first_of(".,") != std::string_view::npos)) return 0;
  if (key == u'-' && (onlyPositive || text.find('-') != std::string_view::npos)) return 0;
  // Enter passes IsAcceptedKey only so that it can be swallowed here, while Backspace goes on
  // through as itself.
  if (key == kEnter) return 0;
  return isMark ? kProgramDecimalMark : key;
}

}  // namespace

void CheckDecimal(char16_t& Key) {
  if (Key == u'.' || Key == u',') Key = kProgramDecimalMark;
}

void CompruebaKeyPress(const IEditControl& Sender, char16_t& Key, bool OnlyPositive,
                       bool OnlyIntegers) {
  const std::string text = Sender.Text();
  Key = NumberKey(text, Key, OnlyPositive, OnlyIntegers);
}

char16_t FilterFieldKey(TKeyFilter filter, std::string_view text, char16_t key) {
  switch (filter) {
    case TKeyFilter::Decimal: CheckDecimal(key); return key;
    case TKeyFilter::DecimalNoMinus:
      CheckDecimal(key);
      // The minus becomes a blank rather than 0.
      return key == u'-' ? u' ' : key;
    case TKeyFilter::PositiveInteger: return NumberKey(text, key, true, true);
    case TKeyFilter::None: return key;
  }
  // Reached only for a TKeyFilter value that none of the cases name.
  return key;
}

}  // namespace lumira
