#pragma once
// On a battle unit that may stand on walls: while the unit's position lies on
// a wall cell of the first navigation grid, its scene object rises smoothly
// (10 units per second of battle time) to the height of that wall's level;
// off the walls it sinks back to the ground. While the unit walks it plays
// the wall or the ground walk clip. Only the engine transform's height moves,
// never the unit's Fixed state.
//
// The battle step follows every live follower once per battle update
// (StepAll), after the world's tick, on the battle clock's delta, except a
// commander's, which its commander steps after its own steps, and those
// that say they step on their own (StepsOnItsOwn); outside a
// running simulation each follower follows in its own Update. The table of
// wall levels by cell (from world list 9) is shared by all followers: the
// first counted one builds it, the last counted one to go drops it, so each
// battle gets its own. Followers of seeker units neither count nor build it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleUnit;

class GroundHeightFollower : public engine::MonoBehaviour {
 public:
  static constexpr size_t kLevelCount = 15;
  static constexpr float kClimbPerSecond = 10.0f;
  // The unit's model child: the first name, else the second.
  static constexpr const char* kModelChildName = "model";
  static constexpr const char* kModelChildFallbackName = "body";
  static constexpr const char* kWallClip = "walk_wall";
  static constexpr const char* kGroundClip = "walk";

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // (int of x) * 160 + (int of y), the float values truncated, kept in 16 bits.
  static int16_t CellKey(Fixed x, Fixed y);
  // Every live follower's Follow, in start order, but a commander's.
  static void StepAll();
  // On a commander, which follows in its own step notification.
  bool FollowsCommander() const;
  // Left out of StepAll: a commander's, and a follower its unit's own
  // events step.
  virtual bool StepsOnItsOwn() const { return FollowsCommander(); }
  void Follow();
  void PlayAnimation(const std::string& clip);
  engine::GameObject* FindModel();

  // Model height by wall level 0 to 14.
  std::array<float, kLevelCount> levelHeights{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f,
                                              4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f, 7.0f};

  static int32_t FollowerCount() { return followerCount; }
  static bool HasLevelTable() { return levelByCell.has_value(); }

 protected:
  // The height of a wall level; a level outside the table logs an error and
  // gives level 0's.
  virtual float HeightOfLevel(int32_t level) const;
  BattleUnit* unit() const { return unit_.Get(); }

 private:
  float LevelHeight(int16_t key) const;

  engine::Ref<BattleUnit> unit_;
  engine::Ref<engine::GameObject> model_;
  int32_t counted_ = 0;

  static inline int32_t followerCount = 0;
  static inline std::optional<std::map<int16_t, int32_t>> levelByCell;
  static inline std::vector<engine::Ref<GroundHeightFollower>> followers_;
};

}  // namespace game
