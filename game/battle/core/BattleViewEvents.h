#pragma once
// What the battle shows, as it shows it: one small record per kind, queued
// in the order the battle hands them over and taken by the client, which
// plays them on its scene, windows and panels. The client takes them after
// each battle step, and before it answers the battle's next question, so
// the battle never waits on the view and still finds shown what it showed
// before it asks. A battle without a client leaves them for nobody; its
// driver (the demo battle, a test) takes or drops them.
//
// The queue outlives a restart of the battle: what a battle showed as it
// ended is still there for the client to take. An event of a structure
// names it by reference; one that is gone by then has nothing left to show
// it on. An ability's events carry its view record (AbilityView), which
// they keep for as long as they are queued: its end and what it queued
// before it play even though the ability is gone by then. Those that need
// the live ability itself (its panel's opening, its closing flash, its
// thermal look) name it by reference too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/core/FixedVector.h"

namespace game {

class BattleAbility;
class CombatEntity;
struct AbilityView;

// ---- sounds ----
// A one-shot sound by name, and one of the scene's sound player by number.
struct SoundPlayed {
  std::string name;
};
struct NumberedSoundPlayed {
  int32_t soundId = 0;
};

// ---- the battle camera ----
// Jumps and moves to a world point.
struct CameraCentred {
  engine::Vector3 point;
};
// One frame of the ease to a height, `t` seconds after it began.
struct CameraHeightEased {
  float height = 0.0f;
  float t = 0.0f;
};
// The camera at the fraction `t` of its height range (CameraMover::ZoomToFraction).
struct CameraZoomedToFraction {
  float t = 0.0f;
};

// ---- the touch input's aim ----
// Frozen aim points stay where they are; cleared ones start again.
struct AimFrozen {
  bool frozen = false;
};
struct AimCleared {};

// ---- the ability's panel ----
// The aim arrow from `from` towards `to`.
struct AimArrowShown {
  std::shared_ptr<AbilityView> view;
  FixedVector to;
  FixedVector from;
};
struct AimArrowHidden {
  std::shared_ptr<AbilityView> view;
};
struct AimArrowConfirmed {
  std::shared_ptr<AbilityView> view;
};
struct AimCountShown {
  std::shared_ptr<AbilityView> view;
  int32_t points = 0;
};
// The aiming is over: the panel gives the battle view back.
struct AimingEnded {
  std::shared_ptr<AbilityView> view;
};
struct AbilityTimeLeftShown {
  std::shared_ptr<AbilityView> view;
  float seconds = 0.0f;
};
// The firing look, or the idle one.
struct AbilityFiringShown {
  std::shared_ptr<AbilityView> view;
  bool firing = false;
};
// The panel's closing flash, which ends the ability when it is over; a
// panel without one ends the ability at once.
struct AbilityClosingFlashPlayed {
  engine::Ref<BattleAbility> ability;
  std::shared_ptr<AbilityView> view;
};
// The battle's abilities are reset: no panel holds the view any more.
struct AbilityPanelsReleased {};

// ---- the ability's view ----
// It begins: the aim points follow again and, as its prefab says, its own
// camera takes the view (the main one, the battle input and the world
// labels off), the hub and battle windows are suspended and, while the
// ability is still there, its panel opens (AbilityView::panel). The client
// plays it before the battle's next question, and so before its next step.
struct AbilityViewTaken {
  engine::Ref<BattleAbility> ability;
  std::shared_ptr<AbilityView> view;
};
// The windows it suspended come back.
struct AbilityWindowsResumed {
  std::shared_ptr<AbilityView> view;
};
// Its own camera gives the view back before it ends: the camera's object
// off, the world labels, the deployment touches and the main camera back,
// then its windows resumed.
struct AbilityViewReturned {
  std::shared_ptr<AbilityView> view;
};
// It ended (its object is gone by the time this plays): the battle speed
// back where it restores it, its own camera's view given back unless a
// panel holds the view (that panel gives it back as it closes), its
// windows resumed and its panel closed.
struct AbilityViewEnded {
  std::shared_ptr<AbilityView> view;
};

// ---- notices and overlays ----
// The tutorial's notice of a string-table text.
struct TutorialNoticeShown {
  int32_t textId = 0;
};
// A replay reached the start of a recorded ability of the type.
struct ReplayAbilityNoticeShown {
  int32_t abilityType = 0;
};
// The screen fader's view-switch overlay, in its first (on) or second mode.
struct OverlayPlayed {
  bool on = false;
};
// The guide window's overlay hidden, or shown again.
struct GuideOverlayShown {
  bool shown = false;
};
// The floating indicator of a kind over the structure's building: shown
// (created or replaced) or hidden.
struct StructureIndicatorSet {
  engine::Ref<CombatEntity> structure;
  bool shown = false;
  int32_t kind = 0;
};

// ---- the scene's look while a weapon's own view runs ----
// The view keeps the look it lowers and gives the kept one back. Lowered:
// the environment effect switch off, with the intensity of the effect it
// starts, and the lowest quality level.
struct SceneLookLowered {
  int32_t effectValue = 0;
};
// The kept switch mode, with `effectValue` when that mode shows an effect
// and `plainValue` when not, and the kept quality level.
struct SceneLookRestored {
  int32_t effectValue = 0;
  int32_t plainValue = 0;
};
// The client settings' effects level kept and set to 0, then the kept one
// given back; unless `evenWhenOff`, a kept 0 is left alone both ways.
struct EffectsLevelLowered {
  bool evenWhenOff = false;
};
struct EffectsLevelRestored {
  bool evenWhenOff = false;
};
// The texture swapper lends its texture, or gives it back.
struct SceneTextureSwapped {
  bool apply = false;
};

// ---- an entity's look ----
// Set to the client's graphics level as the entity starts
// (CombatEntity::ShowAtGraphicsLevel).
struct GraphicsLevelApplied {
  engine::Ref<CombatEntity> entity;
};

// The ability's thermal parts drawn with the thermal shader, or given
// their own back (BattleAbility::ShowThermalLook).
struct ThermalLookSwitched {
  engine::Ref<BattleAbility> ability;
  bool on = false;
};

using BattleViewEvent =
    std::variant<SoundPlayed, NumberedSoundPlayed, CameraCentred, CameraHeightEased, CameraZoomedToFraction, AimFrozen, AimCleared,
                 AimArrowShown, AimArrowHidden, AimArrowConfirmed, AimCountShown, AimingEnded, AbilityTimeLeftShown,
                 AbilityFiringShown, AbilityPanelsReleased, AbilityViewTaken, AbilityWindowsResumed,
                 AbilityViewReturned, AbilityViewEnded, TutorialNoticeShown, ReplayAbilityNoticeShown, OverlayPlayed,
                 GuideOverlayShown, StructureIndicatorSet, SceneLookLowered, SceneLookRestored, EffectsLevelLowered,
                 EffectsLevelRestored, SceneTextureSwapped, GraphicsLevelApplied,
                 ThermalLookSwitched, AbilityClosingFlashPlayed>;

class BattleViewEvents {
 public:
  // The queue of the calling thread's battle.
  static BattleViewEvents& Instance();
  // Queues an event of the battle's thread, after every one before it.
  static void Show(BattleViewEvent event) { Instance().Push(std::move(event)); }

  void Push(BattleViewEvent event);
  // Hands every queued event to `show`, oldest first, each once, and leaves
  // the queue empty. Events pushed while it runs (an event's showing may
  // step an ability that shows more) are handed on in the same drain after
  // the others. A drain asked for from inside a drain does nothing: the
  // one running goes on in order.
  void Drain(const std::function<void(const BattleViewEvent&)>& show);
  // Drops what is queued (a driver without a view).
  void Clear();
  bool Empty() const { return events_.size() == next_; }
  std::size_t Size() const { return events_.size() - next_; }
  // Whether an event of kind E waits to be handed over.
  template <class E>
  bool Holds() const {
    return std::any_of(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                       [](const BattleViewEvent& event) { return std::holds_alternative<E>(event); });
  }

 private:
  std::vector<BattleViewEvent> events_;
  // The first event not handed over yet while a drain runs.
  std::size_t next_ = 0;
  bool draining_ = false;
};

}  // namespace game
