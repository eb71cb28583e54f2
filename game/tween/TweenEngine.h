#pragma once
// The tweening engine. Each running tween is one TweenEngine component on
// the object it animates, started through the static entry points below and
// described by its argument table (TweenArgs), which the process-wide list
// of running tweens shares with the component.
//
// Life of a tween: StartTween records the table (newest first) and attaches
// the component; Awake reads the table (ReadArgs); Start waits out the delay
// and begins (conflict check, targets, the kind's per-frame applier); every
// Update (FixedUpdate for objects with a Rigidbody) applies the eased values
// at the fraction reached so far and advances it; one frame after the
// fraction passed its end the completion writes the end values and loops or
// disposes. Messages named in the table go to a receiver object through
// SendMessage: the start message at each begin, the update message after each
// step, the complete message after each run.
//
// A destroyed object takes its tween components with it; their tables leave
// the registry then too, so it never holds tweens of dead objects.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/tween/EasingCurve.h"
#include "game/tween/PathSpline.h"
#include "game/tween/TweenArgs.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Texture;
class Texture2D;
class Transform;
}  // namespace engine

namespace game {

class TweenEngine : public engine::MonoBehaviour {
 public:
  // The per-frame applier the target generation picks.
  using TweenStep = void (TweenEngine::*)();

  // ---- fields ----
  std::optional<std::string> Id;
  std::optional<std::string> Kind;
  std::optional<std::string> Mode;
  int32_t Easing = 0;
  float Duration = 0.0f;
  float Delay = 0.0f;
  int32_t LoopMode = 0;
  bool IsRunning = false;
  bool IsPaused = false;
  std::optional<std::string> TweenName;
  float Elapsed = 0.0f;
  float Fraction = 0.0f;
  float DelayStartTime = 0.0f;
  bool LocalSpace = false;
  bool Restarted = false;
  bool Reversed = false;
  bool ResumeAfterDelay = false;
  bool UsesPhysics = false;
  TweenArgsPtr Args;
  int32_t Space = 1;
  EasingFunction EaseFunction = nullptr;
  TweenStep ApplyStep = nullptr;
  engine::Ref<engine::AudioSource> AudioSource;
  std::vector<engine::Vector3> Vector3Values;
  std::vector<engine::Vector2> Vector2Values;
  // One row per coloured target: start, end, current.
  std::vector<std::array<engine::Color, 3>> ColorValues;
  std::vector<float> FloatValues;
  std::vector<engine::Rect> RectValues;
  PathSpline Spline;
  engine::Vector3 PreUpdate;
  engine::Vector3 PostUpdate;
  int32_t ColorProperty = 0;
  float LastRealTime = 0.0f;
  bool RealTime = false;

  // ---- the registry ----
  // The table of every started tween not yet disposed, newest first.
  static std::deque<TweenArgsPtr>& RunningTweens();
  // The full-screen fade overlay, or none.
  static engine::Ref<engine::GameObject>& FadeOverlay();
  // Empties the registry and forgets the overlay (tests).
  static void ResetToStart();

  // ---- curves ----
  // Angles in degrees, the short way across the 0/360 seam.
  static float AngleLerp(float start, float end, float fraction);
  // The decaying oscillation of the punch kinds: 0 at fractions 0 and 1.
  static float PunchCurve(float amplitude, float fraction);

  // ---- starting ----
  // Gives the (normalised) table an identifier and a target when it lacks
  // them, records it first in the registry and attaches a new component.
  static TweenEngine* StartTween(engine::GameObject* target, const TweenArgsPtr& args);
  // 15 characters from the first 60 of a fixed 61-character alphabet.
  static std::string GenerateId();

  // ---- component operations ----
  void ReadArgs();
  void SelectEasing();
  void BeginTween();
  void SendTweenMessage(const std::string& messageKey);
  void ResolveConflicts();
  void GenerateTargets();
  void UpdateTween();
  void AdvanceFraction();
  void CompleteTween();
  void LoopTween();
  void Dispose();
  void RestartDelay();
  void JumpToFraction(float fraction);
  // Shortens a positive delay by the time waited so far, stops the delay
  // wait, marks the tween paused and disables the component.
  void Pause();

  // ---- engine hooks ----
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- paths ----
  static std::vector<engine::Vector3> PadControlPoints(const std::vector<engine::Vector3>& path);
  static engine::Vector3 SplinePoint(const std::vector<engine::Vector3>& controlPoints, float fraction);
  static float PathLength(const std::vector<engine::Vector3>& path);
  static float PathLength(const std::vector<engine::Transform*>& path);
  static engine::Vector3 PointOnPath(const std::vector<engine::Vector3>& path, float fraction);
  static engine::Vector3 PointOnPath(const std::vector<engine::Transform*>& path, float fraction);
  static void PutOnPath(engine::GameObject* object, const std::vector<engine::Vector3>& path, float fraction);
  static void PutOnPath(engine::Transform* object, const std::vector<engine::Vector3>& path, float fraction);
  static void PutOnPath(engine::GameObject* object, const std::vector<engine::Transform*>& path, float fraction);
  static void PutOnPath(engine::Transform* object, const std::vector<engine::Transform*>& path, float fraction);
  // Straight segments between the points, as gizmo lines.
  static void DrawLine(const std::vector<engine::Vector3>& path);
  static void DrawLine(const std::vector<engine::Vector3>& path, const engine::Color& color);
  static void DrawLine(const std::vector<engine::Transform*>& path);
  static void DrawLine(const std::vector<engine::Transform*>& path, const engine::Color& color);
  static void DrawLineGizmos(const std::vector<engine::Vector3>& path);
  static void DrawLineGizmos(const std::vector<engine::Vector3>& path, const engine::Color& color);
  static void DrawLineGizmos(const std::vector<engine::Transform*>& path);
  static void DrawLineGizmos(const std::vector<engine::Transform*>& path, const engine::Color& color);
  static void DrawLineHandles(const std::vector<engine::Vector3>& path);
  static void DrawLineHandles(const std::vector<engine::Vector3>& path, const engine::Color& color);
  static void DrawLineHandles(const std::vector<engine::Transform*>& path);
  static void DrawLineHandles(const std::vector<engine::Transform*>& path, const engine::Color& color);
  // Icons along the smooth curve, 20 per point.
  static void DrawPath(const std::vector<engine::Vector3>& path);
  static void DrawPath(const std::vector<engine::Vector3>& path, const engine::Color& color);
  static void DrawPath(const std::vector<engine::Transform*>& path);
  static void DrawPath(const std::vector<engine::Transform*>& path, const engine::Color& color);
  static void DrawPathGizmos(const std::vector<engine::Vector3>& path);
  static void DrawPathGizmos(const std::vector<engine::Vector3>& path, const engine::Color& color);
  static void DrawPathGizmos(const std::vector<engine::Transform*>& path);
  static void DrawPathGizmos(const std::vector<engine::Transform*>& path, const engine::Color& color);
  static void DrawPathHandles(const std::vector<engine::Vector3>& path);
  static void DrawPathHandles(const std::vector<engine::Vector3>& path, const engine::Color& color);
  static void DrawPathHandles(const std::vector<engine::Transform*>& path);
  static void DrawPathHandles(const std::vector<engine::Transform*>& path, const engine::Color& color);
  // The icon drawn along a smooth path.
  static inline const std::string kPathIcon = "tween_path_point";

  // ---- approach steps ----
  static float ApproachFloat(float current, float target, float speed);
  static engine::Vector2 ApproachVector2(const engine::Vector2& current, const engine::Vector2& target, float speed);
  static engine::Vector3 ApproachVector3(const engine::Vector3& current, const engine::Vector3& target, float speed);
  static engine::Rect ApproachRect(const engine::Rect& current, const engine::Rect& target, float speed);

  // ---- fade overlay ----
  static inline const std::string kOverlayName = "TweenFadeOverlay";
  static std::shared_ptr<engine::Texture2D> MakeOverlayTexture(const engine::Color& color);
  static engine::GameObject* AddFadeOverlay(std::shared_ptr<engine::Texture> texture, int32_t depth);
  static engine::GameObject* AddFadeOverlay(std::shared_ptr<engine::Texture> texture);
  static engine::GameObject* AddFadeOverlay();
  static void SetOverlayDepth(int32_t depth);
  static void SetOverlayTexture(std::shared_ptr<engine::Texture> texture);
  static void DestroyFadeOverlay();

  // ---- entry points toward a goal ----
  static TweenEngine* MoveTo(engine::GameObject* target, const engine::Vector3& position, float duration);
  static TweenEngine* MoveTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* MoveAdd(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* MoveAdd(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* MoveBy(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* MoveBy(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ScaleTo(engine::GameObject* target, const engine::Vector3& scale, float duration);
  static TweenEngine* ScaleTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ScaleAdd(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* ScaleAdd(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ScaleBy(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* ScaleBy(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* RotateTo(engine::GameObject* target, const engine::Vector3& rotation, float duration);
  static TweenEngine* RotateTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* RotateAdd(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* RotateAdd(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* RotateBy(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* RotateBy(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* LookTo(engine::GameObject* target, const engine::Vector3& point, float duration);
  static TweenEngine* LookTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ColorTo(engine::GameObject* target, const engine::Color& color, float duration);
  static TweenEngine* ColorTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* FadeTo(engine::GameObject* target, float alpha, float duration);
  static TweenEngine* FadeTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* OverlayFadeTo(float amount, float duration);
  static TweenEngine* OverlayFadeTo(const TweenArgsPtr& args);
  static TweenEngine* AudioTo(engine::GameObject* target, float volume, float pitch, float duration);
  static TweenEngine* AudioTo(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* PlayClip(engine::GameObject* target, std::shared_ptr<engine::AudioClip> clip, float delay);
  static TweenEngine* PlayClip(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* AnimateValue(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ShakePosition(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* ShakePosition(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ShakeScale(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* ShakeScale(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ShakeRotation(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* ShakeRotation(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* PunchPosition(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* PunchPosition(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* PunchRotation(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* PunchRotation(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* PunchScale(engine::GameObject* target, const engine::Vector3& amount, float duration);
  static TweenEngine* PunchScale(engine::GameObject* target, const TweenArgsPtr& args);
  // A move of no motion and no duration.
  static TweenEngine* StartEmptyMove(engine::GameObject* target);

  // ---- reverse entry points: put the object in the given state, tween back ----
  static TweenEngine* MoveFrom(engine::GameObject* target, const engine::Vector3& position, float duration);
  static TweenEngine* MoveFrom(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ScaleFrom(engine::GameObject* target, const engine::Vector3& scale, float duration);
  static TweenEngine* ScaleFrom(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* RotateFrom(engine::GameObject* target, const engine::Vector3& rotation, float duration);
  static TweenEngine* RotateFrom(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* LookFrom(engine::GameObject* target, const engine::Vector3& point, float duration);
  static TweenEngine* LookFrom(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* ColorFrom(engine::GameObject* target, const engine::Color& color, float duration);
  static TweenEngine* ColorFrom(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* FadeFrom(engine::GameObject* target, float alpha, float duration);
  static TweenEngine* FadeFrom(engine::GameObject* target, const TweenArgsPtr& args);
  static TweenEngine* OverlayFadeFrom(float amount, float duration);
  static TweenEngine* OverlayFadeFrom(const TweenArgsPtr& args);
  static TweenEngine* AudioFrom(engine::GameObject* target, float volume, float pitch, float duration);
  static TweenEngine* AudioFrom(engine::GameObject* target, const TweenArgsPtr& args);

  // ---- per-frame smoothing steps (no component; one step per call) ----
  static void SmoothColor(engine::GameObject* target, const engine::Color& color, float duration);
  static void SmoothColor(engine::GameObject* target, const TweenArgsPtr& args);
  static void SmoothFade(engine::GameObject* target, float alpha, float duration);
  static void SmoothFade(engine::GameObject* target, const TweenArgsPtr& args);
  static void SmoothAudio(engine::GameObject* target, float volume, float pitch, float duration);
  static void SmoothAudio(engine::GameObject* target, const TweenArgsPtr& args);
  static void SmoothRotate(engine::GameObject* target, const engine::Vector3& rotation, float duration);
  static void SmoothRotate(engine::GameObject* target, const TweenArgsPtr& args);
  static void SmoothScale(engine::GameObject* target, const engine::Vector3& scale, float duration);
  static void SmoothScale(engine::GameObject* target, const TweenArgsPtr& args);
  static void SmoothMove(engine::GameObject* target, const engine::Vector3& position, float duration);
  static void SmoothMove(engine::GameObject* target, const TweenArgsPtr& args);
  static void SmoothLook(engine::GameObject* target, const engine::Vector3& point, float duration);
  static void SmoothLook(engine::GameObject* target, const TweenArgsPtr& args);

  // ---- stopping, pausing, resuming, counting ----
  static void StopTweens(engine::GameObject* object);
  static void StopTweens(engine::GameObject* object, bool children);
  static void StopTweens(engine::GameObject* object, const std::string& kind);
  static void StopTweens(engine::GameObject* object, const std::string& kind, bool children);
  // A literal kind must not turn into the children flag.
  static void StopTweens(engine::GameObject* object, const char* kind) { StopTweens(object, std::string(kind)); }
  static void StopTweens(engine::GameObject* object, const char* kind, bool children) {
    StopTweens(object, std::string(kind), children);
  }
  static void StopTweensByName(engine::GameObject* object, const std::optional<std::string>& name);
  static void StopTweensByName(engine::GameObject* object, const std::optional<std::string>& name, bool children);
  static void StopTweensByName(const std::optional<std::string>& name);
  static void StopAllTweens();
  static void StopAllTweens(const std::string& kind);
  static void PauseTweens(engine::GameObject* object);
  static void PauseTweens(engine::GameObject* object, bool children);
  static void PauseTweens(engine::GameObject* object, const std::string& kind);
  static void PauseTweens(engine::GameObject* object, const std::string& kind, bool children);
  // A literal kind must not turn into the children flag.
  static void PauseTweens(engine::GameObject* object, const char* kind) { PauseTweens(object, std::string(kind)); }
  static void PauseTweens(engine::GameObject* object, const char* kind, bool children) {
    PauseTweens(object, std::string(kind), children);
  }
  static void PauseAllTweens();
  static void PauseAllTweens(const std::string& kind);
  static void ResumeTweens(engine::GameObject* object);
  static void ResumeTweens(engine::GameObject* object, bool children);
  static void ResumeTweens(engine::GameObject* object, const std::string& kind);
  static void ResumeTweens(engine::GameObject* object, const std::string& kind, bool children);
  // A literal kind must not turn into the children flag.
  static void ResumeTweens(engine::GameObject* object, const char* kind) { ResumeTweens(object, std::string(kind)); }
  static void ResumeTweens(engine::GameObject* object, const char* kind, bool children) {
    ResumeTweens(object, std::string(kind), children);
  }
  static void ResumeAllTweens();
  static void ResumeAllTweens(const std::string& kind);
  static int32_t CountTweens();
  static int32_t CountTweens(const std::string& kind);
  static int32_t CountTweens(engine::GameObject* object);
  static int32_t CountTweens(engine::GameObject* object, const std::string& kind);

  // Kind prefix test: kind text followed by mode text begins with prefix
  // (ASCII case ignored). A prefix longer than that text is no match.
  static bool MatchesKindPrefix(const std::optional<std::string>& kind, const std::optional<std::string>& mode,
                                const std::string& prefix);

 private:
  engine::IEnumerator StartRoutine();
  engine::IEnumerator DelayRoutine();
  engine::IEnumerator RestartRoutine();
  // Eases one channel through the tween's curve (Linear when it has none).
  float Ease(float start, float end, float fraction) const;
  void RemoveFromRegistry();

  // Target generators and appliers, by kind (see the dispatch in GenerateTargets).
  void GenerateFloatTargets();
  void ApplyFloatTargets();
  void GenerateVector2Targets();
  void ApplyVector2Targets();
  void GenerateVector3Targets();
  void ApplyVector3Targets();
  void GenerateColorValueTargets();
  void ApplyColorValueTargets();
  void GenerateRectTargets();
  void ApplyRectTargets();
  void GenerateColorTargets();
  void ApplyColorTargets();
  void GenerateAudioTargets();
  void ApplyAudioTargets();
  void GenerateClipTargets();
  void ApplyClipTargets();
  void GeneratePathTargets();
  void ApplyPathTargets();
  void GenerateMoveTargets();
  void ApplyMoveTargets();
  void GenerateMoveOffsetTargets();
  void ApplyMoveOffsetTargets();
  void GenerateScaleTargets();
  void GenerateScaleByTargets();
  void GenerateScaleAddTargets();
  void ApplyScaleTargets();
  void GenerateRotateTargets();
  void ApplyRotateTargets();
  void GenerateRotateAddTargets();
  void GenerateRotateByTargets();
  void ApplyRotateOffsetTargets();
  void GenerateShakePositionTargets();
  void ApplyShakePositionTargets();
  void GenerateShakeScaleTargets();
  void ApplyShakeScaleTargets();
  void GenerateShakeRotationTargets();
  void ApplyShakeRotationTargets();
  void GeneratePunchPositionTargets();
  void ApplyPunchPositionTargets();
  void GeneratePunchRotationTargets();
  void ApplyPunchRotationTargets();
  void GeneratePunchScaleTargets();
  void ApplyPunchScaleTargets();
  void GenerateLookTargets();
  void ApplyLookTargets();

  // Table reads shared by the generators, the entry points and the steps.
  // X, Y and Z entries present replace those components of v.
  static engine::Vector3 AxesOr(const TweenArgs& args, engine::Vector3 v);
  // start + Amount, or start with each X, Y, Z present added, all times unit.
  static engine::Vector3 OffsetGoal(const TweenArgs& args, const engine::Vector3& start, float unit);
  static bool ReadLocalSpace(const TweenArgs& args);
  // The colour an object shows: its screen texture, screen text, renderer
  // material or light, the first it has; clear black (and false) for none.
  static bool ReadObjectColor(engine::GameObject* go, engine::Color& out);
  static void WriteObjectColor(engine::GameObject* go, const engine::Color& color);

  // Helpers of the transform kinds.
  void ApplySpeedRule(float distance);
  engine::Vector3 ShakeOffset(const engine::Vector3& amount) const;
  engine::Vector3 PunchOffset(const engine::Vector3& amount, const engine::Vector3& previous) const;
  engine::Vector3 AmountOrAxes() const;
  void HandOverPosition();
  void HandOverRotation();

  // The color property's shader name.
  const std::string& ColorPropertyText() const;
  // A generator that disposed the tween sets this: it gets no applier.
  void EndGeneration();

  // Which per-frame keys the table holds, as of a key-set version: the
  // frame steps look a key up only when the table has it.
  struct KeyCache {
    const TweenArgs* table = nullptr;
    uint64_t version = 0;
    bool start = false, update = false, complete = false, mute = false, faceTarget = false;
  };
  const KeyCache& Keys();

  engine::Coroutine delayRoutine_;
  KeyCache keys_;
  bool generationEnded_ = false;
  // Disposed: no longer running, though the component lives to the frame's end.
  bool disposed_ = false;
};

}  // namespace game
