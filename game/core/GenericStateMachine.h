#pragma once
// A small keyed finite-state machine. The owner registers states under keys
// of a 32-bit enumeration, makes the first change with ChangeState, and calls
// Update once per frame; handlers and states call ChangeState as the flow
// moves on. The machine owns its states. A key is registered once: a second
// registration of the same key is refused (std::invalid_argument), so a
// state never goes away while the machine may still point at it.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/object/Object.h"
#include "engine/runtime/Time.h"
#include "game/core/DebugLog.h"
#include "game/core/GenericState.h"

namespace game {

template <class TKey>
class GenericStateMachine {
 public:
  using State = GenericState<TKey>;

  GenericStateMachine() = default;
  virtual ~GenericStateMachine() = default;
  GenericStateMachine(const GenericStateMachine&) = delete;
  GenericStateMachine& operator=(const GenericStateMachine&) = delete;

  State* CurrentState() const { return current_; }
  State* PreviousState() const { return previous_; }
  void SetCurrentState(State* state) { current_ = state; }
  void SetPreviousState(State* state) { previous_ = state; }

  // The state under the key, or nullptr.
  State* GetState(TKey key) const {
    auto it = states_.find(key);
    return it == states_.end() ? nullptr : it->second.get();
  }

  // A plain state with this machine and the key.
  void CreateState(TKey key) { Insert(key, std::make_unique<State>(this, key)); }

  // A derived state: takes its machine and key from here.
  void AddState(TKey key, std::unique_ptr<State> state) {
    if (!state) throw engine::MissingReference("AddState: no state");
    state->Attach(this, key);
    Insert(key, std::move(state));
  }

  // Stores the state as it is (also an empty entry).
  void PutState(TKey key, std::unique_ptr<State> state) { Insert(key, std::move(state)); }

  void ChangeState(TKey key) {
    auto it = states_.find(key);
    if (it == states_.end()) return;
    State* next = it->second.get();
    if (next == nullptr) {
      DebugLog::Log("GenericStateMachine: no state under key " + std::to_string(static_cast<int64_t>(key)));
      return;
    }
    next->Attach(this, next->Key);
    if (current_ != nullptr) current_->Exit();
    previous_ = current_;
    current_ = next;
    next->Enter();
  }

  bool IsInState(TKey key) const {
    State* state = GetState(key);
    return state != nullptr && state == current_;
  }
  bool IsCurrentState(const State* state) const { return state == current_; }

  virtual void Update() {
    if (current_ != nullptr) current_->Update();
  }

  // The registered states (an entry may be empty, from PutState).
  const std::map<TKey, std::unique_ptr<State>>& States() const { return states_; }

 private:
  void Insert(TKey key, std::unique_ptr<State> state) {
    if (states_.count(key) != 0) {
      throw std::invalid_argument("GenericStateMachine: key " + std::to_string(static_cast<int64_t>(key)) +
                                  " is already registered");
    }
    states_.emplace(key, std::move(state));
  }

  std::map<TKey, std::unique_ptr<State>> states_;
  State* current_ = nullptr;
  State* previous_ = nullptr;
};

template <class TKey>
void GenericState<TKey>::Update() {
  Elapsed += engine::Time::deltaTime();
  if (TimedTransition && Elapsed >= Duration) {
    if (NextState == nullptr) return;
    if (machine_ == nullptr) throw engine::MissingReference("timed transition of a state without a machine");
    machine_->ChangeState(NextState->Key);
    return;
  }
  if (!UpdateCallbacks.empty()) UpdateCallbacks.Run();
  OnUpdate();
}

}  // namespace game
