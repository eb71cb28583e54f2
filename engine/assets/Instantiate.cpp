/*
 * Copies an object either by running its prefab's builder again or, failing that, by making a bare
 * object with the same name and Transform. The public overloads all end in Clone: those taking a
 * Ref unwrap it first, and those taking a position and rotation pack them into a Pose. Clone
 * settles the name, the active state and the source path, and Place sets the new root's local
 * values on both routes before the root goes under its parent.
 */
#include "engine/assets/Instantiate.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// World values; an absent Pose means the original's local ones are used.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// Gives `root` (still at the top or in the prefab holder, which sits at the
// origin) the local values it must have once it is under `parent`.
void Place(GameObject& root, const Transform& original, const std::optional<Pose>& worldPose, Transform* parent) {
  Transform* t = root.transform();
  // Scale comes from the original even when a world pose is given.
  t->SetLocalScale(original.localScale());
  if (!worldPose) {
    t->SetLocalPosition(original.localPosition());
    t->SetLocalRotation(original.localRotation());
  } else if (parent == nullptr) {
    t->SetLocalPosition(worldPose->position);
    t->SetLocalRotation(worldPose->rotation);
  } else {
    // Turns the world point into the parent's space. With an unrotated, unscaled parent at (10, 0,
    // 0), world (1, 2, 3) becomes local (-9, 2, 3).
    t->SetLocalPosition(parent->InverseTransformPoint(worldPose->position));
    // World rotation is the parent's times the local one, so multiplying by the parent's inverse
    // on the left gives the local one.
    t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * worldPose->rotation);
  }
}

GameObject* Clone(const GameObject* original, const std::optional<Pose>& worldPose, Transform* parent) {
  if (original == nullptr || !original->alive()) {
    throw std::invalid_argument("The Object you want to instantiate is null.");
  }
  const std::string name = original->name() + "(Clone)";
  const Transform& source = *original->transform();
  // A template is inactive only because it is the template.
  const bool active = Prefabs::IsTemplate(original) || original->activeSelf();

  const std::string path = Prefabs::SourcePathOf(original);
  if (!path.empty()) {
    // Name and pose are set from inside Build, while the new root is not yet under `parent`.
    GameObject* root = Prefabs::Build(path, parent, active, [&](GameObject& built) {
      built.SetName(name);
      Place(built, source, worldPose, parent);
    });
    if (root != nullptr) return root;
    // Null has two causes. If the path is gone from the registry, fall through to the bare copy;
    // if it is still there, the builder itself returned nothing.
    if (!Prefabs::Contains(path)) {
      Debug::LogWarning("Instantiate: the prefab '" + path + "' of '" + original->name() +
                        "' is no longer registered; copying its name and Transform only");
    } else {
      return nullptr;  // the builder made nothing; it said so
    }
  } else {
    Debug::LogWarning("Instantiate: '" + original->name() +
                      "' was not built from a prefab; copying its name and Transform only");
  }

  GameObject* copy = GameObject::Create(name);
  if (!active) copy->SetActive(false);
  // Place has worked out values local to `parent`, so SetParent gets false to keep them as they
  // are rather than preserve the world pose.
  Place(*copy, source, worldPose, parent);
  copy->transform()->SetParent(parent, false);
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original) { return Clone(original, std::nullopt, nullptr); }

GameObject* Instantiate(const GameObject* original, Transform* parent) { return Clone(original, std::nullopt, parent); }

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation) {
  return Clone(original, Pose{position, rotation}, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Clone(original, Pose{position, rotation}, parent);
}

GameObject* Instantiate(const Ref<GameObject>& original) { return Instantiate(original.Get()); }

GameObject* Instantiate(const Ref<GameObject>& original, Transform* parent) {
  return Instantiate(original.Get(), parent);
}

GameObject* Instantiate(const Ref<GameObject>& original, const Vector3& position, const Quaternion& rotation) {
  return Instantiate(original.Get(), position, rotation);
}

GameObject* Instantiate(const Ref<GameObject>& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Instantiate(original.Get(), position, rotation, parent);
}

}  // namespace engine
