#pragma once
// TVertexRows: the vertex rows of a polygon zone's editor, without
// widgets. Which vertex each row shows is one number in a list, so an
// outline of tens of thousands of vertices costs little; a row presenter
// (TVertexRowPresenter) is made only for the rows on view, a window that
// the list's view moves as it scrolls, and presenters that leave the view
// are kept for the rows that come into it. Before a view says which rows
// it shows, the first kFirstShown are on view.
//
// Row numbers count from 0; vertex numbers, as the rows show them, from 1.

#include <memory>
#include <vector>

namespace lumira {

class TMappingZone;
class TVertexRowPresenter;
class TZones;

class TVertexRows {
public:
  static constexpr int kFirstShown = 16;

  // One row per vertex of a polygon zone, in order; none for other zones.
  TVertexRows(TZones& zones, TMappingZone& zone);
  ~TVertexRows();
  TVertexRows(const TVertexRows&) = delete;
  TVertexRows& operator=(const TVertexRows&) = delete;

  int Count() const { return static_cast<int>(points_.size()); }
  // The vertex number row `row` shows.
  int PointIDAt(int row) const { return points_.at(static_cast<std::size_t>(row)); }

  // The presenters of the rows on view, from row First() on.
  const std::vector<std::unique_ptr<TVertexRowPresenter>>& Shown() const { return shown_; }
  int First() const { return first_; }
  // Rows `first` to `first + count - 1` (those that exist) come into view,
  // each presenter showing its row's vertex.
  void Show(int first, int count);

  // After the order of the vertices turned: every row but the first takes
  // the number N + 2 - its number.
  void RenumberReversed();
  // Null lets go of the zone (it is being removed).
  void SetZone(TMappingZone* zone);
  // The rows on view show their vertices again.
  void Update();

private:
  void Number();

  TZones& zones_;
  TMappingZone* zone_;
  std::vector<int> points_;
  int first_ = 0;
  std::vector<std::unique_ptr<TVertexRowPresenter>> shown_;
  std::vector<std::unique_ptr<TVertexRowPresenter>> spare_;
};

}  // namespace lumira
