# Host settings: what the host application and its game service are called. They are build
# configuration, so a release build can name its own activity, publisher and identifiers
# without touching the code; varnok_apply_host_settings() hands them to a target.

set(VARNOK_ACTIVITY_CLASS "org/varnok/game/AppActivity" CACHE STRING
    "JNI class path of the host application's main activity")
set(VARNOK_PUBLISHER "VarnokGames" CACHE STRING
    "Publisher name searched by the store link of the more-games button")
set(VARNOK_TWITTER_LINK "" CACHE STRING "Page opened by followTwitter (empty: none)")
set(VARNOK_FACEBOOK_LINK "" CACHE STRING "Page opened by likeFacebookPage (empty: none)")
set(VARNOK_LEADERBOARD_ID "VARNOKLEADERBOARD1" CACHE STRING
    "Game-service leaderboard of enemies slain (18 letters and digits)")
foreach(threshold 10 20 30 40 50 60 70)
  set(VARNOK_ACHIEVEMENT_${threshold} "VARNOKSLAIN${threshold}ENEMY" CACHE STRING
      "Game-service achievement for ${threshold} enemies slain (18 letters and digits)")
endforeach()

# A wrong identifier would only show up as a silently ignored score on a phone, so a
# malformed one stops the configuration here, naming the setting.
function(_varnok_check_game_service_id name)
  if(NOT "${${name}}" MATCHES "^[A-Za-z0-9]+$")
    message(FATAL_ERROR "${name} = \"${${name}}\": a game-service identifier has only letters and digits")
  endif()
  string(LENGTH "${${name}}" length)
  if(NOT length EQUAL 18)
    message(FATAL_ERROR "${name} = \"${${name}}\": a game-service identifier has 18 characters, not ${length}")
  endif()
endfunction()

_varnok_check_game_service_id(VARNOK_LEADERBOARD_ID)
foreach(threshold 10 20 30 40 50 60 70)
  _varnok_check_game_service_id(VARNOK_ACHIEVEMENT_${threshold})
endforeach()
if(NOT VARNOK_ACTIVITY_CLASS MATCHES "^[A-Za-z_$][A-Za-z0-9_$]*(/[A-Za-z_$][A-Za-z0-9_$]*)*$")
  message(FATAL_ERROR "VARNOK_ACTIVITY_CLASS = \"${VARNOK_ACTIVITY_CLASS}\": expected a JNI class path such as org/varnok/game/AppActivity")
endif()
if(VARNOK_PUBLISHER MATCHES "[^A-Za-z0-9._+-]")
  message(FATAL_ERROR "VARNOK_PUBLISHER = \"${VARNOK_PUBLISHER}\": use letters, digits, '.', '_', '-' or '+' for spaces, as it goes into a link")
endif()

# The links become C string literals.
foreach(link VARNOK_TWITTER_LINK VARNOK_FACEBOOK_LINK)
  if("${${link}}" MATCHES "[\"\\]")
    message(FATAL_ERROR "${link} = \"${${link}}\": a link cannot hold quotes or backslashes")
  endif()
endforeach()

# Compile definitions, as C string literals:
#   VARNOK_ACTIVITY_CLASS, VARNOK_STORE_LINK, VARNOK_TWITTER_LINK, VARNOK_FACEBOOK_LINK,
#   VARNOK_LEADERBOARD_ID, VARNOK_ACHIEVEMENT_10 ... VARNOK_ACHIEVEMENT_70
function(varnok_apply_host_settings target)
  set(definitions
    "VARNOK_ACTIVITY_CLASS=\"${VARNOK_ACTIVITY_CLASS}\""
    "VARNOK_STORE_LINK=\"market://search?q=pub:${VARNOK_PUBLISHER}\""
    "VARNOK_TWITTER_LINK=\"${VARNOK_TWITTER_LINK}\""
    "VARNOK_FACEBOOK_LINK=\"${VARNOK_FACEBOOK_LINK}\""
    "VARNOK_LEADERBOARD_ID=\"${VARNOK_LEADERBOARD_ID}\"")
  foreach(threshold 10 20 30 40 50 60 70)
    list(APPEND definitions "VARNOK_ACHIEVEMENT_${threshold}=\"${VARNOK_ACHIEVEMENT_${threshold}}\"")
  endforeach()
  target_compile_definitions(${target} PUBLIC ${definitions})
endfunction()
