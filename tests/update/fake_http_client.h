#pragma once
// A scripted HTTP client for the update tests without a network: each
// address answers with a status, a body and (unless told otherwise) the
// body's length as announced length; an answer without a length (-1) has
// no marked end either; unknown addresses fail to connect.
// Every request is recorded.

#include <fstream>
#include <functional>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace lumira::test {

struct TFakeAnswer {
  TFakeAnswer(int status, std::string body, std::int64_t announced = -2, std::string finalUrl = {},
              THttpStop stop = THttpStop::Finished)
      : Status(status), Body(std::move(body)), Announced(announced), FinalUrl(std::move(finalUrl)), Stop(stop) {}

  int Status;
  std::string Body;
  std::int64_t Announced;  // -2: the body's length
  std::string FinalUrl;    // empty: the address asked
  THttpStop Stop;
};

class TFakeHttpClient final : public IHttpClient {
public:
  void Serve(const std::string& url, TFakeAnswer answer) { answers_.insert_or_assign(url, std::move(answer)); }
  void Serve(const std::string& url, const std::string& body) { Serve(url, TFakeAnswer{200, body}); }

  THttpReply Get(const THttpRequest& request) override {
    requests.push_back(request);
    if (OnGet) OnGet(request);
    THttpReply reply;
    const auto found = answers_.find(request.Url);
    if (found == answers_.end()) {
      reply.Stop = THttpStop::Network;
      reply.Error = "connection refused";
      return reply;
    }
    const TFakeAnswer& answer = found->second;
    std::ofstream(request.LocalFile, std::ios::binary) << answer.Body;
    if (request.WorkBegin) request.WorkBegin(static_cast<std::int64_t>(answer.Body.size()));
    if (request.Work) request.Work(static_cast<std::int64_t>(answer.Body.size()));
    reply.Stop = answer.Stop;
    reply.Status = answer.Status;
    reply.Received = static_cast<std::int64_t>(answer.Body.size());
    reply.AnnouncedLength = answer.Announced == -2 ? reply.Received : answer.Announced;
    reply.Delimited = reply.AnnouncedLength >= 0;
    reply.FinalUrl = answer.FinalUrl.empty() ? request.Url : answer.FinalUrl;
    return reply;
  }

  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    for (const auto& r : requests) urls.push_back(r.Url);
    return urls;
  }

  std::vector<THttpRequest> requests;
  std::function<void(const THttpRequest&)> OnGet;

private:
  std::map<std::string, TFakeAnswer> answers_;
};

}  // namespace lumira::test
