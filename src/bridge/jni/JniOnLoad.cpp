#include <atomic>

#include "bridge/jni/internal/HostMessageRoute.h"
#include "bridge/jni/internal/JniSupport.h"

namespace zephyl::jni {

namespace {

// Written once by JNI_OnLoad, before the host calls anything else of the library.
std::atomic<JavaVM*> boundVm{nullptr};
jclass hostClass = nullptr;

}  // namespace

JavaVM* BoundVm() { return boundVm.load(std::memory_order_acquire); }
jclass HostClass() { return hostClass; }

}  // namespace zephyl::jni

// Runs when the host loads the library (System.loadLibrary) on the host's thread: keeps the VM,
// resolves the host class with the host's class loader, and registers the native entry
// hostBridge.sendMessage. A failure leaves the Java exception pending, so loadLibrary throws it.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    using namespace zephyl::jni;
    if (BoundVm()) return BoundVm() == vm ? kJniVersion : JNI_ERR;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
    jclass found = env->FindClass(kHostClassName);
    if (!found) return JNI_ERR;
    char name[] = "sendMessage";
    char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod entry{name, signature, reinterpret_cast<void*>(&SendHostMessage)};
    if (env->RegisterNatives(found, &entry, 1) != JNI_OK) return JNI_ERR;
    hostClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    if (!hostClass) return JNI_ERR;
    boundVm.store(vm, std::memory_order_release);
    return kJniVersion;
}
