#pragma once
// What the response chart shows, without any chart: two curves per
// microphone and per overlay (the magnitude on the left axis, the phase
// on the right one), each with its points, colour, pen and active switch,
// and the level axis' range. The builders of microphones and overlays
// write it; the chart on screen mirrors it (an observer hears every
// change) and links each curve's series to its object.

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "measure/response_curves.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TControl3D;

enum class TCurveKind : unsigned char { Magnitude, Phase };

struct TResponseSeries {
  TControl3D* Owner = nullptr;  // the microphone or overlay
  TCurveKind Kind = TCurveKind::Magnitude;
  std::vector<TCurvePoint> Points;
  std::optional<double> Highest;  // of the points
  TAlphaColor Color = 0xFFFFFFFF;  // with its opacity in the alpha channel
  double PenWidth = 1;
  bool Active = true;
};

enum class TChartChange : unsigned char { SeriesAdded, SeriesChanged, SeriesRemoving, LevelAxis };

class TResponseChartState {
public:
  // `series` is null for LevelAxis.
  using TObserver = std::function<void(TChartChange change, const TResponseSeries* series)>;

  void SetObserver(TObserver observer) { observer_ = std::move(observer); }

  // A new curve of `owner`, drawn after (over) the others.
  TResponseSeries& Add(TControl3D& owner, TCurveKind kind, TAlphaColor color, double penWidth, bool active);
  // Both curves of `owner` go (nothing when it has none).
  void Remove(const TControl3D& owner);
  // The curves of all the owners go in one pass over the curves, however
  // many owners go; `each` is called after each is told gone (a beat of
  // the work's pulse: the chart lets go of thousands of series).
  void Remove(std::span<const TControl3D* const> owners, const std::function<void()>& each = {});
  void Clear();

  TResponseSeries* Find(const TControl3D& owner, TCurveKind kind) const;
  // In drawing order.
  const std::list<std::unique_ptr<TResponseSeries>>& Series() const { return series_; }

  // Changes of one curve, each told to the observer when it changed.
  void SetPoints(TResponseSeries& series, std::vector<TCurvePoint> points);
  void SetColor(TResponseSeries& series, TAlphaColor color);
  void SetActive(TResponseSeries& series, bool active);

  // The highest value of the active magnitude curves (the level axis
  // fitted to them); none without a point. Kept as the curves change, so
  // that a new response costs no pass over every curve.
  std::optional<double> HighestLevel() const;
  // The level axis after a new response: the 80 dB window over the highest
  // level (unchanged without a point).
  void FitLevelAxis();
  std::optional<TLevelWindow> LevelAxis() const { return levelAxis_; }

private:
  void Tell(TChartChange change, const TResponseSeries* series) const;
  // Whether the curve's highest value counts for the level axis.
  static bool Levelled(const TResponseSeries& series);
  void Unlevel(const TResponseSeries& series);
  void Level(const TResponseSeries& series);
  using TSeriesList = std::list<std::unique_ptr<TResponseSeries>>;
  // The curve told gone and let go of.
  void Drop(TSeriesList::iterator at);

  // A list, so that a curve goes without a pass over the others: a window
  // closing lets go of thousands of microphones one by one.
  TSeriesList series_;
  // The curves of each owner, by kind, each with its place in the list;
  // and the highest values of the curves that count.
  using TOwned = std::array<std::optional<TSeriesList::iterator>, 2>;
  std::unordered_map<const TControl3D*, TOwned> byOwner_;
  std::multiset<double> levels_;
  std::optional<TLevelWindow> levelAxis_;
  TObserver observer_;
};

}  // namespace lumira
