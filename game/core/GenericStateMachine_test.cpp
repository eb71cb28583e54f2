/*
 * Drives a machine of recording states and compares the event log with the expected order of
 * callbacks and hooks. The fixture registers A and B, each with one callback per phase beside its
 * overridden hooks, and leaves C free for tests that need another key. Events are written as key
 * and step, such as "0.enter" for A's enter callback. Frame advances engine time and then updates
 * the machine, while a direct ChangeState acts at once.
 */
#include "game/core/GenericStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/RuntimeFixture.h"

namespace game {
namespace {

enum class Key : int32_t { A = 0, B = 1, C = 2, Missing = 9 };

// A derived state that records its hooks next to the callbacks.
class HookState : public GenericState<Key> {
 public:
  explicit HookState(std::vector<std::string>* events) : events_(events) {}
  void OnEnter() override { events_->push_back(Name() + ".OnEnter"); }
  void OnUpdate() override { events_->push_back(Name() + ".OnUpdate"); }
  void OnExit() override { events_->push_back(Name() + ".OnExit"); }
  // Key here is the inherited field, which hides the enumeration of the same name. AddState sets
  // it after construction, so the constructor could not work out the name yet.
  std::string Name() const { return std::to_string(static_cast<int>(Key)); }

 private:
  // Not owned; the log must outlive every change and update of the machine.
  std::vector<std::string>* events_;
};

class GenericStateMachineTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    for (Key key : {Key::A, Key::B}) {
      machine_.AddState(key, std::make_unique<HookState>(&events_));
      State* state = machine_.GetState(key);
      std::string name = std::to_string(static_cast<int>(key));
      // The name is captured by value because the loop's variable is gone by the time the callback
      // runs.
      state->AddEnterCallback(StateEnterCallback([this, name] { events_.push_back(name + ".enter"); }));
      state->AddUpdateCallback(StateUpdateCallback([this, name] { events_.push_back(name + ".update"); }));
      state->AddExitCallback(StateExitCallback([this, name] { events_.push_back(name + ".exit"); }));
    }
  }
  // One frame of `dt` seconds, then one machine step.
  void Frame(float dt) {
    // Engine time moves first, since the state's Update adds the current delta time to Elapsed.
    Step(dt);
    machine_.Update();
  }

  using State = GenericState<Key>;
  // Declared before events_ and so destroyed after it. Destroying the machine exits no state, so
  // nothing is logged at that point; a state's destructor must not log either.
  GenericStateMachine<Key> machine_;
  std::vector<std::string> events_;
};

TEST_F(GenericStateMachineTest, EntersUpdatesAndExitsInOrder) {
  machine_.Update();  // nothing before the first change
  EXPECT_TRUE(events_.empty());

  machine_.ChangeState(Key::A);
  EXPECT_EQ(machine_.PreviousState(), nullptr);
  Frame(0.1f);
  machine_.ChangeState(Key::B);
  // In each phase the attached callbacks run before the hook, and the old state has fully exited
  // before the new one enters.
  EXPECT_EQ(events_, (std::vector<std::string>{"0.enter", "0.OnEnter", "0.update", "0.OnUpdate", "0.exit",
                                               "0.OnExit", "1.enter", "1.OnEnter"}));
  EXPECT_EQ(machine_.PreviousState(), machine_.GetState(Key::A));
  EXPECT_TRUE(machine_.IsInState(Key::B));
  EXPECT_FALSE(machine_.IsInState(Key::Missing));

  // An unregistered key changes nothing and runs nothing.
  events_.clear();
  machine_.ChangeState(Key::Missing);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(machine_.IsCurrentState(machine_.GetState(Key::B)));

  // Changing to the current key exits and re-enters, restarting Elapsed.
  Frame(0.5f);
  events_.clear();
  machine_.ChangeState(Key::B);
  EXPECT_EQ(events_, (std::vector<std::string>{"1.exit", "1.OnExit", "1.enter", "1.OnEnter"}));
  // On a re-entry the state becomes its own predecessor, so the earlier previous state (A) is
  // forgotten.
  EXPECT_EQ(machine_.PreviousState(), machine_.CurrentState());
  EXPECT_EQ(machine_.CurrentState()->Elapsed, 0.0f);
}

TEST_F(GenericStateMachineTest, ChangeFromInsideEnterCompletesFirst) {
  machine_.GetState(Key::A)->AddEnterCallback(StateEnterCallback([this] { machine_.ChangeState(Key::B); }));
  machine_.ChangeState(Key::A);
  // ChangeState makes A current before entering it, so the nested change finds A and exits it
  // properly. B enters completely, then the outer Enter resumes and runs A's OnEnter last,
  // although B is already current.
  EXPECT_EQ(events_, (std::vector<std::string>{"0.enter", "0.exit", "0.OnExit", "1.enter", "1.OnEnter",
                                               "0.OnEnter"}));
  EXPECT_TRUE(machine_.IsInState(Key::B));
  EXPECT_EQ(machine_.PreviousState(), machine_.GetState(Key::A));
}

TEST_F(GenericStateMachineTest, TimedTransitionFiresAfterItsDuration) {
  State* a = machine_.GetState(Key::A);
  a->TimedTransition = true;
  a->Duration = 1.0f;
  a->NextState = machine_.GetState(Key::B);
  machine_.ChangeState(Key::A);
  // 0.25 is exact in binary, so four frames add up to exactly 1.0 and meet the >= test; after
  // three, Elapsed is 0.75 and A stays.
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_TRUE(machine_.IsInState(Key::A));
  events_.clear();
  Frame(0.25f);  // Elapsed reaches Duration: the change runs instead of the update
  EXPECT_EQ(events_, (std::vector<std::string>{"0.exit", "0.OnExit", "1.enter", "1.OnEnter"}));

  // A next state that is the state itself re-enters it every Duration.
  State* b = machine_.GetState(Key::B);
  b->TimedTransition = true;
  // With a zero duration every update fires the transition, so B's update callbacks and OnUpdate
  // no longer run.
  b->Duration = 0.0f;
  b->NextState = b;
  events_.clear();
  Frame(0.25f);
  EXPECT_EQ(events_, (std::vector<std::string>{"1.exit", "1.OnExit", "1.enter", "1.OnEnter"}));
}

TEST_F(GenericStateMachineTest, TimedTransitionWithoutReachableNextStateStopsUpdates) {
  State* a = machine_.GetState(Key::A);
  a->TimedTransition = true;
  a->Duration = 0.2f;
  machine_.ChangeState(Key::A);
  events_.clear();
  Frame(0.1f);
  EXPECT_EQ(events_, (std::vector<std::string>{"0.update", "0.OnUpdate"}));
  events_.clear();
  // Elapsed reaches 0.2 here. From then on Update returns early in each frame, before the update
  // callbacks, yet Elapsed keeps growing.
  Frame(0.1f);  // no next state: nothing runs
  Frame(0.1f);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(machine_.IsInState(Key::A));

  // A next state whose key is not registered here: the change is retried, quietly.
  State stray(nullptr, Key::C);
  // Only the key of the next state is used: the machine looks up C, finds no entry and returns
  // before exiting A. NextState is not owned, so the local object has to last through the frame.
  a->NextState = &stray;
  Frame(0.1f);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(machine_.IsInState(Key::A));
  // Four frames of 0.1 s since A was entered; the failed changes did not reset the count.
  EXPECT_NEAR(a->Elapsed, 0.4f, 1e-6f);
}

struct Owner {
  std::vector<std::string> calls;
  void First() { calls.push_back("first"); }
  void Second() { calls.push_back("second"); }
};

TEST_F(GenericStateMachineTest, CallbacksRunInOrderAndRemoveTheLastOccurrence) {
  Owner owner;
  machine_.CreateState(Key::C);
  State* c = machine_.GetState(Key::C);
  auto first = StateEnterCallback::Bind<&Owner::First>(&owner);
  auto second = StateEnterCallback::Bind<&Owner::Second>(&owner);
  c->AddEnterCallback(first);
  c->AddEnterCallback(second);
  c->AddEnterCallback(first);
  // The list was first, second, first. Dropping the last occurrence leaves first, second; dropping
  // the earliest would have left second, first.
  c->RemoveEnterCallback(StateEnterCallback::Bind<&Owner::First>(&owner));  // equal by target and method
  // A wrapped function gets an identity of its own, so this callback equals nothing in the list.
  c->RemoveEnterCallback(StateEnterCallback([] {}));                         // not present: nothing
  machine_.ChangeState(Key::C);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(c->Machine(), &machine_);
}

TEST_F(GenericStateMachineTest, RegistrationRules) {
  EXPECT_THROW(machine_.CreateState(Key::A), std::invalid_argument);
  // The null check throws before anything is stored, so C is still free for the next line.
  EXPECT_THROW(machine_.AddState(Key::C, nullptr), engine::MissingReference);
  machine_.PutState(Key::C, nullptr);
  machine_.ChangeState(Key::A);
  machine_.ChangeState(Key::C);  // an empty entry only logs
  EXPECT_TRUE(machine_.IsInState(Key::A));
  EXPECT_EQ(machine_.GetState(Key::Missing), nullptr);
}

}  // namespace
}  // namespace game
