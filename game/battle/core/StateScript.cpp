/*
 * Stores parsed scripts as ordered attributes and states and finds them again. Add refuses
 * duplicates, and both classes remember positions as they add, so frequent lookups need no search;
 * this relies on entries never being removed or reordered.
 */
#include "game/battle/core/StateScript.h"

#include <limits>

#include "game/battle/core/ScriptKeys.h"

namespace game {

void ScriptAction::Add(std::string name, ScriptValue value) {
  if (Has(name)) throw StateScriptError("duplicate script attribute " + name);
  // Taken before the append, so the size is the new entry's index. An index survives the vector's
  // growth, which a pointer would not.
  if (name == ScriptKeys::Time) timeAt_ = static_cast<int32_t>(attributes_.size());
  attributes_.emplace_back(std::move(name), std::move(value));
}

float ScriptAction::GetTime() const {
  if (timeAt_ < 0) throw std::out_of_range("script action has no attribute " + std::string(ScriptKeys::Time));
  return std::get<float>(attributes_[static_cast<size_t>(timeAt_)].second);
}

const ScriptValue* ScriptAction::Find(std::string_view name) const {
  for (const Attribute& a : attributes_) {
    if (a.first == name) return &a.second;
  }
  return nullptr;
}

void StateScript::Add(int16_t state, ScriptActionList actions) {
  if (states_.contains(state)) throw StateScriptError("duplicate script state " + std::to_string(state));
  states_.insert_or_assign(state, std::move(actions));
  // The size after the insert is the place plus one: the first state added stores 1, and Find
  // subtracts it again.
  if (state >= 0 && state < kDirectStates) direct_[static_cast<size_t>(state)] = static_cast<uint32_t>(states_.size());
}

const ScriptActionList* StateScript::Find(int32_t state) const {
  if (state >= 0 && state < kDirectStates) {
    const uint32_t slot = direct_[static_cast<size_t>(state)];
    return slot == 0 ? nullptr : &states_.entry_at(slot - 1u).second;
  }
  // Checked before the narrowing cast, which would turn 65536 into state 0.
  if (state < std::numeric_limits<int16_t>::min() || state > std::numeric_limits<int16_t>::max()) return nullptr;
  return states_.find(static_cast<int16_t>(state));
}

std::shared_ptr<const ScriptActionList> StateScript::ShareList(const std::shared_ptr<const StateScript>& script,
                                                               int32_t state) {
  if (!script) return nullptr;
  const ScriptActionList* list = script->Find(state);
  if (list == nullptr) return nullptr;
  // The handle points at the list but shares ownership of the whole script, so nothing is copied.
  return std::shared_ptr<const ScriptActionList>(script, list);
}

}  // namespace game
