#pragma once
// The HTTP client on QtNetwork: one GET into one local file, in an event
// loop of its own so the interface keeps painting. The server's
// certificate is verified against the system's authorities (and those a
// caller adds, as tests do for a server of their own); redirects are
// followed except to a less safe scheme; each wait for data is bounded, and
// so is the whole request.

#include <QList>
#include <QSslCertificate>

#include "platform/http_client.h"

namespace lumira {

class TQtHttpClient final : public IHttpClient {
public:
  // Authorities trusted besides the system's.
  void AddCaCertificates(const QList<QSslCertificate>& certificates) { extraAuthorities_ += certificates; }

  THttpReply Get(const THttpRequest& request) override;

private:
  QList<QSslCertificate> extraAuthorities_;
};

}  // namespace lumira
