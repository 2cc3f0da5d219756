#pragma once
// A web server on 127.0.0.1 (an ephemeral port) for the version check's tests, serving
//   /doc/NAME   the version documents below, by name
//   /status500  an error page holding a document that would call for an update
//   /stall      nothing for 20 seconds (or until the server stops)
//   /huge       a 10 MB document (also /huge-chunked, without its length up front)
//   /hop/N      a redirect to /hop/N-1; /hop/0 is the "recommended" document
#include <atomic>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

class VersionServer {
 public:
  VersionServer();
  ~VersionServer();

  std::string Url(const std::string& path) const;
  int requests() const { return requests_; }
  bool stalling() const { return stalling_; }  // a /stall request is being held

 private:
  std::unique_ptr<httplib::Server> server_;
  struct Worker;
  std::unique_ptr<Worker> worker_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stalling_{false};
};
