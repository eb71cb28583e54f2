#pragma once
// The battle's scripted touches: which unit slot, where and when. A script
// is text, one touch a line:
//
//   # seconds  slot  x     z
//   0.5        0     20.5  4.5
//
// SECONDS is the battle time after the deployment countdown (>= 0, lines in
// any order: the touches run sorted by time, ties in line order), SLOT the
// army's unit slot (0 is the army's first unit type, by type id), X and Z the
// map cell (fractions allowed) the finger taps. Two more kinds of line steer
// a commander, as a player's touches do:
//
//   3.0        commander 1  24.0  20.0   # tap commander 1 onto the cell
//   6.0        order        24.0  30.0   # drag from the commander to a cell
//   9.0        skill 0      24.0  30.0   # the steered commander's skill 0
//
// An order drags the finger from the steered commander (with none steered,
// the one deployed last, its button tapped first) to the cell: onto a building it goes for it, elsewhere it
// walks there. A skill taps the skill's button of the steered commander
// (with none steered, the one deployed last) and, when the skill is aimed,
// the cell. '#' starts a comment; blank lines are skipped. Anything else
// on a line is refused with its line number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class ScriptedTouchKind { Unit, Commander, Order, Skill };

struct ScriptedTouch {
  ScriptedTouchKind kind = ScriptedTouchKind::Unit;
  double seconds = 0.0;
  int32_t slot = 0;       // of a unit touch, or the skill slot of a skill
  int32_t commander = 0;  // the commander id of a commander touch
  float x = 0.0f;
  float z = 0.0f;
  int32_t line = 0;  // the line of the script it came from
};

struct TouchScript {
  std::vector<ScriptedTouch> touches;  // sorted by seconds

  // The touches, or nullopt with `error` naming the line and what is wrong.
  static std::optional<TouchScript> Parse(const std::string& text, std::string& error);
  // Parse of a file's text; a missing or unreadable file is an error too.
  static std::optional<TouchScript> Load(const std::string& path, std::string& error);
  // The script the main job plays without --touches.
  static const char* BuiltInText();

  // Limits that keep a script from flooding the battle.
  static constexpr size_t kMaxTouches = 1000;
  static constexpr double kMaxSeconds = 3600.0;
  static constexpr int32_t kMaxSlot = 63;
  static constexpr int32_t kMaxCommanderId = 9999;
  static constexpr int32_t kMaxSkillSlot = 2;  // a commander has three
  static constexpr float kMaxCell = 1000.0f;
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;
};

}  // namespace app
