#pragma once
// Instantiate: a new object like `original`, returned active (unless the
// original is a live object that is itself inactive) and awake.
//
// An object built from a prefab (its template, or an instance of it) is
// copied by running the prefab's builder again, so the new tree is exactly
// what the builder makes: changes made to the original since it was built
// are not carried over. Any other object has nothing to rebuild it from; it
// is copied as its name and Transform only, with a warning.
//
// The new root is named after the original with "(Clone)" appended. Without
// a pose it takes the original's local position, rotation and scale; with a
// parent those are local to the parent; a given position and rotation are
// world values. A null or destroyed original throws std::invalid_argument
// ("The Object you want to instantiate is null."), as the engine did.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;

GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent);

GameObject* Instantiate(const Ref<GameObject>& original);
GameObject* Instantiate(const Ref<GameObject>& original, Transform* parent);
GameObject* Instantiate(const Ref<GameObject>& original, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(const Ref<GameObject>& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent);

}  // namespace engine
