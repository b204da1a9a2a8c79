/*
 * Keeps INI contents in memory as ordered, case-blind lists of sections and entries, parses text
 * into them and writes them back as text. Reads parse the stored string on every call. Writes
 * store a trimmed single-line string and call Changed, which, with automatic saving on, saves at
 * once or marks the save pending until the outermost EndUpdate. A save runs UpdateFile on the
 * caller's thread, or, once SaveInBackground has created the writer, hands the full text to it.
 * The TIniOriginal record of lost lines moves with whichever of the two does the saving, so only
 * that one makes the .bak copy.
 */
#include "settings/ini_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "files/file_io.h"
#include "platform/number_text.h"
#include "settings/ini_writer.h"

namespace lumira {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsWritableKey(std::string_view key) {
  return !Trim(key).empty() && key.find_first_of("=\r\n") == std::string_view::npos;
}

std::string OneLine(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

// Parses unsigned digits into 64 bits, so a 32-bit overflow is caught by the checks below; text
// beyond the int64 range already fails inside from_chars.
std::optional<int32_t> ParseDigits(std::string_view digits, int base, bool negative) {
  // The sign was taken already; from_chars would accept another.
  if (digits.empty() || digits.front() == '-') return std::nullopt;
  int64_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Hexadecimal text is a 32-bit pattern: "$FF161819" is an ARGB colour.
  if (base == 16 && value > std::numeric_limits<int32_t>::max() && value <= 0xFFFFFFFFLL) {
    value -= 0x100000000LL;
  }
  // The sign is applied after the wrap, so "-$FFFFFFFF" gives 1.
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<int32_t> IniTextToInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would take a second sign; the digits must start here.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  // The '$' and "0x" prefixes select base 16. "0x" alone is too short for the hex branch and fails
  // as decimal, because from_chars stops after the '0'.
  if (text.front() == '$') return ParseDigits(text.substr(1), 16, negative);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseDigits(text.substr(2), 16, negative);
  }
  return ParseDigits(text, 10, negative);
}

std::string FloatToIniText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // This also catches -0.0, so "-0" is never written.
  if (value == 0) return "0";
  // Fixed notation of the largest finite double has 309 integer digits; the smallest subnormal
  // needs 326 characters plus a sign. Both fit this buffer.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

TMemIniFile::TMemIniFile(std::filesystem::path fileName, bool autoSave)
    : fileName_(std::move(fileName)), autoSave_(autoSave) {
  std::error_code error;
  // An error while checking counts as a missing file: the object starts empty and automatic saving
  // stays as requested.
  if (!std::filesystem::exists(fileName_, error)) return;
  std::vector<uint8_t> bytes;
  loadStatus_ = ReadFileBytes(fileName_, bytes);
  if (!loadStatus_) {
    autoSave_ = false;
    return;
  }
  SetText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  // Records the lines lost on load, so that the first save over this file copies it to .bak
  // beforehand.
  original_ = {skippedLines_, skippedLines_ > 0};
}

TMemIniFile::TMemIniFile() = default;
TMemIniFile::~TMemIniFile() = default;

FileStatus TMemIniFile::SaveStatus() const {
  return writer_ ? writer_->LastStatus() : saveStatus_;
}

void TMemIniFile::SaveInBackground(TIniSaver save) {
  // A second call keeps the writer that is already running. std::exchange moves the lost-line
  // record to the writer and clears the local one, which the caller-side save no longer uses once
  // writer_ is set.
  if (writer_ || fileName_.empty()) return;
  writer_ = std::make_unique<TIniBackgroundWriter>(fileName_, std::exchange(original_, {}), std::move(save));
}

FileStatus TMemIniFile::Flush() {
  return writer_ ? writer_->Flush() : saveStatus_;
}

void TMemIniFile::SetText(std::string_view text) {
  sections_.Clear();
  // A byte-order mark left by an editor would hide the first section.
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  skippedLines_ = 0;
  // current is set only right after SectionForWrite, the one call here that can move sections, so
  // it never points into a reallocated list.
  Section* current = nullptr;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    // Example: "[ Video ]" opens, or reopens, the section "Video", matched without regard to case.
    if (line.front() == '[' && line.back() == ']') {
      current = &SectionForWrite(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const size_t eq = line.find('=');
    const std::string_view key = Trim(line.substr(0, eq));
    const bool comment = line.front() == ';' || line.front() == '#';
    // Example: "x=1" before any section, "flag" with no '=', and "=5" with an empty key are each
    // counted as skipped.
    if (comment || current == nullptr || eq == std::string_view::npos || key.empty()) {
      ++skippedLines_;
      continue;
    }
    if (current->entries.Find(key) != nullptr) {
      ++skippedLines_;
    } else {
      current->entries.Append({std::string(key), std::string(Trim(line.substr(eq + 1)))});
    }
  }
}

std::string TMemIniFile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    if (!text.empty()) text += '\n';
    text += '[' + section.name + "]\n";
    for (const Entry& entry : section.entries) {
      text += entry.name + '=' + entry.value + '\n';
    }
  }
  return text;
}

FileStatus TMemIniFile::UpdateFile() {
  // Cleared first, so a batch that closes later does not save the same contents a second time.
  pendingSave_ = false;
  if (fileName_.empty()) {
    saveStatus_ = FileStatus::IOError("the settings have no file name");
    return saveStatus_;
  }
  if (writer_) {
    // The text is queued and Flush waits until the latest submission is saved, so the status
    // returned covers this text or a later one.
    writer_->Submit(Text());
    return writer_->Flush();
  }
  saveStatus_ = SaveIniText(fileName_, Text(), original_);
  return saveStatus_;
}

std::vector<std::string> TMemIniFile::Sections() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::vector<std::string> TMemIniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* found = sections_.Find(section)) {
    for (const Entry& entry : found->entries) keys.push_back(entry.name);
  }
  return keys;
}

bool TMemIniFile::SectionExists(std::string_view section) const {
  return sections_.Find(section) != nullptr;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindValue(section, key) != nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const std::string* value = FindValue(section, key);
  return value != nullptr ? *value : std::string(defaultValue);
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key,
                                 int32_t defaultValue) const {
  const std::string* value = FindValue(section, key);
  if (value == nullptr) return defaultValue;
  // Text that is not a valid integer also falls back to the default, just as a missing key does.
  return IniTextToInteger(*value).value_or(defaultValue);
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const {
  // The default passes through as 1 or 0; stored text such as "2" or "-1" reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TMemIniFile::ReadFloat(std::string_view section, std::string_view key,
                              double defaultValue) const {
  const std::string* value = FindValue(section, key);
  if (value == nullptr) return defaultValue;
  return ParseNumber(*value).value_or(defaultValue);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // Section names holding '[' or ']' are refused as well. A refused write returns silently,
  // without calling Changed.
  if (!IsWritableKey(key) || !IsWritableKey(section) ||
      section.find_first_of("[]") != std::string_view::npos) {
    return;
  }
  // The key and value are trimmed the same way SetText trims them when reading, so a reload gives
  // back the same strings.
  key = Trim(key);
  Section& target = SectionForWrite(Trim(section));
  std::string line(Trim(OneLine(value)));
  if (Entry* entry = target.entries.Find(key)) {
    // An unchanged value returns before Changed, so writing it again neither marks the file
    // changed nor saves it.
    if (entry->value == line) return;
    entry->value = std::move(line);
  } else {
    target.entries.Append({std::string(key), std::move(line)});
  }
  Changed();
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key,
                               int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TMemIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FloatToIniText(value));
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* found = sections_.Find(section);
  // Only an actual removal counts as a change.
  if (found != nullptr && found->entries.Erase(key)) Changed();
}

void TMemIniFile::EraseSection(std::string_view section) {
  if (sections_.Erase(section)) Changed();
}

void TMemIniFile::EndUpdate() {
  // Extra EndUpdate calls leave the depth at zero rather than making it negative.
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ == 0 && pendingSave_) Save();
}

const std::string* TMemIniFile::FindValue(std::string_view section,
                                          std::string_view key) const {
  const Section* found = sections_.Find(section);
  if (found == nullptr) return nullptr;
  const Entry* entry = found->entries.Find(key);
  return entry != nullptr ? &entry->value : nullptr;
}

TMemIniFile::Section& TMemIniFile::SectionForWrite(std::string_view name) {
  if (Section* found = sections_.Find(name)) return *found;
  return sections_.Append({std::string(name), {}});
}

void TMemIniFile::Changed() {
  // changed_ is set even when automatic saving is off; pendingSave_ holds the save back until the
  // outermost batch closes.
  changed_ = true;
  if (!autoSave_) return;
  pendingSave_ = true;
  if (batchDepth_ == 0) Save();
}

// An automatic save: handed to the writer (the caller does not wait), or
// made at once.
void TMemIniFile::Save() {
  // Without a writer the save runs on the caller's thread, and UpdateFile clears pendingSave_.
  if (!writer_) {
    UpdateFile();
    return;
  }
  pendingSave_ = false;
  writer_->Submit(Text());
}

}  // namespace lumira
