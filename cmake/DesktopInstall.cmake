# `cmake --install`: the program, its assets, its icon and a desktop entry under the prefix.
# The icon is the window's own, cut out of the asset pack at build time.
add_executable(varnok_export_icon desktop/ExportIcon.cpp)
target_link_libraries(varnok_export_icon PRIVATE varnok_desktop)
set(VARNOK_ICON_FILE "${CMAKE_BINARY_DIR}/icon/varnok.png")
add_custom_command(OUTPUT "${VARNOK_ICON_FILE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icon"
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
          $<TARGET_FILE:varnok_export_icon> "${VARNOK_RESOURCES_DIR}" "${VARNOK_ICON_FILE}"
  DEPENDS varnok_export_icon "${VARNOK_RESOURCES_DIR}/res/ui_play.plist" "${VARNOK_RESOURCES_DIR}/res/ui_play.png"
  COMMENT "Cutting the window's icon out of the asset pack")
add_custom_target(varnok_icon ALL DEPENDS "${VARNOK_ICON_FILE}")

install(TARGETS varnok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${VARNOK_RESOURCES_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/varnok/Resources)
# Any size goes in pixmaps/, where desktop entries find an icon by its name.
install(FILES "${VARNOK_ICON_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)
install(FILES desktop/install/varnok.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
