// The server API's call pattern and wallet reconciliation.

#include "game/api/ServerApi.h"

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerCall.h"
#include "game/models/PlayerWallet.h"
#include "game/base/Building.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;
using ReplyTexts = std::array<std::optional<std::string>, 4>;

// A wallet command of our own, so the pattern is seen apart from any call.
class ProbeRequest : public WalletCheckRequest {
 public:
  // The fixture's SetUp registers a canned reply under this same number, so a probe that is really
  // posted gets an answer.
  static constexpr int32_t kCommand = 990001;
  explicit ProbeRequest(ServerRequestCallbackPtr callback) : WalletCheckRequest(std::move(callback)) {
    command = kCommand;
  }
  int32_t value = 0;
};

// Counts handler runs for every probe declaration together; it outlives a single test, which is
// why SetUp zeroes it.
int probeReplies = 0;
void OnProbe(ProbeRequest&) { ++probeReplies; }

// The probe under each set of traits the tests need.
template <CallName Name, CallTraits Traits>
using Probe = ServerCall<Name, ProbeRequest, Traits, call::Reply<call::Apply<&OnProbe>>>;
using PlainProbe = Probe<"TestProbe", CallTraits{}>;
using OtherProbe = Probe<"TestOtherProbe", CallTraits{}>;
using WalletProbe = Probe<"TestWalletProbe", CallTraits{.wallet = WalletRecord::All}>;
using PartWalletProbe = Probe<"TestPartWalletProbe", CallTraits{.wallet = WalletRecord::WithoutThird}>;
using UrgentProbe = Probe<"TestUrgentProbe", CallTraits{.urgent = true}>;
using WaitingProbe = Probe<"TestWaitingProbe", CallTraits{.waiting = true}>;
using SilentProbe = ServerCall<"TestSilentProbe", ProbeRequest, CallTraits{}>;

// Sends through the declaration given as Call, so tests vary only the traits. The fill always
// writes 7, which lets a test see that it ran on the returned message.
template <class Call>
std::shared_ptr<ProbeRequest> SendProbe() {
  return Call::Send([](ProbeRequest& m) { m.value = 7; });
}

// Builds a message as it would stand after its reply: expected amounts in the sentWallet fields,
// the server's texts in the replyWallet fields, nullopt for an amount the server left out. Its
// callback is null because the wallet tests hand it straight to ApplyWallet. The command number
// set here is the one the bad-number test looks for in the log.
std::unique_ptr<WalletCheckRequest> Reply(const Amounts& expected, const ReplyTexts& texts) {
  auto m = std::make_unique<WalletCheckRequest>(nullptr);
  m->command = 140012;
  m->sentWallet1 = expected[0];
  m->sentWallet2 = expected[1];
  m->sentWallet3 = expected[2];
  m->sentWallet4 = expected[3];
  m->replyWallet1 = texts[0];
  m->replyWallet2 = texts[1];
  m->replyWallet3 = texts[2];
  m->replyWallet4 = texts[3];
  return m;
}

// Adds to the API fixture a zeroed probe counter, a reply for the probe command and a way to start
// a test just after a batch has gone.
class ServerApiTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    probeReplies = 0;
    server_->SetReply(990001, [](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{"res1", "1"}, {"res2", "2"}, {"premium", "4"}});
    });
  }
  // A batch has just gone: only an urgent command makes the next frame post.
  void PrimeBatchInterval() {
    net().Enqueue(Command(100001), false);
    Frame();
    // A failed ASSERT returns from this helper only, so the calling test would carry on after it.
    ASSERT_TRUE(Flush());
  }
};

TEST_F(ServerApiTest, ABuilderQueuesItsMessageWithOneCachedCallbackAndTheWalletAsItStands) {
  // Without this the first probe could be posted at once, and the check below that an ordinary
  // batch waits would prove nothing.
  PrimeBatchInterval();
  SetWallet(100, 200, 300, 40);

  auto first = SendProbe<WalletProbe>();
  SetWallet(1, 2, 3, 4);  // a payment between two calls
  auto second = SendProbe<PartWalletProbe>();
  auto other = SendProbe<PlainProbe>();
  auto again = SendProbe<WalletProbe>();

  // The priming command has already left the queue, so the four counted here are this test's own
  // probes, in sending order.
  ASSERT_EQ(net().commands().size(), 4u);
  EXPECT_EQ(net().commands()[0], first);
  EXPECT_EQ(second->sequence, first->sequence + 1);
  EXPECT_EQ(first->value, 7);
  // One callback per builder, created on its first run and kept.
  ASSERT_TRUE(first->callback);
  // The non-null check just before matters: two empty callbacks would also compare equal. Here
  // first and again come from the same declaration, while second and other share only the message
  // class.
  EXPECT_EQ(first->callback, again->callback);
  EXPECT_EQ(first->callback, WalletProbe::Slot().get());
  EXPECT_NE(first->callback, second->callback);
  EXPECT_NE(first->callback, other->callback);
  // The expected amounts are the wallet when each message was built.
  EXPECT_EQ(ServerApi::Expected(*first), (Amounts{100, 200, 300, 40}));
  // WithoutThird records 0 in place of the third amount, so a wallet of 1, 2, 3, 4 is kept as 1,
  // 2, 0, 4. PlainProbe has no wallet trait and records four zeros.
  EXPECT_EQ(ServerApi::Expected(*second), (Amounts{1, 2, 0, 4}));
  EXPECT_EQ(ServerApi::Expected(*other), (Amounts{0, 0, 0, 0}));
  EXPECT_EQ(ServerApi::Expected(*again), (Amounts{1, 2, 3, 4}));

  // None of them is urgent: the batch waits for its interval.
  Frame();
  // Four commands are queued and a frame has passed, yet nothing is posted; one urgent probe is
  // then enough to make the next frame start a batch.
  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
  SendProbe<UrgentProbe>();
  Frame();
  EXPECT_EQ(net().GetState(), NetworkManager::kStateBatch);
  ASSERT_TRUE(Settle());
}

TEST_F(ServerApiTest, CallsRecordTheSameWalletOutsideTheMainScene) {
  SetWallet(5, 6, 7, 8);
  // The address is kept, not a copy of the amounts, so the later comparison proves that the wallet
  // is the same object with and without a scene controller.
  const ResourceBundle* inScene = &PlayerWallet::GetWallet();
  SceneRefs::sceneController.Reset();
  EXPECT_EQ(&PlayerWallet::GetWallet(), inScene);
  auto message = SendProbe<WalletProbe>();
  EXPECT_EQ(ServerApi::Expected(*message), (Amounts{5, 6, 7, 8}));
  EXPECT_EQ(PlayerWallet::GetWallet().ownerId(), userId_);
}

TEST_F(ServerApiTest, AFireAndForgetCallHasNoCallback) {
  auto message = SendProbe<SilentProbe>();
  // With no reply steps the declaration falls back to NoReply and passes a null handler, so
  // neither the message nor the declaration's slot ever holds a callback.
  EXPECT_FALSE(message->callback);
  EXPECT_FALSE(SilentProbe::Slot().get());
}

TEST_F(ServerApiTest, TheHandlerRunsOnTheCompletedMessageAndAnotherClassIsAFault) {
  auto message = SendProbe<PlainProbe>();
  // Completing the message by hand runs its callback at once, with no server round.
  message->Complete();
  EXPECT_EQ(probeReplies, 1);
  // The stranger is of the probe's base class but carries the probe's callback. The callback casts
  // the message to ProbeRequest by reference, so the mismatch throws instead of running the
  // handler, and the count stays at 1.
  WalletCheckRequest stranger(message->callback);
  EXPECT_THROW(stranger.Complete(), std::bad_cast);
  EXPECT_EQ(probeReplies, 1);
}

TEST_F(ServerApiTest, AWaitingCallShowsTheIndicatorUntilItsReplyOrItsDrop) {
  auto answered = SendProbe<WaitingProbe>();
  EXPECT_TRUE(WaitShown());
  answered->Complete();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(probeReplies, 1);

  auto dropped = SendProbe<WaitingProbe>();
  EXPECT_TRUE(WaitShown());
  // A drop must hide the indicator too, or a lost request would leave the player waiting. The
  // reply handler does not run for it, so the count stays at the 1 from the answered probe.
  dropped->Drop(NetworkManager::kCodeBatchTransport);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(probeReplies, 1);

  // A call that does not wait leaves the indicator alone.
  PopupManager::Instance().ShowWaitIndicator();
  // The indicator was raised by the test and not by this call, so completing the call must not
  // take it down.
  SendProbe<OtherProbe>()->Complete();
  EXPECT_TRUE(WaitShown());
}

TEST_F(ServerApiTest, APendingMarkGoesWithTheDroppedMessage) {
  Building* building = AddBuilding(31, 9, 1);
  auto message = SendProbe<PlainProbe>();
  ServerApi::MarkPendingUntilSettled(*message, *building);
  bool ownHookRan = false;
  // Added after the pending mark's own step: both have to run on the drop, so a later failure step
  // must not replace an earlier one.
  ServerApi::AddFailureStep(*message, [&](ServerRequest&) { ownHookRan = true; });
  EXPECT_TRUE(building->IsPending());
  message->Drop(NetworkManager::kCodeUnreadable);
  EXPECT_FALSE(building->IsPending());
  EXPECT_TRUE(ownHookRan);

  // The hook outlives the building harmlessly.
  auto later = SendProbe<PlainProbe>();
  ServerApi::MarkPendingUntilSettled(*later, *building);
  engine::Object::DestroyImmediate(building->gameObject());
  // Nothing is asserted afterwards; the point is that the failure step runs without touching the
  // destroyed building.
  later->Drop(NetworkManager::kCodeUnreadable);
}

// Each case compares the server's texts with the amounts recorded at sending, not with the wallet
// at the time of the reply, which is why before often differs from expected.
TEST_F(ServerApiTest, WalletRules) {
  const std::string n100 = "100";
  struct Case {
    const char* name;
    WalletRule rule;
    Amounts expected;  // recorded when the message was built
    ReplyTexts returned;    // the server's texts
    Amounts before;    // the wallet when the reply arrives
    Amounts after;
    // What ApplyWallet returns: whether the amounts were written, which can be true even when the
    // wallet ends up unchanged.
    bool set;
  };
  // In the first case 100 was expected and 100 returned, so a wallet since moved to 90 stays at
  // 90. In the second the fourth amount returns 15 against 10, and that single difference also
  // turns 90 and 120 back into 100. With the third kept, 9 against 3 still counts as a difference,
  // so the result is true although nothing visible changes. The lowest value is written as a
  // subtraction because 2147483648 does not fit an int literal.
  const Case cases[] = {
      {"equal, though the wallet moved since", WalletRule::Check, {100, 100, 100, 10}, {n100, n100, n100, "10"},
       {90, 100, 100, 10}, {90, 100, 100, 10}, false},
      {"one amount differs: all four are the server's", WalletRule::Check, {100, 100, 100, 10},
       {n100, n100, n100, "15"}, {90, 100, 120, 10}, {100, 100, 100, 15}, true},
      {"a missing optional amount keeps the wallet's", WalletRule::Check, {100, 100, 100, 10},
       {"150", n100, std::nullopt, "10"}, {100, 100, 55, 10}, {150, 100, 55, 10}, true},
      {"a missing amount is left out of the comparison", WalletRule::Check, {100, 100, 100, 10},
       {n100, n100, std::nullopt, "10"}, {100, 100, 55, 10}, {100, 100, 55, 10}, false},
      {"keep third: only resource 3 differs, the setter still runs", WalletRule::CheckKeepThird, {1, 2, 3, 4},
       {"1", "2", "9", "4"}, {1, 2, 3, 4}, {1, 2, 3, 4}, true},
      {"keep third: resource 3 keeps the client's value", WalletRule::CheckKeepThird, {1, 2, 3, 4},
       {"5", "2", "9", "4"}, {1, 2, 7, 4}, {5, 2, 7, 4}, true},
      {"silent: equal", WalletRule::CheckSilent, {1, 2, 3, 4}, {"1", "2", "3", "4"}, {9, 9, 9, 9}, {9, 9, 9, 9},
       false},
      {"silent: differs", WalletRule::CheckSilent, {1, 2, 3, 4}, {"1", "2", "3", "5"}, {9, 9, 9, 9}, {1, 2, 3, 5},
       true},
      {"set: whatever was expected", WalletRule::Set, {5, 6, 7, 8}, {"5", "6", "7", "8"}, {0, 0, 0, 0},
       {5, 6, 7, 8}, true},
      {"set keeping resource 3", WalletRule::SetKeepThird, {0, 0, 0, 0}, {"5", "6", "7", "8"}, {1, 1, 1, 1},
       {5, 6, 1, 8}, true},
      {"negative and extreme amounts", WalletRule::Check, {0, 0, 0, 0},
       {"-5", "2147483647", "-2147483648", "0"}, {0, 0, 0, 0}, {-5, 2147483647, -2147483647 - 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(c.before[0], c.before[1], c.before[2], c.before[3]);
    EXPECT_EQ(ServerApi::ApplyWallet(c.rule, *Reply(c.expected, c.returned)), c.set);
    EXPECT_EQ(Wallet(), c.after);
  }
}

TEST_F(ServerApiTest, AnAmountThatIsNoNumberChangesNothingAndIsLogged) {
  // Each position is bad at least once: letters, an empty text, one more than the largest int32, a
  // fraction, and a digit with trailing text.
  const ReplyTexts bad[] = {
      {"abc", "1", "1", "1"}, {"1", "", "1", "1"}, {"1", "1", "2147483648", "1"}, {"1", "1", "1", "7.5"},
      {"1", "1", "1", " 1x"},
  };
  for (const ReplyTexts& texts : bad) {
    SCOPED_TRACE(texts[0].value_or("-") + " " + texts[1].value_or("-") + " " + texts[2].value_or("-") + " " +
                 texts[3].value_or("-"));
    SetWallet(9, 9, 9, 9);
    // Cleared for each row, so the count of 2 below means one warning for each of the two rules.
    log().Clear();
    for (WalletRule rule : {WalletRule::Check, WalletRule::Set}) {
      EXPECT_FALSE(ServerApi::ApplyWallet(rule, *Reply({1, 1, 1, 1}, texts)));
    }
    // The good texts of a row are not applied either: with "abc" first, the three amounts of 1 are
    // dropped and all four stay at 9.
    EXPECT_EQ(Wallet(), (Amounts{9, 9, 9, 9}));
    EXPECT_EQ(log().Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log().Contains("command 140012"));
  }
}

TEST_F(ServerApiTest, PremiumCheck) {
  struct Case {
    std::optional<std::string> returned;
    int32_t premiumAfter;
    bool set;
  };
  // The expected premium is 10 throughout and the wallet holds 77. A returned 10 matches and
  // leaves 77; 15 differs and is written; a missing or unreadable text changes nothing and gives
  // false. The other three amounts never move.
  const Case cases[] = {{"10", 77, false}, {"15", 15, true}, {std::nullopt, 77, false}, {"x", 77, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.returned.value_or("(missing)"));
    SetWallet(1, 2, 3, 77);
    EXPECT_EQ(ServerApi::CheckPremium(10, c.returned, 130006), c.set);
    EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, c.premiumAfter}));
  }
}

}  // namespace
}  // namespace game
