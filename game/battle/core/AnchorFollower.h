#pragma once
// Keeps an effect or view object of the battle at a named anchor child (of
// its own transform, or of its parent's) plus a fixed offset, in world space;
// the rotation is left alone. Configured on its prefab and run by the engine:
// without an anchor at start it switches itself off, and an anchor destroyed
// later leaves the object where it last was. While neither the anchor nor
// the object moves, its frame step sleeps, and beside the anchor also while
// only their parent's place changes; a change of the offset while it sleeps
// takes WakeHook.

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class AnchorFollower : public engine::MonoBehaviour {
 public:
  void Start() override { FindAnchor(); }
  void LateUpdate() override { Follow(); }

  void FindAnchor();
  void Follow();

  // Look under the parent transform instead of the own one.
  bool searchParent = false;
  // A child name or path, as Transform::Find takes it.
  std::string anchorPath;
  engine::Vector3 offset;
  engine::Ref<engine::Transform> mover;
  engine::Ref<engine::Transform> anchor;

 private:
  // What the last follow copied from, so that a frame in which nothing
  // above the anchor or the mover moved copies nothing.
  engine::Transform* followedAnchor_ = nullptr;
  engine::Transform* followedMover_ = nullptr;
  engine::Vector3 followedOffset_;
  // Beside the anchor: what the last follow read of the parent (its local
  // rotation and scale and its parent) and the anchor, and the local place
  // it gave, so that the follower sleeps while the parent walks and nothing
  // else changes, reading no matrix.
  bool besideAnchor_ = false;
  const engine::Transform* followedGrand_ = nullptr;
  engine::Quaternion followedTurn_;
  engine::Vector3 followedScale_;
  engine::Vector3 followedAnchorAt_;
  engine::Vector3 placedAt_;
};

}  // namespace game
