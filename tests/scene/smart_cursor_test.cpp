#include "scene/smart_cursor.h"

#include <gtest/gtest.h>

#include "platform/service_registry.h"

namespace lumira {
namespace {

// The platform's own cursor service and the program's cursor pictures,
// both recording, with the program's service installed over them.
class CursorServiceTest : public ::testing::Test {
protected:
  void SetUp() override { InstallCursorService(); }
  void TearDown() override { UninstallCursorService(); }

  std::shared_ptr<RecordingCursorService> platform_ =
      std::make_shared<RecordingCursorService>();
  std::shared_ptr<RecordingProgramCursors> pictures_ =
      std::make_shared<RecordingProgramCursors>();
  ScopedService<ICursorService> platformScope_{platform_};
  ScopedService<IProgramCursors> picturesScope_{pictures_};
};

}  // namespace

TEST_F(CursorServiceTest, ProgramCursorsStayOwnOthersReachThePlatform) {
  const auto service = ServiceRegistry::Current().Get<ICursorService>();
  ASSERT_NE(dynamic_cast<TMyCursorService*>(service.get()), nullptr);
  for (TCursor own = 1; own <= 5; ++own) {
    service->SetCursor(own);
    EXPECT_EQ(pictures_->Shown().back(), 32799 + own);
    EXPECT_EQ(service->GetCursor(), own);
  }
  EXPECT_TRUE(platform_->Calls().empty());
  const std::vector<TCursor> forwarded = {0, -3, -11, -16, -18, -22, 6, -1,
                                          32767, -32768};
  for (TCursor other : forwarded) {
    service->SetCursor(other);
    EXPECT_EQ(service->GetCursor(), other);
  }
  EXPECT_EQ(platform_->Calls(), forwarded);
  EXPECT_EQ(pictures_->Shown().size(), 5u);
  // Every instance answers the module's last value.
  EXPECT_EQ(TMyCursorService().GetCursor(), -32768);
}

TEST_F(CursorServiceTest, InstallingTwiceNeverForwardsToItself) {
  InstallCursorService();
  ServiceRegistry::Current().Get<ICursorService>()->SetCursor(crCross);
  EXPECT_EQ(platform_->Calls(), std::vector<TCursor>{crCross});
  // Installed over a service of our own kind: other values go nowhere.
  UninstallCursorService();
  ScopedService<ICursorService> ours(std::make_shared<TMyCursorService>());
  InstallCursorService();
  ServiceRegistry::Current().Get<ICursorService>()->SetCursor(crHourGlass);
  EXPECT_EQ(platform_->Calls(), std::vector<TCursor>{crCross});
  UninstallCursorService();
}

TEST_F(CursorServiceTest, SmartCursorsShowTheirCursorAndRestoreNothing) {
  struct Case {
    ISmartCursorRef (*make)();
    TCursor shown;
  };
  const Case cases[] = {
      {&TSmartCursor::HourGlass, -11}, {&TSmartCursor::Move, -22},
      {&TSmartCursor::MultiDrag, -16}, {&TSmartCursor::Forbidden, -18},
      {&TSmartCursor::Cross, -3},      {&TSmartCursor::Default, 0},
  };
  for (const Case& c : cases) {
    c.make();  // dropped at once
    EXPECT_EQ(platform_->Calls().back(), c.shown);
  }
  // The hour-glass stays after its object goes; it remembered the cursor
  // that showed before.
  ServiceRegistry::Current().Get<ICursorService>()->SetCursor(3);
  {
    const auto hourGlass = TSmartCursor::HourGlass();
    EXPECT_EQ(static_cast<TSmartCursor&>(*hourGlass).Cursor(), 3);
  }
  const auto service = ServiceRegistry::Current().Get<ICursorService>();
  EXPECT_EQ(service->GetCursor(), crHourGlass);
  TSmartCursor::Default();
  EXPECT_EQ(service->GetCursor(), crDefault);
}

TEST(CursorService, WorksWithoutAPlatformServiceAndUninstallRestores) {
  ASSERT_FALSE(ServiceRegistry::Current().Supports<ICursorService>());
  // No service at all: the smart cursors change nothing.
  const auto none = TSmartCursor::HourGlass();
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(static_cast<TSmartCursor&>(*none).HasCursorService());

  // Installed over nothing: values outside 1..5 have nowhere to go.
  InstallCursorService();
  const auto service = ServiceRegistry::Current().Get<ICursorService>();
  service->SetCursor(crHourGlass);
  service->SetCursor(2);  // no picture service either
  EXPECT_EQ(service->GetCursor(), 2);
  UninstallCursorService();
  EXPECT_FALSE(ServiceRegistry::Current().Supports<ICursorService>());

  auto platform = std::make_shared<RecordingCursorService>();
  ScopedService<ICursorService> scope(platform);
  InstallCursorService();
  UninstallCursorService();
  EXPECT_EQ(ServiceRegistry::Current().Get<ICursorService>(), platform);
}

}  // namespace lumira
