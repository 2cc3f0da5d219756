#pragma once
// Fetches the version document (a JSON object naming the newest recommended version and the
// oldest one still allowed) at most once per process run, and keeps it. A fetch that fails
// in any way - no network, an HTTP error, a document that is no JSON object or holds a
// version that is no whole number - is silent, and the next check fetches again.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/http_get.h"
#include "engine/base/routine.h"

class UpdateServiceHandler {
 public:
  using Callback = std::function<void(int recommendedVersion, int forceVersion)>;

  static UpdateServiceHandler* Get();
  // Forgets the document and the settings below, as a new process would.
  static void Reset();

  // A timed routine: calls back with (recommended, forced) from the kept document at the end
  // of this frame, or once a fetch of `address` has brought a sound one; never if it fails.
  // The frames go on while the fetch runs on its worker.
  glow::Routine RequestUpdateData(std::string address, Callback callback);
  // Reads the two versions from the kept document; a missing one is -1.
  void ParseJson(const Callback& callback) const;

  // The document, none until a fetch brought one.
  std::optional<nlohmann::json> json;
  // Fetched instead of the scene's address when set (the --update-url option, for tests).
  std::string addressOverride;
  glow::HttpLimits limits{.connectTimeoutMs = 5000, .totalTimeoutMs = 10000, .maxBodyBytes = 64 * 1024,
                          .maxRedirects = 3};

 private:
  static inline std::unique_ptr<UpdateServiceHandler> updateServiceHandler;
};

// The document in `text`, if it is a JSON object whose "recommendedVersion" and
// "forceVersion", where present, are whole numbers that fit an int.
std::optional<nlohmann::json> ParseVersionDocument(const std::string& text);
