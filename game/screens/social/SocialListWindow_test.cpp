// The social list: game players then social friends in one list, a row's
// selection and the actions its panel offers, and a repeated friend request
// that sends nothing more but still tells the player.

#include "game/screens/social/SocialListWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/models/ClanModel.h"
#include "game/platform/AccountSession.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/FriendListService.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using W = SocialListWindow;

// Derives the nickname from the id, so "g1" becomes "name g1", and gives every player level 7. A
// player outside a clan keeps clanName unset.
PlayerSummary Player(const std::string& id, bool inClan) {
  PlayerSummary p;
  p.nickname = "name " + id;
  p.userId = id;
  p.level = 7;
  p.inClan = inClan;
  if (inClan) p.clanName = "Wolves";
  return p;
}

class SocialListTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MakeAbilityInterfaceRoot();
    // Sized so that the highest id used, 1232, is a valid index: 1233 entries. The texts not set
    // below stay empty.
    std::vector<std::string> texts(W::kRequestSentText + 1);
    texts[W::kLevelText] = "Level {0}";
    texts[W::kRequestSentText] = "Request sent.";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    W::RegisterWindow();
  }
  // Three game players (the second in a clan) and, when given, the
  // social friends.
  W* Filled(const std::vector<PlayerSummary>& social) {
    W* window = OpenWindow<W>();
    // Written straight into the service's list, and FillGamePlayers is called directly, so the
    // rows are there without a server reply or an Update.
    FriendListService::Instance().GetFriends() = {Player("g0", false), Player("g1", true), Player("g2", false)};
    window->FillGamePlayers();
    if (!social.empty()) {
      std::vector<std::string> ids;
      for (const PlayerSummary& p : social) ids.push_back(p.userId);
      // The ids go in first and their game data is merged after. AppendSocialFriends reads the
      // merged list and would add no row if that were still null.
      FacebookGameBridge::SetInviteList(ids);
      FacebookGameBridge::ApplyFriendGameData(&social);
      window->AppendSocialFriends();
    }
    return window;
  }
  static void Select(W& w, int32_t row) {
    // Both steps are needed: the handler reads the selected index from the list and ignores the
    // event it is given.
    w.playerList->SelectItem(row);
    w.OnRowClicked(UiEvent(UiEventKind::ItemClicked, w.playerList.Get()));
  }
  // Falls back to the upper panel without looking whether it is visible, so it is meant for use
  // after Select.
  static W::DetailPanel& Shown(W& w) { return w.lowerPanel.root->IsVisible() ? w.lowerPanel : w.upperPanel; }
};

TEST_F(SocialListTest, ARowSelectsItsPlayerAndThePanelOffersWhatFitsThem) {
  W* window = Filled({Player("s0", false), Player("s1", true)});
  ASSERT_NE(window, nullptr);
  // Three game players and two social friends.
  ASSERT_EQ(window->playerList->GetItemCount(), 5);
  auto* level = dynamic_cast<ItemCell2D*>(window->playerList->GetItem(0))->GetElementAs<Label2D>(W::kLevel);
  EXPECT_EQ(level->GetText(), "Level 7");

  struct Case {
    int32_t row;
    bool ownClan;
    const char* selected;
    bool profile, clanInvite, addFriend, socialMark;
  } cases[] = {
      {3, false, "s0", false, false, true, true},
      {1, false, "g1", true, false, false, false},
      {0, true, "g0", false, true, false, false},
      {0, false, "g0", false, false, false, false},
  };
  // Row 3 is the first one behind the three game rows, hence "s0". Row 0 comes twice, with and
  // without an own clan, so that the clan invite button is the one expectation that changes. An
  // ownClan id of 5 counts as being in a clan, 0 as being in none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClanModel::Instance().ownClan.id = c.ownClan ? 5 : 0;
    Select(*window, c.row);
    ASSERT_NE(FriendListService::Instance().GetSelectedPlayer(), nullptr);
    EXPECT_EQ(FriendListService::Instance().GetSelectedPlayer()->userId, c.selected);
    W::DetailPanel& panel = Shown(*window);
    EXPECT_EQ(panel.profileButton->IsVisible(), c.profile);
    EXPECT_EQ(panel.clanInviteButton->IsVisible(), c.clanInvite);
    EXPECT_EQ(panel.addFriendButton->IsVisible(), c.addFriend);
    EXPECT_EQ(panel.socialFriendMark->IsVisible(), c.socialMark);
    EXPECT_EQ(panel.gamePlayerMark->IsVisible(), !c.socialMark);
  }
}

// Hidden or closed while its lists are still asked for, the window takes
// its wait indicator with it: its frame no longer runs to hide it, and it
// holds every touch.
TEST_F(SocialListTest, HiddenOrClosedBeforeItsListsCameItLeavesNoWaitIndicator) {
  // Without a user id Refresh asks for nothing and shows no indicator, so this has to come before
  // the window opens.
  AccountSession::Instance().SetUserId("u1");
  W* window = OpenWindow<W>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PopupManager::Instance().IsWaitIndicatorShown());
  // Hidden behind another tab of the side menu, then shown again.
  window->SetActive(false);
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());
  // The fetch is still open, so the indicator must return: OnDisable hid it but left
  // waitingForFriends set.
  window->SetActive(true);
  EXPECT_TRUE(PopupManager::Instance().IsWaitIndicatorShown());
  window->Close();
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());
}

TEST_F(SocialListTest, ASecondFriendRequestToThePlayerSendsNothingButStillTellsThePlayer) {
  W* window = Filled({Player("s0", false)});
  ASSERT_NE(window, nullptr);
  Select(*window, 3);
  window->OnAddFriendClicked(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(TakeNotice(), "Request sent.");
  // Which panel opened depends on the row's height, so both are checked.
  EXPECT_FALSE(window->lowerPanel.root->IsVisible());
  EXPECT_FALSE(window->upperPanel.root->IsVisible());
  Select(*window, 3);
  window->OnAddFriendClicked(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(TakeNotice(), "Request sent.");
  // An id is recorded together with its request, so a single entry after two taps shows that the
  // second one sent nothing. The notice came both times.
  EXPECT_EQ(window->requestedIds, (std::vector<std::string>{"s0"}));
}

}  // namespace
}  // namespace game
