#pragma once
// The HTTP client the downloads go through: one GET of one address into
// one local file. The client reports what happened (status, announced and
// received lengths, the final address after redirects, why it stopped);
// whether that counts as a complete download is decided by the
// downloader. The program registers its client in the service registry;
// tests register their own (a client that trusts their certificate, or a
// scripted double).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumira {

inline constexpr std::string_view kHttpAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr std::string_view kHttpUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

struct THttpRequest {
  std::string Url;
  // Created, or replaced by what arrives.
  std::filesystem::path LocalFile;
  // Only https addresses, the first and every redirect, with the server's
  // certificate verified. Redirects to a less safe scheme are refused in
  // any case.
  bool SecureOnly = false;
  // The transfer stops once more than this arrived (or is announced).
  std::int64_t MaxBytes = 0;
  // Connecting and each wait for data.
  std::chrono::milliseconds IdleTimeout{8000};
  // The whole request, however the server trickles.
  std::chrono::milliseconds TotalTimeout{60000};
  // The expected byte count (-1 when not announced), then the bytes
  // received so far; the interface stays alive meanwhile.
  std::function<void(std::int64_t)> WorkBegin;
  std::function<void(std::int64_t)> Work;
};

enum class THttpStop : unsigned char {
  Finished,         // the answer ended normally
  Network,          // no connection, TLS refused, connection broken
  TimedOut,         // the idle or the total limit
  TooLarge,         // more than MaxBytes announced or received
  RedirectRefused,  // a redirect to a less safe scheme
  NotSecure,        // SecureOnly and an address that is not https
  LocalFile,        // the local file could not be written
};

struct THttpReply {
  THttpStop Stop = THttpStop::Network;
  int Status = 0;                     // HTTP status of the final answer
  std::int64_t AnnouncedLength = -1;  // Content-Length, -1 when none
  // The answer marked where its body ends (a length, a last chunk, the end
  // of an HTTP/2 stream): a body that merely stops when the connection
  // closes cannot be told from one cut short.
  bool Delimited = false;
  std::int64_t Received = 0;          // bytes written to the file
  std::string FinalUrl;               // after redirects
  std::string Error;                  // for the log
};

class IHttpClient {
public:
  virtual ~IHttpClient() = default;
  // Blocks until the request ends; the file is closed on return.
  virtual THttpReply Get(const THttpRequest& request) = 0;
};

// The registered client, or null.
std::shared_ptr<IHttpClient> RegisteredHttpClient();

}  // namespace lumira
