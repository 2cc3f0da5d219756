#include "engine/io/http_get.h"

#include <curl/curl.h>

#include <atomic>

namespace glow {

struct HttpTransfer {
  CURLM* multi = nullptr;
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

HttpGet::HttpGet(std::string url, HttpLimits limits) : transfer_(std::make_unique<HttpTransfer>()) {
  transfer_->maxBodyBytes = limits.maxBodyBytes;
  if (CurlReady()) transfer_->multi = curl_multi_init();
  if (!transfer_->multi) {
    transfer_->result.error = "the HTTP client could not start";
    transfer_->done.store(true, std::memory_order_release);
    return;
  }
  worker_ = std::thread([transfer = transfer_.get(), url = std::move(url), limits] {
    Run(*transfer, url, limits);
    transfer->done.store(true, std::memory_order_release);
  });
}

HttpGet::~HttpGet() {
  if (worker_.joinable()) {
    transfer_->cancel = true;
    curl_multi_wakeup(transfer_->multi);
    worker_.join();
  }
  if (transfer_->multi) curl_multi_cleanup(transfer_->multi);
}

bool HttpGet::done() const { return transfer_->done.load(std::memory_order_acquire); }

const HttpResult& HttpGet::result() const { return transfer_->result; }

}  // namespace glow
