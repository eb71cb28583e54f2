/*
 * Keeps a tree of local positions, rotations and scales and works out world matrices on demand. A
 * setter stores its value, then DropWorld marks the kept matrices of the transform and its
 * descendants stale, and the next World call rebuilds them down the parent chain. Sleeping hooks
 * can watch for the world matrix going stale or for changes to the transform's own values; a watch
 * is removed before it wakes its hook. Watch maps and spare pools are per thread, so a watch is
 * found only from the thread that added it.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/log/Debug.h"

namespace engine {

// Parents and children only point at each other; the runtime frees objects
// after detaching them, so nothing is unlinked here.
namespace {
// One waiting hook. The weak handle lets a behaviour be destroyed while it waits; its entry is
// then skipped at wake time.
struct WorldWatch {
  Ref<MonoBehaviour> behaviour;
  uint8_t hookBit;
  uint8_t changes = 0;  // local watches: the kinds of own change waited for
};
// The few transforms that sleeping hooks watch, with their watchers. The
// order of the map never shows: each woken hook goes back to its own place.
using WatchMap = std::unordered_map<const Transform*, std::vector<WorldWatch>>;
WatchMap& WorldWatches() {
  thread_local WatchMap watches;
  return watches;
}
// Entries of woken watches, emptied and kept for the next ones: a follower
// sleeps and wakes again every few frames, and each round would otherwise
// make a map node and a list anew.
std::vector<WatchMap::node_type>& SpareWatches() {
  thread_local std::vector<WatchMap::node_type> spare;
  return spare;
}
constexpr size_t kMaxSpareWatches = 256;
// The transforms whose own changes sleeping hooks wait for: a view beside an
// anchor on a walking unit sleeps while only the unit's place changes.
WatchMap& LocalWatches() {
  thread_local WatchMap watches;
  return watches;
}
}  // namespace

// Every component's size is paid by every scene object: the matrices stay
// out of the transform itself.
static_assert(sizeof(Transform) <= 160, "a transform keeps its matrices in a block of their own");

namespace {
// Blocks of transforms gone, for the next first read: objects made and
// destroyed every frame (shots, texts) would otherwise each allocate one.
template <class Block>
struct SparePool {
  std::vector<std::unique_ptr<Block>> blocks;
  // The flag is a plain bool with no destructor, so it can still be read after the pool itself has
  // been torn down at thread exit.
  ~SparePool() { gone = true; }
  // Transforms outliving the thread's pool free their blocks themselves.
  static inline thread_local bool gone = false;
};
template <class Block>
std::vector<std::unique_ptr<Block>>* SpareBlocks() {
  thread_local SparePool<Block> pool;
  // Null tells the caller to allocate or free the block itself.
  return SparePool<Block>::gone ? nullptr : &pool.blocks;
}
constexpr size_t kMaxSpareBlocks = 1024;
}  // namespace

Transform::~Transform() {
  if (kept_ == nullptr) return;
  // The maps are keyed by address: an entry left behind would pass to whichever transform is later
  // created at the same place. The flags spare unwatched transforms the lookup.
  if (kept_->watched) WorldWatches().erase(this);
  if (kept_->localWatched != 0) LocalWatches().erase(this);
  std::vector<std::unique_ptr<Kept>>* spare = SpareBlocks<Kept>();
  // When the pool is full or gone, kept_ still owns the block and frees it with the transform.
  if (spare != nullptr && spare->size() < kMaxSpareBlocks) spare->push_back(std::move(kept_));
}

// The block is made on first need, so a transform that is never read through a matrix or watched
// carries just a null pointer. A recycled block is reset to defaults, since it still holds the
// matrices and flags of its former owner.
Transform::Kept& Transform::KeptBlock() const {
  if (kept_ == nullptr) {
    std::vector<std::unique_ptr<Kept>>* spare = SpareBlocks<Kept>();
    if (spare == nullptr || spare->empty()) {
      kept_ = std::make_unique<Kept>();
    } else {
      kept_ = std::move(spare->back());
      spare->pop_back();
      *kept_ = Kept{};
    }
  }
  return *kept_;
}

namespace {
// The watch list of a transform, made from a spare entry when it has none.
std::vector<WorldWatch>& WatchListOf(WatchMap& watches, const Transform* transform) {
  auto at = watches.find(transform);
  if (at != watches.end()) return at->second;
  std::vector<WatchMap::node_type>& spare = SpareWatches();
  if (spare.empty()) return watches.emplace(transform, std::vector<WorldWatch>{}).first->second;
  WatchMap::node_type node = std::move(spare.back());
  spare.pop_back();
  // A map key can be changed only while its node is outside the map, which is why the spare is
  // rekeyed before it is inserted.
  node.key() = transform;
  return watches.insert(std::move(node)).position->second;
}
// A woken entry, emptied, kept for the next watch.
void Spare(WatchMap::node_type node) {
  // Clearing drops the handles but keeps the list's capacity for the next watcher.
  node.mapped().clear();
  std::vector<WatchMap::node_type>& spare = SpareWatches();
  if (spare.size() < kMaxSpareWatches) spare.push_back(std::move(node));
}
}  // namespace

void Transform::AddWorldWatch(MonoBehaviour* behaviour, uint8_t hookBit) {
  std::vector<WorldWatch>& list = WatchListOf(WorldWatches(), this);
  for (const WorldWatch& w : list) {
    // A hook that asks again before it was woken keeps its single entry.
    if (w.behaviour.Get() == behaviour && w.hookBit == hookBit) return;
  }
  list.push_back({Ref<MonoBehaviour>(behaviour), hookBit});
  KeptBlock().watched = true;
}

void Transform::WakeWorldWatches() {
  // Cleared before the wakes, because a hook that watches again sets the flag anew; clearing it
  // afterwards would lose that watch.
  kept_->watched = false;
  auto& watches = WorldWatches();
  const auto it = watches.find(this);
  if (it == watches.end()) return;
  // Out of the map before any hook wakes: a woken hook may watch again.
  WatchMap::node_type woken = watches.extract(it);
  for (const WorldWatch& w : woken.mapped()) {
    if (MonoBehaviour* b = w.behaviour.Get()) b->WakeHook(static_cast<MonoBehaviour::Hook>(w.hookBit));
  }
  Spare(std::move(woken));
}

void Transform::AddLocalWatch(MonoBehaviour* behaviour, uint8_t hookBit, uint8_t changes) {
  std::vector<WorldWatch>& list = WatchListOf(LocalWatches(), this);
  bool known = false;
  for (WorldWatch& w : list) {
    if (w.behaviour.Get() == behaviour && w.hookBit == hookBit) {
      // A second request widens the first: waiting for kinds 1 and then 2 leaves one entry with
      // mask 3, woken by whichever comes first.
      w.changes |= changes;
      known = true;
    }
  }
  if (!known) list.push_back({Ref<MonoBehaviour>(behaviour), hookBit, changes});
  // localWatched is the union of the kinds in the list, so it can tell without a map lookup
  // whether a change may concern a watcher.
  KeptBlock().localWatched |= changes;
}

// Wakes the watches whose mask contains the change and leaves the others waiting. With masks 1, 2
// and 3, a change of 1 wakes the first and third, and localWatched becomes 2.
void Transform::WakeLocalWatches(uint8_t change) {
  auto& watches = LocalWatches();
  const auto it = watches.find(this);
  if (it == watches.end()) {
    kept_->localWatched = 0;
    return;
  }
  // Out of the list before any hook wakes: a woken hook may watch again.
  std::vector<WorldWatch>& list = it->second;
  if (std::all_of(list.begin(), list.end(), [change](const WorldWatch& w) { return (w.changes & change) != 0; })) {
    // Every watch wakes (the usual case): the entry leaves whole.
    WatchMap::node_type woken = watches.extract(it);
    kept_->localWatched = 0;
    for (const WorldWatch& w : woken.mapped()) {
      if (MonoBehaviour* b = w.behaviour.Get()) b->WakeHook(static_cast<MonoBehaviour::Hook>(w.hookBit));
    }
    Spare(std::move(woken));
    return;
  }
  std::vector<WorldWatch> woken;
  uint8_t left = 0;
  for (size_t i = 0; i < list.size();) {
    if ((list[i].changes & change) != 0) {
      woken.push_back(std::move(list[i]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      left |= list[i].changes;
      // The index moves on only when the entry stays; after an erase the next entry has already
      // slid into this place.
      ++i;
    }
  }
  // The map and the flag are settled before any hook wakes, since a new watch may add to both and
  // could invalidate the iterator.
  if (list.empty()) watches.erase(it);
  kept_->localWatched = left;
  for (const WorldWatch& w : woken) {
    if (MonoBehaviour* b = w.behaviour.Get()) b->WakeHook(static_cast<MonoBehaviour::Hook>(w.hookBit));
  }
}

void Transform::DestroyNow() { Component::DestroyNow(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents, such as root() or World(), run forever.
  if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
    Debug::LogError("Cannot make '" + name() + "' a child of itself or of its own descendant");
    return;
  }
  // World values and the old root are read while the old parent is still linked; after the switch
  // they would be computed from the new one.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  GameObject* oldRoot = root()->gameObject();

  if (parent_ != nullptr) parent_->RemoveChild(this);
  parent_ = parent;
  DropWorld();
  NoteLocalChange(kParentChanged);
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    // RemoveChild has counted the change up the old chain; this counts it up the new one.
    parent_->NoteSubtreeChange();
  } else {
    // A child leaving a kept root stays kept.
    gameObject()->dontDestroyOnLoad_ = oldRoot->dontDestroyOnLoad_;
  }

  // Without this step the local values stay as they are and the object moves along with its new
  // parent. With it, they are recomputed to give the earlier world pose.
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    if (parent_ == nullptr) {
      SetLocalScale(worldScale);
    } else {
      // Divides per axis: a world scale of 6 under a parent scale of 3 becomes a local 2. An axis
      // the parent flattens to 0 has no inverse and gets 0.
      const Vector3 ps = parent_->lossyScale();
      SetLocalScale(Vector3(ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                            ps.z != 0.0f ? worldScale.z / ps.z : 0.0f));
    }
  }
  // Activity depends on the ancestors, so it is refreshed last, once the new parent and pose are
  // in place.
  gameObject()->RefreshActive(parent_ == nullptr || parent_->gameObject()->activeInHierarchy());
}

void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  NoteSubtreeChange();
}

namespace {
// Bitwise: an equal write (0 over -0 included) keeps nothing it should drop.
template <typename T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
  // An unchanged value returns early, so it neither drops matrices down the subtree nor wakes
  // watchers. A new value is stored before DropWorld, as a watcher may be woken from there.
  if (Same(p, localPosition_)) return;
  localPosition_ = p;
  DropWorld();
  NoteLocalChange(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternion& q) {
  if (Same(q, localRotation_)) return;
  localRotation_ = q;
  DropWorld();
  NoteLocalChange(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3& s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  DropWorld();
  NoteLocalChange(kScaleChanged);
}

void Transform::DropWorld() {
  // World() builds the parent's matrix before its own, so a kept matrix implies kept ones all the
  // way up. A stale transform therefore has no kept descendants and the walk can stop here, which
  // makes repeated moves between reads cheap.
  if (kept_ == nullptr || !kept_->worldKept) return;
  kept_->worldKept = false;
  kept_->inverseKept = false;
  if (kept_->watched) WakeWorldWatches();
  for (Transform* child : children_) child->DropWorld();
}

const Matrix4x4& Transform::World() const {
  Kept& kept = KeptBlock();
  if (!kept.worldKept) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Parent on the left: a point goes through the local matrix first, then through the parent's.
    // The recursion ends at the root or at the first ancestor whose matrix is still kept.
    kept.world = parent_ == nullptr ? local : parent_->World() * local;
    kept.worldKept = true;
  }
  return kept.world;
}

const Matrix4x4& Transform::InverseWorld() const {
  const Matrix4x4& world = World();
  // World() has just made sure that the block exists.
  Kept& kept = *kept_;
  if (!kept.inverseKept) {
    kept.inverse = world.inverse();
    kept.inverseKept = true;
  }
  return kept.inverse;
}

void Transform::NoteSubtreeChange() {
  // Counts on this transform and all its ancestors, so a change deep in the tree shows at the root
  // as well.
  for (Transform* t = this; t != nullptr; t = t->parent_) ++t->subtreeChanges_;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
  return children_[static_cast<size_t>(index)];
}

// Follows a path of names down the tree: for Arm/Hand it looks for Arm among the direct children,
// then for Hand among the children of Arm. The first sibling with a matching name is taken and
// others are not tried if the rest of the path fails. The result is null when a part is not found.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current != nullptr && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->name() == part) {
        next = child;
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself, because the walk starts at this one.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, so the upper bound is the end of the shortened list. With 4
  // siblings, SetAsLastSibling passes 4, which becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  parent_->NoteSubtreeChange();
}

void Transform::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Vector3 Transform::position() const {
  // The local position is expressed in the parent's space, so it goes through the parent's matrix,
  // not this transform's own.
  return parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ == nullptr ? p : parent_->InverseTransformPoint(p));
}

Quaternion Transform::rotation() const {
  return parent_ == nullptr ? localRotation_ : parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local, the reverse of rotation().
  SetLocalRotation(parent_ == nullptr ? q : Quaternion::Inverse(parent_->rotation()) * q);
}

// Multiplies scales per axis up the chain and ignores rotations, so under a rotated, unevenly
// scaled parent it is an approximation.
Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
void Transform::SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }

Matrix4x4 Transform::localToWorldMatrix() const { return World(); }

Matrix4x4 Transform::worldToLocalMatrix() const { return InverseWorld(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return World().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return InverseWorld().MultiplyPoint3x4(p); }
// Directions are only rotated and keep their length; TransformVector also applies scale, and
// TransformPoint scale and position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return World().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return InverseWorld().MultiplyVector(v); }

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(position() + translation);
  } else {
    // The translation follows the transform's own axes but is not scaled: 2 forward moves 2 world
    // units whatever the scale.
    SetPosition(position() + TransformDirection(translation));
  }
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
  if (relativeTo == nullptr) {
    Translate(translation, Space::World);
  } else {
    SetPosition(position() + relativeTo->TransformDirection(translation));
  }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as in the other
    // branch, about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the point and adds it back: half a turn about the up axis at (1,0,0)
  // takes (3,0,0) to (-1,0,0). The rotation below turns the object by the same amount, so it keeps
  // facing the point the same way.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // The limit is on the squared length, so it means a distance below one millionth of a unit, too
  // short to give a direction.
  if (direction.sqrMagnitude() < 1e-12f) return;  // looking at itself keeps the rotation
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target != nullptr) LookAt(target->position(), worldUp);
}

}  // namespace engine
