#include "launcher/bootstrap_class.h"

#include "launcher/java_exception.h"
#include "launcher/jvm.h"
#include "launcher/launch_log.h"
#include "launcher/platform.h"
#include "launcher/unscramble.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <new>

namespace launcher {

namespace {

// The exception check needs getMessage; when its lookup fails the exception it
// raised is cleared, and the check then reports without a text.
void lookUpGetMessage(LaunchState& state) {
    JNIEnv* env = state.java.env;
    const jclass exceptionClass = env->FindClass("java/lang/Exception");
    if (exceptionClass == nullptr) {
        env->ExceptionClear();
        return;
    }
    state.java.getMessage = env->GetMethodID(exceptionClass, "getMessage", "()Ljava/lang/String;");
    if (state.java.getMessage == nullptr) {
        env->ExceptionClear();
    }
}

void reportWrongClassFile(LaunchState& state) {
    reportFailure(state, "Wrong Loader.class!", "Error: Wrong Loader.class");
}

// Reads the whole class file into the class buffer. A file that is not
// configured, has no status, does not fit the 32-bit class size, gets no buffer
// from the system, or cannot be opened or read whole is reported as a wrong
// class file: the virtual machine never receives bytes that did not come from
// the file.
bool readClassFile(LaunchState& state) {
    if (!state.settings.classFile) {
        reportWrongClassFile(state);
        return false;
    }
    const std::string path = state.programFolder + *state.settings.classFile;
    const std::optional<std::uint64_t> size = platform::fileSize(path);
    if (!size || *size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        reportWrongClassFile(state);
        return false;
    }
    // Up to 2 GiB: a buffer the system cannot give answers null, never an exception.
    state.classBytes.reset(new (std::nothrow) jbyte[static_cast<std::size_t>(*size) + 1]);
    if (!state.classBytes) {
        reportWrongClassFile(state);
        return false;
    }
    state.classSize = static_cast<jsize>(*size);
    std::ifstream classFile(path, std::ios::binary);
    classFile.read(reinterpret_cast<char*>(state.classBytes.get()), static_cast<std::streamsize>(*size));
    if (!classFile || classFile.gcount() != static_cast<std::streamsize>(*size)) {
        reportWrongClassFile(state);
        return false;
    }
    return true;
}

// After each class-loading call: a pending exception is reported first, then
// the call's own line; a null result without an exception gives the line alone.
bool loaded(LaunchState& state, const void* result, const char* failureLine) {
    if (checkJavaException(state) || result == nullptr) {
        logLine(state, failureLine);
        return false;
    }
    return true;
}

struct LoaderClass {
    jclass loader = nullptr;
    jmethodID main = nullptr;
};

bool defineLoaderClass(LaunchState& state, LoaderClass& out) {
    JNIEnv* env = state.java.env;
    const jclass classLoaderClass = env->FindClass("java/lang/ClassLoader");
    if (!loaded(state, classLoaderClass, "Error loading the default class loader!")) {
        return false;
    }
    const jmethodID getSystemClassLoader =
        env->GetStaticMethodID(classLoaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    if (!loaded(state, getSystemClassLoader, "Error getting method ID!")) {
        return false;
    }
    const jobject systemClassLoader = env->CallStaticObjectMethod(classLoaderClass, getSystemClassLoader);
    if (!loaded(state, systemClassLoader, "Error getting system classloader!")) {
        return false;
    }
    out.loader = env->DefineClass("Loader", systemClassLoader, state.classBytes.get(), state.classSize);
    if (!loaded(state, out.loader, "Error defining Loader-class")) {
        return false;
    }
    out.main = env->GetStaticMethodID(out.loader, "main", "([Ljava/lang/String;)V");
    return loaded(state, out.main, "Error getting method ID for Loader.main!");
}

// The Java string of an 8-bit text of the process. NewStringUTF would read it
// as modified UTF-8; through UTF-16 every character arrives as it is.
jstring javaString(JNIEnv* env, const std::string& text) {
    const std::u16string wide = platform::toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

bool argumentsBuilt(LaunchState& state, const void* result) {
    return loaded(state, result, "Error building the arguments of Loader.main!");
}

// The jar path in element 0, then the user's arguments in their positions. An
// empty argument vector still gives the jar path its element. Without a "[JAR]"
// value there is no jar path to hand over: the launch ends with a report of its
// own rather than calling Loader.main with a made-up path.
jobjectArray buildArguments(LaunchState& state, int argc, char** argv) {
    JNIEnv* env = state.java.env;
    if (!state.settings.jarFile) {
        reportFailure(state, "No jar file configured!", "Error: No jar file configured");
        return nullptr;
    }
    const jstring empty = env->NewStringUTF("");
    if (!argumentsBuilt(state, empty)) {
        return nullptr;
    }
    const jclass stringClass = env->FindClass("java/lang/String");
    if (!argumentsBuilt(state, stringClass)) {
        return nullptr;
    }
    const jsize length = argc > 1 ? static_cast<jsize>(argc) : 1;
    const jobjectArray arguments = env->NewObjectArray(length, stringClass, empty);
    if (!argumentsBuilt(state, arguments)) {
        return nullptr;
    }
    for (jsize i = 0; i < length; ++i) {
        const std::string text = i == 0 ? state.programFolder + *state.settings.jarFile : std::string(argv[i]);
        const jstring element = javaString(env, text);
        if (!argumentsBuilt(state, element)) {
            return nullptr;
        }
        env->SetObjectArrayElement(arguments, i, element);
        if (checkJavaException(state)) {
            logLine(state, "Error building the arguments of Loader.main!");
            return nullptr;
        }
        // The array holds the string now. JNI guarantees a native caller only
        // 16 local references, so each element's own is given back.
        env->DeleteLocalRef(element);
    }
    return arguments;
}

}  // namespace

int runBootstrapClass(LaunchState& state, int argc, char** argv) {
    logLine(state, "trying to find classes...");
    lookUpGetMessage(state);
    if (!readClassFile(state)) {
        return kStatusFailed;
    }
    unscramble(reinterpret_cast<std::uint8_t*>(state.classBytes.get()), state.classSize);

    LoaderClass loaderClass;
    if (!defineLoaderClass(state, loaderClass)) {
        return kStatusFailed;
    }
    const jobjectArray arguments = buildArguments(state, argc, argv);
    if (arguments == nullptr) {
        return kStatusFailed;
    }

    JNIEnv* env = state.java.env;
    env->CallStaticVoidMethod(loaderClass.loader, loaderClass.main, arguments);
    if (env->ExceptionOccurred() != nullptr) {
        env->ExceptionDescribe();
    }
    destroyJavaVm(state);
    state.classBytes.reset();
    state.classSize = 0;
    return kStatusLaunched;
}

}  // namespace launcher
