#pragma once
// On a model with several stage objects (progressively damaged looks, say):
// shows the one stage that matches a fraction. Of N stages, a fraction of 0
// (or less) hides all, one in (0, 1/N] shows stage 0, and 1 (or more) shows
// stage N - 1.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class StageDisplay : public engine::MonoBehaviour {
 public:
  void ShowStage(float fraction);

  // Set on the prefab; an empty slot is skipped.
  std::vector<engine::Ref<engine::GameObject>> stages;
};

}  // namespace game
