/*
 * Answers the version check's tests over loopback HTTP with canned documents, error replies,
 * redirects, oversized bodies and a held request. The constructor registers the routes, binds a
 * port and starts one thread that listens. Handlers run on the library's own threads, so what they
 * share with the test is either atomic or guarded by the worker's mutex. A request passes the
 * counting hook before its route is chosen. Teardown frees a held request first, then stops the
 * server and joins the thread.
 */
#include "version_server.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

// A name without an entry, such as "missing", ends as a 404. The "beyond-int" number is 2^32 + 11,
// so cutting it to 32 bits would give a believable 11.
const std::map<std::string, std::string> kDocuments = {
    {"recommended", R"({"recommendedVersion": 11, "forceVersion": 9})"},
    {"forced", R"({"recommendedVersion": 12, "forceVersion": 11})"},
    {"current", R"({"recommendedVersion": 10, "forceVersion": 10})"},
    {"empty", "{}"},
    {"extra", R"({"forceVersion": 12, "notes": ["faster"], "recommendedVersion": 12})"},
    {"invalid", R"({"recommendedVersion": 11, "forceVersion": )"},
    {"array", "[11, 9]"},
    {"text", R"({"recommendedVersion": "11", "forceVersion": 9})"},
    {"fraction", R"({"recommendedVersion": 11.5, "forceVersion": 9})"},
    {"beyond-int", R"({"recommendedVersion": 4294967307, "forceVersion": 9})"},
};

}  // namespace

struct VersionServer::Worker {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  bool stopping = false;
};

VersionServer::VersionServer() : server_(std::make_unique<httplib::Server>()), worker_(std::make_unique<Worker>()) {
  httplib::Server& s = *server_;
  // Unhandled lets routing go on after the count. Each redirect hop is a request of its own, so
  // following /hop/3 to its end adds four.
  s.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    ++requests_;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  s.Get(R"(/doc/([\w-]+))", [](const httplib::Request& req, httplib::Response& res) {
    auto found = kDocuments.find(req.matches[1]);
    if (found == kDocuments.end()) {
      res.status = 404;
      return;
    }
    res.set_content(found->second, "application/json");
  });
  s.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content(kDocuments.at("forced"), "application/json");
  });
  s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
    stalling_ = true;
    std::unique_lock lock(worker_->mutex);
    // The predicate ignores spurious wakeups and returns at once if stopping was set before the
    // wait began.
    worker_->released.wait_for(lock, std::chrono::seconds(20), [this] { return worker_->stopping; });
    stalling_ = false;
    res.set_content(kDocuments.at("forced"), "application/json");
  });
  s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
    std::string body = R"({"recommendedVersion": 11, "forceVersion": 9, "padding": ")";
    // The JSON is well formed, so only its size, just over 10 MiB, is a reason to refuse it.
    body.append(10 * 1024 * 1024, 'x');
    body += "\"}";
    res.set_content(body, "application/json");
  });
  // The same without a length up front: the limit must hold while the body streams in.
  s.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
    // The provider is called repeatedly, and the mutable capture carries the running total from
    // call to call.
    res.set_chunked_content_provider("application/json", [sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
      const std::string piece = sent == 0 ? R"({"recommendedVersion": 11, "padding": ")" : std::string(64 * 1024, 'x');
      sent += piece.size();
      if (sent > 10 * 1024 * 1024) {
        sink.done();
        return true;
      }
      return sink.write(piece.data(), piece.size());
    });
  });
  s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    int left = std::stoi(req.matches[1]);
    if (left == 0) {
      res.set_content(kDocuments.at("recommended"), "application/json");
      return;
    }
    res.set_redirect("/hop/" + std::to_string(left - 1));
  });
  port_ = s.bind_to_any_port("127.0.0.1");
  // Binding comes before the thread starts, so Url() has its port once the constructor returns.
  worker_->thread = std::thread([&s] { s.listen_after_bind(); });
}

VersionServer::~VersionServer() {
  {
    // This must precede stop(): the listening thread finishes only after its handlers do, so the
    // join could otherwise last the whole stall.
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->released.notify_all();
  server_->stop();
  worker_->thread.join();
}

std::string VersionServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}
