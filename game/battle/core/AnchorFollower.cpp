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
  if (parent != nullptr && at->parent() == parent) {
    // Beside the anchor (the usual case): the local place is the anchor's
    // plus the offset brought into the parent's space by the parent's own
    // rotation and scale, with no inverse of its matrix. While only the
    // parent's own place changes (a walking unit), that holds, which the
    // parent's local values and its still parent tell without a matrix.
    engine::Transform* grand = parent->parent();
    const bool grandStill = grand == nullptr || (grand == followedGrand_ && grand->worldUnchangedSinceRead());
    if (same && besideAnchor_ && grandStill && Same(parent->localRotation(), followedTurn_) &&
        Same(parent->localScale(), followedScale_) && Same(at->localPosition(), followedAnchorAt_) &&
        Same(own->localPosition(), placedAt_)) {
      // The place holds until one of those values changes, however the
      // parent walks: sleep till then.
      SleepHook(Hook::LateUpdate);
      WakeHookWhenChanged(Hook::LateUpdate, at, engine::Transform::kPositionChanged | engine::Transform::kParentChanged);
      WakeHookWhenChanged(Hook::LateUpdate, own, engine::Transform::kPositionChanged | engine::Transform::kParentChanged);
      WakeHookWhenChanged(Hook::LateUpdate, parent,
                          engine::Transform::kRotationChanged | engine::Transform::kScaleChanged |
                              engine::Transform::kParentChanged);
      if (grand != nullptr) WakeHookWhenMoved(Hook::LateUpdate, grand);
      return;
    }
    const engine::Vector3 scale = parent->lossyScale();
    if (scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) {
      const engine::Vector3 turned = engine::Quaternion::Inverse(parent->rotation()) * offset;
      own->SetLocalPosition(at->localPosition() +
                            engine::Vector3(turned.x / scale.x, turned.y / scale.y, turned.z / scale.z));
      // The grandparent's matrix read, so that its next change shows.
      if (grand != nullptr) grand->localToWorldMatrix();
      besideAnchor_ = true;
      followedGrand_ = grand;
      followedTurn_ = parent->localRotation();
      followedScale_ = parent->localScale();
      followedAnchorAt_ = at->localPosition();
      placedAt_ = own->localPosition();
      followedAnchor_ = at;
      followedMover_ = own;
      followedOffset_ = offset;
      return;
    }
  }
  besideAnchor_ = false;
  own->SetPosition(at->position() + offset);
  // Read both matrices now, so that the next frame sees whether either moved.
  at->localToWorldMatrix();
  own->localToWorldMatrix();
  followedAnchor_ = at;
  followedMover_ = own;
  followedOffset_ = offset;
}

}  // namespace game
