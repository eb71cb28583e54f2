#pragma once
// Reads and writes the state script text of battle entity prefabs.
//
// A text is records joined by '|'. A record is the state number, then one
// field per action, joined by ';'. An action is its attributes joined by ','.
// An attribute is name '=' value; the components of a Vector2 or Vector3 are
// joined by ':'. Numbers are read and written culture-independently ('.' as
// the decimal point), bools as "True" / "False".
//
// While the game runs, parsed scripts are cached by their text for the whole
// battle, so every entity of one prefab shares one script object.

#include <memory>
#include <string>
#include <string_view>

#include "game/battle/core/StateScript.h"

namespace game {

class StateScriptParser {
 public:
  static constexpr char kRecordSeparator = '|';
  static constexpr char kFieldSeparator = ';';
  static constexpr char kAttributeSeparator = ',';
  static constexpr char kPairSeparator = '=';
  static constexpr char kComponentSeparator = ':';

  // Never null. An empty text gives an empty script (not cached). Throws
  // StateScriptError for a record whose state number is not a 16-bit number
  // (an empty record included), a duplicate state or attribute, or a number,
  // bool or float value that does not parse; nothing is cached then.
  static std::shared_ptr<const StateScript> Parse(std::string_view text);
  // The empty text for a null script.
  static std::string ToText(const StateScript* script);

  // Adds one "name=value" attribute. An attribute without exactly one '=' is
  // reported on the battle log and skipped; unknown names and vectors with
  // the wrong number of components are skipped silently; a Count that is not
  // a number becomes 0.
  static void ParseAttribute(std::string_view attributeText, ScriptAction& action);
  // "name=" alone for an unknown name. Throws std::bad_variant_access when
  // the value's type is not the name's.
  static std::string FormatAttribute(std::string_view name, const ScriptValue& value);

  static void ClearCacheForTesting();
};

}  // namespace game
