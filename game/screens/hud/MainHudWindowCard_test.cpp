// The HUD's player card and the name entry, driven through the frame loop:
// the card's own and visited values, the rename button's gate, the name
// checks and their order, the confirmation of a paid rename, the account
// service's answers to the first naming, and a rename typed on the keyboard
// from a tap on the player panel to the new name on the HUD.
#include <gtest/gtest.h>

#include <functional>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"
#include "game/models/StoreBonusModel.h"
#include "game/core/GameClock.h"

#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/io/Screen.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"
#include "game/models/RankModel.h"
#include "game/models/TimedRewardModel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/profile/ProfilePictureWindow.h"
#include "game/models/ClanModel.h"
#include "game/api/ServerApiCalls.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/models/FriendListService.h"
#include "game/screens/profile/BattleStatsWindow.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/base/PlayerProfile.h"

namespace game {
namespace {

using Keyboard = engine::TouchScreenKeyboard;
using StageMode = FakeGameServer::StageMode;

class MainHudCardTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    // Levels 1 to 3 from 0, 100 and 300 experience: level 3 is the top.
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({TablePacker::Pack("player_levels", {{"1", "0", "", "", "", "0"},
                                                     {"2", "100", "", "", "", "0"},
                                                     {"3", "300", "", "", "", "0"}})});
    WriteTexts();
    MainHudWindow::hudInputReady = true;
    AccountSession::Instance().SetNickname("Old");
    PlayerData::SetExperience(150);
    SetWallet(100, 200, 300, 1000);
    PlayerProfile::Instance().SetValue(1, 2);
    MakeInterfaceRoot();
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    net().Clear();
  }
  void TearDown() override {
    MainSceneController::visitView = false;
    MainHudWindow::hudInputReady = true;
    BaseViewTest::TearDown();
  }
  static void WriteTexts() {
    std::vector<std::string> texts(5040);
    texts[8] = "Level {0}";
    texts[87] = "Top level";
    texts[1230] = "failed";
    texts[2328] = "same";
    texts[2329] = "{1} for {0}?";
    texts[2330] = "Rename";
    texts[4346] = "{0} #{1}";
    texts[4351] = "taken";
    texts[4361] = "empty";
    texts[4362] = "long";
    texts[4388] = "forbidden";
    texts[4483] = "Unranked";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  }
  // The kit's root with its interface camera, for touches on the screen.
  static void MakeInterfaceRoot() {
    KitMaterials::RegisterDefaults();
    engine::Screen::SetResolution(960, 640, true);
    engine::GameObject* go = engine::GameObject::Create("UIRoot");
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(320.0f);
    go->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    go->AddComponent<VeskerUI>()->interfaceCamera = camera;
    go->SetActive(true);
  }
  // The kit's click: a touch that begins and ends on the button.
  static void Click(const engine::Ref<Button2D>& button) {
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  static int Queued(int32_t command) {
    int n = 0;
    for (const auto& request : net().commands()) n += request->command == command ? 1 : 0;
    return n;
  }
  // Quarter-second frames for that long.
  void Wait(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.25f) Frame(0.25f);
  }
  // A finger down and up on the element's centre, a frame each; what the
  // finger pressed.
  InteractiveElement2D* Tap(Element2D* element) {
    return testing::TappedAtCentreOf(*element, [this] { Frame(0.05f); });
  }
  static Keyboard* ActiveKeyboard() { return Keyboard::ActiveForTesting().get(); }
  // Types the name on the keyboard and submits it; the field ends its
  // entry on the next frame.
  void TypeAndSubmit(const std::string& name) {
    ASSERT_NE(ActiveKeyboard(), nullptr);
    ActiveKeyboard()->TypeForTesting(name);
    Frame(0.0f);
    ActiveKeyboard()->SubmitForTesting();
    Frame(0.0f);
  }
  // The confirmation box of a paid rename, when one is open.
  static MessageBoxPopup* ConfirmBox() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box : nullptr;
  }
  static bool Shown(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudCardTest, TheCardShowsTheOwnOrTheVisitedPlayer) {
  FriendListService::Instance().SetSelectedPlayer(
      [] {
        PlayerSummary rival;
        rival.nickname = "Rival";
        rival.userId = "u-9";
        rival.level = 3;
        rival.score = 41;
        rival.experience = 400;
        return rival;
      }());
  struct Case {
    const char* name;
    bool visiting;
    int32_t rank;  // the own rank
    std::string levelText, nameText, experienceText, rankText, score;
    float bar;
    int activeBadge;  // the tier badge lit; -1 none
    bool ownButtons;
  };
  const Case cases[] = {
      {"own, ranked", false, 5, "Level 2", "Old #" + userId_, "50 / 200", "", "0", 0.25f, 1, true},
      {"own, unranked", false, 0, "Level 2", "Old #" + userId_, "50 / 200", "Unranked", "0", 0.25f, -1, true},
      {"visit at the top level", true, 5, "Level 3", "Rival #u-9", "Top level", "Unranked", "41", 1.0f, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneController::visitView = c.visiting;
    RankModel::Instance().Rank = c.rank;
    hud_->Refresh();
    net().Clear();
    Click(hud_->playerPanelButton);
    EXPECT_TRUE(Shown(hud_->playerCard));
    EXPECT_EQ(hud_->cardLevelLabel->GetText(), c.levelText);
    EXPECT_EQ(hud_->cardNameLabel->GetText(), c.nameText);
    EXPECT_EQ(hud_->cardExperienceLabel->GetText(), c.experienceText);
    EXPECT_FLOAT_EQ(hud_->experienceBar->GetValue(), c.bar);
    EXPECT_EQ(hud_->cardRankLabel->IsVisible(), c.activeBadge >= 0);
    if (c.activeBadge < 0) {
      EXPECT_EQ(hud_->cardRankLabel->GetText(), c.rankText);
    }
    for (int tier = 0; tier < 6; ++tier) {
      EXPECT_EQ(hud_->cardRankBadgeTiers[tier]->gameObject()->activeSelf(), tier == c.activeBadge) << tier;
    }
    EXPECT_EQ(hud_->cardScoreLabel->GetText(), c.score);
    for (const auto* own :
         {&hud_->cardOwnButtonA, &hud_->cardOwnButtonB, &hud_->cardOwnButtonC, &hud_->cardPictureButton}) {
      EXPECT_EQ(Shown(engine::Ref<Element2D>(own->Get())), c.ownButtons);
    }
    EXPECT_EQ(hud_->renameButton->IsVisible(), c.ownButtons);
    EXPECT_EQ(hud_->renamePriceLabel->IsVisible(), c.ownButtons);
    EXPECT_EQ(Queued(120014), c.visiting ? 0 : 1) << "the rank countdown is asked for on the own base only";
    Click(engine::Ref<Button2D>(dynamic_cast<Button2D*>(hud_->playerCard.Get())));
    EXPECT_FALSE(Shown(hud_->playerCard)) << "a tap on the card closes it";
    Wait(2.0f);  // past the input lock
  }
}

TEST_F(MainHudCardTest, TheCardsPictureOpensTheProfilePictureChoice) {
  ProfilePictureWindow::RegisterWindow();
  Click(hud_->playerPanelButton);
  ASSERT_TRUE(Shown(hud_->playerCard));
  Click(hud_->cardPictureButton);
  EXPECT_FALSE(Shown(hud_->playerCard)) << "the card makes way";
  ProfilePictureWindow* choice = WindowManager::Instance().Get<ProfilePictureWindow>();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->IsOpen());
  choice->Close();
}

TEST_F(MainHudCardTest, TheVisitedPlayersCardOpensItsProfileWhichAsksForThatPlayersClan) {
  PlayerProfileWindow::RegisterWindow();
  PlayerSummary rival;
  rival.nickname = "Rival";
  rival.userId = "u-9";
  rival.level = 3;
  FriendListService::Instance().SetSelectedPlayer(rival);
  MainSceneController::visitView = true;
  hud_->Refresh();
  Click(hud_->playerPanelButton);
  ASSERT_TRUE(Shown(hud_->playerCard));
  net().Clear();
  Click(hud_->cardProfileButton);
  PlayerProfileWindow* profile = WindowManager::Instance().Get<PlayerProfileWindow>();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->IsOpen());
  EXPECT_EQ(profile->nameLabel->GetText(), "Rival");
  EXPECT_EQ(profile->levelLabel->GetText(), "Level 3");
  EXPECT_EQ(Queued(220011), 1) << "the viewed player's clan";
  // Its reply names the clan; once closed, the window no longer listens.
  const auto clanReply = [](const std::string& name) {
    return JsonCodec::Deserialize(R"({"clan_id":"5","name":")" + name + R"(","emblem":"3","clan_first":"3",
        "experience":"5","join_mode":"1","clan_further1":"5","clan_further2":"50","clan_further3":"9",
        "option1":"1","option2":"0","description":"","clan_last":0,"members":[]})");
  };
  ScriptReply(ClanInfoRequest::kCommand, clanReply("Iron Wolves"));
  Exchange();
  EXPECT_EQ(profile->clanLabel->GetText(), "Iron Wolves");
  Click(profile->closeButton);
  EXPECT_FALSE(profile->IsOpen());
  ScriptReply(ClanInfoRequest::kCommand, clanReply("Other"));
  ServerApi::RequestClanOfPlayer("u-9");
  Exchange();
  EXPECT_EQ(ClanModel::Instance().viewedClan.name, "Other");
  EXPECT_EQ(profile->clanLabel->GetText(), "Iron Wolves");
  // Opened by the own player, it shows the own name.
  MainSceneController::visitView = false;
  profile->Open();
  EXPECT_EQ(profile->nameLabel->GetText(), "Old");
  EXPECT_EQ(Queued(220011), 0) << "no look-up for the own profile";
  profile->Close();
}

TEST_F(MainHudCardTest, RenamingNeedsMainBuildingLevelTwoAndThePrice) {
  struct Case {
    int32_t mainLevel;
    int32_t premium;
    bool enabled;
    bool panel;  // a tap on the rename button opens the entry
  };
  const Case cases[] = {{1, 1000, false, false}, {2, 1000, true, true}, {2, 599, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainLevel * 10000 + c.premium);
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    SetWallet(100, 200, 300, c.premium);
    hud_->ShowPlayerCard(UiEvent(UiEventKind::Click, nullptr));
    EXPECT_EQ(hud_->renameButton->IsEnabled(), c.enabled);
    Click(hud_->renameButton);
    if (!c.enabled) {
      EXPECT_TRUE(Shown(hud_->playerCard)) << "a disabled button takes no tap";
      hud_->OnRenameButton(UiEvent(UiEventKind::Click, nullptr));
      hud_->OnRenameCancel(UiEvent(UiEventKind::Click, nullptr));
      continue;
    }
    EXPECT_FALSE(Shown(hud_->playerCard));
    EXPECT_EQ(Shown(hud_->renamePanel), c.panel);
    EXPECT_EQ(hud_->renamePaid, c.panel);
    EXPECT_EQ(ActiveKeyboard() != nullptr, c.panel);
    if (c.panel) {
      EXPECT_TRUE(Shown(hud_->renamePriceElement));
      for (const auto* group : {&hud_->mainGroupA, &hud_->mainGroupB, &hud_->mainGroupC, &hud_->mainGroupD,
                                &hud_->mainGroupE, &hud_->mainGroupF}) {
        EXPECT_FALSE(Shown(*group));
      }
      Click(hud_->renameCancelButton);
      EXPECT_FALSE(Shown(hud_->renamePanel));
      EXPECT_TRUE(Shown(hud_->mainGroupF));
      EXPECT_FALSE(hud_->renamePaid);
      EXPECT_EQ(ActiveKeyboard(), nullptr) << "cancel takes the keyboard down";
    } else {
      ASSERT_EQ(boxes().size(), 1u) << "the premium check's own box";
      boxes()[0].onButton();
    }
    boxes().clear();
    Wait(2.0f);
  }
}

TEST_F(MainHudCardTest, RenameAndTheNameFieldShowOnlyWithTheirPanelsAndTakeNoTouchElse) {
  TutorialManager::Instance().SetDone(true);
  Frame(0.05f);
  // The closed name entry leaves no field over the map (the kit's ray
  // passes inactive colliders by).
  EXPECT_FALSE(hud_->renameField->gameObject()->activeInHierarchy());
  EXPECT_EQ(Tap(hud_->playerPanelButton.Get()), hud_->playerPanelButton.Get());
  ASSERT_TRUE(Shown(hud_->playerCard));
  EXPECT_TRUE(hud_->renameButton->gameObject()->activeInHierarchy());
  Wait(2.0f);  // past the input lock
  EXPECT_EQ(Tap(hud_->cardCloseButton.Get()), hud_->cardCloseButton.Get());
  ASSERT_FALSE(Shown(hud_->playerCard));
  EXPECT_FALSE(hud_->renameButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud_->renamePriceLabel->gameObject()->activeInHierarchy());
  Wait(2.0f);
  // A touch where Rename stood (the map, in a game) renames nothing.
  EXPECT_NE(Tap(hud_->renameButton.Get()), hud_->renameButton.Get());
  EXPECT_FALSE(Shown(hud_->renamePanel));
  EXPECT_FALSE(hud_->renamePaid);
  EXPECT_EQ(ConfirmBox(), nullptr);
  EXPECT_TRUE(boxes().empty());
}

// The offer buttons' labels take the finger that opens their panels while
// their offer runs; once it is gone they hide with the button and take none.
TEST_F(MainHudCardTest, AnOffersLabelOpensItsPanelByTouchOnlyWhileItsOfferRuns) {
  TutorialManager::Instance().SetDone(true);
  const int64_t end = GameClock::NowSeconds() + 600;
  struct Case {
    const char* name;
    engine::Ref<Label2D> MainHudWindow::*label;
    engine::Ref<Element2D> MainHudWindow::*panel;
    std::function<void(int32_t)> setState;
  };
  const Case cases[] = {
      {"timed reward", &MainHudWindow::timedRewardButtonLabel, &MainHudWindow::timedRewardPanel,
       [end](int32_t state) {
         TimedRewardModel::Instance().state = static_cast<TimedRewardState>(state);
         TimedRewardModel::Instance().endTime = end;
       }},
      {"store bonus", &MainHudWindow::storeBonusButtonLabel, &MainHudWindow::storeBonusPanel,
       [end](int32_t state) {
         StoreBonusModel::Instance().state = static_cast<StoreBonusState>(state);
         StoreBonusModel::Instance().endTime = end;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Label2D* label = (hud_->*c.label).Get();
    c.setState(0);
    Wait(6.0f);  // the HUD's slow refresh (every 22nd frame) hides the button of no offer
    EXPECT_NE(Tap(label), dynamic_cast<InteractiveElement2D*>(label));
    EXPECT_FALSE(Shown(hud_->*c.panel));
    c.setState(1);  // running, the same number in both models
    Wait(6.0f);
    EXPECT_EQ(Tap(label), dynamic_cast<InteractiveElement2D*>(label));
    EXPECT_TRUE(Shown(hud_->*c.panel));
    c.setState(0);
    (hud_->*c.panel)->SetVisible(false);
  }
  StoreBonusModel::Instance().Reset();
  TimedRewardModel::Instance().Reset();
}

TEST(MainHudNameCheckTest, TheChecksRunInOrder) {
  const std::string sixteen = "abcdefghijklmnop";
  const std::string smiles = "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600";
  const std::string nickname = "Old";
  struct Case {
    std::string name;
    bool withNickname;  // a paid rename also refuses the current name
    int32_t text;
  };
  const Case cases[] = {
      {"", true, 4361},
      {sixteen, true, 0},
      {sixteen + "q", true, 4362},
      {sixteen + "|", true, 4362},  // the length before the forbidden sequence
      {smiles, true, 0},            // 16 UTF-16 units
      {smiles + "a", true, 4362},
      {"a|b", true, 4388},
      {"Old", true, 2328},
      {"Old", false, 0},
      {"old", true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainHudWindow::NameCheckText(c.name, c.withNickname ? &nickname : nullptr), c.text) << c.name;
  }
  EXPECT_EQ(MainHudWindow::StripName(" a b ", ""), "ab");
  EXPECT_EQ(MainHudWindow::StripName("   ", ""), "");
  EXPECT_EQ(MainHudWindow::StripName("a b", "_"), "a_b");
}

TEST_F(MainHudCardTest, ATypedNameIsCheckedAndABadOneBringsTheKeyboardBack) {
  struct Case {
    bool paid;
    std::string typed;
    std::string notice;  // empty: the name passes
    std::string confirmed;  // the name the paid rename asks to confirm
  };
  const Case cases[] = {
      {true, "", "empty", ""},
      {true, "   ", "empty", ""},  // spaces are stripped from a paid rename
      {true, "a|b", "forbidden", ""},
      {true, "Old", "same", ""},
      {true, "N o", "", "No"},
      {true, "abcdefghijklmnopq", "", "abcdefghijklmnop"},  // the keyboard stops at 16
      {false, "", "empty", ""},
      {false, "   ", "", ""},  // the first naming takes the name as typed
      {false, "a|b", "forbidden", ""},
      {false, "Old", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.paid ? "paid " : "free ") + c.typed);
    hud_->renamePaid = c.paid;
    hud_->OpenRenamePanel();
    TypeAndSubmit(c.typed);
    EXPECT_EQ(ActiveKeyboard(), nullptr) << "the submit closes the keyboard";
    EXPECT_EQ(TakeNotice(), c.notice);
    const bool boxShown = ConfirmBox() != nullptr;
    EXPECT_EQ(boxShown, c.paid && c.notice.empty());
    if (boxShown) {
      EXPECT_EQ(hud_->pendingNameText, c.confirmed);
      Click(ConfirmBox()->secondButton);
      EXPECT_EQ(hud_->pendingNameText, "");
      EXPECT_EQ(hud_->renameField->GetText(), c.confirmed) << "cancelled: the name stays in the field";
    }
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(ActiveKeyboard() != nullptr, !c.notice.empty()) << "a second after a refusal, an empty keyboard";
    if (ActiveKeyboard() != nullptr) {
      EXPECT_EQ(ActiveKeyboard()->text(), "");
      hud_->renameField->SetEndEditCallback(nullptr);
      ActiveKeyboard()->CancelForTesting();
      Frame(0.0f);
    }
    EXPECT_TRUE(Shown(hud_->renamePanel));
    EXPECT_EQ(Queued(120015), 0);
  }
}

// A finger on Cancel takes the entry down for good and submits nothing,
// with its keyboard up and right after a refused name: no notice, no
// keyboard coming back over the HUD. Before, Cancel within a second of a
// refusal left the refusal's reopening to bring the keyboard back.
TEST_F(MainHudCardTest, ATouchOnCancelClosesTheEntryForGoodEvenRightAfterARefusal) {
  TutorialManager::Instance().SetDone(true);
  Frame(0.05f);
  struct Case {
    std::string typed;
    float refusedBefore;  // < 0: no refused name before; else seconds after its notice
  };
  const Case cases[] = {{"", -1.0f}, {"Newer", -1.0f}, {"", 0.25f}, {"", 1.5f}, {"Newer", 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\" " + std::to_string(c.refusedBefore));
    hud_->OnRenameButton(UiEvent(UiEventKind::Click, nullptr));
    Wait(2.0f);  // past the input lock
    if (c.refusedBefore >= 0.0f) {
      TypeAndSubmit("");
      EXPECT_EQ(TakeNotice(), "empty");
      boxes().clear();
      Wait(c.refusedBefore);
    }
    if (ActiveKeyboard() != nullptr) ActiveKeyboard()->TypeForTesting(c.typed);
    Frame(0.25f);  // the field has seen its keyboard
    EXPECT_EQ(Tap(hud_->renameCancelButton.Get()), hud_->renameCancelButton.Get());
    Wait(2.0f);
    EXPECT_EQ(TakeNotice(), "");
    EXPECT_EQ(ConfirmBox(), nullptr);
    EXPECT_EQ(ActiveKeyboard(), nullptr);
    EXPECT_FALSE(Shown(hud_->renamePanel));
    EXPECT_TRUE(Shown(hud_->mainGroupA));
    EXPECT_FALSE(hud_->renamePaid);
    boxes().clear();
  }
  EXPECT_EQ(Queued(120015), 0);
}

TEST_F(MainHudCardTest, ConfirmingTwiceSendsOneRenameAndARefusalStartsAgain) {
  hud_->OnRenameButton(UiEvent(UiEventKind::Click, nullptr));
  TypeAndSubmit("Newer");
  ASSERT_NE(ConfirmBox(), nullptr);
  EXPECT_EQ(ConfirmBox()->messageLabel->GetText(), "Newer for 600?");
  // The entry's confirm again while the box waits: nothing more.
  Click(hud_->renameConfirmButton);
  Click(ConfirmBox()->firstButton);
  Click(hud_->renameConfirmButton);
  EXPECT_EQ(Queued(120015), 1);

  ScriptReply(120015, JsonCodec::Deserialize(R"({"status":-1})"));
  Exchange();
  EXPECT_EQ(TakeNotice(), "taken");
  EXPECT_EQ(hud_->pendingNameText, "");
  ASSERT_NE(ActiveKeyboard(), nullptr) << "the keyboard comes back at once, empty";
  EXPECT_EQ(ActiveKeyboard()->text(), "");
  EXPECT_TRUE(Shown(hud_->renamePanel));
  EXPECT_EQ(AccountSession::Instance().GetNickname(), "Old");
}

TEST_F(MainHudCardTest, TheAccountServicesAnswerToTheFirstNaming) {
  struct Case {
    std::string code;
    std::string notice;
    bool panelShown;
    bool keyboardAgain;
  };
  const Case cases[] = {
      {"0", "", false, false},      {"ok", "", false, false}, {"invalid", "taken", true, true},
      {"unchanged", "", true, false}, {"busy", "failed", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    hud_->renamePaid = false;
    hud_->OpenRenamePanel();
    ActiveKeyboard()->CancelForTesting();
    hud_->renameField->SetEndEditCallback(nullptr);
    Frame(0.0f);
    hud_->playerNameLabel->SetText("");
    hud_->OnNameReply(c.code);
    EXPECT_EQ(TakeNotice(), c.notice);
    EXPECT_EQ(Shown(hud_->renamePanel), c.panelShown);
    EXPECT_EQ(hud_->playerNameLabel->GetText(), c.panelShown ? "" : "Old");
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(ActiveKeyboard() != nullptr, c.keyboardAgain);
    if (ActiveKeyboard() != nullptr) ActiveKeyboard()->CancelForTesting();
    hud_->renameField->SetEndEditCallback(nullptr);
    Frame(0.0f);
  }
}

TEST_F(MainHudCardTest, TheStatisticsButtonAsksOnceThenOpensTheWindow) {
  Register<BattleStatsWindow>(900);
  hud_->ShowPlayerCard(UiEvent(UiEventKind::Click, nullptr));
  Exchange();
  Click(hud_->cardStatisticsButton);
  EXPECT_TRUE(Shown(hud_->playerCard)) << "waiting for the statistics";
  ScriptReply(120011, JsonData(JsonObject()));
  Exchange();
  BattleStatsWindow* stats = WindowManager::Instance().Get<BattleStatsWindow>();
  ASSERT_NE(stats, nullptr);
  EXPECT_TRUE(stats->IsOpen());
  EXPECT_FALSE(Shown(hud_->playerCard));
}

TEST_F(MainHudCardTest, ARenameTypedOnTheKeyboardReachesTheServerAndTheHud) {
  // A player past the tutorial: during it the HUD's slow step hides the
  // main groups again, after as many frames as the exchanges took.
  TutorialManager::Instance().SetDone(true);
  StageMode::Wallet wallet{100, 200, 300, 1000};
  server_->ServeRename(600, [&wallet](const StageMode::Wallet& delta) { return StageMode::AddTo(wallet, delta); });
  Frame(0.05f);

  Tap(hud_->playerPanelButton.Get());
  ASSERT_TRUE(Shown(hud_->playerCard)) << "the player panel opens the card";
  Wait(2.0f);
  EXPECT_EQ(Tap(hud_->renameButton.Get()), hud_->renameButton.Get()) << "Rename stands clear of the HUD's buttons";
  ASSERT_TRUE(Shown(hud_->renamePanel));
  TypeAndSubmit("Nova");
  ASSERT_NE(ConfirmBox(), nullptr);
  Click(ConfirmBox()->firstButton);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(120015).size(), 1u);
  EXPECT_EQ(Params(120015), R"({"new_nickname":"Nova"})");
  EXPECT_EQ(hud_->playerNameLabel->GetText(), "Nova");
  EXPECT_EQ(AccountSession::Instance().GetNickname(), "Nova");
  EXPECT_FALSE(Shown(hud_->renamePanel));
  EXPECT_TRUE(Shown(hud_->mainGroupA));
  EXPECT_FALSE(hud_->renamePaid);
  EXPECT_EQ(Wallet()[3], 400) << "the server's wallet after the price";
}

}  // namespace
}  // namespace game
