# `cmake --install`: the program, its assets, its icon and a desktop entry under the prefix.
# The icon is drawn at build time by a program of this build, a dependency of the game
# itself, so building `varnok` alone (as scripts/run does) leaves everything the install
# lists; a cross build (whose programs do not run here) installs no icon.
install(TARGETS varnok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${VARNOK_RESOURCES_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/varnok/Resources)

# The entry names the installed program and icon by their full paths, fixed when the install
# runs (`--prefix` decides them then), so the menu starts the game wherever the prefix is,
# with its bin/ on PATH or not.
set(VARNOK_ICON_SIZES 48 256)
if(CMAKE_CROSSCOMPILING)
  set(_varnok_has_icon OFF)
else()
  set(_varnok_has_icon ON)
endif()
install(CODE "
  set(VARNOK_ENTRY_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/varnok.desktop.in\")
  set(VARNOK_ENTRY_WORK \"${CMAKE_BINARY_DIR}/install/varnok.desktop\")
  set(VARNOK_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(VARNOK_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(VARNOK_HAS_ICON ${_varnok_has_icon})")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)
if(CMAKE_CROSSCOMPILING)
  return()
endif()

add_executable(varnok_export_icon ${CMAKE_CURRENT_SOURCE_DIR}/ExportIcon.cpp)
target_link_libraries(varnok_export_icon PRIVATE varnok_desktop)
set(VARNOK_ICON_FILES "")
foreach(size ${VARNOK_ICON_SIZES})
  list(APPEND VARNOK_ICON_FILES "${CMAKE_BINARY_DIR}/icon/varnok-${size}.png")
endforeach()
add_custom_command(OUTPUT ${VARNOK_ICON_FILES}
  # A sanitizer build's leak report (the system libraries') must not fail the build.
  COMMAND ${CMAKE_COMMAND} -E env ${VARNOK_HEADLESS_ENVIRONMENT} ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:varnok_export_icon> "${CMAKE_BINARY_DIR}/icon" ${VARNOK_ICON_SIZES}
  DEPENDS varnok_export_icon
  COMMENT "Drawing the game's icon")
add_custom_target(varnok_icon ALL DEPENDS ${VARNOK_ICON_FILES})
add_dependencies(varnok varnok_icon)
foreach(size ${VARNOK_ICON_SIZES})
  install(FILES "${CMAKE_BINARY_DIR}/icon/varnok-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME varnok.png)
endforeach()
# Menus that look only in pixmaps/ find the large one there.
install(FILES "${CMAKE_BINARY_DIR}/icon/varnok-256.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps
        RENAME varnok.png)
