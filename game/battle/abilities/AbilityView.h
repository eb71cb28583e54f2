#pragma once
// What the client shows of one ability, apart from the ability: the ability
// and each of its view events share it, so that what the battle queued for
// the view still finds it once the ability is gone. The battle ends an
// ability at once, in its step; its end (AbilityViewEnded) plays when the
// client takes the queue, after the ability was destroyed. The prefab's
// view settings are read by the view; the rest the view writes as it plays.

#include <string>

#include "engine/object/Ref.h"

namespace engine {
class Camera;
class MonoBehaviour;
}  // namespace engine

namespace game {

struct AbilityView {
  // ---- prefab settings ----
  engine::Ref<engine::Camera> ownCamera;
  bool usesOwnCamera = true;
  bool suspendsHubWindow = true;
  bool suspendsBattleWindow = true;
  std::string panelPrefabName;

  // ---- written by the view ----
  // The client's panel of the ability, set as it opens (AbilityViewTaken)
  // and dropped as the ability's end closes it; none without one.
  engine::Ref<engine::MonoBehaviour> panel;
  // Each suspended window is resumed at most once per ability.
  bool hubWindowResumed = false;
  bool battleWindowResumed = false;

  // ---- set by the ability as it ends ----
  // Its end gives back the game speed the wave-defence battle state saved.
  bool restoresGameSpeed = false;
};

}  // namespace game
