// A list of rows in sight on real widgets, offscreen: arranged, it stands
// at its last row whatever height it is laid out at afterwards (a page
// shown again lays its list out anew), until it is scrolled elsewhere.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <vector>

#include "editors/kit/rows_in_sight.h"
#include "support_qt/qt_test_environment.h"

namespace lumira {
namespace {

constexpr int kPitch = 20;

class TPlainRows final : public IRowSource {
public:
  explicit TPlainRows(int count) : keys_(static_cast<std::size_t>(count)) {}
  int RowCount() const override { return static_cast<int>(keys_.size()); }
  const void* RowKey(int index) const override { return &keys_[static_cast<std::size_t>(index)]; }
  QWidget* MakeRow(const void* /*key*/, QWidget& holder) override {
    auto* row = new QWidget(&holder);
    row->resize(100, kPitch);
    return row;
  }

private:
  std::vector<char> keys_;
};

class RowsInSightTest : public ::testing::Test {
protected:
  // The list's sight `rows` rows high, laid out.
  void SightOf(int rows) {
    list.resize(200, rows * kPitch + 2 * list.frameWidth());
    QCoreApplication::processEvents();
  }
  bool AtLastRow() const { return Bar().maximum() > 0 && Bar().value() == Bar().maximum(); }
  QScrollBar& Bar() const { return *list.verticalScrollBar(); }

  QWidget window;
  TPlainRows rows{12};
  TRowsInSight& list = *new TRowsInSight(window, "List", rows, kPitch);
};

TEST_F(RowsInSightTest, AnArrangedListKeepsToItsLastRowUntilScrolledElsewhere) {
  window.show();
  SightOf(20);  // laid out taller than its rows, as a hidden page keeps it
  list.Arrange();
  SightOf(5);
  EXPECT_TRUE(AtLastRow()) << Bar().value() << " of " << Bar().maximum();
  SightOf(8);
  EXPECT_TRUE(AtLastRow());

  Bar().triggerAction(QAbstractSlider::SliderToMinimum);  // the user's scroll
  SightOf(5);
  EXPECT_EQ(Bar().value(), 0);
  list.Arrange();
  EXPECT_TRUE(AtLastRow());
}

}  // namespace
}  // namespace lumira
