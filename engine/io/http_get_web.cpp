// In a browser the page's own fetch() does the request: no thread of ours waits for it, and
// its answer arrives between frames.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/io/http_get.h"

namespace glow {

struct HttpTransfer {
  bool done = false;
  bool cancel = false;
  size_t maxBodyBytes = 0;
  HttpResult result;
};

namespace {

// What the browser's callbacks hold: the request lives until its answer (or time-out) comes,
// even when the HttpGet that asked was destroyed long before.
struct PendingFetch {
  std::shared_ptr<HttpTransfer> transfer;
};

void Finished(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<PendingFetch*>(fetch->userData);
  HttpTransfer& transfer = *pending->transfer;
  HttpResult& result = transfer.result;
  result.status = fetch->status;
  if (transfer.cancel) {
    result.error = "cancelled";
  } else if (fetch->status == 0) {
    result.error = "no answer (network error, time-out, or refused by the browser)";
  } else if (static_cast<size_t>(fetch->numBytes) > transfer.maxBodyBytes) {
    result.error = "the answer is longer than " + std::to_string(transfer.maxBodyBytes) + " bytes";
  } else if (fetch->status < 200 || fetch->status >= 300) {
    result.error = "HTTP status " + std::to_string(fetch->status);
  } else {
    result.ok = true;
    result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  transfer.done = true;
  emscripten_fetch_close(fetch);
  delete pending;
}

}  // namespace

HttpGet::HttpGet(std::string url, HttpLimits limits) : transfer_(std::make_shared<HttpTransfer>()) {
  transfer_->maxBodyBytes = limits.maxBodyBytes;
  // An address from a setting must not reach the page's own files or other schemes.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    transfer_->result.error = "only http and https addresses are fetched";
    transfer_->done = true;
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // The browser gives no separate connect time-out; the whole request's bounds both.
  attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  attr.userData = new PendingFetch{transfer_};
  emscripten_fetch(&attr, url.c_str());
}

HttpGet::~HttpGet() { transfer_->cancel = true; }

bool HttpGet::done() const { return transfer_->done; }

const HttpResult& HttpGet::result() const { return transfer_->result; }

}  // namespace glow
