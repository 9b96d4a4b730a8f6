#include "bridge/jni/internal/AccessibilityRoute.h"

#include "bridge/jni/internal/JniSupport.h"

namespace zephyl::jni {

namespace {

// Guards `routed` so that no call reaches a host that is going away.
std::mutex routeMutex;
AccessibilityShare* routed = nullptr;

}  // namespace

void AccessibilityShare::SetTree(std::string json) {
    std::lock_guard lock(mutex_);
    tree_ = std::move(json);
}

std::string AccessibilityShare::Tree() const {
    std::lock_guard lock(mutex_);
    return tree_;
}

void AccessibilityShare::Post(int id, ui::AccessAction action) {
    std::lock_guard lock(mutex_);
    asked_.emplace_back(id, action);
}

std::vector<AccessibilityShare::Ask> AccessibilityShare::TakeAsked() {
    std::lock_guard lock(mutex_);
    return std::exchange(asked_, {});
}

void RouteAccessibilityTo(AccessibilityShare* share) {
    std::lock_guard lock(routeMutex);
    routed = share;
}

// No C++ exception may leave for the Java frames above: a failure answers no tree or false.
jstring JNICALL AccessibilityTreeOfHost(JNIEnv* env, jclass /*hostClass*/) {
    try {
        std::string tree = R"({"nodes":[]})";
        {
            std::lock_guard lock(routeMutex);
            if (routed) tree = routed->Tree();
        }
        return NewJavaString(env, tree);
    } catch (const std::exception&) {
        return nullptr;
    }
}

jboolean JNICALL PerformAccessibilityActionOfHost(JNIEnv* env, jclass /*hostClass*/, jint id,
                                                  jstring action) {
    if (!action) return JNI_FALSE;
    try {
        const std::optional<ui::AccessAction> named = ui::ActionNamed(StringFromJava(env, action));
        std::lock_guard lock(routeMutex);
        if (!named || !routed) return JNI_FALSE;
        routed->Post(static_cast<int>(id), *named);
        return JNI_TRUE;
    } catch (const std::exception&) {
        return JNI_FALSE;
    }
}

}  // namespace zephyl::jni
