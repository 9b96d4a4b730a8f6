#include "bridge/jni/internal/HostMessageRoute.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "bridge/jni/internal/JniSupport.h"
#include "platform/engine/MessageQueue.h"

namespace zephyl::jni {

namespace {

// Guards `inbox` so that a message is never posted into a host that is going away.
std::mutex routeMutex;
engine::MessageQueue* inbox = nullptr;

void Throw(JNIEnv* env, const char* className, const char* message) {
    if (jclass type = env->FindClass(className)) env->ThrowNew(type, message);
}

}  // namespace

void RouteHostMessagesTo(engine::MessageQueue* queue) {
    std::lock_guard lock(routeMutex);
    if (queue && inbox)
        throw std::logic_error("JNI host: another JniHost already receives the host's messages");
    inbox = queue;
}

// No C++ exception may leave for the Java frames above: each becomes a Java one.
void JNICALL SendHostMessage(JNIEnv* env, jclass /*hostClass*/, jstring target, jstring method,
                             jstring text) {
    if (!target || !method) {
        Throw(env, "java/lang/IllegalArgumentException",
              "sendMessage: the target and the method must not be null");
        return;
    }
    try {
        engine::MessageQueue::Message message{StringFromJava(env, target),
                                              StringFromJava(env, method),
                                              text ? StringFromJava(env, text) : std::string()};
        std::lock_guard lock(routeMutex);
        if (inbox) inbox->Post(std::move(message));
    } catch (const std::bad_alloc&) {
        Throw(env, "java/lang/OutOfMemoryError", "sendMessage: out of memory");
    } catch (const std::exception&) {
        Throw(env, "java/lang/IllegalStateException", "sendMessage: the message was not queued");
    }
}

}  // namespace zephyl::jni
