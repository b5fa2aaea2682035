# The shared library the host application loads (libvarnok.so): the engine, the game and its
# host bridges, the app with the phone's entry, and the engine's JNI host calls with
# JNI_OnLoad. It is the product, so it needs a JDK for jni.h: without one the configure fails
# and says how to go on (a JDK, JAVA_HOME, or -DVARNOK_BUILD_JNI=OFF for the desktop game
# alone), rather than build everything else and leave the library out unnoticed.

if(NOT TARGET varnok_game)
  message(STATUS "libvarnok.so skipped: there are no game sources yet")
  return()
endif()

# FindJNI does not look inside JDK 17's layout by itself; JAVA_HOME names the JDK to use, and
# without one the JDK is the one the javac on the PATH belongs to (javac is a link into it).
if(NOT JAVA_HOME AND DEFINED ENV{JAVA_HOME})
  set(JAVA_HOME "$ENV{JAVA_HOME}")
endif()
if(NOT JAVA_HOME)
  find_program(VARNOK_PATH_JAVAC javac)
  if(VARNOK_PATH_JAVAC)
    get_filename_component(_varnok_javac "${VARNOK_PATH_JAVAC}" REALPATH)
    get_filename_component(_varnok_jdk_bin "${_varnok_javac}" DIRECTORY)
    get_filename_component(JAVA_HOME "${_varnok_jdk_bin}" DIRECTORY)
    message(STATUS "libvarnok.so: the JDK of ${VARNOK_PATH_JAVAC}: ${JAVA_HOME}")
  endif()
endif()
find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND OR NOT TARGET JNI::JNI)
  set(_varnok_where "")
  if(JAVA_HOME)
    set(_varnok_where " at JAVA_HOME=${JAVA_HOME}")
  endif()
  message(FATAL_ERROR "libvarnok.so, the library the Android app loads, cannot be built: no JDK "
    "found${_varnok_where}. Install one (scripts/setup tests installs openjdk-17-jdk-headless), "
    "name it with -DJAVA_HOME=/usr/lib/jvm/..., or configure with -DVARNOK_BUILD_JNI=OFF to "
    "build the desktop game and its tests without the library.")
endif()

# The JNI helpers on their own, so that their unit tests use the library's very objects.
set(_varnok_engine_jni ${PROJECT_SOURCE_DIR}/engine/src/hostcalls)
add_library(varnok_jni_helpers OBJECT ${_varnok_engine_jni}/JniString.cpp ${_varnok_engine_jni}/JniSignature.cpp)
target_link_libraries(varnok_jni_helpers PUBLIC varnok_engine_internals JNI::JNI)
# The rest of the engine's JNI side: the host calls, their installation and JNI_OnLoad. The
# engine's own code, so it alone sees the engine's private headers; the phone's entry reaches
# it through the public engine/hostcalls/InstallJniHostCalls.h.
file(GLOB VARNOK_ENGINE_JNI_SOURCES CONFIGURE_DEPENDS ${_varnok_engine_jni}/Jni*.cpp)
list(REMOVE_ITEM VARNOK_ENGINE_JNI_SOURCES ${_varnok_engine_jni}/JniString.cpp ${_varnok_engine_jni}/JniSignature.cpp)
add_library(varnok_engine_jni OBJECT ${VARNOK_ENGINE_JNI_SOURCES})
target_link_libraries(varnok_engine_jni PRIVATE varnok_engine varnok_engine_internals JNI::JNI)
file(GLOB VARNOK_JNI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/phone/*.cpp)

# The Android log: the NDK's liblog on a phone; here Debian's android-liblog-dev, liblog built
# for Linux (scripts/setup tests installs it), so the calls the phone makes are made for real.
# Without it (the arm64 Linux build: there is no liblog for it here) the library logs to stderr.
if(ANDROID)
  set(VARNOK_LIBLOG log)
  set(VARNOK_LIBLOG_INCLUDE "")
else()
  find_library(VARNOK_LIBLOG NAMES log PATH_SUFFIXES android)
  find_path(VARNOK_LIBLOG_INCLUDE android/log.h PATH_SUFFIXES android)
endif()
if(VARNOK_LIBLOG AND (ANDROID OR VARNOK_LIBLOG_INCLUDE))
  message(STATUS "libvarnok.so: logs to the Android log (${VARNOK_LIBLOG})")
  set(VARNOK_ANDROID_LOG ON)
else()
  message(STATUS "libvarnok.so: no liblog found (android-liblog-dev); it logs to stderr")
  list(REMOVE_ITEM VARNOK_JNI_SOURCES ${PROJECT_SOURCE_DIR}/phone/AndroidLog.cpp)
  set(VARNOK_ANDROID_LOG OFF)
endif()
# Every object, not the archives: nothing in the library calls the wrappers and native
# callbacks, the JVM looks them up by name, so the linker must not leave them out. The
# archives still come in through the link below for their own dependencies (SDL and the
# rest); with every symbol already defined they add nothing. No desktop code: the phone
# has its own entry, with no keys and no stand-ins.
add_library(varnok_jni SHARED ${VARNOK_JNI_SOURCES} $<TARGET_OBJECTS:varnok_jni_helpers>
  $<TARGET_OBJECTS:varnok_engine_jni> $<TARGET_OBJECTS:varnok_automation> $<TARGET_OBJECTS:varnok_app> $<TARGET_OBJECTS:varnok_game> $<TARGET_OBJECTS:varnok_platform>
  $<TARGET_OBJECTS:varnok_engine>)
set_target_properties(varnok_jni PROPERTIES OUTPUT_NAME varnok)
# JNI::JNI is headers only: the JVM that loads the library brings libjvm with it.
target_link_libraries(varnok_jni PUBLIC JNI::JNI)
# The phone's entry takes the test options a Java host on a desktop may pass.
target_link_libraries(varnok_jni PUBLIC varnok_automation)
if(VARNOK_ANDROID_LOG)
  target_compile_definitions(varnok_jni PRIVATE VARNOK_ANDROID_LOG)
  target_include_directories(varnok_jni PRIVATE ${VARNOK_LIBLOG_INCLUDE})
  target_link_libraries(varnok_jni PRIVATE ${VARNOK_LIBLOG})
endif()
# A missing symbol must fail the link here, not the JVM's System.load on a phone.
target_link_options(varnok_jni PRIVATE -Wl,--no-undefined)

# The JDK the tests compile and run their Java side with: the one whose headers we built against.
get_filename_component(_varnok_jdk "${JAVA_INCLUDE_PATH}" DIRECTORY)
find_program(VARNOK_JAVAC javac HINTS "${_varnok_jdk}/bin" NO_DEFAULT_PATH)
find_program(VARNOK_JAVA java HINTS "${_varnok_jdk}/bin" NO_DEFAULT_PATH)
message(STATUS "libvarnok.so: JDK ${_varnok_jdk}")

# The two entries the host looks up by name must stay in the library's dynamic symbols.
if(VARNOK_BUILD_TESTS)
  find_program(VARNOK_NM nm)
  if(VARNOK_NM)
    add_test(NAME LibraryExportsEntries
      COMMAND ${CMAKE_COMMAND} -DNM=${VARNOK_NM} -DLIBRARY=$<TARGET_FILE:varnok_jni>
              -DSYMBOLS=SDL_main\;JNI_OnLoad\;Java_com_app_manager_AndroidManager_videoComplete\;Java_com_app_manager_AndroidManager_gameOver
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
    add_test(NAME LibraryHoldsNoDesktopCode
      COMMAND ${CMAKE_COMMAND} -DNM=${VARNOK_NM} -DLIBRARY=$<TARGET_FILE:varnok_jni> -DAPP_DIR=${PROJECT_SOURCE_DIR}/app
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckNoDesktop.cmake)
  endif()
endif()
