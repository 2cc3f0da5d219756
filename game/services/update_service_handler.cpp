/*
 * Downloads the version document, checks it and keeps it in one shared handler, from which later
 * requests are answered. Checking comes before storing, so the readers of the kept document
 * convert its versions without testing them again.
 */
#include "game/services/update_service_handler.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <limits>

namespace {

// ParseJson reads these same names; a member read there but absent here would reach get<int>
// unchecked.
const char* const kVersionMembers[] = {"recommendedVersion", "forceVersion"};

bool IsVersion(const nlohmann::json& value) {
  // Unsigned values are tested apart because 18446744073709551615 read as int64_t would turn into
  // -1 and pass the range test below.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

int VersionOf(const nlohmann::json& document, const char* member) {
  auto found = document.find(member);
  return found == document.end() ? -1 : found->get<int>();
}

}  // namespace

std::optional<nlohmann::json> ParseVersionDocument(const std::string& text) {
  // With exceptions switched off, malformed text yields a discarded value instead of a throw.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  for (const char* member : kVersionMembers) {
    auto found = document.find(member);
    if (found != document.end() && !IsVersion(*found)) return std::nullopt;
  }
  return document;
}

UpdateServiceHandler* UpdateServiceHandler::Get() {
  if (!updateServiceHandler) updateServiceHandler = std::make_unique<UpdateServiceHandler>();
  return updateServiceHandler.get();
}

// Pointers obtained from Get dangle after this.
void UpdateServiceHandler::Reset() { updateServiceHandler.reset(); }

glow::Routine UpdateServiceHandler::RequestUpdateData(std::string address, Callback callback) {
  if (json) {
    co_await glow::EndOfFrame();
    ParseJson(callback);
    co_return;
  }
  glow::HttpGet get(addressOverride.empty() ? address : addressOverride, limits);
  co_await glow::WaitUntil([&get] { return get.done(); });
  const glow::HttpResult& result = get.result();
  if (!result.ok) {
    spdlog::info("The version check found nothing: {}", result.error);
    co_return;
  }
  std::optional<nlohmann::json> document = ParseVersionDocument(result.body);
  if (!document) {
    spdlog::info("The version check found nothing: the answer is no sound version document");
    co_return;
  }
  // Stored first, because ParseJson reads the member and would report -1 for both versions without
  // it.
  json = std::move(document);
  ParseJson(callback);
}

void UpdateServiceHandler::ParseJson(const Callback& callback) const {
  int recommendedVersion = -1;
  int forceVersion = -1;
  if (json) {
    recommendedVersion = VersionOf(*json, "recommendedVersion");
    forceVersion = VersionOf(*json, "forceVersion");
  }
  callback(recommendedVersion, forceVersion);
}
