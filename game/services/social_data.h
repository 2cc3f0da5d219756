#pragma once
// The small local file of the online services, "/socialData.dat" beside the save: written
// whole beside the old one and renamed over it, read once per process. A file that is read
// and found broken is kept aside under a new name, one error line says so, and a new record
// starts; one that cannot be opened is left as it is and not written over in that run.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/nrbf_result.h"
#include "game/services/social_data_entity.h"

class SocialData {
 public:
  static inline const std::string SOCIAL_DATA_PATH = "/socialData.dat";

  // The one instance, made and loaded on first use, in the save file's folder.
  static SocialData* Get();
  // Drops the instance so that the next Get reads the file again, as a new process would.
  static void Reset();

  // An instance on its own folder; the game uses the one Get answers.
  explicit SocialData(std::string folder);

  bool HasSocialData() const;
  void Load();
  // False (and an error line) when the file could not be written; the old one is then intact.
  bool Save();

  bool GetSocialAutoLogin() const { return socialDataEntity.socialAutoLogin; }
  void SetSocialAutoLogin(bool autoLogin) { socialDataEntity.socialAutoLogin = autoLogin; }
  void AddSentAchivement(const std::string& id) { socialDataEntity.achievementsSent.push_back(id); }
  bool AchivementAlreadySent(const std::string& id) const;

  const SocialDataEntity& entity() const { return socialDataEntity; }
  std::string path() const { return folder_ + SOCIAL_DATA_PATH; }

  // The file's bytes, both ways.
  static glow::nrbf::Result<std::vector<uint8_t>> Write(const SocialDataEntity& entity);
  static glow::nrbf::Result<SocialDataEntity> Read(std::span<const uint8_t> bytes);

 private:
  static inline std::unique_ptr<SocialData> socialData;

  std::string folder_;
  SocialDataEntity socialDataEntity;
  bool leftAlone_ = false;
};
