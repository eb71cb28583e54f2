#pragma once
// On the visual object of a commander unit in battle: while the unit walks,
// the object rises or sinks toward the display height of the map tile under
// it (10 units per second of battle time); while it stands, the object sinks
// back to height 0. It also keeps the unit's walk and stand clips playing.
//
// The battle step steps every follower once per battle update (StepAll),
// after the world's tick, on the battle clock's delta. The tile map (tile
// key -> tile type, from the battle world's map tiles) is shared by all
// followers: the first one builds it, the last one to go drops it, so each
// battle gets its own.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleEntity;

class GroundHeightFollower : public engine::MonoBehaviour {
 public:
  static constexpr size_t kTileTypes = 15;
  static constexpr float kClimbPerSecond = 10.0f;
  // The unit's model child: the first name, else the second.
  static constexpr const char* kModelChildName = "model";
  static constexpr const char* kModelChildFallbackName = "body";
  static constexpr const char* kWalkClip = "walk";
  static constexpr const char* kStandClip = "idle";

  void Start() override;
  void OnDestroy() override;
  // Outside a running simulation (no battle step), the follower steps late
  // in the frame itself.
  void LateUpdate() override;

  // (int16)(y + x * 160) of the integer parts of the two coordinates.
  static int16_t TileKey(Fixed x, Fixed y);
  // Every live follower's step, in creation order.
  static void StepAll();
  void Step();
  void PlayAnimation(const std::string& name);
  engine::GameObject* GetModelObject();

  // Display height by tile type 0 to 14.
  std::array<float, kTileTypes> tileHeights{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f,
                                            4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f, 7.0f};

  static int32_t InstanceCount() { return instanceCount_; }
  static bool HasTileMap() { return tileMap_.has_value(); }

 private:
  float TileHeight(int16_t key) const;

  engine::Ref<BattleEntity> entity_;
  engine::Ref<engine::GameObject> modelObject_;
  bool counted_ = false;
  // Where the unit stood at the last step: a unit whose position changed
  // since has advanced along its path.
  std::optional<FixedVector> lastPosition_;

  static inline int32_t instanceCount_ = 0;
  static inline std::optional<std::map<int16_t, uint8_t>> tileMap_;
  static inline std::vector<engine::Ref<GroundHeightFollower>> followers_;
};

}  // namespace game
