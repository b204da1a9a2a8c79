/*
 * Checks the environment helpers that go through the service registry. Each gives a fixed result
 * when no service is registered or a scoped null one replaces it, and otherwise passes requests
 * and figures through the scripted services. Two tests run against the real system instead,
 * starting /bin/sh and reading this process's memory. The last test checks the mouse selection
 * box.
 */
#include "scene/environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/file_version_service.h"
#include "platform/memory_service.h"
#include "platform/mouse_service.h"
#include "platform/process_service.h"
#include "platform/service_registry.h"
#include "platform/ui_queue.h"
#include "scene/mouse_selection_box.h"

namespace lumira {

TEST(Environment, MousePositionFromTheServiceOrOrigin) {
  // With no mouse service registered, the position is the origin.
  EXPECT_EQ(GetMousePosition(), TPointF(0, 0));
  auto mouse = std::make_shared<ScriptedMouseService>();
  mouse->position = {120.5f, 33.0f};
  ScopedService<IMouseService> scope(mouse);
  EXPECT_EQ(GetMousePosition(), TPointF(120.5f, 33.0f));
  EXPECT_EQ(mouse->calls, 1);
}

TEST(Environment, RunProcessBuildsTheRequestAndReportsErrors) {
  auto processes = std::make_shared<ScriptedProcessService>();
  ScopedService<IProcessService> scope(processes);
  std::int32_t error = -5;
  // The quoted part stays one argument, and an empty work dir becomes the program's own folder.
  EXPECT_TRUE(RunProcess("/tmp/dl/setup.bin", "/S \"/opt/my app\"", "", false,
                         false, false, error));
  EXPECT_EQ(error, -5);  // untouched on success
  ASSERT_EQ(processes->requests.size(), 1u);
  const ProcessRequest& request = processes->requests[0];
  EXPECT_EQ(request.program, "/tmp/dl/setup.bin");
  EXPECT_EQ(request.arguments, (std::vector<std::string>{"/S", "/opt/my app"}));
  EXPECT_EQ(request.workDir, "/tmp/dl");
  EXPECT_FALSE(request.wait);

  // A failed start reports the service's error code through the out parameter.
  processes->result = {false, EACCES};
  EXPECT_FALSE(RunProcess("tool", "", "/work", true, true, true, error));
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(processes->requests[1].workDir, "/work");
  EXPECT_TRUE(processes->requests[1].wait);
  EXPECT_TRUE(processes->requests[1].whileWaiting);
  EXPECT_FALSE(processes->requests[0].whileWaiting);

  // A null service fails with ENOSYS.
  ScopedService<IProcessService> none(nullptr);
  EXPECT_FALSE(RunProcess("tool", "", "", false, false, false, error));
  EXPECT_EQ(error, ENOSYS);
}

TEST(Environment, RunProcessStartsARealProgram) {
  std::int32_t error = 0;
  EXPECT_TRUE(RunProcess("/bin/sh", "-c true", "", true, false, false, error));
  // A missing program reports ENOENT from the real system.
  EXPECT_FALSE(RunProcess("/nonexistent/tool", "", "/", true, false, false, error));
  EXPECT_EQ(error, ENOENT);
}

TEST(Environment, FileVersionText) {
  EXPECT_EQ(GetFileVersionString(), "1.4.0.0");  // the project's version
  auto versions = std::make_shared<ScriptedFileVersionService>();
  ScopedService<IFileVersionService> scope(versions);
  // A service with no version set gives "?".
  EXPECT_EQ(GetFileVersionString(), "?");
  versions->version = FileVersion{2, 10, 0, 65535};
  EXPECT_EQ(GetFileVersionString(), "2.10.0.65535");
}

TEST(Environment, MemoryFiguresAndTrim) {
  auto memory = std::make_shared<ScriptedMemoryService>();
  ScopedService<IMemoryService> scope(memory);
  memory->system = {16318412ull * 1024, 8000000ull * 1024};
  std::int32_t total = -1, available = -1;
  GetMemoryStatus(total, available);
  EXPECT_EQ(total, 16710);      // 16710053888 bytes x 1e-6
  EXPECT_EQ(available, 8028);   // 8192000000 bytes x 9.8e-7 = 8028.16
  // A figure past the int32 range clamps to the int32 maximum.
  memory->system = {std::numeric_limits<std::uint64_t>::max(), 0};
  GetMemoryStatus(total, available);
  EXPECT_EQ(total, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(available, 0);

  memory->workingSetBytes = 123456789;
  EXPECT_EQ(GetProcessMemoryUsage(42), 123456789);
  EXPECT_EQ(memory->queriedProcesses, std::vector<std::uint32_t>{42});
  int pumped = 0;
  UiQueue().Queue([&] { ++pumped; });
  // Trimming also runs the interface calls waiting in the queue.
  TrimWorkingSet();
  EXPECT_EQ(memory->trimCalls, 1);
  EXPECT_EQ(pumped, 1);  // the pending interface calls ran

  // With no memory service, every figure reads 0.
  ScopedService<IMemoryService> none(nullptr);
  GetMemoryStatus(total, available);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(GetProcessMemoryUsage(42), 0);
}

TEST(Environment, RealMemoryFigures) {
  std::int32_t total = 0, available = 0;
  GetMemoryStatus(total, available);
  EXPECT_GT(total, 0);
  EXPECT_LT(available, total);
  EXPECT_GT(GetProcessMemoryUsage(static_cast<std::uint32_t>(getpid())), 0);
}

TEST(MouseSelectionBox, SpansBothPointsPerAxis) {
  TMouseSelectionBox box;
  EXPECT_EQ(box.Bounding, TBoundingBox());
  box.SetFirstPoint({1, -2, 3});
  // With only the first point set, the second is still the origin, so the box spans the origin and
  // (1, -2, 3).
  EXPECT_EQ(box.Bounding, TBoundingBox({0, -2, 0}, {1, 0, 3}));
  box.SetSecondPoint({-1, 5, 0});
  // On each axis the box takes the lower and the higher of the two points.
  EXPECT_EQ(box.Bounding, TBoundingBox({-1, -2, 0}, {1, 5, 3}));
  EXPECT_EQ(box.FirstPoint(), TPoint3D(1, -2, 3));
  EXPECT_EQ(box.SecondPoint(), TPoint3D(-1, 5, 0));
}

}  // namespace lumira
