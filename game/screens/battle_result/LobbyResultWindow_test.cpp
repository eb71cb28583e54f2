/*
 * Opens the real window, built from its registered prefab, and checks what it shows for given
 * lobby figures. The fixture prepares the UI root and registers the window; each test then fills
 * the shared FeatureLobbyModel before calling Open, because the window reads the model at that
 * moment. The cases cover the packing of reward rows, the choice of portrait, and the events that
 * lead to the next stage and back home.
 */
#include "game/screens/battle_result/LobbyResultWindow.h"

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/io/FileIO.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceCache.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Quad2D.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/flow/GameFlowController.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using testing::ApiTest;

class LobbyResultWindowTest : public ApiTest {
 protected:
  // The order matters: the lobby model is cleared of earlier data, the materials and UI root exist
  // before the window is built, and registration precedes GetOrCreate.
  void SetUp() override {
    ApiTest::SetUp();
    FeatureLobbyModel::Instance().Reset();
    // The kit's root gives the rows' pictures their material.
    KitMaterials::RegisterDefaults();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    // The root stays inactive until its camera is assigned, so VeskerUI is not active without one.
    root->SetActive(false);
    root->AddComponent<VeskerUI>()->interfaceCamera = root->AddComponent<engine::Camera>();
    root->SetActive(true);
    LobbyResultWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<LobbyResultWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // The model is a shared instance that outlives the test, so its lists are emptied for the next
    // one.
    FeatureLobbyModel::Instance().Reset();
    ApiTest::TearDown();
  }
  static LobbyTroopEntry Troop(int32_t type, int32_t count) {
    LobbyTroopEntry e;
    e.troopTypeId = TroopTypeOf(type);
    e.level = 2;
    e.count = count;
    return e;
  }
  // The gain goes into the entry's value, which must be at least 1 for the commander to take a
  // row.
  static LobbyCommanderEntry Commander(int32_t id, int32_t gain) {
    LobbyCommanderEntry e;
    e.commanderId = id;
    e.level = 3;
    e.value = gain;
    return e;
  }
  // Obtained from the window manager; the tests never delete it.
  LobbyResultWindow* window_ = nullptr;
};

TEST_F(LobbyResultWindowTest, ZeroCountsTakeNoRowAndEmptyRewardsHideTheirSection) {
  FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  // Only the second and fourth entries count, so 4 and 7 move up into rows 0 and 1 and row 2 stays
  // hidden.
  model.troopList = {Troop(1, 0), Troop(2, 4), Troop(3, 0), Troop(4, 7)};
  model.commanderList = {Commander(5, 0)};
  GameFlowController::Instance().SetWonForTesting(true);
  window_->Open();
  EXPECT_TRUE(window_->unitRows[0]->IsVisible());
  EXPECT_EQ(window_->unitRows[0]->GetChildComponent<Label2D>(LobbyResultWindow::kCountName)->GetText(), "4");
  EXPECT_EQ(window_->unitRows[1]->GetChildComponent<Label2D>(LobbyResultWindow::kCountName)->GetText(), "7");
  EXPECT_FALSE(window_->unitRows[2]->IsVisible());
  EXPECT_TRUE(window_->unitSection->IsVisible());
  EXPECT_FALSE(window_->commanderSection->IsVisible());  // no gain of 1 or more
  EXPECT_TRUE(window_->wonLayout->IsVisible());
  EXPECT_FALSE(window_->lostLayout->IsVisible());
  EXPECT_EQ(Sounds().back(), 105);

  // Opens the same window a second time, with no countable reward and a loss. This proves that
  // rows and layouts left by the win are cleared.
  model.troopList = {Troop(1, 0)};
  GameFlowController::Instance().SetWonForTesting(false);
  window_->Open();
  EXPECT_FALSE(window_->unitSection->IsVisible());
  EXPECT_TRUE(window_->lostLayout->IsVisible());
  EXPECT_FALSE(window_->lossHiddenElement->IsVisible());
  EXPECT_EQ(Sounds().back(), 106);
}

// A commander row shows the player's commander in the variant it wears, not
// the commander's plain picture.
TEST_F(LobbyResultWindowTest, ACommandersRowShowsThePortraitOfTheVariantItWears) {
  std::vector<std::string> commander(44, "0");
  commander[0] = "5";
  commander[3] = "plain_face";
  std::vector<std::string> variant(14, "0");
  // The values 2 and 5 match the record's variant and the commander's id used below, which links
  // this row to the record.
  variant[0] = "2";
  variant[1] = "5";
  variant[3] = "variant_face";
  WriteDataTables({TablePacker::Pack("commanders", {commander}), TablePacker::Pack("commander_variants", {variant})});
  // Both pictures share the same single pixel, so only the texture's name can tell them apart at
  // the end.
  engine::Texture2D pixel(1, 1);
  engine::AssetBundleWriter icons;
  icons.AddTexture("plain_face", pixel.EncodeToPNG());
  icons.AddTexture("variant_face", pixel.EncodeToPNG());
  icons.AddTextAsset("1|icons", "");
  icons.SetMainAsset("1|icons");
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[2]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, icons.ToBytes()));
  // Drops any copy of bundle 2 that is already loaded, so that the icons are read from the file
  // just written.
  AssetBundleManager::Instance().UnloadBundle(2, false);
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  auto record = std::make_shared<ProgressRecord>(5);
  record->variant = 2;
  // The window finds the worn variant through this record; without it the portrait would not be
  // set at all.
  roster.records.insert_or_assign(5, record);

  // A gain of 1 is the smallest that still takes a row.
  FeatureLobbyModel::Instance().commanderList = {Commander(5, 1)};
  window_->Open();
  ASSERT_TRUE(window_->commanderRows[0]->IsVisible());
  const Label2D* portrait = window_->commanderRows[0]->GetChildComponent<Label2D>(LobbyResultWindow::kPortraitName);
  ASSERT_TRUE(portrait != nullptr && portrait->imageQuad);
  // Reads the texture from the material being drawn, so the check covers the picture on screen and
  // not just a stored name.
  const auto shown = portrait->imageQuad->GetRenderer()->sharedMaterial()->mainTexture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "variant_face");
  // The roster is shared between tests, so it is reset here.
  roster.Reset();
}

TEST_F(LobbyResultWindowTest, TheNextStageShowsAfterTheOpeningAndTheHomeButtonGoesHome) {
  FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  // With no entry in the Open state, the panel must still appear, though its icon search finds
  // nothing.
  model.stageList = {LobbyStageEntry{1, 10, LobbyStageState::RewardReady},
                     LobbyStageEntry{2, 11, LobbyStageState::RewardReady}};  // every stage done
  // The result state the window closes: going home leaves it for state 0.
  GameFlowController::Instance().SetStateForTesting(FlowState::LobbyResult);
  window_->Open();
  EXPECT_FALSE(window_->nextStagePanel->IsVisible());
  // Raises the event by hand instead of waiting for the animation to play; until then the panel is
  // hidden.
  window_->introAnimation->RaiseAnimationEnd();
  EXPECT_TRUE(window_->nextStagePanel->IsVisible());
  // The click runs the whole way home: the window closes first, then the flow moves from
  // LobbyResult to Idle.
  window_->homeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_EQ(GameFlowController::Instance().GetState(), FlowState::Idle);
}

}  // namespace
}  // namespace game
