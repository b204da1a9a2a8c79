#pragma once
// An INI file held in memory: sections of "key=value" lines, read and
// written with typed accessors. Section and key names match without regard
// to ASCII case and keep the spelling of their first write. Numbers are
// written with '.' as the decimal mark whatever the user's locale; floats
// are read with '.' or ','. With automatic saving on, every change is
// written to disk at once (or at the end of an update batch); after
// SaveInBackground() those saves run on a thread of the object, and the
// file is whole on disk after Flush() or the destructor.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_status.h"
#include "settings/ini_names.h"
#include "settings/ini_save.h"

namespace lumira {

class TIniBackgroundWriter;

class TMemIniFile {
public:
  // An empty file that lives only in memory (no disk file).
  TMemIniFile();
  // Loads `fileName` when it exists; a missing file starts empty. A file
  // that exists but cannot be read starts empty too, LoadStatus() tells
  // why, and automatic saving stays off so the unread file is not lost.
  explicit TMemIniFile(std::filesystem::path fileName, bool autoSave = false);
  // Saves what is still pending (see SaveInBackground).
  ~TMemIniFile();
  TMemIniFile(const TMemIniFile&) = delete;
  TMemIniFile& operator=(const TMemIniFile&) = delete;

  const std::filesystem::path& FileName() const { return fileName_; }
  const FileStatus& LoadStatus() const { return loadStatus_; }
  // Status of the last write to disk that finished.
  FileStatus SaveStatus() const;

  // From now on saves are written by one thread of this object: a change
  // hands over the text and returns, changes made during a save coalesce
  // into one save of the latest text, and the file on disk always ends as
  // the latest text. Without a file name nothing changes.
  void SaveInBackground(TIniSaver save = SaveIniText);
  // Waits until the latest text is on disk; the status of that save (the
  // last save's status when saves are made by the caller).
  FileStatus Flush();

  bool AutoSave() const { return autoSave_; }
  // Whether anything was written since the file was loaded.
  bool ChangedSinceLoad() const { return changed_; }
  void SetAutoSave(bool value) { autoSave_ = value; }

  // Replaces the contents with parsed INI text. Lines are trimmed; blank
  // lines and lines starting with ';' or '#' are skipped; a line without
  // '=' outside a section, or before any section, is ignored. A repeated
  // section adds to the first; a repeated key keeps its first value.
  void SetText(std::string_view text);
  // Lines the last SetText (or load) could not keep: comments, text
  // outside a section or without '=', empty and repeated keys.
  size_t SkippedLines() const { return skippedLines_; }
  // The contents as INI text, one blank line between sections.
  std::string Text() const;

  // Writes the contents to FileName() (through a temporary file, so a
  // failed save leaves the old file; a failure is logged). IOError without
  // a file name. Before the first write over a loaded file with skipped
  // lines, the file as it was is copied to "<name>.bak" (and the log says
  // so); when no copy can be made the file is not written. Saving in the
  // background, this waits for the save.
  FileStatus UpdateFile();

  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // Decimal (optionally signed) or hexadecimal ("$FF", "0xFF") 32-bit
  // integer; hexadecimal text up to $FFFFFFFF is taken as the bit pattern
  // (so a colour may be written "$FF161819"); anything else, or a value
  // out of range, gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key,
                      int32_t defaultValue) const;
  // An integer: zero is False, any other is True; not an integer gives
  // the default.
  bool ReadBool(std::string_view section, std::string_view key,
                bool defaultValue) const;
  // '.' or ',' as the decimal mark; not a finite number gives the default.
  double ReadFloat(std::string_view section, std::string_view key,
                   double defaultValue) const;

  // Line breaks in a value become blanks (a value is one line); an empty
  // or blank key, or one holding '=' or a line break, is not written.
  void WriteString(std::string_view section, std::string_view key,
                   std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Shortest text that reads back to the same double, '.' as the mark.
  void WriteFloat(std::string_view section, std::string_view key, double value);

  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

  // While a batch is open, automatic saving waits; closing the outermost
  // batch saves once when anything changed.
  void BeginUpdate() { ++batchDepth_; }
  void EndUpdate();

private:
  struct Entry {
    std::string name;  // the key
    std::string value;
  };
  struct Section {
    std::string name;
    TIniNamedList<Entry> entries;
  };

  const std::string* FindValue(std::string_view section, std::string_view key) const;
  Section& SectionForWrite(std::string_view name);
  void Changed();
  void Save();

  std::filesystem::path fileName_;
  TIniNamedList<Section> sections_;
  FileStatus loadStatus_;
  FileStatus saveStatus_;
  bool autoSave_ = false;
  int batchDepth_ = 0;
  size_t skippedLines_ = 0;
  TIniOriginal original_;  // handed to the writer when it starts
  bool pendingSave_ = false;
  bool changed_ = false;
  std::unique_ptr<TIniBackgroundWriter> writer_;  // null: the caller saves
};

// Opens an update batch for its lifetime.
class TIniUpdateBatch {
public:
  explicit TIniUpdateBatch(TMemIniFile& ini) : ini_(ini) { ini_.BeginUpdate(); }
  ~TIniUpdateBatch() { ini_.EndUpdate(); }
  TIniUpdateBatch(const TIniUpdateBatch&) = delete;
  TIniUpdateBatch& operator=(const TIniUpdateBatch&) = delete;

private:
  TMemIniFile& ini_;
};

// Writes a double with '.' as the mark, shortest round-trip digits, never
// in exponent form ("0.9", "-3", "0.00001"); non-finite values "NaN",
// "INF", "-INF".
std::string FloatToIniText(double value);

// Parses an INI integer as ReadInteger does.
std::optional<int32_t> IniTextToInteger(std::string_view text);

}  // namespace lumira
