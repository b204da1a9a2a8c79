/*
 * Checks the TPeqs bank of TSOS sections, the TXoverIIR crossover built from sections, and the
 * TFrPhPoint phase point. Each object takes a TDSPSpace grid, has its parameters set through
 * clamping setters, is designed with CalcAllPeqs, CalcXover, CalcPoint or CalcFilter, and is then
 * read on the grid with CalcResponse. The tests also show that Generation changes only when a
 * count change rebuilds the sections, and that a count left unchanged or out of range is ignored.
 * XoverTest uses a five-point grid so that the default 1000 Hz cut-off is read directly at index
 * 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/dsp_space.h"
#include "dsp/fr_ph_point.h"
#include "dsp/peqs.h"
#include "dsp/xover_iir.h"

namespace lumira {
namespace {

// Lists each section's centre frequency in bank order.
std::vector<int> Frequencies(const TPeqs& bank) {
  std::vector<int> f;
  for (int i = 0; i < bank.NPeqs(); ++i) f.push_back(bank.Peq(i)->Frequency());
  return f;
}

TEST(Peqs, NewBankIsSpreadAndFlat) {
  const TDSPSpace grid;
  const TPeqs bank(&grid);
  EXPECT_TRUE(bank.Active());
  // With 10 sections the step is (log10 20000 - log10 20)/12 = 0.25, and section i sits at
  // 10^(log10 20 + 0.25(i + 2)) truncated down to tens. For i = 0 that is 63.2 Hz, which becomes
  // 60.
  EXPECT_EQ(Frequencies(bank),
            (std::vector<int>{60, 110, 200, 350, 630, 1120, 2000, 3550, 6320, 11240}));
  for (int i = 0; i < bank.NPeqs(); ++i) {
    EXPECT_FALSE(bank.Peq(i)->Active);
    EXPECT_EQ(bank.Peq(i)->Parent(), &bank);
  }
  std::vector<double> dB, ph;
  bank.CalcResponse(dB, ph);
  // The default grid has 376 points, and a bank whose sections are all inactive is exactly flat.
  ASSERT_EQ(dB.size(), 376u);
  for (std::size_t i = 0; i < dB.size(); ++i) {
    EXPECT_EQ(dB[i], 0.0);
    EXPECT_EQ(ph[i], 0.0);
  }
}

TEST(Peqs, SectionCountChanges) {
  const TDSPSpace grid;
  TPeqs bank(&grid);
  bank.Peq(0)->SetGain(3);
  const unsigned generation = bank.Generation();
  // A count of 0, a negative count or the current count of 10 changes nothing: the gain of section
  // 0 and Generation stay the same.
  for (int ignored : {0, -4, 10}) {
    bank.SetNPeqs(ignored);
    EXPECT_EQ(bank.NPeqs(), 10);
    EXPECT_EQ(bank.Peq(0)->Gain(), 3.0);
    EXPECT_EQ(bank.Generation(), generation);
  }
  // A real count change rebuilds the sections. Generation changes, gains reset to 0, and indices
  // outside [0, 12) return nullptr.
  bank.SetNPeqs(12);
  ASSERT_EQ(bank.NPeqs(), 12);
  EXPECT_NE(bank.Generation(), generation);
  EXPECT_EQ(bank.Peq(0)->Gain(), 0.0);
  EXPECT_EQ(bank.Peq(12), nullptr);
  EXPECT_EQ(bank.Peq(-1), nullptr);
  // Bounds are rounded through float. With 12 sections the step is about 3/14, so section 0 lands
  // at about 53.6 Hz, which truncates to 50.
  const double lo = static_cast<float>(std::log10(20.0));
  const double hi = static_cast<float>(std::log10(20000.0));
  const double step = (hi - lo) / 14;
  for (int i = 0; i < 12; ++i) {
    const int want = static_cast<int>(std::trunc(std::pow(10.0, lo + step * (i + 2)) / 10)) * 10;
    EXPECT_EQ(bank.Peq(i)->Frequency(), want);
  }
}

TEST(Peqs, InactiveBankDesignsFlat) {
  const TDSPSpace grid;
  TPeqs bank(&grid);
  for (int i = 0; i < bank.NPeqs(); ++i) {
    TSOS* s = bank.Peq(i);
    s->FilterType = i % 2 ? TPeqType::FSHELVINGPB6 : TPeqType::FPARAMETRICOQA;
    s->SetGain(9);
    s->Active = true;
  }
  // Turning the bank off makes even active 9 dB sections design flat. Turning it back on restores
  // the low-frequency boost.
  bank.SetActive(false);
  bank.CalcAllPeqs();
  std::vector<double> dB, ph;
  bank.CalcResponse(dB, ph);
  for (double v : dB) EXPECT_EQ(v, 0.0);
  bank.SetActive(true);
  bank.CalcAllPeqs();
  bank.CalcResponse(dB, ph);
  EXPECT_GT(dB[0], 8.0);  // the low shelves add up at the bottom
}

// Two sections of +4 and -4 dB at the same point cancel only to within rounding.
TEST(Peqs, SumBelowThresholdIsExactlyZero) {
  const TDSPSpace grid;
  TPeqs bank(&grid);
  bank.SetNPeqs(2);
  // Opposite peaks at one frequency cancel to within rounding.
  for (double g : {4.0, -4.0}) {
    TSOS* s = bank.Peq(g > 0 ? 0 : 1);
    s->SetFrequency(1000);
    s->SetQ(1);
    s->SetGain(g);
    s->FilterType = TPeqType::FPARAMETRICOQA;
    s->Active = true;
    s->CalcFilter();
  }
  std::vector<double> dB, ph, udB, uph;
  bank.CalcResponse(dB, ph);
  // CalcResponse turns this small residue into exactly 0.
  for (double v : dB) EXPECT_EQ(v, 0.0);
  bank.CalcResponseUnWrapped(udB, uph);
  bool anyNonZero = false;
  for (double v : udB) anyNonZero = anyNonZero || v != 0.0;
  EXPECT_TRUE(anyNonZero);  // each section's own value is kept there
  std::vector<Complex> h;
  bank.CalcResponseComplex(h);
  // The complex product of the two opposite peaks has magnitude 1 at any point; index 200 is one
  // such point.
  EXPECT_NEAR(ComplexAbs(h[200]), 1.0, 1e-12);
}

// Grid holding exactly the frequencies the crossover tests look at.
class XoverTest : public ::testing::Test {
 protected:
  // With grid points at 20, 100, 1000, 10000 and 20000 Hz, index 2 is the cut-off frequency.
  XoverTest() { grid.CustomLogspace(std::vector<int>{20, 100, 1000, 10000, 20000}); }
  double DbAtCut(TXoverIIR& x) {
    x.CalcXover();
    std::vector<double> dB, ph;
    x.CalcResponse(dB, ph);
    return dB[2];
  }
  TDSPSpace grid;
};

TEST_F(XoverTest, NewCrossover) {
  TXoverIIR x(&grid);
  // Defaults: a second-order Linkwitz-Riley low-pass at 1000 Hz, inactive, with room for order 8.
  EXPECT_EQ(x.XoverType(), TXoverType::XLRiley);
  EXPECT_EQ(x.Order(), 2);
  EXPECT_EQ(x.FrequencyCut(), 1000);
  EXPECT_EQ(x.LpHp, TXoverHPLP::xhlLowPass);
  EXPECT_FALSE(x.Active);
  EXPECT_EQ(x.MaxOrder(), 8);
  EXPECT_EQ(x.TypeShortString(), "L-Riley");
  EXPECT_EQ(x.TypeLongString(), "Linkwitz Riley");
  x.CalcXover();
  std::vector<double> dB, ph;
  x.CalcResponse(dB, ph);
  // An inactive crossover designs flat.
  for (double v : dB) EXPECT_EQ(v, 0.0);
}

TEST_F(XoverTest, OrderRules) {
  TXoverIIR x(&grid);
  // Linkwitz-Riley orders are rounded up to even, so 3 becomes 4, and switching to it turns 5 into
  // 6. Orders above MaxOrder fall to 8. Butterworth accepts odd orders down to a minimum of 1.
  // Cut-offs below 20 Hz become 20.
  x.SetOrder(3);
  EXPECT_EQ(x.Order(), 4);
  x.SetXoverType(TXoverType::XButtw);
  x.SetOrder(5);
  EXPECT_EQ(x.Order(), 5);
  x.SetXoverType(TXoverType::XLRiley);
  EXPECT_EQ(x.Order(), 6);
  x.SetOrder(9);
  EXPECT_EQ(x.Order(), 8);
  x.SetXoverType(TXoverType::XButtw);
  x.SetOrder(9);
  EXPECT_EQ(x.Order(), 8);
  x.SetOrder(0);
  EXPECT_EQ(x.Order(), 1);
  x.SetFrequencyCut(5);
  EXPECT_EQ(x.FrequencyCut(), 20);
}

TEST_F(XoverTest, LevelAtTheCutOff) {
  const struct {
    TXoverType type;
    int order;
    double dB;
  } cases[] = {{TXoverType::XButtw, 1, -3.0103}, {TXoverType::XButtw, 2, -3.0103},
               {TXoverType::XButtw, 3, -3.0103}, {TXoverType::XButtw, 4, -3.0103},
               {TXoverType::XButtw, 7, -3.0103}, {TXoverType::XButtw, 8, -3.0103},
               {TXoverType::XLRiley, 2, -6.0206}, {TXoverType::XLRiley, 4, -6.0206},
               {TXoverType::XLRiley, 6, -6.0206}, {TXoverType::XLRiley, 8, -6.0206}};
  // For both sides, Butterworth of any order is at half power at the cut-off (10 log10 0.5 =
  // -3.0103 dB). Linkwitz-Riley is at half amplitude (20 log10 0.5 = -6.0206 dB).
  for (TXoverHPLP side : {TXoverHPLP::xhlLowPass, TXoverHPLP::xhlHighPass}) {
    for (const auto& c : cases) {
      TXoverIIR x(&grid);
      x.LpHp = side;
      x.SetXoverType(c.type);
      x.SetOrder(c.order);
      x.Active = true;
      EXPECT_NEAR(DbAtCut(x), c.dB, 0.001) << static_cast<int>(c.type) << " order " << c.order;
    }
  }
}

TEST_F(XoverTest, LinkwitzRileyIsTheSquaredButterworth) {
  // A Linkwitz-Riley of order n has twice the dB of a Butterworth of order n/2 at every point.
  // Sections 4 to 7 stay bypass for every order tested.
  for (int order : {2, 4, 6, 8}) {
    TXoverIIR lr(&grid), bw(&grid);
    lr.SetOrder(order);
    lr.Active = true;
    lr.CalcXover();
    bw.SetXoverType(TXoverType::XButtw);
    bw.SetOrder(order / 2);
    bw.Active = true;
    bw.CalcXover();
    std::vector<double> a, pa, b, pb;
    lr.CalcResponse(a, pa);
    bw.CalcResponse(b, pb);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], 2 * b[i], 1e-9) << order;
    for (int s = 4; s < 8; ++s) EXPECT_EQ(lr.XSOS(s)->b0, 1.0);  // upper half stays bypass
  }
}

// CalcXover pulls an eighth-order Bessel low-pass from 15000 down to 10900 Hz. The high-pass keeps
// 15000.
TEST_F(XoverTest, BesselLimitsTheLowPassCutOff) {
  TXoverIIR x(&grid);
  x.SetXoverType(TXoverType::XBessel);
  x.SetOrder(8);
  x.SetFrequencyCut(15000);
  x.Active = true;
  x.CalcXover();
  EXPECT_EQ(x.FrequencyCut(), 10900);
  x.LpHp = TXoverHPLP::xhlHighPass;
  x.SetFrequencyCut(15000);
  x.CalcXover();
  EXPECT_EQ(x.FrequencyCut(), 15000);
}

TEST_F(XoverTest, BesselStages) {
  TXoverIIR x(&grid);
  x.SetXoverType(TXoverType::XBessel);
  x.Active = true;
  x.CalcXover();  // order 2: one stage in section 1
  const TSOS* s = x.XSOS(1);
  // The order-2 Bessel stage uses Q 0.6 and cut/sqrt(0.618): 1000/0.7861 = 1272.05, which rounds
  // to 1272. Section 0 stays bypass.
  EXPECT_EQ(s->Q(), 0.6);
  EXPECT_EQ(s->Frequency(), static_cast<int>(std::nearbyint(1000 / std::sqrt(0.618))));
  EXPECT_EQ(s->FilterType, TPeqType::FPASOBAJOQ);
  EXPECT_EQ(x.XSOS(0)->b0, 1.0);
  // For the third-order high-pass, section 1 sits at 1000/1.323 = 755.9, which rounds to 756, and
  // section 2 is a Q high-pass.
  x.SetOrder(3);
  x.LpHp = TXoverHPLP::xhlHighPass;
  x.CalcXover();
  EXPECT_EQ(x.XSOS(1)->Frequency(), static_cast<int>(std::nearbyint(1000 / 1.323)));
  EXPECT_EQ(x.XSOS(2)->FilterType, TPeqType::FPASOALTOQ);
  std::vector<double> dB, ph;
  x.CalcResponse(dB, ph);
  EXPECT_LT(dB[0], -60);       // a high-pass: 20 Hz is far down
  EXPECT_NEAR(dB[4], 0, 0.5);  // and 20 kHz passes
}

TEST_F(XoverTest, ReplacingSectionsIsSafe) {
  TXoverIIR x(&grid);
  const unsigned generation = x.Generation();
  // SetMaxOrder ignores 0 and negative values, leaving 8 sections and Generation unchanged.
  x.SetMaxOrder(0);
  x.SetMaxOrder(-2);
  EXPECT_EQ(x.MaxOrder(), 8);
  EXPECT_EQ(x.Generation(), generation);
  // A maximum of 1 rebuilds the sections down to one, so XSOS(1) no longer exists.
  x.SetMaxOrder(1);
  EXPECT_NE(x.Generation(), generation);
  EXPECT_EQ(x.XSOS(1), nullptr);
  // Order 2 is kept although only one section is left: designs skip the
  // sections that no longer exist.
  for (TXoverType t : {TXoverType::XButtw, TXoverType::XLRiley, TXoverType::XBessel}) {
    x.SetXoverType(t);
    x.Active = true;
    x.CalcXover();
    std::vector<double> dB, ph;
    x.CalcResponse(dB, ph);
    // Each type still designs and yields one value per grid point.
    EXPECT_EQ(dB.size(), 5u);
  }
}

// The point's degrees set its section gain at 12 degrees per dB, so 90 gives 7.5. Degrees are
// capped at 180 (15 dB), and Q is clamped to [0.2, 5].
TEST(FrPhPoint, DegreesAndType) {
  const TDSPSpace grid;
  TFrPhPoint p(&grid);
  EXPECT_FALSE(p.Active());
  EXPECT_EQ(p.SOS().MaxQ, 5.0);
  p.SetDegrees(90);
  EXPECT_EQ(p.SOS().Gain(), 7.5);
  p.SetDegrees(200);
  EXPECT_EQ(p.Degrees(), 180.0);
  EXPECT_EQ(p.SOS().Gain(), 15.0);
  p.SetQ(0.1);
  EXPECT_EQ(p.Q(), 0.2);
  p.SetQ(9);
  EXPECT_EQ(p.Q(), 5.0);
  // PointType reads the section's filter type. Setting it picks FPARAMETRICOQA for a bell and
  // FSHELVINGPA12Q for a high shelf.
  p.SOS().FilterType = TPeqType::FSHELVINGPA6;
  EXPECT_EQ(p.PointType(), TPointFirType::zefptHighShelf);
  p.SetPointType(TPointFirType::zefptBell);
  EXPECT_EQ(p.SOS().FilterType, TPeqType::FPARAMETRICOQA);
  p.SetPointType(TPointFirType::zefptHighShelf);
  EXPECT_EQ(p.SOS().FilterType, TPeqType::FSHELVINGPA12Q);
}

// The point's magnitude is flat, while its phase equals the dB curve of its section at each grid
// point.
TEST(FrPhPoint, ResponseIsTheGainCurveAsPhase) {
  const TDSPSpace grid;
  TFrPhPoint p(&grid);
  p.SetDegrees(90);
  p.SetFrequency(1000);
  p.SetActive(true);
  p.CalcPoint();
  std::vector<double> dB, ph, sdB, sph;
  p.CalcResponse(dB, ph);
  p.SOS().CalcResponse(sdB, sph);
  ASSERT_EQ(ph.size(), sdB.size());
  for (std::size_t i = 0; i < ph.size(); ++i) {
    EXPECT_EQ(dB[i], 0.0);
    EXPECT_EQ(ph[i], sdB[i]);
  }
}

}  // namespace
}  // namespace lumira
