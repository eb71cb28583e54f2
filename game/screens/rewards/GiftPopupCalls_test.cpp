// The gift popups against the fake game server through the real transport:
// the daily gift popup asks for the chain's status (240001) and claims its
// steps (240002), the board sign-up sends the board flag (430011) and the
// gift code popup sends a trimmed code (290006), each with a refusal.

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "game/api/GiftCallFixture_test.h"
#include "game/core/GameClock.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerData.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/screens/rewards/DailyGiftPopup.h"
#include "game/screens/rewards/GiftCodePopup.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/models/TimedGiftModel.h"

namespace game {
namespace {

using Amounts = WalletAmounts;

// Shared setup for the gift popup tests on top of the fake server's fixture. The daily popup is
// registered for all of them; tests of other popups register their own window first.
class GiftPopupTest : public GiftCallTest {
 protected:
  // The base fixture is set up before the window is registered, so the registration lands in the
  // environment the test runs in.
  void SetUp() override {
    GiftCallTest::SetUp();
    DailyGiftPopup::RegisterWindow();
  }
};

TEST_F(GiftPopupTest, AnEndedPeriodAsksForTheStatusOnceAndTheReplyFillsTheChain) {
  // An end an hour ahead, so the redrawn popup asks no more.
  const int64_t end = GameClock::NowMilliseconds() / 1000 + 3600;
  // The fake server gives times in seconds and all values as strings, as the expectations below
  // show by comparing with the converted numbers.
  server_->SetReply(240001, [end](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"code", "3"}, {"status", "2"}, {"time", std::to_string(end)},
                                                 {"step", "2"}, {"time2", "4000"}});
  });
  // An end time of 0 lies before the current clock, which makes Open ask for the status.
  PlayerData::GetTimedGift().endTime = 0;  // long over
  auto* popup = WindowManager::Instance().GetOrCreate<DailyGiftPopup>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  EXPECT_TRUE(WaitShown());
  // These frames run while the reply is still outstanding; the count of one command further down
  // proves that they added no request.
  for (int i = 0; i < 3; ++i) Frame(0.0f);  // the frame step sends no second request meanwhile
  ASSERT_TRUE(Flush());
  // Storing the reply and applying it are separate steps, so one more frame is needed before the
  // pending flag and the wait indicator are checked.
  Frame(0.0f);
  EXPECT_EQ(server_->CommandsOf(240001).size(), 1u);
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  EXPECT_EQ(gift.statusCode, 3);
  EXPECT_TRUE(gift.active);
  // Seconds from the server become milliseconds in the model; likewise the 4000 sent as time2 is
  // expected as 4000000.
  EXPECT_EQ(gift.endTime, end * 1000);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(gift.timerStart, 4000000);
  // A last time of -60 lies a full claim interval before the clock's zero, so the stored time does
  // not hold back the next claim.
  EXPECT_FLOAT_EQ(TimedGiftModel::Instance().lastNoticeTime, -60.0f);
  EXPECT_FALSE(TimedGiftModel::Instance().refreshPending) << "the next frame step applied the reply";
  EXPECT_FALSE(WaitShown());
}

TEST_F(GiftPopupTest, TwoClaimTapsWithinAMinuteSendOneClaimAndItsReplySettlesTheChain) {
  const int64_t end = GameClock::NowMilliseconds() / 1000 + 7200;
  // The amounts in this reply are new totals: res1 takes the wallet from 100 to 110, and premium
  // from 40 to 45.
  server_->SetReply(240002, [end](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "110"},
                                                 {"res2", "200"},
                                                 {"res3", "300"},
                                                 {"premium", "45"},
                                                 {"time", std::to_string(end)},
                                                 {"capped_points", "3"}});
  });
  SetWallet(100, 200, 300, 40);
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  gift.claimedCount = 1;
  // An end one hour ahead keeps Open from asking for the status. It differs from the reply's two
  // hours, so the later check can tell that the reply's end was taken.
  gift.endTime = GameClock::NowMilliseconds() + 3600000;
  auto* popup = WindowManager::Instance().GetOrCreate<DailyGiftPopup>();
  popup->Open();
  // Moves the last claim 61 s into the past, just beyond the 60 s interval, so the first tap gets
  // through.
  TimedGiftModel::Instance().lastNoticeTime = engine::Time::realtimeSinceStartup() - 61.0f;
  popup->ClaimIndex(2);
  popup->ClaimIndex(2);  // within 60 s: dropped
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  Frame(0.0f);
  ASSERT_EQ(server_->CommandsOf(240002).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(240002).at(0).params), R"({"step":"2"})");
  // One sound in the record shows that the dropped second tap made none.
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{87}));
  EXPECT_EQ(Wallet(), (Amounts{110, 200, 300, 45}));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 3);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(gift.endTime, end * 1000);
  EXPECT_TRUE(gift.active);
  EXPECT_FALSE(WaitShown());

  // A refused claim leaves the chain and the wallet alone and hides the wait.
  server_->SetReply(240002, [](const FakeGameServer::Command&) { return Refusal(); });
  // The accepted claim above has just restarted the interval; without setting it back, this one
  // would be dropped before reaching the server.
  TimedGiftModel::Instance().lastNoticeTime = -60.0f;
  popup->ClaimIndex(3);
  // Taken before the run, so that the command's dropped flag and result code can still be read
  // after the refusal.
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 2403);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(Wallet(), (Amounts{110, 200, 300, 45}));
  EXPECT_FALSE(WaitShown());
}

TEST_F(GiftPopupTest, TheBoardSignUpInWithdrawModeOnlyTurnsTheOwnFlagOff) {
  server_->SetReply(430011, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"status", "1"}});
  });
  BoardSignUpPopup::RegisterWindow();
  // The flag starts on, so that both leaving it alone and turning it off can be observed.
  PlayerStateModel::Instance().switches[1] = true;
  auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  popup->Open();
  popup->SetWithdrawMode();
  popup->SignUp();  // withdraw mode for the player: signing up only closes
  Frame(0.0f);
  EXPECT_TRUE(net().commands().empty());
  EXPECT_TRUE(PlayerStateModel::Instance().switches[1]);

  // The sign-up above closed the popup, so it is fetched, opened and put in withdraw mode again.
  popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  popup->Open();
  popup->SetWithdrawMode();
  popup->Withdraw();
  // Checked before time advances or the transport is flushed: the local flag goes off without
  // waiting for the reply.
  EXPECT_FALSE(PlayerStateModel::Instance().switches[1]);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(430011).size(), 1u);
  // Withdrawing sends registration 2 with the player's own id, where the sign-up further down
  // sends 1.
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(430011).at(0).params),
            R"({"uid":")" + AccountSession::Instance().GetUserId() + R"(","registration":2})");

  // A refusal status shows its box; another player's id is sent as it is.
  server_->SetReply(430011, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"status", "-2"}});
  });
  popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  popup->Open();
  popup->userId = "4711";
  popup->SignUp();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  // Index 1 because the server's list still holds the withdrawal at index 0.
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(430011).at(1).params), R"({"uid":"4711","registration":1})");
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), LocalizedStringTable::Instance().GetText(3235));
}

TEST_F(GiftPopupTest, AGiftCodeIsSentTrimmedAndItsResultReachesThePopup) {
  server_->SetReply(290006, [](const FakeGameServer::Command& c) {
    // Success depends on the exact trimmed text, so a code sent with its spaces would be refused
    // and fail the test.
    if (JsonCodec::Serialize(c.params) == R"({"redeem_code":"SPRING"})") {
      return FakeGameServer::Element(0, JsonObject{{"status", "0"}, {"res1", "500"}, {"res2", "200"},
                                                   {"redeem_res3", "300"}, {"premium", "40"}, {"grant1", "200"},
                                                   {"grant7", "6"}});
    }
    return FakeGameServer::Element(0, JsonObject{{"status", "-6"}});
  });
  SetWallet(100, 200, 300, 40);
  GiftCodePopup::RegisterWindow();
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCodePopup>();
  popup->Open();
  popup->SubmitCode("   ");
  Frame(0.0f);
  EXPECT_TRUE(net().commands().empty()) << "only spaces: nothing is sent";
  EXPECT_FALSE(WaitShown());

  popup->codeField->SetText("  SPRING ");
  // Goes through the button's click listener, so the path from the listener over Submit to
  // SubmitCode is covered, unlike the direct calls around it.
  popup->submitButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(WaitShown());
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  // The 500 is the total from the reply; adding the grant of 200 to the old 100 would have given
  // 300.
  EXPECT_EQ(Wallet(), (Amounts{500, 200, 300, 40}));
  // Two non-zero grants in the reply make two entries; the other kinds are left out.
  EXPECT_EQ(popup->rewards().size(), 2u);
  EXPECT_TRUE(popup->resultPanel->IsVisible());

  popup->SubmitCode("WINTER");
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(popup->errorLabel->IsVisible());
  // The server's -6 maps to text 4477 in ErrorTextId.
  EXPECT_EQ(popup->errorLabel->GetText(), LocalizedStringTable::Instance().GetText(4477));
  EXPECT_EQ(Wallet(), (Amounts{500, 200, 300, 40}));
}

// The result's OK lies over the entry's Submit: a finger on it takes the
// result down and sends the code no second time.
TEST_F(GiftPopupTest, AFingerOnTheResultsOkOverTheSubmitTakesTheResultDown) {
  MakeAbilityInterfaceRoot();
  GiftCodePopup::RegisterWindow();
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCodePopup>();
  popup->Open();
  Frame(0.0f);
  // A real code in the field makes a wrong hit visible: if Submit took the finger, a command would
  // be queued.
  popup->codeField->SetText("SPRING");
  // Shows the result directly, without a server call, so the command list stays empty unless the
  // touch sends something.
  popup->ShowResult(0, {0, 200, 0, 0, 0, 0, 6, 0});
  ASSERT_TRUE(popup->resultPanel->IsVisible());
  engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
  // OK and Submit share position and size, so the centre of OK is also a point on Submit and the
  // collider depth has to decide.
  const engine::Vector3 at = camera->WorldToScreenPoint(popup->okButton->transform()->position());
  engine::InputDriver::BeginTouch(0, {at.x, at.y});
  // Press and release are given separate frames, so the input step sees the finger go down before
  // it is lifted.
  Frame(0.05f);
  engine::InputDriver::EndTouch(0);
  Frame(0.05f);
  EXPECT_FALSE(popup->resultPanel->IsVisible()) << "the finger pressed the Submit under the OK";
  EXPECT_TRUE(net().commands().empty());
  popup->Close();
}

}  // namespace
}  // namespace game
