#include <atomic>

#include "bridge/jni/internal/AccessibilityRoute.h"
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
// resolves the host class with the host's class loader, and registers the native entries
// hostBridge.sendMessage, accessibilityTree and performAccessibilityAction. A failure leaves the
// Java exception pending, so loadLibrary throws it.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    using namespace zephyl::jni;
    if (BoundVm()) return BoundVm() == vm ? kJniVersion : JNI_ERR;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
    jclass found = env->FindClass(kHostClassName);
    if (!found) return JNI_ERR;
    char send[] = "sendMessage";
    char sendSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    char tree[] = "accessibilityTree";
    char treeSignature[] = "()Ljava/lang/String;";
    char perform[] = "performAccessibilityAction";
    char performSignature[] = "(ILjava/lang/String;)Z";
    const JNINativeMethod entries[] = {
        {send, sendSignature, reinterpret_cast<void*>(&SendHostMessage)},
        {tree, treeSignature, reinterpret_cast<void*>(&AccessibilityTreeOfHost)},
        {perform, performSignature, reinterpret_cast<void*>(&PerformAccessibilityActionOfHost)},
    };
    if (env->RegisterNatives(found, entries, std::size(entries)) != JNI_OK) return JNI_ERR;
    hostClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    if (!hostClass) return JNI_ERR;
    boundVm.store(vm, std::memory_order_release);
    return kJniVersion;
}
