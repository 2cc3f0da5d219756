#pragma once
// One HTTP GET on a worker thread, so that no frame ever waits for the network. The main
// thread asks done() each frame (a routine: co_await WaitUntil([&] { return get.done(); }))
// and then reads result(). Destroying the request cancels the transfer and returns at once:
// the worker may be stuck in a host name lookup, which nothing can interrupt, so it is left
// to finish on its own and frees what it used then.
//
// Only http and https are fetched, also when redirected; https peers are verified.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace glow {

// The defaults suit a small document.
struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;  // the whole request, redirects included
  size_t maxBodyBytes = 64 * 1024;
  long maxRedirects = 3;
  // Called on the worker as each host name lookup starts (tests stall it there).
  std::function<void()> lookupStarting = {};
};

struct HttpResult {
  bool ok = false;      // a 2xx answer within the limits
  long status = 0;      // the last HTTP status seen, 0 when none came
  std::string body;
  std::string error;    // why it failed, for the log
};

struct HttpTransfer;

class HttpGet {
 public:
  HttpGet(std::string url, HttpLimits limits);
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  bool done() const;
  // Only once done() holds.
  const HttpResult& result() const;

 private:
  std::shared_ptr<HttpTransfer> transfer_;  // shared with the worker, which may outlive this
};

}  // namespace glow
