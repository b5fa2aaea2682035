# varnok_program_command(VAR TARGET): in VAR, the path a test starts TARGET's program by.
# Natively that is the program itself. In a cross build there is no binfmt handler for the
# program's processor here, so a test program running under the emulator cannot exec it
# directly (the kernel refuses it with "Exec format error"); it starts a small launcher
# instead, a native shell script that runs the program through CMAKE_CROSSCOMPILING_EMULATOR.
function(varnok_program_command var target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(words "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND words "'${word}' ")
  endforeach()
  set(launcher "${CMAKE_CURRENT_BINARY_DIR}/${target}-emulated")
  file(GENERATE OUTPUT "${launcher}"
    CONTENT "#!/bin/sh\nexec ${words}'$<TARGET_FILE:${target}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${var} "${launcher}" PARENT_SCOPE)
endfunction()
