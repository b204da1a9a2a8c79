#pragma once
// The download routine (descargarURL): one address into one local file,
// through the registered HTTP client, under the limits of the kind of
// file. A download counts only when it completed: status 200, an end the
// answer marked (and the length it announced), within the size cap, and
// for an installer over https all the way. Anything else removes what arrived and gives false. The
// progress handlers follow the bytes.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/http_client.h"
#include "update/update_progress.h"

namespace lumira {

enum class TDownloadKind : unsigned char { List, Model, Installer };

struct TDownloadLimits {
  std::int64_t MaxBytes = 0;
  std::chrono::milliseconds IdleTimeout{8000};
  std::chrono::milliseconds TotalTimeout{60000};
  bool SecureOnly = false;
};

// The limits of each kind: the list small and quick, models larger, the
// installer largest and only over https.
TDownloadLimits DefaultDownloadLimits(TDownloadKind kind);

// Whether a reply is a complete download of the request.
bool IsCompleteDownload(const THttpRequest& request, const THttpReply& reply);

class TDownloader {
public:
  // Without a client the registered one serves each download.
  explicit TDownloader(std::shared_ptr<IHttpClient> client = nullptr) : client_(std::move(client)) {}

  void SetLimits(TDownloadKind kind, TDownloadLimits limits);
  const TDownloadLimits& Limits(TDownloadKind kind) const;
  // The bar each download moves (IdHTTP1WorkBegin, IdHTTP1Work): its
  // maximum the expected size, its value the bytes received, the windows
  // repainted meanwhile. It must outlive the downloads.
  void SetProgress(IUpdateProgress& progress) { progress_ = &progress; }
  // Later downloads no longer report their progress.
  void DetachProgress() { progress_ = nullptr; }

  // descargarURL: true only for a complete download into `localFile`; an
  // empty address, no client, or any failure gives false and leaves no
  // file.
  bool descargarURL(const std::string& url, const std::filesystem::path& localFile, TDownloadKind kind);

  // A download is under way (its progress handler pumps messages).
  bool Busy() const { return busy_; }

private:
  std::shared_ptr<IHttpClient> client_;
  TDownloadLimits limits_[3] = {DefaultDownloadLimits(TDownloadKind::List),
                                DefaultDownloadLimits(TDownloadKind::Model),
                                DefaultDownloadLimits(TDownloadKind::Installer)};
  IUpdateProgress* progress_ = nullptr;
  bool busy_ = false;
};

}  // namespace lumira
