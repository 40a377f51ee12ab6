/*
 * Builds the option records from vmOptions, loads the runtime library and calls its
 * JNI_CreateJavaVM, which fills the vm and env handles in state.java; destroyJavaVm ends that
 * virtual machine.
 */
#include "launcher/jvm.h"

#include "launcher/launch_log.h"
#include "launcher/platform.h"

namespace launcher {

namespace {

using CreateJavaVmFunction = jint(JNICALL*)(JavaVM**, void**, void*);

void buildInitArgs(LaunchState& state) {
    JavaHandles& java = state.java;
    java.optionRecords.clear();
    for (std::string& option : state.vmOptions) {
        JavaVMOption record{};
        // The record points into the string itself, so vmOptions must not change until the virtual
        // machine has been created.
        record.optionString = option.data();
        record.extraInfo = nullptr;
        java.optionRecords.push_back(record);
    }
    java.initArgs.version = JNI_VERSION_1_6;
    java.initArgs.nOptions = static_cast<jint>(java.optionRecords.size());
    java.initArgs.options = java.optionRecords.data();
    // An option the virtual machine does not recognize makes its creation fail instead of being
    // skipped.
    java.initArgs.ignoreUnrecognized = JNI_FALSE;
}

void reportMissingJvmLibrary(LaunchState& state) {
    if (state.program == Program::Graphical) {
        reportFailure(state, "Can't find jvm.dll!", "Error: Can't find jvm.dll:", state.jvmLibraryPath);
    } else {
        reportFailure(state, "Can't find jvm.dll!", "Error: Can't find jvm.dll!");
    }
}

}  // namespace

bool createJavaVm(LaunchState& state) {
    logLine(state, "Initialize Java VM...");
    buildInitArgs(state);
    logLine(state, "loading jvm.dll...");
    void* library = platform::loadLibrary(state.jvmLibraryPath);
    if (library == nullptr) {
        reportMissingJvmLibrary(state);
        return false;
    }
    void* entry = platform::findFunction(library, "JNI_CreateJavaVM");
    if (entry == nullptr) {
        logLine(state, "Fehler bei Initialisierung der CreateJavaVM Methode...");
        return false;
    }
    const auto create = reinterpret_cast<CreateJavaVmFunction>(entry);
    const jint result =
        create(&state.java.vm, reinterpret_cast<void**>(&state.java.env), &state.java.initArgs);
    // JNI_CreateJavaVM answers 0 on success and a negative error code otherwise, which the log
    // line carries.
    if (result < 0) {
        logLine(state, "Fehler bei Ausführung der CreateJavaVM Methode...", static_cast<std::int32_t>(result));
        return false;
    }
    return true;
}

void destroyJavaVm(LaunchState& state) {
    // Needs the vm of a successful createJavaVm; before that it is null.
    state.java.vm->DestroyJavaVM();
}

}  // namespace launcher
