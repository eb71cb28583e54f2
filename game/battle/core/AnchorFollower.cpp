#include "game/battle/core/AnchorFollower.h"

#include <bit>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"

namespace game {

void AnchorFollower::FindAnchor() {
  mover = transform();
  engine::Transform* root = searchParent ? transform()->parent() : transform();
  anchor = root != nullptr ? root->Find(anchorPath) : nullptr;
  if (!anchor) SetEnabled(false);
}

namespace {
// Bitwise, as the transform compares what it is given.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const engine::Vector3& a, const engine::Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
}  // namespace

void AnchorFollower::Follow() {
  engine::Transform* at = anchor.Get();
  engine::Transform* own = mover.Get();
  if (at == nullptr || own == nullptr) return;
  const bool same = at == followedAnchor_ && own == followedMover_ && Same(offset, followedOffset_);
  if (same && at->worldUnchangedSinceRead() && own->worldUnchangedSinceRead()) {
    // Nothing to copy until either moves.
    SleepHook(Hook::LateUpdate);
    WakeHookWhenMoved(Hook::LateUpdate, at);
    WakeHookWhenMoved(Hook::LateUpdate, own);
    return;
  }
  engine::Transform* parent = own->parent();
  const engine::Vector3 scale = parent != nullptr ? parent->lossyScale() : engine::Vector3::one;
  if (parent != nullptr && at->parent() == parent && scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) {
    // Beside the anchor (the usual case): the offset is brought into the
    // parent's space by the parent's own rotation and scale, with no
    // inverse of its matrix, and no matrix is read while the parent moves.
    const engine::Quaternion turn = parent->rotation();
    const engine::Vector3 there = parent->position();
    const engine::Vector3 anchorAt = at->localPosition();
    if (same && besideAnchor_ && Same(turn, followedTurn_) && Same(scale, followedScale_) &&
        Same(anchorAt, followedAnchorAt_) && Same(own->localPosition(), placedAt_)) {
      // The parent only moved: the local place holds.
      if (!Same(there, followedParentAt_)) {
        followedParentAt_ = there;
        return;
      }
      // Still for a frame: both matrices are read now, so that the next
      // frame sleeps until either moves.
      at->localToWorldMatrix();
      own->localToWorldMatrix();
      return;
    }
    const engine::Vector3 turned = engine::Quaternion::Inverse(turn) * offset;
    own->SetLocalPosition(anchorAt + engine::Vector3(turned.x / scale.x, turned.y / scale.y, turned.z / scale.z));
    besideAnchor_ = true;
    followedTurn_ = turn;
    followedScale_ = scale;
    followedParentAt_ = there;
    followedAnchorAt_ = anchorAt;
    placedAt_ = own->localPosition();
  } else {
    besideAnchor_ = false;
    own->SetPosition(at->position() + offset);
    // Read both matrices now, so that the next frame sees whether either moved.
    at->localToWorldMatrix();
    own->localToWorldMatrix();
  }
  followedAnchor_ = at;
  followedMover_ = own;
  followedOffset_ = offset;
}

}  // namespace game
