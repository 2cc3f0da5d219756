#include "game/services/social_data.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/io/nrbf_binder.h"
#include "engine/runtime/report.h"
#include "game/core/game_data.h"
#include "game/core/save_file.h"

namespace {

// Class name, member names, order and types are those of every stored file.
const glow::nrbf::Binder& SocialBinder() {
  static const glow::nrbf::Binder binder = [] {
    glow::nrbf::Binder b;
    using glow::nrbf::Field;
    b.Bind<SocialDataEntity>("SocialDataEntity",
                             Field{"socialAutoLogin", &SocialDataEntity::socialAutoLogin},
                             Field{"achievementsSent", &SocialDataEntity::achievementsSent});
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
  socialDataEntity = SocialDataEntity{};
  if (!HasSocialData()) return;
  const std::string file = path();
  std::vector<uint8_t> bytes;
  std::string error;
  if (ReadWholeFile(file, bytes, error)) {
    glow::nrbf::Result<SocialDataEntity> entity = Read(bytes);
    if (entity) {
      socialDataEntity = std::move(entity).value();
      return;
    }
    error = entity.error().message;
  }
  std::string keepError;
  std::string aside = KeepAside(file, "corrupt", false, keepError);
  spdlog::error("The social data file {} cannot be read ({}); {}; starting from a new record", file,
                error, aside.empty() ? keepError : "it was kept as " + aside);
}

bool SocialData::Save() {
  const std::string file = path();
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  glow::nrbf::Result<std::vector<uint8_t>> bytes = Write(socialDataEntity);
  if (!bytes) {
    error = bytes.error().message;
  } else if (WriteFileAtomically(file, bytes.value(), error)) {
    glow::ReportNote("save", file);
    return true;
  }
  spdlog::error("The social data could not be saved to {}: {}", file, error);
  return false;
}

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
