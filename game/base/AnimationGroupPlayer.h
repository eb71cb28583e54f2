#pragma once
// Plays one clip on a list of objects at once (the parts of a building's
// scaffold). Objects without an Animation, and null or destroyed entries,
// are skipped.

#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class AnimationGroupPlayer : public engine::MonoBehaviour {
 public:
  void PlayAll(const std::string& clip);
  void QueueAll(const std::string& clip);

  // Set by the prefab.
  std::vector<engine::Ref<engine::GameObject>> objects;
};

}  // namespace game
