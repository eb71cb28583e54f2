#pragma once
// One state of a GenericStateMachine: enter, update and exit callbacks that an
// owner attaches, three hooks a derived state overrides, and an optional timed
// transition to another state after a number of seconds.
//
// Include GenericStateMachine.h to use it; this header pulls it in at its end.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class TKey>
class GenericStateMachine;

// A procedure without arguments, comparable so that it can be removed again.
// Bound to a method of a target object (`Bind<&Owner::Method>(owner)`), two
// callbacks are equal when they bind the same method of the same object;
// wrapping a function gives a callback equal only to its own copies. The tag
// makes enter, update and exit callbacks three distinct types.
template <class Tag>
class StateCallback {
 public:
  StateCallback() = default;
  explicit StateCallback(std::function<void()> function)
      : function_(std::move(function)), identity_(std::make_shared<char>()) {}

  template <auto Method, class Owner>
  static StateCallback Bind(Owner* target) {
    StateCallback callback;
    callback.function_ = [target] { (target->*Method)(); };
    callback.target_ = target;
    callback.method_ = &MethodId<Method>::id;
    return callback;
  }

  void operator()() const {
    if (function_) function_();
  }
  explicit operator bool() const { return static_cast<bool>(function_); }

  friend bool operator==(const StateCallback& a, const StateCallback& b) {
    return a.target_ == b.target_ && a.method_ == b.method_ && a.identity_ == b.identity_;
  }

 private:
  template <auto Method>
  struct MethodId {
    static constexpr char id = 0;
  };

  std::function<void()> function_;
  const void* target_ = nullptr;
  const void* method_ = nullptr;
  std::shared_ptr<char> identity_;
};

struct StateEnterTag;
struct StateUpdateTag;
struct StateExitTag;
using StateEnterCallback = StateCallback<StateEnterTag>;
using StateUpdateCallback = StateCallback<StateUpdateTag>;
using StateExitCallback = StateCallback<StateExitTag>;

// A list of callbacks run as one chained value: adding appends, removing takes
// out the last occurrence, running calls each in the order added. A run works
// on the list as it was when the run began, so a callback may add or remove
// callbacks of its own list.
template <class Callback>
class StateCallbackList {
 public:
  void Add(const Callback& callback) {
    auto next = std::make_shared<std::vector<Callback>>(list_ ? *list_ : std::vector<Callback>{});
    next->push_back(callback);
    list_ = std::move(next);
  }
  void Remove(const Callback& callback) {
    if (!list_) return;
    auto it = std::find(list_->rbegin(), list_->rend(), callback);
    if (it == list_->rend()) return;
    auto next = std::make_shared<std::vector<Callback>>(*list_);
    next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
    list_ = next->empty() ? nullptr : std::move(next);
  }
  bool empty() const { return !list_; }
  size_t size() const { return list_ ? list_->size() : 0; }
  void Run() const {
    std::shared_ptr<const std::vector<Callback>> snapshot = list_;
    if (!snapshot) return;
    for (const Callback& callback : *snapshot) callback();
  }

 private:
  std::shared_ptr<const std::vector<Callback>> list_;
};

template <class TKey>
class GenericState {
  static_assert((std::is_enum_v<TKey> || std::is_integral_v<TKey>) && sizeof(TKey) == 4,
                "state keys are 32-bit enumerations");

 public:
  using MachineType = GenericStateMachine<TKey>;

  GenericState() = default;
  GenericState(MachineType* machine, TKey key) : Key(key), machine_(machine) {}
  virtual ~GenericState() = default;
  GenericState(const GenericState&) = delete;
  GenericState& operator=(const GenericState&) = delete;

  void AddEnterCallback(const StateEnterCallback& callback) { EnterCallbacks.Add(callback); }
  void RemoveEnterCallback(const StateEnterCallback& callback) { EnterCallbacks.Remove(callback); }
  void AddUpdateCallback(const StateUpdateCallback& callback) { UpdateCallbacks.Add(callback); }
  void RemoveUpdateCallback(const StateUpdateCallback& callback) { UpdateCallbacks.Remove(callback); }
  void AddExitCallback(const StateExitCallback& callback) { ExitCallbacks.Add(callback); }
  void RemoveExitCallback(const StateExitCallback& callback) { ExitCallbacks.Remove(callback); }

  // Sets machine and key; touches nothing else.
  void Attach(MachineType* machine, TKey key) {
    machine_ = machine;
    Key = key;
  }
  // The machine the state belongs to; not owned.
  MachineType* Machine() const { return machine_; }

  // Hooks for derived states; empty here.
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

  // Called by the machine.
  virtual void Enter() {
    Elapsed = 0.0f;
    if (!EnterCallbacks.empty()) EnterCallbacks.Run();
    OnEnter();
  }
  // Counts the frame's scaled delta time, then either fires the timed
  // transition or runs the update callbacks and OnUpdate.
  virtual void Update();
  virtual void Exit() {
    if (!ExitCallbacks.empty()) ExitCallbacks.Run();
    OnExit();
  }

  TKey Key{};
  bool TimedTransition = false;
  // The state the timed transition switches to, by its key; not owned.
  GenericState* NextState = nullptr;
  float Duration = 0.0f;
  // Seconds since the state was last entered.
  float Elapsed = 0.0f;
  StateCallbackList<StateEnterCallback> EnterCallbacks;
  StateCallbackList<StateUpdateCallback> UpdateCallbacks;
  StateCallbackList<StateExitCallback> ExitCallbacks;

 private:
  MachineType* machine_ = nullptr;
};

}  // namespace game

#include "game/core/GenericStateMachine.h"
