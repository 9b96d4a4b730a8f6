#pragma once

// What the JNI binding's sources share; jni.h stays out of every header outside this folder.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace zephyl::jni {

inline constexpr jint kJniVersion = JNI_VERSION_1_6;
// The host's bridge class, as JNI names it.
inline constexpr char kHostClassName[] = "org/zephylime/zephylime/hostBridge";

// The VM and the host class JNI_OnLoad bound; null before. The class is resolved where the
// library is loaded, on a thread that sees the app's class loader: a thread of our own attached
// later would see only the system's classes.
JavaVM* BoundVm();
jclass HostClass();

// The calling thread's JNI environment, attaching the thread when it is not attached yet; such a
// thread is detached again when it ends. Null when no VM is bound or attaching fails.
JNIEnv* CurrentThreadEnv();

// Clears a pending Java exception and answers its class name ("java.lang.IllegalStateException");
// nothing when none was pending. Never reads the exception's message, which may carry data.
std::optional<std::string> TakeException(JNIEnv* env);

// A Java string of UTF-8 text, null when the VM is out of memory (with the exception pending).
jstring NewJavaString(JNIEnv* env, std::string_view text);
// The UTF-8 text of a non-null Java string.
std::string StringFromJava(JNIEnv* env, jstring text);

// Keeps the local references made while it lives, released together when it ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity)
        : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool Pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace zephyl::jni
