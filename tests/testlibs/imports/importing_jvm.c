/* A stand-in virtual machine library that imports testjvm_import.dll: it
 * loads only when the loader finds that library, and then fails the creation
 * with the number the library answers. */
#define _JNI_IMPLEMENTATION_
#include <jni.h>

#include "import_answer.h"

JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** vm, void** env, void* args) {
    (void)vm;
    (void)env;
    (void)args;
    return (jint)importAnswer();
}
