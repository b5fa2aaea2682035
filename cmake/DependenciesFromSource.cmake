# Every library the game links, compiled from its source tree inside this build, the way an
# Android app's native build adds SDL and its companions as CMake subdirectories: SDL2 (only
# the subsystems the game uses), FreeType and SDL2_ttf, SDL2_image (PNG through its bundled
# stb_image, PNG writing through its bundled miniz; the game's own pictures go through
# libpng, which with zlib is built here too, as on the x86-64 build), SDL2_mixer (MP3 through its bundled
# dr_mp3), pugixml, nlohmann_json and, for the test programs, GoogleTest. SDL2_ttf shapes
# with HarfBuzz, as Debian's own SDL2_ttf does: a label's width, and so the layout and the
# pictures, are then the same as on the x86-64 build that links Debian's packages. The trees are
# Debian's source packages, which `scripts/setup arm64` unpacks into VARNOK_DEPS_DIR/src.
#
# Each library is static and position independent, so libvarnok.so carries everything it
# needs and the test programs run under the emulator with the cross toolchain's C library
# alone. The targets keep the names the rest of the build links (SDL2::SDL2, GTest::gtest,
# ...). The subprojects are built in this build folder, once: a rebuild finds them done.

# zlib's sources are C, compiled by this build itself.
enable_language(C)

set(VARNOK_DEPS_DIR "${PROJECT_SOURCE_DIR}/deps" CACHE PATH "where scripts/setup unpacked the source packages")

# The one unpacked tree of a source package: deps/src/PACKAGE-VERSION.
function(varnok_source_tree var package)
  file(GLOB trees LIST_DIRECTORIES true "${VARNOK_DEPS_DIR}/src/${package}-[0-9]*")
  list(FILTER trees EXCLUDE REGEX "\\.(tar\\..*|dsc|asc)$")
  list(LENGTH trees count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${package}: expected one source tree in ${VARNOK_DEPS_DIR}/src, found ${count} "
                        "(run scripts/setup arm64 to fetch the source packages)")
  endif()
  set(${var} "${trees}" PARENT_SCOPE)
  get_filename_component(name "${trees}" NAME)
  message(STATUS "from source: ${name}")
endfunction()

# Subprojects with an old cmake_minimum_required ignore plain variables in option(), so every
# setting goes into the cache.
function(varnok_dep_set name value)
  if(value MATCHES "^(ON|OFF)$")
    set(${name} ${value} CACHE BOOL "set by the from-source build" FORCE)
  else()
    set(${name} "${value}" CACHE STRING "set by the from-source build" FORCE)
  endif()
endfunction()

function(varnok_dep_settings)
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(LENGTH pair length)
    if(length GREATER 1)
      list(GET pair 1 value)
    else()
      set(value "")
    endif()
    varnok_dep_set(${name} "${value}")
  endforeach()
endfunction()

varnok_source_tree(sdl2_tree libsdl2)
varnok_source_tree(freetype_tree freetype)
varnok_source_tree(harfbuzz_tree harfbuzz)
varnok_source_tree(ttf_tree libsdl2-ttf)
varnok_source_tree(image_tree libsdl2-image)
varnok_source_tree(mixer_tree libsdl2-mixer)
varnok_source_tree(pugixml_tree pugixml)
varnok_source_tree(json_tree nlohmann-json3)
varnok_source_tree(zlib_tree zlib)
varnok_source_tree(png_tree libpng1.6)
if(VARNOK_BUILD_TESTS)
  varnok_source_tree(gtest_tree googletest)
endif()

# Their own sources get their own warnings, not ours (-Werror would stop at the first); the
# two code-generation flags that keep a seeded game the same on both processors stay.
get_directory_property(_varnok_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-fsigned-char")
set(_varnok_shared "${BUILD_SHARED_LIBS}")
set(BUILD_SHARED_LIBS OFF)

# SDL2, static, without its own tests. On Linux (the arm64 build here) only the dummy and
# offscreen video drivers, the software renderer, the dummy and disk audio drivers,
# threads, timers, events and file streams: every optional system library is turned off,
# since the cross compiler also searches the host's /usr/include, where SDL would find
# headers of x86-64 libraries and then fail to link them. On Android SDL keeps the drivers
# it has there (its video, GLES, audio and input).
varnok_dep_settings(SDL_SHARED=OFF SDL_STATIC=ON SDL_STATIC_PIC=ON SDL_TEST=OFF SDL_TESTS=OFF SDL2_DISABLE_INSTALL=ON
                    SDL2_DISABLE_SDL2MAIN=ON SDL2_DISABLE_UNINSTALL=ON)
if(NOT ANDROID)
  varnok_dep_settings(
    SDL_X11=OFF SDL_WAYLAND=OFF SDL_KMSDRM=OFF SDL_OPENGL=OFF SDL_OPENGLES=OFF SDL_VULKAN=OFF
    SDL_DIRECTFB=OFF SDL_RPI=OFF SDL_VIVANTE=OFF SDL_OFFSCREEN=ON SDL_DUMMYVIDEO=ON
    SDL_PULSEAUDIO=OFF SDL_PIPEWIRE=OFF SDL_ALSA=OFF SDL_JACK=OFF SDL_SNDIO=OFF SDL_OSS=OFF
    SDL_ESD=OFF SDL_ARTS=OFF SDL_NAS=OFF SDL_DISKAUDIO=ON SDL_DUMMYAUDIO=ON
    SDL_LIBSAMPLERATE=OFF SDL_HIDAPI=OFF SDL_HIDAPI_JOYSTICK=OFF SDL_JOYSTICK=OFF SDL_HAPTIC=OFF
    SDL_SENSOR=OFF SDL_POWER=OFF SDL_DBUS=OFF SDL_IBUS=OFF SDL_LIBUDEV=OFF SDL_FCITX=OFF)
endif()
# In a browser page (Emscripten) SDL keeps its own video, audio and input drivers and draws
# through WebGL: its software framebuffer there has the window's size in CSS pixels, which a
# high-density screen would show blurred. No threads: the page has no shared memory.
if(EMSCRIPTEN)
  varnok_dep_settings(SDL_OPENGLES=ON SDL_OFFSCREEN=OFF SDL_DISKAUDIO=OFF SDL_PTHREADS=OFF SDL_THREADS=OFF)
endif()
add_subdirectory("${sdl2_tree}" "${CMAKE_BINARY_DIR}/deps/SDL2" EXCLUDE_FROM_ALL)

# zlib from its sources as they stand, as an app's build compiles it: its own CMake build
# renames the tree's zconf.h and, in Debian's tree, names a Windows resource file that is not
# there. Then libpng through its own CMake build, static, without its programs and tests, and
# finding zlib through the variables its build reads when zlib is built alongside it: the
# pictures decode and encode as with Debian's packages.
file(GLOB _varnok_zlib_sources "${zlib_tree}/*.c")
add_library(varnok_zlib STATIC EXCLUDE_FROM_ALL ${_varnok_zlib_sources})
target_include_directories(varnok_zlib PUBLIC "${zlib_tree}")
target_compile_definitions(varnok_zlib PRIVATE Z_HAVE_UNISTD_H)
add_library(ZLIB::ZLIB ALIAS varnok_zlib)
set(ZLIB_INCLUDE_DIRS "${zlib_tree}")
set(ZLIB_LIBRARIES ZLIB::ZLIB)
set(ZLIB_FOUND TRUE)
# FreeType asks for zlib with find_package, and would otherwise compile its own copy, whose
# functions are then defined twice in the program.
set(CMAKE_FIND_PACKAGE_REDIRECTS_DIR "${CMAKE_BINARY_DIR}/deps/redirects")
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/zlib-config.cmake"
     "# zlib is built from source in this build (target ZLIB::ZLIB).\n"
     "set(ZLIB_FOUND TRUE)\nset(ZLIB_LIBRARIES ZLIB::ZLIB)\nset(ZLIB_INCLUDE_DIRS \"${zlib_tree}\")\n")
# Hand-written filter code only where it is plain C for the target: Emscripten reports an x86
# processor that has no SSE there.
if(EMSCRIPTEN)
  set(_varnok_png_simd OFF)
else()
  set(_varnok_png_simd ON)
endif()
varnok_dep_settings(PNG_BUILD_ZLIB=ON PNG_SHARED=OFF PNG_STATIC=ON PNG_EXECUTABLES=OFF PNG_TESTS=OFF
                    PNG_FRAMEWORK=OFF PNG_DEBUG=OFF PNG_HARDWARE_OPTIMIZATIONS=${_varnok_png_simd}
                    ld-version-script=OFF SKIP_INSTALL_ALL=ON)
add_subdirectory("${png_tree}" "${CMAKE_BINARY_DIR}/deps/libpng" EXCLUDE_FROM_ALL)
add_library(PNG::PNG INTERFACE IMPORTED GLOBAL)
target_link_libraries(PNG::PNG INTERFACE png_static ZLIB::ZLIB)
target_include_directories(PNG::PNG INTERFACE "${png_tree}" "${CMAKE_BINARY_DIR}/deps/libpng")

# FreeType for SDL2_ttf, with the zlib above for compressed fonts (it would otherwise carry its
# own copy), and without the PNG-glyph and shaping libraries.
varnok_dep_settings(FT_DISABLE_ZLIB=OFF FT_DISABLE_BZIP2=ON FT_DISABLE_PNG=ON FT_DISABLE_HARFBUZZ=ON
                    FT_DISABLE_BROTLI=ON FT_REQUIRE_ZLIB=ON FT_REQUIRE_BZIP2=OFF FT_REQUIRE_PNG=OFF
                    FT_REQUIRE_HARFBUZZ=OFF FT_REQUIRE_BROTLI=OFF SKIP_INSTALL_ALL=ON)
add_subdirectory("${freetype_tree}" "${CMAKE_BINARY_DIR}/deps/freetype" EXCLUDE_FROM_ALL)
add_library(Freetype::Freetype ALIAS freetype)
# SDL2_ttf asks for FreeType with find_package; the answer is the target above.
set(FREETYPE_FOUND TRUE)
set(Freetype_FOUND TRUE)
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/freetype-config.cmake"
     "# FreeType is built from source in this build (target Freetype::Freetype).\n")

# HarfBuzz with its FreeType helpers, which SDL2_ttf uses; nothing else of it.
varnok_dep_settings(HB_HAVE_FREETYPE=ON HB_HAVE_GRAPHITE2=OFF HB_HAVE_GLIB=OFF HB_HAVE_ICU=OFF HB_HAVE_GOBJECT=OFF
                    HB_HAVE_INTROSPECTION=OFF HB_BUILD_UTILS=OFF HB_BUILD_SUBSET=OFF HB_BUILD_TESTS=OFF
                    SKIP_INSTALL_ALL=ON)
add_subdirectory("${harfbuzz_tree}" "${CMAKE_BINARY_DIR}/deps/harfbuzz" EXCLUDE_FROM_ALL)
add_library(harfbuzz::harfbuzz ALIAS harfbuzz)
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/harfbuzz-config.cmake"
     "# HarfBuzz is built from source in this build (target harfbuzz::harfbuzz).\n")

varnok_dep_settings(SDL2TTF_VENDORED=OFF SDL2TTF_HARFBUZZ=ON SDL2TTF_SAMPLES=OFF SDL2TTF_INSTALL=OFF)
add_subdirectory("${ttf_tree}" "${CMAKE_BINARY_DIR}/deps/SDL2_ttf" EXCLUDE_FROM_ALL)

# SDL2_image: PNG alone, read by stb_image and written by miniz, both inside its tree (the
# asset tests read the pack through it; the game reads its pictures through libpng).
varnok_dep_settings(
  SDL2IMAGE_VENDORED=OFF SDL2IMAGE_DEPS_SHARED=OFF SDL2IMAGE_SAMPLES=OFF SDL2IMAGE_INSTALL=OFF SDL2IMAGE_TESTS=OFF
  SDL2IMAGE_BACKEND_STB=ON SDL2IMAGE_PNG=ON SDL2IMAGE_PNG_SAVE=ON
  SDL2IMAGE_AVIF=OFF SDL2IMAGE_BMP=OFF SDL2IMAGE_GIF=OFF SDL2IMAGE_JPG=OFF SDL2IMAGE_JXL=OFF SDL2IMAGE_LBM=OFF
  SDL2IMAGE_PCX=OFF SDL2IMAGE_PNM=OFF SDL2IMAGE_QOI=OFF SDL2IMAGE_SVG=OFF SDL2IMAGE_TGA=OFF SDL2IMAGE_TIF=OFF
  SDL2IMAGE_WEBP=OFF SDL2IMAGE_XCF=OFF SDL2IMAGE_XPM=OFF SDL2IMAGE_XV=OFF)
add_subdirectory("${image_tree}" "${CMAKE_BINARY_DIR}/deps/SDL2_image" EXCLUDE_FROM_ALL)

# SDL2_mixer: MP3 through dr_mp3 (every sound of the game) and WAVE, nothing that needs
# another library.
varnok_dep_settings(
  SDL2MIXER_VENDORED=OFF SDL2MIXER_DEPS_SHARED=OFF SDL2MIXER_SAMPLES=OFF SDL2MIXER_INSTALL=OFF SDL2MIXER_CMD=OFF
  SDL2MIXER_MP3=ON SDL2MIXER_MP3_DRMP3=ON SDL2MIXER_MP3_MPG123=OFF SDL2MIXER_WAVE=ON
  SDL2MIXER_FLAC=OFF SDL2MIXER_FLAC_LIBFLAC=OFF SDL2MIXER_FLAC_DRFLAC=OFF SDL2MIXER_MOD=OFF
  SDL2MIXER_MOD_MODPLUG=OFF SDL2MIXER_MOD_XMP=OFF SDL2MIXER_MIDI=OFF SDL2MIXER_MIDI_FLUIDSYNTH=OFF
  SDL2MIXER_MIDI_NATIVE=OFF SDL2MIXER_MIDI_TIMIDITY=OFF SDL2MIXER_OPUS=OFF SDL2MIXER_VORBIS=)
add_subdirectory("${mixer_tree}" "${CMAKE_BINARY_DIR}/deps/SDL2_mixer" EXCLUDE_FROM_ALL)

varnok_dep_settings(PUGIXML_BUILD_TESTS=OFF PUGIXML_INSTALL=OFF)
add_subdirectory("${pugixml_tree}" "${CMAKE_BINARY_DIR}/deps/pugixml" EXCLUDE_FROM_ALL)

varnok_dep_settings(JSON_BuildTests=OFF JSON_Install=OFF)
add_subdirectory("${json_tree}" "${CMAKE_BINARY_DIR}/deps/nlohmann_json" EXCLUDE_FROM_ALL)

if(VARNOK_BUILD_TESTS)
  varnok_dep_settings(BUILD_GMOCK=ON INSTALL_GTEST=OFF gtest_disable_pthreads=OFF)
  add_subdirectory("${gtest_tree}" "${CMAKE_BINARY_DIR}/deps/googletest" EXCLUDE_FROM_ALL)
endif()

set(BUILD_SHARED_LIBS "${_varnok_shared}")
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_varnok_options}")

# The names the rest of the build links.
foreach(pair SDL2::SDL2=SDL2-static SDL2_image::SDL2_image=SDL2_image SDL2_ttf::SDL2_ttf=SDL2_ttf
             SDL2_mixer::SDL2_mixer=SDL2_mixer)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT TARGET ${name})
    add_library(${name} ALIAS ${target})
  endif()
endforeach()
# The game includes <SDL2/SDL.h> as well as <SDL.h>, as Debian's packages allow both: one
# SDL2/ folder of links to the four libraries' headers, with SDL's configuration header the
# one generated for this build.
set(_varnok_sdl_headers "${CMAKE_BINARY_DIR}/deps/include/SDL2")
file(REMOVE_RECURSE "${_varnok_sdl_headers}")
file(MAKE_DIRECTORY "${_varnok_sdl_headers}")
file(GLOB _varnok_headers "${sdl2_tree}/include/*.h")
list(FILTER _varnok_headers EXCLUDE REGEX "/SDL_(config|revision)[^/]*\\.h$")
list(APPEND _varnok_headers "${ttf_tree}/SDL_ttf.h" "${image_tree}/SDL_image.h" "${mixer_tree}/include/SDL_mixer.h")
foreach(header IN LISTS _varnok_headers)
  get_filename_component(name "${header}" NAME)
  file(CREATE_LINK "${header}" "${_varnok_sdl_headers}/${name}" SYMBOLIC)
endforeach()
get_target_property(_varnok_sdl_binary SDL2-static BINARY_DIR)
string(TOLOWER "${CMAKE_BUILD_TYPE}" _varnok_config)
file(CREATE_LINK "${_varnok_sdl_binary}/include-config-${_varnok_config}/SDL_config.h"
     "${_varnok_sdl_headers}/SDL_config.h" SYMBOLIC)
file(CREATE_LINK "${_varnok_sdl_binary}/include/SDL_revision.h" "${_varnok_sdl_headers}/SDL_revision.h" SYMBOLIC)
target_include_directories(SDL2-static INTERFACE "$<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/deps/include>")
