/*
 * Runs a local HTTPS and HTTP test server as a python3 child process serving files from a fresh
 * temporary folder per instance. The constructor makes the folder, creates a self-signed
 * certificate with openssl and starts the script, then reads its first output line for the two
 * ports. Put writes a file into the served root, with an optional mode file beside it. Requests
 * and Paths read the request log in that folder, and the destructor stops the process and deletes
 * the folder.
 */
#include "network/loopback_server.h"

#include <QStringList>

#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace lumira::test {
namespace {

namespace fs = std::filesystem;

// Converts a filesystem path into a QString for the Qt process and certificate calls.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

bool MakeCertificate(const fs::path& folder) {
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                            "-keyout", Q(folder / "key.pem"), "-out", Q(folder / "cert.pem"), "-days", "2", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
  // The wait has no timeout. The result is false if openssl cannot be run or exits with a non-zero
  // code.
  return openssl.waitForFinished(-1) && openssl.exitCode() == 0;
}

}  // namespace

TLoopbackServer::TLoopbackServer() {
  // The process id plus a per-process counter gives each instance its own folder.
  static int counter = 0;
  folder_ = fs::temp_directory_path() / ("lumira_server_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(counter++));
  // Leftovers from an earlier folder of the same name are removed before the served root is
  // created.
  fs::remove_all(folder_);
  fs::create_directories(folder_ / "root");
  if (!MakeCertificate(folder_)) return;
  server_.start("python3", {QString(LUMIRA_TEST_SOURCE_DIR) + "/network/update_server.py", Q(folder_ / "root"),
                            Q(folder_ / "cert.pem"), Q(folder_ / "key.pem"), Q(folder_ / "requests.log")});
  // No deadline of its own: on a loaded machine the interpreter (behind a
  // version-manager shim, say) can take longer than any fixed wait to print
  // its ports; a server that ends first ends the wait, and ctest's timeout
  // bounds a hung one.
  if (!server_.waitForStarted(-1)) return;
  // Waits until a whole line is available, and stops waiting if the process ends first.
  while (!server_.canReadLine() && server_.waitForReadyRead(-1)) {
  }
  std::istringstream ports(server_.readLine().toStdString());
  // The first line carries the HTTPS port followed by the HTTP port.
  ports >> httpsPort_ >> httpPort_;
}

TLoopbackServer::~TLoopbackServer() {
  // Closes the child's input, then allows 3 s for it to exit before killing it and waiting up to 3
  // s more.
  if (server_.state() != QProcess::NotRunning) {
    server_.closeWriteChannel();
    if (!server_.waitForFinished(3000)) {
      server_.kill();
      server_.waitForFinished(3000);
    }
  }
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(folder_, ignored);
}

std::string TLoopbackServer::HttpsBase() const { return "https://127.0.0.1:" + std::to_string(httpsPort_) + "/"; }
std::string TLoopbackServer::HttpBase() const { return "http://127.0.0.1:" + std::to_string(httpPort_) + "/"; }

void TLoopbackServer::Put(const std::string& name, const std::string& bytes, const std::string& mode) const {
  std::ofstream(folder_ / "root" / name, std::ios::binary) << bytes;
  std::error_code ignored;
  // An old mode file is removed first, so a file put again without a mode is left with none.
  fs::remove(folder_ / "root" / (name + ".mode"), ignored);
  if (!mode.empty()) std::ofstream(folder_ / "root" / (name + ".mode")) << mode;
}

// Returns one entry per line of the request log; if there is no log, the list is empty.
std::vector<std::string> TLoopbackServer::Requests() const {
  std::ifstream in(folder_ / "requests.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Takes the second word of each log line; for example, "https /big.bin ..." yields "/big.bin".
std::vector<std::string> TLoopbackServer::Paths() const {
  std::vector<std::string> paths;
  for (const std::string& request : Requests()) {
    std::istringstream words(request);
    std::string scheme, path;
    words >> scheme >> path;
    paths.push_back(path);
  }
  return paths;
}

// Loads the certificate written by MakeCertificate, so a client can add it to the authorities it
// accepts.
QList<QSslCertificate> TLoopbackServer::Certificate() const {
  return QSslCertificate::fromPath(Q(folder_ / "cert.pem"));
}

}  // namespace lumira::test
