#pragma once
// Plays the short scripted scenes of the tutorial: a chain of sequences,
// each a set of steps (camera moves, a model walking between markers, a
// troop placed, the screen darkened or cleared) with a start delay, a
// running phase, an end delay and an optional wait for the player. The
// component sits on an overlay prefab; what the sequences do is the JSON
// text `scriptText` set on the prefab, re-read on every play, so the steps
// start fresh each time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "game/scene/GuidedSequence.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraMover;

enum class GuidedPlayerState : int32_t {
  Idle = 0,
  Load = 1,
  BeginSequence = 2,
  StartDelay = 3,
  Running = 4,
  AfterRun = 5,
  WaitForContinue = 6,
  EndSequence = 7,
  NextSequence = 8,
  Finished = 9,
};

using GuidedSequenceCallback = std::function<void()>;

class GuidedSequencePlayer : public engine::MonoBehaviour {
 public:
  engine::Transform* cachedTransform = nullptr;
  std::vector<GuidedSequence> sequences;  // set on the prefab
  std::string scriptText;                 // set on the prefab
  std::string label;                      // the overlay's name, for the log
  bool started = false;
  int32_t currentIndex = 0;
  int32_t sequenceCount = 0;
  GuidedPlayerState state = GuidedPlayerState::Idle;
  float stateStartTime = 0.0f;
  float stateElapsed = 0.0f;
  bool finished = false;
  bool paused = false;
  GuidedSequenceCallback waitCallback;

  engine::Transform* GetCachedTransform() const { return cachedTransform; }
  // The sequence being played (the entry of `sequences` at currentIndex);
  // none before a play or past the end of the list.
  GuidedSequence* Current();

  // From idle or finished: the next frame reads the script and starts from
  // the first sequence. While playing: nothing.
  void Play();
  // Freezes the running phase only; delays and waits go on.
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  // Ends a wait for the player: the next frame runs the end actions.
  void Continue();
  bool IsFinished() const { return started && finished; }
  // Called when a sequence starts waiting for the player.
  void SetWaitCallback(GuidedSequenceCallback callback) { waitCallback = std::move(callback); }

  void Awake() override;
  void Update() override;

  // Between a and b at t of T by the curve: 0 linear (clamped), 1 quadratic
  // ease-in-out, 2 cubic ease-in, 3 cubic ease-out; the origin for another
  // curve. A duration of 0 gives the end point.
  static engine::Vector3 Interpolate(int32_t curve, const engine::Vector3& a, const engine::Vector3& b, float t,
                                     float duration);
  // Turns the object's local rotation towards the local point; nothing for
  // no object or a zero direction.
  static void LookAtPoint(engine::GameObject* object, const engine::Vector3& point);

 private:
  void Enter(GuidedPlayerState next);
  void LogPhase(const char* phase) const;
  void LoadScript();
  void BeginStep(GuidedStep& step);
  void RunStep(GuidedStep& step);
  void EndStep(GuidedStep& step);
  void SpawnMover(GuidedStepData& data);
  // The end of a building focus: the tutorial's current action may select
  // the building.
  static void SelectForTutorial(const GuidedStepData& data);
};

}  // namespace game
