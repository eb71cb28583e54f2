#pragma once
// Test support only: the main scene's payment fixture against the fake game
// server: every price list at a tenth of the amount (from 1 on, rounded up),
// capacities of 1000, and finders for the open choice dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/base/Building.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {

class PaymentOfferTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Every price list: from 1 on, a tenth of the amount, rounded up.
    std::vector<PackedTable> tables;
    for (std::string_view name : ResourceNames::kPriceStepTables) {
      tables.push_back(TablePacker::Pack(std::string(name), {{"1", "0.1", "0", "1", "x"}}));
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    PlayerData::SetCapacity1(1000);
    PlayerData::SetCapacity2(1000);
    PlayerData::SetCapacity3(1000);
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static MainSceneController& scene() { return *SceneRefs::sceneController; }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  // The newest open choice dialog.
  static ChoiceDialogPopup* OpenDialog() {
    ChoiceDialogPopup* found = nullptr;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (auto* dialog = dynamic_cast<ChoiceDialogPopup*>(handler); dialog && dialog->IsOpen()) found = dialog;
    }
    return found;
  }
  void ReplyWallet(JsonObject wallet) {
    server_->SetReply(130004,
                      [wallet](const FakeGameServer::Command&) { return FakeGameServer::Element(0, wallet); });
  }
  // A building of the base whose work has `left` seconds to go, the only work.
  Building* BusyBuilding(int32_t left) {
    Building* building = AddBuilding(21, 5, 2);
    building->SetState(Building::kStateWorking);
    building->SetRemainingWorkSeconds(left);
    PlayerProfile::Instance().AddToWorkList(*building);
    PlayerData::GetInfo().workerCount = 1;
    return building;
  }
};

}  // namespace game
