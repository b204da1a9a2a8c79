/*
 * Tests the Qt platform layer. InstallQtPlatform returns an object whose lifetime installs the UI
 * queue, the message pump, the dialog service and the registry services, and its destruction puts
 * back what was there before. The cursor tests check that a program cursor service sits in front
 * of the Qt one, and that cursors go onto the viewport widget or, for the hourglass or when there
 * is no viewport, onto an application-wide override. The remaining tests cover the mouse position,
 * trace lines sent to Qt logging, PNG and JPEG decoding, and FitOnScreen's placement of a window
 * at the mouse.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <mutex>

#include "support_qt/qt_test_environment.h"
#include "qtplatform/qt_dialogs.h"
#include "qtplatform/qt_picture_decoder.h"
#include "qtplatform/qt_platform.h"
#include "qtplatform/qt_screen_fit.h"
#include "scene/text3d.h"
#include "platform/logger.h"
#include "platform/mouse_service.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"
#include "scene/smart_cursor.h"

namespace lumira {
namespace {

// The registry must start without a cursor service, so the checks after the block can prove the
// platform removed the services it added.
TEST(QtPlatform, InstallsEveryServiceAndPutsThePreviousOnesBack) {
  TUiQueue* queueBefore = &UiQueue();
  TDialogService* dialogsBefore = &Dialogs();
  ServiceRegistry& registry = ServiceRegistry::Current();
  ASSERT_EQ(registry.Get<ICursorService>(), nullptr);
  {
    const auto platform = InstallQtPlatform();
    EXPECT_EQ(&UiQueue(), &platform->UiQueue());
    // MessagePump is the same object as the platform's UI queue, seen as a TMessagePump.
    EXPECT_EQ(&MessagePump(), static_cast<TMessagePump*>(&platform->UiQueue()));
    EXPECT_NE(dynamic_cast<TQtDialogService*>(&Dialogs()), nullptr);
    // The program's cursor service stands in front of the platform's.
    EXPECT_NE(dynamic_cast<TMyCursorService*>(registry.Get<ICursorService>().get()), nullptr);
    EXPECT_NE(registry.Get<IProgramCursors>(), nullptr);
    EXPECT_NE(registry.Get<IMouseService>(), nullptr);
    EXPECT_NE(registry.Get<ITextRasterizer>(), nullptr);
    EXPECT_NE(registry.Get<IPictureDecoder>(), nullptr);

    bool ran = false;
    UiQueue().Queue([&] { ran = true; });
    // ProcessMessages runs the queued callback and returns how many it ran, here 1.
    EXPECT_EQ(MessagePump().ProcessMessages(), 1u);
    EXPECT_TRUE(ran);
  }
  EXPECT_EQ(&UiQueue(), queueBefore);
  EXPECT_EQ(&Dialogs(), dialogsBefore);
  EXPECT_EQ(registry.Get<ICursorService>(), nullptr);
  EXPECT_EQ(registry.Get<IProgramCursors>(), nullptr);
  EXPECT_EQ(registry.Get<IMouseService>(), nullptr);
  EXPECT_EQ(registry.Get<ITextRasterizer>(), nullptr);
}

// InstallCursorService is called before the platform, so its service is the one in the registry.
// Destroying the platform leaves it in place, and only UninstallCursorService removes it.
TEST(QtPlatform, AProgramCursorServiceInstalledEarlierWrapsTheQtOne) {
  ServiceRegistry& registry = ServiceRegistry::Current();
  InstallCursorService();  // at module start, before any window
  {
    const auto platform = InstallQtPlatform();
    QWidget viewport;
    platform->CursorSurface().SetWidget(&viewport);
    const auto service = registry.Get<ICursorService>();
    ASSERT_NE(dynamic_cast<TMyCursorService*>(service.get()), nullptr);
    service->SetCursor(crSizeAll);  // reaches the Qt service behind it
    EXPECT_EQ(viewport.cursor().shape(), Qt::SizeAllCursor);
    service->SetCursor(crDefault);
  }
  EXPECT_NE(dynamic_cast<TMyCursorService*>(registry.Get<ICursorService>().get()), nullptr);
  UninstallCursorService();
  EXPECT_EQ(registry.Get<ICursorService>(), nullptr);
}

// Each test gets its own platform through the member initializer. TearDown sets the default cursor
// so that no override cursor carries over into the next test.
class QtCursors : public ::testing::Test {
protected:
  void SetCursor(TCursor cursor) { ServiceRegistry::Current().Get<ICursorService>()->SetCursor(cursor); }
  static Qt::CursorShape OverrideShape() {
    const QCursor* c = QGuiApplication::overrideCursor();
    // With no override cursor set, this reports ArrowCursor so it can be compared with a shape.
    return c != nullptr ? c->shape() : Qt::ArrowCursor;
  }
  void TearDown() override { SetCursor(crDefault); }

  std::unique_ptr<TQtPlatform> platform_ = InstallQtPlatform();
  QWidget viewport_;
};

TEST_F(QtCursors, ProgramCursorsShowTheirPicturesOnTheViewport) {
  platform_->CursorSurface().SetWidget(&viewport_);
  // The program cursor becomes a 32 x 32 bitmap with its hot spot at the centre. It is set on the
  // viewport, not as an override, and GetCursor returns the same id.
  SetCursor(3);  // rotating the view: resource 32802
  const QCursor shown = viewport_.cursor();
  EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
  EXPECT_EQ(shown.pixmap().size(), QSize(32, 32));
  EXPECT_EQ(shown.hotSpot(), QPoint(16, 16));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ServiceRegistry::Current().Get<ICursorService>()->GetCursor(), 3);

  SetCursor(1);  // the arrow with a plus has its hot spot at its tip
  EXPECT_EQ(viewport_.cursor().hotSpot(), QPoint(1, 1));

  SetCursor(crSizeAll);
  EXPECT_EQ(viewport_.cursor().shape(), Qt::SizeAllCursor);
  SetCursor(crDefault);
  EXPECT_EQ(viewport_.cursor().shape(), Qt::ArrowCursor);
}

// The hourglass uses an application override even when a viewport is set, and crDefault removes
// it.
TEST_F(QtCursors, TheHourGlassCoversTheWholeApplicationUntilTheDefault) {
  platform_->CursorSurface().SetWidget(&viewport_);
  SetCursor(crHourGlass);
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// With no viewport, program cursor 2 becomes an override bitmap cursor, and crNo becomes Qt's
// ForbiddenCursor.
TEST_F(QtCursors, WithoutAViewportCursorsAreApplicationWide) {
  SetCursor(2);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);
  SetCursor(crNo);
  EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor);
  SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QtMouse, ReportsTheScreenPositionOfTheMouse) {
  const auto platform = InstallQtPlatform();
  QCursor::setPos(120, 90);
  const auto mouse = ServiceRegistry::Current().Get<IMouseService>();
  // The mouse position may update later, so events are pumped until the service reports the new
  // point or the limit of 2000 is reached.
  ASSERT_TRUE(test::PumpUntil([&] { return mouse->GetMousePos() == TPointF(120.0f, 90.0f); }, 2000));
}

// Qt may call the message handler from any thread, so the captured lines are guarded by a mutex.
struct TCapturedMessages {
  std::mutex Mutex;
  std::vector<std::pair<std::string, std::string>> Lines;  // category, text
};
TCapturedMessages& Captured() {
  static TCapturedMessages captured;
  return captured;
}
// A Qt message handler is a plain function, so it reaches the captured lines through a static
// function-local object. A null category is stored as "".
void CaptureMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
  std::lock_guard lock(Captured().Mutex);
  Captured().Lines.emplace_back(context.category != nullptr ? context.category : "", text.toStdString());
}

// Logging is switched on and the handler installed only for the platform's lifetime. Both are
// restored before the checks, so exactly one line is expected, under the "lumira" category.
TEST(QtLogger, TraceLinesGoToQtLoggingUnderTheLumiraCategory) {
  const bool wasEnabled = Logger::Enabled();
  Logger::SetEnabled(true);
  const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
  {
    const auto platform = InstallQtPlatform();
    Logger::Log("MainForm.ApplySPLColorMappingInZone: 3");
  }
  qInstallMessageHandler(previous);
  Logger::SetEnabled(wasEnabled);
  std::lock_guard lock(Captured().Mutex);
  ASSERT_EQ(Captured().Lines.size(), 1u);
  EXPECT_EQ(Captured().Lines[0].first, "lumira");
  EXPECT_NE(Captured().Lines[0].second.find("MainForm.ApplySPLColorMappingInZone: 3"), std::string::npos);
}

// A red 3 x 2 picture, encoded as `format`.
std::vector<uint8_t> EncodedPicture(const char* format) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality 100 keeps the JPEG close enough to pure red for the colour checks below.
  EXPECT_TRUE(image.save(&buffer, format, 100));
  return {bytes.begin(), bytes.end()};
}

TEST(QtPictureDecoder, ReadsPngAndJpegAndRefusesOtherBytes) {
  TQtPictureDecoder decoder;
  for (const char* format : {"PNG", "JPG"}) {
    TBitmap picture;
    ASSERT_TRUE(decoder.Decode(EncodedPicture(format), picture)) << format;
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    // Pixel (2, 1) is the bottom-right pixel. Bits 16 to 23 hold red and bits 8 to 15 hold green,
    // and loose limits allow for JPEG loss.
    EXPECT_GT(picture.Pixel(2, 1) >> 16 & 0xFF, 200u) << format;  // red stays red
    EXPECT_LT(picture.Pixel(2, 1) >> 8 & 0xFF, 60u) << format;
  }
  TBitmap untouched;
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  EXPECT_FALSE(decoder.Decode(text, untouched));
  // A failed decode must leave the bitmap empty.
  EXPECT_TRUE(untouched.IsEmpty());
}

// A window of 235 x 280 placed at the mouse on a 1600 x 1000 screen whose
// top 30 pixels are a panel.
TEST(FitOnScreen, KeepsAWindowPlacedAtTheMouseWholeOnTheScreen) {
  // The available area spans y from 30 to 1000. For a mouse at (500, 990), 990 + 280 exceeds 1000,
  // so the window's top becomes 1000 - 280 = 720. For a mouse at x 1590, 1590 + 235 exceeds 1600,
  // so the left becomes 1365. A window larger than the screen goes to the area's top-left corner,
  // (0, 30).
  const QRect available(0, 30, 1600, 970);
  const QSize offsets(235, 280);
  const struct {
    QPoint Mouse;
    QSize Size;
    QPoint TopLeft;
  } cases[] = {
      {{500, 400}, offsets, {500, 400}},       // room enough: at the mouse
      {{1365, 720}, offsets, {1365, 720}},     // touching the bottom-right corner
      {{500, 990}, offsets, {500, 720}},       // near the bottom edge
      {{1590, 400}, offsets, {1365, 400}},     // near the right edge
      {{1599, 999}, offsets, {1365, 720}},     // the bottom-right corner
      {{-40, 5}, offsets, {0, 30}},            // beyond the left edge, on the panel
      {{300, 300}, {2000, 1200}, {0, 30}},     // larger than the screen: its caption shows
      {{1500, 600}, {235, 1200}, {1365, 30}},  // too tall only
  };
  // Each failure message prints the mouse position, so the failing case can be identified.
  for (const auto& c : cases) {
    EXPECT_EQ(FitOnScreen(c.Mouse, c.Size, available), c.TopLeft) << c.Mouse.x() << ", " << c.Mouse.y();
  }
  // A second screen right of the first.
  EXPECT_EQ(FitOnScreen({3190, 500}, offsets, QRect(1600, 0, 1600, 1000)), QPoint(2965, 500));
}

}  // namespace
}  // namespace lumira
