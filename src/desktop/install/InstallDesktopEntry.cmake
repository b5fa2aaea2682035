# Run by `cmake --install` (install(SCRIPT)): writes the desktop entry with the installed
# program's and icon's full paths under the prefix the install was given. Set before it:
# VARNOK_ENTRY_TEMPLATE, VARNOK_ENTRY_WORK (a file in the build), VARNOK_BINDIR,
# VARNOK_DATADIR, VARNOK_HAS_ICON.

# The entry format's quoting: the path in double quotes, with ", `, $ and \ escaped by a
# backslash; then every backslash doubled, since the file's strings unescape once more.
set(program "${CMAKE_INSTALL_PREFIX}/${VARNOK_BINDIR}/varnok")
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "\"" "\\\"" program "${program}")
string(REPLACE "`" "\\`" program "${program}")
string(REPLACE "$" "\\$" program "${program}")
string(REPLACE "\\" "\\\\" program "${program}")
set(VARNOK_EXEC "\"${program}\"")
if(VARNOK_HAS_ICON)
  set(VARNOK_ICON "${CMAKE_INSTALL_PREFIX}/${VARNOK_DATADIR}/icons/hicolor/256x256/apps/varnok.png")
else()
  set(VARNOK_ICON varnok)
endif()
configure_file("${VARNOK_ENTRY_TEMPLATE}" "${VARNOK_ENTRY_WORK}" @ONLY)
file(INSTALL "${VARNOK_ENTRY_WORK}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VARNOK_DATADIR}/applications")
