# The stand-ins' files (the local leaderboard and achievements, typed views of the engine's
# stored files): a library of their own, defined here once so that the desktop host and the
# fuzz build, which compiles everything again with its own instrumentation, list the same
# sources. ENGINE is the engine target the caller's build links.
set(VARNOK_STAND_IN_FILE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LocalAchievements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalLeaderboard.cpp)
get_filename_component(VARNOK_STAND_IN_FILES_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

function(varnok_stand_in_files name engine)
  add_library(${name} STATIC ${VARNOK_STAND_IN_FILE_SOURCES})
  target_include_directories(${name} PUBLIC ${VARNOK_STAND_IN_FILES_ROOT})
  target_link_libraries(${name} PUBLIC ${engine} nlohmann_json::nlohmann_json)
endfunction()
