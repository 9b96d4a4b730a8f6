#include "TestJavaVm.h"

#include <stdexcept>
#include <string>

namespace zephyl::testing_support {

JavaVM& TestJavaVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + ZEPHYL_JNI_TEST_CLASSES;
        // Checked JNI turns many misuses (a call with an exception pending, a wrong reference)
        // into warnings or a stop of the VM.
        char checked[] = "-Xcheck:jni";
        JavaVMOption options[] = {{classPath.data(), nullptr}, {checked, nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            throw std::runtime_error("cannot start the test's Java VM");
        if (JNI_OnLoad(created, nullptr) == JNI_ERR) {
            env->ExceptionDescribe();
            throw std::runtime_error("JNI_OnLoad refused the test host's class");
        }
        return created;
    }();
    return *vm;
}

}  // namespace zephyl::testing_support
