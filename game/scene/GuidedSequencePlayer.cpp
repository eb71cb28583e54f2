/*
 * Plays the sequences one after another as a state machine that Update moves on by at most one
 * state a frame. Each sequence is begun, delayed, run, held for its end delay or the player, and
 * ended; the next then begins or the player finishes. All steps of a sequence share one clock,
 * stateElapsed. BeginStep stores what a step needs later (a spawned object, a camera position) in
 * the step's data, RunStep works from it each running frame, and EndStep cleans up.
 */
#include "game/scene/GuidedSequencePlayer.h"

#include "engine/assets/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/models/FlowLink.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"

namespace game {

using engine::Vector3;

namespace {

BattleInputController* Input() { return SceneRefs::inputController.Get(); }

CameraMover* Mover() {
  BattleInputController* input = Input();
  return input != nullptr ? input->cameraMover.Get() : nullptr;
}

BattleEntity* LiveEntityOf(engine::GameObject* object) {
  BattleEntity* entity = object != nullptr ? object->GetComponent<BattleEntity>() : nullptr;
  return BattleEntity::NotEqual(entity, nullptr) ? entity : nullptr;
}

// A missing marker counts as the origin, so callers for which that would be a wrong target test
// the marker first.
Vector3 WorldOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->transform()->position() : Vector3::zero;
}

Vector3 LocalOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->transform()->localPosition() : Vector3::zero;
}

// A one-shot step acts on its first running frame only.
bool FireOnce(GuidedStepData& data) {
  if (data.fired) return false;
  data.fired = true;
  return true;
}

float Cubic(float u) { return u * u * u; }

}  // namespace

void GuidedSequencePlayer::Awake() { cachedTransform = transform(); }

// Null stands for an index outside the list; Update treats it as a sequence with no steps, delays
// or wait. The pointer holds only as long as the list is not resized.
GuidedSequence* GuidedSequencePlayer::Current() {
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= sequences.size()) return nullptr;
  return &sequences[static_cast<size_t>(currentIndex)];
}

// Ignored while a run is under way; after the finish it starts over from the first sequence. The
// work itself waits for the next Update.
void GuidedSequencePlayer::Play() {
  if (started && !finished) return;
  state = GuidedPlayerState::Load;
}

// A call in another state is dropped, not remembered for a later wait.
void GuidedSequencePlayer::Continue() {
  if (state == GuidedPlayerState::WaitForContinue) state = GuidedPlayerState::EndSequence;
}

void GuidedSequencePlayer::Enter(GuidedPlayerState next) {
  state = next;
  stateStartTime = engine::Time::time();
  stateElapsed = 0.0f;
}

void GuidedSequencePlayer::LogPhase(const char* phase) const {
  DebugLog::TutorialStep(std::string(phase) + label + " #" + std::to_string(currentIndex) + ")");
}

// Entries are matched to the configured sequences by position. If the whole text does not read or
// is no list, the sequences stay as configured; an entry that is no string leaves just its own
// sequence alone.
void GuidedSequencePlayer::LoadScript() {
  const JsonData document = [&] {
    try {
      return JsonCodec::Deserialize(scriptText);
    } catch (const JsonReadError& error) {
      DebugLog::Warning(std::string("guided script: ") + error.what());
      return JsonData();
    }
  }();
  const JsonList* entries = document.If<JsonList>();
  if (entries == nullptr) return;
  // Entries past the configured sequences have nowhere to go.
  const size_t count = std::min(entries->size(), sequences.size());
  for (size_t i = 0; i < count; ++i) {
    const std::string* text = (*entries)[i].If<std::string>();
    if (text != nullptr) sequences[i].FromJson(*text, gameObject());
  }
}

void GuidedSequencePlayer::Update() {
  const float dt = engine::Time::deltaTime();
  switch (state) {
    case GuidedPlayerState::Idle:
    case GuidedPlayerState::WaitForContinue:
    case GuidedPlayerState::Finished:
      return;
    case GuidedPlayerState::Load:
      // The count is taken once per run, and NextSequence goes by it until the next load.
      sequenceCount = static_cast<int32_t>(sequences.size());
      currentIndex = 0;
      started = true;
      finished = false;
      state = GuidedPlayerState::BeginSequence;
      LoadScript();
      LogPhase("guided load (");
      // Nothing to play: finished at once rather than reading past the list.
      if (sequenceCount == 0) {
        state = GuidedPlayerState::Finished;
        finished = true;
      }
      return;
    case GuidedPlayerState::BeginSequence: {
      GuidedSequence* sequence = Current();
      if (sequence != nullptr) {
        // Steps begin before the start delay, so a spawned object already stands at its start
        // point, and camera positions are already saved, while the delay runs.
        for (size_t i = 0; i < sequence->steps.size(); ++i) BeginStep(sequence->steps[i]);
      }
      Enter(GuidedPlayerState::StartDelay);
      LogPhase("guided begin (");
      return;
    }
    case GuidedPlayerState::StartDelay: {
      stateElapsed += dt;
      GuidedSequence* sequence = Current();
      if (sequence == nullptr || stateElapsed >= sequence->startDelay) {
        LogPhase("guided run (");
        Enter(GuidedPlayerState::Running);
      }
      return;
    }
    case GuidedPlayerState::Running: {
      if (paused) {
        LogPhase("guided paused (");
        // The step clock stands still while paused, and the start time moves along by the same
        // amount, so the time since the start does not grow either. The delays before and after
        // the run do not look at the pause.
        stateStartTime += dt;
        return;
      }
      stateElapsed += dt;
      GuidedSequence* sequence = Current();
      if (sequence == nullptr) {
        Enter(GuidedPlayerState::AfterRun);
        return;
      }
      const float limit = sequence->GetRunDuration() + 0.1f;
      // The steps run before the limit is tested. With delays of zero or more, even one long frame
      // that leaps past the limit therefore gives each step a pass with t above its duration,
      // which is where a mover changes state and a height step turns input on again.
      for (size_t i = 0; i < sequence->steps.size(); ++i) RunStep(sequence->steps[i]);
      if (stateElapsed >= limit) {
        LogPhase("guided ran (");
        Enter(GuidedPlayerState::AfterRun);
      }
      return;
    }
    case GuidedPlayerState::AfterRun: {
      stateElapsed += dt;
      GuidedSequence* sequence = Current();
      const int32_t wait = sequence != nullptr ? sequence->waitForContinue : 0;
      const float endDelay = sequence != nullptr ? sequence->endDelay : 0.0f;
      // A sequence that waits for the player skips its end delay: the wait starts on the first
      // frame after the run.
      if (wait < 1) {
        if (stateElapsed >= endDelay) {
          state = GuidedPlayerState::EndSequence;
          stateElapsed = 0.0f;
          LogPhase("guided end delay over (");
        }
      } else {
        LogPhase("guided wait (");
        state = GuidedPlayerState::WaitForContinue;
        stateElapsed = 0.0f;
        // Called after the state is set, so a callback that calls Continue at once is heard.
        if (waitCallback) waitCallback();
      }
      return;
    }
    case GuidedPlayerState::EndSequence: {
      if (GuidedSequence* sequence = Current()) {
        for (size_t i = 0; i < sequence->steps.size(); ++i) EndStep(sequence->steps[i]);
      }
      state = GuidedPlayerState::NextSequence;
      stateElapsed = 0.0f;
      LogPhase("guided end (");
      return;
    }
    case GuidedPlayerState::NextSequence:
      // With three sequences, indices 0 and 1 move on and index 2 finishes; the index then stays
      // on the last one.
      if (currentIndex < sequenceCount - 1) {
        ++currentIndex;
        state = GuidedPlayerState::BeginSequence;
      } else {
        state = GuidedPlayerState::Finished;
        finished = true;
      }
      LogPhase("guided next (");
      return;
  }
}

// ---- the steps ----
void GuidedSequencePlayer::SpawnMover(GuidedStepData& data) {
  engine::GameObject* spawned = nullptr;
  // A prefab reference wins over a name; with neither, or when spawning gives nothing, the step
  // has no instance and RunStep passes over it.
  if (data.prefab) {
    spawned = engine::Instantiate(data.prefab.Get());
  } else if (!data.prefabName.empty()) {
    spawned = BattleUnit::SpawnEffectWithValue(data.prefabName, 0);
  }
  data.instance = spawned;
  if (spawned == nullptr) return;
  engine::Transform* t = spawned->transform();
  // Taken before the parent changes and put back as the local rotation. It stays visible only when
  // both markers share a position, since otherwise LookAtPoint replaces it.
  const engine::Quaternion rotation = t->rotation();
  t->SetParent(transform());
  t->SetLocalRotation(rotation);
  // Must come before LookAtPoint, which measures the direction from the object's current local
  // position. The markers' local positions are used as they are, so they match the markers' places
  // when those are direct children of this object.
  t->SetLocalPosition(LocalOf(data.fromObject));
  LookAtPoint(spawned, LocalOf(data.toObject));
  if (data.cameraFollow > 0) {
    if (CameraMover* mover = Mover()) mover->FocusOnObject(spawned, false);
  }
  if (BattleEntity* entity = LiveEntityOf(spawned)) entity->ChangeState(1);
}

// Prepares a step at the start of its sequence. For a pan or a height step, zero duration means
// the camera is set here at once; otherwise only its present position is saved as the start of the
// blend. Kinds not listed do all their work later.
void GuidedSequencePlayer::BeginStep(GuidedStep& step) {
  GuidedStepData& d = step.data;
  const float T = d.duration;
  switch (static_cast<GuidedStepKind>(step.kind)) {
    case GuidedStepKind::MoveObject:
      SpawnMover(d);
      return;
    case GuidedStepKind::PanCamera:
      if (CameraMover* mover = Mover()) {
        if (T != 0.0f) {
          d.savedPosition = mover->GetRigPosition();
        } else if (d.toObject) {
          mover->JumpToObject(d.toObject.Get());
        }
      }
      return;
    case GuidedStepKind::CameraBetweenObjects:
      if (d.fromObject) {
        if (CameraMover* mover = Mover()) mover->FocusOnObject(d.fromObject.Get(), true);
      }
      return;
    case GuidedStepKind::CameraHeight:
      if (T != 0.0f) {
        if (BattleInputController* input = Input()) {
          // Input stays off from here, through the start delay, until RunStep finds the step's
          // duration over.
          input->SetInputEnabled(false);
          input->ResetTouchState();
        }
        if (CameraMover* mover = Mover()) d.savedPosition = mover->GetCameraPosition();
      } else if (CameraMover* mover = Mover()) {
        mover->SetCameraHeight(static_cast<float>(d.targetHeight));
      }
      return;
    default:
      return;
  }
}

// Runs on each unpaused running frame with the time since the run began, the same for all steps. A
// step shorter than the longest is still called after its own end, so each case decides what
// happens then. A kind outside the enum matches no case and does nothing.
void GuidedSequencePlayer::RunStep(GuidedStep& step) {
  GuidedStepData& d = step.data;
  const float t = stateElapsed;
  const float T = d.duration;
  switch (static_cast<GuidedStepKind>(step.kind)) {
    case GuidedStepKind::MoveObject: {
      engine::GameObject* instance = d.instance.Get();
      if (instance == nullptr) return;
      if (t <= T) {
        instance->transform()->SetLocalPosition(Interpolate(d.curve, LocalOf(d.fromObject), LocalOf(d.toObject), t, T));
        if (d.cameraFollow > 0) {
          if (CameraMover* mover = Mover()) mover->FocusOnObject(instance, true);
        }
      } else if (BattleEntity* entity = LiveEntityOf(instance)) {
        // Repeated on each running frame after the move's end, as the counterpart of the state set
        // at spawning.
        entity->ChangeState(0);
      }
      return;
    }
    case GuidedStepKind::FocusBuilding: {
      // Looked up anew on each frame, so a building that appears during the run is still found.
      // The duration does not limit this step: the camera is held on the building until the run
      // ends.
      Building* building = BaseView::Instance().FindBuildingOfType(d.buildingType);
      CameraMover* mover = Mover();
      if (building != nullptr && mover != nullptr) mover->FocusOnObject(building->gameObject(), false);
      return;
    }
    case GuidedStepKind::PanCamera:
      if (T > 0.0f && t <= T && d.toObject) {
        // The start is the saved rig position, but the target is read each frame, so a moving
        // target is followed.
        if (CameraMover* mover = Mover()) mover->JumpTo(Interpolate(d.curve, d.savedPosition, WorldOf(d.toObject), t, T));
      }
      return;
    case GuidedStepKind::CameraBetweenObjects:
      // Both markers are required, because a missing one would read as the origin and swing the
      // camera there.
      if (t <= T && d.fromObject && d.toObject) {
        if (CameraMover* mover = Mover()) {
          mover->JumpTo(Interpolate(d.curve, WorldOf(d.fromObject), WorldOf(d.toObject), t, T));
        }
      }
      return;
    case GuidedStepKind::CameraHeight:
      if (T <= 0.0f) return;
      if (t <= T) {
        const float saved = d.savedPosition.y;
        // A straight blend whatever the step's curve: from 20 to 10 over 2 seconds, t = 0.5 gives
        // 20 + 0.5 * -10 / 2 = 17.5.
        if (CameraMover* mover = Mover()) mover->SetCameraHeight(saved + t * (static_cast<float>(d.targetHeight) - saved) / T);
      } else if (BattleInputController* input = Input()) {
        input->SetInputEnabled(true);
      }
      return;
    case GuidedStepKind::SpawnTroop:
      if (FireOnce(d)) {
        const Vector3 p = LocalOf(d.fromObject);
        ScreenFader::SpawnScriptedTroop(d.troopType, false, p.x, p.y, p.z);
      }
      return;
    case GuidedStepKind::RunBattleSetup:
      // Once only: a second set-up would build the battle map again.
      if (FireOnce(d)) FlowLink::Get().OnSceneLoaded();
      return;
    case GuidedStepKind::RevealScreen:
      if (FireOnce(d)) ScreenFader::Instance().Reveal();
      return;
    case GuidedStepKind::FadeScreen:
      if (FireOnce(d)) ScreenFader::Instance().StartFade(0.0f);
      return;
    case GuidedStepKind::HoldScreen:
      if (FireOnce(d)) ScreenFader::Instance().HoldOpaque();
      return;
  }
}

// Cleans up once the run and any wait are over, so a moved object stays in the scene until then. A
// building step uses this moment to select the building the camera was held on.
void GuidedSequencePlayer::EndStep(GuidedStep& step) {
  if (step.Is(GuidedStepKind::FocusBuilding)) {
    SelectForTutorial(step.data);
    return;
  }
  if (!step.Is(GuidedStepKind::MoveObject)) return;
  if (engine::GameObject* instance = step.data.instance.Get()) engine::Object::Destroy(instance);
  step.data.instance = nullptr;
}

// Selects only when the building exists, both tutorial rows are there and they permit it;
// otherwise the selection stays as it was.
void GuidedSequencePlayer::SelectForTutorial(const GuidedStepData& data) {
  Building* building = BaseView::Instance().FindBuildingOfType(data.buildingType);
  if (building == nullptr) return;
  const FlowLink& tutorial = FlowLink::Get();
  const TutorialStepRow* stepRow = tutorial.CurrentTutorialStepRow();
  if (stepRow == nullptr) return;
  // Another building than the step's own is selected only when the step
  // row's flag allows it.
  if (stepRow->column3 != data.buildingType && !stepRow->firstGate) return;
  const TutorialActionRow* actionRow = tutorial.CurrentTutorialActionRow();
  if (actionRow == nullptr || actionRow->column1 != TutorialStepKind::SelectsBuilding) return;
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(building->gameObject());
}

// ---- helpers ----
Vector3 GuidedSequencePlayer::Interpolate(int32_t curve, const Vector3& a, const Vector3& b, float t, float duration) {
  // A step of no duration is at its end point from the start.
  const float u = duration == 0.0f ? 1.0f : t / duration;
  switch (curve) {
    case 0: {
      // Only this curve clamps its share here; the cubic ones would run past b for a time beyond
      // the duration, so callers pass t only up to it.
      const float c = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
      return a + (b - a) * c;
    }
    case 1: {
      const FixedMath& m = FixedMath::Instance();
      return Vector3(m.EaseInOutQuad(a.x, b.x, u), m.EaseInOutQuad(a.y, b.y, u), m.EaseInOutQuad(a.z, b.z, u));
    }
    case 2:
      return a + (b - a) * Cubic(u);
    case 3:
      return a + (b - a) * (Cubic(u - 1.0f) + 1.0f);
    default:
      return Vector3::zero;
  }
}

void GuidedSequencePlayer::LookAtPoint(engine::GameObject* object, const Vector3& point) {
  if (object == nullptr) return;
  const Vector3 direction = point - object->transform()->localPosition();
  // Equal points give no direction to face, so the object keeps its rotation.
  if (direction == Vector3::zero) return;
  object->transform()->SetLocalRotation(engine::Quaternion::LookRotation(direction));
}

}  // namespace game
