#pragma once
// TVertexRowList: a polygon zone's vertex rows on screen (FramedScrollBox
// in the zone editor): as many row widgets (TPoint3DFr) as its height
// shows, over the rows its scroll bar has come to, so an outline of tens
// of thousands of vertices builds a screenful of widgets. Each widget
// shows one presenter of the zone's vertex rows (TVertexRows) for as long
// as it lives; scrolling moves the rows' window, and the presenters show
// the vertices that came into view. A box being typed in is left, and so
// committed to its own vertex, before its row shows another vertex.

#include <QAbstractScrollArea>
#include <map>
#include <vector>

namespace lumira {

class TPoint3DFr;
class TVertexRowPresenter;
class TVertexRows;

class TVertexRowList final : public QAbstractScrollArea {
public:
  TVertexRowList(TVertexRows& rows, QWidget* parent = nullptr);
  ~TVertexRowList() override;

  // The row widgets on view, top first.
  const std::vector<TPoint3DFr*>& Rows() const { return shown_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  // The scroll bar's range from the height, and the rows from its value.
  void Arrange();
  void LeaveBoxes();
  TPoint3DFr& WidgetOf(TVertexRowPresenter& row);

  TVertexRows& rows_;
  std::map<const TVertexRowPresenter*, TPoint3DFr*> widgets_;
  std::vector<TPoint3DFr*> shown_;
  bool arranging_ = false;
};

}  // namespace lumira
