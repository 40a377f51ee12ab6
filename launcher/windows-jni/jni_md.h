// Machine-dependent JNI types for the 64-bit Windows build.
//
// The JDK on the build machine ships only its own platform's variant of this
// header, so the Windows build gets these few definitions from here. Windows
// is LLP64: long is 32 bits there, so jint is long and jlong a 64-bit type.
#ifndef LAUNCHER_WINDOWS_JNI_MD_H
#define LAUNCHER_WINDOWS_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif
