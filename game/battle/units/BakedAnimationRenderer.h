#pragma once
// Skinned animation sampled into static meshes, one per clip frame, shared
// by every object of the same name: while the camera is high above the map
// a model shows the cached mesh of its current frame instead of skinning.
// Frames are recorded as the animation plays, for recordable clips of names
// with enough live copies.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/media/AnimationClip.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/battle/core/SensorKind.h"
#include "game/core/EnumCode.h"

namespace engine {
class Animation;
class AnimationState;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class BattleEntity;

struct BakedFrame {
  std::shared_ptr<engine::Mesh> mesh;
  // The attachment chain, from the attachment up to the owner.
  std::vector<engine::Vector3> localPositions;
  std::vector<engine::Quaternion> localRotations;
};

class BakedClipCache {
 public:
  static constexpr float FrameInterval = 0.0666f;

  // The frame index of a clip time: looping clips wrap, others clamp.
  int32_t FrameIndex(float time) const;
  // Bakes the frame of the time unless it is there; then works out whether
  // the cache is complete (no two frames in a row missing, at most a third
  // missing).
  void Record(float time, float length, const std::string& clipName, engine::WrapMode wrapMode,
              const engine::SkinnedMeshRenderer& skinned, const engine::Transform* attachment,
              const engine::Transform* owner);
  // The frame of the time, else the one before it, else null.
  const BakedFrame* GetFrame(float time) const;
  bool HasFrameAt(float time) const { return frames_.contains(FrameIndex(time)); }
  // The first index from 0 to the last index of the clip without a frame; -1 when none.
  int32_t FirstMissingFrame() const;
  // The last frame index of the clip.
  int32_t LastIndex() const;
  bool complete() const { return complete_; }
  size_t frameCount() const { return frames_.size(); }
  void Clear();

 private:
  engine::OrderedMap<int32_t, BakedFrame> frames_;
  bool complete_ = false;
  float length_ = 0.0f;
  std::string clipName_;
  engine::WrapMode wrapMode_ = engine::WrapMode::Default;
};

// Marks the attachment among a model's children whose chain of local
// poses is recorded with each baked frame.
class BakedAttachmentPoint : public engine::MonoBehaviour {};

class BakedAnimationRenderer : public engine::MonoBehaviour {
 public:
  static constexpr const char* kKeySeparator = "|";
  static constexpr float kHighCameraHeight = 19.0f;
  // A skinned object whose name holds this keeps its bones active when baked.
  static constexpr const char* kKeepBonesName = "keepbones";

  // Keeps working during a battle.
  bool inBattle = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override { RecordStep(); }
  // Makes the clip current (time 0, frame index 0) and plays it while the
  // animation runs; the current clip again does nothing.
  void PlayAnimation(const std::string& name);
  void RecordStep();
  // Moves the named clip to its cache's first missing frame, so playing
  // fills the gaps.
  void SeekFirstMissingFrame(const std::string& clipName);

  float clipTime() const;

  // Found or added at start.
  engine::Ref<engine::SkinnedMeshRenderer> skinnedRenderer;
  engine::Ref<engine::MeshRenderer> bakedRenderer;  // disabled at start
  engine::Ref<engine::MeshFilter> bakedFilter;
  // Kept only when the entity allows baking.
  engine::Ref<BattleEntity> ownerEntity;
  engine::Ref<engine::Transform> boneRoot;
  std::string currentClip;
  // Back to 0 whenever the clip changes.
  int32_t frameIndex = 0;
  engine::Vector3 startScale = engine::Vector3::one;

  // Units of the plain, healer and map-object sensor kinds are never baked.
  static bool IsBakeableKind(SensorKind kind) {
    return kind != SensorKind::Default && kind != SensorKind::Healer && kind != SensorKind::MapObjects;
  }
  static void AddRecordableClip(const std::string& name);
  static void AddRecordableClipsA();
  static void AddRecordableClipsB();
  static bool IsBakeableClip(const std::string& name);
  // Destroys every baked mesh and forgets the caches, the recordable clips
  // and the instance counts.
  static void ClearAll();
  // The copies of a name needed before it records: 5 on iOS devices of
  // generations 1 to 12, 14 and 15, else 10.
  static int32_t ThresholdForDevice(bool isIos, int32_t generation);
  // Worked out once, from the device.
  static int32_t GetThreshold();
  // ClearAll, and the threshold is worked out again.
  static void ResetForTesting();
  // One more started instance of the name; counts only grow.
  static void RegisterInstance(const std::string& objectName);
  static int32_t InstanceCount(const std::string& objectName);
  // At least the threshold of started instances of the name.
  static bool HasEnoughInstances(const std::string& objectName);
  // The cache of an object name and clip, created on first use; `owned` picks
  // the map of objects with an owner entity.
  static BakedClipCache& CacheFor(const std::string& objectName, const std::string& clipName, bool owned);
  static const BakedClipCache* FindCache(const std::string& objectName, const std::string& clipName, bool owned);

 private:
  // The owner entity while it lives and is not destroyed.
  BattleEntity* Owner() const;
  engine::Animation* Anim() const;
  const BakedClipCache* CurrentCache() const;
  void RecordFrame(engine::AnimationState& state);
  void ShowBaked(bool complete);
  bool ShowBakedFrame();
  void ShowSkinned();
  void SetBonesActive(bool active);

  float clipTime_ = 0.0f;
  // The clock's time when the frame step went to sleep (a model without a
  // skinned renderer whose animation plays); below 0 while awake.
  double sleptAt_ = -1.0;
  // The object's own animation, looked up again only once a component of
  // the tree came or went (the transform's count of such changes moved).
  mutable engine::Animation* animation_ = nullptr;
  mutable uint64_t animationLookedAt_ = 0;
  mutable bool animationLooked_ = false;
};

}  // namespace game
