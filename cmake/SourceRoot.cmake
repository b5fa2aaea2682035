# The folders that code includes by their own name ("game/Fighter.h", "app/GameSession.h"),
# linked side by side into one folder of the build tree, which stands on the include path in
# place of the repository's root: through the root, "engine/src/..." would reach the engine's
# private side. The engine and the drivers are reached through their own include folders alone
# (engine/include, automation/include). A new folder that others include by name joins the list.
function(varnok_source_root target source_dir binary_dir)
  set(root ${binary_dir}/source-root)
  file(MAKE_DIRECTORY ${root})
  foreach(folder app desktop game monkey phone platform web)
    if(IS_DIRECTORY ${source_dir}/${folder})
      file(CREATE_LINK ${source_dir}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${root})
endfunction()
