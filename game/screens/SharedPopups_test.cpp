// The popups the screens share, shown through the popup manager with the
// client's popup prefabs: the tap notice of message boxes of type 2, the
// item notice, the resource confirmation, the gift code, row information,
// share, unlinked purchase, constant information, spawn mode exit, gift
// cycle and daily gift popups.

#include "game/screens/SharedPopups.h"

#include <gtest/gtest.h>

#include <gtest/gtest.h>
#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/base/SoundPlayer.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/core/ServerConfig.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "engine/runtime/SceneManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/screens/rewards/GiftCodePopup.h"
#include "game/screens/action_bar/RowInfoPopup.h"
#include "game/screens/training/ResourceConfirmPopup.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/UnitStatsModel.h"
#include "engine/platform/SocialSdk.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/screens/social/SharePopup.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/platform/AccountWatcher.h"
#include "game/platform/AccountSession.h"
#include "engine/platform/Purchasing.h"
#include "game/base/SpawnManager.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/screens/ConstantInfoPopup.h"
#include "game/screens/hud/SpawnModeExitPopup.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/models/PlayerData.h"
#include "game/screens/rewards/GiftCyclePopup.h"
#include "game/screens/rewards/DailyGiftPopup.h"
#include "game/models/TimedGiftModel.h"
#include "game/models/StateFlowMachine.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/WaitIndicatorPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "game/screens/ItemNoticePopup.h"
#include "game/ui/windows/PopupTestFixture_test.h"
#include "game/ui/windows/MessageBoxStyle.h"

namespace game {
namespace {

// The kit's popup fixture with the client's popups registered and the
// client state they read reset; the fixtures below start as it does, then
// add their own parts.
class PopupTest : public PopupTestBase {
 protected:
  void SetUp() override {
    // The base set-up runs first in each fixture here; the client's popup prefabs are then added
    // to what it has prepared.
    PopupTestBase::SetUp();
    SharedPopups::RegisterPrefabs();
  }
};

// Small tables in bundle 0, and a home screen mode and a sound player in the
// scene, as a part a popup fixture holds beside its base.
struct PopupDataPart {
  // A data root of its own, below the fixture's resource folder.
  static void StartPopupData(const std::string& dataRoot) {
    // The fixtures call this before WriteTables, so the data root is already set when the bundle
    // path is asked for.
    engine::Application::SetDataRoot(dataRoot);
    // One object carries both components. SceneRefs points at them, and the tests read the results
    // back through it, such as the home mode and the list of sounds played.
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    SceneRefs::homeScreenMode = scene->AddComponent<HomeScreenMode>();
    SceneRefs::soundPlayer = scene->AddComponent<SoundPlayer>();
  }
  static void WriteTables(const std::vector<PackedTable>& tables) {
    // The path depends only on the bundle's name, so a second call would write to the same file. A
    // fixture that needs several tables therefore passes them all in one call, as the daily gift
    // fixture does with its three.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    // The data root is new for the test, so the folder has to be made before the file can be
    // written. A failed ASSERT returns from this helper only, not from the set-up that called it,
    // and needs the function to return void.
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  }
};

TEST_F(PopupTest, TheTapNoticeClosesOnATapAnywhereAndRunsItsCallback) {
  calls.clear();
  // Both callbacks record their name in calls. The second one is passed so that its name would
  // show up if the tap ran it.
  ASSERT_TRUE(popups().ShowMessageBoxOfType(MessageBoxStyle::Notice, "Title", "Text", Note("closed"), Note("unused")));
  Step();
  const std::string dump = WindowManager::Instance().DumpOpenWindows();
  EXPECT_NE(dump.find("TapNotice"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Title: Title"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Text: Text"), std::string::npos) << dump;
  Tap(300, 200);  // far from its panel: still closes it
  // The whole list is compared, so a callback that ran twice or the second callback running would
  // fail here too.
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
  Step();
  EXPECT_EQ(WindowManager::Instance().DumpOpenWindows().find("TapNotice"), std::string::npos);
}

TEST_F(PopupTest, OneItemNoticeAtATimeWithItsSound) {
  // This fixture has no home scene of its own, so the sound player the notice plays through is
  // made here.
  SceneRefs::soundPlayer = engine::GameObject::Create("sounds")->AddComponent<SoundPlayer>();
  ItemNoticePopup::Show("Gold", nullptr, 30);
  ItemNoticePopup* first = ItemNoticePopup::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->countLabel->GetText(), "30");
  // A second notice while the first is still up is dropped, not queued: the same object stays
  // current, it keeps the text "Gold", and sound 104 is heard once.
  ItemNoticePopup::Show("Wood", nullptr, 5);
  EXPECT_EQ(ItemNoticePopup::Current(), first);
  EXPECT_EQ(first->textLabel->GetText(), "Gold");
  EXPECT_EQ(SceneRefs::soundPlayer->played(), (std::vector<int32_t>{104}));
  // 60 steps of 0.1 s make 6 s, by which time the notice has gone without a tap. The next Show
  // then has to produce a new one.
  Steps(60, 0.1f);
  EXPECT_EQ(ItemNoticePopup::Current(), nullptr);
  ItemNoticePopup::Show("Wood", nullptr, 5);
  EXPECT_NE(ItemNoticePopup::Current(), nullptr);
}

TEST_F(PopupTest, ResourceSlotsTakeOnlyTheResourcesThatTakePartInOrder) {
  using R = ResourceConfirmPopup::Resource;
  struct Case {
    std::array<const char*, 3> amounts;
    bool redThird;
    std::vector<std::string> shown;  // the working slots' texts, "" when hidden
    int redSlot;                     // -1: none
  };
  // Resources with the amount "0" are left out and the later ones move up. With 10, 0 and 5 the
  // third resource lands in slot 1, and its red mark goes with it, so redSlot is 1 and not 2.
  const Case cases[] = {
      {{"0", "30", "0"}, false, {"30", "", ""}, -1},
      {{"10", "0", "5"}, true, {"10", "5", ""}, 1},
  };
  for (const Case& c : cases) {
    auto* dialog = ResourceConfirmPopup::Create(
        "Pay", "For this", {R{nullptr, c.amounts[0], false}, R{nullptr, c.amounts[1], false}, R{nullptr, c.amounts[2], c.redThird}},
        true, {}, {});
    ASSERT_NE(dialog, nullptr);
    dialog->Open();
    dialog->ShowPairLayout();
    // The working slots must be the compact set itself, not a copy of it, which is why the label
    // pointers are compared before the texts.
    for (size_t i = 0; i < 3; ++i) {
      const auto& slot = dialog->workingSlots()[i];
      ASSERT_EQ(slot.amount.Get(), dialog->compactSlots[i].amount.Get());
      if (c.shown[i].empty()) {
        EXPECT_FALSE(slot.amount->gameObject()->activeSelf()) << i;
        EXPECT_FALSE(slot.icon->gameObject()->activeSelf()) << i;
      } else {
        EXPECT_EQ(slot.amount->GetText(), c.shown[i]) << i;
      }
      // A green part of 0 is taken as the sign of red text. The check runs for hidden slots as
      // well, so a slot that is not in use must not be left red either.
      const bool red = slot.amount->GetTextColor().g == 0.0f;
      EXPECT_EQ(red, static_cast<int>(i) == c.redSlot) << i;
    }
    EXPECT_FALSE(dialog->fullSlots[0].amount->gameObject()->activeSelf()) << "the other set is hidden";
    EXPECT_FLOAT_EQ(dialog->transform()->localPosition().z, -70.0f);
    // Each dialog is closed and given a frame before the next case creates its own.
    dialog->Close(false);
    Step();
  }
}

TEST_F(PopupTest, TheFullLayoutListsTheQueuedUnitsWithTheirCounts) {
  using R = ResourceConfirmPopup::Resource;
  // Type 7 has 4 owned and 5 queued, so the two numbers can be told apart in the list; type 3 is
  // queued without any owned.
  UnitStatsModel::Instance().AddCount(TroopType{7}, 4);
  UnitProductionModel& production = UnitProductionModel::Instance();
  production.queuedCounts.insert_or_assign(TroopType{3}, UnitProductionOrder{TroopType{3}, 2});  // none owned yet
  production.queuedCounts.insert_or_assign(TroopType{7}, UnitProductionOrder{TroopType{7}, 5});
  const std::array<R, 3> resources = {R{nullptr, "10", false}, R{nullptr, "0", false}, R{nullptr, "0", false}};

  // The same resources and queue are used for both layouts, so the only difference is the compact
  // flag: the unit list shows in the full layout and is hidden in the compact one.
  for (bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "full");
    auto* dialog = ResourceConfirmPopup::Create("Pay", "For this", resources, compact, {}, {});
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->unitList);
    dialog->Open();
    EXPECT_EQ(dialog->unitList->IsVisible(), !compact);
    if (!compact) {
      ASSERT_EQ(dialog->unitList->GetItemCount(), 2);
      std::vector<std::string> counts;
      for (int32_t i = 0; i < 2; ++i) {
        auto* cell = dynamic_cast<ListItem2D*>(dialog->unitList->GetItem(i));
        ASSERT_NE(cell, nullptr);
        // Part 4 of a cell holds the count label. The cast above is needed because the list hands
        // out its items as a more general type.
        counts.push_back(cell->parts[4]->GetComponent<Label2D>()->GetText());
      }
      EXPECT_EQ(counts, (std::vector<std::string>{"2", "5"})) << "the queued counts, not the owned ones";
      // Opened again without closing first. If the fill added to what was there, the list would
      // now hold 4 cells.
      dialog->Open();
      EXPECT_EQ(dialog->unitList->GetItemCount(), 2) << "a new fill starts from an empty list";
    }
    dialog->Close(false);
    Step();
  }
}

// ---- gift code and service notice ----

TEST_F(PopupTest, GiftCodeResultsShowTheirErrorTextsOrTheRewardLayoutOfTheirCount) {
  // The window is registered before GetOrCreate asks the window manager for it.
  GiftCodePopup::RegisterWindow();
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCodePopup>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  // Two codes share text 4474, and 4476 serves both -1 and the positive code 7, so a code above 0
  // is an error here and not a success. Code 0 is the one that leads to the rewards below.
  const struct {
    int32_t code;
    int32_t textId;
  } cases[] = {{-5, 4474}, {-11, 4474}, {-6, 4477}, {-10, 4475}, {-1, 4476}, {7, 4476}};
  for (const auto& c : cases) {
    EXPECT_EQ(GiftCodePopup::ErrorTextId(c.code), c.textId) << c.code;
    popup->ShowResult(c.code, {});
    EXPECT_TRUE(popup->errorLabel->IsVisible()) << c.code;
    EXPECT_EQ(popup->errorLabel->GetText(), LocalizedStringTable::Instance().GetText(c.textId)) << c.code;
  }
  // The last case left its error on show; opening the popup again has to clear it.
  popup->Open();
  EXPECT_FALSE(popup->errorLabel->IsVisible());

  // Kinds with an amount of 1 or more, in kind order, in the layout of their count.
  popup->ShowResult(0, {0, 200, 77, 0, 0, 0, 0, 6});
  // The position in the list is the kind. Positions 1, 2 and 7 hold 200, 77 and 6, and the zeros
  // are skipped, which leaves three rewards starting with kind 1.
  ASSERT_EQ(popup->rewards().size(), 3u);
  EXPECT_EQ(popup->rewards().begin()->first, 1);
  // The layout for n rewards is at index n - 1, so three rewards show index 2 and hide the other
  // four.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(popup->rewardLayouts[i]->IsVisible(), i == 2) << i;
  // The slots are filled in kind order without gaps, so the third slot holds kind 7 with its
  // amount of 6.
  engine::Transform* slot3 = popup->rewardLayouts[2]->transform()->Find("Slot3");
  ASSERT_NE(slot3, nullptr);
  EXPECT_EQ(slot3->Find("Amount")->GetComponent<Label2D>()->GetText(), "6");

  // Nothing to show: the panel opens with every layout hidden.
  popup->ShowResult(0, {});
  EXPECT_TRUE(popup->resultPanel->IsVisible());
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(popup->rewardLayouts[i]->IsVisible()) << i;
}

TEST_F(PopupTest, TheGiftCodeSubmitButtonIsAvailableOnlyForACodeThatIsNotBlank) {
  GiftCodePopup::RegisterWindow();
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCodePopup>();
  popup->Open();
  ASSERT_TRUE(popup->codeField);
  // Blanks around a code do not count against it, but blanks alone are no code. The empty text
  // comes after an accepted one, so the button must also be switched off again.
  for (const auto& [text, enabled] : {std::pair{"  ", false}, std::pair{" A1 ", true}, std::pair{"", false}}) {
    popup->codeField->SetText(text);
    popup->codeField->Raise(UiEventKind::Click);  // the tap before the keyboard opens
    EXPECT_EQ(popup->submitButton->IsEnabled(), enabled) << "'" << text << "'";
  }
}

TEST_F(PopupTest, TheRowInfoPopupOffersTheValueOrTheAlternativeAndHandsTheChoiceOn) {
  // The third argument picks the button: 250 is shown on the value button, while -1 further down
  // brings up the alternative button instead.
  RowInfoPopup::Show(Note("chosen"), 1, 250, "Upgrade now?");
  auto* popup = engine::GameObject::FindObjectOfType<RowInfoPopup>();
  ASSERT_NE(popup, nullptr);
  Step();
  EXPECT_EQ(popup->textLabel->GetText(), "Upgrade now?");
  EXPECT_EQ(popup->valueButton->GetText(), "250");
  // The popup switches the container around a button on and off, so the checks look at the
  // parent's object and not at the button.
  EXPECT_TRUE(popup->valueButton->GetParentContainer()->gameObject()->activeSelf());
  EXPECT_FALSE(popup->alternativeButton->GetParentContainer()->gameObject()->activeSelf());
  Tap(140, -180);  // the third button only closes
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<RowInfoPopup>());

  RowInfoPopup::Show(Note("free"), 1, -1, "Or for free");
  popup = engine::GameObject::FindObjectOfType<RowInfoPopup>();
  Step();
  EXPECT_FALSE(popup->valueButton->GetParentContainer()->gameObject()->activeSelf());
  EXPECT_TRUE(popup->alternativeButton->GetParentContainer()->gameObject()->activeSelf());
  Tap(-120, -180);
  // The list was empty before this tap, so the one entry shows that the alternative button runs
  // the callback of the second popup and that the first popup's callback did not run.
  EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<RowInfoPopup>());
}


class SharePopupTest : public PopupTestBase {
 protected:
  void SetUp() override {
    PopupTestBase::SetUp();
    SharedPopups::RegisterPrefabs();
    // The share link comes from the server configuration, so it has to be set before a share is
    // made; the first test looks for this address in the request.
    ServerConfig::SetLink(FacebookGameBridge::kShareLinkIndex, "https://game.example/share");
  }
  static const engine::SocialSdk::Calls& Sdk() { return engine::SocialSdk::calls(); }
  // A token for a made-up user, handed to the SDK's scripted login so that a login can succeed
  // without the real service.
  static engine::AccessToken Token() {
    engine::AccessToken token;
    token.tokenString = "t";
    token.userId = "u1";
    return token;
  }
};

TEST_F(SharePopupTest, ALoggedOutShareLogsInOnceAndSharesInTheFrameAfterTheLogin) {
  // The first argument becomes the description. Without the second one the headline is "Come and
  // play", which the share later uses for both its name and its caption.
  SharePopup::Show(std::string("Join my clan"), std::nullopt);
  auto* popup = engine::GameObject::FindObjectOfType<SharePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->headline, "Come and play");
  EXPECT_EQ(popup->description, "Join my clan");
  EXPECT_TRUE(popup->IsOpen());

  // The library is not ready: the first tap only readies it.
  popup->shareButton->Raise(UiEventKind::Click);
  // The tap leaves the share pending and starts the library, but a frame later there is still no
  // login. It takes a second tap to go on.
  EXPECT_TRUE(popup->sharePending);
  EXPECT_EQ(Sdk().init, 1);
  Step();
  EXPECT_TRUE(Sdk().readLogins.empty());

  // The answer has to be scripted before the tap, because the tap itself asks for the login.
  engine::SocialSdk::ScriptNextLoginSuccess(Token());
  popup->shareButton->Raise(UiEventKind::Click);
  ASSERT_EQ(Sdk().readLogins.size(), 1u);
  EXPECT_TRUE(Sdk().shares.empty());
  // Several frames are run, not one, to show that the pending share goes out once and is not
  // repeated in the frames that follow.
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_EQ(Sdk().shares.size(), 1u) << "once, in the first frame after the login";
  EXPECT_FALSE(popup->sharePending);
  const engine::FeedShareRequest& share = Sdk().shares.front();
  EXPECT_EQ(share.link, "https://game.example/share");
  EXPECT_EQ(share.linkName, "Come and play");
  EXPECT_EQ(share.linkCaption, "Come and play");
  EXPECT_EQ(share.linkDescription, "Join my clan");
  EXPECT_EQ(Sdk().readLogins.size(), 1u);

  popup->shareButton->Raise(UiEventKind::Click);  // logged in: at once
  EXPECT_EQ(Sdk().shares.size(), 2u);
  EXPECT_TRUE(popup->IsOpen()) << "the popup stays open";
  popup->closeButton->Raise(UiEventKind::Click);
  Step();
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<SharePopup>());
}

TEST_F(SharePopupTest, ReopeningCancelsAPendingShare) {
  // The library is readied first, so that Share gets as far as the login instead of stopping at
  // the start of the library as in the test above.
  engine::SocialSdk::Init({});
  Step();
  SharePopup::Show(std::nullopt, std::string("Mine"));
  auto* popup = engine::GameObject::FindObjectOfType<SharePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->description, "");
  popup->Share();  // the login is never answered: cancelled headless
  EXPECT_TRUE(popup->sharePending);
  // Opening the popup again clears the pending mark, even though it is still the same object and
  // was not closed.
  popup->Open();
  EXPECT_FALSE(popup->sharePending);
  // A login from another place now succeeds. Had the mark been left set, the popup would take this
  // login as the answer to its own and share without a tap.
  engine::SocialSdk::ScriptNextLoginSuccess(Token());
  FacebookGameBridge::Login({});
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(FacebookGameBridge::IsLoggedIn());
  EXPECT_TRUE(Sdk().shares.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class UnlinkedPurchaseTest : public PopupTestBase {
 protected:
  void SetUp() override {
    PopupTestBase::SetUp();
    SharedPopups::RegisterPrefabs();
    // The list of opened addresses may already hold entries from earlier tests, so its length is
    // noted here and Opened() returns what was added after it.
    urlsBefore_ = engine::Application::OpenedUrls().size();
  }
  static UnlinkedPurchasePopup* OpenPopup(std::shared_ptr<const PackageRow> row, bool direct) {
    auto* popup = WindowManager::Instance().GetOrCreate<UnlinkedPurchasePopup>();
    // The row and the direct flag are handed over before Open. The row may be null, as in the
    // tests that need no product.
    popup->Setup(std::move(row), direct);
    popup->Open();
    return popup;
  }
  // The addresses opened since set-up.
  std::vector<std::string> Opened() const {
    const auto& all = engine::Application::OpenedUrls();
    return {all.begin() + static_cast<std::ptrdiff_t>(urlsBefore_), all.end()};
  }
  size_t urlsBefore_ = 0;
};

TEST_F(UnlinkedPurchaseTest, APurchaseAsksFirstWithoutARealLinkedAccount) {
  struct Case {
    std::optional<std::string> linked;
    bool unlinked;
  };
  // No id, an empty id and the placeholder all count as unlinked; a platform id such as "G:1234"
  // counts as linked.
  for (const Case& c : {Case{std::nullopt, true}, Case{"", true}, Case{AccountSession::kPlaceholder, true},
                        Case{"G:1234", false}}) {
    SCOPED_TRACE(c.linked.value_or("(none)"));
    AccountSession::Instance().SetLinkedPlatformId(c.linked);
    EXPECT_EQ(UnlinkedPurchasePopup::IsAccountUnlinked(), c.unlinked);
  }
}

TEST_F(UnlinkedPurchaseTest, ContinueClosesWithoutBuyingWhileNoSellingWindowIsOpen) {
  auto row = std::make_shared<PackageRow>();
  row->productId = "pack_small";
  struct Case {
    const char* name;
    std::shared_ptr<const PackageRow> row;
    bool direct;
  };
  // Each case lacks something different that a purchase needs: the row, the heads-up display for a
  // direct purchase, or an open catalogue. In all three the popup still closes and no purchase
  // reaches the store.
  for (const Case& c : {Case{"no store row", nullptr, true}, Case{"direct, no heads-up display", row, true},
                        Case{"through the catalogue, none open", row, false}}) {
    SCOPED_TRACE(c.name);
    UnlinkedPurchasePopup* popup = OpenPopup(c.row, c.direct);
    popup->continueButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(popup->IsOpen());
    Step();
    EXPECT_TRUE(engine::Purchasing::calls().purchases.empty());
  }
  // Checked after all three cases: continuing neither starts the account link nor opens its page.
  EXPECT_EQ(AccountSession::Instance().accountLinkStarts, 0);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(UnlinkedPurchaseTest, TheLinkButtonStartsTheAccountLinkOnceAndOpensTheLinkPage) {
  UnlinkedPurchasePopup* popup = OpenPopup(nullptr, false);
  popup->linkButton->Raise(UiEventKind::Click);
  EXPECT_EQ(AccountSession::Instance().accountLinkStarts, 1);
  EXPECT_EQ(Opened(), std::vector<std::string>{std::string(UnlinkedPurchasePopup::kLinkAddress)});
  EXPECT_FALSE(popup->IsOpen());
  Step();

  // Opened a second time to try the close button. The counts keep their values from the link
  // button, so 1 here means that nothing was added.
  popup = OpenPopup(nullptr, false);
  popup->closeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(AccountSession::Instance().accountLinkStarts, 1) << "the close button only closes";
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(UnlinkedPurchaseTest, RefreshingTheLinkStateForcesAFreshAccountCheck) {
  UnlinkedPurchasePopup::RefreshLinkState();  // no watcher: nothing
  AccountSession& session = AccountSession::Instance();
  EXPECT_EQ(session.reloginStarts, 0);

  // Adding the component is what makes AccountWatcher::Instance() available; before this line the
  // refresh had nothing to work on.
  engine::GameObject::Create("Watcher")->AddComponent<AccountWatcher>();
  AccountWatcher& watcher = *AccountWatcher::Instance();
  session.SetPlatformUserId("G:1");
  // The first argument forces the check past the wait between checks. Without a game user the
  // platform id is not stored either, so the same id can still count as a change later.
  watcher.CheckAccountChange(true, nullptr);
  EXPECT_EQ(session.reloginStarts, 0) << "no game user signed in yet: only noted";
  EXPECT_EQ(watcher.storedPlatformId(), AccountWatcher::kInitialStoredId);

  session.SetUserId("u1");
  watcher.CheckAccountChange(false, nullptr);
  EXPECT_EQ(session.reloginStarts, 0) << "within 4 s of the last check";
  // With a user signed in, the forced check compares "G:1" with the initial stored id, finds a
  // change, starts one relogin and stores the new id.
  watcher.CheckAccountChange(true, nullptr);
  EXPECT_EQ(session.reloginStarts, 1);
  EXPECT_EQ(watcher.storedPlatformId(), "G:1");
  watcher.CheckAccountChange(true, nullptr);
  EXPECT_EQ(session.reloginStarts, 1) << "the same platform user is no change";

  // The stored id equals the current one at this point, so a forced check alone would do nothing.
  // The refresh also resets the stored id, which is why the count goes to 2.
  UnlinkedPurchasePopup::RefreshLinkState();
  EXPECT_EQ(session.reloginStarts, 2) << "the reset makes the signed-in user a change again";
}

TEST_F(PopupTest, TheConstantInfoShowsThePopupAmountAndItsCloseResetsTheHomeMode) {
  engine::GameObject* scene = engine::GameObject::Create("Scene");
  SceneRefs::homeScreenMode = scene->AddComponent<HomeScreenMode>();
  // Any mode other than 0 would do: the close has to be seen changing it, and the step count shows
  // that it was one change.
  SceneRefs::homeScreenMode->mode = 3;
  auto* popup = WindowManager::Instance().GetOrCreate<ConstantInfoPopup>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  EXPECT_EQ(popup->valueLabel->GetText(), "100");
  EXPECT_EQ(popup->sentenceLabel->GetText(), "Worth 100 each");
  popup->okButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(SceneRefs::homeScreenMode->mode, 0);
  EXPECT_EQ(SceneRefs::homeScreenMode->steps(), 1);
  EXPECT_EQ(WindowManager::Instance().Get<ConstantInfoPopup>(), popup) << "it stays with the window manager";
  // Closing did not destroy the window, so the same pointer can be opened again.
  popup->Open();
  popup->cornerCloseButton->Raise(UiEventKind::Click);
  EXPECT_EQ(SceneRefs::homeScreenMode->steps(), 1) << "mode 0 stays without a step";
}

TEST_F(PopupTest, TheSpawnModeExitEndsOnlyASettledCloseUp) {
  // The spawn manager is shared state: the popup reads the close-up from it and ends it there, so
  // the test sets the fields directly.
  SpawnManager& spawns = SpawnManager::Instance();
  auto* popup = WindowManager::Instance().GetOrCreate<SpawnModeExitPopup>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  popup->Exit();  // no close-up: nothing
  EXPECT_TRUE(popup->IsOpen());

  spawns.closeUpActive = true;
  spawns.closeUpRig = engine::GameObject::Create("Rig");
  // The wait is counted from this time. The first tap comes 0.1 s later and is refused; the second
  // comes at 0.2 s, past the 0.15 s limit, and ends the close-up.
  spawns.closeUpStartTime = engine::Time::time();
  Step(0.1f);
  popup->exitButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(popup->IsOpen()) << "within 0.15 s of game time";
  EXPECT_TRUE(spawns.closeUpActive);
  Step(0.1f);
  popup->exitButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(spawns.closeUpActive);
  Step();
  // The active flag drops with the tap itself, while the rig is checked a frame later, when its
  // reference no longer points to a live object.
  EXPECT_FALSE(spawns.closeUpRig);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Popups over small tables in bundle 0.
class PopupDataTest : public PopupTestBase, protected PopupDataPart {
 protected:
  void SetUp() override {
    PopupTestBase::SetUp();
    SharedPopups::RegisterPrefabs();
    // No tables are written here; a test on this fixture writes the rows it needs.
    StartPopupData(Path("data"));
  }
};

// The cycle popup over three cycles of the main-building level 1 (no
// building: level 1).
class GiftCyclePopupTest : public PopupTestBase, protected PopupDataPart {
 protected:
  void SetUp() override {
    PopupTestBase::SetUp();
    SharedPopups::RegisterPrefabs();
    StartPopupData(Path("data"));
    // A row starts with the level and the cycle, and its values follow. Cycle 2 holds 20, 21, 22
    // and 23: the popup shows the second as Value1, the first as Value2 and the fourth as Value3.
    // Cycle 1 ends in 0, which tests the hidden third value.
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kLevelStepValueTable),
                                   {{"1", "1", "10", "11", "12", "0"}, {"1", "2", "20", "21", "22", "23"},
                                    {"1", "3", "30", "31", "32", "33"}})});
  }
  // Writes straight into the player's shared gift state, which the popup reads when it opens. A
  // negative endFromNowMs gives a period that has already ended.
  static void SetGift(int32_t cycle, bool claimDone, int64_t endFromNowMs) {
    PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
    gift.statusCode = cycle;
    gift.active = claimDone;
    gift.endTime = GameClock::NowMilliseconds() + endFromNowMs;
  }
  template <class T>
  static T* Child(GiftCyclePopup* popup, size_t row, std::string_view name) {
    // Neither the child nor its component is checked for null, so the name must exist in the row
    // and carry a T.
    return popup->rows[row]->transform()->Find(std::string(name))->GetComponent<T>();
  }
  // Per row: the claim button shown, the countdown shown.
  static std::string Marks(GiftCyclePopup* popup) {
    std::string out;
    for (size_t i = 0; i < popup->rows.size(); ++i) {
      out += Child<Button2D>(popup, i, GiftCyclePopup::kClaimChild)->IsVisible() ? "C" : "-";
      out += Child<Label2D>(popup, i, GiftCyclePopup::kCountdownChild)->IsVisible() ? "T" : "-";
      out += " ";
    }
    return out;
  }
};

TEST_F(GiftCyclePopupTest, RowsShowTheirValuesTheClaimOnTheCycleAndTheCountdownOnTheNext) {
  struct Case {
    int32_t cycle;
    bool claimDone;
    const char* marks;
  };
  const Case cases[] = {
      {2, false, "-- C- -- "},  // the current cycle can be claimed
      {1, true, "-- -T -- "},   // claimed: the next cycle counts down
      {3, true, "-- -- -T "},   // the last cycle counts down on itself
      {4, false, "-- -- -- "},  // past the rows: nothing
  };
  for (const Case& c : cases) {
    // The end lies an hour ahead, so the popup draws its rows at once instead of asking the server
    // for the status.
    SetGift(c.cycle, c.claimDone, 3600000);
    auto* popup = WindowManager::Instance().GetOrCreate<GiftCyclePopup>();
    ASSERT_NE(popup, nullptr);
    // The window is opened again for each case without being closed, so the drawing must also hide
    // the marks the case before it left.
    popup->Open();
    EXPECT_EQ(Marks(popup), c.marks) << c.cycle << " " << c.claimDone;
  }
  auto* popup = WindowManager::Instance().Get<GiftCyclePopup>();
  EXPECT_EQ(Child<Label2D>(popup, 1, "Value1")->GetText(), "x21");
  EXPECT_EQ(Child<Label2D>(popup, 1, "Value2")->GetText(), "x20");
  EXPECT_EQ(Child<Label2D>(popup, 1, "Value3")->GetText(), "x23");
  EXPECT_FALSE(Child<Label2D>(popup, 0, "Value3")->IsVisible()) << "a third value of 0 is hidden";
}

TEST_F(GiftCyclePopupTest, AClaimPlaysItsFourSoundsAndSendsTheClaimAndTheCloseLeavesTheDialogMode) {
  SetGift(1, false, 3600000);
  // Closing the popup moves on from the dialog mode, so the scene has to be in that mode first for
  // the change to be seen.
  SceneRefs::homeScreenMode->mode = HomeScreenMode::kDialogMode;
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCyclePopup>();
  popup->Open();
  Child<Button2D>(popup, 0, GiftCyclePopup::kClaimChild)->Raise(UiEventKind::Click);
  EXPECT_EQ(SceneRefs::soundPlayer->played(), (std::vector<int32_t>{86, 87, 117, 88}));
  // The claim is the only command sent: the period is still running, so opening the popup asked
  // for no status.
  ASSERT_EQ(NetworkManager::Instance().commands().size(), 1u);
  EXPECT_EQ(NetworkManager::Instance().commands().front()->command, 240002);
  popup->closeButton->Raise(UiEventKind::Click);
  EXPECT_EQ(SceneRefs::homeScreenMode->mode, HomeScreenMode::kAfterDialogMode);
}

TEST_F(GiftCyclePopupTest, AnEndedPeriodAsksForTheStatusAndRedrawsOnceItArrives) {
  SetGift(0, false, -1000);
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCyclePopup>();
  popup->Open();
  ASSERT_EQ(NetworkManager::Instance().commands().size(), 1u);
  // The network manager keeps the request; this pointer only borrows it, and it is used again
  // below to play the server's answer.
  auto* request = dynamic_cast<ServiceStatusRequest*>(NetworkManager::Instance().commands().front().get());
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(popups().IsWaitIndicatorShown());
  EXPECT_EQ(Marks(popup), "-- -- -- ") << "nothing drawn yet";
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Marks(popup), "-- -- -- ") << "no redraw while the status is asked for";

  // The answer is written into the request by hand and passed to OnStatus. Code 2 becomes the
  // cycle, a flag of false means not yet claimed, and the later end time stops the popup from
  // asking again.
  request->code = 2;
  request->flag = false;
  request->endTime = GameClock::NowMilliseconds() + 3600000;
  popup->OnStatus(*request);
  Step();
  EXPECT_FALSE(popups().IsWaitIndicatorShown());
  EXPECT_EQ(PlayerData::GetTimedGift().statusCode, 2);
  EXPECT_EQ(Marks(popup), "-- C- -- ");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using RowInfoDataTest = PopupDataTest;

TEST_F(RowInfoDataTest, TheLinesComeFromTheIconLabelRowAndTheCooldownHidesTheAlternative) {
  // Column 0 is the row's id, and columns 10 to 17 hold four pairs of icon and label key, which
  // makes the 18 columns.
  std::vector<std::string> row(18, "0");
  row[0] = "7";
  for (size_t i = 0; i < 4; ++i) {
    row[10 + 2 * i] = "icon_" + std::to_string(i);
    row[11 + 2 * i] = "line_" + std::to_string(i);
  }
  row[11] = "error_301";  // a key of the fixture's string table
  WriteTables({TablePacker::Pack(std::string(ResourceNames::kIconLabelSetTable), {row})});

  RowInfoPopup::Show({}, 7, 100, "Text");
  auto* popup = engine::GameObject::FindObjectOfType<RowInfoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->lineLabels[0]->GetText(), "Connection lost");
  EXPECT_EQ(popup->lineLabels[1]->GetText(), "") << "an unknown key shows the empty text";
  // The closed popup needs a frame to go away; otherwise the next search by type could find it
  // instead of the new one.
  popup->Close();
  Step();

  // Without a row the lines stay as the prefab has them.
  RowInfoPopup::Show({}, 8, 100, "Text");
  popup = engine::GameObject::FindObjectOfType<RowInfoPopup>();
  EXPECT_EQ(popup->lineLabels[0]->GetText(), "");
  popup->Close();
  Step();

  // The value -1 alone would offer the alternative button. During the cooldown that one is hidden
  // too, so the popup shows neither.
  StateFlowMachine::Instance().ContentCooldown = true;
  RowInfoPopup::Show({}, 7, -1, "Free?");
  popup = engine::GameObject::FindObjectOfType<RowInfoPopup>();
  EXPECT_FALSE(popup->valueButton->GetParentContainer()->gameObject()->activeSelf());
  EXPECT_FALSE(popup->alternativeButton->GetParentContainer()->gameObject()->activeSelf());
  // The state machine outlives the test, so the flag is put back for the tests that follow.
  StateFlowMachine::Instance().ContentCooldown = false;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The daily gift calendar over level 1's pair rows of cycles 1 and 2, a wait
// of one hour before day 2 and three cycle slots.
class DailyGiftRowsTest : public PopupTestBase, protected PopupDataPart {
 protected:
  void SetUp() override {
    PopupTestBase::SetUp();
    SharedPopups::RegisterPrefabs();
    StartPopupData(Path("data"));
    // A pair row holds the level, the cycle and then a kind and an amount for each day: day 1 is
    // 100 of kind 1, day 4 is 4 of kind 9. The gift table gives day 2 a wait of 3600 s, and the
    // slot table gives the three values of the header.
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kLevelStepPairsTable),
                                   {{"1", "1", "1", "100", "2", "200", "3", "300", "9", "4", "11", "5"},
                                    {"1", "2", "1", "150", "2", "260", "3", "300", "9", "4", "11", "5"}}),
                 TablePacker::Pack(std::string(ResourceNames::kTimedGiftTable), {{"2", "3600"}}),
                 TablePacker::Pack(std::string(ResourceNames::kPopupSlotTable), {{"1", "10"}, {"2", "20"}, {"3", "30"}})});
  }
  DailyGiftPopup* OpenWith(int32_t cycle, int32_t claimed, int64_t lastClaimAgoMs) {
    PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
    gift.statusCode = cycle;
    gift.claimedCount = claimed;
    // The wait for the next day is counted from the last claim, so the start is set back by the
    // time that should have passed since then.
    gift.timerStart = GameClock::NowMilliseconds() - lastClaimAgoMs;
    gift.endTime = GameClock::NowMilliseconds() + 3600000;
    auto* popup = WindowManager::Instance().GetOrCreate<DailyGiftPopup>();
    popup->Open();
    return popup;
  }
  template <class T>
  static T* Child(DailyGiftPopup* popup, size_t day, std::string_view name) {
    return popup->rows[day]->transform()->Find(std::string(name))->GetComponent<T>();
  }
  static bool Shown(DailyGiftPopup* popup, size_t day, std::string_view name) {
    // Looked up as the common base type, so that one helper serves both the buttons and the
    // labels.
    return Child<Element2D>(popup, day, name)->IsVisible();
  }
  // Days 1 to 3: K claimed, C claimable, L locked, T counting down.
  static std::string Marks(DailyGiftPopup* popup) {
    std::string out;
    // Only what is visible adds a letter, so a day can have two: a locked day with a running
    // countdown reads "LT".
    for (size_t day = 0; day < 3; ++day) {
      out += Shown(popup, day, DailyGiftPopup::kClaimedChild) ? "K" : "";
      out += Shown(popup, day, DailyGiftPopup::kClaimChild) ? "C" : "";
      out += Shown(popup, day, DailyGiftPopup::kLockedChild) ? "L" : "";
      out += Shown(popup, day, DailyGiftPopup::kCountdownChild) ? "T" : "";
      out += " ";
    }
    return out;
  }
};

TEST_F(DailyGiftRowsTest, TheFirstDayIsClaimableAtOnceAndTheNextWaitsForItsHour) {
  struct Case {
    const char* name;
    int32_t claimed;
    int64_t lastClaimAgoMs;
    const char* marks;
  };
  // After 60 s of the 3600 s day 2 is locked and counts down; at exactly 3600 s it can be claimed.
  // Day 3 has no wait in the table but stays locked, because day 2 has not been claimed.
  const Case cases[] = {
      {"day 1 without a wait", 0, 0, "C L L "},
      {"day 2 within its hour", 1, 60000, "K LT L "},
      {"day 2 once its hour is over", 1, 3600000, "K C L "},
  };
  for (const Case& c : cases) {
    DailyGiftPopup* popup = OpenWith(1, c.claimed, c.lastClaimAgoMs);
    EXPECT_EQ(Marks(popup), c.marks) << c.name;
  }
  // The loop ended with day 1 claimed, so the popup is opened afresh with nothing claimed before
  // its first row is read.
  DailyGiftPopup* popup = OpenWith(1, 0, 0);
  auto* amount = Child<Label2D>(popup, 0, DailyGiftPopup::kAmountChild);
  EXPECT_EQ(amount->GetText(), "100");
  EXPECT_EQ(amount->GetTextColor(), (engine::Color{1.0f, 1.0f, 0.0f, 1.0f})) << "kind 1's colour";
  EXPECT_FALSE(Shown(popup, 0, DailyGiftPopup::kBonusChild)) << "no bonus in cycle 1";
  // The button carries the number of its day counted from 1, while the rows are counted from 0.
  EXPECT_EQ(Child<Button2D>(popup, 0, DailyGiftPopup::kClaimChild)->GetData<int32_t>(DailyGiftPopup::kIndexKey), 1);
}

TEST_F(DailyGiftRowsTest, TheEndOfACountdownPlaysTheReadySoundOnceAndLaterCyclesShowTheirBonus) {
  // 3599 s of the 3600 s have passed, so the countdown has one second left and the ready sound is
  // armed.
  DailyGiftPopup* popup = OpenWith(2, 1, 3599000);
  EXPECT_TRUE(TimedGiftModel::Instance().readySoundArmed) << "a countdown is shown";
  // The bonus is the gain over the same day in cycle 1: 260 - 200 gives 60 for day 2, and 150 -
  // 100 gives 50 for day 1.
  EXPECT_EQ(Child<Label2D>(popup, 1, DailyGiftPopup::kBonusChild)->GetText(), "+60");
  EXPECT_EQ(Child<Label2D>(popup, 0, DailyGiftPopup::kBonusChild)->GetText(), "+50");
  PlayerData::GetTimedGift().timerStart -= 2000;  // the hour is over
  // The start was moved back by 2 s, so 3601 s have passed. The first refresh finds the countdown
  // over and plays the sound; the second must not play it again.
  popup->RefreshRows();
  popup->RefreshRows();
  EXPECT_EQ(SceneRefs::soundPlayer->played(), (std::vector<int32_t>{DailyGiftPopup::kReadySound}));
  EXPECT_EQ(Marks(popup), "K C L ");

  // The header: the slot values, and the markers up to the cycle.
  EXPECT_EQ(popup->cycleLabels[0]->GetText(), "Day 10");
  EXPECT_EQ(popup->cycleLabels[2]->GetText(), "Day 30");
  EXPECT_TRUE(popup->cycleMarkers[0]->IsVisible());
  EXPECT_TRUE(popup->cycleMarkers[1]->IsVisible());
  EXPECT_FALSE(popup->cycleMarkers[2]->IsVisible());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DailyGiftRowsTest, ClaimingABattleGiftWhileTheBattleToggleIsOffTellsThePlayer) {
  // The test depends on the toggle being off, so it stops here if an earlier test left it on.
  ASSERT_FALSE(PlayerData::GetBattleToggle());
  // The order matters: the case without a notice comes first, since a notice left open by the
  // other one would be found by the search.
  for (int32_t claimed : {2, 3}) {  // day 3 is kind 3, day 4 kind 9
    // The time of the last notice is put a minute before zero, so that no earlier notice counts as
    // a recent one.
    TimedGiftModel::Instance().lastNoticeTime = -60.0f;
    // The last claim lies 24 hours back, well past the one hour in the table, so the wait does not
    // stand in the way of the claim.
    DailyGiftPopup* popup = OpenWith(1, claimed, 86400000);
    popup->ClaimIndex(claimed + 1);
    auto* notice = engine::GameObject::FindObjectOfType<NoticePopup>();
    EXPECT_EQ(notice != nullptr, claimed == 3) << claimed;
    // EXPECT does not end the test, so the pointer is checked before the text is read.
    if (notice != nullptr) {
      EXPECT_EQ(notice->firstLabel->GetText(), "Battle gifts wait in the battle screen");
    }
  }
}

}  // namespace
}  // namespace game
