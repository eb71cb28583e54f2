/*
 * Moves the courier's aircraft through its phases with one timer that restarts at each phase
 * change. Horizontal flight moves the object itself between start_ and target_, while height is
 * mostly a matter of the model child. Update advances the phases; PlaceAtHangar and TakeOff enter
 * them from outside. The pad marker, landing marker and parked state are reported to CourierModel,
 * which passes the markers on to the hangar.
 */
#include "game/base/presentation/CourierAircraft.h"

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/HangarBuilding.h"
#include "game/base/presentation/CourierModel.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatEntity.h"
#include "game/models/SceneObjects.h"
#include "game/tween/TweenEngine.h"

namespace game {
namespace {

float Ease(float start, float end, float t) { return FixedMath::Instance().EaseInOutQuad(start, end, t); }

}  // namespace

void CourierAircraft::Awake() {
  entity_ = GetComponent<CombatEntity>();
  // The view is the audio source whose volume SetEngineVolume changes, so an entity without one
  // gets the scene's shared source. One that is already set is kept.
  if (CombatEntity* entity = entity_.Get(); entity != nullptr && !entity->GetView()) {
    entity->SetView(SceneObjects::audioSource);
  }
}

float CourierAircraft::ParkingHeightOf(int32_t level, float fallback) const {
  const auto found = parkingHeights_.find(level);
  return found != parkingHeights_.end() ? found->second : fallback;
}

engine::Transform* CourierAircraft::Model() const {
  const CombatEntity* entity = entity_.Get();
  engine::GameObject* model = entity != nullptr ? entity->GetModel() : nullptr;
  return model != nullptr ? model->transform() : nullptr;
}

void CourierAircraft::SetModelHeight(float height) {
  if (engine::Transform* model = Model()) {
    engine::Vector3 p = model->localPosition();
    p.y = height;
    model->SetLocalPosition(p);
  }
}

void CourierAircraft::SetTarget(const engine::Vector3& point) {
  target_ = point;
  // The length is measured from start_, so callers must set start_ before they call this.
  distance_ = engine::Vector3::Distance(start_, target_);
  // The object itself turns to the target, so any turn left on the model is cleared; otherwise the
  // two would add up.
  if (engine::Transform* model = Model()) model->SetLocalRotation(engine::Quaternion::identity);
  transform()->LookAt(target_, engine::Vector3::up);
}

bool CourierAircraft::MoveStep() {
  // A leg of 50 units at speed 10 takes 5 s, so a timer of 2.5 s gives t = 0.5. The object's own y
  // is kept, and callers reset timer_ for each new leg.
  const float legSeconds = speed > 0.0f ? distance_ / speed : 0.0f;
  // A leg of no length (or no speed) is done at once rather than dividing by zero.
  const float t = legSeconds > 0.0f ? timer_ / legSeconds : 1.0f;
  const engine::Vector3 now = transform()->position();
  transform()->SetPosition({Ease(start_.x, target_.x, t), now.y, Ease(start_.z, target_.z, t)});
  return t >= 1.0f;
}

void CourierAircraft::SetPadMarker(bool on) {
  padMarkerFlag_ = on;
  CourierModel::Instance().SetPadMarker(on);
}

void CourierAircraft::SetEngineVolume(float volume) {
  const CombatEntity* entity = entity_.Get();
  if (entity == nullptr) return;
  if (engine::AudioSource* source = entity->GetView().Get()) source->SetVolume(volume);
}

void CourierAircraft::FlyIn() {
  state = kStateFlyingIn;
  timer_ = 0.0f;
  // The position is set locally but read back in world space for start_, so it has to be placed
  // before start_ is taken.
  transform()->SetLocalPosition(kFlyInStart);
  SetModelHeight(kFlightHeight);
  HangarBuilding* hangar = HangarBuilding::Find();
  if (hangar == nullptr) return;
  hangar_ = hangar;
  start_ = transform()->position();
  SetTarget(hangar->transform()->position());
  // A level outside the table keeps the height the aircraft already had.
  parkingHeight_ = ParkingHeightOf(hangar->GetLevel(), parkingHeight_);
  CourierModel& model = CourierModel::Instance();
  model.SetLandingMarker(true);
  model.SetLandingMarkerHeight(parkingHeight_);
}

void CourierAircraft::Update() {
  const float dt = engine::Time::deltaTime();
  switch (state) {
    case kStateIdle:
      // launchFlag is never cleared; leaving the idle state is what keeps the fly-in from starting
      // again.
      if (launchFlag == 1) FlyIn();
      return;
    case kStateFlyingIn: {
      HangarBuilding* hangar = hangar_.Get();
      if (hangar == nullptr) return;  // nowhere to fly: it stays where it appeared
      timer_ += dt;
      if (!MoveStep()) return;
      const engine::Vector3 hangarPosition = hangar->transform()->position();
      if (engine::Vector3::Distance(target_, hangarPosition) > kMovedDistance) {
        // The hangar was moved meanwhile: on from the old target to the new place.
        start_ = target_;
        SetTarget(hangarPosition);
        timer_ = 0.0f;
        return;
      }
      state = kStateDescending;
      if (CombatEntity* entity = entity_.Get()) entity->ChangeState(kEntityLanding);
      transform()->SetParent(hangar->transform());
      // Read after the change of parent, because the descent turns the aircraft relative to the
      // hangar.
      rotationA_ = transform()->localRotation();
      rotationB_ = engine::Quaternion::Euler({0.0f, kParkedYaw, 0.0f});
      CourierModel::Instance().SetLandingMarker(false);
      timer_ = 0.0f;
      return;
    }
    case kStateDescending: {
      timer_ += dt;
      if (timer_ >= kVerticalSeconds) {
        state = kStateParked;
        CourierModel::Instance().SetAircraftParked(true);
        return;
      }
      // The factor 0.5 is 1 / kVerticalSeconds and turns 0 to 2 s into 0 to 1; both must change
      // together. The same holds for the turn below and for the lift-off.
      const float height = Ease(kFlightHeight, parkingHeight_, timer_ * 0.5f);
      if (engine::Transform* model = Model()) model->SetLocalPosition({0.0f, height, 0.0f});
      transform()->SetLocalRotation(engine::Quaternion::Lerp(rotationA_, rotationB_, timer_ * 0.5f));
      // The flag lets the marker and the volume switch once, on the first frame below 2 units, and
      // not on each later frame.
      if (height < kMarkerHeight && !padMarkerFlag_) {
        SetPadMarker(true);
        SetEngineVolume(kParkedVolume);
      }
      return;
    }
    case kStateParked:
      return;
    case kStateLifting: {
      timer_ += dt;
      engine::Transform* model = Model();
      if (timer_ >= kVerticalSeconds) {
        state = kStateFlyingAway;
        if (model != nullptr) model->SetLocalPosition({0.0f, kFlightHeight, 0.0f});
        // The flight out starts from wherever the object stands now. SetTarget also clears the
        // turn the model made while lifting, as the whole object now faces the exit point.
        start_ = transform()->position();
        SetTarget(exitPoint);
        if (model != nullptr) {
          if (auto* tween = model->gameObject()->GetComponent<TweenEngine>()) tween->Start();
        }
        timer_ = 0.0f;
        return;
      }
      const float height = Ease(parkingHeight_, kFlightHeight, timer_ * 0.5f);
      SetModelHeight(height);
      if (model != nullptr) {
        model->SetLocalRotation(engine::Quaternion::Lerp(rotationA_, rotationB_, timer_ * 0.5f));
      }
      // Mirrors the descent: it switches only if the marker was on, which PlaceAtHangar and the
      // descent both see to.
      if (height > kMarkerHeight && padMarkerFlag_) {
        SetPadMarker(false);
        SetEngineVolume(kFlyingVolume);
      }
      return;
    }
    case kStateFlyingAway:
      timer_ += dt;
      MoveStep();
      // The end depends on time and not on reaching the exit point, so MoveStep's result is not
      // used. The aircraft leaves the registry before it is destroyed.
      if (timer_ >= kFlyAwaySeconds) {
        CourierModel::Instance().UnregisterObject(gameObject());
        engine::Object::Destroy(gameObject());
      }
      return;
    default:
      return;
  }
}

void CourierAircraft::PlaceAtHangar() {
  HangarBuilding* hangar = HangarBuilding::Find();
  if (hangar == nullptr) {
    state = kStateParked;
    return;
  }
  hangar_ = hangar;
  // Here a level outside the table parks at height 0.
  parkingHeight_ = ParkingHeightOf(hangar->GetLevel(), 0.0f);
  transform()->SetParent(hangar->transform());
  transform()->SetLocalPosition({0.0f, parkingHeight_, 0.0f});
  SetPadMarker(true);
  SetEngineVolume(kParkedVolume);
  if (CombatEntity* entity = entity_.Get()) entity->ChangeState(kEntityParked);
  transform()->SetLocalRotation(engine::Quaternion::Euler({0.0f, kParkedYaw, 0.0f}));
  state = kStateParked;
}

void CourierAircraft::TakeOff() {
  state = kStateLifting;
  if (CombatEntity* entity = entity_.Get()) entity->ChangeState(kEntityLifting);
  timer_ = 0.0f;
  // Hangs under the scene root from here on, so that it no longer moves with the hangar.
  transform()->SetParent(SceneObjects::objectRoot ? SceneObjects::objectRoot->transform() : nullptr);
  // CourierModel drops its own references after this call; the registry entry is what still lets
  // HideAll find the departing aircraft.
  CourierModel::Instance().RegisterObject(gameObject());
  if (engine::Transform* model = Model()) {
    rotationA_ = model->localRotation();
    // LookAt is used only to work out the final rotation. The old one is put back at once, and the
    // lift-off turns gradually from rotationA_ to rotationB_.
    model->LookAt(exitPoint);
    rotationB_ = model->localRotation();
    model->SetLocalRotation(rotationA_);
  }
}

}  // namespace game
