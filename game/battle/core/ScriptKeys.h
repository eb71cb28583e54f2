#pragma once
// The attribute names of a state script action, and the type each one's
// value has. Names are short, distinct and free of every separator of the
// script text.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class ScriptValueType : uint8_t { Int16, Float, Text, Bool, Vector2, Vector3, Int32 };

class ScriptKeys {
 public:
  static constexpr std::string_view Action = "act";        // 16-bit action code
  static constexpr std::string_view Time = "t";            // float: delay after the previous action
  static constexpr std::string_view Index = "idx";         // 16-bit: jump index or state number
  static constexpr std::string_view Name = "name";         // text: child, prefab or model name
  static constexpr std::string_view Clip = "clip";         // text: second name
  static constexpr std::string_view Anchor = "anchor";     // text: child a shot or effect starts from
  static constexpr std::string_view Duration = "dur";      // float
  static constexpr std::string_view Switch = "on";         // bool
  static constexpr std::string_view Value = "val";         // float
  static constexpr std::string_view RandomRange = "rnd";   // Vector2 (min, max)
  static constexpr std::string_view Vector = "vec";        // Vector3
  static constexpr std::string_view LoopType = "loop";     // 16-bit enumeration
  static constexpr std::string_view Curve = "ease";        // 16-bit enumeration
  static constexpr std::string_view IsLocal = "local";     // bool
  static constexpr std::string_view MotionKind = "motion"; // 16-bit enumeration
  static constexpr std::string_view Mode = "mode";         // 16-bit enumeration
  static constexpr std::string_view Count = "count";       // 32-bit int

  struct Key {
    std::string_view name;
    ScriptValueType type;
  };
  // The seventeen names in the order names are compared when a value is
  // read or written.
  static constexpr std::array<Key, 17> kComparisonOrder = {{
      {Action, ScriptValueType::Int16},      {Time, ScriptValueType::Float},
      {Index, ScriptValueType::Int16},       {Name, ScriptValueType::Text},
      {Clip, ScriptValueType::Text},         {Anchor, ScriptValueType::Text},
      {Duration, ScriptValueType::Float},    {Switch, ScriptValueType::Bool},
      {Value, ScriptValueType::Float},       {RandomRange, ScriptValueType::Vector2},
      {Vector, ScriptValueType::Vector3},    {LoopType, ScriptValueType::Int16},
      {Curve, ScriptValueType::Int16},       {IsLocal, ScriptValueType::Bool},
      {Mode, ScriptValueType::Int16},        {MotionKind, ScriptValueType::Int16},
      {Count, ScriptValueType::Int32},
  }};

  // The type of the first name that matches; false for an unknown name.
  static bool TypeOf(std::string_view name, ScriptValueType& type) {
    for (const Key& key : kComparisonOrder) {
      if (key.name == name) {
        type = key.type;
        return true;
      }
    }
    return false;
  }
};

}  // namespace game
