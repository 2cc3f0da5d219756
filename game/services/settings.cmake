# Settings of the build for the online services: the addresses the game opens or fetches,
# and the ids the games service knows each achievement and leaderboard by. Set them as cache
# variables (cmake -DGLOW_UPDATE_URL=... or -DGLOW_ID_leaderboard_w11=...); they land in the
# generated header game/services/service_settings.h.
#
# The default ids are the constants' own names, readable in files and logs (the local profile
# service shows each by the title below); the default addresses are on a reserved domain that
# never resolves, so a build without real settings contacts nobody.
include_guard(GLOBAL)

set(GLOW_STORE_URL "https://glowtrail.example/store" CACHE STRING
    "The game's page in the app store, opened by the update button")
set(GLOW_UPDATE_URL "https://glowtrail.example/glowtrail/update.android" CACHE STRING
    "Address of the version document the title scene fetches")
set(GLOW_INFO_PAGE_URL "https://glowtrail.example/" CACHE STRING
    "The information page opened by the info button")

# Each entry: the id's constant, then the title the local profile shows.
set(glow_achievements "achievement_training_completed|Training: all followers")
foreach(world 1 2 3 4 5)
  foreach(level 1 2 3 4 5 6 7)
    list(APPEND glow_achievements
         "achievement_w${world}${level}_completed_100|Level ${world}-${level}: all followers")
  endforeach()
  list(APPEND glow_achievements
       "achievement_w${world}_boss_beaten_with_100|World ${world} boss: all followers")
endforeach()
list(APPEND glow_achievements
     "achievement_special_world_unlocked|Special world reached"
     "achievement_100_rescued|100 followers rescued"
     "achievement_200_rescued|200 followers rescued"
     "achievement_400_rescued|400 followers rescued")

set(glow_leaderboards "leaderboard_game_score|All points")
foreach(world 1 2 3 4 5)
  foreach(level 1 2 3 4 5 6 7)
    list(APPEND glow_leaderboards "leaderboard_w${world}${level}|Level ${world}-${level}")
  endforeach()
  list(APPEND glow_leaderboards "leaderboard_w${world}x|Level ${world}-8 (boss)")
endforeach()
foreach(level 1 2 3 4 5 6 7)
  list(APPEND glow_leaderboards "leaderboard_w0${level}|Special level ${level}")
endforeach()

# A value goes into a C++ string literal: refuse what would end or bend it.
function(glow_check_setting variable value)
  if(value STREQUAL "" OR value MATCHES "[\"\\\\]" OR value MATCHES "[\n\r\t]")
    message(FATAL_ERROR "${variable} must be non-empty text without quotes, backslashes or line breaks: '${value}'")
  endif()
endfunction()

foreach(variable GLOW_STORE_URL GLOW_UPDATE_URL GLOW_INFO_PAGE_URL)
  glow_check_setting(${variable} "${${variable}}")
  if(NOT ${variable} MATCHES "^https?://[^ ]+$")
    message(FATAL_ERROR "${variable} must be an http:// or https:// address: '${${variable}}'")
  endif()
endforeach()

# Constants and the catalogue lines of one kind (achievements or leaderboards).
function(glow_service_ids entries constants_out catalogue_out)
  set(constants "")
  set(catalogue "")
  foreach(entry ${entries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 title)
    set(GLOW_ID_${name} "${name}" CACHE STRING "Games service id of ${name}")
    glow_check_setting(GLOW_ID_${name} "${GLOW_ID_${name}}")
    string(APPEND constants "inline constexpr std::string_view ${name} = \"${GLOW_ID_${name}}\";\n")
    string(APPEND catalogue "    {${name}, \"${title}\"},\n")
  endforeach()
  set(${constants_out} "${constants}" PARENT_SCOPE)
  set(${catalogue_out} "${catalogue}" PARENT_SCOPE)
endfunction()

glow_service_ids("${glow_achievements}" GLOW_ACHIEVEMENT_IDS GLOW_ACHIEVEMENT_CATALOGUE)
glow_service_ids("${glow_leaderboards}" GLOW_LEADERBOARD_IDS GLOW_LEADERBOARD_CATALOGUE)

configure_file(${CMAKE_CURRENT_LIST_DIR}/service_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/game/services/service_settings.h @ONLY)
