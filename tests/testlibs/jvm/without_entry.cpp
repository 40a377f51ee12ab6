// A virtual machine library without the creation entry point: it exports only
// another function of the Invocation API, which the launcher never looks for.
#define _JNI_IMPLEMENTATION_
#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void*) {
    return JNI_ERR;
}
