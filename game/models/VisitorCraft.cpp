/*
 * Flies the visiting craft to its pad and away again, as a state machine that Update advances once
 * per call. Each phase's enter method prepares the clock, the leg end points or the two rotations,
 * and its update method reads them until the time or distance is used up and then changes phase.
 * The root object moves in x and z while the model below it rises and sinks. PlaceOnPad and Depart
 * enter the machine from outside and may come before Start, so they build it themselves.
 */
#include "game/models/VisitorCraft.h"

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatEntity.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/SceneObjects.h"

namespace game {
namespace {

// The values are the machine's state keys and also what GetPhase returns. The header repeats the
// on-pad value for callers, and the assertion stops the two from drifting apart.
enum Phase : int32_t { kAppear = 0, kFlyIn = 1, kLand = 2, kOnPad = 3, kTakeOff = 4, kFlyOut = 5 };
static_assert(kOnPad == VisitorCraft::kPhaseOnPad);

}  // namespace

VisitorCraft::VisitorCraft() = default;

void VisitorCraft::Start() {
  entity = gameObject()->GetComponent<CombatEntity>();
  // SetSoundVolume works through the entity's view, so an entity without one is given the scene's
  // audio source. A view already set is kept.
  if (entity && !entity->GetView() && SceneObjects::audioSource) entity->SetView(SceneObjects::audioSource);
  FillPadHeights();
  // A craft the flow already placed on the pad (or sent away) keeps its
  // phase and place: starting over would fly a restored visit in again.
  if (machine_.CurrentState() != nullptr) return;
  transform()->SetPosition(kStartPoint);
  BuildMachine();
  machine_.ChangeState(kAppear);
}

// Landing height by pad level, for levels 1 to 11.
void VisitorCraft::FillPadHeights() {
  padHeights = {{1, 0.0f},   {2, 0.16f}, {3, 0.13f}, {4, 0.13f}, {5, 0.23f}, {6, 0.45f},
                {7, 0.45f},  {8, 0.45f}, {9, 0.72f}, {10, 0.95f}, {11, 1.0f}};
}

void VisitorCraft::BuildMachine() {
  // The first state doubles as the sign that the machine is built, so a second call from Start,
  // PlaceOnPad or Depart adds no callbacks twice.
  if (machine_.GetState(kAppear) != nullptr) return;
  const auto add = [this](int32_t key, StateEnterCallback enter, StateUpdateCallback update) {
    machine_.CreateState(key);
    auto* state = machine_.GetState(key);
    state->AddEnterCallback(enter);
    if (update) state->AddUpdateCallback(update);
  };
  add(kAppear, StateEnterCallback::Bind<&VisitorCraft::EnterAppear>(this),
      StateUpdateCallback::Bind<&VisitorCraft::UpdateAppear>(this));
  add(kFlyIn, StateEnterCallback::Bind<&VisitorCraft::EnterFlyIn>(this),
      StateUpdateCallback::Bind<&VisitorCraft::UpdateFlyIn>(this));
  add(kLand, StateEnterCallback::Bind<&VisitorCraft::EnterLand>(this),
      StateUpdateCallback::Bind<&VisitorCraft::UpdateLand>(this));
  // Waiting has no update callback: the craft stays here until Depart is called.
  add(kOnPad, StateEnterCallback::Bind<&VisitorCraft::EnterOnPad>(this), StateUpdateCallback{});
  add(kTakeOff, StateEnterCallback::Bind<&VisitorCraft::EnterTakeOff>(this),
      StateUpdateCallback::Bind<&VisitorCraft::UpdateTakeOff>(this));
  add(kFlyOut, StateEnterCallback::Bind<&VisitorCraft::EnterFlyOut>(this),
      StateUpdateCallback::Bind<&VisitorCraft::UpdateFlyOut>(this));
}

void VisitorCraft::Update() {
  // Once the craft has removed itself, a further Update must not run a phase again.
  if (!removed_) machine_.Update();
}

int32_t VisitorCraft::GetPhase() const {
  const auto* state = machine_.CurrentState();
  return state != nullptr ? state->Key : kAppear;
}

// Does the look-ups of Start and EnterAppear itself, since neither may have run yet. The pad is
// found before the phase change because EnterOnPad attaches the craft to it. Without a pad the
// phase still changes, but the craft stays where it is.
void VisitorCraft::PlaceOnPad() {
  BuildMachine();
  if (padHeights.empty()) FillPadHeights();
  if (!entity) entity = gameObject()->GetComponent<CombatEntity>();
  if (!pad) pad = BaseView::Instance().FindBuildingOfType(kPadType);
  machine_.ChangeState(kOnPad);
  if (!pad) return;
  LookUpPadHeight();
  engine::Vector3 at = GetPadPoint();
  at.y = padHeight;
  transform()->SetPosition(at);
  SetLanded(true);
  if (entity) {
    if (engine::GameObject* model = entity->GetModel()) model->transform()->SetLocalRotation(engine::Quaternion::identity);
  }
  transform()->SetRotation(engine::Quaternion::Euler(0.0f, kPadYaw, 0.0f));
}

// Works from any phase. If it comes before Start, Start finds a current state and leaves the
// departure alone.
void VisitorCraft::Depart() {
  BuildMachine();
  machine_.ChangeState(kTakeOff);
}

// The flag also makes the sound switch in UpdateLand and UpdateTakeOff happen once per landing or
// take-off.
void VisitorCraft::SetLanded(bool flag) {
  landed = flag;
  StateFlowMachine::Instance().SetEffectVisible(flag);
}

void VisitorCraft::SetSoundVolume(float volume) {
  if (!entity) return;
  if (auto source = entity->GetView()) source->SetVolume(volume);
}

// Without a pad this is the zero vector, which looks like a real place, so callers check the pad
// first.
engine::Vector3 VisitorCraft::GetPadPoint() const { return pad ? pad->transform()->position() : engine::Vector3{}; }

void VisitorCraft::SetModelHeight(float y) {
  if (!entity) return;
  if (engine::GameObject* model = entity->GetModel()) {
    engine::Vector3 local = model->transform()->localPosition();
    local.y = y;
    model->transform()->SetLocalPosition(local);
  }
}

void VisitorCraft::LookUpPadHeight() {
  if (!pad) return;
  // A level outside the table keeps the height it had.
  if (auto it = padHeights.find(pad->GetLevel()); it != padHeights.end()) padHeight = it->second;
}

// Measures from legStart, so the caller must set that before the call.
void VisitorCraft::StartLeg(const engine::Vector3& to) {
  legEnd = to;
  legLength = engine::Vector3::Distance(legStart, legEnd);
  if (entity) {
    if (engine::GameObject* model = entity->GetModel()) model->transform()->SetLocalRotation(engine::Quaternion::identity);
  }
  transform()->LookAt(legEnd);
}

// A leg of 40 units at speed 20 takes 2 seconds. After 1 second t is 0.5: easing out has covered
// 0.75 of the way, easing in 0.25. Because t is not capped, an eased-in flight carries on past the
// end of its leg. The height is left alone here.
bool VisitorCraft::FlightStep(bool easeOut) {
  const float legSeconds = legLength / speed;
  // A leg of no length (or a craft without speed) is flown at once.
  const float t = legSeconds > 0.0f ? elapsed / legSeconds : 1.0f;
  engine::Vector3 at = transform()->position();
  const float factor = easeOut ? -t * (t - 2.0f) : t * t;
  at.x = legStart.x + (legEnd.x - legStart.x) * factor;
  at.z = legStart.z + (legEnd.z - legStart.z) * factor;
  transform()->SetPosition(at);
  return t >= 1.0f;
}

// The flag is set first so that a second call does nothing, and the reward flow forgets the craft
// before the object is destroyed.
void VisitorCraft::RemoveSelf() {
  if (removed_) return;
  removed_ = true;
  StateFlowMachine::Instance().ForgetVisitor(gameObject());
  engine::Object::Destroy(gameObject());
}

// ---- phases ----

void VisitorCraft::EnterAppear() { pad = BaseView::Instance().FindBuildingOfType(kPadType); }

// Appearing lasts a single machine update; its enter step has looked up the pad that the flight
// needs.
void VisitorCraft::UpdateAppear() { machine_.ChangeState(kFlyIn); }

void VisitorCraft::EnterFlyIn() {
  if (entity) {
    if (engine::GameObject* model = entity->GetModel()) {
      model->transform()->SetLocalPosition(engine::Vector3{0.0f, kFlightHeight, 0.0f});
    }
  }
  // Comes before the marker is placed, which takes its height from the value found here. With no
  // pad the leg stays unset, and UpdateFlyIn removes the craft before using it.
  LookUpPadHeight();
  StateFlowMachine& flow = StateFlowMachine::Instance();
  flow.SetMarkerHeight(padHeight);
  flow.SetMarkerVisible(true);
  elapsed = 0.0f;
  if (pad) {
    legStart = transform()->position();
    StartLeg(GetPadPoint());
  }
  if (entity) entity->ChangeState(1);
}

void VisitorCraft::UpdateFlyIn() {
  elapsed += engine::Time::deltaTime();
  // No pad to fly to (none on the base, or it went): the craft leaves the
  // scene rather than hover where it is for good.
  if (!pad) {
    RemoveSelf();
    return;
  }
  if (!FlightStep(true)) return;
  // The leg's end was fixed at departure, and the pad may have moved since. If it now lies more
  // than 0.1 away, another leg starts from the old end, with the clock back at 0 because
  // FlightStep counts from the start of a leg.
  const engine::Vector3 padPoint = GetPadPoint();
  if (engine::Vector3::Distance(padPoint, legEnd) > kPadMoveTolerance) {
    legStart = legEnd;
    StartLeg(padPoint);
    elapsed = 0.0f;
    return;
  }
  machine_.ChangeState(kLand);
}

void VisitorCraft::EnterLand() {
  StateFlowMachine::Instance().SetMarkerVisible(false);
  if (pad) transform()->SetParent(pad->transform(), true);
  // Read after the craft is attached, because a local rotation is relative to the parent and
  // UpdateLand turns the craft in the pad's space.
  fromRotation = transform()->localRotation();
  toRotation = engine::Quaternion::Euler(0.0f, kPadYaw, 0.0f);
  elapsed = 0.0f;
}

void VisitorCraft::UpdateLand() {
  elapsed += engine::Time::deltaTime();
  if (elapsed >= kTurnSeconds) {
    machine_.ChangeState(kOnPad);
    return;
  }
  // The factor 0.5 turns the 2 seconds of kTurnSeconds into 0 to 1, so the two must be changed
  // together. At 1 second t is 0.5, and the landed effect comes on while the sound goes silent.
  const float t = elapsed * 0.5f;
  SetModelHeight(FixedMath::Instance().EaseInOutQuad(kFlightHeight, padHeight, t));
  transform()->SetLocalRotation(engine::Quaternion::Lerp(fromRotation, toRotation, t));
  if (elapsed >= kSoundSwitchSeconds && !landed) {
    SetLanded(true);
    SetSoundVolume(0.0f);
  }
}

void VisitorCraft::EnterOnPad() {
  elapsed = 0.0f;
  StateFlowMachine::Instance().MarkVisitorReady();
  // After a landing the craft is already attached; this serves PlaceOnPad, which skips the
  // landing.
  if (pad) transform()->SetParent(pad->transform(), true);
  if (entity) entity->ChangeState(0);
}

void VisitorCraft::EnterTakeOff() {
  // Leaves the pad's hierarchy, so a pad that moves no longer carries the craft along. The
  // rotations from here on are world rotations, matching SetRotation in UpdateTakeOff.
  transform()->SetParent(SceneObjects::objectRoot ? SceneObjects::objectRoot->transform() : nullptr, true);
  elapsed = 0.0f;
  fromRotation = transform()->rotation();
  engine::Quaternion look = engine::Quaternion::LookRotation(exitPoint - transform()->position());
  look.z = 0.0f;
  toRotation = look;
  if (entity) entity->ChangeState(1);
}

void VisitorCraft::UpdateTakeOff() {
  elapsed += engine::Time::deltaTime();
  if (elapsed >= kTurnSeconds) {
    machine_.ChangeState(kFlyOut);
    return;
  }
  const float t = elapsed * 0.5f;
  SetModelHeight(FixedMath::Instance().EaseInOutQuad(padHeight, kFlightHeight, t));
  transform()->SetRotation(engine::Quaternion::Lerp(fromRotation, toRotation, t));
  // The reverse of the landing switch. A craft sent away before it had landed has the flag off and
  // skips it.
  if (elapsed >= kSoundSwitchSeconds && landed) {
    SetLanded(false);
    SetSoundVolume(1.0f);
  }
}

void VisitorCraft::EnterFlyOut() {
  elapsed = 0.0f;
  // StartLeg measures the leg from this point, so it has to be set first.
  legStart = transform()->position();
  StartLeg(exitPoint);
}

void VisitorCraft::UpdateFlyOut() {
  elapsed += engine::Time::deltaTime();
  FlightStep(false);
  // Time ends the flight, not arrival, so FlightStep's result is not used. At speed 20 a leg under
  // 120 units is complete before the 6 seconds are over, and the craft flies on along the same
  // line until then.
  if (elapsed > kFlyOutSeconds) RemoveSelf();
}

}  // namespace game
