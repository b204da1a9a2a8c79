// An open or an import ends once the memory its maps will take is written
// ahead, the window handling its events meanwhile; closing the window or
// opening another project meanwhile ends that wait. The writer is held in the
// tests, so that what they see is the open's order of things, not the
// machine's speed, and the load's progress runs on a clock that stands
// still, so that the open handles no event before its wait.

#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "engine/map_bytes_ahead.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "platform/clock.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/project_commands.h"
#include "support_qt/demo_window_fixture.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// Now stands still; sleeps and waits take real time.
class TStillClock final : public TClock {
public:
  void Sleep(std::int64_t ms) override { real_.Sleep(ms); }
  std::chrono::microseconds Now() const override { return {}; }
  bool WaitFor(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, std::int64_t ms,
               const std::function<bool()>& ready) override {
    return real_.WaitFor(changed, lock, ms, ready);
  }

private:
  TSystemClock real_;
};

// Runs `act` once, in the first turn of the event loop that comes.
class TOnNextTurn {
public:
  explicit TOnNextTurn(std::function<void()> act) : act_(std::move(act)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      act_();
      ran = true;
    });
    timer_.start(0);
  }
  bool ran = false;

private:
  std::function<void()> act_;
  QTimer timer_;
};

class MapMemoryWindowTest : public test::DemoWindowTest {
protected:
  MapMemoryWindowTest() : scope_(files_) {}

  TProjectCommands& Commands() { return form->ProjectFiles().Commands(); }

  // The template on the 0.1 m grid, saved: its maps are large enough to be
  // mapped from the system, and their memory is announced when it opens.
  fs::path SavedOnFineGrid() {
    EXPECT_TRUE(Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    form->Actions().Find("HighItem")->trigger();
    const fs::path file = home_.Base().documents / "fine.L3DPrj";
    EXPECT_TRUE(Commands().SaveTo(file));
    return file;
  }
  // The open project's venue, exported.
  fs::path ExportedVenue() {
    const fs::path file = home_.Base().documents / "venue";
    files_.ScriptSave(file.string());
    Trigger("ExportVenueAction");
    return file.string() + ".venue";
  }
  // A new project saved: nothing of it to write ahead.
  fs::path SavedEmpty() {
    EXPECT_TRUE(Commands().NewProject());
    const fs::path file = home_.Base().documents / "empty.L3DPrj";
    EXPECT_TRUE(Commands().SaveTo(file));
    return file;
  }

  TStillClock clock_;
  THeadlessFileDialogs files_;
  TScopedFileDialogs scope_;
};

// Each wakes the writer with what it announces, and returns only after
// the writer, held until the command's first turn of the event loop, has
// written it.
TEST_F(MapMemoryWindowTest, AnOpenOrAnImportEndsOnlyOnceTheMemoryOfItsMapsIsWritten) {
  const fs::path file = SavedOnFineGrid();
  const fs::path venue = ExportedVenue();  // its zones come again
  struct TCase {
    const char* what;
    std::function<void()> before, command;
  };
  const TCase cases[] = {
      {"File > Open", [&] { ASSERT_TRUE(Commands().NewProject()); }, [&] { EXPECT_TRUE(Commands().OpenFile(file)); }},
      {"Import Venue", [&] { ASSERT_TRUE(Commands().OpenFile(file)); },
       [&] {
         files_.ScriptOpen(std::vector<std::string>{venue.string()});
         Trigger("ImportVenueAction");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    const std::size_t announced = AnnouncedMapBytes();
    const TScopedClock still(clock_);
    auto hold = std::make_optional<TMapBytesAheadHold>();
    bool returned = false;
    bool unwrittenInTheCommand = false;
    const TOnNextTurn release([&] {
      unwrittenInTheCommand = !returned && !MapBytesAheadWritten();
      hold.reset();
    });
    c.command();
    returned = true;
    ASSERT_GT(AnnouncedMapBytes(), announced);
    EXPECT_TRUE(release.ran);
    EXPECT_TRUE(unwrittenInTheCommand);
    EXPECT_TRUE(MapBytesAheadWritten());
  }
}

// The project of the last open is the one shown, named and listed first;
// the window closed ends the open that waited.
TEST_F(MapMemoryWindowTest, AnotherOpenOrTheWindowClosedEndsTheWaitOfAnOpen) {
  const fs::path empty = SavedEmpty();
  const fs::path file = SavedOnFineGrid();
  struct TCase {
    const char* what;
    std::function<void()> act;
    fs::path named;
  };
  const TCase cases[] = {
      {"another open", [&] { EXPECT_TRUE(Commands().OpenFile(empty)); }, empty},
      {"the window closed", [&] { EXPECT_TRUE(form->close()); }, file},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Commands().NewProject());
    const TScopedClock still(clock_);
    auto hold = std::make_optional<TMapBytesAheadHold>();
    // Were the wait not ended, the open would return only once this lets
    // the writer go.
    QTimer lastResort;
    lastResort.setSingleShot(true);
    QObject::connect(&lastResort, &QTimer::timeout, [&] { hold.reset(); });
    lastResort.start(60'000);
    const TOnNextTurn meanwhile(c.act);
    ASSERT_TRUE(Commands().OpenFile(file));
    EXPECT_TRUE(meanwhile.ran);
    EXPECT_TRUE(hold.has_value()) << "the open waited for the writing";
    EXPECT_EQ(form->Document().ActiveProjectFileName(), c.named.string());
    EXPECT_EQ(Commands().Recent().front(), c.named.string());
  }
}

}  // namespace
}  // namespace lumira
