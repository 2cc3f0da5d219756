#include "engine/io/http_get.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace glow {

struct HttpTransfer {
  ~HttpTransfer() {
    if (multi) curl_multi_cleanup(multi);
  }
  CURLM* multi = nullptr;
  std::function<void()> lookupStarting;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  HttpResult result;
};

namespace {

bool CurlReady() {
  // libcurl wants its global set-up done once, before any transfer.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// Workers that are still running. At exit they get a moment to end (a cancelled transfer
// ends within milliseconds), so that none is inside the TLS library while it is torn down;
// one stuck in a host name lookup is not waited for.
struct LiveWorkers {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;
};

void WaitForWorkersAtExit();

LiveWorkers& Workers() {
  // Made after libcurl's set-up, so this runs at exit before the TLS library's own clean-up;
  // never freed, since a worker that outlives the wait still counts itself out.
  static LiveWorkers* workers = [] {
    std::atexit(WaitForWorkersAtExit);
    return new LiveWorkers;
  }();
  return *workers;
}

void WaitForWorkersAtExit() {
  LiveWorkers& w = Workers();
  std::unique_lock lock(w.mutex);
  w.ended.wait_for(lock, std::chrono::milliseconds(250), [&w] { return w.count == 0; });
}

int LookupStarting(void*, void*, void* user) {
  auto& transfer = *static_cast<HttpTransfer*>(user);
  if (transfer.lookupStarting) transfer.lookupStarting();
  return 0;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransfer*>(user);
  const size_t bytes = size * count;
  if (transfer.result.body.size() + bytes > transfer.maxBodyBytes) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer.result.body.append(data, bytes);
  return bytes;
}

std::string Explain(const HttpTransfer& transfer, CURLcode code, const char* message) {
  if (transfer.cancel) return "cancelled";
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return "the answer is longer than " + std::to_string(transfer.maxBodyBytes) + " bytes";
  }
  if (code != CURLE_OK) return *message ? message : curl_easy_strerror(code);
  return "HTTP status " + std::to_string(transfer.result.status);
}

void Run(HttpTransfer& transfer, const std::string& url, const HttpLimits& limits) {
  HttpResult& result = transfer.result;
  CURL* easy = curl_easy_init();
  if (!easy) {
    result.error = "cannot start a transfer";
    return;
  }
  char message[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // An address from a setting or the command line must not reach files or other protocols.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Glowtrail");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, LookupStarting);
  curl_easy_setopt(easy, CURLOPT_RESOLVER_START_DATA, &transfer);
  curl_multi_add_handle(transfer.multi, easy);

  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (running && !transfer.cancel) {
    if (curl_multi_perform(transfer.multi, &running) != CURLM_OK) break;
    // Wakes for network activity, libcurl's own timeouts, or a cancel.
    if (running) curl_multi_poll(transfer.multi, nullptr, 0, 1000, nullptr);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(transfer.multi, &left)) {
    if (msg->msg == CURLMSG_DONE) code = msg->data.result;
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  result.ok = !transfer.cancel && code == CURLE_OK && result.status >= 200 && result.status < 300;
  if (!result.ok) {
    result.error = Explain(transfer, code, message);
    result.body.clear();
  }
  curl_multi_remove_handle(transfer.multi, easy);
  curl_easy_cleanup(easy);
}

}  // namespace

HttpGet::HttpGet(std::string url, HttpLimits limits) : transfer_(std::make_shared<HttpTransfer>()) {
  transfer_->maxBodyBytes = limits.maxBodyBytes;
  transfer_->lookupStarting = std::move(limits.lookupStarting);
  if (CurlReady()) transfer_->multi = curl_multi_init();
  if (!transfer_->multi) {
    transfer_->result.error = "the HTTP client could not start";
    transfer_->done.store(true, std::memory_order_release);
    return;
  }
  LiveWorkers& workers = Workers();
  {
    std::lock_guard lock(workers.mutex);
    ++workers.count;
  }
  std::thread([transfer = transfer_, url = std::move(url), limits, &workers]() mutable {
    Run(*transfer, url, limits);
    transfer->done.store(true, std::memory_order_release);
    transfer.reset();  // the last owner frees the transfer here, before the count drops
    std::lock_guard lock(workers.mutex);
    --workers.count;
    workers.ended.notify_all();
  }).detach();
}

HttpGet::~HttpGet() {
  if (done()) return;
  transfer_->cancel = true;
  curl_multi_wakeup(transfer_->multi);
}

bool HttpGet::done() const { return transfer_->done.load(std::memory_order_acquire); }

const HttpResult& HttpGet::result() const { return transfer_->result; }

}  // namespace glow
