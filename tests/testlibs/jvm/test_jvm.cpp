// A stand-in for the runtime's virtual machine library. It creates no Java
// virtual machine: its JNI environment answers exactly the calls the launcher
// makes, prints each call as one line "jni: ..." on standard output (flushed,
// so the lines fall in between the launch log's own lines), and fails the calls
// that the environment variable TESTJVM_SCENARIO names.
//
// TESTJVM_SCENARIO holds entries separated by ';', each "<call>=<outcome>" or
// "<call> <subject>=<outcome>". The subject is the class name (FindClass,
// DefineClass), the method name (GetMethodID, GetStaticMethodID and the calls
// of methods) or the index (SetObjectArrayElement). The first call that matches
// an entry gets its outcome, once:
//   null                   the call gives null and leaves nothing pending
//   throw:<text>           it gives null and leaves an exception pending whose
//                          getMessage answers <text>
//   throw-without-message  likewise, but getMessage answers null
//   throw-from-getMessage  likewise, but getMessage itself throws
//   <number>               JNI_CreateJavaVM only: its result
//
// When TESTJVM_MAIN_MARK names a file, Loader.main writes the line of the
// process status that lists the ignored signals ("SigIgn:", Linux) into it.
//
// A call that JNI forbids, or that the launcher must never make, is printed as
// "jni: VIOLATION ..."; a function of the table that the launcher has no use
// for prints "jni: unexpected call ..." and aborts.
#define _JNI_IMPLEMENTATION_
#include <jni.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

void say(const std::string& line) {
    const std::string text = "jni: " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void violation(const std::string& what) {
    say("VIOLATION " + what);
}

// A Java string as the tests read it: printable ASCII as it is, every other
// UTF-16 code unit as \uXXXX (lower-case hex).
std::string escaped(const std::u16string& text) {
    std::string result;
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            result.push_back(static_cast<char>(unit));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
            result += escape;
        }
    }
    return result;
}

std::string quoted(const std::u16string& text) {
    return "\"" + escaped(text) + "\"";
}

std::string hexOf(const jbyte* bytes, jsize length) {
    static const char kDigits[] = "0123456789abcdef";
    const jsize shown = length < 32 ? length : 32;
    std::string result;
    for (jsize i = 0; i < shown; ++i) {
        const unsigned value = static_cast<unsigned char>(bytes[i]);
        result.push_back(kDigits[value >> 4]);
        result.push_back(kDigits[value & 0xF]);
    }
    return shown < length ? result + "..." : result;
}

// ---------------------------------------------------------------------------
// Java objects and methods, as far as the launcher sees them
// ---------------------------------------------------------------------------

enum class Kind { Class, ClassLoader, String, Array, Throwable };

struct Object {
    Kind kind;
    std::string name;                        // class: its name; throwable: its class
    std::u16string text;                     // string
    std::vector<Object*> elements;           // array
    std::optional<std::u16string> message;   // throwable: what getMessage answers
    bool getMessageThrows = false;           // throwable
    bool deleted = false;                    // its local reference was given back by DeleteLocalRef
};

struct Method {
    const char* className;
    const char* name;
    const char* signature;
    bool isStatic;
};

const Method kGetMessage{"java/lang/Exception", "getMessage", "()Ljava/lang/String;", false};
const Method kGetSystemClassLoader{"java/lang/ClassLoader", "getSystemClassLoader", "()Ljava/lang/ClassLoader;",
                                   true};
const Method kLoaderMain{"Loader", "main", "([Ljava/lang/String;)V", true};
const Method* const kMethods[] = {&kGetMessage, &kGetSystemClassLoader, &kLoaderMain};

// Objects live until the process ends, like the local references they stand for.
Object* newObject(Kind kind, std::string name = {}) {
    Object* object = new Object{};
    object->kind = kind;
    object->name = std::move(name);
    return object;
}

Object* newString(std::u16string text) {
    Object* string = newObject(Kind::String, "java/lang/String");
    string->text = std::move(text);
    return string;
}

std::string describe(const Object* object);

// Each object has one handle, which stands for it until DeleteLocalRef gives
// it back; a use after that is a violation.
Object* objectOf(jobject handle) {
    Object* object = reinterpret_cast<Object*>(handle);
    if (object != nullptr && object->deleted) {
        violation("use of a deleted local reference to " + describe(object));
    }
    return object;
}

template <typename Handle>
Handle handleOf(Object* object) {
    return reinterpret_cast<Handle>(object);
}

const Method* methodOf(jmethodID id) {
    return reinterpret_cast<const Method*>(id);
}

jmethodID idOf(const Method* method) {
    return reinterpret_cast<jmethodID>(const_cast<Method*>(method));
}

std::string nameOf(const Method* method) {
    return std::string(method->className) + "." + method->name;
}

std::string describe(const Object* object) {
    if (object == nullptr) {
        return "null";
    }
    switch (object->kind) {
    case Kind::String:
        return quoted(object->text);
    case Kind::Array: {
        std::string result = "[";
        for (std::size_t i = 0; i < object->elements.size(); ++i) {
            result += (i == 0 ? "" : ", ") + describe(object->elements[i]);
        }
        return result + "]";
    }
    case Kind::Throwable: {
        std::string result = object->name;
        if (object->message) {
            result += ": " + escaped(*object->message);
        }
        return result;
    }
    case Kind::ClassLoader:
        return "system class loader";
    case Kind::Class:
        break;
    }
    return object->name;
}

std::u16string fromUtf8(const char* bytes) {
    std::u16string result;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    while (*at != 0) {
        char32_t code = *at++;
        int following = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        code &= following == 3 ? 0x07 : following == 2 ? 0x0F : following == 1 ? 0x1F : 0x7F;
        for (; following > 0 && (*at & 0xC0) == 0x80; --following) {
            code = (code << 6) | (*at++ & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

// Modified UTF-8, as GetStringUTFChars gives it: each UTF-16 unit on its own,
// and U+0000 as two bytes.
std::string toModifiedUtf8(const std::u16string& text) {
    std::string result;
    for (const char16_t unit : text) {
        if (unit != 0 && unit < 0x80) {
            result.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            result.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            result.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// The virtual machine's state
// ---------------------------------------------------------------------------

struct Failure {
    std::string call;
    std::optional<std::string> subject;
    std::string outcome;
    bool used = false;
};

struct Machine {
    std::vector<Failure> failures;
    std::map<std::string, Object*> classes;
    Object* systemClassLoader = nullptr;
    Object* pending = nullptr;
    std::map<const char*, Object*> lentCharacters;  // GetStringUTFChars results not yet released
};

Machine machine;

std::vector<Failure> parseScenario(const char* scenario) {
    std::vector<Failure> failures;
    std::string rest = scenario != nullptr ? scenario : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string entry = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        const std::size_t equals = entry.find('=');
        if (entry.empty()) {
            continue;
        }
        if (equals == std::string::npos) {
            say("bad scenario entry " + entry);
            std::abort();
        }
        Failure failure;
        const std::string target = entry.substr(0, equals);
        const std::size_t blank = target.find(' ');
        failure.call = target.substr(0, blank);
        if (blank != std::string::npos) {
            failure.subject = target.substr(blank + 1);
        }
        failure.outcome = entry.substr(equals + 1);
        failures.push_back(failure);
    }
    return failures;
}

// The outcome that the scenario gives this call, if any (each entry once).
std::optional<std::string> scenarioOutcome(const char* call, const std::string& subject = {}) {
    for (Failure& failure : machine.failures) {
        if (!failure.used && failure.call == call && (!failure.subject || *failure.subject == subject)) {
            failure.used = true;
            return failure.outcome;
        }
    }
    return std::nullopt;
}

void raise(const std::string& className, std::optional<std::u16string> message, bool getMessageThrows = false) {
    Object* throwable = newObject(Kind::Throwable, className);
    throwable->message = std::move(message);
    throwable->getMessageThrows = getMessageThrows;
    machine.pending = throwable;
}

// True when the call must fail: it then gives null, with the outcome's
// exception pending if it names one.
bool failsByScenario(const char* call, const std::string& subject = {}) {
    const std::optional<std::string> outcome = scenarioOutcome(call, subject);
    if (!outcome) {
        return false;
    }
    const std::string throwPrefix = "throw:";
    if (*outcome == "throw-without-message") {
        raise("java/lang/RuntimeException", std::nullopt);
    } else if (*outcome == "throw-from-getMessage") {
        raise("java/lang/RuntimeException", std::nullopt, true);
    } else if (outcome->compare(0, throwPrefix.size(), throwPrefix) == 0) {
        raise("java/lang/RuntimeException", fromUtf8(outcome->c_str() + throwPrefix.size()));
    } else if (*outcome != "null") {
        say(std::string("bad scenario outcome ") + *outcome + " for " + call);
        std::abort();
    }
    return true;
}

// Every call but ExceptionOccurred, ExceptionClear and ExceptionDescribe is
// forbidden while an exception is pending (DeleteLocalRef too, for the launcher).
void checkNothingPending(const char* call) {
    if (machine.pending != nullptr) {
        violation(std::string(call) + " while an exception is pending");
    }
}

bool isClass(const char* call, jclass handle) {
    if (handle == nullptr) {
        violation(std::string(call) + " with a null class");
        return false;
    }
    if (objectOf(handle)->kind != Kind::Class) {
        violation(std::string(call) + " with an object that is no class");
        return false;
    }
    return true;
}

bool isMethod(const char* call, jmethodID id) {
    if (id == nullptr) {
        violation(std::string(call) + " with a null method id");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The functions of the environment that the launcher uses
// ---------------------------------------------------------------------------

jclass JNICALL findClass(JNIEnv*, const char* name) {
    say(std::string("FindClass ") + name);
    checkNothingPending("FindClass");
    if (failsByScenario("FindClass", name)) {
        return nullptr;
    }
    const auto known = machine.classes.find(name);
    if (known == machine.classes.end()) {
        raise("java/lang/NoClassDefFoundError", fromUtf8(name));
        return nullptr;
    }
    return handleOf<jclass>(known->second);
}

jmethodID lookUpMethod(const char* call, jclass clazz, const char* name, const char* signature, bool isStatic) {
    const std::string owner = clazz != nullptr ? objectOf(clazz)->name : "null";
    say(std::string(call) + " " + owner + "." + name + " " + signature);
    checkNothingPending(call);
    if (!isClass(call, clazz) || failsByScenario(call, name)) {
        return nullptr;
    }
    for (const Method* method : kMethods) {
        if (owner == method->className && std::strcmp(name, method->name) == 0 &&
            std::strcmp(signature, method->signature) == 0 && isStatic == method->isStatic) {
            return idOf(method);
        }
    }
    raise("java/lang/NoSuchMethodError", fromUtf8(name));
    return nullptr;
}

jmethodID JNICALL getMethodId(JNIEnv*, jclass clazz, const char* name, const char* signature) {
    return lookUpMethod("GetMethodID", clazz, name, signature, false);
}

jmethodID JNICALL getStaticMethodId(JNIEnv*, jclass clazz, const char* name, const char* signature) {
    return lookUpMethod("GetStaticMethodID", clazz, name, signature, true);
}

// Checks a call of a method: its class or object, its method id and that it is
// the method this call may run.
bool callsMethod(const char* call, jmethodID id, const Method& expected) {
    if (!isMethod(call, id)) {
        return false;
    }
    if (methodOf(id) != &expected) {
        violation(std::string(call) + " of " + nameOf(methodOf(id)));
        return false;
    }
    return true;
}

// The C++ form of JNIEnv calls the ...V functions; a C caller would take the
// variadic ones. Both forms share one implementation here.
jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass clazz, jmethodID id, va_list) {
    say(std::string("CallStaticObjectMethod ") + (id != nullptr ? nameOf(methodOf(id)) : "null"));
    checkNothingPending("CallStaticObjectMethod");
    if (!isClass("CallStaticObjectMethod", clazz) ||
        !callsMethod("CallStaticObjectMethod", id, kGetSystemClassLoader) ||
        failsByScenario("CallStaticObjectMethod", methodOf(id)->name)) {
        return nullptr;
    }
    return handleOf<jobject>(machine.systemClassLoader);
}

jobject JNICALL callStaticObjectMethod(JNIEnv* env, jclass clazz, jmethodID id, ...) {
    va_list arguments;
    va_start(arguments, id);
    const jobject result = callStaticObjectMethodV(env, clazz, id, arguments);
    va_end(arguments);
    return result;
}

jclass JNICALL defineClass(JNIEnv*, const char* name, jobject loader, const jbyte* bytes, jsize length) {
    const std::string className = name != nullptr ? name : "null";
    say("DefineClass " + className + " length=" + std::to_string(static_cast<long long>(length)) +
        " bytes=" + (bytes != nullptr ? hexOf(bytes, length) : "null"));
    checkNothingPending("DefineClass");
    if (objectOf(loader) != machine.systemClassLoader) {
        violation("DefineClass with another class loader than the system class loader");
    }
    if (failsByScenario("DefineClass", className)) {
        return nullptr;
    }
    Object* defined = newObject(Kind::Class, className);
    machine.classes[className] = defined;
    return handleOf<jclass>(defined);
}

jstring JNICALL newStringUtf(JNIEnv*, const char* bytes) {
    const std::u16string text = bytes != nullptr ? fromUtf8(bytes) : u"";
    say("NewStringUTF " + (bytes != nullptr ? quoted(text) : std::string("null")));
    checkNothingPending("NewStringUTF");
    if (bytes == nullptr || failsByScenario("NewStringUTF")) {
        return nullptr;
    }
    return handleOf<jstring>(newString(text));
}

jstring JNICALL newStringFromUnits(JNIEnv*, const jchar* units, jsize length) {
    const std::u16string text(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    say("NewString " + quoted(text));
    checkNothingPending("NewString");
    if (failsByScenario("NewString")) {
        return nullptr;
    }
    return handleOf<jstring>(newString(text));
}

jobjectArray JNICALL newObjectArray(JNIEnv*, jsize length, jclass elementClass, jobject initial) {
    const std::string className = elementClass != nullptr ? objectOf(elementClass)->name : "null";
    say("NewObjectArray " + std::to_string(static_cast<long long>(length)) + " " + className + " " +
        describe(objectOf(initial)));
    checkNothingPending("NewObjectArray");
    if (!isClass("NewObjectArray", elementClass) || failsByScenario("NewObjectArray")) {
        return nullptr;
    }
    if (length < 0) {
        raise("java/lang/NegativeArraySizeException", std::nullopt);
        return nullptr;
    }
    Object* array = newObject(Kind::Array, "[L" + className + ";");
    array->elements.assign(static_cast<std::size_t>(length), objectOf(initial));
    return handleOf<jobjectArray>(array);
}

void JNICALL setObjectArrayElement(JNIEnv*, jobjectArray arrayHandle, jsize index, jobject value) {
    say("SetObjectArrayElement " + std::to_string(static_cast<long long>(index)) + " " + describe(objectOf(value)));
    checkNothingPending("SetObjectArrayElement");
    Object* array = objectOf(arrayHandle);
    if (array == nullptr || array->kind != Kind::Array) {
        violation("SetObjectArrayElement on something that is no array");
        return;
    }
    if (failsByScenario("SetObjectArrayElement", std::to_string(static_cast<long long>(index)))) {
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= array->elements.size()) {
        violation("SetObjectArrayElement out of the array's bounds");
        return;
    }
    array->elements[static_cast<std::size_t>(index)] = objectOf(value);
}

// Unlike HotSpot, the stand-in installs no signal handlers: what the process
// ignores when Loader.main runs is what the launcher left ignored.
void leaveMainMark() {
    const char* markFile = std::getenv("TESTJVM_MAIN_MARK");
    if (markFile == nullptr) {
        return;
    }
    const std::string prefix = "SigIgn:";
    std::ifstream status("/proc/self/status");
    std::ofstream mark(markFile);
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            mark << line << "\n";
        }
    }
}

// Loader.main as it would see its argument: the array's elements in order.
void JNICALL callStaticVoidMethodV(JNIEnv*, jclass clazz, jmethodID id, va_list arguments) {
    Object* array = objectOf(va_arg(arguments, jobject));
    say(std::string("CallStaticVoidMethod ") + (id != nullptr ? nameOf(methodOf(id)) : "null") + " " +
        describe(array));
    checkNothingPending("CallStaticVoidMethod");
    if (!isClass("CallStaticVoidMethod", clazz) || !callsMethod("CallStaticVoidMethod", id, kLoaderMain)) {
        return;
    }
    if (objectOf(clazz) != machine.classes["Loader"]) {
        violation("CallStaticVoidMethod on another class than Loader");
    }
    if (array == nullptr || array->kind != Kind::Array) {
        violation("CallStaticVoidMethod with an argument that is no array");
    }
    leaveMainMark();
    failsByScenario("CallStaticVoidMethod", methodOf(id)->name);
}

void JNICALL callStaticVoidMethod(JNIEnv* env, jclass clazz, jmethodID id, ...) {
    va_list arguments;
    va_start(arguments, id);
    callStaticVoidMethodV(env, clazz, id, arguments);
    va_end(arguments);
}

// Only getMessage of a throwable is ever asked for.
jobject JNICALL callObjectMethodV(JNIEnv*, jobject target, jmethodID id, va_list) {
    say(std::string("CallObjectMethod ") + (id != nullptr ? nameOf(methodOf(id)) : "null"));
    checkNothingPending("CallObjectMethod");
    Object* throwable = objectOf(target);
    if (throwable == nullptr || throwable->kind != Kind::Throwable) {
        violation("CallObjectMethod on something that is no throwable");
        return nullptr;
    }
    if (!callsMethod("CallObjectMethod", id, kGetMessage)) {
        return nullptr;
    }
    if (throwable->getMessageThrows) {
        raise("java/lang/IllegalStateException", u"thrown by getMessage");
        return nullptr;
    }
    return throwable->message ? handleOf<jobject>(newString(*throwable->message)) : nullptr;
}

jobject JNICALL callObjectMethod(JNIEnv* env, jobject target, jmethodID id, ...) {
    va_list arguments;
    va_start(arguments, id);
    const jobject result = callObjectMethodV(env, target, id, arguments);
    va_end(arguments);
    return result;
}

const char* JNICALL getStringUtfChars(JNIEnv*, jstring handle, jboolean* isCopy) {
    Object* string = objectOf(handle);
    say("GetStringUTFChars " + describe(string));
    checkNothingPending("GetStringUTFChars");
    if (string == nullptr || string->kind != Kind::String) {
        violation("GetStringUTFChars on something that is no string");
        return nullptr;
    }
    const std::string bytes = toModifiedUtf8(string->text);
    char* characters = new char[bytes.size() + 1];
    std::memcpy(characters, bytes.c_str(), bytes.size() + 1);
    machine.lentCharacters[characters] = string;
    if (isCopy != nullptr) {
        *isCopy = JNI_TRUE;
    }
    return characters;
}

void JNICALL releaseStringUtfChars(JNIEnv*, jstring handle, const char* characters) {
    say("ReleaseStringUTFChars " + describe(objectOf(handle)));
    checkNothingPending("ReleaseStringUTFChars");
    const auto lent = machine.lentCharacters.find(characters);
    if (lent == machine.lentCharacters.end() || lent->second != objectOf(handle)) {
        violation("ReleaseStringUTFChars of characters that this string did not give");
        return;
    }
    machine.lentCharacters.erase(lent);
    delete[] characters;
}

// JNI would allow it while an exception is pending; the launcher gives back a
// reference only after its exception check, and never a null one.
void JNICALL deleteLocalRef(JNIEnv*, jobject handle) {
    Object* object = objectOf(handle);
    say("DeleteLocalRef " + describe(object));
    checkNothingPending("DeleteLocalRef");
    if (object == nullptr) {
        violation("DeleteLocalRef of a null reference");
        return;
    }
    object->deleted = true;
}

jthrowable JNICALL exceptionOccurred(JNIEnv*) {
    say("ExceptionOccurred " + (machine.pending != nullptr ? describe(machine.pending) : std::string("none")));
    return handleOf<jthrowable>(machine.pending);
}

// Clears the exception, as the real one does once it has printed the trace.
void JNICALL exceptionDescribe(JNIEnv*) {
    say("ExceptionDescribe " + (machine.pending != nullptr ? describe(machine.pending) : std::string("none")));
    machine.pending = nullptr;
}

void JNICALL exceptionClear(JNIEnv*) {
    say("ExceptionClear");
    machine.pending = nullptr;
}

jint JNICALL destroyJavaVm(JavaVM*) {
    say("DestroyJavaVM");
    return JNI_OK;
}

// ---------------------------------------------------------------------------
// The function tables: every slot first gets a stub that reports its number
// and aborts; then the functions above take their own slots.
// ---------------------------------------------------------------------------

using Stub = void (*)();

template <std::size_t Slot>
void unexpectedCall() {
    say("unexpected call of function table slot " + std::to_string(Slot));
    std::abort();
}

template <std::size_t... Slots>
constexpr std::array<Stub, sizeof...(Slots)> stubsFor(std::index_sequence<Slots...>) {
    return {&unexpectedCall<Slots>...};
}

template <typename Table>
void fillWithStubs(Table& table) {
    constexpr std::size_t kSlots = sizeof(Table) / sizeof(Stub);
    static_assert(sizeof(Table) == kSlots * sizeof(Stub), "a function table holds only pointers");
    static constexpr std::array<Stub, kSlots> stubs = stubsFor(std::make_index_sequence<kSlots>());
    std::memcpy(&table, stubs.data(), sizeof(Table));
}

JNINativeInterface_ environmentFunctions;
JNIInvokeInterface_ machineFunctions;
JNIEnv environment{&environmentFunctions};
JavaVM javaVm{&machineFunctions};

void buildFunctionTables() {
    fillWithStubs(environmentFunctions);
    environmentFunctions.FindClass = findClass;
    environmentFunctions.GetMethodID = getMethodId;
    environmentFunctions.GetStaticMethodID = getStaticMethodId;
    environmentFunctions.CallStaticObjectMethod = callStaticObjectMethod;
    environmentFunctions.CallStaticObjectMethodV = callStaticObjectMethodV;
    environmentFunctions.DefineClass = defineClass;
    environmentFunctions.NewStringUTF = newStringUtf;
    environmentFunctions.NewString = newStringFromUnits;
    environmentFunctions.NewObjectArray = newObjectArray;
    environmentFunctions.SetObjectArrayElement = setObjectArrayElement;
    environmentFunctions.CallStaticVoidMethod = callStaticVoidMethod;
    environmentFunctions.CallStaticVoidMethodV = callStaticVoidMethodV;
    environmentFunctions.CallObjectMethod = callObjectMethod;
    environmentFunctions.CallObjectMethodV = callObjectMethodV;
    environmentFunctions.GetStringUTFChars = getStringUtfChars;
    environmentFunctions.ReleaseStringUTFChars = releaseStringUtfChars;
    environmentFunctions.ExceptionOccurred = exceptionOccurred;
    environmentFunctions.ExceptionDescribe = exceptionDescribe;
    environmentFunctions.ExceptionClear = exceptionClear;
    environmentFunctions.DeleteLocalRef = deleteLocalRef;

    fillWithStubs(machineFunctions);
    machineFunctions.DestroyJavaVM = destroyJavaVm;
}

void createClasses() {
    for (const char* name : {"java/lang/Exception", "java/lang/ClassLoader", "java/lang/String"}) {
        machine.classes[name] = newObject(Kind::Class, name);
    }
    machine.systemClassLoader = newObject(Kind::ClassLoader, "jdk/internal/loader/ClassLoaders$AppClassLoader");
}

void printInitArgs(const JavaVMInitArgs& initArgs) {
    char version[16];
    std::snprintf(version, sizeof version, "0x%x", static_cast<unsigned>(initArgs.version));
    say(std::string("JNI_CreateJavaVM version=") + version +
        " nOptions=" + std::to_string(static_cast<long long>(initArgs.nOptions)) +
        " ignoreUnrecognized=" + std::to_string(static_cast<int>(initArgs.ignoreUnrecognized)));
    std::string extraInfo = "null in every option";
    for (jint i = 0; i < initArgs.nOptions; ++i) {
        const JavaVMOption& option = initArgs.options[i];
        say(std::string("option ") + (option.optionString != nullptr ? option.optionString : "(null)"));
        if (option.extraInfo != nullptr && extraInfo.front() == 'n') {
            extraInfo = "set in option " + std::to_string(static_cast<long long>(i));
        }
    }
    say("extraInfo " + extraInfo);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** vm, void** env, void* args) {
    machine.failures = parseScenario(std::getenv("TESTJVM_SCENARIO"));
    if (vm == nullptr || env == nullptr || args == nullptr) {
        violation("JNI_CreateJavaVM with a null argument");
        return JNI_ERR;
    }
    printInitArgs(*static_cast<const JavaVMInitArgs*>(args));
    if (const std::optional<std::string> result = scenarioOutcome("JNI_CreateJavaVM")) {
        return static_cast<jint>(std::atol(result->c_str()));
    }
    buildFunctionTables();
    createClasses();
    *vm = &javaVm;
    *env = &environment;
    return JNI_OK;
}
