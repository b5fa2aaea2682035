# `cmake --install`: the program, its assets, its icon and a desktop entry under the prefix.
# The icon is the window's own, cut out of the asset pack at build time by a program of this
# build, so a cross build (whose programs do not run here) installs no icon.
install(TARGETS varnok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${VARNOK_RESOURCES_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/varnok/Resources)
install(FILES desktop/install/varnok.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(CMAKE_CROSSCOMPILING)
  return()
endif()

add_executable(varnok_export_icon desktop/ExportIcon.cpp)
target_link_libraries(varnok_export_icon PRIVATE varnok_desktop)
set(VARNOK_ICON_FILE "${CMAKE_BINARY_DIR}/icon/varnok.png")
add_custom_command(OUTPUT "${VARNOK_ICON_FILE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icon"
  # A sanitizer build's leak report (the system libraries') must not fail the build.
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:varnok_export_icon> "${VARNOK_RESOURCES_DIR}" "${VARNOK_ICON_FILE}"
  DEPENDS varnok_export_icon "${VARNOK_RESOURCES_DIR}/res/ui_play.plist" "${VARNOK_RESOURCES_DIR}/res/ui_play.png"
  COMMENT "Cutting the window's icon out of the asset pack")
add_custom_target(varnok_icon ALL DEPENDS "${VARNOK_ICON_FILE}")
# Any size goes in pixmaps/, where desktop entries find an icon by its name.
install(FILES "${VARNOK_ICON_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)
