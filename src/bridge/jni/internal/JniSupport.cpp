/*
 * Gives the rest of the binding a JNI environment for the current thread, readable exception names
 * and string conversion. A thread attached here is remembered in a thread-local object whose
 * destructor detaches it, so later calls on that thread find it attached already.
 */
#include "bridge/jni/internal/JniSupport.h"

#include "bridge/jni/JavaText.h"

namespace zephyl::jni {

namespace {

// The NDK's jni.h takes JNIEnv** where the JDK's takes void**; this converts to either.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// Detaches the thread at its end when CurrentThreadEnv attached it.
struct AttachedThread {
    // Stays null on threads that were attached elsewhere, so those are not detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

}  // namespace

JNIEnv* CurrentThreadEnv() {
    JavaVM* vm = BoundVm();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    // A writable array, since the JDK's jni.h declares the name as char*.
    char name[] = "zephyl-native";
    JavaVMAttachArgs args{kJniVersion, name, nullptr};
    if (vm->AttachCurrentThread(EnvOut{&env}, &args) != JNI_OK) return nullptr;
    attachedThread.vm = vm;
    return env;
}

std::optional<std::string> TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the class name is looked up, as JNI allows very few calls while an exception
    // is pending.
    env->ExceptionClear();
    std::string name = "a Java exception";
    LocalFrame frame(env, 4);
    if (!thrown || !frame.Pushed()) return name;
    jclass thrownClass = env->GetObjectClass(thrown);
    // A system class, so it is found on natively attached threads too.
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName =
        classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    jobject text = getName ? env->CallObjectMethod(thrownClass, getName) : nullptr;
    // If the lookup itself throws, that exception is dropped and the general wording stays.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text) {
        name = StringFromJava(env, static_cast<jstring>(text));
    }
    env->DeleteLocalRef(thrown);
    return name;
}

jstring NewJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string units = Utf16FromUtf8(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // Passing the length keeps embedded NULs, and an empty text gives an empty Java string rather
    // than null.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string StringFromJava(JNIEnv* env, jstring text) {
    // Counted in UTF-16 units, not characters; the region is copied into our buffer, so nothing
    // has to be released.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf8FromUtf16(units);
}

}  // namespace zephyl::jni
