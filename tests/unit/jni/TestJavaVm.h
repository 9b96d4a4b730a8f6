#pragma once

#include <jni.h>

namespace zephyl::testing_support {

// The Java VM of this test process, started on first use through the invocation API with the
// test host's classes (tests/jni) on its class path, and loaded with the library as the Android
// host loads it: JNI_OnLoad on the thread that created the VM. A process has one VM, for good.
JavaVM& TestJavaVm();

}  // namespace zephyl::testing_support
