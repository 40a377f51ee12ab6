# Finds the JDK whose jni.h declares the Invocation API, and (Linux build) the
# real HotSpot library and tools that the tests run against.
#
# LAUNCHER_JDK_HOME defaults to the machine's OpenJDK 17.
file(GLOB _jdk_candidates /usr/lib/jvm/java-17-openjdk-*)
set(_jdk_default "")
foreach(_candidate IN LISTS _jdk_candidates)
  if(EXISTS "${_candidate}/include/jni.h" AND NOT IS_SYMLINK "${_candidate}")
    set(_jdk_default "${_candidate}")
    break()
  endif()
endforeach()
set(LAUNCHER_JDK_HOME "${_jdk_default}" CACHE PATH "JDK that provides jni.h, libjvm, javac and jar")
if(NOT EXISTS "${LAUNCHER_JDK_HOME}/include/jni.h")
  message(FATAL_ERROR "No jni.h under LAUNCHER_JDK_HOME='${LAUNCHER_JDK_HOME}'")
endif()

set(LAUNCHER_JNI_INCLUDE_DIRS "${LAUNCHER_JDK_HOME}/include")
if(WIN32)
  # The JDK here is a Linux one: its machine-dependent header does not fit
  # Windows, so the Windows build takes ours.
  list(APPEND LAUNCHER_JNI_INCLUDE_DIRS "${PROJECT_SOURCE_DIR}/launcher/windows-jni")
else()
  list(APPEND LAUNCHER_JNI_INCLUDE_DIRS "${LAUNCHER_JDK_HOME}/include/linux")
  set(LAUNCHER_LIBJVM "${LAUNCHER_JDK_HOME}/lib/server/libjvm.so")
  set(LAUNCHER_LIBSPLASHSCREEN "${LAUNCHER_JDK_HOME}/lib/libsplashscreen.so")
  set(LAUNCHER_JAVAC "${LAUNCHER_JDK_HOME}/bin/javac")
  set(LAUNCHER_JAR "${LAUNCHER_JDK_HOME}/bin/jar")
  set(LAUNCHER_JAVA "${LAUNCHER_JDK_HOME}/bin/java")
endif()
