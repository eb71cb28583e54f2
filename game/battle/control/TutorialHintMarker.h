#pragma once
// The marker the tutorial puts on the battle ground to show the player where
// to act. One stands at a time, under the scene's world root; showing it
// again moves the one that stands.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class TutorialHintMarker : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "tutorial_hint_marker";

  // Creates the marker under the world root when none stands (at the top
  // of the scene when there is no world root), then places it at the local
  // position.
  static TutorialHintMarker* Show(float x, float y, float z);
  // The marker that stands, or null.
  static TutorialHintMarker* Current() { return current_.Get(); }

  void OnDestroy() override;

 private:
  static inline engine::Ref<TutorialHintMarker> current_;
};

}  // namespace game
