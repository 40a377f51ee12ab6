#include "launcher/java_exception.h"

#include "launcher/launch_log.h"

namespace launcher {

bool checkJavaException(LaunchState& state) {
    JNIEnv* env = state.java.env;
    const jthrowable pending = env->ExceptionOccurred();
    if (pending == nullptr) {
        return false;
    }
    env->ExceptionClear();

    // Without a getMessage method (its lookup failed) there is no text to ask for.
    jstring message = nullptr;
    if (state.java.getMessage != nullptr) {
        message = static_cast<jstring>(env->CallObjectMethod(pending, state.java.getMessage));
    }
    const char* text = nullptr;
    if (env->ExceptionOccurred() == nullptr && message != nullptr) {
        text = env->GetStringUTFChars(message, nullptr);
    }
    // A getMessage that threw left a second exception: it is cleared once the
    // report is made, and nothing but the exception functions runs meanwhile.
    reportFailure(state, "Java Exception.", "Exception Message: ", text != nullptr ? text : "");
    if (text != nullptr) {
        env->ReleaseStringUTFChars(message, text);
    }
    env->ExceptionClear();
    return true;
}

}  // namespace launcher
