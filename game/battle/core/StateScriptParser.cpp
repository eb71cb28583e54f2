/*
 * Turns state script text into a shared StateScript and back. Parse splits the text into records,
 * each record into a state number and its actions, and each action into attributes, which
 * ParseAttribute converts by the type ScriptKeys gives for the name. While the game is playing,
 * results are kept in the current battle's cache under their full text, so equal texts share one
 * script. ToText walks the same levels the other way.
 */
#include "game/battle/core/StateScriptParser.h"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/Application.h"
#include "engine/text/Ascii.h"
#include "engine/text/NumberText.h"
#include "game/battle/core/Battle.h"
#include "game/core/BattleLog.h"
#include "game/battle/core/ScriptKeys.h"

namespace game {

namespace {

constexpr std::string_view kBadAttributePrefix = "State script attribute without one '=': ";

// The cache belongs to the current battle, so one must exist before a script is parsed in play.
std::unordered_map<std::string, std::shared_ptr<const StateScript>>& Cache() { return Battle::Current().scripts(); }

// Empty pieces are kept: "a||b" gives three pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views into the text, which must outlive them. There is at least one piece, even
  // for empty text, so callers may read the first without a check.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Parses in 32 bits first, so "40000" is reported as out of range and not as something that is no
// number.
int16_t ParseInt16(std::string_view text) {
  int32_t v = 0;
  if (!engine::TryParseInt32(text, v)) {
    // Digits that only overflow 32 bits are an overflow, like any other.
    int64_t wide = 0;
    if (engine::TryParseInt64(text, wide)) throw StateScriptError("16-bit value out of range: " + Quoted(text));
    throw StateScriptError("not a 16-bit number: " + Quoted(text));
  }
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
    throw StateScriptError("16-bit value out of range: " + Quoted(text));
  }
  return static_cast<int16_t>(v);
}

float ParseFloat(std::string_view text) {
  float v = 0.0f;
  engine::FloatParseOptions options;
  options.allowThousands = true;
  if (!engine::TryParseFloat(text, v, options)) throw StateScriptError("not a float: " + Quoted(text));
  return v;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Trims white space and NUL characters from both ends and ignores case, so " TRUE " is true.
// Numbers such as "1" are refused.
bool ParseBool(std::string_view text) {
  while (!text.empty() && (IsSpace(text.front()) || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (IsSpace(text.back()) || text.back() == '\0')) text.remove_suffix(1);
  if (engine::OrdinalIgnoreCaseEquals(text, "true")) return true;
  if (engine::OrdinalIgnoreCaseEquals(text, "false")) return false;
  throw StateScriptError("not a bool: " + Quoted(text));
}

std::string FormatFloat(float v) { return engine::FloatToString(v); }

}  // namespace

// Malformed numbers and duplicates throw out of here before the script reaches the cache, so a
// failed text is parsed again on the next call.
std::shared_ptr<const StateScript> StateScriptParser::Parse(std::string_view text) {
  const bool playing = engine::Application::isPlaying();
  if (playing && !text.empty()) {
    const auto it = Cache().find(std::string(text));
    if (it != Cache().end()) return it->second;
  }
  auto script = std::make_shared<StateScript>();
  // Needed before the split: empty text would give one empty record, whose missing state number
  // throws. The empty script is not cached.
  if (text.empty()) return script;

  for (std::string_view record : Split(text, kRecordSeparator)) {
    const std::vector<std::string_view> fields = Split(record, kFieldSeparator);
    // A record with nothing after its number is valid and gives the state an empty list. An empty
    // record, as after a trailing separator, throws here.
    const int16_t state = ParseInt16(fields[0]);
    ScriptActionList actions;
    actions.reserve(fields.size() - 1);
    for (size_t i = 1; i < fields.size(); ++i) {
      ScriptAction action;
      for (std::string_view attribute : Split(fields[i], kAttributeSeparator)) ParseAttribute(attribute, action);
      // The action is added even if all its attributes were skipped, so the actions after it keep
      // their places.
      actions.push_back(std::move(action));
    }
    script->Add(state, std::move(actions));
  }

  if (playing) Cache().emplace(std::string(text), script);
  return script;
}

// Faulty attributes are treated in different ways. One without exactly one separator is logged and
// skipped, while an unknown name or a wrong number of vector components is skipped silently. A
// malformed 16-bit number, float or bool throws, and a malformed 32-bit number becomes 0.
void StateScriptParser::ParseAttribute(std::string_view attributeText, ScriptAction& action) {
  const std::vector<std::string_view> pair = Split(attributeText, kPairSeparator);
  // A second separator inside the value gives three pieces, so a text value cannot contain that
  // character.
  if (pair.size() != 2) {
    BattleLog::Debug(std::string(kBadAttributePrefix) + std::string(attributeText));
    return;
  }
  const std::string_view name = pair[0];
  const std::string_view value = pair[1];
  ScriptValueType type;
  if (!ScriptKeys::TypeOf(name, type)) return;

  switch (type) {
    case ScriptValueType::Int16:
      // The alternative is named outright here and below, so no implicit conversion between the
      // number and bool types can pick another one than the typed getters ask for.
      action.Add(std::string(name), ScriptValue(std::in_place_type<int16_t>, ParseInt16(value)));
      return;
    case ScriptValueType::Float:
      action.Add(std::string(name), ScriptValue(std::in_place_type<float>, ParseFloat(value)));
      return;
    case ScriptValueType::Text:
      action.Add(std::string(name), ScriptValue(std::in_place_type<std::string>, std::string(value)));
      return;
    case ScriptValueType::Bool:
      action.Add(std::string(name), ScriptValue(std::in_place_type<bool>, ParseBool(value)));
      return;
    case ScriptValueType::Vector2: {
      const std::vector<std::string_view> c = Split(value, kComponentSeparator);
      // The count is checked before any component is parsed, so a wrong count skips the attribute
      // even if its numbers are malformed.
      if (c.size() != 2) return;
      const engine::Vector2 v(ParseFloat(c[0]), ParseFloat(c[1]));
      action.Add(std::string(name), ScriptValue(std::in_place_type<engine::Vector2>, v));
      return;
    }
    case ScriptValueType::Vector3: {
      const std::vector<std::string_view> c = Split(value, kComponentSeparator);
      if (c.size() != 3) return;
      const engine::Vector3 v(ParseFloat(c[0]), ParseFloat(c[1]), ParseFloat(c[2]));
      action.Add(std::string(name), ScriptValue(std::in_place_type<engine::Vector3>, v));
      return;
    }
    case ScriptValueType::Int32: {
      int32_t n = 0;
      engine::TryParseInt32(value, n);  // leaves 0 when it is not a number
      action.Add(std::string(name), ScriptValue(std::in_place_type<int32_t>, n));
      return;
    }
  }
}

// The type comes from the name and not from the value: a value stored under a name of another type
// makes std::get throw. An unknown name yields just the name and the separator.
std::string StateScriptParser::FormatAttribute(std::string_view name, const ScriptValue& value) {
  std::string out(name);
  out += kPairSeparator;
  ScriptValueType type;
  if (!ScriptKeys::TypeOf(name, type)) return out;
  switch (type) {
    case ScriptValueType::Int16:
      out += std::to_string(std::get<int16_t>(value));
      break;
    case ScriptValueType::Float:
      out += FormatFloat(std::get<float>(value));
      break;
    case ScriptValueType::Text:
      out += std::get<std::string>(value);
      break;
    case ScriptValueType::Bool:
      // ParseBool ignores case, so these spellings read back.
      out += std::get<bool>(value) ? "True" : "False";
      break;
    case ScriptValueType::Vector2: {
      const engine::Vector2& v = std::get<engine::Vector2>(value);
      out += FormatFloat(v.x) + kComponentSeparator + FormatFloat(v.y);
      break;
    }
    case ScriptValueType::Vector3: {
      const engine::Vector3& v = std::get<engine::Vector3>(value);
      out += FormatFloat(v.x) + kComponentSeparator + FormatFloat(v.y) + kComponentSeparator + FormatFloat(v.z);
      break;
    }
    case ScriptValueType::Int32:
      out += std::to_string(std::get<int32_t>(value));
      break;
  }
  return out;
}

// A null script gives empty text. States come out in the map's order and attributes in the order
// they were added. Whatever parsing skipped is lost, so the text may differ from the one that was
// read.
std::string StateScriptParser::ToText(const StateScript* script) {
  if (script == nullptr) return {};
  std::string out;
  bool firstRecord = true;
  for (const auto& [state, actions] : script->states()) {
    // Separators go in front of every record but the first, since Parse would reject the empty
    // record after a trailing one.
    if (!firstRecord) out += kRecordSeparator;
    firstRecord = false;
    out += std::to_string(state);
    for (const ScriptAction& action : actions) {
      // Written for an action without attributes too, so that it reads back as an empty action.
      out += kFieldSeparator;
      bool firstAttribute = true;
      for (const auto& [name, value] : action.attributes()) {
        if (!firstAttribute) out += kAttributeSeparator;
        firstAttribute = false;
        out += FormatAttribute(name, value);
      }
    }
  }
  return out;
}

// Empties only the current battle's cache. Scripts that entities still share stay alive through
// their own handles.
void StateScriptParser::ClearCacheForTesting() { Cache().clear(); }

}  // namespace game
