/*
 * Runs the reward scene from its set-up to its own destruction. Setup places the textured clones
 * and then either waits for a swipe or, when the preferences mark this flow as shown, goes
 * straight to StartOpening. After a swipe, Update counts the opening clip's time and leads to the
 * same StartOpening, whose flag lets the sequence run once. The sequence completes the map object,
 * stores the mark, builds the reward display and calls onDone. Update also steps the items, and an
 * item's end starts the closing.
 */
#include "game/models/RewardSceneController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/Material.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/Renderer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "game/models/BaseLink.h"
#include "game/models/BattleState.h"
#include "game/core/ClientSession.h"
#include "game/models/FlowLink.h"
#include "game/models/SceneStateController.h"

namespace game {

// A delay of zero or less starts the item at once, without waiting for a Step.
void RewardSceneItem::Begin(float delaySeconds, Completion completion) {
  delay = delaySeconds;
  started = delay <= 0.0f;
  completion_ = std::move(completion);
  waiting_ = true;
}

void RewardSceneItem::Step(float deltaSeconds) {
  if (!waiting_ || started) return;
  delay -= deltaSeconds;
  if (delay <= 0.0f) started = true;
}

// Does nothing before Begin or after a first Finish. The waiting mark is cleared before the
// completion runs, so a completion that calls Finish again has no effect.
void RewardSceneItem::Finish(int32_t value) {
  if (!waiting_) return;
  waiting_ = false;
  // Moved out first: the completion may destroy the scene holding the item.
  Completion completion = std::move(completion_);
  if (completion) completion(value);
}

// The newest controller wins: an older live one is destroyed and the static instance moves here.
void RewardSceneController::Awake() {
  if (instance_ && instance_.Get() != this) engine::Object::Destroy(instance_->gameObject());
  instance_ = engine::Ref<RewardSceneController>(this);
  if (marker) marker->SetActive(false);
}

void RewardSceneController::Start() { Setup(); }

void RewardSceneController::OnDestroy() {
  // When a newer controller has taken over, the old one's end must not clear the newer one's
  // reference.
  if (instance_.Get() == this) instance_.Reset();
}

void RewardSceneController::SetFog(bool on) {
  engine::RenderSettings::SetFog(on);
  // Switching off leaves mode, colour and density as they were.
  if (!on) return;
  engine::RenderSettings::SetFogMode(engine::FogMode::Exponential);
  engine::RenderSettings::SetFogColor(fogColor);
  engine::RenderSettings::SetFogDensity(fogDensity);
}

// Rolls 0 to 20 give tier 0, and the next tiers start at 21, 41, 61 and 81. With rolls of 0 to 99
// that makes 21, 20, 20, 20 and 19 chances in 100.
int32_t RewardSceneController::TierForRoll(int32_t roll) {
  if (roll < 21) return 0;
  if (roll < 41) return 1;
  if (roll < 61) return 2;
  if (roll < 81) return 3;
  return 4;
}

// An empty result means that nothing is remembered for this presentation. Flow 3 gives
// reward_scene_opened_3; flow 0 gives the bare prefix when the source flag is set.
std::string RewardSceneController::FirstTimeKey() const {
  if (flowNumber != 0) return std::string(kFirstTimePrefix) + std::to_string(flowNumber);
  // Flow 0 keeps a key only for the rewards the state machine marks.
  return SceneStateController::Instance().sourceFlag ? std::string(kFirstTimePrefix) : std::string();
}

void RewardSceneController::ApplyTexture(engine::GameObject& clone,
                                         const std::shared_ptr<engine::Texture>& texture) const {
  for (engine::Renderer* renderer : clone.GetComponentsInChildren<engine::Renderer>(true)) {
    if (std::shared_ptr<engine::Material> material = renderer->material()) material->SetMainTexture(texture);
  }
}

void RewardSceneController::Setup() {
  SetFog(true);
  if (templateObject) templateObject->SetActive(false);
  BaseLink::Get().HideEnvironmentObjects();
  const SceneStateController& reward = SceneStateController::Instance();
  const std::vector<std::shared_ptr<engine::Texture>>& textures = alternativeTextures ? tierTexturesB : tierTexturesA;
  // An index outside the list gives no texture instead of reading past its end.
  const auto textureAt = [&textures](int32_t index) -> std::shared_ptr<engine::Texture> {
    if (index < 0 || static_cast<size_t>(index) >= textures.size()) return nullptr;
    return textures[static_cast<size_t>(index)];
  };
  for (size_t i = 0; i < spawnPoints.size() && templateObject; ++i) {
    engine::Transform* point = spawnPoints[i].Get();
    if (point == nullptr) continue;
    engine::GameObject* clone = engine::Instantiate(templateObject.Get(), point->position(), point->rotation());
    int32_t tier = reward.tier;
    // A negative tier means the reward has none, so each clone draws its own.
    if (tier < 0) tier = TierForRoll(roll ? roll() : engine::Random::Range(0, 100));
    ApplyTexture(*clone, textureAt(tier));
    // The clone at index 14 is kept for the opening animation. For a reward without a tier, its
    // drawn texture is replaced by the one of the reward's variant. With fewer spawn points, or an
    // empty one at 14, lastSpawned stays unset and the sequence skips the animation.
    if (static_cast<int32_t>(i) == kLastSpawnIndex) {
      lastSpawned = engine::Ref<engine::GameObject>(clone);
      if (reward.tier < 0) ApplyTexture(*clone, textureAt(reward.variant));
    }
    clone->SetName(std::string(kClonePrefix) + std::to_string(i));
    clone->transform()->SetParent(point);
    // The template was switched off before cloning, so a clone is switched on here, once its
    // texture, name and parent are set.
    clone->SetActive(true);
    spawned.emplace_back(clone);
  }
  opened = false;
  const std::string key = FirstTimeKey();
  if (key.empty() || engine::PlayerPrefs::GetInt(key) == 0) return;
  // Shown before: no swipe this time.
  if (sceneCollider) sceneCollider->SetEnabled(false);
  if (animator) {
    // The high speed rushes the animator through the opening clip, which the player has seen
    // before.
    animator->SetSpeed(100.0f);
    animator->SetBool(std::string(kOpenFlag), true);
  }
  // Called directly because ContinueIfReady requires opened, which only a swipe sets.
  StartOpening();
}

// With the default direction, a move of (100, 60) is about 31 degrees off and passes, while (100,
// 80) is about 39 degrees off and fails. A move of exactly 50 pixels is too short.
bool RewardSceneController::IsOpeningSwipe(const engine::Vector2& delta) const {
  if (!(delta.magnitude() > kSwipeMinPixels)) return false;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos would return
  // NaN; the clamp prevents that.
  const float dot = std::clamp(engine::Vector2::Dot(delta.normalized(), swipeDirection.normalized()), -1.0f, 1.0f);
  const float degrees = std::acos(dot) * 57.29578f;
  return degrees < kSwipeMaxDegrees;
}

void RewardSceneController::Update() {
  const float dt = engine::Time::deltaTime();
  // By index against the live size: a finishing item may add or end others.
  for (size_t i = 0; i < items.size(); ++i) {
    // The copied pointer keeps the item alive through its Step even if the list changes meanwhile.
    std::shared_ptr<RewardSceneItem> item = items[i];
    if (item) item->Step(dt);
  }
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    pressPosition = {pointer.x, pointer.y};
    pressTime = engine::Time::time();
  }
  if (engine::Input::GetMouseButtonUp(0) && !opened) {
    if (IsOpeningSwipe(engine::Vector2{pointer.x, pointer.y} - pressPosition)) OnSwipe();
    // Clip time therefore starts counting in the frame after the swipe.
    return;
  }
  if (opened && !openingStarted) {
    // Scaled by the animator's speed: at speed 2 the one-second clip is over after half a second.
    openingClipPlayed += dt * (animator ? animator->speed() : 1.0f);
    if (openingClipPlayed >= kOpeningClipSeconds) ContinueIfReady();
  }
}

void RewardSceneController::OnSwipe() {
  const std::string key = FirstTimeKey();
  // The sound plays for a first opening, or when nothing is remembered for this flow.
  if ((key.empty() || engine::PlayerPrefs::GetInt(key) == 0) && BaseLink::Get().HasSoundPlayer()) {
    BaseLink::Get().PlaySound(kOpenSound);
  }
  if (animator) animator->SetBool(std::string(kOpenFlag), true);
  if (sceneCollider) sceneCollider->SetEnabled(false);
  opened = true;
}

void RewardSceneController::ContinueIfReady() {
  if (opened) StartOpening();
}

void RewardSceneController::StartOpening() {
  // Both the skipped swipe and the finished clip lead here, and a second start would collect the
  // map object twice.
  if (openingStarted) return;
  openingStarted = true;
  StartCoroutine(OpeningSequence());
}

engine::IEnumerator RewardSceneController::OpeningSequence() {
  if (sceneCollider) sceneCollider->SetEnabled(false);
  if (lastSpawned) {
    if (engine::Animation* animation = lastSpawned->GetComponent<engine::Animation>()) animation->Play();
  }
  if (animator) animator->SetBool(std::string(kSecondFlag), true);
  ResumeFlow();
  const std::string key = FirstTimeKey();
  // Stored before the first wait, so the opening counts as shown even if the scene is destroyed
  // during the waits.
  if (!key.empty()) engine::PlayerPrefs::SetInt(key, 1);
  co_await engine::WaitForSeconds{0.4f};
  SceneStateController::Instance().BuildRewardDisplay();
  co_await engine::WaitForSeconds{2.0f};
  // Read about 2.4 seconds into the sequence, so a callback set by StartItems after the opening
  // began is still called.
  if (onDone) onDone();
}

void RewardSceneController::ResumeFlow() {
  if (BattleState::IsInBattle()) {
    BattleState::Instance().CollectDrop(pendingEntryId);
  } else {
    FlowLink::Get().CollectPickup(pendingEntryId);
  }
}

// Three items use steps of 0.25 and wait 0.5, 0.25 and 0 seconds; ten items use steps of 0.1 and
// wait 0.9 down to 0. Above four items the whole spread thus stays under a second. An empty entry
// is skipped but keeps its slot in the timing.
void RewardSceneController::StartItems(std::function<void()> done, std::function<void(int32_t)> onEachItem) {
  onDone = std::move(done);
  onItem = std::move(onEachItem);
  const size_t n = items.size();
  const float step = n > 4 ? 1.0f / static_cast<float>(n) : 0.25f;
  // The completions hold this reference and test it, so an item that ends after the controller was
  // destroyed does nothing.
  engine::Ref<RewardSceneController> self(this);
  for (size_t k = 0; k < n; ++k) {
    if (!items[k]) continue;
    items[k]->Begin(step * static_cast<float>(n - k - 1), [self](int32_t value) {
      if (self) self->OnItemFinished(value);
    });
  }
}

void RewardSceneController::OnItemFinished(int32_t value) {
  ++finishedItems;
  // The caller hears of the item before the closing starts.
  if (onItem) onItem(value);
  StartCoroutine(ClosingSequence());
}

engine::IEnumerator RewardSceneController::ClosingSequence() {
  // The frame's wait lets the item's completion and the Update loop that may have led here return
  // before the object is destroyed.
  co_await engine::NextFrame{};
  // Fog is a global render setting and would outlast the scene's object.
  SetFog(false);
  engine::Object::Destroy(gameObject());
}

void RewardSceneController::DestroySpawned() {
  for (const engine::Ref<engine::GameObject>& clone : spawned) {
    // A clone may already be gone, so each reference is tested first.
    if (clone) engine::Object::Destroy(clone.Get());
  }
  spawned.clear();
  lastSpawned.Reset();
}

void RewardSceneController::ReopenClaim() {
  // Undoes the switching off done by the swipe and by the opening sequence; the opening flags keep
  // their values.
  if (sceneCollider) sceneCollider->SetEnabled(true);
}

// Enters the client session.
namespace {
// Registers ResetToStart with the session, which clears the static instance without destroying the
// controller.
const ClientSession::Part kSessionPart(SessionPart::RewardSceneController, &RewardSceneController::ResetToStart);
}  // namespace

}  // namespace game
