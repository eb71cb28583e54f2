#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy (ordered children). The world matrix and its inverse are kept
// once read, and dropped for the object and everything below it by any
// change of a local value or of the parent, so a read after a change gives
// the very numbers a fresh walk up the parents would. They are kept in a
// block of their own, made at the first read: most transforms (the leaves
// of a scene) never read a matrix, and every component's size is paid by
// every scene object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class MonoBehaviour;

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless told otherwise.
  // Refuses (with a log line) to make an object its own ancestor.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // throws std::out_of_range
  // A descendant by relative path of child names ("Panel/Button").
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the local scales up the hierarchy (exact without rotated,
  // non-uniformly scaled parents, as the engine's approximation).
  Vector3 lossyScale() const;

  Vector3 forward() const;
  void SetForward(const Vector3& direction);
  Vector3 right() const;
  Vector3 up() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  // True while the world matrix read last still holds: nothing at this
  // object or above it changed since. Whoever copies a world value reads
  // the matrix once (localToWorldMatrix) and copies again only when this
  // turns false.
  bool worldUnchangedSinceRead() const { return kept_ != nullptr && kept_->worldKept; }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Translate(const Vector3& translation, const Transform* relativeTo);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

  const std::vector<Transform*>& children() const { return children_; }

  // A count of the changes that can alter what a search of this object and
  // everything below it finds (GetComponentInChildren): a child joining,
  // leaving or moving among its siblings at any depth, a component added to
  // or removed from any object of the tree. Whoever keeps what such a search
  // found searches again only once the count has moved.
  uint64_t subtreeChanges() const { return subtreeChanges_; }

  // Kinds of a change of the transform's own values (not its parents'),
  // which a sleeping hook can wait for (MonoBehaviour::WakeHookWhenChanged).
  static constexpr uint8_t kPositionChanged = 1;
  static constexpr uint8_t kRotationChanged = 2;
  static constexpr uint8_t kScaleChanged = 4;
  static constexpr uint8_t kParentChanged = 8;

 protected:
  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class MonoBehaviour;
  // A sleeping hook to wake at the next drop of this world matrix
  // (MonoBehaviour::WakeHookWhenMoved); the behaviour is held weakly.
  void AddWorldWatch(MonoBehaviour* behaviour, uint8_t hookBit);
  void WakeWorldWatches();
  // The same for a change of the kinds in `changes` of this transform's own
  // values; a watch of other kinds stays.
  void AddLocalWatch(MonoBehaviour* behaviour, uint8_t hookBit, uint8_t changes);
  void NoteLocalChange(uint8_t change) {
    if (kept_ != nullptr && (kept_->localWatched & change) != 0) WakeLocalWatches(change);
  }
  void WakeLocalWatches(uint8_t change);
  void RemoveChild(Transform* child);
  // Counts a change of the tree at this object, for it and its parents.
  void NoteSubtreeChange();
  // Drops the kept world matrices of this object and everything below it.
  // A kept child implies a kept parent (a child's matrix is built from its
  // parent's), so the walk stops where nothing is kept.
  void DropWorld();
  const Matrix4x4& World() const;
  const Matrix4x4& InverseWorld() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t subtreeChanges_ = 0;
  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  // The matrices read, and whether each still holds; `watched` marks a
  // transform with sleeping hooks to wake (AddWorldWatch and AddLocalWatch
  // make the block).
  struct Kept {
    Matrix4x4 world;
    Matrix4x4 inverse;
    bool worldKept = false;
    bool inverseKept = false;
    bool watched = false;
    uint8_t localWatched = 0;  // the kinds of own change local watches wait for
  };
  Kept& KeptBlock() const;
  mutable std::unique_ptr<Kept> kept_;
};

}  // namespace engine
