// The war reinforcement window opened by the participant card's squad button
// on the player's own entry, against the fake game server through the real
// transport: the war base's groups, a repeated donation counted once, the
// withdrawals and their replies, a refused withdrawal, and the wait.

#include "game/screens/clanwar/UnitSelectWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/clanwar/WarScreenFixture_test.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include "engine/runtime/WallClock.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceCache.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"
#include "game/models/ClanWarModel.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/clan_war/ClanWarLineupEntryRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/net/messages/clan_war/ClanWarLineupChangeRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"
#include "game/models/ClanModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

constexpr const char* kWarBase = R"({"lineup_value1":"6","lineup_value2":"20","lineup_value3":"1","lineup_value4":"1",
  "units_used":[{"id":"3","unit_level":"1","entry_value":"2","entry_text":"d1"},
                {"id":"3","unit_level":"1","entry_value":"2","entry_text":"d1"},
                {"id":"3","unit_level":"2","entry_value":"1","entry_text":"d2"},
                {"id":"4","unit_level":"1","entry_value":"1","entry_text":"d3"}],
  "commander_ids":[{"commander_id":"1","entry_text":"c1"}]})";

class UnitSelectWindowTest : public testing::ApiTest, protected testing::WarScreenPart {
 protected:
  using WarScreenPart::Box;
  void SetUp() override {
    ApiTest::SetUp();
    StartWarScreen(*server_);
    ScriptReply(ClanWarLineupRequest::kCommand, JsonCodec::Deserialize(kWarBase));
    ScriptReply(ClanWarLineupEntryRequest::kCommand, JsonObject());
    MatchStatusWindow::RegisterWindow();
    UnitSelectWindow::RegisterWindow();
    auto timing = std::make_shared<ClanWarTiming>();
    timing->phase1Seconds = 300;
    ClanWarState::Instance().ApplyTiming(timing);
    own_ = std::make_shared<ClanWarOwnParticipant>();
    own_->userId = userId_;
    own_->name = "Me";
    own_->mapPosition = 2;
    ClanWarModel::Instance().ApplyParticipants({own_}, {});
  }
  void TearDown() override {
    ClanWarModel::Instance().ownParticipant.reset();
    ClanWarModel::Instance().participantsBySlot.reset();
    ClanWarModel::Instance().ownBySlot.reset();
    ClanWarModel::Instance().opponentsBySlot.reset();
    ClanWarModel::Instance().participantsByUserId.reset();
    ApiTest::TearDown();
  }
  // The squad button of the player's own card, then the war base's reply.
  UnitSelectWindow* OpenOwnBase() {
    auto* card = OpenWindow<MatchStatusWindow>();
    if (card == nullptr) return nullptr;
    card->ShowParticipant(own_);
    Frame(0.25f);
    Tap(card->ownFirst.squadButton.Get());
    auto* window = WindowManager::Instance().Get<UnitSelectWindow>();
    if (window == nullptr || !window->ownMode) return nullptr;
    EXPECT_EQ(window->waitCounter, 1);
    Exchange();
    return window;
  }
  // The groups shown, "key x count", in list order, halves left to right.
  static std::vector<std::string> Groups(const UnitSelectWindow& w) {
    std::vector<std::string> out;
    for (const auto& row : w.unitGroupRows) {
      out.push_back(row->GetEntry().key + "x" + row->nameLabel->GetText());
    }
    return out;
  }
  static UnitGroupRowBinder* Row(UnitSelectWindow& w, const std::string& key) {
    for (auto& row : w.unitGroupRows) {
      if (row->GetEntry().key == key) return row.get();
    }
    return nullptr;
  }
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  // Another member's card, its squad button: member mode on that war base,
  // with the player's units 3 (x5) to send.
  UnitSelectWindow* OpenMemberBase() {
    UnitStatsModel::Instance().LoadCounts([] {
      engine::OrderedMap<TroopType, int32_t> counts;
      counts.insert_or_assign(TroopType{3}, 5);
      return counts;
    }());
    auto member = std::make_shared<ClanWarOwnParticipant>();
    member->userId = "m";
    member->mapPosition = 4;
    ClanWarModel::Instance().ApplyParticipants({own_, member}, {});
    ScriptReply(ClanWarLineupValuesRequest::kCommand,
                JsonCodec::Deserialize(R"([{"opponent_id":"m","lineup_value1":"6","lineup_value2":"20"},
                                           {"opponent_id":")" + userId_ + R"("}])"));
    auto* card = OpenWindow<MatchStatusWindow>();
    if (card == nullptr) return nullptr;
    card->ShowParticipant(member);
    Frame(0.25f);
    Tap(card->ownFirst.squadButton.Get());
    auto* window = WindowManager::Instance().Get<UnitSelectWindow>();
    if (window == nullptr || window->ownMode) return nullptr;
    EXPECT_EQ(window->waitCounter, 2) << "the war base and the participants";
    Exchange();
    EXPECT_EQ(window->waitCounter, 0);
    EXPECT_TRUE(window->memberList->IsVisible());
    EXPECT_EQ(window->memberList->GetItemCount(), 2);
    EXPECT_EQ(window->memberList->GetSelectedIndex(), 0) << "the viewed member";
    return window;
  }
  Toggle2D* UnitToggle(UnitSelectWindow& w, TroopType type) {
    engine::Ref<Toggle2D>* toggle = w.unitToggles.find(type);
    return toggle != nullptr ? toggle->Get() : nullptr;
  }
  // A capacity element's "used/max" text.
  static std::string CapacityText(const engine::Ref<Element2D>& element) {
    engine::Transform* child = element->transform()->Find(std::string(UnitSelectWindow::kCapacityChild));
    return child != nullptr ? child->gameObject()->GetComponent<Label2D>()->GetText() : "?";
  }
  static MemberRowBinder* MemberRow(UnitSelectWindow& w, const std::string& userId) {
    for (auto& row : w.memberRows) {
      if (row->GetParticipant() && row->GetParticipant()->userId == userId) return row.get();
    }
    return nullptr;
  }
  std::shared_ptr<ClanWarOwnParticipant> own_;
};

TEST_F(UnitSelectWindowTest, TheOwnBaseShowsItsGroupsTwoACellAndARepeatedDonationOnce) {
  UnitSelectWindow* w = OpenOwnBase();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->waitCounter, 0) << "the reply ends the wait";
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Groups(*w), (std::vector<std::string>{"3_1x2", "3_2x1", "4_1x1"}));
  EXPECT_EQ(w->unitGroupList->GetItemCount(), 2) << "three groups: floor(3 x 0.5 + 0.5) cells";
  engine::Transform* right = w->unitGroupList->GetItem(1)->transform()->Find("Right");
  ASSERT_NE(right, nullptr);
  EXPECT_FALSE(right->gameObject()->GetComponent<Element2D>()->IsVisible() &&
               right->gameObject()->activeSelf())
      << "the odd last group's cell has no right half";
  EXPECT_EQ(w->unitsUsed, 6);
  EXPECT_EQ(w->commandersUsed, 1);
  EXPECT_TRUE(w->donatedCommanderRow.removeButton->IsVisible()) << "own mode removes";
  EXPECT_TRUE(w->closeButton->IsEnabled());
}

TEST_F(UnitSelectWindowTest, WithdrawalsTakeOutTheLastItemsGroupAndTheCommander) {
  UnitSelectWindow* w = OpenOwnBase();
  ASSERT_NE(w, nullptr);
  Tap(Row(*w, "4_1")->removeButton.Get());
  EXPECT_EQ(w->waitCounter, 1);
  EXPECT_TRUE(w->closeButton->IsEnabled()) << "the close button is never disabled";
  Tap(Row(*w, "3_1")->removeButton.Get());  // while waiting: nothing
  Exchange();
  EXPECT_EQ(Sent(ClanWarLineupEntryRequest::kCommand), 1u);
  EXPECT_EQ(Groups(*w), (std::vector<std::string>{"3_1x2", "3_2x1"}));
  EXPECT_EQ(w->unitGroupList->GetItemCount(), 1);

  Tap(w->donatedCommanderRow.removeButton.Get());
  Exchange();
  EXPECT_EQ(w->commandersUsed, 0);
  EXPECT_FALSE(w->donatedCommanderHolder->IsVisible());
  EXPECT_FALSE(w->emptyNotice->IsVisible()) << "units remain";
  EXPECT_EQ(w->waitCounter, 0);
}

TEST_F(UnitSelectWindowTest, ARefusedWithdrawalChangesNoCountAndAsksForTheBaseAgain) {
  UnitSelectWindow* w = OpenOwnBase();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Sent(ClanWarLineupRequest::kCommand), 1u);
  ScriptReply(ClanWarLineupEntryRequest::kCommand, JsonObject(), 5);
  Tap(Row(*w, "4_1")->removeButton.Get());
  ASSERT_TRUE(RunUntilErrorBox());
  // The base is asked for again, behind the transport's error box.
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(Last()->command, ClanWarLineupRequest::kCommand);
  EXPECT_EQ(w->waitCounter, 1) << "the new request's wait";
  EXPECT_EQ(Groups(*w), (std::vector<std::string>{"3_1x2", "3_2x1", "4_1x1"}));
  EXPECT_EQ(w->unitsUsed, 6);
}

// The own unit list has a row per unit type, row i for type i + 1; only the
// types the player owns show, with their counts, and their buttons keep
// taking touches while the window waits.
TEST_F(UnitSelectWindowTest, TheOwnUnitListShowsTheRowOfEachOwnedTypeAtItsPlace) {
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ownUnitList->GetItemCount(), UnitSelectWindow::kOwnUnitTypes);
  ASSERT_EQ(w->ownUnitRows.size(), static_cast<size_t>(UnitSelectWindow::kOwnUnitTypes));
  for (int32_t type = 1; type <= UnitSelectWindow::kOwnUnitTypes; ++type) {
    SCOPED_TRACE(type);
    const UnitCountRowBinder& row = *w->ownUnitRows[static_cast<size_t>(type - 1)];
    EXPECT_EQ(w->ownUnitList->GetItem(type - 1)->IsVisible(), type == 3);
    EXPECT_EQ(row.HasItem(), type == 3);
  }
  const UnitCountRowBinder& archers = *w->ownUnitRows[2];
  EXPECT_EQ(archers.nameLabel->GetText(), "5");
  EXPECT_EQ(archers.button.Get(), UnitToggle(*w, TroopType{3})) << "the row's button is its pick toggle";
  w->BeginWait();
  EXPECT_TRUE(archers.button->IsEnabled());
  w->EndWait();
}

TEST_F(UnitSelectWindowTest, TapsCloserThanTheIntervalSendOneUnitAndAFullBaseShowsFull) {
  ScriptReply(ClanWarLineupChangeRequest::kCommand,
              JsonCodec::Deserialize(R"({"lineup_value1":"3","lineup_value2":"20","lineup_value3":"0",
                                         "lineup_value4":"1","change_result":"2","entry_text":"d9"})"));
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  Toggle2D* archer = UnitToggle(*w, TroopType{3});
  ASSERT_NE(archer, nullptr);
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  Tap(archer);
  Frame(0.25f);
  Frame(0.25f);
  Tap(archer);  // 0.5 s later
  Exchange();
  EXPECT_EQ(Sent(ClanWarLineupChangeRequest::kCommand), 1u);
  EXPECT_EQ(w->unitsUsed, 20) << "result 2 shows the units full";
  EXPECT_EQ(w->unitsMax, 20);
  ASSERT_NE(Box(), nullptr) << "no space";
}

// The lists' cells keep their whole touch areas: a list clips its cells'
// areas to its own, which a list without one would cut to nothing.
TEST_F(UnitSelectWindowTest, TheListsCellsKeepTheirTouchAreas) {
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  Frame(0.25f);
  std::vector<InteractiveElement2D*> cells;
  for (ListView2D* list : {w->ownUnitList.Get(), w->memberList.Get(), w->unitGroupList.Get()}) {
    ASSERT_NE(list, nullptr);
    if (list->GetItemCount() > 0) cells.push_back(dynamic_cast<InteractiveElement2D*>(list->GetItem(0)));
  }
  ASSERT_GE(cells.size(), 2u) << "the member's base shows its units and the members";
  for (InteractiveElement2D* cell : cells) {
    ASSERT_NE(cell, nullptr);
    const engine::BoxCollider* box = cell->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << cell->gameObject()->name();
    EXPECT_EQ(box->size().x, cell->hitRect.width) << cell->gameObject()->name();
    EXPECT_EQ(box->size().y, cell->hitRect.height) << cell->gameObject()->name();
  }
}

TEST_F(UnitSelectWindowTest, AHoldSendsEveryIntervalUntilItsRelease) {
  ScriptReply(ClanWarLineupChangeRequest::kCommand,
              JsonCodec::Deserialize(R"({"lineup_value1":"1","lineup_value2":"20","lineup_value3":"0",
                                         "lineup_value4":"1","change_result":"1","entry_text":"d9"})"));
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  Toggle2D* archer = UnitToggle(*w, TroopType{3});
  ASSERT_NE(archer, nullptr);
  w->lastTapTime = engine::Time::time();
  archer->Raise(UiEventKind::LongPress);
  // The frames on which the hold sent: 0.25 s frames, the first past 0.8 s
  // after the last tap, then every 0.8 s of game time.
  std::vector<int> sends;
  float last = w->lastTapTime;
  for (int i = 1; i <= 8; ++i) {
    Frame(0.25f);
    if (w->lastTapTime != last) sends.push_back(i);
    last = w->lastTapTime;
  }
  archer->Raise(UiEventKind::LongPressEnd);
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  Exchange();
  EXPECT_EQ(sends, (std::vector<int>{4, 8}));
  EXPECT_EQ(Sent(ClanWarLineupChangeRequest::kCommand), 2u) << "the release stops it";
  // Both booked into the base's groups (four units there before), two
  // units fewer in the army.
  int32_t booked = 0;
  for (const auto& row : w->unitGroupRows) booked += row->GetEntry().count;
  EXPECT_EQ(booked, 6);
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, 3);
  EXPECT_EQ(w->heldUnit, -1);
}

// Each verdict of a unit send shows the capacities it names and its
// message; a taken unit fills the viewed member's bar with the reply's
// units used against the member's own maximum.
TEST_F(UnitSelectWindowTest, EachSendVerdictShowsTheCapacitiesItNamesAndItsMessage) {
  engine::Resources::UnloadUnusedAssets();  // the table read at set-up is cached
  WriteTexts({2, 136, 4336, 4698});
  struct Case {
    const char* name;
    const char* result;
    std::string units, commanders;
    const char* title;  // a one-button box; "" for none
    const char* text;
    bool notice;  // the refusal's title-less notice
    int32_t left;  // the player's units of the type after it
  } cases[] = {
      {"taken", "1", "7/20", "0/1", "", "", false, 4},
      {"units full: shown full", "2", "20/20", "0/1", "#4336", "#136", false, 4},
      {"commanders full: shown full", "3", "7/20", "1/1", "#4336", "#136", false, 4},
      {"refused", "4", "7/20", "0/1", "#2", "#4698", false, 4},
      {"failed: the capacities stay", "0", "6/20", "1/1", "", "", true, 4},
  };
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  Toggle2D* archer = UnitToggle(*w, TroopType{3});
  ASSERT_NE(archer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->SetCapacity(6, 20, 1, 1);
    ScriptReply(ClanWarLineupChangeRequest::kCommand,
                JsonCodec::Deserialize(std::string(R"({"lineup_value1":"7","lineup_value2":"20",)") +
                                       R"("lineup_value3":"0","lineup_value4":"1","change_result":")" + c.result +
                                       R"(","entry_text":"d9"})"));
    for (int i = 0; i < 4; ++i) Frame(0.25f);  // past the taps' interval
    Tap(archer);
    Exchange();
    Frame(0.25f);
    EXPECT_EQ(CapacityText(w->unitCapacity), c.units);
    EXPECT_EQ(CapacityText(w->commanderCapacity), c.commanders);
    MessageBoxPopup* box = Box();
    ASSERT_EQ(box != nullptr, c.title[0] != '\0');
    if (box != nullptr) {
      EXPECT_EQ(box->titleLabel->GetText(), c.title);
      EXPECT_EQ(box->messageLabel->GetText(), c.text);
      box->Close();
    }
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    ASSERT_EQ(notice != nullptr && notice->IsOpen(), c.notice);
    if (c.notice) {
      ASSERT_NE(notice->activeLabel(), nullptr);
      EXPECT_EQ(notice->activeLabel()->GetText(), "#136");
      notice->Close(false);
      Frame(0.25f);
    }
    if (std::string(c.result) == "1") {
      EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, c.left);
      MemberRowBinder* member = MemberRow(*w, "m");
      ASSERT_NE(member, nullptr);
      EXPECT_FLOAT_EQ(member->unitsBar->GetValue(), 7.0f / 20.0f) << "7 of the member's 20";
      EXPECT_FLOAT_EQ(member->commandersBar->GetValue(), 0.0f);
    }
  }
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, 4) << "only the taken send books its unit";
}

// Each mode names itself and shows its own elements; the empty notice tells
// only the player's own war base that holds nothing.
TEST_F(UnitSelectWindowTest, EachModeShowsItsTitleAndElementsAndOnlyAnEmptyOwnBaseItsNotice) {
  engine::Resources::UnloadUnusedAssets();  // the table read at set-up is cached
  WriteTexts({1302, 4544, 4717});
  constexpr const char* kEmptyBase =
      R"({"lineup_value1":"0","lineup_value2":"20","lineup_value3":"0","lineup_value4":"1"})";
  struct Case {
    const char* name;
    bool own;
    bool empty;
    const char* title;
    const char* units;
  } cases[] = {
      {"own base holding units", true, false, "#4544", "6/20"},
      {"own base holding nothing", true, true, "#4544", "0/20"},
      {"a member's base holding nothing", false, true, "#4717", "0/20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (UnitSelectWindow* open = WindowManager::Instance().Get<UnitSelectWindow>()) open->Close();
    ScriptReply(ClanWarLineupRequest::kCommand, JsonCodec::Deserialize(c.empty ? kEmptyBase : kWarBase));
    UnitSelectWindow* w = c.own ? OpenOwnBase() : OpenMemberBase();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleLabel->GetText(), c.title);
    EXPECT_EQ(w->ownModeElement1->IsVisible(), c.own);
    EXPECT_EQ(w->ownModeElement2->IsVisible(), c.own);
    EXPECT_EQ(w->memberModeElement1->IsVisible(), !c.own);
    EXPECT_EQ(w->memberModeElement2->IsVisible(), !c.own);
    EXPECT_EQ(w->memberList->IsVisible(), !c.own);
    // The unit tab's panel alone, never both panels over each other.
    EXPECT_TRUE(w->unitTabPanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(w->commanderTabPanel->gameObject()->activeInHierarchy());
    // The chosen tab's caption reads on its look as the other on its own.
    for (const std::string& faint : testing::FaintTexts(*w->transform())) {
      EXPECT_EQ(faint.find("(UnitTab)"), std::string::npos) << faint;
      EXPECT_EQ(faint.find("(CommanderTab)"), std::string::npos) << faint;
    }
    EXPECT_EQ(w->emptyNotice->IsVisible(), c.own && c.empty);
    EXPECT_EQ(CapacityText(w->unitCapacity), c.units);
    EXPECT_EQ(w->donatedCommanderHolder->IsVisible(), !c.empty);
    if (!c.empty) {
      UnitGroupRowBinder* group = Row(*w, "3_2");
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->levelLabel->GetText(), "#13022") << "the level text, then the group's level";
      EXPECT_TRUE(group->levelLabel->IsVisible());
    }
  }
}

// A tap on another participant views that member's war base; one on the
// member viewed already asks for nothing.
TEST_F(UnitSelectWindowTest, AnotherParticipantsRowViewsItsBaseTheViewedOnesDoesNothing) {
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  const size_t asked = Sent(ClanWarLineupRequest::kCommand);
  MemberRowBinder* viewed = MemberRow(*w, "m");
  MemberRowBinder* mine = MemberRow(*w, userId_);
  ASSERT_TRUE(viewed != nullptr && mine != nullptr);
  Tap(viewed->rowButton.Get());
  EXPECT_EQ(w->waitCounter, 0);
  Tap(mine->rowButton.Get());
  EXPECT_EQ(w->waitCounter, 1);
  EXPECT_EQ(w->selectedParticipant->userId, userId_);
  Exchange();
  ASSERT_EQ(Sent(ClanWarLineupRequest::kCommand), asked + 1);
  EXPECT_EQ(Params(ClanWarLineupRequest::kCommand), R"({"opponent_id":")" + userId_ + R"("})");
}

// The donated commander shows in the variant its donor sent it in (not the
// commander's plain picture), with its level in own mode.
TEST_F(UnitSelectWindowTest, TheDonatedCommanderShowsTheVariantItWasSentIn) {
  std::vector<std::string> commander(44, "0");
  commander[0] = "5";
  commander[3] = "plain_face";
  std::vector<std::string> variant(14, "0");
  variant[0] = "2";
  variant[1] = "5";
  variant[3] = "variant_face";
  WriteDataTables({TablePacker::Pack("commanders", {commander}), TablePacker::Pack("commander_variants", {variant})});
  engine::Texture2D pixel(1, 1);
  engine::AssetBundleWriter icons;
  icons.AddTexture("plain_face", pixel.EncodeToPNG());
  icons.AddTexture("variant_face", pixel.EncodeToPNG());
  icons.AddTextAsset("1|icons", "");
  icons.SetMainAsset("1|icons");
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[2]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, icons.ToBytes()));
  AssetBundleManager::Instance().UnloadBundle(2, false);
  ScriptReply(ClanWarLineupRequest::kCommand,
              JsonCodec::Deserialize(R"({"lineup_value1":"0","lineup_value2":"20","lineup_value3":"1",
                "lineup_value4":"1","commander_ids":[{"commander_id":"5","entry_text":"c1",
                "commander_variant":"2","war_commander_levels":"3"}]})"));

  UnitSelectWindow* w = OpenOwnBase();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->donatedCommanderHolder->IsVisible());
  const Label2D* picture = w->donatedCommanderRow.pictureLabel.Get();
  ASSERT_TRUE(picture != nullptr && picture->imageQuad);
  const auto shown = picture->imageQuad->GetRenderer()->sharedMaterial()->mainTexture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "variant_face");
  ASSERT_TRUE(w->donatedCommanderRow.levelLabel);
  EXPECT_TRUE(w->donatedCommanderRow.levelLabel->IsVisible()) << "own mode shows the level";
  EXPECT_EQ(w->donatedCommanderRow.levelLabel->GetText(), "Lv.3");
}

// A hold on the player's last unit of a type sends it and then ends by
// itself, silently, once none is left.
TEST_F(UnitSelectWindowTest, AHoldOnTheLastUnitEndsWithoutAMessageOnceNoneIsLeft) {
  ScriptReply(ClanWarLineupChangeRequest::kCommand,
              JsonCodec::Deserialize(R"({"lineup_value1":"7","lineup_value2":"20","lineup_value3":"0",
                                         "lineup_value4":"1","change_result":"1","entry_text":"d9"})"));
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  UnitStatsModel::Instance().LoadCounts([] {
    engine::OrderedMap<TroopType, int32_t> counts;
    counts.insert_or_assign(TroopType{3}, 1);
    return counts;
  }());
  Toggle2D* archer = UnitToggle(*w, TroopType{3});
  ASSERT_NE(archer, nullptr);
  archer->Raise(UiEventKind::LongPress);
  Frame(0.25f);  // the first send; its reply comes before the next is due
  Exchange();
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(Sent(ClanWarLineupChangeRequest::kCommand), 1u);
  EXPECT_EQ(w->heldUnit, -1) << "the hold ended";
  EXPECT_TRUE(w->holdStopped);
  EXPECT_EQ(Box(), nullptr) << "no message";
  EXPECT_FALSE(archer->IsEnabled()) << "the used-up type takes no more taps";
}

// The commander tab of member mode: two available commanders, the second
// one the war used already.
class UnitSelectCommanderTabTest : public UnitSelectWindowTest {
 protected:
  void SetUp() override {
    UnitSelectWindowTest::SetUp();
    // These two alone, whatever another test left.
    ProgressRecordManager::Instance().Reset();
    for (int32_t id : {1, 2}) {
      auto record = std::make_shared<ProgressRecord>(id);
      record->state = ProgressRecord::kStateAvailable;
      ProgressRecordManager::Instance().records.insert_or_assign(id, record);
    }
    ClanModel::Instance().WarUsedCommanderIds = {"2"};
  }
  void TearDown() override {
    ProgressRecordManager::Instance().Reset();
    ClanModel::Instance().WarUsedCommanderIds.clear();
    UnitSelectWindowTest::TearDown();
  }
  static CommanderRowBinder* CommanderRow(UnitSelectWindow& w, int32_t id) {
    for (auto& row : w.commanderRows) {
      if (row->GetEntry().id == id) return row.get();
    }
    return nullptr;
  }
  static void TapRow(CommanderRowBinder* row) {
    ASSERT_NE(row, nullptr);
    Tap(row->rowButton.Get());
  }
};

TEST_F(UnitSelectCommanderTabTest, TheTabListsTheCommandersAndSendsAnUnusedOneBehindTheWait) {
  ScriptReply(ClanWarLineupChangeRequest::kCommand,
              JsonCodec::Deserialize(R"({"lineup_value1":"6","lineup_value2":"20","lineup_value3":"1",
                                         "lineup_value4":"1","change_result":"1","change_value_c":"2000000000",
                                         "entry_text":"c7"})"));
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  w->SetCapacity(6, 20, 0, 1);
  EXPECT_TRUE(w->unitTabToggle->IsOn());
  EXPECT_FALSE(w->commanderTabPanel->IsVisible());
  Tap(w->commanderTabToggle);
  EXPECT_EQ(w->tab, UnitSelectWindow::kCommanderTab);
  EXPECT_TRUE(w->commanderTabPanel->IsVisible());
  EXPECT_FALSE(w->unitTabPanel->IsVisible());
  ASSERT_EQ(w->commanderRows.size(), 2u);

  TapRow(CommanderRow(*w, 2));
  NoticePopup* used = PopupManager::Instance().GetNotice();
  ASSERT_TRUE(used != nullptr && used->IsOpen()) << "the war used that commander";
  used->Close();
  EXPECT_EQ(Sent(ClanWarLineupChangeRequest::kCommand), 0u);

  TapRow(CommanderRow(*w, 1));
  EXPECT_EQ(w->waitCounter, 1) << "a commander send holds the wait";
  TapRow(CommanderRow(*w, 1));  // while waiting: nothing
  Exchange();
  ASSERT_EQ(Sent(ClanWarLineupChangeRequest::kCommand), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(ClanWarLineupChangeRequest::kCommand)[0].params),
            R"({"opponent_id":"m","commander_id":["1"]})");
  EXPECT_EQ(w->waitCounter, 0);
  EXPECT_EQ(w->commandersUsed, 1);
  EXPECT_TRUE(w->donatedCommanderHolder->IsVisible());
  EXPECT_EQ(w->donatedCommanderRow.GetEntry().id, 1);
  EXPECT_EQ(ProgressRecordManager::Instance().FindRecord(1)->busyEndMs, int64_t{2000000000} * 1000)
      << "busy until the reply's time";

  // The base is full of commanders now: the next one is told so.
  auto third = std::make_shared<ProgressRecord>(3);
  third->state = ProgressRecord::kStateAvailable;
  ProgressRecordManager::Instance().records.insert_or_assign(3, third);
  w->FillCommanderRows();
  TapRow(CommanderRow(*w, 3));
  ASSERT_NE(Box(), nullptr) << "no space";
  EXPECT_EQ(Sent(ClanWarLineupChangeRequest::kCommand), 1u);
}

// A refused commander send ends the wait it held: the rows take touches
// again and a later opening asks for the war base anew.
TEST_F(UnitSelectCommanderTabTest, ARefusedCommanderSendEndsItsWait) {
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  w->SetCapacity(6, 20, 0, 1);
  Tap(w->commanderTabToggle);
  ScriptReply(ClanWarLineupChangeRequest::kCommand, JsonObject(), 5);
  TapRow(CommanderRow(*w, 1));
  ASSERT_EQ(w->waitCounter, 1);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(w->waitCounter, 0);
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(CommanderRow(*w, 1)->rowButton->IsEnabled());
  EXPECT_EQ(w->commandersUsed, 0) << "nothing was taken";
  w->Close();
  w->OpenOwn();
  EXPECT_EQ(w->waitCounter, 1) << "the opening asks again";
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(Last()->command, ClanWarLineupRequest::kCommand);
}

// A unit send's reply books the unit even when the commander tab came up
// before it arrived: the reply follows its own request, not the tab.
TEST_F(UnitSelectCommanderTabTest, AUnitReplyIsBookedByItsRequestNotByTheTabShown) {
  ScriptReply(ClanWarLineupChangeRequest::kCommand,
              JsonCodec::Deserialize(R"({"lineup_value1":"7","lineup_value2":"20","lineup_value3":"0",
                                         "lineup_value4":"1","change_result":"1","entry_text":"d9"})"));
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  Tap(UnitToggle(*w, TroopType{3}));
  Tap(w->commanderTabToggle);
  ASSERT_EQ(w->tab, UnitSelectWindow::kCommanderTab);
  Exchange();
  int32_t booked = 0;
  for (const auto& row : w->unitGroupRows) booked += row->GetEntry().count;
  EXPECT_EQ(booked, 5) << "the base's four and the one sent";
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, 4);
  EXPECT_FALSE(w->pendingCommander) << "no commander was sent";
}

// A resting commander's cell counts its rest down with a shrinking bar;
// once the rest is over, the next frame hides the timer and its bar.
TEST_F(UnitSelectCommanderTabTest, ARestingCommandersCellCountsDownAndIsFreedOnTheFrameItEnds) {
  constexpr int64_t kNowMs = 1'700'000'000'000;
  engine::WallClock::SetFixedUtcMillis(kNowMs);
  // The content reloads, so the client reads the tables written below; the
  // reload drops the transport's texts, which are written again.
  ClientSession::ReloadContent();
  WriteTexts(extraTexts_);
  WriteDataTables({TablePacker::Pack("commanders", DemoTable("commanders")),
                   TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera"))});
  // Level 2 rests 600 s; 90 s of it remain.
  const auto vera = ProgressRecordManager::Instance().FindRecord(1);
  ASSERT_NE(vera, nullptr);
  vera->level = 2;
  vera->recoveryStartMs = kNowMs - (600 - 90) * 1000;
  UnitSelectWindow* w = OpenMemberBase();
  ASSERT_NE(w, nullptr);
  Tap(w->commanderTabToggle);
  Frame(0.25f);
  ASSERT_NE(CommanderRow(*w, 1), nullptr);
  auto* cell = dynamic_cast<ListItem2D*>(w->commanderList->GetItem(CommanderRow(*w, 1)->GetEntry().index));
  ASSERT_NE(cell, nullptr);
  const auto part = [cell](size_t i) { return cell->parts[i]->GetComponent<Element2D>(); };
  Element2D* timer = part(CommanderRowBinder::kTimerPart);
  Element2D* bar = part(CommanderRowBinder::kTimerBarPart);
  EXPECT_TRUE(timer->IsVisible());
  EXPECT_EQ(dynamic_cast<Label2D*>(timer)->GetText(), DurationFormatter::Format(90));
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_NEAR(bar->transform()->localScale().y, 90.0f / 600.0f, 1e-4f) << "the part of the rest still to come";
  for (size_t hidden : {2, 3, 6}) EXPECT_FALSE(part(hidden)->IsVisible()) << hidden;

  engine::WallClock::SetFixedUtcMillis(kNowMs + 90 * 1000);
  Frame(0.25f);
  EXPECT_FALSE(timer->IsVisible());
  EXPECT_FALSE(bar->IsVisible());
  engine::WallClock::Reset();
}

}  // namespace
}  // namespace game
