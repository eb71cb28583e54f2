#include "game/battle/core/AnchorFollower.h"

#include "engine/object/Transform.h"

namespace game {

void AnchorFollower::FindAnchor() {
  mover = transform();
  engine::Transform* root = searchParent ? transform()->parent() : transform();
  anchor = root != nullptr ? root->Find(anchorPath) : nullptr;
  if (!anchor) SetEnabled(false);
}

void AnchorFollower::Follow() {
  engine::Transform* at = anchor.Get();
  engine::Transform* own = mover.Get();
  if (at == nullptr || own == nullptr) return;
  if (at == followedAnchor_ && own == followedMover_ && offset.x == followedOffset_.x &&
      offset.y == followedOffset_.y && offset.z == followedOffset_.z && at->worldUnchangedSinceRead() &&
      own->worldUnchangedSinceRead()) {
    // Nothing to copy until either moves.
    SleepHook(Hook::LateUpdate);
    WakeHookWhenMoved(Hook::LateUpdate, at);
    WakeHookWhenMoved(Hook::LateUpdate, own);
    return;
  }
  own->SetPosition(at->position() + offset);
  // Read both matrices now, so that the next frame sees whether either moved.
  at->localToWorldMatrix();
  own->localToWorldMatrix();
  followedAnchor_ = at;
  followedMover_ = own;
  followedOffset_ = offset;
}

}  // namespace game
