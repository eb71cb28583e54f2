/*
 * Pins down the dispatcher's contract: one registration per handler and kind, the effect of list
 * changes made during a dispatch, nesting, exceptions, bound handlers and keyed data. Most tests
 * register handlers from Note, raise a kind through Dispatch and compare the names gathered in
 * calls, which records both which handlers ran and in what order.
 */
#include "game/ui/kit/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class EventDispatcherTest : public engine::RuntimeTest {
 public:
  EventDispatcher& dispatcher() {
    // Created on first use and then kept for the whole test, so listeners stay registered from one
    // step to the next unless the test removes them.
    if (dispatcher_ == nullptr) dispatcher_ = engine::GameObject::Create("D")->AddComponent<EventDispatcher>();
    return *dispatcher_;
  }
  // The handler holds a pointer to the fixture and its own copy of the name. Copies of one handler
  // count as equal, which the registration test relies on when it adds the same one twice.
  UiEventHandler Note(std::string name) {
    return UiEventHandler([this, name](const UiEvent&) { calls.push_back(name); });
  }
  void Dispatch(std::string_view kind = UiEventKind::Click) { dispatcher().Raise(kind); }

  std::vector<std::string> calls;
  EventDispatcher* dispatcher_ = nullptr;
};

class Target : public engine::MonoBehaviour {
 public:
  // Records the sender instead of a name, so a test can check which object raised the event.
  void OnClick(const UiEvent& e) { senders.push_back(e.GetSender()); }
  std::vector<engine::Object*> senders;
};

TEST_F(EventDispatcherTest, RegistersEachHandlerOncePerKind) {
  UiEventHandler a = Note("a");
  dispatcher().AddListener(UiEventKind::Click, a);
  dispatcher().AddListener(UiEventKind::Click, a);
  dispatcher().AddListener(UiEventKind::Press, a);
  EXPECT_EQ(dispatcher().GetListenerCount(UiEventKind::Click), 1);
  EXPECT_EQ(dispatcher().GetListenerCount(UiEventKind::Press), 1);

  // An unknown handler and a kind without a list both give false, by different early returns.
  EXPECT_FALSE(dispatcher().RemoveListener(UiEventKind::Click, Note("never added")));
  EXPECT_FALSE(dispatcher().RemoveListener(UiEventKind::Drag, a));
  EXPECT_TRUE(dispatcher().RemoveListener(UiEventKind::Click, a));
  EXPECT_EQ(dispatcher().GetListenerCount(UiEventKind::Press), 1);  // only the given kind lost it

  dispatcher().AddListener(UiEventKind::Click, a);
  // The kind's list stays in the map but is empty, so the dispatch, HasListeners and the count
  // below all go through the empty-list case.
  dispatcher().RemoveAllListeners(UiEventKind::Click);
  Dispatch();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(dispatcher().HasListeners(UiEventKind::Click));
  EXPECT_EQ(dispatcher().GetListenerCount(UiEventKind::Click), 0);
}

TEST_F(EventDispatcherTest, ChangesMadeByARunningHandlerTakeEffectInThatDispatch) {
  struct Case {
    const char* name;
    // What handler "a" does while it runs (this test, a's own handle).
    std::function<void(EventDispatcherTest&, const UiEventHandler&)> duringA;
    std::vector<std::string> first;
    std::vector<std::string> second;
  };
  // Each list starts as a, b, c. When a removes itself at index 0, b moves to 0 and the next
  // index, 1, finds c. When a appends d, the list has four entries and index 3 reaches it. When a
  // empties the list, index 1 is already past the end.
  const Case cases[] = {
      {"a removes itself: b is skipped once",
       [](EventDispatcherTest& t, const UiEventHandler& self) { t.dispatcher().RemoveListener(UiEventKind::Click, self); },
       {"a", "c"},
       {"b", "c"}},
      {"a adds d: d runs at once",
       [](EventDispatcherTest& t, const UiEventHandler&) { t.dispatcher().AddListener(UiEventKind::Click, t.Note("d")); },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"a empties the list: the dispatch ends",
       [](EventDispatcherTest& t, const UiEventHandler&) { t.dispatcher().RemoveAllListeners(UiEventKind::Click); },
       {"a"},
       {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    // The dispatcher outlives each case. The previous handler refers to that round's local flag,
    // so it must be gone before the next dispatch.
    dispatcher().RemoveAllListeners(UiEventKind::Click);
    // A handler cannot name itself while it is being built. The shared slot is filled afterwards
    // and lets the lambda pass on a handler equal to the registered one.
    auto self = std::make_shared<UiEventHandler>();
    // Limits the change to the first dispatch, so the second shows the list it left behind.
    // Without it, the second dispatch would append another d.
    bool once = false;
    *self = UiEventHandler([this, &c, self, &once](const UiEvent&) {
      calls.push_back("a");
      if (!once) {
        once = true;
        c.duringA(*this, *self);
      }
    });
    dispatcher().AddListener(UiEventKind::Click, *self);
    dispatcher().AddListener(UiEventKind::Click, Note("b"));
    dispatcher().AddListener(UiEventKind::Click, Note("c"));
    Dispatch();
    EXPECT_EQ(calls, c.first) << c.name;
    calls.clear();
    // The same list is raised again without registering anything, which shows that b was skipped
    // only once and is still there.
    Dispatch();
    EXPECT_EQ(calls, c.second) << c.name;
    *self = UiEventHandler();  // break the handler's hold on itself
  }
}

TEST_F(EventDispatcherTest, NestedDispatchRunsToItsEndFirst) {
  dispatcher().AddListener(UiEventKind::Click, UiEventHandler([this](const UiEvent&) {
                             calls.push_back("click");
                             // Raises another kind from inside a handler. The inner loop has its
                             // own index, so the outer one carries on where it was.
                             Dispatch(UiEventKind::Press);
                             calls.push_back("click done");
                           }));
  dispatcher().AddListener(UiEventKind::Press, Note("press"));
  Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "press", "click done"}));
}

TEST_F(EventDispatcherTest, HandlerThatThrowsEndsTheDispatch) {
  dispatcher().AddListener(UiEventKind::Click, UiEventHandler([](const UiEvent&) { throw std::runtime_error("x"); }));
  dispatcher().AddListener(UiEventKind::Click, Note("after"));
  EXPECT_THROW(Dispatch(), std::runtime_error);
  // The second handler must not have run: the exception leaves the dispatch loop at index 0.
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, BoundHandlersCompareByObjectAndMethod) {
  auto* target = engine::GameObject::Create("T")->AddComponent<Target>();
  dispatcher().AddListener(UiEventKind::Click, UiEventHandler::Bind(target, &Target::OnClick));
  dispatcher().AddListener(UiEventKind::Click, UiEventHandler::Bind(target, &Target::OnClick));
  // Two handlers bound separately to the same object and method are equal, so the second is not
  // added.
  EXPECT_EQ(dispatcher().GetListenerCount(UiEventKind::Click), 1);
  Dispatch();
  ASSERT_EQ(target->senders.size(), 1u);
  EXPECT_EQ(target->senders[0], static_cast<engine::Object*>(&dispatcher()));
  // Built again from the same pair, it removes the registered one.
  EXPECT_TRUE(dispatcher().RemoveListener(UiEventKind::Click, UiEventHandler::Bind(target, &Target::OnClick)));

  // A bound handler whose object was destroyed is skipped, the next one runs.
  dispatcher().AddListener(UiEventKind::Click, UiEventHandler::Bind(target, &Target::OnClick));
  dispatcher().AddListener(UiEventKind::Click, Note("next"));
  // Destroyed at once rather than at a later step, so the dispatch below already meets a bound
  // handler without its object.
  engine::Object::DestroyImmediate(target->gameObject());
  Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
}

TEST_F(EventDispatcherTest, KeyedDataReadsBackOrDefaults) {
  // Absent keys give the type's default: 0 for a number and null for a pointer.
  EXPECT_EQ(dispatcher().GetData<int32_t>("id"), 0);
  EXPECT_EQ(dispatcher().GetData<EventDispatcher*>("ref"), nullptr);
  dispatcher().SetData("id", int32_t{7});
  dispatcher().SetData("id", int32_t{9});
  EXPECT_EQ(dispatcher().GetData<int32_t>("id"), 9);
  // The cast needs the exact stored type; an int32_t is not converted to float.
  EXPECT_THROW(dispatcher().GetData<float>("id"), std::bad_any_cast);
  EXPECT_TRUE(dispatcher().RemoveData("id"));
  EXPECT_FALSE(dispatcher().RemoveData("id"));
}

}  // namespace
}  // namespace game
