#pragma once
// The main job's plan of ability casts (content/battle/ability_casts.csv):
// what the abilities step casts in its battles and the touches that aim,
// steer and fire the abilities that take the battle's touches. One record a
// line, its kind in the first cell; '#' starts a comment line.
//
//   cast,FRAME,TYPE,LEVEL,MODE,CASTER,X,Z,TARGET[,NOTE]
//   touch,FRAME,ACTION,X,Z
//   tilt,FRAME,X,Y,Z
//
// FRAME counts the battle's frames from 0. MODE is the game mode the cast's
// battle runs in: 1 (a campaign battle) or 7 (the wave-defence rules); one
// battle is played per mode. CASTER is `none`, `troop:TYPE` (the first
// deployed unit of that troop type), `commander:ID` (a commander of the
// demo roster placed for the cast) or `shot:NAME` (a carrier shot of that
// projectile prefab fired at the point). X Z is the map cell of the point;
// TARGET, when not empty, is `defence:N` (the base's N-th placed defence,
// from 0): the cast goes on that entity. NOTE, when given, says what the
// cast cannot do in the demo battle; the step shows it in the type's line.
// A touch's ACTION is `aim` (the
// finger goes down at the cell), `steer` (it moves there), `hold` (it
// stays), `fire` (it lifts) or `stop` (it is cancelled); touches belong to
// the mode of the cast before them. A tilt is a device tilt sample.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

enum class CasterKind { None, Troop, Commander, Shot };
enum class TouchAction { Aim, Steer, Hold, Fire, Stop, Tilt };

struct AbilityCast {
  int32_t frame = 0;
  int32_t type = 0;
  int32_t level = 1;
  int32_t mode = 1;
  CasterKind caster = CasterKind::None;
  int32_t casterId = 0;      // the troop type or commander id
  std::string casterShot;    // the projectile of a carrier shot
  float x = 0.0f;
  float z = 0.0f;
  int32_t targetDefence = -1;  // -1: the point
  std::string note;
  int32_t line = 0;
};

struct AbilityTouch {
  int32_t frame = 0;
  TouchAction action = TouchAction::Aim;
  float x = 0.0f;  // the cell, or the tilt's x y z
  float y = 0.0f;
  float z = 0.0f;
  int32_t mode = 1;  // the mode of the cast before it
  int32_t type = 0;  // the type of the cast before it
  int32_t line = 0;
};

struct AbilityCastPlan {
  std::vector<AbilityCast> casts;    // in file order
  std::vector<AbilityTouch> touches;  // in file order

  static constexpr int32_t kCampaignMode = 1;
  static constexpr int32_t kWaveDefenceMode = 7;
  static constexpr int32_t kMaxFrame = 30 * 600;
  static constexpr float kMaxCell = 1000.0f;
  static constexpr size_t kMaxLines = 2000;
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;

  // The plan, or nullopt with `error` naming the line and what is wrong.
  static std::optional<AbilityCastPlan> Parse(const std::string& text, std::string& error);
  static std::optional<AbilityCastPlan> Load(const std::string& path, std::string& error);

  // The plan cut to the casts of those types (and their touches).
  AbilityCastPlan Only(const std::set<int32_t>& types) const;
  // The modes the casts use, in ascending order.
  std::vector<int32_t> Modes() const;
  // The types cast, in order of their first cast.
  std::vector<int32_t> Types() const;
  // The first note given to a cast of the type in the mode; empty without.
  std::string NoteOf(int32_t type, int32_t mode) const;
};

// The step's replay verdict on two runs' state hashes, one per tick:
// "replay ok", or "first differing tick N" (from 1) where they part or one
// run ends before the other.
std::string ReplayVerdict(const std::vector<uint64_t>& recorded, const std::vector<uint64_t>& replayed);

}  // namespace app
