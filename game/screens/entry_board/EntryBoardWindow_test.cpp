// The entry board window on its own prefab, through the frame loop: the
// detail view's holder line and effect panel, the board objects and name
// labels by camera height, the phase countdown's urgent animation, and the
// view shown again after a visit to another window.

#include "game/screens/entry_board/EntryBoardWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include <map>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiStore.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/DurationFormatter.h"
#include "game/core/SessionCredentials.h"
#include "game/json/JsonCodec.h"
#include "game/core/BoardListEntry.h"
#include "game/ui/kit/ListView2D.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BoardSceneHolder.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/MusicPlayer.h"
#include "game/models/UnitStatsModel.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Button2D.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/models/PlayerStateModel.h"
#include "game/ui/kit/Label2D.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/io/FileIO.h"
#include "engine/media/Texture2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// Common ground of the board tests: SetUp loads a small string table, scripts the replies to the
// requests the board makes by itself and opens the window. Derived fixtures change the scene or
// the tables through BeforeOpen, which runs just before the window opens.
class EntryBoardWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    // The table is indexed by text id, so it must reach past the highest id used here, 5309 for
    // entry 9's name. Ids that get no text stay empty strings.
    std::vector<std::string> texts(5400);
    texts[EntryBoardWindow::kHoldingSideText] = "Held by {0}";
    texts[EntryBoardWindow::kFreeEntryText] = "Free";
    texts[EntryBoardWindow::kSidesCountdownText] = "Ends in {0}";
    texts[EntryBoardWindow::kEffectGroupText] = "Effect";
    texts[EntryBoardWindow::kOwnEffectGroupText] = "Own effect";
    texts[EntryBoardWindow::kBaseLevelGroupText] = "Level";
    texts[EntryBoardWindow::kBaseLevelNameText] = "Base level";
    // 2680 is the text id of effect codes 1 and 101, so an entry of either kind reads "Gold" in
    // the detail.
    texts[2680] = "Gold";
    texts[EntryBoardWindow::kBattleCountdownText] = "Battle {0}";
    texts[EntryBoardWindow::kHoldLostText] = "Lost";
    texts[EntryBoardWindow::kNoticeGainText] = "+{0}";
    texts[EntryBoardWindow::kNoticeFreeText] = "Free again";
    texts[EntryBoardWindow::kNoticeHeldText] = "{0} held against {1}";
    texts[EntryBoardWindow::kNoticeSingleHeldText] = "{0} alone against {1}";
    texts[EntryBoardWindow::kEnterAlertText] = "Contested";
    texts[EntryBoardWindow::kEnterNoSlotsText] = "No slots";
    texts[EntryBoardWindow::kEnterNoCommanderText] = "No commander";
    texts[EntryBoardWindow::kEnterConfirmText] = "Enter for {0}?";
    texts[EntryBoardWindow::kGarrisonSizeText] = "Wrong size";
    texts[EntryBoardWindow::kBoardEndedText] = "Closed";
    texts[EntryBoardWindow::kCooldownText] = "Wait {0}";
    texts[EntryBoardWindow::kFewCommandersText] = "Need {0}, have {1}";
    texts[EntryBoardWindow::kNoArmyText] = "No army";
    texts[EntryBoardWindow::kUnaffordableText] = "Cannot pay";
    texts[EntryBoardWindow::kDefenderHintText] = "{0} defends";
    std::vector<std::string> keys(texts.size());
    // The text and its key share one index. An entry named "entry_hill" is therefore shown as
    // "Hill", while a name that is no key is not looked up to anything here.
    texts[kHillText] = "Hill";
    keys[kHillText] = "entry_hill";
    // Each entry's name is a key of the string table, as the level tables give it.
    for (int32_t id = 1; id < 10; ++id) {
      keys[static_cast<size_t>(kEntryNameTexts + id)] = "entry_" + std::to_string(id);
      texts[static_cast<size_t>(kEntryNameTexts + id)] = "Entry " + std::to_string(id);
    }
    ASSERT_TRUE(testing::LoadTextsForTesting(texts, keys));
    // Plain answers to what the board sends on its own.
    ScriptReply(430001, JsonCodec::Deserialize(R"({"status":0})"));
    // The sync answers with a refusal: the board the test set up stays.
    ScriptReply(430003, JsonCodec::Deserialize(R"({"status":-99})"));
    ScriptReply(430009, JsonCodec::Deserialize(R"({"status":"0","ids":[]})"));
    ScriptReply(430019, JsonCodec::Deserialize(R"({"status":0})"));
    // Runs after the texts and replies are ready and before the window exists, so what a derived
    // fixture builds here is already in place when the board opens.
    BeforeOpen();
    EntryBoardWindow::RegisterWindow();
    window_ = OpenWindow<EntryBoardWindow>();
    ASSERT_NE(window_, nullptr);
  }
  // Entry 8's level row: `slots` commander slots.
  static void WriteLevelRow(int32_t slots) {
    std::vector<std::string> row(18, "0");
    row[0] = "8";
    row[15] = std::to_string(slots);
    ReadContentAnew();
    // Area 101 of board kind 1 holds entry 8.
    const std::vector<std::string> area = {"101", "0", "", "8", "0", "0"};
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kEntryLevelTables[0]), {row}),
                                       TablePacker::Pack(std::string(ResourceNames::kEntrySetTable), {area})});
    PlayerStateModel::Instance().boardTier = 1;
  }
  static constexpr int32_t kHillText = 2799;
  // Entry n has its name at 5300 + n, so entry 5 is text 5305, "Entry 5".
  static constexpr int32_t kEntryNameTexts = 5300;
  virtual void BeforeOpen() {}
  // The content reloads, so the client reads the tables and bundles written
  // next; the texts are loaded again as they were written.
  static void ReadContentAnew() {
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
  // Counts since the server was set up, not since the last call. Tests take the count before an
  // action and compare the difference afterwards.
  size_t Sent(int32_t command) const { return server_->CommandsOf(command).size(); }
  // The commands of that number after the first `from` that carried these
  // parameters.
  size_t SentWith(int32_t command, size_t from, const std::string& params) const {
    const auto sent = server_->CommandsOf(command);
    size_t count = 0;
    for (size_t i = from; i < sent.size(); ++i) count += JsonCodec::Serialize(sent[i].params) == params ? 1 : 0;
    return count;
  }
  // A touch that begins and ends at the same point counts as a click. The frame after it lets the
  // window take in the result before the test reads it. On a null element the assertion leaves
  // this helper only, and the calling test goes on.
  void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Frame(0.25f);
  }
  void TearDown() override {
    // The saved camera position is static and outlives the window, so a test that closes the board
    // would otherwise hand its camera place to the next one.
    EntryBoardWindow::savedBoardCameraPosition = EntryBoardWindow::kDefaultBoardCameraPosition;
    ApiTest::TearDown();
  }
  // Replaces an entry of the same id as a whole, so a loop that adds the same id again starts with
  // no commanders, guest, timers or alert from the round before. A side of 0 or more makes "Ann"
  // the owner; a side of -1 leaves the entry free.
  static BoardEntry& AddEntry(int32_t id, int32_t side, int32_t kind, int32_t level = 1) {
    BoardEntry entry;
    entry.entryId = id;
    entry.name = "entry_" + std::to_string(id);
    entry.ownerName = side >= 0 ? "Ann" : "";
    entry.ownerSlot = side;
    entry.level = level;
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.entryKinds.insert_or_assign(id, kind);
    board.entries.insert_or_assign(id, entry);
    // Gives back the entry held by the model and not the local one, so that changes through the
    // reference reach the board.
    return *board.FindEntry(id);
  }
  // Sets the shown id first because the call without an argument fills the detail from that field.
  void Fill(int32_t id) {
    window_->shownEntryId = id;
    window_->FillEntryDetail();
  }
  // The object hangs under the window's transform, so it belongs to the window's tree and not to
  // the scene's root.
  engine::GameObject* Spawn(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, window_->transform());
    return object;
  }

  EntryBoardWindow* window_ = nullptr;
};

// A board battle closes the open board as its scene set-up begins, and the
// board camera's place is kept for the board's next opening.
TEST_F(EntryBoardWindowTest, ABoardBattleClosesTheOpenBoardAsItsSetupBegins) {
  // Made at the scene's root and not with Spawn, so the rig is no part of the window that is about
  // to close.
  engine::GameObject* rig = engine::GameObject::Create("board camera");
  rig->transform()->SetLocalPosition({1.0f, 6.0f, -2.0f});
  window_->boardCameraRig = rig;
  GameFlowController& flow = GameFlowController::Instance();
  flow.SetModeForTesting(GameMode::Board);
  flow.SetStateForTesting(FlowState::BattleLoading);
  flow.TimersForTesting().phaseTimer = Fixed::FromFloat(2.0f);  // past the shortest wait
  // Everything the battle loads has come, whatever an earlier test still asked for.
  PlayerDataLoader::Instance().ClearPendingMask();
  // One step of the battle's loading is enough: the wait is over and nothing is pending, so this
  // call reaches the scene set-up that closes the board.
  flow.UpdateBattleLoading();
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_EQ(EntryBoardWindow::savedBoardCameraPosition, (engine::Vector3{1.0f, 6.0f, -2.0f}));
}

// Codes 1 to 33 and 101 to 133 share their texts: 128 is looked up like 28 and gives 2699. The
// texts do not follow the codes in one run. Code 4 gives 2683 but 5 gives 2685, and 28 and 29 fall
// back to 2699 and 2700 between 27 at 2709 and 30 at 2710. The cases therefore sit on both ends of
// the runs. Codes outside the two ranges give 0.
TEST_F(EntryBoardWindowTest, EffectNamesCoverTheirTwoCodeRangesOnly) {
  const struct {
    int32_t code;
    int32_t text;
  } cases[] = {{1, 2680}, {4, 2683}, {5, 2685}, {18, 2698}, {19, 2701}, {27, 2709}, {28, 2699},
               {29, 2700}, {30, 2710}, {33, 2713}, {101, 2680}, {128, 2699}, {133, 2713}, {0, 0},
               {-5, 0},    {34, 0},    {100, 0},   {134, 0},   {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(EntryBoardWindow::EffectTextId(c.code), c.text) << c.code;
}

TEST_F(EntryBoardWindowTest, OwnerModelPathsTakeOnlyShortPlainSideCodes) {
  // The fixed part of the path is taken from a real result by cutting off the two characters of
  // the code, so the test does not have to repeat the folder name.
  const std::string prefix = *EntryBoardWindow::OwnerModelPath("AB");
  ASSERT_EQ(prefix.substr(prefix.size() - 2), "AB") << "a two-character code is used as is";
  const std::string base = prefix.substr(0, prefix.size() - 2);
  EXPECT_EQ(EntryBoardWindow::OwnerModelPath("7"), base + "07") << "one character is padded to two";
  EXPECT_EQ(EntryBoardWindow::OwnerModelPath("x3"), base + "x3");
  // An empty code, one of three characters and codes with a dot, slash, blank, backslash or
  // percent sign give no path at all. Callers must therefore test the optional before they use it.
  for (const char* bad : {"", "ABC", "..", "/", "a/", " 1", "\\", "%2"}) {
    EXPECT_FALSE(EntryBoardWindow::OwnerModelPath(bad).has_value()) << '"' << bad << '"';
  }
}

TEST_F(EntryBoardWindowTest, DetailShowsTheHolderLineAndEffectOfTheEntry) {
  // Side 2's name, expected in the holder's side label for entries held by that side; free entries
  // leave that label empty.
  PlayerStateModel::Instance().slotDescriptors[2] = "Red";
  // The effect panel is hidden only for kind 0 at level 0; kind 0 at a higher level shows the base
  // level instead. Codes 50 and 140 lie outside the two ranges, so the panel shows with empty
  // texts. The flag needs a holder and, for an entry with an effect code, an active bonus: "held
  // levelled" shows it without one, "own-side effect" does not.
  const struct {
    const char* name;
    int32_t side;
    int32_t kind;
    int32_t level;
    bool bonus;
    const char* ownerLine;
    const char* sideName;
    bool effectShown;
    const char* effectName;
    const char* effectGroup;
    bool flagShown;
  } cases[] = {
      {"free base level", -1, 0, 0, false, "Free", "", false, "", "", false},
      {"free levelled", -1, 0, 2, false, "Free", "", true, "Base level", "Level", false},
      {"held levelled", 2, 0, 2, false, "Held by Ann", "Red", true, "Base level", "Level", true},
      {"effect with bonus", 2, 1, 1, true, "Held by Ann", "Red", true, "Gold", "Effect", true},
      {"own-side effect", 2, 101, 1, false, "Held by Ann", "Red", true, "Gold", "Own effect", false},
      {"code between the ranges", 2, 50, 1, true, "Held by Ann", "Red", true, "", "", true},
      {"code past the ranges", -1, 140, 1, false, "Free", "", true, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bonus is set through the returned reference and so must be in place before the detail is
    // filled.
    AddEntry(5, c.side, c.kind, c.level).bonusActive = c.bonus;
    Fill(5);
    EXPECT_TRUE(window_->detailRoot->activeSelf());
    EXPECT_EQ(window_->ownerLineLabel->GetText(), c.ownerLine);
    EXPECT_EQ(window_->holderSideLabel->GetText(), c.sideName);
    EXPECT_EQ(window_->effectPanel->activeSelf(), c.effectShown);
    // With the panel hidden its labels may hold anything from an earlier round, so they are not
    // compared.
    if (!c.effectShown) continue;
    EXPECT_EQ(window_->effectNameLabel->GetText(), c.effectName);
    EXPECT_EQ(window_->effectGroupLabel->GetText(), c.effectGroup);
    EXPECT_EQ(window_->effectFlagElement->IsVisible(), c.flagShown);
  }
}

TEST_F(EntryBoardWindowTest, DetailIsLeftAloneWhileAnEntryOperationRuns) {
  AddEntry(5, 2, 0);
  AddEntry(6, -1, 0);
  Fill(5);
  // While commitEntryId names an entry, filling the detail with another one is ignored, so entry
  // 5's name must still be there after the call for entry 6.
  PlayerStateModel::Instance().commitEntryId = 5;
  Fill(6);
  EXPECT_EQ(window_->entryNameLabel->GetText(), "Entry 5");
  // Ends the operation first; otherwise the unknown entry would be ignored as well and the detail
  // would stay visible.
  PlayerStateModel::Instance().commitEntryId = -1;
  Fill(99);
  EXPECT_FALSE(window_->detailRoot->activeSelf()) << "an unknown entry hides the detail";
}

TEST_F(EntryBoardWindowTest, DetailStandsAtItsPlaceWithANeutralHoldLine) {
  AddEntry(5, 2, 0);
  // Another view moved the detail and left a held entry's countdowns on it.
  window_->detailRoot->transform()->SetLocalPosition({70.0f, 12.0f, -3.0f});
  // Values that a filled detail must replace: a status, a timer text, a hidden timer and a visible
  // third line. Without them the checks below could pass on the prefab's own defaults.
  window_->holdStatusLabel->SetText("Lost");
  window_->holdTimerLabel->SetText("00:09");
  window_->holdTimerLabel->SetVisible(false);
  window_->detailLineC->SetVisible(true);
  Fill(5);
  const engine::Vector3 at = window_->detailRoot->transform()->localPosition();
  // Only the sideways place is fixed. The detail was put at 70 and comes back to 190, while 12 and
  // -3 stay as the other view left them.
  EXPECT_FLOAT_EQ(at.x, 190.0f);
  EXPECT_FLOAT_EQ(at.y, 12.0f) << "the height is kept";
  EXPECT_FLOAT_EQ(at.z, -3.0f) << "the depth is kept";
  EXPECT_EQ(window_->holdStatusLabel->GetText(), "-");
  EXPECT_EQ(window_->holdTimerLabel->GetText(), "");
  EXPECT_TRUE(window_->holdTimerLabel->IsVisible());
  EXPECT_FALSE(window_->detailLineC->IsVisible());
}

TEST_F(EntryBoardWindowTest, SelectionHighlightGivesThePreviousEntryItsMaterialBack) {
  // Materials are told apart by identity, so each call makes a new one, with a shader that has no
  // properties.
  const auto material = [](const char* name) {
    auto m = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(name, std::vector<std::string>{}));
    return m;
  };
  const auto red = material("Red");
  const auto blue = material("Blue");
  const auto held = material("Held");
  window_->selectedMaterial = material("Selected");
  std::map<int32_t, engine::MeshRenderer*> renderers;
  for (int32_t id : {1, 2, 3}) {
    // Entries 1 and 2 are free and entry 3 belongs to side 1, which lets the last selection below
    // go through the path for an owned entry.
    AddEntry(id, id == 3 ? 1 : -1, 0);
    renderers[id] = Spawn("Entry")->AddComponent<engine::MeshRenderer>();
    window_->entryRenderers[id] = renderers[id];
  }
  renderers[1]->SetSharedMaterial(red);
  renderers[2]->SetSharedMaterial(blue);
  renderers[3]->SetSharedMaterial(blue);
  // One highlight for each of the six sides, all sharing a single material. Should entry 3 take
  // its side's highlight, it would show as "Held" and not as blue.
  for (int side = 0; side < 6; ++side) {
    auto* highlight = Spawn("Highlight")->AddComponent<engine::MeshRenderer>();
    highlight->SetSharedMaterial(held);
    window_->sideHighlightRenderers.push_back(highlight);
  }

  window_->SelectEntry(1);
  EXPECT_EQ(renderers[1]->sharedMaterial(), window_->selectedMaterial);
  // The second selection of the same entry must not store the highlight as the entry's own
  // material, or the entry would keep it for good once another is selected.
  window_->SelectEntry(1);
  EXPECT_EQ(window_->selectedEntryMaterial, red) << "selecting it again keeps what it had";
  window_->SelectEntry(2);
  // Selecting entry 2 gives entry 1 its red back before entry 2 takes the highlight, so at most
  // one entry carries it.
  EXPECT_EQ(renderers[1]->sharedMaterial(), red);
  EXPECT_EQ(renderers[2]->sharedMaterial(), window_->selectedMaterial);
  // Entry 3's owner holds no area: its own material is kept.
  window_->SelectEntry(3);
  EXPECT_EQ(renderers[2]->sharedMaterial(), blue);
  // The kept material is what the next selection restores. Entry 3's own blue has to be stored
  // here, not the material of its side.
  EXPECT_EQ(window_->selectedEntryMaterial, blue);

  // A selection of id 0 is never given back.
  window_->selectedEntryId = 0;
  // Red differs from the blue stored at the last selection, so a material given back to entry 3 by
  // the next call would show in the check below.
  renderers[3]->SetSharedMaterial(red);
  window_->SelectEntry(1);
  EXPECT_EQ(renderers[3]->sharedMaterial(), red);
}

TEST_F(EntryBoardWindowTest, AlertListMarksItsEntriesAndClearsTheRest) {
  window_->alertMarkerPrefab = Spawn("AlertPrefab");
  for (int32_t id : {1, 2, 3}) AddEntry(id, -1, 0);
  // Entry 3 is left without an anchor on purpose: the flag in the model and the marker on the
  // board are set independently of each other.
  window_->entryAnchors[1] = Spawn("Anchor1");
  window_->entryAnchors[2] = Spawn("Anchor2");
  PlayerStateModel& board = PlayerStateModel::Instance();
  // The list is the full set of alerts, not an addition. Entries that it leaves out lose both flag
  // and marker in the calls below.
  window_->ApplyAlertList({2, 3, 1});
  EXPECT_TRUE(window_->alertMarkers.contains(1));
  EXPECT_TRUE(window_->alertMarkers.contains(2));
  EXPECT_FALSE(window_->alertMarkers.contains(3)) << "an entry without a board object gets no marker";
  EXPECT_TRUE(board.FindEntry(3)->alert) << "but is flagged all the same";
  // Kept as a plain pointer to tell whether the second list reuses the marker or makes a new one
  // in its place.
  engine::GameObject* kept = window_->alertMarkers[2].Get();

  // Hides the objects now on the board. A marker made after this call starts out visible, which
  // the last check of this test relies on.
  window_->HideBoardObjects();
  window_->ApplyAlertList({2});
  EXPECT_EQ(window_->alertMarkers[2].Get(), kept) << "a listed entry keeps its marker";
  EXPECT_FALSE(window_->alertMarkers.contains(1));
  EXPECT_FALSE(board.FindEntry(1)->alert);
  EXPECT_FALSE(board.FindEntry(3)->alert);
  EXPECT_TRUE(board.FindEntry(2)->alert);

  // Entry 1's marker was dropped by the list before, so this one is newly made, after the hide and
  // with no other call to show it.
  window_->ApplyAlertList({1});
  EXPECT_TRUE(window_->alertMarkers[1]->activeSelf()) << "a new marker shows until the next hide";
}

TEST_F(EntryBoardWindowTest, OwnerModelNeedsABoardObjectAndAPlainSideCode) {
  AddEntry(4, 1, 0);
  // OwnerModelPath refuses this code, so even with a board object in place there is no model to
  // spawn.
  PlayerStateModel::Instance().slotTexts[1] = "../x";
  window_->PlaceOwnerModel(4, 1);
  EXPECT_TRUE(window_->ownerFlags.empty()) << "no board object";
  window_->entryAnchors[4] = Spawn("Anchor4");
  window_->PlaceOwnerModel(4, 1);
  EXPECT_TRUE(window_->ownerFlags.empty()) << "a code that names no model spawns nothing";
  // Sides run from 0 to 5, so 6 is the first value past the end. It must leave no trace in the
  // list of flag sides either.
  window_->PlaceOwnerModel(4, 6);
  EXPECT_TRUE(window_->ownerFlagSides.empty()) << "side past 5";
}

TEST_F(EntryBoardWindowTest, CameraHeightDecidesBoardObjectsAndNameLabels) {
  engine::GameObject* rig = Spawn("Rig");
  window_->boardCameraRig = rig;
  window_->ownerFlags[1] = Spawn("Owner");
  window_->levelModels[1] = Spawn("Level");
  window_->entryNameLabels[1] = Spawn("Name");
  // Models show up to a height of 5 and name labels from 5 upwards, so at exactly 5.0 both are
  // visible. That height is reached once from below and once from above, since the outcome must
  // not depend on the direction in which the camera moves.
  const struct {
    float height;
    bool objects;
    bool labels;
  } cases[] = {{4.9f, true, false}, {5.0f, true, true}, {5.1f, false, true}, {5.0f, true, true}, {3.0f, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // The height is the rig's local y. Visibility changes in the window's own frame step, hence
    // the frame before the checks.
    rig->transform()->SetLocalPosition({0.0f, c.height, 0.0f});
    Frame(0.25f);
    EXPECT_EQ(window_->boardObjectsVisible, c.objects);
    EXPECT_EQ(window_->ownerFlags[1]->activeSelf(), c.objects);
    EXPECT_EQ(window_->levelModels[1]->activeSelf(), c.objects);
    EXPECT_EQ(window_->entryNameLabels[1]->activeSelf(), c.labels);
  }
}

TEST_F(EntryBoardWindowTest, UrgentAnimationRunsFromExactlyTenMinutesLeft) {
  TimescaleIndependentAnimation* anim = window_->phaseUrgentAnim.Get();
  ASSERT_NE(anim, nullptr);
  // The limit is 600 seconds, included. 600.5 and 600.25 would pass if the time were cut to whole
  // seconds before the comparison, so both must stay quiet. The last case follows a running one
  // and shows that the animation also stops again.
  const struct {
    float left;
    bool playing;
  } cases[] = {{601.0f, false}, {600.5f, false}, {600.0f, true}, {12.0f, true}, {600.25f, false}};
  for (const auto& c : cases) {
    window_->ShowPhaseCountdown(EntryBoardWindow::kSidesCountdownText, c.left);
    EXPECT_EQ(anim->IsPlaying(), c.playing) << c.left;
  }
}

TEST_F(EntryBoardWindowTest, SidesPhaseCountsDownOnTheFrameLoop) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  // The sides phase reads countdown3, while the battle phase in the tests below is given
  // countdown4.
  board.state = BoardState::Sides;
  // Received half a second ahead, so the frame's own time stays within it.
  board.countdown3 = {65, engine::Time::realtimeSinceStartup() + 0.5f};
  Frame(0.25f);
  EXPECT_EQ(window_->boardStatusLabel->GetText(), "Ends in 01:05");
  // A countdown can be below zero when its phase ended before the reply came in. The label then
  // stops at zero and shows no negative time.
  board.countdown3 = {-3, engine::Time::realtimeSinceStartup()};
  Frame(0.25f);
  EXPECT_EQ(window_->boardStatusLabel->GetText(), "Ends in 00:00") << "an ended phase shows 0 s";
}

TEST_F(EntryBoardWindowTest, RestoreViewShowsTheViewOfTheVisitOnce) {
  AddEntry(7, 1, 0);
  AddEntry(8, 2, 0);
  enum class View { Unchanged, Chosen, Own, Pending, Commanders };
  // The first flag decides whether anything happens; then one of the three detail flags names the
  // view, and its entry id must still be set. "pending" and "chosen" read commitEntryId, "own"
  // reads singleEntryId. If the id is -1, or no detail flag is set, the commander tab is shown:
  // "none set" ends there although both ids are valid.
  const struct {
    const char* name;
    bool pending;
    bool pendingDetail, chosenDetail, ownDetail;
    int32_t chosen, own;
    View view;
  } cases[] = {
      {"no visit", false, false, true, false, 7, -1, View::Unchanged},
      {"chosen", true, false, true, false, 7, -1, View::Chosen},
      {"chosen gone", true, false, true, false, -1, -1, View::Commanders},
      {"pending", true, true, false, false, 7, -1, View::Pending},
      {"pending gone", true, true, false, false, -1, 8, View::Commanders},
      {"own", true, false, false, true, -1, 8, View::Own},
      {"none set", true, false, false, false, 7, 8, View::Commanders},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.commitEntryId = c.chosen;
    board.singleEntryId = c.own;
    // What RestoreView may switch on is switched off first, so that a view left from the round
    // before cannot satisfy the checks.
    window_->detailRoot->SetActive(false);
    window_->commanderPanelList->SetActive(false);
    window_->entryNameLabel->SetText("");
    window_->battleHandOver = false;
    window_->restorePending = c.pending;
    window_->restorePendingDetail = c.pendingDetail;
    window_->restoreChosenDetail = c.chosenDetail;
    window_->restoreOwnDetail = c.ownDetail;
    window_->RestoreView();
    // Using up the request keeps a later refresh from jumping back to the old view a second time.
    EXPECT_FALSE(window_->restorePending);
    // The chosen entry's detail keeps the commander list beside it to pick from.
    EXPECT_EQ(window_->commanderPanelList->activeSelf(),
              c.view == View::Commanders || c.view == View::Chosen || c.view == View::Pending || c.view == View::Own);
    // The own entry's view chooses its leader with the same confirm.
    EXPECT_EQ(window_->confirmGarrisonButton->gameObject()->activeInHierarchy() &&
                  window_->confirmGarrisonButton->IsVisible(),
              c.view == View::Chosen || c.view == View::Pending || c.view == View::Own);
    EXPECT_EQ(window_->detailRoot->activeSelf(), c.view == View::Chosen || c.view == View::Own || c.view == View::Pending);
    // Only the pending view brings the battle hand-over back, and with it the other way out of
    // LeaveChosenEntry.
    EXPECT_EQ(window_->battleHandOver, c.view == View::Pending);
    if (c.view == View::Commanders) {
      EXPECT_EQ(window_->mainTabs->GetSelectedIndex(), EntryBoardWindow::kCommanderTab);
    }
    if (c.view == View::Chosen || c.view == View::Pending) {
      EXPECT_EQ(window_->entryNameLabel->GetText(), "Entry 7");
    }
    if (c.view == View::Own) {
      EXPECT_EQ(window_->entryNameLabel->GetText(), "Entry 8");
    }
    EXPECT_EQ(board.commitEntryId, c.chosen) << "the operation's marks stay";
    // A hand-over that is still set would keep the next Open from rebuilding the board, so it is
    // taken back after the round.
    window_->battleHandOver = false;
  }
}

TEST_F(EntryBoardWindowTest, RefreshRebuildsTheBoardUnlessABattleIsHandedOver) {
  for (bool handOver : {false, true}) {
    SCOPED_TRACE(handOver ? "handed over" : "rebuilt");
    // Lets the traffic from before settle, so that the count taken next holds nothing that belongs
    // to the refresh.
    Exchange();
    const size_t storage = server_->CommandsOf(150008).size();
    // These references turn false once their object is destroyed, which is how the checks below
    // tell a rebuild from a board left alone.
    engine::Ref<engine::GameObject> owner(Spawn("Owner"));
    engine::Ref<engine::GameObject> label(Spawn("Label"));
    window_->ownerFlags[3] = owner;
    window_->entryNameLabels[3] = label;
    window_->battleHandOver = handOver;
    // The window is already open, so this call refreshes it. With a hand-over set the objects stay
    // and no 150008 command goes out; otherwise the lists are emptied and one is sent.
    window_->Open();
    Exchange();
    EXPECT_EQ(window_->ownerFlags.empty(), !handOver);
    EXPECT_EQ(static_cast<bool>(owner), handOver) << "a rebuild destroys the earlier objects";
    EXPECT_EQ(static_cast<bool>(label), handOver);
    EXPECT_EQ(server_->CommandsOf(150008).size(), storage + (handOver ? 0 : 1));
    window_->battleHandOver = false;
  }
}

TEST_F(EntryBoardWindowTest, HeaderShowsTheOwnSideAndTheOtherFiveInSideOrder) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  // Side n scores 10 * (n + 1), so a number names its side. With own side 2 the own label shows 30
  // and the others read 10, 20, 40, 50, 60.
  board.slotScores = {10, 20, 30, 40, 50, 60};
  // The first, a middle and the last side, since leaving out the own side shifts the labels after
  // it by one.
  for (int32_t own : {0, 2, 5}) {
    board.ownSlot = own;
    window_->Open();
    std::vector<std::string> others;
    for (const auto& label : window_->sideTotalLabels) others.push_back(label->GetText());
    std::vector<std::string> expected;
    for (int32_t side = 0; side < 6; ++side) {
      if (side != own) expected.push_back(std::to_string(10 * (side + 1)));
    }
    EXPECT_EQ(window_->ownSideTotalLabel->GetText(), std::to_string(10 * (own + 1)));
    EXPECT_EQ(others, expected) << own;
  }
}

TEST_F(EntryBoardWindowTest, AnEndedPhaseSendsOneStateRequestAndOneSync) {
  // An ended battle asks for the board with kind 1 and also for the results; an ended sides phase
  // sends kind 3, the same kind that leaving a detail sends, and asks for no results.
  const struct {
    BoardState state;
    const char* syncParams;
    size_t resultRequests;
    const char* label;
  } cases[] = {
      {BoardState::Battle, R"({"kind":1})", 1, "Battle 00:00"},
      {BoardState::Sides, R"({"kind":3})", 0, "Ends in 00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Code(c.state));
    Exchange();
    const size_t states = Sent(430001), syncs = Sent(430003), results = Sent(430019);
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.state = c.state;
    // Both countdowns are run out, so one set-up serves the two states, whichever of them the
    // state reads.
    board.countdown3 = board.countdown4 = {-2, engine::Time::realtimeSinceStartup()};
    // The second frame is the real test. The first one moves the state to Empty0, and without that
    // change each further frame would send the requests again.
    Frame(0.25f);
    Frame(0.25f);
    Exchange();
    EXPECT_EQ(board.state, BoardState::Empty0);
    EXPECT_EQ(Sent(430001), states + 1);
    EXPECT_EQ(SentWith(430003, syncs, c.syncParams), 1u) << "a header sync's reply asks for the entries itself";
    EXPECT_EQ(Sent(430019), results + c.resultRequests);
    // The label keeps the phase's last text at zero although the state has already moved on.
    EXPECT_EQ(window_->boardStatusLabel->GetText(), c.label);
  }
}

TEST_F(EntryBoardWindowTest, OnlyThePlayersOwnRunOutHoldingsAreFreed) {
  SessionCredentials::SetUserId("me");
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.state = BoardState::Battle;
  // An hour left keeps the phase itself from ending, so the one sync counted below can come only
  // from the freed holding.
  board.countdown4 = {3600, engine::Time::realtimeSinceStartup()};
  const float now = engine::Time::realtimeSinceStartup();
  const struct {
    int32_t id;
    const char* holder;
    float holdLeft;
    bool freed;
  } cases[] = {{1, "me", -5.0f, true}, {2, "other", -5.0f, false}, {3, "me", 300.0f, false}};
  // Entry 1 is run out and the player's own. Entry 2 is run out but held by someone else, whose
  // loss the client does not decide. Entry 3 is the player's and still has 300 seconds.
  for (const auto& c : cases) {
    BoardEntry& entry = AddEntry(c.id, 1, 0);
    entry.ownerUserId = c.holder;
    // Without a commander the entry could be freed for being empty, and the test would not show
    // what the run-out time does.
    entry.commanders.push_back({7, 1, 0, 0, 0, 0});
    entry.remainingSeconds = c.holdLeft;
    entry.fillReceivedAt = now;
  }
  const size_t syncs = Sent(430003);
  Frame(0.25f);
  for (const auto& c : cases) {
    const BoardEntry* entry = board.FindEntry(c.id);
    EXPECT_EQ(entry->ownerSlot, c.freed ? -1 : 1) << c.id;
    EXPECT_EQ(entry->commanders.empty(), c.freed) << c.id;
  }
  Exchange();
  EXPECT_EQ(SentWith(430003, syncs, R"({"kind":3})"), 1u);
  // The user id is shared by the whole process and is cleared for the tests that follow.
  SessionCredentials::SetUserId("");
}

TEST_F(EntryBoardWindowTest, ADetailWhoseCommandersAreGoneAsksForTheBoardAtOnce) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.state = BoardState::Battle;
  board.countdown4 = {3600, engine::Time::realtimeSinceStartup()};
  // Past the first ten seconds, so that a reset timer is due at once.
  Advance(11.0f);
  // Held by side 2 but without commanders, as AddEntry adds none. This is the state the frame step
  // has to notice.
  AddEntry(5, 2, 0);
  // Shown in the detail view, the entry is the one the step counts down.
  window_->FillEntryDetail(5);
  ASSERT_EQ(window_->detailEntryId, 5);
  Frame(0.25f);
  Exchange();
  // Counted after the first frame, so that its own request is left out of the comparison.
  const size_t marked = Sent(430009);
  // The first frame made its request; the next one is ten seconds away.
  window_->lastRefreshTime = engine::Time::realtimeSinceStartup();
  // Puts the entry back into the held state with no commanders, so the second frame meets the loss
  // whatever the first frame did to it.
  board.FindEntry(5)->ownerSlot = 2;
  Frame(0.25f);
  Exchange();
  // Ten seconds have not passed since lastRefreshTime, so the extra request must come from the
  // loss and not from the timer.
  EXPECT_EQ(Sent(430009), marked + 1);
  EXPECT_EQ(board.FindEntry(5)->ownerSlot, -1);
  EXPECT_EQ(window_->holdStatusLabel->GetText(), "Lost");
}

TEST_F(EntryBoardWindowTest, NoticesShowOneAtATimeWithTheirSlotsAndGains) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  // "entry_hill" is a key of the string table and appears as "Hill" in the title and the result
  // line.
  AddEntry(4, 1, 0).name = "entry_hill";
  AddEntry(6, -1, 0).name = "Ford";
  // A notice with two commanders but marked as single: only the first slot shows, and the result
  // takes the "alone against" text. The gain of 15 belongs to commander 8, so the visible slot of
  // commander 7 reads "+0".
  board.notices.push_back({.entryId = 4,
                           .count = 2,
                           .gains = {{8, 15}},
                           .otherName = "Bo",
                           .commanders = {{7, 3}, {8, 9}},
                           .singleSlot = true});
  // With no other name the result is the "Free again" text. Both commanders get a slot, and with
  // an empty gains list the values read "+0".
  board.notices.push_back({.entryId = 6, .count = 1, .gains = {}, .otherName = "", .commanders = {{7, 4}, {8, 2}}});
  ASSERT_TRUE(window_->ShowNextNotice());
  std::vector<bool> shown;
  for (const auto& slot : window_->noticeSlotObjects) shown.push_back(slot->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false})) << "a single-slot notice shows one slot";
  EXPECT_EQ(window_->noticeSlotValueLabels[0]->GetText(), "+0") << "commander 7 is not among the gains";
  EXPECT_EQ(window_->noticeTitleLabel->GetText(), "Hill");
  EXPECT_EQ(window_->noticeResultLabel->GetText(), "Hill alone against Bo");
  // The notice on screen blocks the next one. The queue already holds one entry fewer, because a
  // notice leaves it when it is shown and not when it is confirmed.
  EXPECT_FALSE(window_->ShowNextNotice()) << "one notice at a time";
  EXPECT_EQ(board.notices.size(), 1u);

  // The OK button closes the shown notice and brings up the waiting one in the same step, with no
  // further call from the test.
  Tap(window_->noticeOkButton.Get());
  shown.clear();
  for (const auto& slot : window_->noticeSlotObjects) shown.push_back(slot->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(window_->noticeSlotValueLabels[1]->GetText(), "+0");
  EXPECT_EQ(window_->noticeResultLabel->GetText(), "Free again");
  EXPECT_TRUE(board.notices.empty());
}

// A log row's body is its kind's text with the entry and the names in the
// kind's order; a record with a second name takes the detailed text where
// its kind has one.
TEST_F(EntryBoardWindowTest, ALogRowsBodyFollowsItsKind) {
  // Loads a table of its own in place of the one from SetUp; texts not set here are empty.
  std::vector<std::string> texts(5400);
  std::vector<std::string> keys(texts.size());
  texts[kHillText] = "Hill";
  keys[kHillText] = "entry_hill";
  const std::vector<std::pair<int32_t, int32_t>> formats = {  // text id, arguments
      {2592, 1}, {2593, 2}, {2597, 2}, {2599, 1}, {2600, 2}, {2604, 2}, {2605, 3}, {2606, 1},
      {2607, 2}, {2608, 0}, {2609, 1}, {2610, 2}, {3259, 1}, {3260, 2}, {2602, 2}};
  for (const auto& [id, count] : formats) {
    // Each format starts with its own id, so the body shows which text was chosen and in which
    // order the names went in: text 2593 is "2593:{0},{1}" and becomes "2593:Bo,Hill".
    std::string text = std::to_string(id) + ":";
    for (int32_t a = 0; a < count; ++a) text += (a > 0 ? "," : "") + std::string("{") + std::to_string(a) + "}";
    texts[static_cast<size_t>(id)] = text;
  }
  engine::Resources::UnloadUnusedAssets();
  ASSERT_TRUE(testing::LoadTextsForTesting(texts, keys));
  AddEntry(4, 1, 0).name = "entry_hill";
  // An empty second name selects the short text and a filled one the detailed text, for example
  // 2592 against 2593 for kind 1. The order of the names differs by kind: 2604 puts the entry
  // first, 2605 the holder. Kind 8 takes no names, kind 9 uses 2604 even with a second name, and
  // kind 12 has no text and leaves the body empty.
  const struct {
    int32_t kind;
    const char* second;
    const char* body;
  } cases[] = {
      {1, "", "2592:Hill"},          {1, "Bo", "2593:Bo,Hill"},     {2, "Bo", "2597:Ann,Hill"},
      {3, "", "2599:Hill"},          {3, "Bo", "2600:Bo,Hill"},     {4, "", "2604:Hill,Ann"},
      {4, "Bo", "2605:Ann,Hill,Bo"}, {5, "", "2609:Hill"},          {5, "Bo", "2610:Bo,Hill"},
      {6, "", "2606:Hill"},          {6, "Bo", "2607:Bo,Hill"},     {7, "", "3259:Hill"},
      {7, "Bo", "3260:Bo,Hill"},     {8, "Bo", "2608:"},            {9, "Bo", "2604:Hill,Ann"},
      {11, "Bo", "2602:Hill,Ann"},   {12, "Bo", ""},
  };
  PlayerStateModel& board = PlayerStateModel::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.second);
    BoardListEntry record;
    record.kind = c.kind;
    record.entryId = 4;
    record.amount = 1;
    record.textA = "Ann";
    record.textB = "u9";
    record.textC = c.second;
    // The list is replaced and not added to, so the row at index 0 is this round's record.
    board.logA = {record};
    window_->FillLogList(1);
    ASSERT_EQ(window_->logList->GetItemCount(), 1);
    auto* body = ChatWindow::CellPart<Label2D>(window_->logList->GetItem(0), EntryBoardWindow::kLogBody);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetText(), c.body);
  }
}

// The base the board takes over: its object root with the scene holder and
// the holder's overlay.
engine::GameObject* MakeBoardScene() {
  engine::GameObject* base = engine::GameObject::Create("Base");
  // The scene references are static. They must be set before the board opens, as the take-over
  // finds the base and its holder through them.
  SceneRefs::objectRoot = base;
  auto* holder = base->AddComponent<BoardSceneHolder>();
  holder->overlay = engine::GameObject::Create(std::string(BoardSceneHolder::kOverlayName), base->transform());
  SceneRefs::boardSceneHolder = holder;
  return base;
}

// The base is built before the window opens, so the take-over has already happened when a test
// body starts. The base is held by a reference to the object, separate from the static one in
// SceneRefs.
class EntryBoardTakeOverTest : public EntryBoardWindowTest {
 protected:
  void BeforeOpen() override { base_ = MakeBoardScene(); }
  engine::Ref<engine::GameObject> base_;
};

TEST_F(EntryBoardTakeOverTest, TheBoardCoversTheBaseWhileOpenAndGivesItBack) {
  // The window was opened in SetUp, so the base is covered from the first line of the test.
  EXPECT_FALSE(base_->activeSelf());
  engine::GameObject* rig = Spawn("Rig");
  window_->boardCameraRig = rig;
  // The position to be saved at the close; it differs from the place that TearDown restores.
  rig->transform()->SetLocalPosition({1.0f, 6.0f, 2.0f});
  ASSERT_TRUE(window_->boardCameraControl);
  EXPECT_TRUE(window_->boardCameraControl->isActiveAndEnabled()) << "the open board takes touches";
  window_->Close();
  EXPECT_FALSE(window_->boardCameraControl->isActiveAndEnabled()) << "a closed board reads none";
  EXPECT_TRUE(base_->activeSelf());
  EXPECT_EQ(EntryBoardWindow::savedBoardCameraPosition, (engine::Vector3{1.0f, 6.0f, 2.0f}));
}

// The base camera's return for a battle stops the board's music and shows
// the holder's overlay; the close shows it too.
TEST_F(EntryBoardTakeOverTest, TheBaseCamerasReturnStopsTheMusicAndBothShowTheOverlay) {
  engine::GameObject* musicObject = Spawn("Music");
  SceneRefs::musicPlayer = musicObject->AddComponent<MusicPlayer>();
  EXPECT_FALSE(WorldLabelManager::labelsVisible) << "no world label over the open board";
  engine::GameObject* overlay = SceneRefs::boardSceneHolder->overlay.Get();
  ASSERT_NE(overlay, nullptr);
  // Hidden by hand, because an overlay that was visible before would make the next check pass
  // without RestoreBaseCamera doing anything.
  overlay->SetActive(false);
  window_->RestoreBaseCamera();
  EXPECT_FALSE(musicObject->activeSelf()) << "the board's music stops";
  EXPECT_TRUE(overlay->activeSelf());
  // Hidden a second time, so that the close has to show the overlay by itself.
  overlay->SetActive(false);
  window_->Close();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(WorldLabelManager::labelsVisible) << "the base's labels come back with it";
  // The player hangs under the window, so the static reference to it is cleared before the window
  // goes.
  SceneRefs::musicPlayer.Reset();
}

// A restart met over the open board (the network error box's) ends its
// scene without its close: the session's start and the sign-in after it
// show the next base's labels, whichever comes first.
TEST_F(EntryBoardTakeOverTest, ASessionBegunAgainOverTheOpenBoardShowsTheBasesLabels) {
  ASSERT_FALSE(WorldLabelManager::labelsVisible) << "no world label over the open board";
  ClientSession::SignIn();
  EXPECT_TRUE(WorldLabelManager::labelsVisible) << "a sign-in";
  // Hides the labels again, so that the restart is tested on its own and does not profit from the
  // sign-in before it.
  WorldLabelManager::SetAllVisible(false);
  ClientSession::Restart();
  EXPECT_TRUE(WorldLabelManager::labelsVisible) << "a restarted session";
}

// The board's take-over plays its own track, the fourth of the player's.
class EntryBoardMusicTest : public EntryBoardWindowTest {
 protected:
  // A player with its names already in place. The board's track is index 3 counted from zero, and
  // the current track starts at 0, so a 3 after the opening can come only from the take-over.
  void BeforeOpen() override {
    MakeBoardScene();
    ClientSettings::Instance().SetMusicOn(true);
    auto* music = engine::GameObject::Create("Music")->AddComponent<MusicPlayer>();
    music->trackNames = {"base", "base_alt", "battle", "board", "lobby"};
    // One null clip for each name keeps both lists at the same length; the test looks at the track
    // number and not at sound.
    music->clips.assign(music->trackNames.size(), nullptr);
    music->clipsLoaded = true;
    SceneRefs::musicPlayer = music;
    MusicPlayer::CurrentTrack = 0;
  }
  void TearDown() override {
    // The static player and track number are put back before the common teardown, so they do not
    // reach the next test.
    SceneRefs::musicPlayer.Reset();
    MusicPlayer::CurrentTrack = 0;
    EntryBoardWindowTest::TearDown();
  }
};

TEST_F(EntryBoardMusicTest, TheOpenBoardPlaysTrackThree) { EXPECT_EQ(MusicPlayer::CurrentTrack, 3); }

// The take-over with the assignment window open before the board.
class EntryBoardUnderAssignmentTest : public EntryBoardWindowTest {
 protected:
  // The order matters: the assignment window must be open first, so that the board opens over a
  // base that is already covered.
  void BeforeOpen() override {
    base_ = MakeBoardScene();
    EntryAssignWindow::RegisterWindow();
    ASSERT_NE(OpenWindow<EntryAssignWindow>(), nullptr);
  }
  engine::Ref<engine::GameObject> base_;
};

TEST_F(EntryBoardUnderAssignmentTest, TheAssignmentWindowKeepsTheBaseCovered) {
  EXPECT_FALSE(base_->activeSelf()) << "the assignment window covers the base";
  // The board closes first here, and the base must stay hidden. It comes back with the close of
  // the last window that covers it.
  window_->Close();
  EXPECT_FALSE(base_->activeSelf()) << "the board gives back nothing while the scene covers the base";
  WindowManager::Instance().Get<EntryAssignWindow>()->Close();
  EXPECT_TRUE(base_->activeSelf());
}

TEST_F(EntryBoardWindowTest, EnteringIsRefusedInTheOrderContestedNoSlotsNoCommander) {
  ProgressRecordManager::Instance().Reset();
  SetWallet(0, 0, 0, 500);
  // Each case removes the reason for the refusal before it. "contested first" also lacks
  // commanders on the entry and a free commander, and still the alert text wins. The last case has
  // no level row, so its cost is 0 and the box reads "Enter for 0?".
  const struct {
    const char* name;
    bool alert;
    bool commanders;
    bool freeCommander;
    const char* box;
  } cases[] = {
      {"contested first", true, false, false, "Contested"},
      {"then no slots", false, false, false, "No slots"},
      {"then no commander", false, true, false, "No commander"},
      {"then the confirmation", false, true, true, "Enter for 0?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardEntry& entry = AddEntry(9, 1, 0);
    entry.alert = c.alert;
    if (c.commanders) entry.commanders.push_back({7, 1, 0, 0, 0, 0});
    // Clears the commander of an earlier round, since a single free one is enough to pass the last
    // refusal.
    ProgressRecordManager::Instance().Reset();
    if (c.freeCommander) {
      auto record = ProgressRecordManager::CreateRecord(7);
      record->state = ProgressRecord::kStateAvailable;
      ProgressRecordManager::Instance().records.insert_or_assign(7, record);
    }
    boxes().clear();
    // The result is true only with the confirmation box, and a free commander is present in that
    // case alone.
    EXPECT_EQ(window_->TryEnterEntry(9), c.freeCommander);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.box);
    // Answers the box, so that the next round begins without one on screen.
    boxes()[0].onButton();
  }
  // An unknown id returns false before the first check.
  EXPECT_FALSE(window_->TryEnterEntry(99)) << "an entry the board lacks";
  ProgressRecordManager::Instance().Reset();
}

TEST_F(EntryBoardWindowTest, LeavingADetailClosesItAndAsksForTheEntriesUnlessABattleIsHandedOver) {
  for (bool handOver : {false, true}) {
    SCOPED_TRACE(handOver);
    // A hand-over closes the window, so it is opened again where a round finds it closed.
    if (!window_->IsOpen()) window_->Open();
    Exchange();
    const size_t syncs = Sent(430003);
    // Set afresh in each round because leaving resets it to -1, in both branches and before
    // anything else.
    PlayerStateModel::Instance().commitEntryId = 4;
    window_->detailRoot->SetActive(true);
    window_->battleHandOver = handOver;
    window_->LeaveChosenEntry();
    Exchange();
    EXPECT_EQ(PlayerStateModel::Instance().commitEntryId, -1);
    EXPECT_EQ(window_->IsOpen(), !handOver) << "a hand-over gives way to the assignment window";
    if (!handOver) {
      EXPECT_FALSE(window_->detailRoot->activeSelf());
    }
    // Kind 3 is what BoardSyncMode::Detail sends. The hand-over branch closes the window without
    // asking for the entries.
    EXPECT_EQ(SentWith(430003, syncs, R"({"kind":3})"), handOver ? 0u : 1u);
    window_->battleHandOver = false;
  }
}

// Puts a commander into the player's records and returns it, so that a test can still set its
// variant or counters. An earlier record of the same id is replaced.
ProgressRecordManager::RecordPtr AddCommander(int32_t id, int32_t state) {
  auto record = ProgressRecordManager::CreateRecord(id);
  record->state = state;
  // A busy commander stays busy for the test.
  if (state == ProgressRecord::kStateBusy) record->StartBusy(0);
  ProgressRecordManager::Instance().records.insert_or_assign(id, record);
  return record;
}

TEST_F(EntryBoardWindowTest, AGroupTakesAsManyCommandersAsTheEntryHasSlots) {
  WriteLevelRow(3);
  ProgressRecordManager::Instance().Reset();
  // Four available commanders for three slots, so that one tap can meet a full group; the fifth is
  // locked and may not be chosen at all.
  for (int32_t id : {1, 2, 3, 4}) AddCommander(id, ProgressRecord::kStateAvailable);
  AddCommander(5, ProgressRecord::kStateLocked);
  AddEntry(8, 1, 0);
  PlayerStateModel::Instance().commitEntryId = 8;
  // Traces one group tap by tap. A locked commander changes nothing, a fourth one is refused while
  // three are chosen, and a second tap on commander 2 takes it out while the order of the rest
  // stays 1, 3.
  const struct {
    int32_t commander;
    bool changed;
    std::vector<int32_t> chosen;
  } taps[] = {{1, true, {1}},       {5, false, {1}},         {2, true, {1, 2}},
              {3, true, {1, 2, 3}}, {4, false, {1, 2, 3}},   {2, true, {1, 3}}};
  for (const auto& t : taps) {
    EXPECT_EQ(window_->ToggleGarrison(t.commander), t.changed) << t.commander;
    EXPECT_EQ(window_->chosenCommanders, t.chosen) << t.commander;
  }
  Exchange();
  const size_t commits = Sent(430006);
  // Two chosen for three slots. The confirm refuses a group that is too small with a notice and
  // sends nothing.
  window_->OnConfirmGarrison(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(TakeNotice(), "Wrong size");
  window_->ToggleGarrison(4);
  window_->OnConfirmGarrison(UiEvent(UiEventKind::Click, nullptr));
  // The ids go out in the order of choice: 4 was added last and follows 1 and 3.
  EXPECT_EQ(PlayerStateModel::Instance().pendingIds, (std::vector<int32_t>{1, 3, 4}));
  Exchange();
  // One commit for the two presses, so the refused one sent none.
  EXPECT_EQ(Sent(430006), commits + 1);
  ProgressRecordManager::Instance().Reset();
}

TEST_F(EntryBoardWindowTest, TheOwnEntryTakesOneCommander) {
  ProgressRecordManager::Instance().Reset();
  for (int32_t id : {1, 2}) AddCommander(id, ProgressRecord::kStateAvailable);
  // ToggleLeader works for the player's own entry, ToggleGarrison for a chosen one. Only the first
  // of the two ids is set here, which is why the group call further down is refused.
  PlayerStateModel::Instance().singleEntryId = 8;
  EXPECT_TRUE(window_->ToggleLeader(1));
  EXPECT_FALSE(window_->ToggleLeader(2)) << "one leader at most";
  // A second tap on the chosen leader takes the choice back and also counts as a change.
  EXPECT_TRUE(window_->ToggleLeader(1));
  EXPECT_TRUE(window_->chosenCommanders.empty());
  EXPECT_FALSE(window_->ToggleGarrison(2)) << "no group is being chosen";
  // Its view offers the commander list and the confirm, which sends the
  // chosen leader (without them the choice could never be ended).
  AddEntry(8, 2, 0);
  // Opens the own entry's view again with the choice empty, so that the leader sent later is
  // picked in this view.
  window_->ShowEntryDetail(8);
  Button2D* confirm = window_->confirmGarrisonButton.Get();
  ASSERT_TRUE(confirm->gameObject()->activeInHierarchy() && confirm->IsVisible());
  EXPECT_TRUE(window_->commanderPanelList->activeSelf());
  EXPECT_TRUE(window_->ToggleLeader(2));
  Exchange();
  const size_t leads = Sent(430017);
  // Raises the click on the button itself and not on the handler, which also proves that the
  // button is wired for the own entry.
  confirm->Raise(UiEventKind::Click);
  Exchange();
  EXPECT_EQ(Sent(430017), leads + 1);
  ProgressRecordManager::Instance().Reset();
}

TEST_F(EntryBoardWindowTest, AttackChecksRunCooldownItemTimerCommandersLockArmyAffordability) {
  // Two slots, so an attack needs two free commanders; this is the 2 in "Need 2, have 1".
  WriteLevelRow(2);
  // Each row still carries the faults of the later checks, so the box names the check that ran
  // first. The cooldown of 90.9 is shown as 90 whole seconds. A free entry skips both timers
  // although they are set. The last two rows differ only in the commanders' state, and that alone
  // decides between "Cannot pay" and a battle request.
  const struct {
    const char* name;
    int32_t side;
    float cooldown, areaTimer;
    int32_t freeCommanders;
    bool contested;
    int32_t army;
    int32_t commanderState;
    const char* box;  // empty: the battle is asked for
  } cases[] = {
      {"cooldown first", 1, 90.9f, 90.0f, 0, true, 0, 1, "Wait 90"},
      {"then the area timer", 1, 0.0f, 90.0f, 0, true, 0, 1, "Wait 90"},
      {"a free entry has no timers", -1, 90.0f, 90.0f, 1, true, 0, 1, "Need 2, have 1"},
      {"then the commanders", 1, 0.0f, 0.0f, 1, true, 0, 1, "Need 2, have 1"},
      {"then the lock", 1, 0.0f, 0.0f, 2, true, 0, 1, "Contested"},
      {"then the army", 1, 0.0f, 0.0f, 2, false, 0, 1, "No army"},
      {"then the wallet", 1, 0.0f, 0.0f, 2, false, 5, 2, "Cannot pay"},
      {"sent", 1, 0.0f, 0.0f, 2, false, 5, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exchange();
    const size_t battles = Sent(430013);
    const float now = engine::Time::realtimeSinceStartup();
    PlayerStateModel& board = PlayerStateModel::Instance();
    BoardEntry& entry = AddEntry(8, c.side, 0);
    entry.elapsedSeconds = c.cooldown;
    entry.timerReceivedAt = now;
    entry.alert = c.contested;
    // Commander 31 stands on the entry under attack; the id is looked for again in moreIds once
    // the battle is asked for.
    entry.commanders = {{31, 1, 0, 0, 0, 0}};
    board.groupBonuses.clear();
    // Area timers are filed under the side that holds the entry, so a free entry has no list to
    // put one in. Group 101 is the area that WriteLevelRow gives entry 8.
    if (c.side >= 0) {
      BoardGroupBonus timer;
      timer.groupId = 101;
      timer.remainingSeconds = static_cast<int32_t>(c.areaTimer);
      timer.remainingStamp = now;
      board.groupBonuses.insert_or_assign(c.side, std::vector<BoardGroupBonus>{timer});
    }
    ProgressRecordManager::Instance().Reset();
    for (int32_t id = 1; id <= c.freeCommanders; ++id) AddCommander(id, c.commanderState);
    UnitStatsModel::Instance().SetArmySize(c.army);
    boxes().clear();
    window_->TryAttackEntry(8, 1.5f, 2.5f);
    Exchange();
    // An empty box text marks the row in which the attack passes all checks.
    if (*c.box != 0) {
      ASSERT_EQ(boxes().size(), 1u);
      // The timer refusals show whole seconds as the duration text.
      const std::string wait = "Wait ";
      // The table holds plain seconds. For "Wait 90" the part after the five characters of "Wait "
      // is 90, which is formatted with the same formatter before the texts are compared.
      const std::string expected = std::string(c.box).starts_with(wait)
                                       ? wait + DurationFormatter::Format(std::stoi(std::string(c.box).substr(5)))
                                       : std::string(c.box);
      EXPECT_EQ(boxes()[0].text, expected);
      EXPECT_EQ(Sent(430013), battles);
    } else {
      EXPECT_TRUE(boxes().empty());
      // The battle goes out at once, with no box in between, when no check objects.
      EXPECT_EQ(Sent(430013), battles + 1);
      EXPECT_EQ(board.currentEntryId, 8);
      EXPECT_EQ(board.moreIds, (std::vector<int32_t>{31}));
    }
  }
  // The army size and the records live in shared models and are cleared for later tests.
  UnitStatsModel::Instance().SetArmySize(0);
  ProgressRecordManager::Instance().Reset();
}

TEST_F(EntryBoardWindowTest, TheArmyWarningSendsTheValuesOfTheFirstPress) {
  WriteLevelRow(1);
  ProgressRecordManager::Instance().Reset();
  AddCommander(1, ProgressRecord::kStateAvailable);
  // An army of 0 is the one fault left: the single slot has its commander and the entry has no
  // timers. It raises a warning that the player may confirm, not a final refusal.
  UnitStatsModel::Instance().SetArmySize(0);
  AddEntry(8, 1, 0).commanders = {{31, 1, 0, 0, 0, 0}};
  boxes().clear();
  window_->TryAttackEntry(8, 1.5f, 2.5f);
  ASSERT_EQ(boxes().size(), 1u);
  // The entry changes while the warning is open. The confirm must still use commander 31 from the
  // first press and not 32.
  PlayerStateModel::Instance().FindEntry(8)->commanders = {{32, 1, 0, 0, 0, 0}};
  Exchange();
  const size_t battles = Sent(430013);
  window_->OnConfirmAttackWarning(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(PlayerStateModel::Instance().moreIds, (std::vector<int32_t>{31}));
  // 2.5 is the last value given to TryAttackEntry, kept from the first press in the same way as
  // the commander list.
  EXPECT_EQ(PlayerStateModel::Instance().growthTotal, 2.5f);
  Exchange();
  EXPECT_EQ(Sent(430013), battles + 1);
  ProgressRecordManager::Instance().Reset();
}

TEST_F(EntryBoardWindowTest, EntryNavigationWrapsBetweenOneAndTheBoardSize) {
  // The board's size is the number of its entries, here 90, and the ids start at 1 without a gap.
  for (int32_t id = 1; id <= 90; ++id) AddEntry(id, -1, 0);
  // Stepping back from 1 leads to 90 and stepping on from 90 leads to 1, so no button ever asks
  // for entry 0 or 91.
  const struct {
    int32_t from, step, to;
  } cases[] = {{1, -1, 90}, {90, 1, 1}, {5, -1, 4}, {5, 1, 6}};
  for (const auto& c : cases) {
    window_->shownEntryId = c.from;
    Tap((c.step < 0 ? window_->previousEntryButton : window_->nextEntryButton).Get());
    EXPECT_EQ(window_->shownEntryId, c.to) << c.from << " " << c.step;
  }
}

TEST_F(EntryBoardWindowTest, TheBoardReplyRedrawsTheEndedAndTheRunningBoard) {
  // An ended sides phase hides the score button and asks for no results, while an ended board
  // keeps the button and asks once. Only the running board leaves the detail open, and there an
  // entry is still chosen.
  const struct {
    const char* name;
    BoardState state;
    bool running;
    size_t resultRequests;
    bool scoreShown;
    bool detailShown;
  } cases[] = {
      {"sides phase over", BoardState::Sides, false, 0, false, false},
      {"board ended", BoardState::SwitchesWithSide, false, 1, true, false},
      {"running with a chosen entry", BoardState::Battle, true, 0, true, true},
  };
  // The board scene's overlay goes with either redraw.
  engine::GameObject* scene = Spawn("BoardScene");
  auto* holder = scene->AddComponent<BoardSceneHolder>();
  // The overlay is created under the holder's own name for it, as in MakeBoardScene.
  holder->overlay = engine::GameObject::Create(std::string(BoardSceneHolder::kOverlayName), scene->transform());
  SceneRefs::boardSceneHolder = holder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.state = c.state;
    // The time stamp lies far ahead of the clock, so these countdowns cannot run out during the
    // frames of the exchange and send requests of their own.
    board.countdown3 = board.countdown4 = {3600, 1.0e9f};
    board.battleEntryId = 5;
    board.commitEntryId = c.running ? 3 : -1;
    AddEntry(3, 1, 0);
    // The button, the detail, the battle button and the overlay start switched on, so a change
    // seen later was made by the redraw.
    window_->scoreButton->SetVisible(true);
    window_->detailRoot->SetActive(true);
    window_->detailElementF->Enable();
    holder->overlay->SetActive(true);
    Exchange();
    const size_t results = Sent(430019);
    if (c.running) {
      window_->RefreshBoardRunning();
    } else {
      window_->RefreshBoardEnded();
      EXPECT_EQ(window_->boardStatusLabel->GetText(), "Closed");
    }
    Exchange();
    // Both redraws drop the entry of a battle under way, also when the board goes on running.
    EXPECT_EQ(board.battleEntryId, -1);
    EXPECT_EQ(Sent(430019), results + c.resultRequests);
    EXPECT_EQ(window_->scoreButton->IsVisible(), c.scoreShown);
    EXPECT_EQ(window_->detailRoot->activeSelf(), c.detailShown);
    EXPECT_FALSE(holder->overlay->activeSelf());
    // An ended board takes no direct battle.
    EXPECT_EQ(window_->detailElementF->IsEnabled(), c.state != BoardState::SwitchesWithSide);
    board.commitEntryId = -1;
  }
  // The holder was spawned for this test, so the static reference to it may not stay behind.
  SceneRefs::boardSceneHolder = nullptr;
}

TEST_F(EntryBoardWindowTest, TheStatusPollGoesOutEveryFiveSecondsWhileTheBoardPollsAndShows) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  // Larger than 4294967295, so the value cannot pass through a 32-bit number without being
  // changed.
  board.newsMarkerValue = 7700000001;
  board.newsMarkerNumber = 3;
  // The board has to be polling, and either the overview or the detail has to be visible; one of
  // the two is enough. If one condition fails, no poll goes out.
  const struct {
    const char* name;
    bool polling, overview, detail;
    size_t polls;
  } cases[] = {
      {"board shown", true, true, false, 2},
      {"detail shown", true, false, true, 2},
      {"the board not polling", false, true, true, 0},
      {"neither shown", true, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the five seconds anew, so that time left over from the previous case does not add a
    // poll.
    window_->lastPollTime = engine::Time::time();
    Exchange();
    const size_t before = Sent(350000);
    for (int i = 0; i < 2; ++i) {
      // The main scene's board flags poll keeps the flag as the case has it.
      ScriptReply(430018, JsonCodec::Deserialize(c.polling ? R"({"option_a":"2"})" : R"({"option_a":"0"})"));
      // Set again in each round because a board flags reply taken in meanwhile writes to it as
      // well.
      board.active = c.polling;
      window_->overviewBackdrop->SetActive(c.overview);
      window_->detailBackdrop->SetActive(c.detail);
      // Half a second past the interval, so each of the two rounds makes exactly one poll due and
      // the expected total is 2.
      Advance(5.5f);
      Exchange();
    }
    ASSERT_EQ(Sent(350000) - before, c.polls);
    if (c.polls > 0) {
      EXPECT_NE(JsonCodec::Serialize(server_->CommandsOf(350000).back().params).find("7700000001"), std::string::npos)
          << "the model's 64-bit value goes out whole";
    }
  }
  board.active = false;
}

TEST_F(EntryBoardWindowTest, TheStatusReplyShowsTheBoardsNewsMarker) {
  ASSERT_TRUE(window_->newsMarkerClosed && window_->sidePanelOpen);
  // The marker under test is the one for the closed side panel, so the open panel is switched off
  // first.
  window_->sidePanelOpen->SetActive(false);
  // The 0 comes after the 1, so the marker must also disappear and cannot just be left as it was.
  for (const int marker : {1, 0}) {
    SCOPED_TRACE(marker);
    ScriptReply(350000, JsonCodec::Deserialize(R"({"buff_counter4":)" + std::to_string(marker) + "}"));
    const size_t before = Sent(350000);
    ServerApi::RequestBuffState(0, 0);
    // Waits until this command has arrived at the server; the exchange after it takes in the
    // scripted reply before the marker is read.
    ASSERT_TRUE(PumpUntil([&] { return Sent(350000) > before; }));
    Exchange();
    EXPECT_EQ(window_->newsMarkerClosed->activeSelf(), marker == 1);
  }
}

// The slots and the commander panel show pictures from the icon bundle:
// entry 8 has three slots; commander 11 in variant 2 is of rank 4,
// commander 12 (default variant) of rank 7.
class EntryBoardSlotPicturesTest : public EntryBoardWindowTest {
 protected:
  // Builds the level row, the area, two commander variants and an icon bundle. All of them must
  // exist before the window opens, since the content is read anew from what is written here.
  void BeforeOpen() override {
    std::vector<std::string> level(18, "0");
    level[0] = "8";
    // Cell 14 is the cost that TryEnterEntry reads as column14 and that the commander panel shows
    // as 250.
    level[14] = "250";
    level[15] = "3";
    const std::vector<std::string> area = {"101", "0", "", "8", "0", "0"};
    // The lambda fills the four cells that differ: the variant, the commander id, the picture's
    // name and the mark. The remaining cells are the same for both rows.
    const auto variant = [](const char* v, const char* commander, const char* image, const char* mark) {
      return std::vector<std::string>{v, commander, "model", image, "", "0", "0", mark, "0", "", "", "", "", "0"};
    };
    ReadContentAnew();
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kEntryLevelTables[0]), {level}),
                     TablePacker::Pack(std::string(ResourceNames::kEntrySetTable), {area}),
                     TablePacker::Pack(std::string(ResourceNames::kCommanderVariantTable),
                                       {variant("2", "11", "cmdr_11_b", "1"), variant("0", "12", "cmdr_12", "0")})});
    // One single pixel stands behind all the pictures. The tests compare texture names, so the
    // content of the images does not matter.
    engine::Texture2D pixel(1, 1);
    const std::string png = pixel.EncodeToPNG();
    engine::AssetBundleWriter icons;
    for (const char* name : {"cmdr_11_b", "cmdr_12", "num_4", "num_7", "board_slot_empty"}) icons.AddTexture(name, png);
    icons.AddTextAsset("1|icons", "");
    icons.SetMainAsset("1|icons");
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[2]);
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, icons.ToBytes()));
    PlayerStateModel::Instance().boardTier = 1;
  }
  // Follows the label to its quad, renderer, material and texture, and gives "-" as soon as one of
  // them is missing. A label without a picture can therefore be compared like the others.
  static std::string Picture(const Label2D* label) {
    const Quad2D* quad = label != nullptr ? label->imageQuad.Get() : nullptr;
    engine::Renderer* renderer = quad != nullptr ? quad->GetRenderer() : nullptr;
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    const auto texture = material != nullptr ? material->mainTexture() : nullptr;
    return texture != nullptr ? texture->name() : "-";
  }
  // Per slot: "off", or its picture, then its rank icon or "-" when hidden,
  // with "+free" when the free mark shows.
  std::vector<std::string> Slots() const {
    std::vector<std::string> out;
    for (size_t j = 0; j < window_->slotObjects.size(); ++j) {
      // An inactive slot is reported without looking at its picture, which may still be an old
      // one.
      if (!window_->slotObjects[j]->activeSelf()) {
        out.emplace_back("off");
        continue;
      }
      const Label2D* rank = window_->slotRankIcons[j].Get();
      out.push_back(Picture(window_->slotPictures[j].Get()) + " " + (rank->IsVisible() ? Picture(rank) : "-") +
                    (window_->slotElementB[j]->IsVisible() ? "+free" : ""));
    }
    return out;
  }
};

TEST_F(EntryBoardSlotPicturesTest, SlotsShowTheStationedCommandersThenEmptySlotsUpToTheLevelsCount) {
  // The detail has six slot objects although the level uses three, so the unused ones must be
  // switched off.
  ASSERT_EQ(window_->slotObjects.size(), static_cast<size_t>(EntryBoardWindow::kDetailSlots));
  const std::string off = "off";
  // In a commander's six numbers the first is the id, the third the rank and the fifth the
  // variant: {11, 1, 4, 0, 2, 0} is commander 11 with rank 4 in variant 2. Stationed commanders
  // are all shown, even four of them for three slots. Variant 9 has no row, so that slot holds the
  // empty picture while its rank icon still shows 4.
  const struct {
    const char* name;
    std::vector<std::array<int32_t, 6>> commanders;
    std::vector<std::string> slots;
  } cases[] = {
      {"none", {}, {"board_slot_empty -", "board_slot_empty -", "board_slot_empty -", off, off, off}},
      {"two of three",
       {{11, 1, 4, 0, 2, 0}, {12, 1, 7, 0, 0, 0}},
       {"cmdr_11_b num_4", "cmdr_12 num_7", "board_slot_empty -", off, off, off}},
      {"more than the slots",
       {{12, 1, 7, 0, 0, 0}, {12, 1, 7, 0, 0, 0}, {12, 1, 7, 0, 0, 0}, {11, 1, 4, 0, 2, 0}},
       {"cmdr_12 num_7", "cmdr_12 num_7", "cmdr_12 num_7", "cmdr_11_b num_4", off, off}},
      {"a variant without a row keeps the last picture", {{11, 1, 4, 0, 9, 0}},
       {"board_slot_empty num_4", "board_slot_empty -", "board_slot_empty -", off, off, off}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddEntry(8, 1, 0).commanders = c.commanders;
    Fill(8);
    EXPECT_EQ(Slots(), c.slots);
  }
}

// A notice's slot shows its commander's picture and rank from the
// commander's record; a later notice's empty slot shows the empty picture.
TEST_F(EntryBoardSlotPicturesTest, ANoticeSlotShowsItsCommandersPictureAndRank) {
  // A notice takes the picture from the player's record of the commander, so the record must be
  // the one made here.
  ProgressRecordManager::Instance().Reset();
  auto record = AddCommander(11, ProgressRecord::kStateAvailable);
  record->variant = 2;
  // Counter B holds the rank, hence "num_4" in the expected slot.
  record->SetCounterB(4);
  PlayerStateModel& board = PlayerStateModel::Instance();
  AddEntry(8, -1, 0);
  // In the commander pair the second number is the new growth value, 30, which is written into
  // counter A. The 5 in the gains is the increase.
  board.notices.push_back({.entryId = 8, .count = 1, .gains = {{11, 5}}, .otherName = "", .commanders = {{11, 30}}});
  // This notice names no commander, so its slots must lose the picture and the rank that the first
  // one left in them.
  board.notices.push_back({.entryId = 8, .count = 1, .gains = {}, .otherName = "", .commanders = {}});
  const auto slots = [&] {
    std::vector<std::string> out;
    for (size_t i = 0; i < window_->noticeSlotObjects.size(); ++i) {
      if (!window_->noticeSlotObjects[i]->activeSelf()) {
        out.emplace_back("off");
        continue;
      }
      const Label2D* rank = window_->noticeSlotRankIcons[i].Get();
      out.push_back(Picture(window_->noticeSlotPictures[i].Get()) + " " + (rank->IsVisible() ? Picture(rank) : "-"));
    }
    return out;
  };
  ASSERT_TRUE(window_->ShowNextNotice());
  // The entry's level has three slots.
  EXPECT_EQ(slots(), (std::vector<std::string>{"cmdr_11_b num_4", "board_slot_empty -", "board_slot_empty -", "off"}));
  EXPECT_EQ(record->GetCounterA(), 30) << "the notice writes the new growth value";
  // Closing the first notice shows the second, so the same slot objects are filled a second time.
  Tap(window_->noticeOkButton.Get());
  EXPECT_EQ(slots(),
            (std::vector<std::string>{"board_slot_empty -", "board_slot_empty -", "board_slot_empty -", "off"}));
}

TEST_F(EntryBoardSlotPicturesTest, ThePanelShowsTheDefenderOfAHeldEntryOnly) {
  // A guest has one number more at the front than a stationed commander: 99 comes first, then the
  // id 11, and further on the rank 4 and the variant 2.
  AddEntry(8, 1, 0).guest = std::array<int32_t, 6>{99, 11, 1, 4, 0, 2};
  Fill(8);
  EXPECT_EQ(Picture(window_->commanderPicture.Get()), "cmdr_11_b");
  ASSERT_TRUE(window_->commanderRankIcon->IsVisible());
  EXPECT_EQ(Picture(window_->commanderRankIcon.Get()), "num_4");
  // The guest's data are the same and only the side changes to -1, so the empty picture is due to
  // the side and not to missing data.
  AddEntry(8, -1, 0).guest = std::array<int32_t, 6>{99, 11, 1, 4, 0, 2};
  Fill(8);
  EXPECT_EQ(Picture(window_->commanderPicture.Get()), "board_slot_empty") << "a free entry has no defender";
  EXPECT_FALSE(window_->commanderRankIcon->IsVisible());
  // A commander picked for the own entry shows in its own variant.
  ProgressRecordManager::Instance().Reset();
  // The rank and the picture now come from the player's own record and no longer from the entry's
  // guest.
  AddCommander(11, ProgressRecord::kStateAvailable)->variant = 2;
  window_->ShowCommanderPanel(11);
  EXPECT_EQ(Picture(window_->commanderPicture.Get()), "cmdr_11_b");
  EXPECT_TRUE(window_->commanderRankIcon->IsVisible());
  EXPECT_TRUE(window_->commanderPanel->activeSelf());
  EXPECT_FALSE(window_->commanderPanelAlt->activeSelf()) << "a picked commander makes no offer";
  EXPECT_FALSE(window_->commanderPlaceholder->IsVisible());
  // The id 0 stands for no commander and brings the placeholder back.
  window_->ShowCommanderPanel(0);
  EXPECT_EQ(Picture(window_->commanderPicture.Get()), "board_slot_empty");
  EXPECT_FALSE(window_->commanderRankIcon->IsVisible());
  EXPECT_TRUE(window_->commanderPlaceholder->IsVisible());
  ProgressRecordManager::Instance().Reset();
}

TEST_F(EntryBoardSlotPicturesTest, ThePanelAndTheBattleButtonsFollowTheEntrysSideAndTheBoardsState) {
  // The player's side is 2.
  constexpr int32_t kOwnSide = 2;
  // Read from the session, so that the case "the player's" matches the id the window compares
  // with.
  const std::string self = AccountSession::Instance().GetUserId();
  // The amount expected in the premium label; the resource is static and goes back to 0 at the
  // end.
  MainSceneController::SetPremiumResource(900);
  // The panel's parts in one line: "panel", "offer", "frame", "rank",
  // "placeholder" for each shown, then the picture; and each battle button
  // as "-" hidden, "off" disabled or the entry id it carries.
  const auto panel = [this] {
    std::string out;
    const auto part = [&out](bool shown, const char* name) {
      if (shown) out += std::string(name) + " ";
    };
    part(window_->commanderPanel->activeSelf(), "panel");
    part(window_->commanderPanelAlt->activeSelf(), "offer");
    part(window_->commanderFrame->IsVisible(), "frame");
    part(window_->commanderRankIcon->IsVisible(), "rank");
    part(window_->commanderPlaceholder->IsVisible(), "placeholder");
    return out + Picture(window_->commanderPicture.Get());
  };
  // Hidden is tested before disabled, so "off" means a button that is visible but cannot be
  // pressed.
  const auto button = [](const Button2D* b) -> std::string {
    if (!b->IsVisible()) return "-";
    if (!b->IsEnabled()) return "off";
    return std::to_string(b->GetData<int32_t>(EntryBoardWindow::kEntryIdKey));
  };
  using S = BoardState;
  // The player's own side hides both battle buttons and shows the offer while the battle runs.
  // Once the board has ended, the buttons are shown but disabled, whoever holds the entry, and the
  // offer is gone. In the sides phase only the direct battle stays open. A defender fills the
  // panel; another side's entry without one leaves only the placeholder.
  const struct {
    const char* name;
    BoardState state;
    int32_t side;
    std::string holder;
    bool defender;
    std::string panel;
    std::string attack;
    std::string direct;
  } cases[] = {
      {"free", S::Battle, -1, "", false, "placeholder board_slot_empty", "8", "8"},
      {"free in the sides phase", S::Sides, -1, "", false, "placeholder board_slot_empty", "off", "8"},
      {"another side's, no defender", S::Battle, 1, "u7", false, "placeholder board_slot_empty", "8", "8"},
      {"another side's, defended", S::Battle, 1, "u7", true, "panel frame rank cmdr_11_b", "8", "8"},
      {"own side's, another holder", S::Battle, kOwnSide, "u7", false, "panel offer frame placeholder board_slot_empty", "-", "-"},
      {"own side's, the player's", S::Battle, kOwnSide, self, false, "panel offer frame placeholder board_slot_empty", "-", "-"},
      {"own side's, board ended", S::SwitchesWithSide, kOwnSide, "u7", false, "panel placeholder board_slot_empty", "off", "off"},
      {"another side's, board ended", S::SwitchesWithSide, 1, "u7", true, "panel frame rank cmdr_11_b", "off", "off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.state = c.state;
    board.ownSlot = kOwnSide;
    // The entry is replaced in each round, so a guest from an earlier case does not appear in this
    // one.
    BoardEntry& entry = AddEntry(8, c.side, 0);
    entry.ownerUserId = c.holder;
    if (c.defender) {
      entry.guest = std::array<int32_t, 6>{99, 11, 1, 4, 0, 2};
      entry.guestName = "Vera";
    }
    Fill(8);
    EXPECT_EQ(panel(), c.panel);
    EXPECT_EQ(button(window_->detailElementD.Get()), c.attack);
    EXPECT_EQ(button(window_->detailElementF.Get()), c.direct);
    if (c.defender) {
      EXPECT_EQ(window_->hintLabel->GetText(), "Vera defends");
    }
    if (c.side == kOwnSide && c.state == BoardState::Battle) {
      EXPECT_EQ(window_->commanderCostLabel->GetText(), "250");
      EXPECT_EQ(window_->premiumAmountLabel->GetText(), "900");
      // Another holder's place may be taken; the player's own holding may not.
      EXPECT_EQ(window_->commanderActionButton->IsEnabled(), c.holder != self);
    }
  }
  MainSceneController::SetPremiumResource(0);
}

// The attack button carries the entry and the stationed commanders' growth
// sums; a touch on it runs the attack's checks on them.
TEST_F(EntryBoardSlotPicturesTest, TheAttackButtonCarriesAFreeEntrysGrowthSums) {
  PlayerStateModel::Instance().state = BoardState::Battle;
  AddEntry(8, -1, 0);
  Fill(8);
  Button2D* attack = window_->detailElementD.Get();
  EXPECT_EQ(attack->GetData<int32_t>(EntryBoardWindow::kEntryIdKey), 8);
  // No commander is stationed on the free entry, so the sum is 0, but the key must still be set
  // for the touch handler to read.
  EXPECT_EQ(attack->GetData<float>(EntryBoardWindow::kAmountAKey), 0.0f);
  // No commander is free for the entry's three slots: the first refusal
  // past the timers.
  ProgressRecordManager::Instance().Reset();
  boxes().clear();
  Tap(attack);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Need 3, have 0");
}

TEST_F(EntryBoardSlotPicturesTest, TheChosenEntryStartsWithFreeSlotsThatTheChoiceFills) {
  ProgressRecordManager::Instance().Reset();
  AddCommander(11, ProgressRecord::kStateAvailable)->variant = 2;
  AddCommander(12, ProgressRecord::kStateAvailable);
  // Commander 12 is stationed here, yet the expected slots are all free: once the entry is chosen,
  // they show the group being picked and not the garrison on record.
  AddEntry(8, 1, 0).commanders = {{12, 1, 7, 0, 0, 0}};
  PlayerStateModel::Instance().commitEntryId = 8;
  window_->ShowEntryDetail(8);
  const std::string off = "off";
  // The form that Slots gives a slot with the empty picture, a hidden rank and a visible free
  // mark.
  const std::string free = "board_slot_empty -+free";
  EXPECT_EQ(Slots(), (std::vector<std::string>{free, free, free, off, off, off}));
  EXPECT_FALSE(window_->detailElementD->IsVisible());
  EXPECT_FALSE(window_->commanderPanel->activeSelf());
  ASSERT_TRUE(window_->ToggleGarrison(11));
  // Ten characters cover the picture's name and the blank after it. The rank and the mark that
  // follow are left open.
  EXPECT_EQ(Slots()[0].substr(0, 10), "cmdr_11_b ") << "the chosen commander's variant";
  // After the first choice the slots still empty no longer carry the free mark.
  EXPECT_EQ(Slots()[1], "board_slot_empty -");
  // Ends the choice, since a chosen entry keeps the detail from being filled with another one.
  PlayerStateModel::Instance().commitEntryId = -1;
  ProgressRecordManager::Instance().Reset();
}

// The board over the base with its display open.
class EntryBoardOverHudTest : public EntryBoardWindowTest {
 protected:
  // The base's display is opened before the board, so the board's opening has something to
  // suspend. The assignment window is only registered here and is opened later by the test.
  void BeforeOpen() override {
    MainHudWindow::RegisterWindow();
    EntryAssignWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
  }
  MainHudWindow* hud_ = nullptr;
};

// The board takes the screen: the base's display waits under it, a
// commander assignment closing over the board leaves it so, and the board's
// close button gives it back with the base.
TEST_F(EntryBoardOverHudTest, TheDisplayWaitsUnderTheBoardUntilItCloses) {
  ASSERT_NE(hud_, nullptr);
  // Suspended and not closed: the display keeps its window and can be given back without opening
  // it anew.
  EXPECT_EQ(hud_->state(), Screen2DHandler::kSuspended);
  EXPECT_FALSE(hud_->IsShown());

  auto* assign = OpenWindow<EntryAssignWindow>();
  ASSERT_NE(assign, nullptr);
  assign->Close();
  Frame(0.25f);
  // A window that closes above the board must not wake the display while the board still takes the
  // screen.
  EXPECT_EQ(hud_->state(), Screen2DHandler::kSuspended) << "the board is still open";

  Tap(window_->closeButton.Get());
  EXPECT_FALSE(window_->IsOpen());
  // The close button leads through the window's own close, and the display returns to the open
  // state without a further frame from the test.
  EXPECT_EQ(hud_->state(), Screen2DHandler::kOpen);
  EXPECT_TRUE(hud_->IsShown());
}

// The detail opens with the board's opening clip; the timed store closed
// over the board (not by its back) plays the closing clip, unless a chosen
// entry holds the board; its back shows the detail again instead.
TEST_F(EntryBoardWindowTest, TheTimedStoresCloseOverTheBoardPlaysTheDetailsClosingClip) {
  AddEntry(7, 1, 0);
  TimedListWindow::RegisterWindow();
  // The second clip of each pair is expected, the one DetailClip takes for a device generation
  // other than 39.
  const std::string open(EntryBoardWindow::kDetailOpenClips[1]);
  const std::string close(EntryBoardWindow::kDetailCloseClips[1]);
  // A chosen entry above 0 makes PlayCloseAnimation return at once, so the opening clip's name
  // stays. The back also keeps it, as it shows the detail again instead of closing it.
  const struct {
    const char* name;
    bool back;
    int32_t chosen;
    std::string clip;
  } cases[] = {
      {"closed", false, -1, close},
      {"closed while an entry is chosen", false, 7, open},
      {"back", true, -1, open},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the own entry is shown, because a chosen entry left from the round before
    // would block the filling of the detail.
    PlayerStateModel::Instance().commitEntryId = -1;
    PlayerStateModel::Instance().singleEntryId = 7;
    window_->ShowOwnEntry();
    ASSERT_NE(window_->boardAnimation.Get(), nullptr);
    EXPECT_EQ(window_->boardAnimation->GetCurrentClipName(), open);
    // Stops the opening clip, but its name remains the current one until another clip is played;
    // that is what the comparison below rests on.
    window_->boardAnimation->Stop();
    // Set only after the detail has been opened, so the choice affects the closing and not the
    // opening.
    PlayerStateModel::Instance().commitEntryId = c.chosen;
    window_->restorePending = true;
    TimedListWindow* store = WindowManager::Instance().GetOrCreate<TimedListWindow>();
    ASSERT_NE(store, nullptr);
    store->Open();
    // Set after Open and right before the close, which reads it to choose between showing the view
    // again and playing the closing clip.
    store->returnToBoardView = c.back;
    store->Close();
    EXPECT_EQ(window_->boardAnimation->GetCurrentClipName(), c.clip);
    EXPECT_EQ(window_->restorePending, !c.back) << "only the back restores the view";
  }
}

}  // namespace
}  // namespace game
