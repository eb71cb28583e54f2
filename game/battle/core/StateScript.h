#pragma once
// A parsed state script: for each state number the ordered list of timed
// actions the entity runs in that state. Each action is an ordered set of
// typed attributes. Parsed scripts are shared between every entity whose
// prefab carries the same text and are never changed after parsing.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/OrderedMap.h"

namespace game {

// Alternatives in the order of ScriptValueType.
using ScriptValue = std::variant<int16_t, float, std::string, bool, engine::Vector2, engine::Vector3, int32_t>;

// A malformed script text or a duplicate state or attribute.
class StateScriptError : public std::runtime_error {
 public:
  explicit StateScriptError(const std::string& what) : std::runtime_error(what) {}
};

class ScriptAction {
 public:
  using Attribute = std::pair<std::string, ScriptValue>;

  // Throws StateScriptError when the action has the name already.
  void Add(std::string name, ScriptValue value);

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const ScriptValue* Find(std::string_view name) const;
  // The typed getters throw std::out_of_range for a missing attribute and
  // std::bad_variant_access for one of another type: both are the script
  // author's error.
  int16_t GetInt16(std::string_view name) const { return Get<int16_t>(name); }
  float GetFloat(std::string_view name) const { return Get<float>(name); }
  const std::string& GetText(std::string_view name) const { return Get<std::string>(name); }
  bool GetBool(std::string_view name) const { return Get<bool>(name); }
  engine::Vector2 GetVector2(std::string_view name) const { return Get<engine::Vector2>(name); }
  engine::Vector3 GetVector3(std::string_view name) const { return Get<engine::Vector3>(name); }
  int32_t GetInt32(std::string_view name) const { return Get<int32_t>(name); }
  // GetFloat(ScriptKeys::Time) from the place the delay was added at: the
  // script runner asks for it on every tick an action waits.
  float GetTime() const;

  const std::vector<Attribute>& attributes() const { return attributes_; }
  size_t size() const { return attributes_.size(); }

 private:
  template <class T>
  const T& Get(std::string_view name) const {
    const ScriptValue* v = Find(name);
    if (v == nullptr) throw std::out_of_range("script action has no attribute " + std::string(name));
    return std::get<T>(*v);
  }

  // At most seventeen entries: a list is faster than any index.
  std::vector<Attribute> attributes_;
  int32_t timeAt_ = -1;  // the delay's entry, -1 for none
};

using ScriptActionList = std::vector<ScriptAction>;

class StateScript {
 public:
  // Throws StateScriptError when the state is there already.
  void Add(int16_t state, ScriptActionList actions);
  // The list of a state, or nullptr (also for a number outside 16 bits).
  const ScriptActionList* Find(int32_t state) const;
  // A shared handle to a state's list that keeps the script alive.
  static std::shared_ptr<const ScriptActionList> ShareList(const std::shared_ptr<const StateScript>& script,
                                                           int32_t state);

  const engine::OrderedMap<int16_t, ScriptActionList>& states() const { return states_; }
  size_t size() const { return states_.size(); }
  bool empty() const { return states_.empty(); }

 private:
  engine::OrderedMap<int16_t, ScriptActionList> states_;
  // The low states, which every entity's step looks up, by number: the
  // state's place in states_ plus one, 0 for none.
  static constexpr int32_t kDirectStates = 64;
  std::array<uint32_t, kDirectStates> direct_{};
};

}  // namespace game
