/*
 * Fetches one URL by HTTP GET straight into a local file. Get refuses a bad address or a file it
 * cannot open before any network work. It then builds the Qt request with MakeRequest and hands
 * the reply, the open file and the caller's request to a TTransfer. TTransfer::Run spins a private
 * event loop until the reply finishes, and TTransfer::Reply turns the reply's final state into a
 * THttpReply. A stop reason the transfer records itself wins over the reply's error, because
 * aborting a reply always leaves it with a cancel error.
 */
#include "qtplatform/qt_http_client.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace lumira {
namespace {

QNetworkRequest MakeRequest(const QUrl& url, const THttpRequest& request, const QList<QSslCertificate>& authorities) {
  QNetworkRequest net(url);
  net.setRawHeader("Accept", QByteArray(kHttpAccept.data(), static_cast<qsizetype>(kHttpAccept.size())));
  net.setHeader(QNetworkRequest::UserAgentHeader, QString::fromUtf8(kHttpUserAgent.data(),
                                                                     static_cast<qsizetype>(kHttpUserAgent.size())));
  // Redirects are followed unless they lead from https to http; Qt reports that case as
  // InsecureRedirectError, which StopOf maps to RedirectRefused.
  net.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // The count goes to Qt as milliseconds without data; 0 turns the idle limit off, and an expired
  // limit aborts with OperationCanceledError.
  net.setTransferTimeout(static_cast<int>(request.IdleTimeout.count()));
  // Extra authorities are added to the default configuration, so the system's authorities stay
  // trusted; with none, the request keeps Qt's default.
  if (!authorities.isEmpty()) {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(authorities);
    net.setSslConfiguration(ssl);
  }
  return net;
}

// One request in flight: its bytes go to the file, its limits may stop it.
class TTransfer {
public:
  TTransfer(QNetworkReply& reply, QFile& file, const THttpRequest& request)
      : reply_(reply), file_(file), request_(request) {}

  void Run() {
    QEventLoop loop;
    QTimer total;
    total.setSingleShot(true);
    // The whole-request limit ends in Stop, whose abort emits finished and so also ends the loop
    // below.
    QObject::connect(&total, &QTimer::timeout, [this] { Stop(THttpStop::TimedOut); });
    // Headers arrive before the body, so an announced length over MaxBytes aborts before any body
    // byte is read.
    QObject::connect(&reply_, &QNetworkReply::metaDataChanged, [this] { CheckAnnounced(); });
    QObject::connect(&reply_, &QNetworkReply::readyRead, [this] { Take(); });
    QObject::connect(&reply_, &QNetworkReply::downloadProgress,
                     [this](qint64 received, qint64 expected) { Progress(received, expected); });
    QObject::connect(&reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    total.start(static_cast<int>(request_.TotalTimeout.count()));
    // A reply that has already finished will not emit finished again, and exec would never return.
    if (!reply_.isFinished()) loop.exec();
    // This picks up bytes that came in with finished after the last readyRead.
    Take();
  }

  THttpReply Reply() const {
    THttpReply reply;
    // A TooLarge abort leaves the reply with OperationCanceledError, which StopOf would call
    // TimedOut, so the recorded reason comes first.
    reply.Stop = stop_ ? *stop_ : StopOf(reply_.error());
    reply.Status = reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
    // The value is -1 when the server sent no Content-Length.
    reply.AnnouncedLength = length.isValid() ? length.toLongLong() : -1;
    // The end of the body is marked by a length, by chunked encoding or by HTTP/2 framing;
    // otherwise only the closing of the connection marks it.
    reply.Delimited = reply.AnnouncedLength >= 0 ||
                      reply_.rawHeader("Transfer-Encoding").toLower().contains("chunked") ||
                      reply_.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    reply.Received = received_;
    reply.FinalUrl = reply_.url().toString().toStdString();
    reply.Error = reply_.errorString().toStdString();
    return reply;
  }

private:
  static THttpStop StopOf(QNetworkReply::NetworkError error) {
    switch (error) {
      case QNetworkReply::NoError:
        return THttpStop::Finished;
      case QNetworkReply::InsecureRedirectError:
        return THttpStop::RedirectRefused;
      case QNetworkReply::OperationCanceledError:  // the idle limit
      case QNetworkReply::TimeoutError:
        return THttpStop::TimedOut;
      default:
        return THttpStop::Network;
    }
  }

  void Stop(THttpStop why) {
    // Only the first reason is kept, so the total timer firing after a TooLarge abort does not
    // overwrite it.
    if (!stop_) stop_ = why;
    reply_.abort();
  }

  void CheckAnnounced() {
    const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
    // For example, with MaxBytes 1000 and Content-Length 5000, the transfer stops as TooLarge with
    // nothing written.
    if (length.isValid() && length.toLongLong() > request_.MaxBytes) Stop(THttpStop::TooLarge);
  }

  void Take() {
    if (stop_) return;
    const QByteArray bytes = reply_.readAll();
    if (bytes.isEmpty()) return;
    // The limit is checked before writing: with 900 bytes received, a 200-byte chunk and MaxBytes
    // 1000, the transfer stops and the file keeps 900 bytes.
    if (received_ + bytes.size() > request_.MaxBytes) return Stop(THttpStop::TooLarge);
    if (file_.write(bytes) != bytes.size()) return Stop(THttpStop::LocalFile);
    received_ += bytes.size();
  }

  void Progress(qint64 received, qint64 expected) {
    // WorkBegin is called once, with the first total Qt reports, which is -1 while the size is
    // unknown.
    if (!begun_) {
      begun_ = true;
      if (request_.WorkBegin) request_.WorkBegin(expected);
    }
    if (request_.Work) request_.Work(received);
  }

  QNetworkReply& reply_;
  QFile& file_;
  const THttpRequest& request_;
  std::optional<THttpStop> stop_;
  qint64 received_ = 0;
  bool begun_ = false;
};

}  // namespace

THttpReply TQtHttpClient::Get(const THttpRequest& request) {
  THttpReply refused;
  refused.FinalUrl = request.Url;
  const QUrl url(QString::fromStdString(request.Url));
  const QString scheme = url.scheme().toLower();
  // For example, an ftp address, or an http one with SecureOnly set, is refused as NotSecure.
  if (!url.isValid() || (scheme != "https" && scheme != "http") || (request.SecureOnly && scheme != "https")) {
    refused.Stop = THttpStop::NotSecure;
    refused.Error = "address refused";
    return refused;
  }
  QFile file(QString::fromStdString(request.LocalFile.string()));
  // Truncate empties an existing file even when the transfer then fails.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    refused.Stop = THttpStop::LocalFile;
    refused.Error = file.errorString().toStdString();
    return refused;
  }
  QNetworkAccessManager manager;
  // The reply is declared after the manager, so it is destroyed before it.
  std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, request, extraAuthorities_)));
  TTransfer transfer(*reply, file, request);
  transfer.Run();
  // The file is closed before the reply is built, so the received bytes are on disk when Get
  // returns.
  file.close();
  return transfer.Reply();
}

}  // namespace lumira
