/*
 * Checks that ParseTextExport turns text exports from several measurement systems into frequency,
 * magnitude and phase rows, and that TMeasureSystem loads such a file and resamples it onto a
 * TDSPSpace grid. Parse and WithHeaderAt build the inputs, and the expectations set out where each
 * format's header may sit and which separators and decimal marks it takes. They also show how
 * unreadable cells are stored and when a file is refused. A refused file gives zedError when its
 * layout is not recognised and zedReadFileError when its layout is known but its data cannot be
 * used.
 */
#include "dsp/measure_text_export.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"
#include "dsp/measure_system.h"
#include "dsp/text_lines.h"
#include "measure_fixtures.h"

namespace lumira {
namespace {

using B = TMeasureSystemBrand;
using Lines = std::vector<std::string>;

// Magnitude lines go first and phase lines second. Phase defaults to empty because only the
// two-file format tested here needs it.
TZeDspResult Parse(B brand, const Lines& mg, TextExportRows& rows, const Lines& ph = {}) {
  return ParseTextExport(brand, mg, ph, rows);
}

// Fills index "# note" lines before the header, so the header sits at position index. For example,
// WithHeaderAt(2, h, d) gives {"# note", "# note", h, d...}.
Lines WithHeaderAt(std::size_t index, const std::string& header, const Lines& data) {
  Lines lines(index, "# note");
  lines.push_back(header);
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

TEST(TextLines, LineEndsAndByteOrderMark) {
  // The byte order mark is dropped, and \r\n, a lone \r and \n each end a line. The empty line
  // between c and d is kept, but the final newline adds no empty last line.
  EXPECT_EQ(SplitTextLines("\xEF\xBB\xBF" "a\r\nb\rc\n\nd\n"), (Lines{"a", "b", "c", "", "d"}));
  EXPECT_EQ(SplitTextLines(""), Lines{});
  EXPECT_EQ(SplitTextLines("caf\xE9"), Lines{"caf\xC3\xA9"});  // one-byte text widened
}

TEST(TextExport, ClioHeaderOrder) {
  TextExportRows rows;
  // Clio takes the columns only in the order Freq, dBSPL, Phase. The two swapped headers and the
  // empty input are refused as zedError, not as read errors.
  EXPECT_EQ(Parse(B::msbClio, {"Freq  dBSPL  Phase", "100 90 10", "200 91 20"}, rows), TZeDspResult::zedOK);
  EXPECT_EQ(rows.F, (std::vector<double>{100, 200}));
  EXPECT_EQ(rows.Mg, (std::vector<double>{90, 91}));
  EXPECT_TRUE(rows.PhaseInDegrees);
  EXPECT_EQ(Parse(B::msbClio, {"Freq  Phase  dBSPL", "100 90 10", "200 91 20"}, rows), TZeDspResult::zedError);
  EXPECT_EQ(Parse(B::msbClio, {"dBSPL Freq Phase", "100 90 10", "200 91 20"}, rows), TZeDspResult::zedError);
  EXPECT_EQ(Parse(B::msbClio, {}, rows), TZeDspResult::zedError);
}

TEST(TextExport, SmaartHeaderSearchAndUnreadableCells) {
  const std::string header = "Frequency (Hz)\tMagnitude (dB)\tPhase (degrees)\tCoherence";
  const Lines data{"100\t90\t10\t1", "200\t--\t20\t1", "300\t92\t30\t1", "400\t93\tx\t1", "500\t94\t50\t1"};
  TextExportRows rows;
  // A header at index 39 is found and one at index 40 is not, so the header search covers only the
  // first 40 lines. A "--" magnitude zeroes that row's F and Mg but keeps its phase of 20. A bad
  // phase "x" zeroes all three.
  ASSERT_EQ(Parse(B::msbSmaartLive, WithHeaderAt(39, header, data), rows), TZeDspResult::zedOK);
  EXPECT_EQ(rows.F, (std::vector<double>{100, 0, 300, 0, 500}));
  EXPECT_EQ(rows.Mg, (std::vector<double>{90, 0, 92, 0, 94}));
  EXPECT_EQ(rows.Ph, (std::vector<double>{10, 20, 30, 0, 50}));
  EXPECT_EQ(Parse(B::msbSmaartLive, WithHeaderAt(40, header, data), rows), TZeDspResult::zedReadFileError);
  // Two unreadable lines in a row give two equal frequencies.
  const Lines twin{"100\t90\t10\t1", "200\t--\t20\t1", "300\t--\t30\t1", "400\t93\t40\t1"};
  // The two zeroed rows share frequency 0, which the duplicate-frequency rule then refuses as a
  // read error.
  EXPECT_EQ(Parse(B::msbSmaartLive, WithHeaderAt(2, header, twin), rows), TZeDspResult::zedReadFileError);
}

TEST(TextExport, ArtaSeparators) {
  TextExportRows rows;
  // In a semicolon-separated file the comma is the decimal mark, so "63,5" reads as 63.5. The
  // comma-separated file below reads "." decimals instead.
  ASSERT_EQ(Parse(B::msbArta,
                  {"Frequency(Hz); Magnitude(dB);  Phase(deg)", "63,5;90,2;-45,0", "80;91;-40", "100;92;-35"},
                  rows),
            TZeDspResult::zedOK);
  EXPECT_EQ(rows.F[0], 63.5);
  EXPECT_EQ(rows.Mg[0], 90.2);
  EXPECT_EQ(rows.Ph[0], -45.0);
  // FHi is a float and takes the next-to-last row's frequency, 80, not the last row's 100.
  EXPECT_EQ(rows.FHi, 80.0f);  // the row before the last
  ASSERT_EQ(Parse(B::msbArta,
                  {"Frequency(Hz), Magnitude(dB),  Phase(deg)", "63.5,90.2,-45.0", "80,91,-40", "100,92,-35"},
                  rows),
            TZeDspResult::zedOK);
  EXPECT_EQ(rows.Mg[1], 91.0);
}

TEST(TextExport, FixedHeadersAndColumns) {
  TextExportRows rows;
  // REW data rows are accepted with either comma or space separators, as in "20, 80.5, -10.0" and
  // "40 81 -20".
  Lines rew = WithHeaderAt(13, "* Freq(Hz) SPL(dB) Phase(degrees)", {"20, 80.5, -10.0", "40 81 -20", "80 82 -30"});
  ASSERT_EQ(Parse(B::msbREW, rew, rows), TZeDspResult::zedOK);
  EXPECT_EQ(rows.F, (std::vector<double>{20, 40, 80}));
  EXPECT_EQ(rows.Mg[0], 80.5);
  // Without the REW header line, the file is refused as zedError.
  EXPECT_EQ(Parse(B::msbREW, Lines(5, "x"), rows), TZeDspResult::zedError);

  // Acousticlizer data starts at the eighth line and only the first two numbers are read. Trailing
  // junk is ignored, phase stays 0 and is not in degrees.
  ASSERT_EQ(Parse(B::msbAcousticlizerFFT,
                  {"", "", "", "", "", "", "", "    100.0  -12.5  junk", "    200.0  -11.5"}, rows),
            TZeDspResult::zedOK);
  EXPECT_EQ(rows.F, (std::vector<double>{100, 200}));
  EXPECT_EQ(rows.Mg, (std::vector<double>{-12.5, -11.5}));
  EXPECT_EQ(rows.Ph, (std::vector<double>{0, 0}));
  EXPECT_FALSE(rows.PhaseInDegrees);

  // Both files share this layout: the header is followed by two blank lines, and the value sits in
  // the third comma field after an empty second field.
  const Lines mg{"x", "Gen.Freq,          Anlr.Bandpass,     ,,,,,,", "", "",
                 "100.00000,     , 85.5000000,,,", "200.00000,     , 86.5000000,,,", "end"};
  const Lines ph{"x", "Gen.Freq,          Anlr.Phase,        ,,,,,,", "", "",
                 "100.00000,     , -10.000000,,,", "200.00000,     , -20.000000,,,", "end"};
  ASSERT_EQ(Parse(B::msbAPrecision, mg, rows, ph), TZeDspResult::zedOK);
  EXPECT_EQ(rows.F, (std::vector<double>{100, 200}));
  EXPECT_EQ(rows.Mg, (std::vector<double>{85.5, 86.5}));
  EXPECT_EQ(rows.Ph, (std::vector<double>{-10, -20}));
  // Magnitude without its phase file is refused as zedError.
  EXPECT_EQ(Parse(B::msbAPrecision, mg, rows, {}), TZeDspResult::zedError);

  // Calsod and Daas32 read the same eight-line layout and differ only in whether phase is in
  // degrees.
  ASSERT_EQ(Parse(B::msbCalsod, {"CALSOD", "", "", "", "", "", "", "", "10 1 2", "20 2 3"}, rows),
            TZeDspResult::zedOK);
  EXPECT_TRUE(rows.PhaseInDegrees);
  ASSERT_EQ(Parse(B::msbDaas32, {"CALSOD", "", "", "", "", "", "", "", "10 1 2", "20 2 3"}, rows),
            TZeDspResult::zedOK);
  EXPECT_FALSE(rows.PhaseInDegrees);
}

TEST(TextExport, UnusableDataIsAReadError) {
  TextExportRows rows;
  const std::string h = "Freq dBSPL Phase";
  // A single row, a repeated frequency, a non-numeric frequency, a nan magnitude and a header with
  // no rows all count as unusable data and give zedReadFileError.
  EXPECT_EQ(Parse(B::msbClio, {h, "100 90 10"}, rows), TZeDspResult::zedReadFileError);  // one row
  EXPECT_EQ(Parse(B::msbClio, {h, "100 90 10", "100 91 10"}, rows), TZeDspResult::zedReadFileError);
  EXPECT_EQ(Parse(B::msbClio, {h, "100 90 10", "abc 91 10"}, rows), TZeDspResult::zedReadFileError);
  EXPECT_EQ(Parse(B::msbClio, {h, "100 90 10", "200 nan 10"}, rows), TZeDspResult::zedReadFileError);
  EXPECT_EQ(Parse(B::msbMLS, {h}, rows), TZeDspResult::zedReadFileError);
  // Rows at the end with frequency 0 are dropped.
  ASSERT_EQ(Parse(B::msbClio, {h, "100 90 10", "200 91 10", "0 0 0"}, rows), TZeDspResult::zedOK);
  EXPECT_EQ(rows.F.size(), 2u);
}

TEST(TextExport, ResampledOntoTheGrid) {
  // End-to-end load: the REW text is written to a temporary file and read through SetMeasureFile.
  TDSPSpace grid;
  TMeasureSystem ms(&grid);
  ms.Reset();
  ms.SetMeaSystem(B::msbREW);
  Lines lines = WithHeaderAt(13, "* Freq(Hz) SPL(dB) Phase(degrees)",
                             {"100 80 170", "1100 90 -170", "2100 100 -150", "3100 110 -130"});
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  ASSERT_EQ(ms.SetMeasureFile(testing::WriteTempText("rew.txt", text), ""), TZeDspResult::zedOK);
  const auto at = [&](int f) { return static_cast<std::size_t>(grid.FreqToPoint(f)); };
  // f is the grid frequency at the point for 600 Hz, so expectations use f. Between 100 Hz (80 dB)
  // and 1100 Hz (90 dB) the magnitude is linear, 80 + (f - 100)/100, which gives 85 at f = 600.
  const double f = grid.FreqDraw()[at(600)];
  EXPECT_NEAR(ms.FResponseMg()[at(600)], 80 + (f - 100) / 100, 1e-9);
  // Wrapped phase runs straight from 170 to -170 across this segment, a slope of -340 per 1000 Hz,
  // giving 0 at f = 600. Unrolled, -170 becomes 190, so the slope is +20 per 1000 Hz and the value
  // at f = 600 is 180.
  EXPECT_NEAR(ms.FResponsePhDegrees()[at(600)], 170 - 340 * (f - 100) / 1000, 1e-9);
  // The radian phase is the degree phase times pi/180.
  EXPECT_NEAR(ms.FResponsePh()[at(600)], ms.FResponsePhDegrees()[at(600)] * 0.017453292519943295, 1e-12);
  // The unwrapped phase goes on through 180 degrees.
  EXPECT_NEAR(ms.FResponsePhDegreesUnRoll()[at(600)], 170 + 20 * (f - 100) / 1000, 1e-9);
  // Outside [100, 3100] Hz a point repeats the one before (point 0 keeps its own).
  EXPECT_EQ(ms.FResponseMg()[1], ms.FResponseMg()[0]);
  const std::size_t last = ms.FResponseMg().size() - 1;
  // The last grid point repeats the point just below 3101 Hz.
  EXPECT_EQ(ms.FResponseMg()[last], ms.FResponseMg()[at(3101) - 1]);
  // A float reference of 80 dB is subtracted from ResponseMg, so at f = 600 the value is 5.
  ms.SetFloatReferenceSpl(80);
  EXPECT_NEAR(ms.ResponseMg[at(600)], (f - 100) / 100, 1e-9);

  // A refused file leaves the measurement as it was.
  const auto before = ms.FResponseMg();
  // Unrecognised content gives zedError with the response unchanged, while a missing path gives
  // zedReadFileError.
  EXPECT_EQ(ms.SetMeasureFile(testing::WriteTempText("bad.txt", "nothing\n"), ""), TZeDspResult::zedError);
  EXPECT_EQ(ms.FResponseMg(), before);
  EXPECT_EQ(ms.SetMeasureFile("/no/such/file.txt", ""), TZeDspResult::zedReadFileError);
}

}  // namespace
}  // namespace lumira
