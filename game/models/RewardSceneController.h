#pragma once
// The scene component of the reward presentation: fifteen reward objects at
// fixed spawn points, textured by the reward's tier; the player opens the
// reward with a rightward swipe, the opening sequence plays, the reward
// items fly out one after another and the scene closes itself. The scene
// fog is on while it lives. Whether a reward flow's opening was shown
// before is kept in the preferences store, so a second visit skips the swipe.
// The reward presentation state and the claim window reach it through the
// static instance.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

// One reward item flying out of the scene: started after its delay, it
// reports its end once with a value.
class RewardSceneItem {
 public:
  using Completion = std::function<void(int32_t)>;
  RewardSceneItem(int32_t index, int32_t count) : index(index), count(count) {}
  virtual ~RewardSceneItem() = default;

  // Starts the item after the delay; the completion runs at its end.
  virtual void Begin(float delaySeconds, Completion completion);
  // Once per frame.
  virtual void Step(float deltaSeconds);
  // The item's end: the completion runs once.
  void Finish(int32_t value);

  const int32_t index;
  const int32_t count;
  bool started = false;
  float delay = 0.0f;

 private:
  Completion completion_;
  bool waiting_ = false;
};

class RewardSceneController : public engine::MonoBehaviour {
 public:
  static constexpr float kSwipeMinPixels = 50.0f;
  static constexpr float kSwipeMaxDegrees = 35.0f;
  static constexpr int32_t kSpawnCount = 15;
  static constexpr int32_t kLastSpawnIndex = 14;
  static constexpr int32_t kTierCount = 5;
  static constexpr int32_t kOpenSound = 131;
  static constexpr std::string_view kFirstTimePrefix = "reward_scene_opened_";
  static constexpr std::string_view kClonePrefix = "reward_object_";
  static constexpr std::string_view kOpenFlag = "open";
  static constexpr std::string_view kSecondFlag = "burst";
  static constexpr float kFogDensity = 0.02f;
  // The opening clip the swipe plays; its end leads on to the opening
  // sequence.
  static constexpr float kOpeningClipSeconds = 1.0f;

  static engine::Ref<RewardSceneController> Instance() { return instance_; }
  static void ResetToStart() { instance_.Reset(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetFog(bool on);
  void Setup();
  void AddItem(std::shared_ptr<RewardSceneItem> item) { items.push_back(std::move(item)); }
  // Starts every item, the last first: item k of n after
  // (1/n when n > 4, else 0.25) x (n - k - 1) seconds.
  void StartItems(std::function<void()> done, std::function<void(int32_t)> onEachItem);
  void DestroySpawned();
  void ReopenClaim();
  // The opening sequence, once the swipe has opened the scene; run as the
  // swipe's opening clip ends.
  void ContinueIfReady();
  void OnSwipe();
  // The map object the opening completes: the battle's drop during a
  // battle, the game flow's otherwise.
  void ResumeFlow();
  void OnItemFinished(int32_t value);
  // Whether a pointer moved from press to release is an opening swipe:
  // longer than 50 pixels, less than 35 degrees off the rightward direction.
  bool IsOpeningSwipe(const engine::Vector2& delta) const;
  // The tier a random number 0..99 draws for a reward without one.
  static int32_t TierForRoll(int32_t roll);
  std::string FirstTimeKey() const;

  // Set on the scene object.
  int32_t pendingEntryId = 0;
  int32_t flowNumber = 0;  // the reward flow the presentation belongs to
  engine::Ref<engine::GameObject> templateObject;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  std::vector<std::shared_ptr<engine::Texture>> tierTexturesA;
  std::vector<std::shared_ptr<engine::Texture>> tierTexturesB;
  bool alternativeTextures = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Collider> sceneCollider;
  engine::Ref<engine::GameObject> marker;
  engine::Color fogColor{0.5f, 0.5f, 0.6f, 1.0f};
  float fogDensity = kFogDensity;
  engine::Vector2 swipeDirection{1.0f, 0.0f};
  // Draws 0..99 for a reward without a tier; the engine's random by default.
  std::function<int32_t()> roll;

  // Made by the component.
  std::vector<engine::Ref<engine::GameObject>> spawned;
  engine::Ref<engine::GameObject> lastSpawned;
  std::vector<std::shared_ptr<RewardSceneItem>> items;
  int32_t finishedItems = 0;
  std::function<void()> onDone;
  std::function<void(int32_t)> onItem;
  bool opened = false;
  bool openingStarted = false;
  float openingClipPlayed = 0.0f;  // seconds of the opening clip, at the animator's speed
  engine::Vector2 pressPosition;
  float pressTime = 0.0f;

 private:
  engine::IEnumerator OpeningSequence();
  engine::IEnumerator ClosingSequence();
  void StartOpening();
  void ApplyTexture(engine::GameObject& clone, const std::shared_ptr<engine::Texture>& texture) const;

  static inline engine::Ref<RewardSceneController> instance_;
};

}  // namespace game
