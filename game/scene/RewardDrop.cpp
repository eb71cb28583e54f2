/*
 * Runs a pickup's life on two clocks: battle time drives the height of the fall, wall time decides
 * the blinking and the removal. Start records the spawn position and time, and Update works from
 * those records. The icon row is filled with AddIcon and set going by LaunchIcons; Update steps
 * the icons, whose finish callbacks come back through OnIconArrived. Collect hands on just the
 * drop id and then destroys the object.
 */
#include "game/scene/RewardDrop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleClock.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GameClock.h"
#include "game/models/FlowLink.h"
#include "game/models/SceneRefs.h"
#include "game/scene/RewardFlyIcon.h"

namespace game {
namespace {

engine::Renderer* RendererOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

engine::GameObject* RewardDrop::ChildObject(std::string_view name) const {
  engine::Transform* child = transform()->Find(std::string(name));
  return child != nullptr ? child->gameObject() : nullptr;
}

void RewardDrop::Start() {
  createdAtMs = GameClock::NowMilliseconds();
  // The spawn position is read here, so it has to be set before Start runs; Update computes the
  // heights of the fall from it.
  startPosition = transform()->localPosition();
  elapsed = Fixed();
  SetGroundPosition(FixedVector::FromFloats(startPosition.x, startPosition.z));
  if (ClientSettings::Instance().GetTextureLevel() == 2) {
    if (engine::GameObject* ground = ChildObject(kGroundChild)) ground->SetActive(false);
  }
}

void RewardDrop::SetGroundPosition(const FixedVector& position) {
  groundPosition = position;
  transform()->SetLocalPosition(position.ToVector3AtHeight(transform()->localPosition().y));
}

void RewardDrop::Update() {
  // Battle time: the fall pauses with the battle.
  elapsed = elapsed + BattleClock::GetDeltaTime();
  // Wall-clock time: the drop goes on schedule, paused or not.
  const auto seconds = static_cast<float>(GameClock::SecondsSince(createdAtMs));
  // With the default fall of 5 s the limit is 5 + 15 = 20 s, and blinking begins at 5 + 13 = 18 s.
  // The icons take no step in the frame that removes the drop.
  if (seconds >= fallSeconds + kGroundSeconds) {
    DestroySelf();
    return;
  }
  // By index against the live size: an arrival may end in a callback that
  // changes the list.
  for (size_t i = 0; i < icons.size(); ++i) {
    // The local copy holds the icon alive through its own Update even when the callback drops it
    // from the list.
    if (const std::shared_ptr<RewardFlyIcon> icon = icons[i]) icon->Update();
  }
  if (seconds >= fallSeconds + kBlinkStartSeconds) {
    blinkTimer += engine::Time::deltaTime();
    if (blinkTimer > kBlinkInterval) {
      if (engine::Renderer* renderer = RendererOf(blinkTarget.Get())) renderer->SetEnabled(!renderer->enabled());
      // Back to zero rather than less the interval, so at 0.1 s a frame a switch comes on every
      // third frame.
      blinkTimer = 0.0f;
    }
  }
  engine::Vector3 at = transform()->localPosition();
  if (at.y > 0.0f) {
    // A straight fall that lands after fallSeconds of battle time.
    const float share = fallSeconds > 0.0f ? std::clamp(elapsed.ToFloat() / fallSeconds, 0.0f, 1.0f) : 1.0f;
    // From height 10 with 2.5 of 5 s gone, the share is 0.5 and the height 5. At share 1 the
    // height is exactly 0, so the landing steps below run in the same frame.
    at = startPosition + (engine::Vector3{startPosition.x, 0.0f, startPosition.z} - startPosition) * share;
    transform()->SetLocalPosition(at);
  }
  if (at.y > 0.0f) return;
  if (engine::Renderer* falling = RendererOf(ChildObject(kFallChild))) falling->SetEnabled(false);
  if (engine::GameObject* ground = ChildObject(kGroundChild)) {
    if (ClientSettings::Instance().GetTextureLevel() <= 1) {
      if (engine::Renderer* renderer = RendererOf(ground)) renderer->SetEnabled(true);
    }
  }
  // The height is zeroed first because SetGroundPosition keeps the height it finds.
  transform()->SetLocalPosition({at.x, 0.0f, at.z});
  SetGroundPosition(FixedVector::FromFloats(at.x, at.z));
}

void RewardDrop::Collect() {
  if (engine::Time::timeScale() == 0.0f) return;
  // A replay's drops are collected by the recorded taps, not by a finger.
  if (BattleState::Instance().IsReplayingStage()) return;
  if (BattleState::IsInBattle()) {
    BattleState::Instance().CollectDrop(dropId);
  } else {
    FlowLink::Get().CollectPickup(dropId);
  }
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kCollectSound);
  engine::Object::Destroy(gameObject());
}

void RewardDrop::DestroySelf() { engine::Object::Destroy(gameObject()); }

std::shared_ptr<RewardFlyIcon> RewardDrop::CreateIcon(int32_t kind, int32_t index, int32_t count,
                                                      std::shared_ptr<engine::Texture> texture,
                                                      std::string_view amountText, std::string_view captionText) {
  return std::make_shared<RewardFlyIcon>(kind, index, count, std::move(texture), amountText, captionText, 1);
}

void RewardDrop::LaunchIcons(std::function<void()> launched, std::function<void(int32_t)> iconArrived) {
  onLaunched = std::move(launched);
  onIconArrived = std::move(iconArrived);
  // The icons keep a handle that lapses with the drop.
  engine::Ref<RewardDrop> self(this);
  for (size_t i = 0; i < icons.size(); ++i) {
    if (!icons[i]) continue;
    icons[i]->StartFlight([self](int32_t kind) {
      if (RewardDrop* drop = self.Get()) drop->OnIconArrived(kind);
    });
  }
}

void RewardDrop::OnIconArrived(int32_t kind) {
  // Counted before the callback, while allArrived is set after it, so the callback for the last
  // icon still sees allArrived false.
  ++arrivedCount;
  if (onIconArrived) onIconArrived(kind);
  if (arrivedCount == static_cast<int32_t>(icons.size())) allArrived = true;
}

// Only the scene objects go: the entries stay in the list and keep their state.
void RewardDrop::DestroyIcons() {
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i]) icons[i]->DestroyObject();
  }
}

}  // namespace game
