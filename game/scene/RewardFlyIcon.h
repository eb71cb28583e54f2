#pragma once
// One icon of a gained reward on the interface layer: it pops up in the
// middle of the screen with a little bounce, slides into its slot in a row
// of icons, waits its turn, flies along a curve to the heads-up display's
// counter of its reward kind and shrinks away, then reports its kind. Not a
// scene component: its owner (a reward drop, a pickup controller) keeps it
// and steps it once per frame with Update.
//
// States: Appearing (pop up, bounce, slide) -> Launching (after StartFlight:
// waits its delay, settles to scale 1) -> Flying (the tween to the counter)
// -> Arrived (shrinks) -> Done. An icon never launched stays Appearing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace game {

class Element2D;
class Label2D;
class VeskerAnimation;

enum class FlyIconState : int32_t { Appearing = 0, Launching = 1, Flying = 2, Arrived = 3, Done = 100 };

class RewardFlyIcon {
 public:
  // The label kind whose prefab is the icon, and the prefab's children:
  // the frame sprite (its height is the icon's base size), the icon with its
  // tween, the amount, the marker and the caption.
  static constexpr int32_t kLabelKind = 31;
  static constexpr std::string_view kFrameChild = "Frame";
  static constexpr std::string_view kIconChild = "Icon";
  static constexpr std::string_view kAmountChild = "Amount";
  static constexpr std::string_view kMarkerChild = "Marker";
  static constexpr std::string_view kCaptionChild = "Caption";
  // The heads-up display's general anchor and its counters of kinds 1..5
  // (kind 4 falls back to counter C).
  static constexpr std::string_view kHudAnchor = "HudRewardAnchor";
  static constexpr std::string_view kHudCounterA = "HudCounterA";
  static constexpr std::string_view kHudCounterB = "HudCounterB";
  static constexpr std::string_view kHudCounterC = "HudCounterC";
  static constexpr std::string_view kHudCounterD = "HudCounterD";
  static constexpr std::string_view kHudCounterE = "HudCounterE";
  // Icons of kinds 2 to 7 (kind 5 has a small and a large one).
  static constexpr std::string_view kKindIcons[] = {"reward_kind2", "reward_kind3", "reward_kind4",
                                                    "reward_kind5", "reward_kind6", "reward_kind7"};
  static constexpr std::string_view kKind5LargeIcon = "reward_kind5_large";
  // The one reward kind with two icons; the large one from this size class.
  static constexpr int32_t kTwoIconKind = 5;
  static constexpr int32_t kLargeIconSizeClass = 4;
  // The flight: its seconds and easing curve (CircOut).
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr int32_t kFlightEasing = 21;

  // Builds the icon from the label prefab at the interface camera and lays
  // out its slot in the row (see the .cpp).
  RewardFlyIcon(int32_t kind, int32_t index, int32_t count, std::shared_ptr<engine::Texture> texture,
                std::string_view amountText, std::string_view captionText, int32_t sizeClass);
  // The tween's completion no longer reaches a destroyed icon.
  ~RewardFlyIcon();
  RewardFlyIcon(const RewardFlyIcon&) = delete;
  RewardFlyIcon& operator=(const RewardFlyIcon&) = delete;

  // The row layout for a start x (the interface camera's world units).
  void Layout(float x);
  // Launching: the last icon of the row starts first, the others follow
  // 0.25 s apart (1 / count s apart in rows of 5 or more).
  void StartFlight(std::function<void(int32_t)> callback);
  void Update();
  void SetMarkerVisible(bool visible);
  // The tween's completion: the icon shrinks from now on.
  void OnArrived() { state = FlyIconState::Arrived; }
  void DestroyObject();

  int32_t kind = 0;
  engine::Ref<engine::GameObject> iconObject;
  engine::Ref<VeskerAnimation> tween;
  float appearDelay = 0.5f;
  float baseSize = 128.0f;
  float unit = 128.0f;
  float scale = 0.5f;
  float maxScale = 1.3f;
  float scaleSpeed = 2.0f;
  bool bounceDone = false;
  float bounceSpeed = 512.0f;
  float gravity = 1024.0f;
  float floorY = -32.0f;
  float bounceDamping = 3.0f;
  int32_t bounceCount = 0;
  bool slideDone = false;
  float slideStart = 0.0f;
  float slideSeconds = 1.0f;
  float slideStartX = 0.0f;
  float slideTargetX = 0.0f;
  float slideSpeed = 0.0f;
  float slideAcceleration = 0.0f;
  FlyIconState state = FlyIconState::Appearing;
  float launchDelay = 0.0f;
  std::function<void(int32_t)> onFinished;
  int32_t index = 0;
  int32_t count = 0;
  engine::Ref<Element2D> marker;
  engine::Ref<Label2D> amountLabel;

 private:
  void SetUpView(const std::shared_ptr<engine::Texture>& texture, std::string_view amountText,
                 std::string_view captionText);
  void ScaleStep(float dt);
  void AmountStep(float dt);
  void BounceStep(float dt);
  void SlideStep();
  void StartFlightNow();
  void Finish();
  void ApplyScale(engine::GameObject* object) const;
};

}  // namespace game
