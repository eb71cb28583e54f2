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
  own->SetPosition(at->position() + offset);
}

}  // namespace game
