#pragma once
// The update tests' server on 127.0.0.1 (update_server.py): a certificate
// made for it with openssl, the folder it serves, its two base addresses
// and the requests it received. It runs for the object's life.

#include <QList>
#include <QProcess>
#include <QSslCertificate>

#include <filesystem>
#include <string>
#include <vector>

namespace lumira::test {

class TLoopbackServer {
public:
  TLoopbackServer();
  ~TLoopbackServer();
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  bool Started() const { return httpsPort_ > 0; }
  // "https://127.0.0.1:<port>/" and "http://127.0.0.1:<port>/".
  std::string HttpsBase() const;
  std::string HttpBase() const;
  // A file the server serves at /<name>; a mode (see update_server.py:
  // "redirect-http", "short", "slow", "no-length", "chunked-cut") makes it
  // misbehave, "chunked" sends it in chunks.
  void Put(const std::string& name, const std::string& bytes, const std::string& mode = {}) const;
  // "<scheme> <path> <Accept>|<User-Agent>", one per request so far.
  std::vector<std::string> Requests() const;
  // The paths requested so far.
  std::vector<std::string> Paths() const;
  // The authority a client must trust for this server.
  QList<QSslCertificate> Certificate() const;
  const std::filesystem::path& Folder() const { return folder_; }

private:
  std::filesystem::path folder_;
  QProcess server_;
  int httpsPort_ = 0;
  int httpPort_ = 0;
};

}  // namespace lumira::test
