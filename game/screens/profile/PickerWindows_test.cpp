// The avatar and profile picture pickers through the frame loop: the avatar
// picker opened from the heads-up display's player card, its order of owned
// avatars first, its covers, refusals and the choice sent to the fake
// server; the profile picture window opened through the window manager,
// its gates by main building level and player level, the social picture
// and the account reference stored.
#include <gtest/gtest.h>

#include <set>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <string>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/models/PlayerData.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/AvatarPickerWindow.h"
#include "game/json/JsonCodec.h"
#include "game/screens/profile/PickerList.h"
#include "game/screens/profile/ProfilePictureWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/PlayerProfile.h"

namespace game {
namespace {

// The gate constants of the picture window: main levels 3 and 6, from
// indexes 12 and 16; 20 pictures free of the player level.
constexpr int32_t kGateA = 3;
constexpr int32_t kGateB = 12;
constexpr int32_t kGateC = 6;
constexpr int32_t kGateD = 16;
constexpr int32_t kFree = 20;
// Player level L needs 100 * (L - 1) experience; levels 125 and 128 grant
// a picture.
constexpr int32_t kTopLevel = 130;

TableGrid PlayerLevels(std::vector<int32_t> pictureLevels) {
  TableGrid rows;
  for (int32_t level = 1; level <= kTopLevel; ++level) {
    const bool picture = std::find(pictureLevels.begin(), pictureLevels.end(), level) != pictureLevels.end();
    rows.push_back({std::to_string(level), std::to_string(100 * (level - 1)), "", "", "", picture ? "1" : "0"});
  }
  return rows;
}

TableGrid Constants() {
  TableGrid rows = DemoTable("game_constants");
  const std::pair<const char*, int32_t> gates[] = {{"level_window_value1", kGateA},
                                                   {"level_window_value2", kGateB},
                                                   {"level_window_value3", kGateC},
                                                   {"level_window_value4", kGateD},
                                                   {"level_window_value5", kFree}};
  for (auto& row : rows) {
    for (const auto& [key, value] : gates) {
      if (!row.empty() && row[0] == key) row[1] = std::to_string(value);
    }
  }
  return rows;
}

class PickerWindowsTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    TableGrid avatars;
    for (int32_t id = 1; id <= 6; ++id) avatars.push_back({std::to_string(id), "face" + std::to_string(id), ""});
    WriteTables({TablePacker::Pack("player_levels", PlayerLevels({125, 128})),
                 TablePacker::Pack("game_constants", Constants()), TablePacker::Pack("avatars", avatars),
                 TablePacker::Pack("avatar_items", {{"9005", "5", ""}, {"9002", "2", ""}, {"9099", "99", ""}})});
    std::vector<std::string> texts(5000);
    texts[2569] = "not owned";
    texts[4967] = "locked";
    texts[4968] = "main {0}";
    texts[4991] = "player {0}";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    BuildConfig::SocialOffline = true;
    FacebookGameBridge::Logout();
    MainHudWindow::hudInputReady = true;
    KitMaterials::RegisterDefaults();
    engine::Screen::SetResolution(960, 640, true);
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    auto* camera = root->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(320.0f);
    root->AddComponent<VeskerUI>()->interfaceCamera = camera;
    MainHudWindow::RegisterWindow();
    AvatarPickerWindow::RegisterWindow();
    ProfilePictureWindow::RegisterWindow();
    PlayerData::SetExperience(0);
    PlayerData::ownedAvatars = {5, 2};
    PlayerData::avatarId = 2;
    net().Clear();
  }
  void TearDown() override {
    DebugLog::SetEnabled(false);
    FacebookGameBridge::Logout();
    BuildConfig::SocialOffline = false;
    BaseViewTest::TearDown();
  }
  static void Click(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // A finger on the list's cell: the list selects it and raises its tap.
  static void TapCell(ListView2D* list, int32_t index) {
    Element2D* cell = list->GetItem(index);
    ASSERT_NE(cell, nullptr);
    auto* interactive = dynamic_cast<InteractiveElement2D*>(cell);
    ASSERT_NE(interactive, nullptr);
    interactive->OnTouchBegan(0.0f, 0.0f);
    interactive->OnTouchEnded(0.0f, 0.0f);
  }
  static bool Covered(ListView2D* list, int32_t index) {
    auto* cover = PickerList::Part<Element2D>(list->GetItem(index), PickerList::kLockCover);
    return cover != nullptr && cover->IsVisible();
  }
  static bool Marked(ListView2D* list, int32_t index) {
    auto* mark = PickerList::Part<Element2D>(list->GetItem(index), PickerList::kCurrentMark);
    return mark != nullptr && mark->IsVisible();
  }
  static bool Checked(ListView2D* list, int32_t index) {
    auto* check = PickerList::Part<Toggle2D>(list->GetItem(index), PickerList::kCheck);
    return check != nullptr && check->IsOn();
  }
  // The box put up and closed again; empty for none.
  std::string TakeBox() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    if (box == nullptr || !box->IsOpen()) return TakeNotice();
    std::string text = box->messageLabel ? box->messageLabel->GetText() : std::string("?");
    box->Close();
    Frame(0.0f);
    return text;
  }
  AvatarPickerWindow* OpenAvatarPicker() {
    MainHudWindow* hud = OpenWindow<MainHudWindow>();
    EXPECT_NE(hud, nullptr);
    if (hud == nullptr) return nullptr;
    Frame(0.25f);
    hud->ShowPlayerCard(UiEvent(UiEventKind::Click, nullptr));
    Click(hud->cardOwnButtonA);
    Frame(0.25f);
    AvatarPickerWindow* picker = WindowManager::Instance().Get<AvatarPickerWindow>();
    EXPECT_TRUE(picker != nullptr && picker->IsOpen()) << "the card's avatar button opens the picker";
    return picker;
  }
  ProfilePictureWindow* OpenPictures(int32_t mainLevel, int32_t playerLevel) {
    PlayerProfile::Instance().SetValue(MainSceneController::kMainBuildingType, mainLevel);
    PlayerData::SetExperience(100 * (playerLevel - 1));
    ProfilePictureWindow* window = OpenWindow<ProfilePictureWindow>();
    Frame(0.25f);
    return window;
  }
};

// ---- the avatar picker ----

TEST_F(PickerWindowsTest, OwnedAvatarsComeFirstAndTheOthersAreCovered) {
  AvatarPickerWindow* picker = OpenAvatarPicker();
  ASSERT_NE(picker, nullptr);
  ListView2D* list = picker->avatarList.Get();
  ASSERT_EQ(list->GetItemCount(), 6);
  const int32_t order[] = {5, 2, 1, 3, 4, 6};
  for (int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(picker->AvatarIdOf(i), order[i]);
    EXPECT_EQ(Covered(list, i), i >= 2) << "only the owned avatars are open";
    EXPECT_EQ(Marked(list, i), i == 1) << "avatar 2 is the current one";
    EXPECT_EQ(Checked(list, i), i == 1);
  }
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  EXPECT_EQ(picker->currentCell, 1);

  // An avatar no longer owned is still the marked and selected one.
  picker->Close();
  PlayerData::avatarId = 4;
  picker->Open();
  EXPECT_EQ(list->GetSelectedIndex(), 4);
  EXPECT_TRUE(Marked(list, 4));
  EXPECT_TRUE(Covered(list, 4));
}

TEST_F(PickerWindowsTest, ATapOnAnAvatarNotOwnedIsRefusedAndTheCurrentOneStays) {
  AvatarPickerWindow* picker = OpenAvatarPicker();
  ASSERT_NE(picker, nullptr);
  ListView2D* list = picker->avatarList.Get();
  TapCell(list, 3);
  EXPECT_EQ(TakeBox(), "not owned");
  EXPECT_EQ(list->GetSelectedIndex(), 1) << "back on the current avatar";
  TapCell(list, 0);
  EXPECT_EQ(TakeBox(), "") << "an owned avatar is accepted";
  EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(PickerWindowsTest, ConfirmSendsTheChosenAvatarAndTheReplyKeepsIt) {
  std::vector<int32_t> kept;
  server_->ServeAvatarChoice({1, 2, 3, 4, 5, 6}, [&kept](int32_t id) { kept.push_back(id); });
  AvatarPickerWindow* picker = OpenAvatarPicker();
  ASSERT_NE(picker, nullptr);
  TapCell(picker->avatarList.Get(), 0);
  Click(picker->confirmButton);
  EXPECT_FALSE(picker->IsOpen());
  EXPECT_EQ(PlayerData::avatarId, 2) << "the HUD keeps the old avatar until the reply";
  Exchange();
  ASSERT_EQ(server_->CommandsOf(120017).size(), 1u);
  EXPECT_EQ(Params(120017), R"({"entry_id":5})");
  EXPECT_EQ(kept, std::vector<int32_t>{5});
  EXPECT_EQ(PlayerData::avatarId, 5);
}

// The avatars a player owns are those of the avatar items the player's info
// lists, in its order: the first of them is chosen and confirmed as the
// player's avatar; an item whose avatar the table lacks gives none, and the
// rotating shop's sale of an item adds its avatar.
// The player info gives the owned avatars and the current one, which the
// picker marks after a sign-in.
TEST_F(PickerWindowsTest, TheOwnedAvatarsAreThoseOfTheItemsThePlayerInfoListsAndOneIsConfirmed) {
  PlayerData::ownedAvatars.clear();
  PlayerData::avatarId = 0;
  server_->SetReply(120001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonCodec::Deserialize(R"({"player_experience":"0","score":"0","workers":"2",)"
                                                             R"("marked_ids":["9005","9099","9002","9005"],)"
                                                             R"("player_avatar":"2"})"));
  });
  std::vector<int32_t> kept;
  server_->ServeAvatarChoice({1, 2, 3, 4, 5, 6}, [&kept](int32_t id) { kept.push_back(id); });
  PlayerData::RequestPlayerInfo();
  Exchange();
  EXPECT_EQ(PlayerData::ownedAvatars, (std::vector<int32_t>{5, 2})) << "avatar 99 has no row in the table";
  EXPECT_EQ(PlayerData::OwnedAvatarItems, (std::set<int32_t>{9002, 9005, 9099}));
  EXPECT_EQ(PlayerData::avatarId, 2);
  AvatarPickerWindow* picker = OpenAvatarPicker();
  ASSERT_NE(picker, nullptr);
  ListView2D* list = picker->avatarList.Get();
  EXPECT_EQ(picker->AvatarIdOf(0), 5);
  EXPECT_EQ(picker->AvatarIdOf(1), 2);
  EXPECT_TRUE(Marked(list, 1)) << "the sign-in's avatar is the current one";
  EXPECT_FALSE(Marked(list, 0));
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  EXPECT_FALSE(Covered(list, 0));
  EXPECT_TRUE(Covered(list, 2));
  TapCell(list, 0);
  EXPECT_EQ(TakeBox(), "");
  Click(picker->confirmButton);
  Exchange();
  EXPECT_EQ(kept, std::vector<int32_t>{5});
  EXPECT_EQ(PlayerData::avatarId, 5);
  PlayerData::AddOwnedAvatarItem(9002);
  PlayerData::AddOwnedAvatarItem(9001);
  EXPECT_EQ(PlayerData::ownedAvatars, (std::vector<int32_t>{5, 2})) << "an item owned already and one with no row add none";
}

TEST_F(PickerWindowsTest, ConfirmWithoutASelectedAvatarDoesNothing) {
  PlayerData::avatarId = 0;  // no cell is current: nothing is selected
  AvatarPickerWindow* picker = OpenAvatarPicker();
  ASSERT_NE(picker, nullptr);
  picker->avatarList->SelectItem(-1);
  Click(picker->confirmButton);
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(120017).empty());
  EXPECT_TRUE(picker->IsOpen());
  Click(picker->closeButtonB);
  EXPECT_FALSE(picker->IsOpen());
}

// ---- the profile picture window ----

TEST_F(PickerWindowsTest, PictureCellsAndTheirLocks) {
  // Main level 4 gates the pictures from index 16 (at level 6); player
  // level 101 opens the built-in pictures up to index 20; levels 125 and
  // 128 grant the two level pictures; the social picture is last.
  AccountSession::Instance().SetAvatarId("pic_7");
  ProfilePictureWindow* window = OpenPictures(4, 101);
  ASSERT_NE(window, nullptr);
  ListView2D* list = window->pictureList.Get();
  ASSERT_EQ(list->GetItemCount(), 79);
  EXPECT_EQ(window->levelList, (std::vector<int32_t>{125, 128}));
  EXPECT_EQ(window->names[0], "pic_1");
  EXPECT_EQ(window->names[77], "pic_78");
  EXPECT_EQ(window->names[78], ProfilePictureWindow::kDefaultPicture);
  struct Case {
    int32_t index;
    bool covered;
  } cases[] = {{0, false},  {15, false}, {16, true},  {19, true}, {20, false},
               {21, true},  {75, true},  {76, true},  {77, true}, {78, false}};
  for (const Case& c : cases) EXPECT_EQ(Covered(list, c.index), c.covered) << c.index;
  EXPECT_TRUE(Marked(list, 6)) << "the account's picture";
  EXPECT_EQ(list->GetSelectedIndex(), 6);

  // Without level pictures there are 77 cells.
  window->Close();
  ResetTables();
  WriteTables({TablePacker::Pack("player_levels", PlayerLevels({})), TablePacker::Pack("game_constants", Constants())});
  PlayerData::SetExperience(100 * 100);
  window->Open();
  EXPECT_EQ(list->GetItemCount(), 77);
}

TEST_F(PickerWindowsTest, ALockedPictureIsRefusedWithTheLevelItNeeds) {
  struct Case {
    const char* name;
    int32_t mainLevel;
    int32_t index;
    const char* notice;
  } cases[] = {
      {"below the first main level", 2, 12, "main 3"},
      {"below the first main level, past the second index", 2, 17, "main 6"},
      {"below the second main level", 5, 16, "main 6"},
      {"below the second main level, before its index", 5, 12, ""},
      {"the first free index past the count", 6, 21, "player 102"},
      {"a level picture", 6, 76, "player 125"},
      {"an open picture", 2, 11, ""},
      {"the social picture", 2, 78, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfilePictureWindow* window = OpenPictures(c.mainLevel, 101);
    ASSERT_NE(window, nullptr);
    ListView2D* list = window->pictureList.Get();
    TapCell(list, 3);
    ASSERT_EQ(window->selected, 3);
    TapCell(list, c.index);
    EXPECT_EQ(TakeBox(), c.notice);
    const int32_t accepted = *c.notice == '\0' ? c.index : 3;
    EXPECT_EQ(window->selected, accepted);
    EXPECT_EQ(list->GetSelectedIndex(), accepted) << "a refusal keeps the accepted cell";
    window->Close();
  }
}

TEST_F(PickerWindowsTest, ConfirmStoresThePictureAndReportsItsKindOnly) {
  DebugLog::SetEnabled(true);  // analytics' properties go to the log
  // Logged in to the social network, the last cell is the social picture.
  FacebookGameBridge::Login({});
  ASSERT_TRUE(FacebookGameBridge::IsLoggedIn());
  ProfilePictureWindow* window = OpenPictures(6, 101);
  ASSERT_NE(window, nullptr);
  const std::string address = FacebookGameBridge::GetPictureUrl();
  ASSERT_FALSE(address.empty());
  EXPECT_EQ(window->names.back(), address);
  TapCell(window->pictureList.Get(), 76);  // locked: refused
  EXPECT_EQ(TakeBox(), "player 125");
  TapCell(window->pictureList.Get(), 78);
  Click(window->confirmButton);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(AccountSession::Instance().GetAvatarId(), address);
  EXPECT_FALSE(log().Contains("property picture = " + address)) << "analytics never carries the social address";
  EXPECT_FALSE(log().Contains("property picture = picture_" + address));
  EXPECT_TRUE(log().Contains("analytics event profile_picture_chosen property picture = picture_social"));

  // A built-in picture is stored under its name.
  window = OpenPictures(6, 101);
  TapCell(window->pictureList.Get(), 4);
  Click(window->confirmButton);
  EXPECT_EQ(AccountSession::Instance().GetAvatarId(), "pic_5");
}

}  // namespace
}  // namespace game
