// The clan's token window, opened from the clan building's bar, and the
// members' resource request window, opened by the request reply.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include "game/api/ServerApiLobby.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/clan/ClanBadgeWindow.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/ui/kit/TabView2D.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using namespace game::testing;

// The numbers under which the cases below script a server reply with ScriptReply and count what
// went out with Sent.
constexpr int32_t kBadgeCommand = 220028;
constexpr int32_t kRequestsCommand = 220029;
constexpr int32_t kPayCommand = 220030;

class ClanTokenWindowsTest : public BuildingWindowsTest, protected ClanWindowPart<ClanTokenWindowsTest> {
  friend class ClanWindowPart<ClanTokenWindowsTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void TearDown() override { TearDownClanWindow(); }
  void SetUp() override {
    SetUpClanWindow();
    ClanBadgeWindow::RegisterWindow();
    ClanResourceRequestWindow::RegisterWindow();
    // A text id is the index into this vector, so it has to be longer than the highest id set
    // here, 3287. Content is given to the three texts the assertions compare; the rest stay empty.
    std::vector<std::string> texts(5000);
    texts[ClanBadgeWindow::kHeaderText] = "Rate {0}%";
    texts[ClanResourceRequestWindow::kBonusText] = "+{0}%";
    texts[ClanResourceRequestWindow::kCannotPayText] = "t3287";
    ASSERT_TRUE(LoadTextsForTesting(texts));
  }
  // Gives null both when the building's bar has no such button and when the tap left the window
  // closed, so the caller's one null check covers the whole way in.
  ClanBadgeWindow* OpenBadgeThroughBar() {
    ClanModel::Instance().SetClanId(7);
    TapBuilding(kClanBuilding);
    Button2D* button = SlotButton(MainMenuPanel::kActionClanCooldown);
    if (button == nullptr) return nullptr;
    Tap(button);
    auto* w = WindowManager::Instance().Get<ClanBadgeWindow>();
    return w != nullptr && w->IsOpen() ? w : nullptr;
  }
  // The request reply for that user id with the given member rows.
  void ScriptRequests(int32_t bonus, const std::string& members) {
    // The rows are pasted in as JSON text: the caller joins several of them with a comma, and an
    // empty string gives an empty array. The bonus percentage travels as "number".
    ScriptReply(kRequestsCommand,
                JsonCodec::Deserialize(R"({"status":1,"number":)" + std::to_string(bonus) + R"(,"members":[)" +
                                       members + "]}"));
  }
  // The reply's keys don't say what they carry: the resource kind goes in "text2" and the amount
  // in "kind". The name is "n" before the id, so u2 is called nu2.
  static std::string Row(const std::string& id, const std::string& kind, const std::string& amount) {
    return R"({"user_id_text":")" + id + R"(","text2":")" + kind + R"(","kind":")" + amount + R"(","text3":"n)" + id +
           R"(","nickname":"pic"})";
  }
};

TEST_F(ClanTokenWindowsTest, TheTokenWindowShowsTwoOrThreeKindsAtTheRateAndSendsTheChosenOne) {
  ClanModel::Instance().playerInfoValue = 50;
  const struct {
    int32_t third;
    float x;
    // A third capacity of 0 should leave two tabs at their own x; a capacity of 3 brings the third
    // tab and the other x.
    bool thirdShown;
  } cases[] = {{0, ClanBadgeWindow::kTwoTabsX, false}, {3, ClanBadgeWindow::kThreeTabsX, true}};
  ClanBadgeWindow* w = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.third);
    PlayerData::SetCapacity1(199);
    PlayerData::SetCapacity2(0);
    PlayerData::SetCapacity3(c.third);
    // The bar's button rests after a tap: the kept window opens again directly.
    w = w == nullptr ? OpenBadgeThroughBar() : OpenWindow<ClanBadgeWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextOf(w->headerLabel), "Rate 50%");
    EXPECT_EQ(TextOf(w->amountLabels[0]), "99") << "199 at 50 %";
    EXPECT_EQ(TextOf(w->amountLabels[1]), "0");
    EXPECT_EQ(w->tabView->transform()->localPosition().x, c.x);
    EXPECT_EQ(w->tabView->tabs[2]->IsVisible(), c.thirdShown);
    EXPECT_EQ(w->tabView->GetSelectedIndex(), 0);
    w->Close(false);
    Frame(0.25f);
  }
  w = OpenWindow<ClanBadgeWindow>();
  w->tabView->SelectTab(1);
  // Scripted before the tap, because the tap is what sends the command. Tab index 1 counts from
  // zero and is expected to go out as kind 2; the cooldown afterwards is a full day, 24 * 3600 =
  // 86400 seconds.
  ScriptReply(kBadgeCommand, JsonCodec::Deserialize(R"({"status":1})"));
  Tap(w->confirmButton.Get());
  EXPECT_FALSE(w->IsOpen());
  Settle();
  ASSERT_EQ(Sent(kBadgeCommand), 1u);
  EXPECT_NE(Params(kBadgeCommand).find("2"), std::string::npos) << Params(kBadgeCommand);
  EXPECT_EQ(ClanModel::Instance().dailyCooldownSeconds, 86400);
}

TEST_F(ClanTokenWindowsTest, TheRequestReplyOpensTheWindowOnItsRequestWithBonusAndTotal) {
  ScriptRequests(10, Row("u2", "1", "1000") + "," + Row("u3", "2", "7"));
  ServerApi::SendClanMemberData("u2");
  Settle();
  auto* w = WindowManager::Instance().Get<ClanResourceRequestWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->IsOpen());
  // This text has three parts where a request needs five. It is added after the window has drawn,
  // so Refresh has to run before the rows are counted.
  ClanModel::Instance().AddMemberDirectoryEntry("u4", "u4|1|5");
  w->Refresh();
  EXPECT_EQ(w->requestList->GetItemCount(), 2) << "a text of fewer than five parts is no request";
  EXPECT_EQ(w->requestList->GetSelectedIndex(), 0);
  EXPECT_TRUE(Visible(w->detailPanel));
  EXPECT_EQ(TextOf(w->amountLabel), "1000");
  EXPECT_EQ(TextOf(w->bonusLabel), "100");
  EXPECT_EQ(TextOf(w->totalLabel), "1100");
  EXPECT_EQ(TextOf(w->bonusTextLabel), "(+10%)");

  // The selection moves before the click is raised, so whatever handles the click finds index 1
  // already chosen. A tenth of 7 is 0.7, which is 0 in whole units, and the total stays 7.
  w->requestList->SelectItem(1);
  w->requestList->Raise(UiEventKind::ItemClicked);
  EXPECT_EQ(w->entryKey, "u3");
  EXPECT_EQ(TextOf(w->bonusLabel), "0") << "7 at 10 %";
  EXPECT_EQ(TextOf(w->totalLabel), "7");
}

// The price is 1000 plus 10 %, so 1100. Holding exactly that pays, one less is refused, and kind 4
// lies outside the known kinds 1 to 3, so no amount held helps.
TEST_F(ClanTokenWindowsTest, PayingNeedsTheTotalOfTheResourceAndAKnownKind) {
  const struct {
    std::string kind;
    int32_t held;
    bool paid;
  } cases[] = {{"1", 1100, true}, {"1", 1099, false}, {"4", 99999, false}};
  // The server refuses (text 3285): the wallet waits for an accepted reply.
  ScriptReply(kPayCommand, JsonCodec::Deserialize(R"({"status":-2})"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind + " " + std::to_string(c.held));
    MainSceneController::SetResources(c.held, 0, 0, 0);
    ScriptRequests(10, Row("u2", c.kind, "1000"));
    ServerApi::SendClanMemberData("u2");
    Settle();
    auto* w = WindowManager::Instance().Get<ClanResourceRequestWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Visible(w->payButton));
    // The three rounds share one fixture and its count of sent commands, so a round is judged by
    // what it adds to the count.
    const size_t before = Sent(kPayCommand);
    Tap(w->payButton.Get());
    EXPECT_EQ(TakeNotice(), c.paid ? "" : "t3287");
    EXPECT_EQ(w->IsOpen(), !c.paid);
    Settle();
    EXPECT_EQ(Sent(kPayCommand), before + (c.paid ? 1u : 0u));
    EXPECT_EQ(MainSceneController::GetWallet().GetResource1(), c.held) << "nothing is taken locally";
    // Takes away a box the round may have left, so the next round starts without one.
    PopupManager::Instance().CloseMessageBox();
    w->Close(false);
  }
}

}  // namespace
}  // namespace game
