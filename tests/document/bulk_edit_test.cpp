// The bulk-edit guard puts back every flag it set on every way out, also
// when an operation object that owns it is moved; commits write with the
// workers paused, publish, and do nothing while the application closes.

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "document_fixture.h"

namespace lumira {
namespace {

struct TFlagState {
  bool DontSumAllMaps, DontCalcMICS, CalcHitPointEnabled, AllowRendering, EventsEnabled, DisableOnChange;
  bool operator==(const TFlagState&) const = default;
};

TFlagState Flags(const TProjectDocument& d) {
  const TAcousticProject& p = d.Project();
  return {p.DontSumAllMaps, p.DontCalcMICS, p.CalcHitPointEnabled, p.AllowRendering, p.EventsEnabled(),
          d.DisableOnChange()};
}

// A paste: it takes the guard when it starts and keeps it until its move
// ends, whoever holds the operation meanwhile.
class TPasteOperation {
public:
  explicit TPasteOperation(TProjectDocument& document) : FGuard(document) {}
  void EndMove() { FGuard.Restore(); }

private:
  TBulkEditGuard FGuard;
};

class BulkEditTest : public DocumentFixture {
protected:
  void SetUp() override {
    // A state that differs from what a bulk edit sets, flag by flag.
    document.SetDisableOnChange(false);
    before = Flags(document);
  }
  const TFlagState held{true, true, false, false, true, true};
  TFlagState before{};
};

TEST_F(BulkEditTest, TheGuardHoldsTheBulkEditFlagsAndRestoresThemOnEveryWayOut) {
  ASSERT_EQ(before, (TFlagState{false, false, true, true, true, false}));
  const auto earlyReturn = [this](bool leave) {
    const TBulkEditGuard guard(document);
    EXPECT_EQ(Flags(document), held);
    if (leave) return;
    ADD_FAILURE() << "not reached";
  };
  earlyReturn(true);
  EXPECT_EQ(Flags(document), before);

  EXPECT_THROW(
      {
        const TBulkEditGuard guard(document);
        throw std::runtime_error("paste failed");
      },
      std::runtime_error);
  EXPECT_EQ(Flags(document), before);
}

TEST_F(BulkEditTest, AGuardHeldByAMovedOperationRestoresOnceWhenTheOperationEnds) {
  std::optional<TPasteOperation> pending;
  {
    TPasteOperation paste(document);
    pending.emplace(std::move(paste));
  }  // the moved-from operation ends here: nothing is restored yet
  EXPECT_EQ(Flags(document), held);
  // Someone changes a flag meanwhile: the end of the move still restores
  // the values found at the paste, once.
  pending->EndMove();
  EXPECT_EQ(Flags(document), before);
  document.SetDisableOnChange(true);
  pending.reset();
  EXPECT_TRUE(document.DisableOnChange());

  // Destroyed without its end (the window closes during the move).
  pending.emplace(document);
  pending.reset();
  EXPECT_TRUE(document.DisableOnChange());
  document.SetDisableOnChange(false);
  EXPECT_EQ(Flags(document), before);
}

TEST_F(BulkEditTest, AMoveAssignedGuardRestoresWhatItHeldBeforeTakingTheOther) {
  TBulkEditFlags loading = TBulkEditFlags::Nothing();
  loading.EventsEnabled = false;
  TBulkEditGuard outer(document, loading);
  EXPECT_FALSE(project->EventsEnabled());
  TBulkEditGuard inner(document);
  EXPECT_EQ(Flags(document), (TFlagState{true, true, false, false, false, true}));
  outer = std::move(inner);  // outer restores the events, then holds inner's duty
  EXPECT_FALSE(inner.Held());
  EXPECT_TRUE(project->EventsEnabled());
  EXPECT_TRUE(project->DontSumAllMaps);
  outer.Restore();
  EXPECT_EQ(Flags(document), before);
}

TEST_F(BulkEditTest, ACommitWritesWithTheWorkersPausedAndPublishes) {
  TCabinet* cab = Single();
  std::vector<TFieldBits> heard;
  const TSubscription s = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Changed && c.Object.Control() == cab) heard.push_back(c.Fields);
  });
  bool pausedWhileWriting = false;
  EXPECT_TRUE(Commit(document, cab, FieldBit::Position, [&] {
    pausedWhileWriting = project->IsPaused();
    cab->SetPositionX(2);
  }));
  EXPECT_TRUE(pausedWhileWriting);
  EXPECT_FALSE(project->IsPaused());
  EXPECT_FLOAT_EQ(cab->Position().X, 2);

  const auto get = [cab] { return cab->Active(); };
  const auto set = [cab](bool v) { cab->SetActive(v); };
  EXPECT_FALSE(CommitValue(document, cab, FieldBit::Active, true, get, set));  // the same value: no write
  EXPECT_TRUE(CommitValue(document, cab, FieldBit::Active, false, get, set));
  EXPECT_FALSE(cab->Active());
  EXPECT_EQ(heard, (std::vector<TFieldBits>{FieldBit::Position, FieldBit::Active}));

  document.SetClosingApplication(true);
  EXPECT_FALSE(Commit(document, cab, FieldBit::Position, [&] { cab->SetPositionX(5); }));
  EXPECT_FLOAT_EQ(cab->Position().X, 2);
  EXPECT_EQ(heard.size(), 2u);
}

// A command's commits share one pause; its changes are heard after the
// workers are back, once per object, fields joined. While the application
// closes it pauses nothing and its commits write nothing.
TEST_F(BulkEditTest, ACommandsCommitsSharePauseAndArePublishedOnceAfterIt) {
  std::vector<TCabinet*> cabs{Single(), Single(), Single()};
  std::vector<std::pair<TControl3D*, TFieldBits>> heard;
  bool heardPaused = false;
  const TSubscription s = document.Subscribe([&](const TChange& c) {
    if (c.Kind != TChangeKind::Changed) return;
    heard.emplace_back(c.Object.Control(), c.Fields);
    heardPaused = heardPaused || project->IsPaused();
  });
  const std::uint64_t pauses = project->PauseCount();
  {
    const TCommandCommit command(document);
    EXPECT_TRUE(command.Writes());
    for (TCabinet* cab : cabs) Commit(document, cab, FieldBit::Position, [cab] { cab->SetPositionX(1); });
    Commit(document, cabs[0], FieldBit::Rotation, [&] { cabs[0]->SetRotationAngle({0, 10, 0}); });
    EXPECT_TRUE(heard.empty());
  }
  EXPECT_EQ(project->PauseCount(), pauses + 1);
  EXPECT_FALSE(heardPaused);
  EXPECT_EQ(heard, (std::vector<std::pair<TControl3D*, TFieldBits>>{{cabs[0], FieldBit::Position | FieldBit::Rotation},
                                                                    {cabs[1], FieldBit::Position},
                                                                    {cabs[2], FieldBit::Position}}));

  document.SetClosingApplication(true);
  {
    const TCommandCommit command(document);
    EXPECT_FALSE(command.Writes());
    EXPECT_FALSE(Commit(document, cabs[1], FieldBit::Position, [&] { cabs[1]->SetPositionX(7); }));
  }
  EXPECT_EQ(project->PauseCount(), pauses + 1);
  EXPECT_FLOAT_EQ(cabs[1]->Position().X, 1);
}

}  // namespace
}  // namespace lumira
