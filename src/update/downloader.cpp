/*
 * Downloads one address into one local file through an HTTP client, sized and timed by limits kept
 * for each download kind. descargarURL builds the request from the limits of its kind and hooks
 * the progress object into the client's callbacks. It holds busy_ while the blocking Get runs,
 * refusing any call that arrives meanwhile. It then judges the reply with IsCompleteDownload and
 * removes the file when it is refused.
 */
#include "update/downloader.h"

#include <system_error>

#include "editing/scoped_value.h"
#include "platform/logger.h"

namespace lumira {

TDownloadLimits DefaultDownloadLimits(TDownloadKind kind) {
  using namespace std::chrono_literals;
  switch (kind) {
    case TDownloadKind::List:
      // 1 << 20 is 1 MiB; the larger caps are built from std::int64_t so that the shift by 20
      // cannot overflow an int.
      return {1 << 20, 8000ms, 30s, false};
    case TDownloadKind::Model:
      // A cabinet's polar data and meshes take a few megabytes at most.
      return {std::int64_t{32} << 20, 8000ms, 5min, false};
    case TDownloadKind::Installer:
      break;
  }
  return {std::int64_t{512} << 20, 8000ms, 30min, true};
}

bool IsCompleteDownload(const THttpRequest& request, const THttpReply& reply) {
  if (reply.Stop != THttpStop::Finished || reply.Status != 200 || !reply.Delimited) return false;
  if (reply.Received > request.MaxBytes) return false;
  // A negative announced length means none was given; otherwise a body of 900 bytes against an
  // announced 1000 is refused as cut short.
  if (reply.AnnouncedLength >= 0 && reply.Received != reply.AnnouncedLength) return false;
  return !request.SecureOnly || reply.FinalUrl.starts_with("https://");
}

void TDownloader::SetLimits(TDownloadKind kind, TDownloadLimits limits) {
  limits_[static_cast<int>(kind)] = limits;
}

const TDownloadLimits& TDownloader::Limits(TDownloadKind kind) const { return limits_[static_cast<int>(kind)]; }

bool TDownloader::descargarURL(const std::string& url, const std::filesystem::path& localFile,
                               TDownloadKind kind) {
  const std::shared_ptr<IHttpClient> client = client_ ? client_ : RegisteredHttpClient();
  if (url.empty() || client == nullptr || busy_) return false;
  const TDownloadLimits& limits = Limits(kind);
  THttpRequest request{url, localFile, limits.SecureOnly, limits.MaxBytes, limits.IdleTimeout, limits.TotalTimeout,
                       {},  {}};
  if (IUpdateProgress* progress = progress_) {
    request.WorkBegin = [progress](std::int64_t expected) { progress->SetProgressMax(expected); };
    request.Work = [progress](std::int64_t received) {
      progress->SetProgress(received);
      progress->ProcessMessages();
    };
  }
  THttpReply reply;
  {
    TScopedValue<bool> busy(busy_, true);
    reply = client->Get(request);
  }
  if (IsCompleteDownload(request, reply)) return true;
  Logger::Log("Download refused: " + url + " (" + reply.Error + ")");
  std::error_code ignored;
  std::filesystem::remove(localFile, ignored);
  return false;
}

}  // namespace lumira
