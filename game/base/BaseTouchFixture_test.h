#pragma once
// Test support only: the own base for touches through the input driver: the
// input rig on the base view fixture, main building 1 (4x4) at (10, 10) and
// producer 2 (3x3) at (20, 20) (standing at (21.5, 21.5)), each building
// with a collider on the map-object layer, the camera rig over the base's
// middle, replies that read nothing.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/models/SceneFlags.h"

namespace game {

class BaseTouchFixture : public testing::ApiTest, protected testing::BaseViewPart, protected BattleInputRigPart {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the API fixture sets its services up
    testing::ApiTest::SetUp();
    StartBaseView(*this);
    StartRig(*this);
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20"])");
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    for (const auto& building : BaseView::Instance().GetBuildings()) {
      engine::GameObject* go = building->gameObject();
      go->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
      const GridPoint size = building->GetFootprintSize();
      go->AddComponent<engine::BoxCollider>()->SetSize({static_cast<float>(size.x), 1.0f, static_cast<float>(size.y)});
    }
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    Step(kFrame);
  }
  void TearDown() override {
    SceneFlags::visitView = false;
    BaseView::Instance().DestroyAll();
    StopRig();
    StopBaseView();
    testing::ApiTest::TearDown();
    ClientSession::Restart();
  }
  static Building* Producer() { return BaseView::Instance().FindBuildingById(2); }
  static engine::GameObject* Selected() { return SceneRefs::selection->GetSelected(); }
  void Tap(float x, float z) {
    Down(ScreenOf(x, z));
    Up();
  }
};

}  // namespace game
