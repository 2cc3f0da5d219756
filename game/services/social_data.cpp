/*
 * Keeps the social record in memory and moves it between the data file and SocialDataEntity.
 * Construction loads at once; the setters change only memory, so nothing reaches the disk until
 * Save is called. The file steps go through LoadPlayerFile and SavePlayerFile, the byte format
 * through one shared binder.
 */
#include "game/services/social_data.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "engine/io/nrbf_binder.h"
#include "game/core/game_data.h"
#include "game/core/save_file.h"
#include "game/services/social_data_fields.h"

namespace {

// Built once, on the first call; std::apply spreads the field tuple so that Bind gets the members
// in the tuple's order.
const glow::nrbf::Binder& SocialBinder() {
  static const glow::nrbf::Binder binder = [] {
    glow::nrbf::Binder b;
    std::apply([&](const auto&... field) {
      b.Bind<SocialDataEntity>(std::string(social_fields::kSocialDataEntity), field...);
    }, social_fields::kSocialDataEntityFields);
    return b;
  }();
  return binder;
}

}  // namespace

SocialData* SocialData::Get() {
  if (!socialData) socialData = std::make_unique<SocialData>(GameData::Get()->folder());
  return socialData.get();
}

void SocialData::Reset() { socialData.reset(); }

SocialData::SocialData(std::string folder) : folder_(std::move(folder)) { Load(); }

bool SocialData::HasSocialData() const {
  std::error_code ec;
  return std::filesystem::exists(path(), ec);
}

void SocialData::Load() {
  // Starting from defaults means a missing or unreadable file leaves an empty record, not the
  // values of an earlier Load.
  socialDataEntity = SocialDataEntity{};
  FileFound found = LoadPlayerFile(path(), "The social data file", [&](std::span<const uint8_t> bytes) {
    glow::nrbf::Result<SocialDataEntity> entity = Read(bytes);
    if (!entity) return entity.error().message;
    socialDataEntity = std::move(entity).value();
    return std::string();
  });
  leftAlone_ = found == FileFound::LeftAlone;
}

bool SocialData::Save() {
  return SavePlayerFile(path(), "The social data", leftAlone_, Write(socialDataEntity));
}

// AddSentAchivement appends without looking, so callers ask here first to keep an id in the list
// once.
bool SocialData::AchivementAlreadySent(const std::string& id) const {
  const std::vector<std::string>& sent = socialDataEntity.achievementsSent;
  return std::find(sent.begin(), sent.end(), id) != sent.end();
}

glow::nrbf::Result<std::vector<uint8_t>> SocialData::Write(const SocialDataEntity& entity) {
  return SocialBinder().Save(entity);
}

glow::nrbf::Result<SocialDataEntity> SocialData::Read(std::span<const uint8_t> bytes) {
  return SocialBinder().Load<SocialDataEntity>(bytes);
}
