#pragma once
// TVertexRows: the vertex rows of a polygon zone's editor, without
// widgets. Which vertex each row shows is one number in a list, so an
// outline of tens of thousands of vertices costs little; a row presenter
// (TVertexRowPresenter) is made only for a row someone asks for (the
// list's rows in sight) and lives for as long as someone holds it.
//
// Row numbers count from 0; vertex numbers, as the rows show them, from 1.

#include <map>
#include <memory>
#include <vector>

namespace lumira {

class TMappingZone;
class TVertexRowPresenter;
class TZones;

class TVertexRows {
public:
  // One row per vertex of a polygon zone, in order; none for other zones.
  TVertexRows(TZones& zones, TMappingZone& zone);
  ~TVertexRows();
  TVertexRows(const TVertexRows&) = delete;
  TVertexRows& operator=(const TVertexRows&) = delete;

  // None once the zone is let go of.
  int Count() const { return zone_ == nullptr ? 0 : static_cast<int>(points_.size()); }
  // The vertex number row `row` shows.
  int PointIDAt(int row) const { return points_.at(static_cast<std::size_t>(row)); }

  // What stands for row `row` in a list of rows: the same for as long as
  // the rows stand, whichever vertex the row shows.
  const void* Key(int row) const { return &points_.at(static_cast<std::size_t>(row)); }
  int RowOf(const void* key) const { return static_cast<int>(static_cast<const int*>(key) - points_.data()); }

  // The presenter of row `row`, showing its vertex: the one someone holds
  // already, or a new one.
  std::shared_ptr<TVertexRowPresenter> Row(int row);

  // After the order of the vertices turned: every row but the first takes
  // the number N + 2 - its number.
  void RenumberReversed();
  // Null lets go of the zone (it is being removed).
  void SetZone(TMappingZone* zone);
  // The rows' presenters show their vertices again.
  void Update();

private:
  // The presenters someone holds, by row, held here too while the caller
  // walks them.
  std::vector<std::pair<int, std::shared_ptr<TVertexRowPresenter>>> Held() const;

  TZones& zones_;
  TMappingZone* zone_;
  std::vector<int> points_;
  std::map<int, std::weak_ptr<TVertexRowPresenter>> made_;
};

}  // namespace lumira
