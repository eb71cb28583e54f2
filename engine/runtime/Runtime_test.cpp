#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class FixedCounter : public MonoBehaviour {
 public:
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

TEST_F(RuntimeTest, TimeScalingAndTheDeltaCap) {
  struct Case {
    float delta;
    float scale;
    float expectDelta;
    float expectUnscaled;
  };
  const Case cases[] = {
      {0.1f, 1.0f, 0.1f, 0.1f},
      {0.1f, 2.0f, 0.2f, 0.1f},
      {0.1f, 0.0f, 0.0f, 0.1f},
      {1.0f, 1.0f, 1.0f / 3.0f, 1.0f},  // capped by maximumDeltaTime
      {-1.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Time::SetTimeScale(c.scale);
    const float before = Time::time();
    const float realBefore = Time::realtimeSinceStartup();
    Step(c.delta);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectDelta) << c.delta << " x" << c.scale;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.expectUnscaled);
    EXPECT_NEAR(Time::time() - before, c.expectDelta, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, c.expectUnscaled, 1e-6);
  }
  EXPECT_EQ(Time::frameCount(), 5);
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(RuntimeTest, FixedStepsCatchUpWithScaledTime) {
  auto* counter = GameObject::Create("f")->AddComponent<FixedCounter>();
  Step(0.0f);  // Start
  Time::SetFixedDeltaTime(0.02f);
  Step(0.1f);
  EXPECT_EQ(counter->fixed, 5);
  Time::SetTimeScale(0.5f);
  Step(0.1f);
  EXPECT_EQ(counter->fixed, 7);  // 0.05 s more: two more steps, 0.01 s left over
  Time::SetTimeScale(0.0f);
  Step(0.1f);
  EXPECT_EQ(counter->fixed, 7);
}

TEST_F(RuntimeTest, InjectedClocks) {
  double now = 100.0;
  runtime().SetRealtimeSource([&] { return now; });
  now = 101.5;
  Step(0.01f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 101.5f);

  WallClock::SetFixedUtcMillis(1'700'000'000'123);
  WallClock::SetLocalOffsetSeconds(9 * 3600);
  EXPECT_EQ(WallClock::UtcNowMillis(), 1'700'000'000'123);
  EXPECT_EQ(WallClock::LocalNowMillis(), 1'700'000'000'123 + 9 * 3600 * 1000LL);
  WallClock::AdvanceMillis(877);
  EXPECT_EQ(WallClock::UtcNowMillis(), 1'700'000'001'000);
}

TEST_F(RuntimeTest, QuitIsHonouredAfterTheFrame) {
  EXPECT_TRUE(Application::isPlaying());
  Application::Quit();
  EXPECT_TRUE(runtime().quitRequested());
  Application::ClearQuitRequest();
}

struct CountingPump : FramePump {
  int pumps = 0;
  void Pump() override { ++pumps; }
};

TEST_F(RuntimeTest, FramePumpsRunOncePerFrame) {
  CountingPump pump;
  FramePumps::Add(&pump);
  FramePumps::Add(&pump);  // once only
  Steps(3);
  FramePumps::Remove(&pump);
  Step();
  EXPECT_EQ(pump.pumps, 3);
}

TEST_F(RuntimeTest, SceneLoadsKeepPersistentObjects) {
  int builds = 0;
  std::vector<std::string> loaded;
  SceneManager::RegisterScene(0, "Boot", [&] { GameObject::Create("boot-thing"); });
  SceneManager::RegisterScene(2, "Main", [&] {
    ++builds;
    GameObject::Create("main-thing");
  });
  SceneManager::AddSceneLoadedListener([&](const Scene& s) { loaded.push_back(s.name); });

  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keptChild = GameObject::Create("kept-child", keeper->transform());
  Object::DontDestroyOnLoad(keptChild);  // keeps its root
  Ref<GameObject> bootThing(GameObject::Find("boot-thing"));

  // During a frame the load waits for the end of the frame.
  class Loader : public MonoBehaviour {
   public:
    void Update() override {
      if (done) return;
      done = true;
      SceneManager::LoadScene(2);
      seenDuringFrame = GameObject::Find("boot-thing") != nullptr;
    }
    bool done = false;
    bool seenDuringFrame = false;
  };
  auto* loader = keeper->AddComponent<Loader>();
  Step();
  EXPECT_TRUE(loader->seenDuringFrame);
  EXPECT_FALSE(bootThing);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("kept-child"), nullptr);
  EXPECT_NE(GameObject::Find("main-thing"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Main"}));

  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_TRUE(log().Contains("Nowhere"));

  auto op = SceneManager::LoadSceneAsync("Boot");
  EXPECT_FALSE(op->isDone());
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

// Logs its name at each Update it runs; sleeps when told, and wakes another
// in its own Update when given one.
class Sleeper : public MonoBehaviour {
 public:
  std::vector<std::string>* calls = nullptr;
  bool sleepNext = false;
  MonoBehaviour* wakes = nullptr;
  void Update() override {
    calls->push_back(name());
    if (wakes != nullptr) {
      wakes->WakeHook(Hook::Update);
      wakes = nullptr;
    }
    if (sleepNext) {
      sleepNext = false;
      SleepHook(Hook::Update);
    }
  }
};

// Sleepers "a", "b" and "c", in that order, logging into `calls`.
std::vector<Sleeper*> ThreeSleepers(std::vector<std::string>& calls) {
  std::vector<Sleeper*> s;
  for (const char* n : {"a", "b", "c"}) {
    s.push_back(GameObject::Create(n)->AddComponent<Sleeper>());
    s.back()->calls = &calls;
  }
  return s;
}

TEST_F(RuntimeTest, ASleepingUpdateIsLeftOutUntilWokenAtItsPlace) {
  // Woken from the walk before its place it runs in the same walk; after
  // it, from the next frame on. Either way it keeps its place in add order.
  struct Case {
    const char* waker;
    std::vector<std::string> frameOfWaking;
  };
  const Case cases[] = {
      {"a", {"a", "b", "c"}},
      {"c", {"a", "c"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    std::vector<Sleeper*> s = ThreeSleepers(calls);
    Step();
    s[1]->sleepNext = true;
    Step();
    calls.clear();
    Steps(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c"})) << c.waker;
    EXPECT_TRUE(s[1]->hookSleeping(MonoBehaviour::Hook::Update));
    calls.clear();
    (c.waker[0] == 'a' ? s[0] : s[2])->wakes = s[1];
    Step();
    EXPECT_EQ(calls, c.frameOfWaking) << c.waker;
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"})) << c.waker;
    // Asleep and awake again within one walk: once in the walk, not twice.
    s[1]->sleepNext = true;
    s[2]->wakes = s[1];
    calls.clear();
    Steps(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"})) << c.waker;
    for (Sleeper* each : s) Object::DestroyImmediate(each->gameObject());
  }
}

// A switched-off behaviour leaves the walks; enabled again, from the walk of
// another before its place or after it, it is back at its place, once.
TEST_F(RuntimeTest, ASwitchedOffBehaviourIsLeftOutAndComesBackAtItsPlace) {
  std::vector<std::string> calls;
  std::vector<Sleeper*> s = ThreeSleepers(calls);
  Step();
  s[1]->SetEnabled(false);
  calls.clear();
  Steps(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c"}));
  s[1]->SetEnabled(true);
  s[1]->SetEnabled(true);
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  // Off and on again within one frame, and its object switched off and on.
  s[1]->SetEnabled(false);
  s[1]->SetEnabled(true);
  s[2]->gameObject()->SetActive(false);
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  s[2]->gameObject()->SetActive(true);
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

class MoveWatcher : public MonoBehaviour {
 public:
  Ref<Transform> watched;
  int follows = 0;
  void LateUpdate() override {
    ++follows;
    if (Transform* t = watched.Get()) {
      t->localToWorldMatrix();
      SleepHook(Hook::LateUpdate);
      WakeHookWhenMoved(Hook::LateUpdate, t);
    }
  }
};

TEST_F(RuntimeTest, ASleepingHookWakesWhenItsTransformOrAParentMoves) {
  GameObject* root = GameObject::Create("root");
  GameObject* anchor = GameObject::Create("anchor", root->transform());
  GameObject* other = GameObject::Create("other");
  auto* watcher = GameObject::Create("watcher")->AddComponent<MoveWatcher>();
  watcher->watched = anchor->transform();
  Steps(3);
  EXPECT_EQ(watcher->follows, 1);
  other->transform()->SetPosition({1.0f, 0.0f, 0.0f});
  anchor->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});  // no change
  Steps(2);
  EXPECT_EQ(watcher->follows, 1);
  root->transform()->SetPosition({0.0f, 2.0f, 0.0f});
  Steps(2);
  EXPECT_EQ(watcher->follows, 2);
  anchor->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  Step();
  EXPECT_EQ(watcher->follows, 3);
  // A watcher gone first, then its transform moving, or the transform gone.
  Object::DestroyImmediate(watcher->gameObject());
  root->transform()->SetPosition({3.0f, 0.0f, 0.0f});
  Step();
  auto* second = GameObject::Create("second")->AddComponent<MoveWatcher>();
  second->watched = anchor->transform();
  Steps(2);
  Object::DestroyImmediate(root);
  Steps(2);
  EXPECT_FALSE(second->watched);
}

class ChangeWatcher : public MonoBehaviour {
 public:
  Ref<Transform> watched;
  uint8_t changes = 0;
  int follows = 0;
  void LateUpdate() override {
    ++follows;
    SleepHook(Hook::LateUpdate);
    WakeHookWhenChanged(Hook::LateUpdate, watched.Get(), changes);
  }
};

// A watch of the transform's own values wakes at a change of the kinds it
// names only, never at a move of a parent.
TEST_F(RuntimeTest, ASleepingHookWakesAtAChangeOfTheKindsItWaitsFor) {
  struct Case {
    const char* what;
    uint8_t changes;
    std::function<void(Transform& own, Transform& parent, Transform& other)> change;
    bool wakes;
  };
  const uint8_t place = Transform::kPositionChanged | Transform::kParentChanged;
  const uint8_t shape = Transform::kRotationChanged | Transform::kScaleChanged;
  const Case cases[] = {
      {"moved", place, [](Transform& t, Transform&, Transform&) { t.SetLocalPosition({1, 0, 0}); }, true},
      {"set to where it is", place, [](Transform& t, Transform&, Transform&) { t.SetLocalPosition({}); }, false},
      {"its parent moved", place, [](Transform&, Transform& p, Transform&) { p.SetLocalPosition({1, 0, 0}); },
       false},
      {"turned, not watched", place,
       [](Transform& t, Transform&, Transform&) { t.SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, false},
      {"moved to another parent", place,
       [](Transform& t, Transform&, Transform& o) { t.SetParent(&o, false); }, true},
      {"turned", shape, [](Transform& t, Transform&, Transform&) { t.SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
       true},
      {"grew", shape, [](Transform& t, Transform&, Transform&) { t.SetLocalScale({2, 2, 2}); }, true},
      {"moved, not watched", shape, [](Transform& t, Transform&, Transform&) { t.SetLocalPosition({1, 0, 0}); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("parent");
    GameObject* own = GameObject::Create("own", parent->transform());
    GameObject* other = GameObject::Create("other");
    auto* watcher = GameObject::Create("watcher")->AddComponent<ChangeWatcher>();
    watcher->watched = own->transform();
    watcher->changes = c.changes;
    Steps(2);
    ASSERT_EQ(watcher->follows, 1);
    c.change(*own->transform(), *parent->transform(), *other->transform());
    Steps(2);
    EXPECT_EQ(watcher->follows, c.wakes ? 2 : 1);
    for (GameObject* o : {watcher->gameObject(), parent, other}) Object::DestroyImmediate(o);
  }
}

// Two watches of one transform wake apart, each at its own kind, and each
// wakes again after watching anew (the woken entries are reused).
TEST_F(RuntimeTest, WatchesOfOneTransformWakeEachAtItsOwnKindAgainAndAgain) {
  GameObject* own = GameObject::Create("own");
  auto* placeWatch = GameObject::Create("place")->AddComponent<ChangeWatcher>();
  auto* shapeWatch = GameObject::Create("shape")->AddComponent<ChangeWatcher>();
  placeWatch->watched = shapeWatch->watched = own->transform();
  placeWatch->changes = Transform::kPositionChanged;
  shapeWatch->changes = Transform::kRotationChanged;
  Steps(2);
  const std::function<void()> changes[] = {
      [&] { own->transform()->SetLocalPosition({1, 0, 0}); },
      [&] { own->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0)); },
      [&] { own->transform()->SetLocalPosition({2, 0, 0}); },
      [&] { own->transform()->SetLocalPosition({3, 0, 0}); },
      [&] { own->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0)); },
  };
  const int placeFollows[] = {2, 2, 3, 4, 4};
  const int shapeFollows[] = {1, 2, 2, 2, 3};
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    Steps(2);
    EXPECT_EQ(placeWatch->follows, placeFollows[i]);
    EXPECT_EQ(shapeWatch->follows, shapeFollows[i]);
  }
  for (GameObject* o : {own, placeWatch->gameObject(), shapeWatch->gameObject()}) Object::DestroyImmediate(o);
}

std::vector<std::string> ObjectNames() {
  std::vector<std::string> names;
  for (const GameObject* go : GameObject::All()) names.push_back(go->name());
  return names;
}

TEST_F(RuntimeTest, FreedObjectsLeaveTheOthersInCreationOrder) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 8; ++i) made.push_back(GameObject::Create(i % 2 == 0 ? "even" : "odd"));
  GameObject::Create("child", made[7]->transform());
  // One hole, read at once; then enough at once to close them on the way.
  Object::DestroyImmediate(made[0]);
  EXPECT_EQ(GameObject::Find("even"), made[2]);
  EXPECT_EQ(runtime().objectCount(), 8u);
  for (int i : {7, 3, 2, 5, 4}) Object::DestroyImmediate(made[i]);
  EXPECT_EQ(runtime().objectCount(), 2u);
  GameObject::Create("late");
  EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"odd", "even", "late"}));
  EXPECT_EQ(GameObject::Find("odd"), made[1]);
}

// At the runtime's end, each goes in creation order, even when one reads the

class PauseHeard : public MonoBehaviour {
 public:
  std::vector<int>* log = nullptr;
  int id = 0;
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationPause(bool) override { log->push_back(id); }
};

// Behaviours destroyed in any order, a few or most at once, leave the others
// hearing the runtime's messages in add order, counted and stepped, and
// those added later after them.
TEST_F(RuntimeTest, DestroyedBehavioursLeaveTheOthersInAddOrder) {
  std::vector<int> heard;
  std::vector<PauseHeard*> made;
  const auto add = [&](int id) {
    auto* b = GameObject::Create("b")->AddComponent<PauseHeard>();
    b->log = &heard;
    b->id = id;
    made.push_back(b);
  };
  for (int i = 0; i < 10; ++i) add(i);
  const size_t others = runtime().behaviourCount() - 10;
  runtime().Step(0.1f);
  struct Case {
    std::vector<int> destroyed;
    std::vector<int> heard;
  };
  const std::vector<Case> cases = {
      {{4}, {0, 1, 2, 3, 5, 6, 7, 8, 9}},
      {{9, 0, 7, 2, 5}, {1, 3, 6, 8}},  // past half: the list is closed up
      {{6}, {1, 3, 8, 10, 11}},         // after two added
  };
  for (const Case& c : cases) {
    if (c.heard.size() == 5) {
      add(10);
      add(11);
    }
    for (int i : c.destroyed) Object::DestroyImmediate(made[static_cast<size_t>(i)]->gameObject());
    heard.clear();
    runtime().SendApplicationPause(true);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(runtime().behaviourCount(), others + c.heard.size());
    runtime().Step(0.1f);
    for (int i : c.heard) EXPECT_GT(made[static_cast<size_t>(i)]->updates, 0) << i;
  }
}
// order (and so closes the holes) while it goes.
class FindsOnDestroy : public MonoBehaviour {
 public:
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  void OnDestroy() override { Seen().push_back(name() + (GameObject::Find("last") != nullptr ? "+" : "-")); }
};

TEST(RuntimeEndTest, DestroysEveryRootInCreationOrderWhileTheOrderIsRead) {
  FindsOnDestroy::Seen().clear();
  {
    Runtime runtime;
    // The first root's children leave holes enough that closing them moves
    // every later object.
    Transform* first = GameObject::Create("a")->AddComponent<FindsOnDestroy>()->transform();
    for (const char* name : {"a1", "a2", "a3"}) GameObject::Create(name, first);
    for (const char* name : {"b", "c", "last"}) GameObject::Create(name)->AddComponent<FindsOnDestroy>();
  }
  EXPECT_EQ(FindsOnDestroy::Seen(), (std::vector<std::string>{"a+", "b+", "c+", "last+"}));
}

}  // namespace
}  // namespace engine
