// The HTTP client on QtNetwork against the loopback server: the whole
// file with the request headers, and each way a download must fail.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <fstream>
#include <iterator>
#include <optional>

#include "qtplatform/qt_http_client.h"
#include "network/loopback_server.h"
#include "update/downloader.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
protected:
  HttpClientTest() {
    trusting.AddCaCertificates(server.Certificate());
    server.Put("list.txt", "2.0.0\nSetup.bin\n");
    server.Put("big.bin", std::string(4096, 'b'));
    for (const char* mode : {"redirect-http", "short", "slow"}) server.Put(std::string(mode) + ".txt", "2.0.0\n", mode);
    for (const char* mode : {"no-length", "chunked", "chunked-cut"}) {
      server.Put(std::string(mode) + ".bin", std::string(4096, 'c'), mode);
    }
  }
  THttpReply Get(IHttpClient& client, const std::string& url, std::int64_t maxBytes = 1 << 20,
                 std::chrono::milliseconds total = 20s) {
    request = {url, file, false, maxBytes, 8000ms, total, {}, {}};
    return client.Get(request);
  }
  std::string Downloaded() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::TLoopbackServer server;
  TQtHttpClient trusting;
  fs::path file = server.Folder() / "download.bin";
  THttpRequest request;
};

TEST_F(HttpClientTest, DownloadsTheWholeFileWithTheProgramsHeaders) {
  ASSERT_TRUE(server.Started());
  std::int64_t expected = 0, received = 0;
  request = {server.HttpsBase() + "big.bin", file, true, 1 << 20, 8000ms, 20s,
             [&](std::int64_t n) { expected = n; }, [&](std::int64_t n) { received = n; }};
  const THttpReply reply = trusting.Get(request);
  EXPECT_TRUE(IsCompleteDownload(request, reply)) << reply.Error;
  EXPECT_EQ(reply.Status, 200);
  EXPECT_EQ(reply.AnnouncedLength, 4096);
  EXPECT_EQ(Downloaded(), std::string(4096, 'b'));
  EXPECT_EQ(expected, 4096);
  EXPECT_EQ(received, 4096);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "https /big.bin " + std::string(kHttpAccept) + "|" + std::string(kHttpUserAgent));
  // A chunked answer marks its end with its last chunk.
  const THttpReply chunked = Get(trusting, server.HttpsBase() + "chunked.bin");
  EXPECT_TRUE(IsCompleteDownload(request, chunked)) << chunked.Error;
  EXPECT_EQ(Downloaded(), std::string(4096, 'c'));
}

TEST_F(HttpClientTest, RefusesWhatIsNotAWholeTrustedDownload) {
  ASSERT_TRUE(server.Started());
  struct Case {
    std::string url;
    std::optional<THttpStop> stop;  // none: the client may see a clean end
  };
  const Case cases[] = {
      {server.HttpsBase() + "redirect-http.txt", THttpStop::RedirectRefused},
      {server.HttpsBase() + "short.txt", THttpStop::Network},
      {server.HttpsBase() + "missing.txt", THttpStop::Network},
      // Half the file and the connection closed: without a length or a
      // last chunk nothing tells it from the whole.
      {server.HttpsBase() + "no-length.bin", std::nullopt},
      {server.HttpsBase() + "chunked-cut.bin", std::nullopt},
  };
  for (const Case& c : cases) {
    const THttpReply reply = Get(trusting, c.url);
    if (c.stop) {
      EXPECT_EQ(reply.Stop, *c.stop) << c.url << ": " << reply.Error;
    }
    EXPECT_FALSE(IsCompleteDownload(request, reply)) << c.url;
  }
  // A server whose certificate no authority vouches for.
  TQtHttpClient system;
  EXPECT_EQ(Get(system, server.HttpsBase() + "list.txt").Stop, THttpStop::Network);
  // More than the cap.
  EXPECT_EQ(Get(trusting, server.HttpsBase() + "big.bin", 1000).Stop, THttpStop::TooLarge);
  // An installer's address over plain http is not even asked for.
  request = {server.HttpBase() + "list.txt", file, true, 1 << 20, 8000ms, 20s, {}, {}};
  EXPECT_EQ(trusting.Get(request).Stop, THttpStop::NotSecure);
  EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/redirect-http.txt", "/short.txt", "/missing.txt",
                                                      "/no-length.bin", "/chunked-cut.bin", "/big.bin"}));
}

TEST_F(HttpClientTest, ATricklingServerIsCutOffAtTheRequestsLimit) {
  ASSERT_TRUE(server.Started());
  QElapsedTimer clock;
  clock.start();
  const THttpReply reply = Get(trusting, server.HttpsBase() + "slow.txt", 1 << 20, 1500ms);
  EXPECT_EQ(reply.Stop, THttpStop::TimedOut);
  EXPECT_FALSE(IsCompleteDownload(request, reply));
  EXPECT_LT(clock.elapsed(), 6000);
}

}  // namespace
}  // namespace lumira
