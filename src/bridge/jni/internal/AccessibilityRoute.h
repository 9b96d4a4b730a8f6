#pragma once

#include <jni.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/AccessibilityTree.h"

namespace zephyl::jni {

// What the host's accessibility provider reads and asks from its own threads while the app's
// loop runs: the last tree of the screen as JSON, and the actions asked of its nodes, which wait
// for the loop's next frame.
class AccessibilityShare {
public:
    using Ask = std::pair<int, ui::AccessAction>;

    void SetTree(std::string json);
    std::string Tree() const;
    void Post(int id, ui::AccessAction action);
    std::vector<Ask> TakeAsked();

private:
    mutable std::mutex mutex_;
    std::string tree_ = R"({"nodes":[]})";
    std::vector<Ask> asked_;
};

// Where the host's accessibility calls go: the share of the one live JniHost, or nowhere (the
// tree is empty and no action is taken).
void RouteAccessibilityTo(AccessibilityShare* share);

// hostBridge.accessibilityTree(): the JSON text of the screen's tree.
jstring JNICALL AccessibilityTreeOfHost(JNIEnv* env, jclass hostClass);
// hostBridge.performAccessibilityAction(int id, String action): queues the action ("activate",
// "toggle", "increment", "decrement", "scroll-forward", "scroll-backward") for the node; false
// for an action of no such name or while no app listens.
jboolean JNICALL PerformAccessibilityActionOfHost(JNIEnv* env, jclass hostClass, jint id,
                                                  jstring action);

}  // namespace zephyl::jni
