/*
 * Reads the text exports of the analysers that FormatOf knows into frequency, level and phase
 * columns. ParseTextExport takes the brand's Format (first data line, how to split, phase unit)
 * and checks its header. It then cuts every line from the first data line with SplitLine, stopping
 * at the first line that fails. Finally it drops trailing zero-frequency rows, checks the rows
 * with RowsUsable, and only then hands them to the caller.
 */
#include "dsp/measure_text_export.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "dsp/measure_resample.h"
#include "dsp/text_lines.h"
#include "platform/number_text.h"

namespace lumira {

namespace {

using B = TMeasureSystemBrand;

// How a data line is cut into frequency, level and phase: at runs of blanks (with or without tabs
// turned into blanks), at tabs, at the msbArta separator, or by fixed character columns.
enum class Split { Blanks, BlanksKeepTabs, Tabs, Separator, ColumnsAP, ColumnsFFT, Columns13 };

// firstLine is the index of the first line read as data; degrees goes to
// TextExportRows::PhaseInDegrees.
struct Format {
  std::size_t firstLine;
  Split split;
  bool degrees;
};

// Brands without a case (msbInternalCapture, msbMLS, msbSPK, msbZETF, msbMultiZETF, msbClioIR) get
// no format, which ParseTextExport reports as zedReadFileError.
std::optional<Format> FormatOf(B brand) {
  switch (brand) {
    case B::msbClio: return Format{1, Split::Blanks, true};
    case B::msbSmaartLive: return Format{1, Split::Tabs, true};
    case B::msbSatLive: return Format{0, Split::BlanksKeepTabs, true};
    case B::msbLinearX: return Format{11, Split::Blanks, true};
    case B::msbAPrecision: return Format{4, Split::ColumnsAP, true};
    case B::msbMelissa: return Format{2, Split::Blanks, true};
    case B::msbDaas32: return Format{8, Split::Blanks, false};
    case B::msbCalsod: return Format{8, Split::Blanks, true};
    case B::msbAcousticlizerFFT: return Format{7, Split::ColumnsFFT, false};
    case B::msbAcousticlizer1_3: return Format{1, Split::Columns13, false};
    case B::msbWinAir: return Format{4, Split::Blanks, false};
    case B::msbSpectraLab: return Format{1, Split::Tabs, false};
    case B::msbArta: return Format{1, Split::Separator, true};
    case B::msbREW: return Format{14, Split::Blanks, true};
    default: return std::nullopt;
  }
}

const std::string kSmaartHeader = "Frequency (Hz)\tMagnitude (dB)\tPhase (degrees)\tCoherence";
const std::string kArtaComma = "Frequency(Hz), Magnitude(dB),  Phase(deg)";
const std::string kArtaSemicolon = "Frequency(Hz); Magnitude(dB);  Phase(deg)";

bool LineIs(const std::vector<std::string>& lines, std::size_t index, std::string_view text) {
  return index < lines.size() && lines[index] == text;
}

// find gives the first occurrence of each word. "Freq dBSPL Phase" passes, "Phase dBSPL" fails,
// and a header without "Freq" passes as long as "dBSPL" comes before "Phase".
bool ClioHeaderOk(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  const std::string& h = lines[0];
  const auto db = h.find("dBSPL");
  const auto phase = h.find("Phase");
  if (db == std::string::npos || phase == std::string::npos || phase < db) return false;
  const auto freq = h.find("Freq");
  return freq == std::string::npos || freq < db;
}

bool SmaartHeaderFound(const std::vector<std::string>& lines) {
  for (std::size_t i = 1; i <= 39 && i < lines.size(); ++i)
    if (lines[i] == kSmaartHeader) return true;
  return false;
}

bool HeaderOk(B brand, const std::vector<std::string>& mg, const std::vector<std::string>& ph) {
  switch (brand) {
    case B::msbClio: return ClioHeaderOk(mg);
    case B::msbLinearX: return !mg.empty() && mg[0].compare(0, 9, "* LMS(TM)") == 0;
    case B::msbAPrecision:
      return LineIs(mg, 1, "Gen.Freq,          Anlr.Bandpass,     ,,,,,,") &&
             LineIs(ph, 1, "Gen.Freq,          Anlr.Phase,        ,,,,,,");
    case B::msbMelissa: return LineIs(mg, 1, "      \"Hz\"  \"Mag (dB)\"       \"deg\"");
    case B::msbDaas32:
    case B::msbCalsod: return LineIs(mg, 0, "CALSOD");
    case B::msbWinAir: return LineIs(mg, 0, " WinAIRR saved file");
    case B::msbArta: return LineIs(mg, 0, kArtaComma) || LineIs(mg, 0, kArtaSemicolon);
    case B::msbREW: return LineIs(mg, 13, "* Freq(Hz) SPL(dB) Phase(degrees)");
    default: return true;
  }
}

// Text before the first `sep` (empty when there is none) and the rest after it.
std::pair<std::string_view, std::string_view> Cut(std::string_view s, char sep) {
  const auto p = s.find(sep);
  if (p == std::string_view::npos) return {std::string_view(), std::string_view()};
  return {s.substr(0, p), s.substr(p + 1)};
}

std::string_view DropFinalMark(std::string_view s) {
  if (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == ';')) s.remove_suffix(1);
  return s;
}

struct Row {
  double f = 0.0, mg = 0.0, ph = 0.0;
};

enum class LineResult { Row, Skip, Fail };

// All three fields must read as numbers; one that does not fails the whole file in
// ParseTextExport.
LineResult ReadFields(std::string_view f, std::string_view m, std::string_view p, Row& row) {
  const auto fv = ParseNumber(f);
  const auto mv = ParseNumber(m);
  const auto pv = ParseNumber(p);
  if (!fv || !mv || !pv) return LineResult::Fail;
  row = {*fv, *mv, *pv};
  return LineResult::Row;
}

// Cuts at the first blank, then cuts the trimmed rest again, so a line with fewer than three
// fields hands ReadFields an empty level or phase.
LineResult SplitBlanks(std::string line, bool tabsToBlanks, bool dropMarks, Row& row) {
  if (tabsToBlanks)
    for (char& c : line)
      if (c == '\t') c = ' ';
  const std::string_view s = TrimBlanks(line);
  auto [freq, rest] = Cut(s, ' ');
  rest = TrimBlanks(rest);
  auto [level, phase] = Cut(rest, ' ');
  phase = TrimBlanks(phase);
  // One trailing mark per field goes, so "100, 90, 45," reads as 100, 90 and 45.
  if (dropMarks) {
    freq = DropFinalMark(freq);
    level = DropFinalMark(level);
    phase = DropFinalMark(phase);
  }
  return ReadFields(freq, level, phase, row);
}

LineResult SplitTabs(std::string_view line, bool smaart, Row& row) {
  // Lines that do not start with a digit, such as titles and column headers, are skipped instead
  // of failing the file.
  if (line.empty() || line[0] < '0' || line[0] > '9') return LineResult::Skip;
  auto [freq, rest1] = Cut(line, '\t');
  auto [level, rest2] = Cut(rest1, '\t');
  auto [phase, rest3] = Cut(rest2, '\t');
  (void)rest3;
  const auto fv = ParseNumber(freq);
  if (!fv) return LineResult::Fail;
  const auto mv = ParseNumber(level);
  const auto pv = ParseNumber(phase);
  if (!smaart) {
    if (!mv || !pv) return LineResult::Fail;
    row = {*fv, *mv, *pv};
    return LineResult::Row;
  }
  // Smaart marks unreadable cells with text; such a line becomes a zero row.
  row = {*fv, mv.value_or(0.0), pv.value_or(0.0)};
  // An unreadable level zeroes frequency and level but keeps the phase. An unreadable phase zeroes
  // the whole row, and ParseTextExport drops such rows when they are at the end.
  if (!mv) row.f = row.mg = 0.0;
  if (!pv) row = {};
  return LineResult::Row;
}

// 1-based inclusive columns; characters beyond the line's end are ignored.
std::string Columns(std::string_view line, std::size_t from, std::size_t to, bool dropBlanksCommas) {
  std::string out;
  for (std::size_t c = from; c <= to && c <= line.size(); ++c) {
    const char ch = line[c - 1];
    if (dropBlanksCommas && (ch == ' ' || ch == ',')) continue;
    out.push_back(ch);
  }
  return out;
}

// With sep ',' the line "100, 90.5, -45" becomes "100  90.5  -45" before the blank split. With ';'
// only semicolons are replaced, so commas inside the numbers stay in the fields.
LineResult SplitArta(std::string line, char sep, Row& row) {
  for (char& c : line)
    if (c == sep) c = ' ';
  return SplitBlanks(std::move(line), true, false, row);
}

LineResult SplitLine(Split split, B brand, char sep, const std::string& line,
                     const std::string* phLine, Row& row) {
  switch (split) {
    case Split::Blanks: return SplitBlanks(line, true, true, row);
    case Split::BlanksKeepTabs: return SplitBlanks(line, false, false, row);
    case Split::Tabs: return SplitTabs(line, brand == B::msbSmaartLive, row);
    case Split::Separator: return SplitArta(line, sep, row);
    case Split::ColumnsAP:
      if (phLine == nullptr) return LineResult::Fail;
      // Frequency comes from columns 1-15 and level from columns 15-34 of the magnitude line.
      // Phase comes from columns 15-34 of the phase-file line with the same index; without that
      // line the file fails.
      return ReadFields(Columns(line, 1, 15, true), Columns(line, 15, 34, true),
                        Columns(*phLine, 15, 34, true), row);
    // These exports carry no phase column, so the constant "0" gives every row phase zero.
    case Split::ColumnsFFT: return ReadFields(Columns(line, 1, 9, false), Columns(line, 12, 18, false), "0", row);
    case Split::Columns13: return ReadFields(Columns(line, 1, 9, false), Columns(line, 12, 20, false), "0", row);
  }
  return LineResult::Fail;
}

// Needs at least minRows rows, finite values in every row and no repeated consecutive frequency;
// PhasesReadable is the last check.
bool RowsUsable(const TextExportRows& r, std::size_t minRows) {
  if (r.F.size() < minRows) return false;
  for (std::size_t i = 0; i < r.F.size(); ++i) {
    if (!std::isfinite(r.F[i]) || !std::isfinite(r.Mg[i]) || !std::isfinite(r.Ph[i])) return false;
    // The resampling divides by the distance of consecutive frequencies.
    if (i > 0 && r.F[i] == r.F[i - 1]) return false;
  }
  return PhasesReadable(r.Ph);
}

}  // namespace

bool IsTextExportBrand(TMeasureSystemBrand brand) { return FormatOf(brand).has_value(); }

TZeDspResult ParseTextExport(TMeasureSystemBrand brand, const std::vector<std::string>& mg,
                             const std::vector<std::string>& ph, TextExportRows& rows) {
  const auto format = FormatOf(brand);
  if (!format) return TZeDspResult::zedReadFileError;
  if (brand == B::msbSmaartLive && !SmaartHeaderFound(mg)) return TZeDspResult::zedReadFileError;
  if (!HeaderOk(brand, mg, ph)) return TZeDspResult::zedError;

  // Every brand computes it, but only the Separator split reads it.
  const char artaSep = LineIs(mg, 0, kArtaSemicolon) ? ';' : ',';
  std::size_t end = mg.size();
  if (brand == B::msbAPrecision && end > 0) --end;  // its last line is not data
  TextExportRows out;
  out.PhaseInDegrees = format->degrees;
  // A firstLine at or past end reads nothing, and RowsUsable then fails for too few rows.
  for (std::size_t i = format->firstLine; i < end; ++i) {
    Row row;
    // Only the ColumnsAP split uses phLine.
    const std::string* phLine = i < ph.size() ? &ph[i] : nullptr;
    const LineResult r = SplitLine(format->split, brand, artaSep, mg[i], phLine, row);
    if (r == LineResult::Fail) return TZeDspResult::zedReadFileError;
    if (r == LineResult::Skip) continue;
    out.F.push_back(row.f);
    out.Mg.push_back(row.mg);
    out.Ph.push_back(row.ph);
  }
  // Trailing rows with frequency 0 are removed before the checks; zero rows in between stay.
  while (!out.F.empty() && out.F.back() == 0.0) {
    out.F.pop_back();
    out.Mg.pop_back();
    out.Ph.pop_back();
  }
  const bool arta = brand == B::msbArta;
  // msbArta needs three rows because FHi is taken one row below the last: with n = 3, FHi comes
  // from F[1] and FLo from F[0].
  if (!RowsUsable(out, arta ? 3 : 2)) return TZeDspResult::zedReadFileError;
  const std::size_t n = out.F.size();
  out.FLo = static_cast<float>(out.F[0]);
  out.FHi = static_cast<float>(out.F[arta ? n - 2 : n - 1]);
  // rows is written only here, so every failure leaves the caller's rows as they were.
  rows = std::move(out);
  return TZeDspResult::zedOK;
}

}  // namespace lumira
