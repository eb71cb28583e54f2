// The base layout editor on its own prefab, opened directly as the screens
// tour does, against the fake game server through the real transport: the
// edit camera's zoom, the storage list, the close and its restore, the slot
// actions and their refusals, and the scenery row's prices and choices.

#include "game/screens/base_layout/BaseLayoutWindow.h"

#include "game/api/ServerApiCalls.h"

#include "game/json/JsonCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/log/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include "engine/io/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/media/Camera.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/base/ResourceBuilding.h"
#include "game/models/ModeSlotModel.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/base/BaseLayoutLoadRequest.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "game/base/presentation/BaseGridLines.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/models/BaseLayout.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/models/SlotEntryModel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

constexpr float kNormalSize = 10.0f;

Building* Find(int32_t id) { return BaseView::Instance().FindBuildingById(id); }
GridPoint CellOf(int32_t id) { return Find(id)->GetCell(); }
ModeSlotModel& Model() { return ModeSlotModel::Instance(); }

template <class T>
void Tap(T* element) {
  ASSERT_NE(element, nullptr);
  element->OnTouchBegan(0.0f, 0.0f);
  element->OnTouchEnded(0.0f, 0.0f);
}

std::string PartText(Element2D* row, size_t part) {
  auto* item = dynamic_cast<ListItem2D*>(row);
  if (item == nullptr || part >= item->parts.size()) return "?";
  const auto* label = item->parts[part]->GetComponent<Label2D>();
  return label != nullptr ? label->GetText() : "?";
}

bool PartShown(Element2D* row, size_t part) {
  auto* item = dynamic_cast<ListItem2D*>(row);
  return item != nullptr && part < item->parts.size() && item->parts[part]->GetComponent<Element2D>()->IsVisible();
}

// The base: main building 1 (4x4) at (10, 10), producers 2 and 5 (type 2,
// level 1, 3x3) at (20, 20) and (26, 20), wall 3 (level 2) at (30, 30).
// With screenRoot, the kit root's camera looks onto the screen, for
// touches on the window's own elements.
template <bool screenRoot>
class BaseLayoutWindowFixture : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    SlotEntryModel::Instance().Reset();
    ClientSettings::Instance().SetActiveLayout(1);
    std::vector<std::string> texts(5000);
    for (int32_t id : {BaseLayoutWindow::kNoticeTitleText, BaseLayoutWindow::kLockedText,
                       BaseLayoutWindow::kIncompleteText, BaseLayoutWindow::kEmptySlotText,
                       BaseLayoutWindow::kNothingToSaveText, BaseLayoutWindow::kWarTitleText,
                       BaseLayoutWindow::kWarUnavailableText, BaseLayoutWindow::kCloseTitleText,
                       BaseLayoutWindow::kCloseText, BaseLayoutWindow::kUnlockTitleText,
                       BaseLayoutWindow::kPremiumTitleText, BaseLayoutWindow::kPremiumText,
                       BaseLayoutWindow::kSceneryBuyTitleText}) {
      texts[static_cast<size_t>(id)] = "t" + std::to_string(id);
    }
    texts[BaseLayoutWindow::kUnlockOrderText] = "first {0}";
    texts[BaseLayoutWindow::kUnlockText] = "{0} for {1}";
    texts[BaseLayoutWindow::kSceneryBuyText] = "{0} for {1}";
    texts[BaseLayoutWindow::kLevelText] = "Lv ";
    texts[BaseLayoutWindow::kCopyTitleText] = "t4781";
    texts[BaseLayoutWindow::kCopyAskText] = "{0} onto {1}";
    texts[BaseLayoutWindow::kCopyDoneText] = "copied to {0}";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20","3|8|2|30|30","5|2|1|26|20"])");
    ASSERT_EQ(BaseView::Instance().GetBuildings().size(), 4u);

    KitMaterials::RegisterDefaults();
    MakeInterfaceRoot();
    engine::GameObject* world = engine::GameObject::Create("WorldCamera");
    engine::Camera* camera = world->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kNormalSize);
    SceneRefs::mainCamera = engine::Ref<engine::Camera>(camera);
    BaseLayoutWindow::RegisterWindow();
    SelectionPanelWindow::RegisterWindow();
    SetWallet(5000, 5000, 5000, 5000);
  }
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    SlotEntryModel::Instance().Reset();
    SlotEntryModel::Instance().pricePercent = 0;
    BaseViewTest::TearDown();
  }
  // The kit's root, its camera standing nowhere in particular (or looking
  // onto the screen).
  static void MakeInterfaceRoot() {
    if constexpr (screenRoot) {
      testing::MakeRoot();
      return;
    }
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->SetActive(false);
    root->AddComponent<engine::AudioSource>();
    root->AddComponent<VeskerUI>()->interfaceCamera = root->AddComponent<engine::Camera>();
    root->SetActive(true);
  }

  static BaseLayoutWindow* Window() { return WindowManager::Instance().Get<BaseLayoutWindow>(); }
  // A camera looking straight down on the map, the ground it hits and the
  // scene's touch controller.
  static BattleInputController* SetUpTouch() {
    engine::Camera* camera = SceneRefs::mainCamera.Get();
    camera->transform()->SetPosition({25, 30, 25});
    camera->transform()->SetRotation(engine::Quaternion::Euler({90, 0, 0}));
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::PlaneCollider>();
    ground->SetLayer(9);
    SceneRefs::groundLayerMask = 1 << 9;
    auto* input = SceneRefs::sceneController->gameObject()->AddComponent<BattleInputController>();
    SceneRefs::inputController = engine::Ref<BattleInputController>(input);
    return input;
  }
  // The first storage row pressed low on the screen (nothing leaves storage
  // yet), then the finger slid up onto the ground point.
  void SlideOutOfStorage(BaseLayoutWindow& window, const engine::Vector3& ground) {
    Label2D* ids = dynamic_cast<ListItem2D*>(window.buildingList->GetItem(0))
                       ->parts[BaseLayoutWindow::kIdsPart]->GetComponent<Label2D>();
    ASSERT_NE(ids, nullptr);
    const engine::Vector3 target = SceneRefs::mainCamera->WorldToScreenPoint(ground);
    engine::InputDriver::BeginTouch(0, {target.x, 0.1f * static_cast<float>(engine::Screen::height())});
    ids->Raise(UiEventKind::Press);
    Frame(1.0f / 30.0f);
    EXPECT_TRUE(window.dragPending);
    EXPECT_FALSE(window.holdingStored);
    engine::InputDriver::MoveTouch(0, {target.x, target.y});
    Frame(1.0f / 30.0f);
  }
  // The placement panel's confirm on the held building, the finger lifted.
  void ConfirmHeld(Building& held) {
    auto* panel = WindowManager::Instance().GetOrCreate<SelectionPanelWindow>();
    ASSERT_NE(panel, nullptr);
    panel->SetTarget(held.gameObject());
    panel->Open();
    Tap(panel->confirmButton.Get());
    engine::InputDriver::EndTouch(0);
    Frame(1.0f / 30.0f);
    Exchange();
  }
  // Opened, zoomed in and editing (the slot view), with what the opening
  // asked answered: a late answer would overwrite the test's own lists.
  BaseLayoutWindow* OpenEditing() {
    auto* window = OpenWindow<BaseLayoutWindow>();
    EXPECT_NE(window, nullptr);
    Advance(3.0f);
    EXPECT_TRUE(Flush());
    return window;
  }
  // The first button of the two-button box on top.
  static void ConfirmTopBox() {
    MessageBoxPopup* box = nullptr;
    for (MessageBoxPopup* b : engine::GameObject::FindObjectsOfType<MessageBoxPopup>()) {
      if (b->IsOpen() && b->firstButton) box = b;
    }
    ASSERT_NE(box, nullptr);
    box->firstButton->Raise(UiEventKind::Click);
  }
  std::string LastBoxText() {
    auto& shown = boxes();
    return shown.empty() ? std::string() : shown.back().text;
  }
  std::string LastBoxTitle() {
    auto& shown = boxes();
    return shown.empty() ? std::string() : shown.back().title;
  }
};
using BaseLayoutWindowTest = BaseLayoutWindowFixture<false>;

// The base's cell lines show while the layout is edited.
TEST_F(BaseLayoutWindowTest, TheCameraZoomsInThenEditingBeginsAndTheCloseZoomsOutBeforeClosing) {
  engine::GameObject* lines = engine::GameObject::Create(std::string(SceneRefs::kGridLinesName));
  lines->AddComponent<engine::MeshFilter>();
  lines->AddComponent<engine::MeshRenderer>();
  SceneRefs::gridLines = lines->AddComponent<BaseGridLines>();
  lines->SetActive(false);
  BaseLayoutWindow* window = OpenWindow<BaseLayoutWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(lines->activeSelf());
  ASSERT_TRUE(window->editCamera);
  EXPECT_FLOAT_EQ(window->cameraSizeCurrent, kNormalSize);
  EXPECT_FALSE(window->content->IsVisible()) << "hidden while the camera zooms";
  // f = max(0.01, 1 - S/N), S -= dt * N * 8 * f with dt = 0.25.
  for (float expected : {9.8f, 9.4f, 8.2f, 4.6f, 1.0f}) {
    Frame(0.25f);
    EXPECT_NEAR(window->cameraSizeCurrent, expected, 1e-4f);
  }
  EXPECT_FALSE(window->editCamera->enabled());
  Frame(0.25f);
  EXPECT_FALSE(window->content->IsVisible()) << "0.3 s after size 1";
  Frame(0.25f);
  EXPECT_TRUE(window->content->IsVisible());
  EXPECT_TRUE(ClientSettings::Instance().layoutEditing);

  Tap(window->closeButton.Get());
  EXPECT_TRUE(window->closing);
  // Linear: 1 + 0.25 * N * 1.2 a frame, capped at N, then closed 0.2 s later.
  for (float expected : {4.0f, 7.0f, 10.0f}) {
    Frame(0.25f);
    EXPECT_NEAR(window->cameraSizeCurrent, expected, 1e-4f);
  }
  EXPECT_TRUE(window->IsOpen());
  Frame(0.25f);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_FALSE(ClientSettings::Instance().layoutEditing);
  EXPECT_FALSE(lines->activeSelf());
}

// Closing while a war slot (6 to 8) was activated last clears the war
// page's flag; a home slot leaves it.
TEST_F(BaseLayoutWindowTest, TheCloseClearsTheWarPageFlagOnlyAfterAWarSlot) {
  struct Case {
    int32_t activeSlot;
    bool flagAfter;
  };
  for (const Case c : {Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.activeSlot);
    ClientSettings::Instance().SetActiveLayout(c.activeSlot);
    BaseLayoutWindow* window = OpenWindow<BaseLayoutWindow>();
    ASSERT_NE(window, nullptr);
    ModeSlotModel::Instance().warPageFlag = true;
    window->Close(false);
    EXPECT_EQ(ModeSlotModel::Instance().warPageFlag, c.flagAfter);
  }
  ClientSettings::Instance().SetActiveLayout(1);
}

// An editor closed before its edit began (its side panel parked) shows
// the panel where it belongs once opened again and editing.
TEST_F(BaseLayoutWindowTest, TheSidePanelComesBackAfterAnEditorClosedWhileItWasParked) {
  BaseLayoutWindow* window = OpenWindow<BaseLayoutWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->sidePanelContent);
  const engine::Vector3 home = window->sidePanelHomePosition;
  window->Close();
  ASSERT_FALSE(window->IsOpen());
  window->Open();
  window->ShowSlotControls();
  EXPECT_EQ(window->sidePanelContent->transform()->localPosition(), home);
  window->Close();
}

// The edited slot's badge answers a tap with its own press clip, played on
// real time so that it also moves while the game's time is stopped.
TEST_F(BaseLayoutWindowTest, TheSlotBadgePlaysItsPressClipWhenTapped) {
  BaseLayoutWindow* window = OpenEditing();
  ASSERT_TRUE(window->slotBadgeButton);
  auto* press = window->slotBadgeButton->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  ASSERT_NE(press, nullptr);
  EXPECT_FALSE(press->IsPlaying());
  Tap(window->slotBadgeButton.Get());
  EXPECT_TRUE(press->IsPlaying());
  EXPECT_EQ(press->GetCurrentClipName(), "press");
  EXPECT_TRUE(window->IsOpen()) << "the badge runs nothing else";
}

TEST_F(BaseLayoutWindowTest, BuildingsOfOneTypeAndLevelShareAStorageRowAndLeaveItOneByOne) {
  BaseLayoutWindow* window = OpenEditing();
  window->StoreBuilding(*Find(2));
  window->StoreBuilding(*Find(5));
  window->StoreBuilding(*Find(3));
  ListView2D& list = *window->buildingList;
  ASSERT_EQ(list.GetItemCount(), 2);
  Element2D* shared = list.GetItem(0);
  EXPECT_EQ(PartText(shared, BaseLayoutWindow::kIdsPart), "2_5");
  EXPECT_EQ(PartText(shared, BaseLayoutWindow::kCountPart), "x2");
  EXPECT_EQ(PartText(shared, BaseLayoutWindow::kLevelPart), "Lv 1");
  EXPECT_EQ(window->storedIds, (std::vector<int32_t>{2, 5, 3}));
  EXPECT_EQ(window->storedKind8Ids, (std::vector<int32_t>{3}));
  EXPECT_GT(CellOf(2).x, BaseLayout::Instance().width) << "in the storage strip";
  EXPECT_FALSE(window->saveButton->IsVisible());
  EXPECT_TRUE(window->saveIncompleteButton->IsVisible());
  EXPECT_FALSE(window->saveIncompleteButton->IsEnabled()) << "the edited slot is the one activated last";

  // Taking the first one out leaves the second in the row.
  window->listIndex = 0;
  window->touchedBuildingId = 2;
  window->OnStoredBuildingTakenOut();
  EXPECT_EQ(PartText(list.GetItem(0), BaseLayoutWindow::kIdsPart), "5");
  EXPECT_EQ(PartText(list.GetItem(0), BaseLayoutWindow::kCountPart), "x1");
  for (auto [index, id] : std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {0, 3}}) {
    window->listIndex = index;
    window->touchedBuildingId = id;
    window->OnStoredBuildingTakenOut();
  }
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_TRUE(window->saveButton->IsVisible());
  EXPECT_TRUE(window->saveButton->IsEnabled());
  EXPECT_TRUE(window->completeHintA->IsVisible());
}

TEST_F(BaseLayoutWindowTest, AnUnchangedCloseLeavesEveryBuildingAndAChangedOneAsksFirst) {
  const std::vector<GridPoint> before{CellOf(1), CellOf(2), CellOf(3), CellOf(5)};
  BaseLayoutWindow* window = OpenEditing();
  Tap(window->closeButton.Get());
  Advance(2.0f);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ((std::vector<GridPoint>{CellOf(1), CellOf(2), CellOf(3), CellOf(5)}), before);

  window = OpenEditing();
  window->StoreBuilding(*Find(2));
  Tap(window->closeButton.Get());
  EXPECT_EQ(LastBoxTitle(), "t1994");
  EXPECT_EQ(LastBoxText(), "t2017");
  EXPECT_FALSE(window->closing);
  boxes().back().onButton();
  EXPECT_TRUE(window->IsOpen()) << "the second button only closes the box";
  Tap(window->closeNowButton.Get());
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(CellOf(2), before[1]) << "the stored building is back on its cell";

  // The next edit starts afresh: no stored rows, nothing to discard.
  window = OpenEditing();
  EXPECT_EQ(window->buildingList->GetItemCount(), 0);
  Tap(window->closeButton.Get());
  EXPECT_TRUE(window->closing) << "no question";
}

// The close starts a producer's display over from what it has made (the
// stamp kept, nothing waiting lost, ready again), and a
// building whose work went on through a move goes back to its work.
TEST_F(BaseLayoutWindowTest, TheCloseRestartsProducersWithoutLosingTheirAmountAndResumesMovedWork) {
  auto* producer = dynamic_cast<ResourceBuilding*>(Make(40, 10, 1, Building::kStateIdle, {35, 35}));
  ASSERT_NE(producer, nullptr);
  const int64_t stamp = GameClock::NowMilliseconds() - 2 * 3600 * 1000;
  producer->SetProductionStart(stamp);
  Building* moved = Make(41, 2, 1, Building::kStateMovingWhileWorking, {40, 10});
  ASSERT_NE(moved, nullptr);
  BaseLayoutWindow* window = OpenEditing();
  producer->ready = false;
  producer->storedAmount = 0;
  Tap(window->closeButton.Get());
  Advance(2.0f);
  ASSERT_FALSE(window->IsOpen());
  EXPECT_EQ(producer->GetCollectState()->collectStartMs, stamp) << "the collection stamp is kept";
  EXPECT_TRUE(producer->ready);
  EXPECT_EQ(producer->storedAmount, 5000) << "two hours at 3600 an hour, up to the capacity";
  EXPECT_EQ(moved->GetState(), Building::kStateWorking);
}

TEST_F(BaseLayoutWindowTest, TheCloseRestoresAFootprintThatAnotherBuildingOverlapsAtAnyCell) {
  BaseLayoutWindow* window = OpenEditing();
  const GridPoint home = CellOf(2);
  window->StoreBuilding(*Find(2));
  // Building 5 moved onto (21, 21): inside 2's footprint but not on its corner cell.
  Building* other = Find(5);
  other->SetCell(21, 21);
  ASSERT_TRUE(BaseLayout::Instance().MoveBuilding(other, 21, 21, 3, 3));
  Tap(window->closeNowButton.Get());
  EXPECT_EQ(CellOf(2), home);
  const GridPoint moved = CellOf(5);
  EXPECT_LE(moved.x, BaseLayout::Instance().width) << "back on the map";
  const bool apart = moved.x >= home.x + 3 || moved.x + 3 <= home.x || moved.y >= home.y + 3 || moved.y + 3 <= home.y;
  EXPECT_TRUE(apart) << moved.x << "," << moved.y;
  EXPECT_EQ(BaseLayout::Instance().GetCell(home.x + 1, home.y + 1), 2);
}

TEST_F(BaseLayoutWindowTest, SlotTabsAndTheUseButtonRefuseWithTheirTexts) {
  BaseLayoutWindow* window = OpenEditing();
  ASSERT_EQ(window->editedSlot, 1);
  struct Case {
    const char* name;
    int32_t slot;
    bool marked;
    const char* text;
  } cases[] = {{"empty open slot", 2, false, "t3647"},
               {"locked slot", 3, false, "t3658"},
               {"marked slot, empty too", 2, true, "t3646"},
               {"marked locked slot", 3, true, "t3658"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->editedSlot = c.slot;
    ModeSlotModel::Instance().markers[static_cast<size_t>(c.slot - 1)] = c.marked;
    Tap(window->useSlotButton.Get());
    EXPECT_EQ(LastBoxText(), c.text);
    boxes().back().onButton();
    ModeSlotModel::Instance().markers[static_cast<size_t>(c.slot - 1)] = false;
  }

  // Slot 5 while 3 and 4 are locked: the order notice names 4.
  window->editedSlot = 2;
  Tap(window->slotTabs[4].Get());
  Frame(0.0f);
  EXPECT_EQ(TakeNotice(), "first 4");
  EXPECT_EQ(window->editedSlot, 2);
  EXPECT_TRUE(window->slotTabs[1]->IsOn());

  // Without a clan the war page is refused and the home page stays.
  Tap(window->warPageToggle.Get());
  EXPECT_EQ(LastBoxTitle(), "t4565");
  EXPECT_EQ(LastBoxText(), "t3656");
  EXPECT_FALSE(window->warPageToggle->IsOn());
  EXPECT_EQ(window->editContext, LayoutPage::Home);
}

TEST_F(BaseLayoutWindowTest, BuyingSlotSevenSendsItsPriceAndARefusalLocksItAgain) {
  BaseLayoutWindow* window = OpenEditing();
  ScriptReply(140032, JsonObject{});
  window->editedSlot = 1;
  Tap(window->slotTabs[6].Get());
  ASSERT_EQ(LastBoxTitle(), "t1998");
  EXPECT_EQ(LastBoxText(), "1000 for 7");
  window->OnUnlockSlotConfirmed(7);
  EXPECT_EQ(window->editedSlot, 1) << "the edited slot returns to the one chosen before";
  EXPECT_FALSE(Model().IsSlotLocked(7));
  Exchange();
  ASSERT_EQ(server_->CommandsOf(140032).size(), 1u);
  EXPECT_EQ(Params(140032), R"({"layout_number":7,"premium":1000})");
  EXPECT_FALSE(Model().IsSlotLocked(7));

  ScriptReply(140032, JsonObject{}, 5);
  window->OnUnlockSlotConfirmed(8);
  EXPECT_FALSE(Model().IsSlotLocked(8));
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(Model().IsSlotLocked(8)) << "refused: locked again";
}

TEST_F(BaseLayoutWindowTest, SavesSendNothingWithoutBuildingsAndAnIncompleteSaveOfTheActiveSlotWarns) {
  BaseLayoutWindow* window = OpenEditing();
  window->OnStoreAllClicked(UiEvent(UiEventKind::Click, window));
  EXPECT_EQ(window->storedIds.size(), 4u);
  window->OnSaveIncompleteClicked(UiEvent(UiEventKind::Click, window));
  EXPECT_EQ(TakeNotice(), "t3655");
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140047).empty());

  // One building back on the map; the slot is the one activated last.
  window->listIndex = 0;
  window->touchedBuildingId = 1;
  Building* main = Find(1);
  main->SetCell(10, 10);
  ASSERT_TRUE(BaseLayout::Instance().MoveBuilding(main, 10, 10, 4, 4));
  window->OnSaveIncompleteClicked(UiEvent(UiEventKind::Click, window));
  EXPECT_EQ(TakeNotice(), "t3646");
  EXPECT_TRUE(window->hasChanges);
  EXPECT_TRUE(Model().markers[0]);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(140047).size(), 1u);
  EXPECT_EQ(Params(140047), R"({"layout_number":1,"placements1":[{"building_id":1,"pos_x":10,"pos_y":10}]})");
}

// The copy panel offers only the filled slots other than the edited one
// that are open (the war slots not without a clan at war); a copy onto the
// home slot in use carries the fixed objects and puts the copy on the base.
TEST_F(BaseLayoutWindowTest, TheCopyPanelOffersFilledOpenSlotsAndACopyOntoTheSlotInUseTakesTheBase) {
  BaseLayoutWindow* window = OpenEditing();
  for (int32_t slot : {1, 2, 3, 6}) Model().CaptureSlot(slot);
  window->editedSlot = 2;
  Tap(window->copyButton.Get());
  ASSERT_TRUE(window->copyMode) << "a filled slot not in use copies at once";
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140031).empty());
  const struct {
    int32_t slot;
    bool offered;
    const char* why;
  } tabs[] = {{1, true, "filled and open"}, {2, false, "the edited slot"}, {3, false, "locked"},
              {4, false, "empty"},          {5, false, "empty"},           {6, false, "no clan war"},
              {7, false, "empty"},          {8, false, "empty"}};
  for (const auto& t : tabs) {
    EXPECT_EQ(window->copySlotTabs[static_cast<size_t>(t.slot - 1)]->IsEnabled(), t.offered) << t.slot << ": " << t.why;
  }
  const GridPoint before = CellOf(2);
  window->editedSlot = 2;
  Find(2)->SetCell(before.x + 1, before.y);  // slot 2 differs from slot 1 by building 2's column
  ASSERT_TRUE(BaseLayout::Instance().MoveBuilding(Find(2), before.x + 1, before.y, 3, 3));
  Model().CaptureSlot(2);
  Find(2)->SetCell(before.x, before.y);
  ASSERT_TRUE(BaseLayout::Instance().MoveBuilding(Find(2), before.x, before.y, 3, 3));
  Tap(window->copySlotTabs[0].Get());
  ASSERT_EQ(LastBoxTitle(), "t4781");
  EXPECT_EQ(LastBoxText(), "2 onto 1");
  ScriptReply(140044, JsonObject{});
  ConfirmTopBox();
  Exchange();
  ASSERT_EQ(server_->CommandsOf(140044).size(), 1u);
  EXPECT_EQ(Params(140044), R"({"mode":"2","layout_slot":"1","positions":[]})") << "with the fixed objects";
  EXPECT_EQ(TakeNotice(), "copied to 1");
  EXPECT_FALSE(window->copyMode);
  EXPECT_EQ(CellOf(2).x, before.x + 1) << "the copy is on the base";
}

// A complete save sends every placement and closes the editor; only the
// home slot in use sends what moved. Activating a home slot sends page 1.
TEST_F(BaseLayoutWindowTest, ACompleteSaveSendsWhatMovedOnlyForTheSlotInUseAndAnActivationItsPage) {
  const struct {
    const char* name;
    int32_t slot;
    bool sendsMoves;
  } cases[] = {{"the slot in use", 1, true}, {"another home slot", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaseLayoutWindow* window = OpenEditing();
    Model().CaptureSlot(c.slot);
    window->editedSlot = c.slot;
    // Building 5 stored and put back five rows lower: storage is empty again.
    const GridPoint home = CellOf(5);
    window->StoreBuilding(*Find(5));
    Find(5)->SetCell(home.x, home.y + 5);
    ASSERT_TRUE(BaseLayout::Instance().MoveBuilding(Find(5), home.x, home.y + 5, 3, 3));
    window->listIndex = 0;
    window->touchedBuildingId = 5;
    window->OnStoredBuildingTakenOut();
    ASSERT_TRUE(window->saveButton->IsEnabled());
    ScriptReply(140048, JsonObject{});
    Tap(window->saveButton.Get());
    Exchange();
    ASSERT_FALSE(server_->CommandsOf(140048).empty());
    const std::string moved = c.sendsMoves ? R"({"building_id":5,"pos_x":26,"pos_y":25})" : "";
    const std::string row5 = c.sendsMoves ? "25" : "30";
    EXPECT_EQ(Params(140048), R"({"layout_number":)" + std::to_string(c.slot) +
                                  R"(,"placements1":[{"building_id":1,"pos_x":10,"pos_y":10},)"
                                  R"({"building_id":2,"pos_x":20,"pos_y":20},{"building_id":3,"pos_x":30,"pos_y":30},)"
                                  R"({"building_id":5,"pos_x":26,"pos_y":)" + row5 + R"(}],"placements2":[)" + moved +
                                  R"(],"placements3":[]})");
    EXPECT_TRUE(window->closing) << "a complete save closes the editor";
    Advance(3.0f);
    EXPECT_FALSE(window->IsOpen());
  }
  BaseLayoutWindow* window = OpenEditing();
  window->editedSlot = 2;
  ScriptReply(140049, JsonObject{});
  window->OnActivateConfirmed();
  Exchange();
  ASSERT_EQ(server_->CommandsOf(140049).size(), 1u);
  EXPECT_EQ(Params(140049), R"({"mode":1,"layout_number":2,"placements3":[]})");
  EXPECT_EQ(ClientSettings::Instance().GetActiveLayout(), 2);
  EXPECT_EQ(Model().activeSlot, 2);
}

TEST_F(BaseLayoutWindowTest, ARefusedSaveRestoresTheSlotAndItsMark) {
  BaseLayoutWindow* window = OpenEditing();
  window->editedSlot = 2;
  ScriptReply(140047, JsonObject{{std::string(ProtocolKeys::kStatus), -1}});
  window->StoreBuilding(*Find(5));
  window->OnSaveIncompleteClicked(UiEvent(UiEventKind::Click, window));
  EXPECT_TRUE(Model().markers[1]);
  EXPECT_FALSE(Model().IsSlotEmpty(2));
  Exchange();
  EXPECT_FALSE(Model().markers[1]) << "the mark as before the save";
  EXPECT_TRUE(Model().IsSlotEmpty(2)) << "the layout as before the save";
}

// The slot's layout taken by the base while the editor is open: what the
// layout leaves out goes to the editor's storage, off the map.
TEST_F(BaseLayoutWindowTest, ASlotAppliedToTheBaseStoresWhatItLeavesOutOffTheMap) {
  BaseLayoutWindow* window = OpenEditing();
  ASSERT_NE(window, nullptr);
  Model().ApplySlotPositions(3, {{1, 30, 10}, {2, 30, 10}}, 0);
  ASSERT_TRUE(Model().ApplySlotToBase(3));
  // Wall 3 and producer 5 are not in the layout.
  EXPECT_EQ(window->storedIds, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(window->storedKind8Ids, (std::vector<int32_t>{3}));
  EXPECT_EQ(CellOf(5), (GridPoint{76, 20}));
  EXPECT_EQ(BaseLayout::Instance().GetCell(26, 20), BaseLayout::EmptyCellValue);
}

// A slot's layout loaded for editing: the editor applies it to the base and
// edits it in its working copy.
TEST_F(BaseLayoutWindowTest, ALayoutLoadedToEditIsAppliedToTheBase) {
  BaseLayoutWindow* window = OpenEditing();
  ASSERT_NE(window, nullptr);
  ScriptReply(BaseLayoutLoadRequest::kCommand,
              JsonCodec::Deserialize(R"({"placements1":[{"building_id":"2","pos_x":"5","pos_y":"6"}]})"));
  window->editedSlot = 6;
  ServerApi::LoadLayoutSlot(6, ModeSlotModel::kLoadToEdit);
  Exchange();
  EXPECT_EQ(CellOf(2), (GridPoint{5, 6})) << "refresh kind 2 applies the loaded slot";
  std::vector<int32_t> copied;
  for (const auto& [id, entry] : Model().GetWorkingCopy()) copied.push_back(id);
  EXPECT_EQ(copied, (std::vector<int32_t>{2}));
}

TEST_F(BaseLayoutWindowTest, SceneryRowsShowSalePricesAndChoicesAskOrSelect) {
  BaseLayoutWindow* window = OpenEditing();
  SlotEntryModel& model = SlotEntryModel::Instance();
  std::vector<SlotEntry> list(2);
  list[0].id = 1;
  list[0].value = 250;
  list[1].id = 2;
  list[1].value = 99;
  list[1].unlocked = true;
  model.ApplyEntries(list);
  model.pricePercent = 80;
  window->FillSceneryRows();
  Element2D* row = window->sceneryRows[0].Get();
  EXPECT_TRUE(row->IsVisible());
  EXPECT_EQ(PartText(row, BaseLayoutWindow::kSceneryPricePart), "200");
  EXPECT_EQ(PartText(row, BaseLayoutWindow::kSceneryFullPricePart), "250");
  EXPECT_EQ(PartText(row, BaseLayoutWindow::kSceneryBadgePart), "20%");
  EXPECT_TRUE(PartShown(row, BaseLayoutWindow::kSceneryOverlayPart));
  EXPECT_FALSE(PartShown(window->sceneryRows[1].Get(), BaseLayoutWindow::kSceneryPricePart)) << "owned";
  EXPECT_FALSE(window->sceneryRows[2]->IsVisible()) << "no third entry";

  struct Case {
    int32_t price, percent, premium;
    int32_t asked;
    const char* title;
  } cases[] = {{250, 80, 200, 200, "t4938"}, {250, 80, 199, 200, "t574"}, {99, 50, 49, 49, "t4938"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.premium);
    list[0].value = c.price;
    model.ApplyEntries(list);
    model.pricePercent = c.percent;
    SetWallet(0, 0, 0, c.premium);
    window->SelectScenery(1);
    EXPECT_EQ(window->pendingSceneryPrice, c.asked);
    EXPECT_EQ(LastBoxTitle(), c.title);
    boxes().back().onButton();
  }

  // What the boxes' buttons sent is answered first.
  Exchange();
  // An owned scenery is chosen at once; a small device sends it for both pages.
  for (int32_t memory : {1024, 512}) {
    SCOPED_TRACE(memory);
    ClientSettings::Instance().SetDeviceMemoryForTesting(memory);
    const size_t sent = server_->CommandsOf(360004).size();
    const size_t shown = boxes().size();
    window->SelectScenery(2);
    const size_t expected = memory == 512 ? 2u : 1u;
    // A loaded machine may take more than one batch interval to send them;
    // the clock moves only while nothing is in flight, so a slow answer is
    // never taken for a timed-out one.
    EXPECT_TRUE(PumpUntil([&] {
      if (net().GetState() == NetworkManager::kStateIdle) Advance(0.5f);
      return server_->CommandsOf(360004).size() - sent >= expected;
    }));
    Exchange();
    EXPECT_EQ(boxes().size(), shown);
    EXPECT_EQ(server_->CommandsOf(360004).size() - sent, expected);
  }
}

// A single price (a sale of 0 or 100 percent) stands alone in the middle;
// a confirmed purchase buys the scenery, reports it, and wears it once the
// list comes back.
TEST_F(BaseLayoutWindowTest, ASceneryBoughtIsReportedAndWornWhenTheListReturns) {
  ClientSettings::Instance().SetDeviceMemoryForTesting(1024);  // one page at a time
  BaseLayoutWindow* window = OpenEditing();
  SlotEntryModel& model = SlotEntryModel::Instance();
  std::vector<SlotEntry> list(3);
  for (int32_t i = 0; i < 3; ++i) {
    list[static_cast<size_t>(i)].id = i + 1;
    list[static_cast<size_t>(i)].value = 250;
  }
  model.ApplyEntries(list);
  const struct {
    int32_t percent;
    const char* price;
  } singles[] = {{0, "0"}, {100, "250"}};
  for (const auto& c : singles) {
    SCOPED_TRACE(c.percent);
    model.pricePercent = c.percent;
    window->FillSceneryRows();
    Element2D* row = window->sceneryRows[2].Get();
    EXPECT_EQ(PartText(row, BaseLayoutWindow::kSceneryPricePart), c.price);
    EXPECT_TRUE(PartShown(row, BaseLayoutWindow::kSceneryPricePart));
    for (size_t part : {BaseLayoutWindow::kSceneryFullPricePart, BaseLayoutWindow::kSceneryStrikePart,
                        BaseLayoutWindow::kSceneryBadgePart, BaseLayoutWindow::kSceneryBadgeMarkPart}) {
      EXPECT_FALSE(PartShown(row, part)) << part;
    }
    auto* item = dynamic_cast<ListItem2D*>(row);
    EXPECT_FLOAT_EQ(item->parts[BaseLayoutWindow::kSceneryPricePart]->transform()->localPosition().y, -140.0f);
    EXPECT_FLOAT_EQ(item->parts[BaseLayoutWindow::kSceneryPriceGroupPart]->transform()->localPosition().y, -130.0f);
  }
  model.pricePercent = 80;
  window->FillSceneryRows();
  SetWallet(0, 0, 0, 500);
  Exchange();
  const size_t chosen = server_->CommandsOf(360004).size();
  window->SelectScenery(3);
  ASSERT_EQ(LastBoxTitle(), "t4938");
  DebugLog::SetEnabled(true);
  engine::LogCapture capture;
  ScriptReply(360002, JsonCodec::Deserialize(R"({"status":"1","premium":"300"})"));
  ScriptReply(360001, JsonCodec::Deserialize(R"({"slot_entries":[]})"));
  ConfirmTopBox();
  for (const char* line : {"scenery_bought property item = scenery_c", "premium_spend property value = 200",
                           "premium_spend property detail = scenery_scenery_c"}) {
    EXPECT_TRUE(capture.Contains("analytics event " + std::string(line))) << line;
  }
  EXPECT_TRUE(window->applySceneryOnRefresh);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(360002).size(), 1u);
  // The purchase's reply asks for the list again; its reply wears the scenery.
  EXPECT_TRUE(PumpUntil([&] {
    if (net().GetState() == NetworkManager::kStateIdle) Advance(0.5f);
    return server_->CommandsOf(360004).size() > chosen;
  }));
  EXPECT_FALSE(window->applySceneryOnRefresh);
  std::string sent;
  for (size_t i = chosen; i < server_->CommandsOf(360004).size(); ++i) {
    sent += JsonCodec::Serialize(server_->CommandsOf(360004)[i].params);
  }
  EXPECT_EQ(sent, R"({"layout_mode":1,"slot_entry_id":3})") << "the home page wears scenery 3";
}

// The replies the editor waits on reach it through the models: the mode
// slot's states open it, and while it is open a slot list redraws its
// scenery rows and the presets select its scenery.
TEST_F(BaseLayoutWindowTest, ItsRepliesOpenTheEditorAndRedrawItsSceneryOnlyWhileOpen) {
  ScriptReply(140033, JsonObject{});
  ServerApi::RequestLayoutSlotStates(true);
  Exchange();
  BaseLayoutWindow* window = BaseLayoutWindow::GetOpen();
  ASSERT_NE(window, nullptr) << "the mode slot's states open the editor";

  const auto entries = [](int count) {
    std::string list;
    for (int i = 1; i <= count; ++i) list += std::string(i > 1 ? "," : "") + R"({"slot_entry_id":")" + std::to_string(i) + R"("})";
    return JsonCodec::Deserialize(R"({"slot_entries":[)" + list + "]}");
  };
  ScriptReply(360001, entries(2));
  ScriptReply(360003, JsonCodec::Deserialize(R"({"preset_a":"2","preset_b":"2"})"));
  SlotEntryModel::RequestEntries();
  SlotEntryModel::RequestCounters();
  Exchange();
  EXPECT_TRUE(window->sceneryRows[1]->IsVisible()) << "the list redrew the rows";
  EXPECT_FALSE(window->sceneryRows[2]->IsVisible());
  ASSERT_TRUE(window->sceneryButtons[1]);
  EXPECT_TRUE(window->sceneryButtons[1]->IsOn()) << "the presets selected the second scenery";

  window->Close(false);
  ScriptReply(360001, entries(3));
  SlotEntryModel::RequestEntries();
  Exchange();
  EXPECT_FALSE(window->sceneryRows[2]->IsVisible()) << "a closed editor is left alone";
}

TEST_F(BaseLayoutWindowTest, ThePanelsSecondConfirmCommitsNoSecondMove) {
  BaseLayoutWindow* window = OpenEditing();
  auto* panel = WindowManager::Instance().GetOrCreate<SelectionPanelWindow>();
  ASSERT_NE(panel, nullptr);
  panel->SetTarget(Find(2)->gameObject());
  panel->Open();
  window->dragPending = true;
  Tap(panel->confirmButton.Get());
  EXPECT_FALSE(window->dragPending) << "the move committed";
  EXPECT_FALSE(panel->IsOpen());
  window->dragPending = true;
  panel->OnConfirm(UiEvent(UiEventKind::Click, panel->confirmButton.Get()));
  EXPECT_TRUE(window->dragPending) << "no second commit";
  panel->Cancel();
  EXPECT_FALSE(panel->confirmed);
}

TEST_F(BaseLayoutWindowTest, ABuildingSlidOutOfStorageAndConfirmedStaysInTheEditedLayoutOnly) {
  BattleInputController* input = SetUpTouch();
  BaseLayoutWindow* window = OpenEditing();
  window->StoreBuilding(*Find(2));
  window->StoreBuilding(*Find(5));
  Exchange();
  const size_t movesBefore = server_->CommandsOf(140011).size();

  // Pressed low on the screen: nothing leaves storage until the finger rises.
  SlideOutOfStorage(*window, {35.5f, 0.0f, 35.5f});
  ASSERT_TRUE(window->holdingStored);
  EXPECT_LE(CellOf(2).x, BaseLayout::Instance().width) << "on the map under the finger";
  EXPECT_EQ(PartText(window->buildingList->GetItem(0), BaseLayoutWindow::kIdsPart), "5");

  ConfirmHeld(*Find(2));
  auto* panel = WindowManager::Instance().Get<SelectionPanelWindow>();
  const GridPoint placed = CellOf(2);
  EXPECT_LE(placed.x, BaseLayout::Instance().width);
  EXPECT_EQ(BaseLayout::Instance().GetCell(placed.x, placed.y), 2);
  EXPECT_EQ(server_->CommandsOf(140011).size(), movesBefore) << "an editor move is saved with its slot only";
  EXPECT_FALSE(panel->IsOpen());
  // Building 5 still waits: only the incomplete save is offered.
  EXPECT_FALSE(window->saveButton->IsVisible());
  EXPECT_TRUE(window->saveIncompleteButton->IsVisible());

  // A drop of a building already on the map onto a taken place goes back home.
  Building* main = Find(1);
  const GridPoint home = main->GetCell();
  ASSERT_TRUE(BaseView::Instance().BeginMove(*main));
  SceneRefs::selection->SetSelectedObject(main->gameObject());
  main->SetCell(placed.x, placed.y);
  input->ForceDrop();
  EXPECT_EQ(main->GetCell(), home);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(140011).size(), movesBefore);
}

// A press on a storage row plays the row's clip; the building leaves storage
// only once the finger rises above 17 % of the screen's height, and a
// release on the row takes nothing out.
TEST_F(BaseLayoutWindowTest, AStorageRowPressPlaysItsClipAndTakesOutOnlyAboveTheLine) {
  SetUpTouch();
  const struct {
    const char* name;
    float height;  // of the finger after the press, as a share of the screen; below 0 it lifts
    bool takesOut;
  } cases[] = {{"lifted on the row", -1.0f, false}, {"slid to 0.16", 0.16f, false}, {"slid to 0.18", 0.18f, true}};
  BaseLayoutWindow* window = OpenEditing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!window->storedIds.empty() && window->storedIds.front() != 2) FAIL() << "storage holds another building";
    if (window->storedIds.empty()) window->StoreBuilding(*Find(2));
    ASSERT_EQ(window->buildingList->GetItemCount(), 1);
    Element2D* row = window->buildingList->GetItem(0);
    Label2D* ids = dynamic_cast<ListItem2D*>(row)->parts[BaseLayoutWindow::kIdsPart]->GetComponent<Label2D>();
    auto* clip = row->gameObject()->GetComponent<TimescaleIndependentAnimation>();
    ASSERT_NE(clip, nullptr);
    clip->Stop();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float x = 0.6f * static_cast<float>(engine::Screen::width());
    engine::InputDriver::BeginTouch(0, {x, 0.1f * screenHeight});
    ids->Raise(UiEventKind::Press);
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(clip->GetCurrentClipName(), "press");
    Frame(1.0f / 30.0f);
    ASSERT_TRUE(window->dragPending);
    if (c.height < 0.0f) {
      ids->Raise(UiEventKind::Click);
      engine::InputDriver::EndTouch(0);
    } else {
      engine::InputDriver::MoveTouch(0, {x, c.height * screenHeight});
    }
    Frame(1.0f / 30.0f);
    EXPECT_EQ(window->holdingStored, c.takesOut);
    EXPECT_EQ(window->storedIds.empty(), c.takesOut);
    EXPECT_EQ(window->dragPending, c.height >= 0.0f && !c.takesOut) << "a finger below the line still drags";
    engine::InputDriver::EndTouch(0);
    Frame(1.0f / 30.0f);  // the touch ends
    Frame(1.0f / 30.0f);  // and is gone
    EXPECT_FALSE(window->dragPending);
    EXPECT_FALSE(window->holdingStored) << "the lifted finger drops what it held";
  }
}

using BaseLayoutWindowTouchTest = BaseLayoutWindowFixture<true>;

// A finger on a storage row presses the row's ids, which take its
// building out; the row's own touch area lies behind them.
TEST_F(BaseLayoutWindowTouchTest, AFingerOnAStorageRowPressesItsIds) {
  BaseLayoutWindow* window = OpenEditing();
  window->ShowSlotControls();  // the editing view, its side panel out
  window->StoreBuilding(*Find(2));
  ASSERT_EQ(window->buildingList->GetItemCount(), 1);
  Label2D* ids = dynamic_cast<ListItem2D*>(window->buildingList->GetItem(0))
                     ->parts[BaseLayoutWindow::kIdsPart]->GetComponent<Label2D>();
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(testing::PressedAtCentreOf(*ids, [this] { Frame(1.0f / 30.0f); }), ids);
  EXPECT_EQ(window->touchedBuildingId, 2);
}

// The list's disable button: the rows take no touch (their ids neither),
// the parked panel's handle goes; the enable button gives the rows back.
TEST_F(BaseLayoutWindowTouchTest, TheDisabledListTakesNoTouchAndHidesThePanelsHandle) {
  BaseLayoutWindow* window = OpenEditing();
  window->ShowSlotControls();
  window->StoreBuilding(*Find(2));
  ASSERT_EQ(window->buildingList->GetItemCount(), 1);
  auto* ids = dynamic_cast<InteractiveElement2D*>(dynamic_cast<ListItem2D*>(window->buildingList->GetItem(0))
                                                      ->parts[BaseLayoutWindow::kIdsPart]
                                                      ->GetComponent<Label2D>());
  ASSERT_NE(ids, nullptr);
  window->sidePanelHandle->SetVisible(true);
  window->listDisableButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(window->listDisabled);
  EXPECT_FALSE(ids->IsEnabled()) << "the row's ids";
  EXPECT_FALSE(window->sidePanelHandle->IsVisible());
  EXPECT_NE(testing::PressedAtCentreOf(*ids, [this] { Frame(1.0f / 30.0f); }), ids);
  window->listEnableButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(ids->IsEnabled());
  EXPECT_EQ(testing::PressedAtCentreOf(*ids, [this] { Frame(1.0f / 30.0f); }), ids);
}

// The map label over the next wall in line: its close ends the selection
// and closes the label.
TEST_F(BaseLayoutWindowTest, TheMapLabelsCloseEndsTheSelectionAndClosesIt) {
  MapLabelWindow::RegisterWindow();
  auto* label = WindowManager::Instance().GetOrCreate<MapLabelWindow>();
  ASSERT_NE(label, nullptr);
  SceneRefs::selection->SetSelectedObject(Find(2)->gameObject());
  label->SetTarget(Find(2)->gameObject());
  label->Open();
  Frame(1.0f / 30.0f);
  Tap(label->closeButton.Get());
  EXPECT_FALSE(label->IsOpen());
  EXPECT_EQ(SceneRefs::selection->GetSelected(), nullptr);
}

// Over a wall at the screen's right edge the map label's buttons stay on
// the screen, their texts whole.
TEST_F(BaseLayoutWindowTest, TheMapLabelsButtonsStayOnTheScreenAtItsEdge) {
  // The interface camera as the client's root sets it up.
  engine::Camera* interface = VeskerUI::Find()->interfaceCamera.Get();
  interface->SetOrthographic(true);
  interface->SetOrthographicSize(320.0f);
  interface->transform()->SetPosition({0.0f, 0.0f, -100.0f});
  MapLabelWindow::RegisterWindow();
  auto* label = WindowManager::Instance().GetOrCreate<MapLabelWindow>();
  ASSERT_NE(label, nullptr);
  label->SetTarget(Find(2)->gameObject());
  label->Open();
  label->actionButton->SetText("Rotate");
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  const engine::Vector3 wall = Find(2)->transform()->position();
  // The camera slides left until the wall stands at the right edge.
  for (int i = 0; i < 400 && camera->WorldToViewportPoint(wall).x < 0.99f; ++i) {
    camera->transform()->SetPosition(camera->transform()->position() - camera->transform()->right() * 0.5f);
  }
  ASSERT_GE(camera->WorldToViewportPoint(wall).x, 0.99f);
  Frame(1.0f / 30.0f);
  const std::vector<testing::DrawnText> texts = testing::DrawnTexts(*label->transform());
  EXPECT_EQ(texts.size(), 2u) << "the action's and the close's texts";
  for (const std::string& cut : testing::CutByTheScreen(texts)) ADD_FAILURE() << cut << " reaches past the screen";
}

TEST_F(BaseLayoutWindowTest, AConfirmedWallFromStorageHoldsTheNextStoredWallBesideIt) {
  BaseView::Instance().DestroyAll();
  LoadOwnBase(R"(["1|1|1|10|10","3|8|2|30|30","6|8|2|40|40"])");
  SetUpTouch();
  BaseLayoutWindow* window = OpenEditing();
  window->StoreBuilding(*Find(3));
  window->StoreBuilding(*Find(6));
  ASSERT_EQ(window->buildingList->GetItemCount(), 1) << "one row of two walls";
  Exchange();
  const size_t movesBefore = server_->CommandsOf(140011).size();

  SlideOutOfStorage(*window, {25.5f, 0.0f, 25.5f});
  ASSERT_TRUE(window->holdingStored);
  ConfirmHeld(*Find(3));
  const GridPoint first = CellOf(3);
  EXPECT_LE(first.x, BaseLayout::Instance().width);
  // The second wall comes out at once, next to the first, for the panel's
  // next confirm.
  EXPECT_TRUE(window->placingFromList);
  const GridPoint second = CellOf(6);
  EXPECT_LE(second.x, BaseLayout::Instance().width);
  EXPECT_EQ(std::abs(second.x - first.x) + std::abs(second.y - first.y), 1) << "beside the first";

  ConfirmHeld(*Find(6));
  EXPECT_FALSE(window->placingFromList);
  EXPECT_TRUE(window->storedIds.empty());
  EXPECT_EQ(window->buildingList->GetItemCount(), 0);
  EXPECT_TRUE(window->saveButton->IsVisible()) << "nothing waits: the complete save";
  EXPECT_TRUE(window->saveButton->IsEnabled());
  EXPECT_FALSE(window->saveIncompleteButton->IsVisible());
  EXPECT_TRUE(window->hasChanges);
  EXPECT_EQ(server_->CommandsOf(140011).size(), movesBefore);
}


TEST_F(BaseLayoutWindowTest, SlotPicturesListEveryHomeSlotButTheOpenEmptyOnesWithWhatTheirFilesHold) {
  const std::string root = ::testing::TempDir() + "base_layout_pictures";
  engine::Application::SetDataRoot(root);
  const std::string folder = BaseLayoutWindow::GetPictureFolder();
  EXPECT_EQ(folder, engine::Application::persistentDataPath() + "/layout_pictures/");
  ASSERT_TRUE(engine::FileIO::CreateDirectories(folder));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "slot_1.png", engine::Texture2D(3, 5).EncodeToPNG()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "slot_4.png", "not a picture"));
  // Slot 1 holds a layout, 2 is open and empty, 3 to 5 are locked.
  Model().empty = {false, true, true, true, true, true, true, true};
  Model().locked = {false, false, true, true, true, false, true, true};

  BaseLayoutWindow* window = OpenEditing();
  Tap(window->picturesButton.Get());
  EXPECT_TRUE(window->picturesPanel->IsVisible());
  Frame(0.25f);
  ListView2D& list = *window->picturesList;
  ASSERT_EQ(list.GetItemCount(), 4);
  struct Row {
    const char* caption;
    int width, height;
  } expected[] = {{"Layout 1", 3, 5}, {"Layout 3", 4, 4}, {"Layout 4", 4, 4}, {"Layout 5", 4, 4}};
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Row& row = expected[i];
    Element2D* cell = list.GetItem(i);
    EXPECT_EQ(PartText(cell, BaseLayoutWindow::kPictureCaptionPart), row.caption);
    auto* item = dynamic_cast<ListItem2D*>(cell);
    Label2D* picture = item->parts[BaseLayoutWindow::kPictureImagePart]->GetComponent<Label2D>();
    ASSERT_NE(picture->imageQuad, nullptr);
    const auto texture = picture->imageQuad->GetRenderer()->sharedMaterial()->mainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), row.width);
    EXPECT_EQ(texture->height(), row.height);
    EXPECT_FALSE(PartShown(cell, BaseLayoutWindow::kPictureMarkPartA));
  }

  // Shown again: the rows are made afresh, not added to.
  Tap(window->picturesCloseButton.Get());
  EXPECT_FALSE(window->picturesPanel->IsVisible());
  Tap(window->picturesButton.Get());
  Frame(0.25f);
  EXPECT_EQ(list.GetItemCount(), 4);
  engine::Application::SetDataRoot("");
}

}  // namespace
}  // namespace game
