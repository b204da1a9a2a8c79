#pragma once
// TRowsInSight: a list of rows of one height in a scroll box that may hold
// thousands of them (processes, microphones, overlays, a zone's outline
// points): only the rows in sight, and a screenful around them, are
// widgets. The others are a place in the box's height, built when they
// scroll into sight and let go of when they scroll out of it (a row
// holding the keyboard focus stays, out of sight).
// The rows are what the source lists, in its order, read from it each time
// the list is refreshed, so a row's values live in what the row shows
// (its object or presenter), never only in its widget.
//
// A row let go of leaves the list at once and is deleted once the event
// in progress has ended (it may be the one that asked for its removal).
// A list shown nowhere yet (no height of its own) takes a screenful of
// kMinSightRows rows around the place it shows.

#include <QAbstractScrollArea>
#include <QPointer>
#include <unordered_map>
#include <vector>

namespace lumira {

// What the list shows. Keys stand for rows: each row's object or
// presenter, and the same key for as long as the row is in the list.
class IRowSource {
public:
  virtual ~IRowSource() = default;
  virtual int RowCount() const = 0;
  virtual const void* RowKey(int index) const = 0;
  // The row's widget, a child of `holder` (hidden; the list shows it),
  // linked to what it shows.
  virtual QWidget* MakeRow(const void* key, QWidget& holder) = 0;
  // The row's widget is about to go: whatever links to it lets go.
  virtual void DropRow(const void* /*key*/, QWidget& /*row*/) {}
};

class TRowsInSight final : public QAbstractScrollArea {
public:
  static constexpr int kMinSightRows = 32;

  // `pitch`: a row's height and the space under it.
  TRowsInSight(QWidget& parent, const char* name, IRowSource& source, int pitch);
  // Every row goes with the list, those let go of and not yet deleted too.
  ~TRowsInSight() override;

  // The rows were added, removed or moved: the list takes the source's
  // rows again, and scrolls to the last. It stays at its last row, however
  // its height changes (a page shown again lays it out anew), until it is
  // scrolled elsewhere.
  void Arrange();
  // The list takes the source's rows again where it stands: builds the rows
  // in sight, places them, lets go of the rest.
  void Refresh();
  // The row of a key that is leaving the source: its widget goes at once;
  // the list is laid out again once the event in progress has ended.
  void Release(const void* key);
  // Scrolls the row at `index` to the middle of the sight.
  void CenterOn(int index);
  // The widget of a row, when it is in sight.
  QWidget* Row(const void* key) const;
  int BuiltRows() const { return static_cast<int>(built_.size()); }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  QWidget* Made(const void* key);
  void RefreshLater();
  void SetRange(int count);
  void Drop(const void* key, QWidget* row);
  // A hidden widget of `row`'s window that holds the rows dropped until
  // they are deleted.
  QWidget& DroppedHolder(const QWidget& row);

  IRowSource& source_;
  int pitch_;
  bool refreshQueued_ = false;
  // The list stands at its last row, and keeps to it as its range changes.
  bool atEnd_ = false;
  // The list's own change of range: no scroll of the user's.
  bool ranging_ = false;
  std::unordered_map<const void*, QWidget*> built_;
  std::vector<QPointer<QWidget>> dropped_;
  QPointer<QWidget> droppedHolder_;
};

}  // namespace lumira
