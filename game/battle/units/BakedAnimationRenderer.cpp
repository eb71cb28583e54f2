/*
 * Swaps skinned models for pre-sampled static meshes when the camera is high. RecordStep bakes the
 * playing clip's current pose into a cache shared by objects of the same name, once enough of them
 * have started. Update advances the clip time and, when the cache can serve that time, ShowBaked
 * turns the skinned renderer and animation off; ShowBakedFrame then picks the mesh, and
 * ShowSkinned undoes the swap. Caches, recordable clip names and instance counts live in one
 * static state, so ClearAll drops them for every model at once.
 */
#include "game/battle/units/BakedAnimationRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Application.h"
#include "engine/io/IosDevice.h"
#include "engine/math/Convert.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// One of these serves every renderer. Cache keys join object name and clip name, so two models of
// one name share their frames; a threshold below 0 has not been worked out yet.
struct BakedState {
  std::array<engine::OrderedMap<std::string, BakedClipCache>, 2> caches;  // without, with an owner entity
  std::set<std::string> recordable;
  engine::OrderedMap<std::string, int32_t> instances;
  int32_t threshold = -1;
};

BakedState& State() {
  static BakedState state;
  return state;
}

std::string Key(const std::string& objectName, const std::string& clipName) {
  return objectName + BakedAnimationRenderer::kKeySeparator + clipName;
}

// Drops the fraction, so a time belongs to the frame interval it falls in: 0.9995 / 0.0666 is
// about 15.007 and gives 15.
int32_t Truncate(float value) { return engine::SaturateToInt32(std::trunc(value)); }

}  // namespace

// Reads the length and wrap mode left by the last Record, which therefore sets them before it asks
// for an index. For a 1 s clip, 1.05 wraps to 0.05 when looping and gives index 0; without
// looping, 5.0 clamps to 1.0 and gives 15. The length check keeps fmod from dividing by zero.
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
  length_ = length;
  clipName_ = clipName;
  wrapMode_ = wrapMode;
  const int32_t index = FrameIndex(time);
  // A frame already baked is kept as it is, so an index is baked once however many objects play
  // the clip.
  if (frames_.contains(index)) return;
  BakedFrame frame;
  frame.mesh = std::make_shared<engine::Mesh>();
  skinned.BakeMesh(*frame.mesh);
  // Poses are stored from the attachment upwards, stopping below the owner. ShowBakedFrame walks
  // the chain in the same order, so the two loops have to match. With no attachment the lists stay
  // empty.
  for (const engine::Transform* t = attachment; t != nullptr && t != owner; t = t->parent()) {
    frame.localPositions.push_back(t->localPosition());
    frame.localRotations.push_back(t->localRotation());
  }
  frames_.insert_or_assign(index, std::move(frame));

  // Checks indices 0 to n - 1 and leaves the last out, as it covers only the tail of the clip: a 1
  // s clip has n = 15, and index 15 starts at 0.999 s. Single gaps are tolerated because GetFrame
  // falls back by one index, which two gaps in a row would defeat.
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
  // With n = 15, five missing frames are exactly a third and pass, six do not. A clip shorter than
  // one interval has n = 0 and is complete with its single frame.
  if (n > 0 && static_cast<float>(missing) / static_cast<float>(n) > 1.0f / 3.0f) complete_ = false;
}

const BakedFrame* BakedClipCache::GetFrame(float time) const {
  const int32_t index = FrameIndex(time);
  if (const BakedFrame* frame = frames_.find(index)) return frame;
  return frames_.find(index - 1);
}

// Unlike the completeness check this includes the last index, so a complete cache can still report
// a gap; SeekFirstMissingFrame therefore asks complete() first.
int32_t BakedClipCache::FirstMissingFrame() const {
  for (int32_t i = 0; i <= LastIndex(); ++i) {
    if (!frames_.contains(i)) return i;
  }
  return -1;
}

void BakedClipCache::Clear() {
  for (auto& [index, frame] : frames_) {
    // The mesh is destroyed outright, as a mesh filter may still share the pointer and dropping
    // this reference alone would leave it alive.
    engine::Object::DestroyImmediate(frame.mesh.get());
    frame.localPositions.clear();
    frame.localRotations.clear();
  }
  frames_.clear();
  complete_ = false;
}

void BakedAnimationRenderer::AddRecordableClip(const std::string& name) { State().recordable.insert(name); }

void BakedAnimationRenderer::AddRecordableClipsA() {
  for (const char* name : {"idle", "walk", "run", "attack", "work", "cheer"}) AddRecordableClip(name);
}

void BakedAnimationRenderer::AddRecordableClipsB() {
  for (const char* name : {"idle", "patrol"}) AddRecordableClip(name);
}

bool BakedAnimationRenderer::IsBakeableClip(const std::string& name) { return State().recordable.contains(name); }

// The threshold survives, as it depends only on the device. References handed out by CacheFor are
// no longer valid after this.
void BakedAnimationRenderer::ClearAll() {
  BakedState& state = State();
  for (auto& map : state.caches) {
    for (auto& [key, cache] : map) cache.Clear();
    map.clear();
  }
  state.recordable.clear();
  state.instances.clear();
}

int32_t BakedAnimationRenderer::ThresholdForDevice(bool isIos, int32_t generation) {
  const bool older = isIos && ((generation >= 1 && generation <= 12) || generation == 14 || generation == 15);
  return older ? 5 : 10;
}

int32_t BakedAnimationRenderer::GetThreshold() {
  if (State().threshold < 0) {
    State().threshold = ThresholdForDevice(engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer,
                                           static_cast<int32_t>(engine::IosDevice::generation()));
  }
  return State().threshold;
}

void BakedAnimationRenderer::ResetForTesting() {
  ClearAll();
  State().threshold = -1;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::BakedAnimationRenderer, &BakedAnimationRenderer::ResetForTesting);
}  // namespace

void BakedAnimationRenderer::RegisterInstance(const std::string& objectName) {
  int32_t* count = State().instances.find(objectName);
  if (count) {
    ++*count;
  } else {
    State().instances.insert_or_assign(objectName, 1);
  }
}

bool BakedAnimationRenderer::HasEnoughInstances(const std::string& objectName) {
  return InstanceCount(objectName) >= GetThreshold();
}

int32_t BakedAnimationRenderer::InstanceCount(const std::string& objectName) {
  const int32_t* count = State().instances.find(objectName);
  return count ? *count : 0;
}

BakedClipCache& BakedAnimationRenderer::CacheFor(const std::string& objectName, const std::string& clipName, bool owned) {
  auto& map = State().caches[owned ? 1 : 0];
  const std::string key = Key(objectName, clipName);
  if (BakedClipCache* cache = map.find(key)) return *cache;
  return map.insert_or_assign(key, BakedClipCache()).first->second;
}

const BakedClipCache* BakedAnimationRenderer::FindCache(const std::string& objectName, const std::string& clipName,
                                               bool owned) {
  return State().caches[owned ? 1 : 0].find(Key(objectName, clipName));
}

// Adds the baked renderer and filter to the skinned object itself, so both ways of drawing use one
// transform, and then counts the instance. A model without a skinned renderer leaves early and is
// not counted.
void BakedAnimationRenderer::Start() {
  skinnedRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>();
  if (!skinnedRenderer) {
    // Nothing to record: a model without a skinned renderer leaves the late walk.
    SleepHook(Hook::LateUpdate);
    return;
  }
  if (BattleEntity* entity = GetComponentInParent<BattleEntity>(); entity != nullptr && entity->bakingAllowed) {
    ownerEntity = entity;
  }
  if (auto* marker = GetComponentInChildren<BakedAttachmentPoint>()) boneRoot = marker->transform();
  engine::GameObject* skinnedObject = skinnedRenderer->gameObject();
  bakedRenderer = skinnedObject->AddComponent<engine::MeshRenderer>();
  bakedRenderer->SetSharedMaterial(skinnedRenderer->sharedMaterial());
  bakedRenderer->SetEnabled(false);
  bakedFilter = skinnedObject->AddComponent<engine::MeshFilter>();
  // Keeps the pose moving while the model is off screen, so frames can still be recorded.
  if (engine::Animation* animation = Anim()) animation->SetCullingType(engine::AnimationCullingType::AlwaysAnimate);
  RegisterInstance(gameObject()->name());
  // Taken before any switch, because ShowBaked sets the scale to one and ShowSkinned needs the
  // original back.
  startScale = skinnedRenderer->transform()->localScale();
}

BattleEntity* BakedAnimationRenderer::Owner() const {
  BattleEntity* entity = ownerEntity.Get();
  return entity != nullptr && !entity->IsDestroyed() ? entity : nullptr;
}

engine::Animation* BakedAnimationRenderer::Anim() const {
  const uint64_t changes = transform()->subtreeChanges();
  // A null result is remembered too, hence the separate flag; the raw pointer is reused only while
  // the change count stands still.
  if (!animationLooked_ || changes != animationLookedAt_) {
    animation_ = GetComponent<engine::Animation>();
    animationLookedAt_ = changes;
    animationLooked_ = true;
  }
  return animation_;
}

// While Update sleeps clipTime_ stands still, so the clock time since then is added: asleep at
// 10.0 with clipTime_ 0.5, it reads 0.75 at 10.25.
float BakedAnimationRenderer::clipTime() const {
  return sleptAt_ >= 0.0 ? clipTime_ + static_cast<float>(engine::Time::timeAsDouble() - sleptAt_) : clipTime_;
}

const BakedClipCache* BakedAnimationRenderer::CurrentCache() const {
  return FindCache(gameObject()->name(), currentClip, Owner() != nullptr);
}

void BakedAnimationRenderer::PlayAnimation(const std::string& name) {
  if (name == currentClip) return;
  currentClip = name;
  clipTime_ = 0.0f;
  // A sleeping step has to count from now, or the time slept during the old clip would be added to
  // the new one.
  if (sleptAt_ >= 0.0) sleptAt_ = engine::Time::timeAsDouble();
  frameIndex = 0;
  engine::Animation* animation = Anim();
  if (animation != nullptr && animation->enabled()) animation->Play(name);
}

void BakedAnimationRenderer::RecordStep() {
  // Most models have no skinned renderer: that is asked first, before the
  // animation is looked up.
  if (!skinnedRenderer || !IsBakeableClip(currentClip)) return;
  engine::Animation* animation = Anim();
  if (animation == nullptr || !animation->enabled()) return;
  if (!HasEnoughInstances(gameObject()->name()) || !animation->IsPlaying(currentClip)) return;
  if (engine::AnimationState* state = (*animation)[currentClip]) RecordFrame(*state);
}

// Records under the animation state's time and not clipTime_, because the mesh is baked from the
// pose the animation is in.
void BakedAnimationRenderer::RecordFrame(engine::AnimationState& state) {
  BakedClipCache& cache = CacheFor(gameObject()->name(), currentClip, Owner() != nullptr);
  cache.Record(state.time(), state.length(), currentClip, state.effectiveWrapMode(), *skinnedRenderer, boneRoot.Get(),
               transform());
}

void BakedAnimationRenderer::Update() {
  const BattleHost& host = BattleHost::Current();
  if (host.InBattlePhase() && !inBattle) return;
  if (sleptAt_ >= 0.0) {
    // Back from sleep: the clip ran on by the clock meanwhile.
    clipTime_ += static_cast<float>(engine::Time::timeAsDouble() - sleptAt_);
    sleptAt_ = -1.0;
  } else {
    clipTime_ += engine::Time::deltaTime();
  }
  if (!skinnedRenderer) {
    // Nothing to switch between: the model only keeps its clip playing at
    // its time should its animation be switched off.
    engine::Animation* animation = Anim();
    if (animation != nullptr && !animation->enabled() && !currentClip.empty()) {
      animation->Play(currentClip);
      if (engine::AnimationState* state = (*animation)[currentClip]) state->SetTime(clipTime_);
      return;
    }
    // While the animation plays there is nothing to do until it is switched
    // off: the step sleeps till then and the clip time follows the clock.
    if (animation != nullptr && animation->enabled()) {
      SleepHook(Hook::Update);
      sleptAt_ = engine::Time::timeAsDouble();
      animation->WakeWhenSwitchedOff(this, Hook::Update);
    }
    return;
  }
  const engine::Camera* camera = host.Scene().mainCamera;
  const float height = camera != nullptr ? camera->transform()->position().y : 0.0f;
  const bool high = height >= kHighCameraHeight;
  engine::Animation* animation = Anim();
  // ShowBaked switches the animation off, so the check after this block falls through and the
  // baked mesh is looked up in the same step. An incomplete cache will do when it holds the frame
  // of this very time.
  if (high && animation != nullptr && animation->enabled()) {
    const BakedClipCache* cache = CurrentCache();
    if (cache != nullptr && (cache->complete() || cache->HasFrameAt(clipTime_))) ShowBaked(cache->complete());
  }
  if (animation != nullptr && animation->enabled()) return;
  if (high && Owner() == nullptr && ShowBakedFrame()) return;
  // Reached with the animation off, when the camera has come down or no baked frame was shown. The
  // clip resumes at clipTime_, which kept running meanwhile.
  ShowSkinned();
  if (animation != nullptr && !currentClip.empty()) {
    animation->Play(currentClip);
    if (engine::AnimationState* state = (*animation)[currentClip]) state->SetTime(clipTime_);
  }
}

void BakedAnimationRenderer::ShowBaked(bool complete) {
  if (!skinnedRenderer) return;
  if (bakedRenderer) bakedRenderer->SetEnabled(true);
  skinnedRenderer->SetEnabled(false);
  if (engine::Animation* animation = Anim()) {
    animation->SetEnabled(false);
    animation->SetCullingType(engine::AnimationCullingType::BasedOnRenderers);
  }
  skinnedRenderer->transform()->SetLocalScale(engine::Vector3::one);
  // Bones are switched off only for a complete cache, as a gap in an incomplete one brings
  // skinning back.
  if (complete && skinnedRenderer->gameObject()->name().find(kKeepBonesName) == std::string::npos) SetBonesActive(false);
}

bool BakedAnimationRenderer::ShowBakedFrame() {
  const BakedClipCache* cache = CurrentCache();
  if (cache == nullptr || !bakedFilter) return false;
  const BakedFrame* frame = cache->GetFrame(clipTime_);
  if (frame == nullptr) return false;
  // Several updates can fall into one 0.0666 s frame, about four at 60 a second, and those after
  // the first have nothing to set.
  if (bakedFilter->sharedMesh() == frame->mesh) return true;
  bakedFilter->SetSharedMesh(frame->mesh);
  size_t i = 0;
  for (engine::Transform* t = boneRoot.Get(); t != nullptr && t != transform(); t = t->parent(), ++i) {
    // A chain that grew since the frame was baked keeps its extra links as they are.
    if (i >= frame->localPositions.size()) break;
    t->SetLocalPosition(frame->localPositions[i]);
    t->SetLocalRotation(frame->localRotations[i]);
    // ShowBaked may have switched this link off as a bone, and whatever hangs on the attachment
    // would vanish with it.
    t->gameObject()->SetActive(true);
  }
  return true;
}

void BakedAnimationRenderer::ShowSkinned() {
  if (!skinnedRenderer) return;
  if (bakedRenderer) bakedRenderer->SetEnabled(false);
  skinnedRenderer->SetEnabled(true);
  if (engine::Animation* animation = Anim()) {
    animation->SetEnabled(true);
    animation->SetCullingType(engine::AnimationCullingType::AlwaysAnimate);
  }
  skinnedRenderer->transform()->SetLocalScale(startScale);
  SetBonesActive(true);
}

void BakedAnimationRenderer::SetBonesActive(bool active) {
  for (const engine::Ref<engine::Transform>& bone : skinnedRenderer->bones()) {
    if (bone) bone->gameObject()->SetActive(active);
  }
}

// Only the animation state is moved; clipTime_ stays. With frame 0 alone recorded the first gap is
// index 1, so the clip jumps to 0.0666 s.
void BakedAnimationRenderer::SeekFirstMissingFrame(const std::string& clipName) {
  const BakedClipCache* cache = FindCache(gameObject()->name(), clipName, Owner() != nullptr);
  if (cache == nullptr || cache->complete()) return;
  const int32_t missing = cache->FirstMissingFrame();
  engine::Animation* animation = Anim();
  if (missing < 0 || animation == nullptr) return;
  if (engine::AnimationState* state = (*animation)[clipName]) {
    state->SetTime(static_cast<float>(missing) * BakedClipCache::FrameInterval);
  }
}

}  // namespace game
