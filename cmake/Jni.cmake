# The JDK that libvarnok.so is built against, and the engine's JNI side: its host calls with
# JNI_OnLoad and the JNI helpers (src/phone makes the library of them). The library is the
# product, so it needs a JDK for jni.h: without one the configure fails
# and says how to go on (a JDK, JAVA_HOME, or -DVARNOK_BUILD_JNI=OFF for the desktop game
# alone), rather than build everything else and leave the library out unnoticed.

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
  set(VARNOK_ANDROID_LOG OFF)
endif()
