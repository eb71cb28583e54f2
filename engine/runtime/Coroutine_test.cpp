/*
 * Drives coroutines and invokes through whole frames and checks in which frame each one goes on.
 * Runner's routines leave a text and the frame number in a trace, so a single comparison covers
 * both order and timing. Work started between two steps carries the number of the last finished
 * frame, which is why traces begin at 0 or 1.
 */
#include "engine/runtime/Coroutine.h"

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

// A hand-driven awaitable.
struct Flag : Awaitable {
  bool ready = false;
  bool IsReady() const override { return ready; }
};

class Runner : public MonoBehaviour {
 public:
  std::vector<std::string> trace;
  void Mark(const std::string& s) { trace.push_back(s + "@" + std::to_string(Time::frameCount())); }

  IEnumerator Frames() {
    Mark("start");
    co_await NextFrame{};
    Mark("next");
    co_await NextFrame{};
    Mark("end");
  }
  IEnumerator Seconds(float s) {
    co_await WaitForSeconds{s};
    Mark("scaled");
  }
  IEnumerator Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    Mark("real");
  }
  IEnumerator EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Mark("eof");
  }
  IEnumerator Wait(const Flag& flag) {
    co_await flag;
    Mark("flag");
  }
  IEnumerator Until(const bool& condition) {
    // The condition is captured by reference, so the test can flip it after the coroutine has
    // suspended.
    co_await WaitUntil{[&condition] { return condition; }};
    Mark("until");
  }
  IEnumerator Child() {
    Mark("child");
    co_await NextFrame{};
    Mark("child done");
  }
  IEnumerator Parent() {
    co_await StartCoroutine(Child());
    Mark("parent");
  }
  IEnumerator Nested() {
    co_await Child();
    Mark("nested");
  }
  IEnumerator WaitOn(Coroutine other) {
    co_await other;
    Mark("waiter");
  }
  IEnumerator Forever() {
    for (;;) {
      co_await NextFrame{};
      Mark("tick");
    }
  }
  IEnumerator Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
  }
};

class CoroutineTest : public RuntimeTest {
 protected:
  Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(CoroutineTest, EachAwaitableResumesWhenItShould) {
  Runner* r = MakeRunner();
  Step();  // frame 1
  Flag flag;
  bool condition = false;
  r->StartCoroutine(r->Frames());
  r->StartCoroutine(r->Seconds(0.22f));
  r->StartCoroutine(r->Realtime(0.25f));
  r->StartCoroutine(r->EndOfFrame());
  r->StartCoroutine(r->Wait(flag));
  r->StartCoroutine(r->Until(condition));
  // Starting runs a routine to its first wait at once. Only Frames marks anything before waiting,
  // hence the single entry.
  EXPECT_EQ(r->trace, (std::vector<std::string>{"start@1"}));

  Time::SetTimeScale(0.5f);  // scaled waits take twice as long
  Step(0.1f);                // frame 2
  Step(0.1f);                // frame 3
  flag.ready = true;
  condition = true;
  // Real time since the start is 0.2 s in frame 3 and 0.3 s in frame 4, which passes 0.25. Scaled
  // time is 0.2 s in frame 5 and 0.25 s in frame 6, which passes 0.22. The three marks of frame 4
  // come in the order the routines were started.
  Steps(4, 0.1f);  // frames 4..7
  // Started outside a frame, the end-of-frame wait resumes in frame 2; real
  // time runs at full speed; the scaled wait needs 0.22 s at 0.05 s a frame.
  EXPECT_EQ(r->trace, (std::vector<std::string>{"start@1", "next@2", "eof@2", "end@3", "real@4", "flag@4",
                                                "until@4", "scaled@6"}));
  EXPECT_EQ(runtime().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, WaitingOnOtherCoroutines) {
  Runner* r = MakeRunner();
  // Both ways of waiting on a child are covered: a handle from StartCoroutine, and a bare
  // IEnumerator that the await itself starts. Each child runs at once, so both mark frame 0.
  r->StartCoroutine(r->Parent());
  r->StartCoroutine(r->Nested());
  Step();
  // The waiter goes on in the same frame its child ends.
  EXPECT_EQ(r->trace, (std::vector<std::string>{"child@0", "child@0", "child done@1", "parent@1", "child done@1",
                                                "nested@1"}));
}

TEST_F(CoroutineTest, StoppedCoroutinesEndAndTheirWaitersNeverResume) {
  Runner* r = MakeRunner();
  Coroutine forever = r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->WaitOn(forever));
  Steps(2);
  r->StopCoroutine(forever);
  EXPECT_TRUE(forever.stopped());
  Steps(3);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"tick@1", "tick@2"}));
  EXPECT_EQ(runtime().coroutineCount(), 1u);  // the waiter waits for ever
  // Stopping only marks the records; the step after it drops them from the runtime's list, so the
  // count is read after that step.
  r->StopAllCoroutines();
  Step();
  EXPECT_EQ(runtime().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, BehaviourStateAndCoroutines) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Forever());
  r->SetEnabled(false);  // disabling keeps them
  Steps(2);
  EXPECT_EQ(r->trace.size(), 2u);
  r->SetEnabled(true);
  r->gameObject()->SetActive(false);  // deactivating stops them
  Steps(2);
  EXPECT_EQ(r->trace.size(), 2u);
  // A refused start gives back an empty handle, which converts to false.
  EXPECT_FALSE(r->StartCoroutine(r->Forever()));
  EXPECT_TRUE(log().Contains("inactive"));

  r->gameObject()->SetActive(true);
  r->StartCoroutine(r->Forever());
  Object::Destroy(r->gameObject());  // destroying loses them
  Steps(2);
  EXPECT_EQ(runtime().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyItsCoroutine) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Throws());
  r->StartCoroutine(r->Forever());
  Steps(2);
  // The text before the colon is the object's name and the place of the throw, as
  // Runtime::LogCaught joins them.
  EXPECT_TRUE(log().Contains("runner.coroutine: broken routine"));
  EXPECT_EQ(r->trace, (std::vector<std::string>{"tick@1", "tick@2"}));
}

class Invoker : public MonoBehaviour {
 public:
  int once = 0, repeated = 0;
  Invoker() {
    // Invoke finds methods by name, so each must be registered under the text the test passes.
    RegisterMethod("Once", [this] { ++once; });
    RegisterMethod("Repeat", [this] { ++repeated; });
  }
};

TEST_F(CoroutineTest, InvokeAndInvokeRepeating) {
  auto* inv = GameObject::Create("inv")->AddComponent<Invoker>();
  // Due at 0.25, it runs in the first frame whose time has reached that, at t = 0.3.
  inv->Invoke("Once", 0.25f);
  inv->InvokeRepeating("Repeat", 0.1f, 0.2f);
  EXPECT_TRUE(inv->IsInvoking("Once"));
  Steps(2, 0.1f);  // t = 0.2
  EXPECT_EQ(inv->once, 0);
  EXPECT_EQ(inv->repeated, 1);
  Steps(3, 0.1f);  // t = 0.5
  EXPECT_EQ(inv->once, 1);
  EXPECT_EQ(inv->repeated, 3);  // 0.1, 0.3, 0.5
  EXPECT_FALSE(inv->IsInvoking("Once"));
  inv->CancelInvoke("Repeat");
  Steps(5, 0.1f);
  EXPECT_EQ(inv->repeated, 3);
  // A name that was not registered is accepted here and reported only when it falls due.
  inv->Invoke("Nope", 0.0f);
  Step();
  EXPECT_TRUE(log().Contains("couldn't be called"));
}

}  // namespace
}  // namespace engine
