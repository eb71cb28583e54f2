#pragma once
// A scene for the touch controller's tests: a 1000 x 500 screen, a ground
// plane on the ground layer, a camera rig straight above the origin looking
// down (its camera is the main camera), and the controller holding the rig's
// camera mover. Touches go in through InputDriver; the frames run at fixed
// steps, so real time advances by the step.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/math/Vector2.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PlaneCollider.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/core/ClientSession.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneFlags.h"
#include "game/core/ScreenResolution.h"
#include "testing/RuntimeFixture.h"

namespace game {

// The scene and its touches, as a part a fixture holds beside its base
// fixture: StartRig after the base's set-up, StopRig before its tear-down.
// The session restarts before the base's set-up and after its tear-down
// (BattleInputRigOn does both for a base it derives from).
class BattleInputRigPart {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr int32_t kFirstLayer = 8;  // slot i is layer 8 + i

  void StartRig(engine::RuntimePart& runtime) {
    runtime_ = &runtime;
    ScreenResolution::SetResolution(1000, 500);
    for (size_t i = 0; i < SceneRefs::layers.size(); ++i) SceneRefs::layers[i] = kFirstLayer + static_cast<int32_t>(i);
    GameFlowController::Instance().SkillReportFlagsForTesting().firstTutorialBattle = false;
    SceneFlags::baseView = true;

    ground_ = engine::GameObject::Create("Ground");
    ground_->AddComponent<engine::PlaneCollider>();
    ground_->SetLayer(SceneRefs::layers[BattleInputController::kGroundLayer]);

    rig_ = engine::GameObject::Create("Rig");
    engine::GameObject* cam = engine::GameObject::Create(CameraMover::kCameraName, rig_->transform());
    camera_ = cam->AddComponent<engine::Camera>();
    cam->transform()->SetLocalPosition(engine::Vector3(0.0f, 20.0f, 0.0f));
    cam->transform()->SetLocalEulerAngles(engine::Vector3(90.0f, 0.0f, 0.0f));
    mover_ = rig_->AddComponent<CameraMover>();
    SceneRefs::mainCamera = engine::Ref<engine::Camera>(camera_);

    input_ = engine::GameObject::Create("Input")->AddComponent<BattleInputController>();
    input_->cameraMover = engine::Ref<CameraMover>(mover_);
    SceneRefs::inputController = engine::Ref<BattleInputController>(input_);
    runtime_->Step(kFrame);  // Start: the drag threshold, the mover's view
  }
  void StopRig() {
    SceneRefs::layers = {};
    SceneFlags::baseView = true;
  }

  // The screen point over a world point on the ground.
  engine::Vector2 ScreenOf(float x, float z) const {
    const engine::Vector3 s = camera_->WorldToScreenPoint({x, 0.0f, z});
    return {s.x, s.y};
  }
  // One frame with a finger event queued before it.
  void Down(const engine::Vector2& p, int32_t finger = 0) {
    engine::InputDriver::BeginTouch(finger, p);
    runtime_->Step(kFrame);
  }
  void Move(const engine::Vector2& p, int32_t finger = 0) {
    engine::InputDriver::MoveTouch(finger, p);
    runtime_->Step(kFrame);
  }
  void Up(int32_t finger = 0) {
    engine::InputDriver::EndTouch(finger);
    runtime_->Step(kFrame);
  }
  // A frame in which the fingers rest (or the lifted ones are gone).
  void Rest(int frames = 1) { runtime_->Steps(frames, kFrame); }

  engine::GameObject* ground_ = nullptr;
  engine::GameObject* rig_ = nullptr;
  engine::Camera* camera_ = nullptr;
  CameraMover* mover_ = nullptr;
  BattleInputController* input_ = nullptr;

 private:
  engine::RuntimePart* runtime_ = nullptr;
};

// The rig on a base fixture it derives from (a runtime test, or one that
// also brings data tables).
template <class Base>
class BattleInputRigOn : public Base, protected BattleInputRigPart {
 protected:
  using Base::Step;
  using Base::Steps;
  using BattleInputRigPart::kFrame;

  void SetUp() override {
    ClientSession::Restart();  // before the base fixture sets its services up
    Base::SetUp();
    StartRig(*this);
  }
  void TearDown() override {
    StopRig();
    Base::TearDown();
    ClientSession::Restart();
  }
};

using BattleInputRig = BattleInputRigOn<engine::RuntimeTest>;

}  // namespace game
