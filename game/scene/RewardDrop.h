#pragma once
// A pickup on the battle ground: it falls from where it was spawned to the
// ground over battle time (so the fall pauses with the battle), can be
// tapped or reached by a unit, blinks during its last two seconds and goes
// 20 s after it appeared by the wall clock, paused or not. A tap hands its
// drop id to the battle state while a battle runs, otherwise to the game
// flow; they grant what the drop holds. The drop spawner sets its id.
//
// It also keeps a row of flying reward icons, which it steps each frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/control/TapPickup.h"
#include "game/battle/core/FixedVector.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace game {

class RewardFlyIcon;

class RewardDrop : public engine::MonoBehaviour, public TapPickup {
 public:
  // The drop's children: the falling look, switched off once landed, and
  // the ground look, switched on then (off at the lowest texture quality).
  static constexpr std::string_view kFallChild = "Falling";
  static constexpr std::string_view kGroundChild = "Ground";
  static constexpr int32_t kCollectSound = 132;
  // Seconds after the fall during which the drop lies on the ground, of
  // which the last two blink.
  static constexpr float kGroundSeconds = 15.0f;
  static constexpr float kBlinkStartSeconds = 13.0f;
  static constexpr float kBlinkInterval = 0.2f;

  void Start() override;
  void Update() override;

  void SetGroundPosition(const FixedVector& position);
  const FixedVector& GetGroundPosition() const { return groundPosition; }
  // A tap: nothing while the game is paused (time scale 0).
  void Collect() override;
  void DestroySelf();

  void AddIcon(std::shared_ptr<RewardFlyIcon> icon) { icons.push_back(std::move(icon)); }
  // A new icon of size class 1; not added to the drop's icons.
  static std::shared_ptr<RewardFlyIcon> CreateIcon(int32_t kind, int32_t index, int32_t count,
                                                   std::shared_ptr<engine::Texture> texture,
                                                   std::string_view amountText, std::string_view captionText);
  // Launches every icon; each arrival calls the per-icon callback.
  void LaunchIcons(std::function<void()> launched, std::function<void(int32_t)> iconArrived);
  void OnIconArrived(int32_t kind);
  void DestroyIcons();

  int32_t dropId = 0;
  int64_t createdAtMs = 0;
  engine::Ref<engine::GameObject> blinkTarget;
  float blinkTimer = 0.0f;
  bool allArrived = false;
  std::vector<std::shared_ptr<RewardFlyIcon>> icons;
  int32_t arrivedCount = 0;
  std::function<void()> onLaunched;
  std::function<void(int32_t)> onIconArrived;
  engine::Vector3 startPosition;
  float fallSeconds = 5.0f;
  Fixed elapsed;
  FixedVector groundPosition;

 private:
  engine::GameObject* ChildObject(std::string_view name) const;
};

}  // namespace game
