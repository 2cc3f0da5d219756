#pragma once
// The members of the social data record under the names, in the order and with the types
// every stored file has them: changing any of these breaks the players' files.
#include <string_view>
#include <tuple>

#include "engine/io/nrbf_binder.h"
#include "game/services/social_data_entity.h"

namespace social_fields {

inline constexpr std::string_view kSocialDataEntity = "SocialDataEntity";
inline constexpr auto kSocialDataEntityFields = std::tuple{
    glow::nrbf::Field{"socialAutoLogin", &SocialDataEntity::socialAutoLogin},
    glow::nrbf::Field{"achievementsSent", &SocialDataEntity::achievementsSent}};

}  // namespace social_fields
