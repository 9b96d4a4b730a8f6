/*
 * Follows a text from Java to a component of the engine. A Java method of the test host sends it,
 * JniHost holds it, and the next frame of the connected engine hands it to the Receiver. The tests
 * therefore send first, look at what has not arrived yet, then step the engine and check content,
 * order and thread. Some send through the host's own Call, others straight through JNI, so that
 * the host can be absent or its engine replaced.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RunLoopUntil.h"
#include "TestJavaVm.h"
#include "bridge/jni/JniHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace zephyl::jni {
namespace {

using testing_support::RunLoopUntil;

// Stands where the bridge manager stands: the element the host addresses.
struct Receiver : engine::Component {
    static constexpr std::string_view kTypeName = "Receiver";
    std::vector<std::string> received;
    // Where the handler ran. A single entry, the test's own thread, shows that delivery stayed on
    // the thread that steps the engine.
    std::set<std::thread::id> threads;
    void OnCreate() override {
        OnMessage("Received", [this](std::string_view text) {
            received.emplace_back(text);
            threads.insert(std::this_thread::get_id());
        });
    }
};

class JniCallbacksTest : public ::testing::Test {
protected:
    JniCallbacksTest() {
        testing_support::TestJavaVm();
        // Made in the body and not in the member list, because the Java VM must be running first.
        // A pointer also lets a test end the host early.
        host = std::make_unique<JniHost>(log);
        host->Connect(engine);
    }

    void Step() { engine.Step(1.0f / 60); }
    std::optional<std::string> Call(std::string_view method, std::vector<std::string> args = {}) {
        return host->Call(method, args);
    }

    // Order matters: the engine and the host use the log, and the host, declared last, is
    // destroyed first while the engine it is connected to still exists.
    engine::EngineLog log;
    engine::Engine engine{&log};
    // Nested under another element here, while the restarted engine further down has it at the
    // root; messages reach it in both places.
    Receiver& receiver =
        engine.CreateRoot("managers").CreateChild("NativeBridgeManager").AddComponent<Receiver>();
    std::unique_ptr<JniHost> host;
};

TEST_F(JniCallbacksTest, CallbacksFromAJavaThreadArriveOnTheMainLoopInTheirOrder) {
    Call("sendInOrder", {"200"});
    EXPECT_TRUE(receiver.received.empty()) << "never delivered on the Java thread";
    Step();
    // One frame hands over everything held, here the texts "0" to "199".
    ASSERT_EQ(receiver.received.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(receiver.received[i], std::to_string(i));
    EXPECT_EQ(receiver.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(JniCallbacksTest, EachCallbackWakesTheLoopFromItsJavaThread) {
    // The waker runs on several Java threads at once, so the counter is atomic and the set, which
    // has no protection of its own, is guarded by a mutex.
    std::atomic<int> wakes = 0;
    std::set<std::thread::id> wakers;
    std::mutex wakersMutex;
    engine.Services().LoopWaker()->Set([&] {
        ++wakes;
        const std::lock_guard lock(wakersMutex);
        wakers.insert(std::this_thread::get_id());
    });
    Call("sendFromThreads", {"2", "50"});
    // Two threads with 50 texts make 100 wakes. No frame is stepped before this check, so
    // sendFromThreads has to be done with its threads when it returns.
    EXPECT_EQ(wakes, 100);
    EXPECT_EQ(wakers.count(std::this_thread::get_id()), 0u) << "woken from the Java threads";
    // The waker refers to locals of this test, so it must be taken out before they go.
    engine.Services().LoopWaker()->Set(nullptr);
    Call("sendInOrder", {"3"});
    EXPECT_EQ(wakes, 100) << "a shell gone wakes nothing";
}

TEST_F(JniCallbacksTest, ManyJavaThreadsAtOnceLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kEach = 1000;
    Call("sendFromThreads", {std::to_string(kThreads), std::to_string(kEach)});
    Step();
    ASSERT_EQ(receiver.received.size(), std::size_t{kThreads * kEach});
    // The number due next from each thread, starting at 0. Texts read "thread:number", so after
    // "3:0" the next one from thread 3 must be "3:1", whatever other threads sent in between.
    std::map<std::string, int> next;
    for (const std::string& text : receiver.received) {
        const std::string thread = text.substr(0, text.find(':'));
        EXPECT_EQ(text, thread + ":" + std::to_string(next[thread]++));
    }
    EXPECT_EQ(next.size(), std::size_t{kThreads});
    EXPECT_EQ(receiver.threads.size(), 1u);
}

TEST_F(JniCallbacksTest, AnAnswerSentLaterArrivesWhileTheLoopTurns) {
    // getPhoneInfo answers from a thread of its own after returning, as a carrier SDK does.
    std::vector<std::string> raised;
    receiver.OnMessage("OnGetPhoneInfoCallBack",
                       [&](std::string_view text) { raised.emplace_back(text); });
    EXPECT_EQ(Call("getPhoneInfo"), std::nullopt);
    ASSERT_TRUE(RunLoopUntil([&] { Step(); }, [&] { return !raised.empty(); }));
    // The result is itself JSON written as a string, hence the escaped quotes inside it.
    EXPECT_EQ(raised[0], R"({"code":0,"result":"{\"number\":\"138****0000\"}"})");
}

TEST_F(JniCallbacksTest, ANullTargetOrMethodIsRefusedInJavaAndANullTextIsEmpty) {
    EXPECT_EQ(Call("sendWithNull", {"target"}), "java.lang.IllegalArgumentException");
    EXPECT_EQ(Call("sendWithNull", {"method"}), "java.lang.IllegalArgumentException");
    EXPECT_EQ(Call("sendWithNull", {"text"}), "sent");
    Step();
    // Exactly one empty text: the two refused calls left nothing behind to be delivered.
    EXPECT_EQ(receiver.received, std::vector<std::string>{""});
}

// The host sending on its own, as it may at any time, with no bridge call of ours around it.
void JavaSendsInOrder(int count) {
    // A failed ASSERT leaves just this function, and the calling test goes on. GetEnv works
    // without attaching because the test's thread is the one that created the VM.
    JNIEnv* env = nullptr;
    ASSERT_EQ(testing_support::TestJavaVm().GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6),
              JNI_OK);
    jclass hostClass = env->FindClass("org/zephylime/zephylime/hostBridge");
    ASSERT_NE(hostClass, nullptr);
    jmethodID send =
        env->GetStaticMethodID(hostClass, "sendInOrder", "(Ljava/lang/String;)Ljava/lang/String;");
    ASSERT_NE(send, nullptr);
    jstring countText = env->NewStringUTF(std::to_string(count).c_str());
    env->CallStaticObjectMethod(hostClass, send, countText);
    ASSERT_FALSE(env->ExceptionCheck());
    // No Java caller's return frees these references, since the thread entered from native code;
    // they would last until it detaches.
    env->DeleteLocalRef(countText);
    env->DeleteLocalRef(hostClass);
}

TEST_F(JniCallbacksTest, MessagesSentWhileNoHostExistsAreDroppedAndTheNextHostReceives) {
    // Ended before the next is made: assigning over a living host would construct the second
    // beside the first, which throws.
    host.reset();
    JavaSendsInOrder(3);
    host = std::make_unique<JniHost>(log);
    host->Connect(engine);
    Step();
    EXPECT_TRUE(receiver.received.empty());

    // Counting starts at "0" again, so exactly "0" and "1" shows that none of the three earlier
    // texts turned up late.
    JavaSendsInOrder(2);
    Step();
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"0", "1"}));
}

TEST_F(JniCallbacksTest, AnEngineStartedAgainReceivesWhatTheOldOneHadNotTaken) {
    JavaSendsInOrder(2);
    engine::Engine restarted{&log};
    Receiver& again = restarted.CreateRoot("NativeBridgeManager").AddComponent<Receiver>();
    // The two texts were sent while the first engine was connected but had not stepped. They wait
    // in the host, and go to the engine connected when a frame takes them.
    host->Connect(restarted);
    Step();  // the old engine's frame hands nothing over any more
    restarted.Step(1.0f / 60);
    EXPECT_TRUE(receiver.received.empty());
    EXPECT_EQ(again.received, (std::vector<std::string>{"0", "1"}));
}

}  // namespace
}  // namespace zephyl::jni
