/*
 * Keeps baked meshes of animation clips so that a moment of a clip can be shown from a stored
 * frame. CacheFor hands out one cache per object, clip and ownership; Record fills it frame by
 * frame, and GetFrame turns a time into an index and looks the frame up. All caches, recordable
 * names, instance counts and the threshold live in one class-wide state, which ClearAll empties
 * except for the threshold.
 */
#include "game/data/BakedAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Convert.h"
#include "engine/media/Mesh.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/Transform.h"

namespace game {
namespace {

struct BakedState {
  std::array<engine::OrderedMap<std::string, BakedClipCache>, 2> caches;  // without, with an owner entity
  std::set<std::string> recordable;
  engine::OrderedMap<std::string, int32_t> instances;
  // -1 means not worked out yet; GetThreshold fills it on first use.
  int32_t threshold = -1;
};

BakedState& State() {
  static BakedState state;
  return state;
}

std::string Key(const std::string& objectName, const std::string& clipName) {
  return objectName + BakedAnimator::kKeySeparator + clipName;
}

// Rounds toward zero, so a time belongs to the frame it has reached: 14.9 gives 14.
int32_t Truncate(float value) { return engine::SaturateToInt32(std::trunc(value)); }

}  // namespace

// A looping clip wraps and other modes clamp: for a length of 1, time 1.05 becomes 0.05 when
// looping and 1 otherwise. The length check avoids fmod by zero.
int32_t BakedClipCache::FrameIndex(float time) const {
  float wrapped = time;
  if (wrapMode_ == engine::WrapMode::Loop) {
    wrapped = length_ > 0.0f ? std::fmod(time, length_) : 0.0f;
  } else {
    wrapped = std::clamp(time, 0.0f, std::max(length_, 0.0f));
  }
  return Truncate(wrapped / FrameInterval);
}

int32_t BakedClipCache::LastIndex() const { return Truncate(length_ / FrameInterval); }

void BakedClipCache::Record(float time, float length, const std::string& clipName, engine::WrapMode wrapMode,
                            const engine::SkinnedMeshRenderer& skinned, const engine::Transform* attachment,
                            const engine::Transform* owner) {
  // These must be set before FrameIndex, which reads the length and the wrap mode.
  length_ = length;
  clipName_ = clipName;
  wrapMode_ = wrapMode;
  const int32_t index = FrameIndex(time);
  // The first mesh baked for an index stays; a repeat skips the baking and leaves complete_
  // unchanged.
  if (frames_.contains(index)) return;
  BakedFrame frame;
  frame.mesh = std::make_shared<engine::Mesh>();
  skinned.BakeMesh(*frame.mesh);
  // Stores local poses from the attachment upward, the attachment first and the owner left out.
  // Without an owner above it, the walk runs to the root.
  for (const engine::Transform* t = attachment; t != nullptr && t != owner; t = t->parent()) {
    frame.localPositions.push_back(t->localPosition());
    frame.localRotations.push_back(t->localRotation());
  }
  frames_.insert_or_assign(index, std::move(frame));

  // Complete means no two neighbouring frames missing and at most a third missing overall. Index n
  // itself is not checked. With n = 15, five single gaps pass and six fail.
  const int32_t n = LastIndex();
  complete_ = true;
  int32_t missing = 0;
  bool previousMissing = false;
  for (int32_t i = 0; i < n; ++i) {
    const bool absent = !frames_.contains(i);
    if (absent) {
      ++missing;
      if (previousMissing) {
        complete_ = false;
        return;
      }
    }
    previousMissing = absent;
  }
  if (n > 0 && static_cast<float>(missing) / static_cast<float>(n) > 1.0f / 3.0f) complete_ = false;
}

const BakedFrame* BakedClipCache::GetFrame(float time) const {
  const int32_t index = FrameIndex(time);
  if (const BakedFrame* frame = frames_.find(index)) return frame;
  // Falls back by one frame only, which covers the single gaps Record tolerates; the result is
  // null when neither index is stored.
  return frames_.find(index - 1);
}

int32_t BakedClipCache::FirstMissingFrame() const {
  for (int32_t i = 0; i <= LastIndex(); ++i) {
    if (!frames_.contains(i)) return i;
  }
  return -1;
}

void BakedClipCache::Clear() {
  frames_.clear();
  complete_ = false;
}

void BakedAnimator::AddRecordableClip(const std::string& name) { State().recordable.insert(name); }

void BakedAnimator::AddRecordableClipsA() {
  for (const char* name : {"idle", "walk", "run", "attack", "work", "cheer"}) AddRecordableClip(name);
}

void BakedAnimator::AddRecordableClipsB() {
  for (const char* name : {"idle", "patrol"}) AddRecordableClip(name);
}

bool BakedAnimator::IsRecordable(const std::string& name) { return State().recordable.contains(name); }

void BakedAnimator::ClearAll() {
  BakedState& state = State();
  for (auto& map : state.caches) {
    for (auto& [key, cache] : map) cache.Clear();
    map.clear();
  }
  state.recordable.clear();
  state.instances.clear();
}

// On iOS, generations 1 to 12, 14 and 15 give 5; 13, anything above 15 and other platforms give
// 10.
int32_t BakedAnimator::ThresholdForDevice(bool isIos, int32_t generation) {
  const bool older = isIos && ((generation >= 1 && generation <= 12) || generation == 14 || generation == 15);
  return older ? 5 : 10;
}

// This client runs on no iOS device.
int32_t BakedAnimator::GetThreshold() {
  if (State().threshold < 0) State().threshold = ThresholdForDevice(false, 0);
  return State().threshold;
}

void BakedAnimator::CountInstance(const std::string& objectName) {
  int32_t* count = State().instances.find(objectName);
  if (count) {
    ++*count;
  } else {
    State().instances.insert_or_assign(objectName, 1);
  }
}

int32_t BakedAnimator::InstanceCount(const std::string& objectName) {
  const int32_t* count = State().instances.find(objectName);
  return count ? *count : 0;
}

// Creates an empty cache on first request, whereas FindCache returns null. ClearAll empties the
// maps, so don't keep the reference past it.
BakedClipCache& BakedAnimator::CacheFor(const std::string& objectName, const std::string& clipName, bool owned) {
  auto& map = State().caches[owned ? 1 : 0];
  const std::string key = Key(objectName, clipName);
  if (BakedClipCache* cache = map.find(key)) return *cache;
  return map.insert_or_assign(key, BakedClipCache()).first->second;
}

const BakedClipCache* BakedAnimator::FindCache(const std::string& objectName, const std::string& clipName,
                                               bool owned) {
  return State().caches[owned ? 1 : 0].find(Key(objectName, clipName));
}

}  // namespace game
