#pragma once

#include <jni.h>

namespace zephyl::engine {
class MessageQueue;
}

namespace zephyl::jni {

// Where the host's messages go: the inbox of the one live JniHost, or nowhere (they are dropped,
// as a callback nobody listens to is). Throws std::logic_error when a second inbox is routed
// while one is.
void RouteHostMessagesTo(engine::MessageQueue* inbox);

// The native entry hostBridge.sendMessage(String target, String method, String text), registered
// by JNI_OnLoad. Runs on whichever Java thread calls it and only queues the message.
void JNICALL SendHostMessage(JNIEnv* env, jclass hostClass, jstring target, jstring method,
                             jstring text);

}  // namespace zephyl::jni
