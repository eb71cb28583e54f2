// The api tests' fixture: the bodies that reach the main scene, the base and
// the wallet, so that a test including the fixture compiles without them.

#include "game/api/ApiTestFixture_test.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/data/MapObjectData.h"
#include "game/models/BaseServerValues.h"
#include "game/models/ClanWarState.h"
#include "game/models/PlayerWallet.h"
#include "game/models/SceneFlags.h"
#include "game/models/SceneRefs.h"
#include "game/net/ProtocolKeys.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"

namespace game::testing {

void ApiTest::SetUp() {
  ClientSession::Restart();
  StartRuntime();
  StartResourceRoot();
  BindClient(*this, *this, *this);
  StartTransport(*this, *this, this);  // the popups' prefabs and the signed-in user come with it
  StartMainScene();
}

void ApiTest::StartMainScene() {
  ResetModels();
  // The own base is shown, whatever visit an earlier test in this
  // process left open.
  SceneFlags::visitView = false;
  SceneFlags::baseView = true;  // a battle test may end in a battle's view

  AccountSession::Instance().SetUserId(userId_);
  // The scene of the client that ran before goes with it.
  if (scene_) engine::Object::DestroyImmediate(scene_.Get());
  engine::GameObject* scene = engine::GameObject::Create("MainScene");
  scene_ = scene;
  SceneRefs::sceneController = scene->AddComponent<MainSceneController>();
  SceneRefs::soundPlayer = scene->AddComponent<SoundPlayer>();
  SceneRefs::worldLabels = scene->AddComponent<WorldLabelManager>();
  // The controller starts now, and its own periodic notice poll is kept
  // out of the way, so a test begins on a started scene with an empty
  // queue and counts only the commands it sends.
  Step(0.0f);
  SceneRefs::sceneController->noticeStamp = kFarStamp;
  AnswerPlayerDataWithWallet();
  net().Clear();
}

void ApiTest::RestartClient() {
  ClientSession::Restart();
  StartClient();
  StartMainScene();
}

void ApiTest::TearDown() {
  // A guarded call's refusing state must not reach the next test.
  BuildConfig::SuppressItemReports = false;
  ResetModels();
  StopTransport();
  StopRuntime();
  StopResourceRoot();
}

void ApiTest::ResetModels() {
  BaseView::Instance().Reset();
  BaseServerValues::Instance().Reset();
  BaseView::Instance().lastRemovedPosition = {};
  ClanWarState::Instance().Reset();
}

void ApiTest::SetWallet(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
  PlayerWallet::ReplaceAmounts({r1, r2, r3, premium});
  HoldWallet();
}

void ApiTest::HoldWallet() {
  const WalletAmounts held = Wallet();
  for (size_t i = 0; i < held.size(); ++i) heldWallet_[i].store(held[i]);
}

WalletAmounts ApiTest::Wallet() { return AmountsOf(PlayerWallet::GetWallet()); }

Building* ApiTest::AddBuilding(int32_t id, int32_t typeId, int32_t level, GridPoint cell) {
  auto record = std::make_shared<MapObjectData>();
  record->id = id;
  record->typeId = typeId;
  record->level = level;
  record->cell = cell;
  record->footprint = {3, 3};
  record->state = Building::kStateIdle;
  return BaseView::Instance().CreateBuildingObject(record);
}

const std::vector<int32_t>& ApiTest::Sounds() { return SceneRefs::soundPlayer->played(); }

const std::vector<FloatingTextRequest>& ApiTest::Texts() { return SceneRefs::worldLabels->requestedTexts(); }

// The player-data request (a war record the HUD takes asks for it)
// answered with the wallet the client held when the fixture last set it
// (or now), so its reply changes nothing the test looks at.
void ApiTest::AnswerPlayerDataWithWallet() {
  HoldWallet();
  server_->SetReply(130001, [](const FakeGameServer::Command&) {
    JsonObject reply;
    const std::string_view keys[] = {ProtocolKeys::kWallet1, ProtocolKeys::kWallet2, ProtocolKeys::kWallet3,
                                     ProtocolKeys::kPremium};
    for (size_t i = 0; i < heldWallet_.size(); ++i) {
      reply.insert_or_assign(std::string(keys[i]), JsonData(std::to_string(heldWallet_[i].load())));
    }
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
}

}  // namespace game::testing
