// Every asynchronous answer of the platform stand-ins, success and failure,
// reaches its callback on the main thread in the next frame, never inside the
// call that asked for it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PlatformTestFixture_test.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// What the callback observed at the moment it ran; the tests compare it with the frame and thread
// of the call.
struct Answer {
  bool ok = false;
  int frame = -1;
  bool inFrame = false;
  std::thread::id thread;
};

using Done = std::function<void(bool ok)>;

// One listener for two kinds of outcome. The purchase flag picks the kind that reaches done, and
// the other is ignored, so a late initialisation answer cannot pass for a purchase. done must be
// set before an outcome of the chosen kind arrives, because calling an empty std::function throws.
struct ListenerProbe : StoreListener {
  Done done;
  bool purchase = false;  // report the purchase outcome instead of the initialisation
  void OnInitialized() override {
    if (!purchase) done(true);
  }
  void OnInitializeFailed(InitializationFailureReason) override {
    if (!purchase) done(false);
  }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    // A purchase counts as good only with both a receipt and a transaction id, so a success
    // lacking either one fails its case.
    if (purchase) done(p.hasReceipt && !p.transactionID.empty());
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {
    if (purchase) done(false);
  }
};

// One asynchronous question. start asks it and has its answer call the given Done exactly once;
// for store cases the probe carries that Done. prepare may be empty. expectOk is compared with the
// value given to Done, which a case may compute from more than the service's own success flag.
struct Case {
  const char* name;
  bool expectOk;
  // Runs ahead of the call: sign-ins and inits the call needs, with a frame
  // step for what must be answered first.
  std::function<void(const std::function<void()>& step)> prepare;
  std::function<void(Done, ListenerProbe&)> start;
};

PlatformPlayer Player() { return {"Ayla", "P:42", false}; }

// Initialises the store with one available product (answered next frame).
void StoreReady(ListenerProbe& probe) {
  // Both lines are needed: a product that is added but not scripted is unknown to the store, and
  // initialisation then fails, as a case below shows.
  Purchasing::AddProduct("gems.small", ProductType::Consumable);
  Purchasing::ScriptStoreProduct("gems.small", {"$0.99", "0.99", "USD", "Gems", "A few gems"});
  // A no-op, so the initialisation answer does no harm when the caller is not interested in it.
  // Callers that are replace it before the next step.
  probe.done = [](bool) {};
  // The store gets the probe's address, so the probe has to live until the answer has come.
  Purchasing::Initialize(&probe);
}

// Takes two frames because the order matters: a login asked before initialisation is answered ends
// in an error, so the first step completes Init and the second completes the login.
void SocialLoggedIn(const std::function<void()>& step) {
  SocialSdk::Init({});
  step();
  SocialSdk::ScriptNextLoginSuccess({"tok", "u1", {}, 0});
  SocialSdk::LogInWithReadPermissions({}, {});
  step();
}

// Maps the two possible content answers to true and false. Each lambda holds its own copy of done,
// so the callbacks can outlive this function.
AnalyticsCallbacks ContentCallbacks(Done done) {
  AnalyticsCallbacks callbacks;
  callbacks.onContentAvailable = [done](const std::string&, const EventProperties&) { done(true); };
  callbacks.onContentNotAvailable = [done](const std::string&, const EventProperties&) { done(false); };
  return callbacks;
}

// The table is built once, and its lambdas keep no state between runs; what a case needs it
// scripts itself after the reset. Successful cases join extra conditions with &&, failing ones
// with ||, so that a right outcome with wrong details still misses expectOk.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"sign-in succeeds",
       true,
       {},
       [](Done done, ListenerProbe&) {
         SocialPlatform::ScriptNextAuthenticate(true, Player());
         // Also requires that the signed-in state is already visible when the callback runs.
         SocialPlatform::Authenticate(
             [done](bool ok, const std::string&) { done(ok && SocialPlatform::authenticated()); });
       }},
      {"sign-in fails",
       false,
       {},
       [](Done done, ListenerProbe&) {
         SocialPlatform::ScriptNextAuthenticate(false, {}, "cancelled");
         // Gives false only for a failure with the scripted text. Any other error makes e !=
         // "cancelled" true, which then differs from the expected false.
         SocialPlatform::Authenticate([done](bool ok, const std::string& e) { done(ok || e != "cancelled"); });
       }},
      {"sign-in unscripted fails",
       false,
       {},
       [](Done done, ListenerProbe&) {
         SocialPlatform::Authenticate(
             [done](bool ok, const std::string&) { done(ok || SocialPlatform::authenticated()); });
       }},
      {"already signed in", true, [](auto&) { SocialPlatform::ScriptSignedIn(Player()); },
       [](Done done, ListenerProbe&) {
         // Nothing is scripted here, so the success can only come from the player already being
         // signed in.
         SocialPlatform::Authenticate([done](bool ok, const std::string&) { done(ok); });
       }},
      {"signature", true, [](auto&) { SocialPlatform::ScriptSignedIn(Player()); },
       [](Done done, ListenerProbe&) {
         SocialPlatform::GenerateIdentityVerificationSignature(
             [done](const IdentitySignature& s, const std::string& e) { done(e.empty() && !s.signature.empty()); });
       }},
      {"signature error", false, [](auto&) { SocialPlatform::ScriptSignedIn(Player()); },
       [](Done done, ListenerProbe&) {
         SocialPlatform::ScriptNextSignatureError("no network");
         // Besides the scripted text, the salt has to be empty: an error must not come with
         // signature data.
         SocialPlatform::GenerateIdentityVerificationSignature(
             [done](const IdentitySignature& s, const std::string& e) { done(e != "no network" || !s.salt.empty()); });
       }},
      {"signature signed out",
       false,
       {},
       [](Done done, ListenerProbe&) {
         SocialPlatform::GenerateIdentityVerificationSignature(
             [done](const IdentitySignature&, const std::string& e) { done(e.empty()); });
       }},
      {"achievement report", true, [](auto&) { SocialPlatform::ScriptSignedIn(Player()); },
       [](Done done, ListenerProbe&) { SocialPlatform::ReportProgress("first.win", 100.0, done); }},
      {"achievement report signed out",
       false,
       {},
       [](Done done, ListenerProbe&) { SocialPlatform::ReportProgress("first.win", 50.0, done); }},
      {"store initialised",
       true,
       {},
       [](Done done, ListenerProbe& probe) {
         StoreReady(probe);
         // Replaces the no-op that StoreReady has just set, which is in time because the answer
         // waits for the next frame. An answer given inside Initialize would reach the no-op and
         // show up as missing.
         probe.done = done;
       }},
      {"store initialisation fails",
       false,
       {},
       [](Done done, ListenerProbe& probe) {
         // The product is available in this case, so the failure comes from this script and not
         // from an empty store.
         Purchasing::ScriptInitializeFailure(InitializationFailureReason::AppNotKnown);
         StoreReady(probe);
         probe.done = done;
       }},
      {"store without available products",
       false,
       {},
       [](Done done, ListenerProbe& probe) {
         Purchasing::AddProduct("gems.small", ProductType::Consumable);  // unknown to the store
         probe.done = done;
         Purchasing::Initialize(&probe);
       }},
      {"social init",
       true,
       {},
       [](Done done, ListenerProbe&) { SocialSdk::Init([done] { done(SocialSdk::isInitialized()); }); }},
      {"social login", true,
       [](auto& step) {
         // Initialised and answered ahead of the call, so the login's own answer is the one that
         // gets measured.
         SocialSdk::Init({});
         step();
       },
       [](Done done, ListenerProbe&) {
         SocialSdk::ScriptNextLoginSuccess({"tok", "u1", {}, 0});
         SocialSdk::LogInWithReadPermissions({"email"}, [done](const LoginResult& r) {
           done(r.error.empty() && !r.cancelled && SocialSdk::isLoggedIn());
         });
       }},
      {"social login error", false,
       [](auto& step) {
         SocialSdk::Init({});
         step();
       },
       [](Done done, ListenerProbe&) {
         SocialSdk::ScriptNextLoginError("denied");
         SocialSdk::LogInWithReadPermissions({"email"}, [done](const LoginResult& r) { done(r.error.empty()); });
       }},
      {"social login before init",
       false,
       {},
       [](Done done, ListenerProbe&) {
         // A success is scripted on purpose: the login still has to fail because Init was never
         // called.
         SocialSdk::ScriptNextLoginSuccess({"tok", "u1", {}, 0});
         SocialSdk::LogInWithReadPermissions({"email"}, [done](const LoginResult& r) { done(r.error.empty()); });
       }},
      {"graph reply", true, SocialLoggedIn,
       [](Done done, ListenerProbe&) {
         SocialSdk::ScriptGraphReply("/me/friends", R"({"data":[]})");
         // The reply has to come back as the very text that was scripted.
         SocialSdk::API("/me/friends", HttpMethod::Get,
                        [done](const GraphResult& r) { done(r.error.empty() && r.rawResult == R"({"data":[]})"); });
       }},
      {"graph error", false, SocialLoggedIn,
       [](Done done, ListenerProbe&) {
         SocialSdk::ScriptGraphError("/me/friends", "rate limited");
         SocialSdk::API("/me/friends", HttpMethod::Get, [done](const GraphResult& r) { done(r.error.empty()); });
       }},
      {"graph while logged out", false,
       [](auto& step) {
         SocialSdk::Init({});
         step();
       },
       [](Done done, ListenerProbe&) {
         // A reply is waiting for this path, so the error can only come from being logged out.
         SocialSdk::ScriptGraphReply("/me/friends", "{}");
         SocialSdk::API("/me/friends", HttpMethod::Get, [done](const GraphResult& r) { done(r.error.empty()); });
       }},
      {"share", true, SocialLoggedIn,
       [](Done done, ListenerProbe&) {
         SocialSdk::ScriptNextShare({"", false, R"({"post_id":"9"})"});
         SocialSdk::FeedShare({}, [done](const DialogResult& r) { done(r.error.empty() && !r.cancelled); });
       }},
      {"app request unscripted is cancelled", false, SocialLoggedIn,
       [](Done done, ListenerProbe&) {
         SocialSdk::AppRequest({}, [done](const DialogResult& r) { done(r.error.empty() && !r.cancelled); });
       }},
      {"milestone with content", true, [](auto&) { AnalyticsSdk::Start("app-key"); },
       [](Done done, ListenerProbe&) {
         AnalyticsSdk::ScriptMilestoneContent("offer", true);
         // The callbacks go in before the milestone is recorded, so its answer finds them in
         // place.
         AnalyticsSdk::SetCallbacks(ContentCallbacks(done));
         AnalyticsSdk::RecordMilestone("offer");
       }},
      {"milestone without content", false, [](auto&) { AnalyticsSdk::Start("app-key"); },
       [](Done done, ListenerProbe&) {
         AnalyticsSdk::ScriptMilestoneContent("offer", false);
         AnalyticsSdk::SetCallbacks(ContentCallbacks(done));
         AnalyticsSdk::RecordMilestone("offer");
       }},
  };
  return cases;
}

class PlatformAnswersTest : public PlatformTest {};

TEST_F(PlatformAnswersTest, EachAnswerArrivesInTheNextFrameOnTheMainThread) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each case starts from reset services, so scripts and sign-ins of earlier cases cannot decide
    // its outcome.
    ResetAll();
    if (c.prepare) c.prepare([this] { Step(); });
    // One more frame, so that anything prepare left waiting is answered before the measured call.
    Step();
    auto probe = std::make_unique<ListenerProbe>();
    // Empty means not answered yet, which an Answer with ok = false could not be told apart from.
    std::optional<Answer> answer;
    int answers = 0;
    // Read between frames: a call made after frame 7 has to be answered in frame 8.
    const int callFrame = Time::frameCount();
    c.start(
        [&](bool ok) {
          ++answers;
          answer = Answer{ok, Time::frameCount(), runtime().inFrame(), std::this_thread::get_id()};
        },
        *probe);
    EXPECT_FALSE(answer) << "answered inside the call";
    Step();
    // Has to be an ASSERT, because the lines below dereference the answer.
    ASSERT_TRUE(answer) << "no answer in the next frame";
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer->ok, c.expectOk);
    EXPECT_EQ(answer->frame, callFrame + 1);
    EXPECT_TRUE(answer->inFrame);
    // The test thread drives the frames through Step(), so it is the main thread here.
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
    // Runs further frames with nothing asked, so that a repeated answer would raise the count.
    Steps(3);
    EXPECT_EQ(answers, 1) << "answered twice";
  }
}

// Purchases need an initialised store, so each case first completes the initialisation with the
// probe in its default mode and only then switches it to purchase outcomes.
TEST_F(PlatformAnswersTest, PurchaseOutcomesArriveInTheFrameAfterThePurchase) {
  struct PurchaseCase {
    const char* name;
    std::function<void()> script;
    bool expectOk;
  };
  const std::vector<PurchaseCase> cases = {
      {"unscripted succeeds", [] {}, true},
      {"scripted success", [] { Purchasing::ScriptNextPurchaseSuccess("T-1", R"({"payload":"x"})"); }, true},
      {"user cancels", [] { Purchasing::ScriptNextPurchaseFailure(PurchaseFailureReason::UserCancelled); }, false},
      {"payments off", [] { Purchasing::SetCanMakePayments(false); }, false},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    ListenerProbe probe;
    StoreReady(probe);
    Step();
    ASSERT_TRUE(Purchasing::initialized());
    std::optional<Answer> answer;
    // Switched only after the initialisation was answered; set earlier, the flag would not affect
    // the store but would hide that answer from the probe.
    probe.purchase = true;
    probe.done = [&](bool ok) {
      answer = Answer{ok, Time::frameCount(), runtime().inFrame(), std::this_thread::get_id()};
    };
    // Runs after the reset and the store setup, since a reset would wipe what it scripts.
    c.script();
    const int callFrame = Time::frameCount();
    Purchasing::InitiatePurchase("gems.small");
    EXPECT_FALSE(answer);
    Step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ok, c.expectOk);
    EXPECT_EQ(answer->frame, callFrame + 1);
    EXPECT_TRUE(answer->inFrame);
  }
}

// A call made from inside a frame (here: from another answer) is answered in
// the following frame, not later in the same one.
TEST_F(PlatformAnswersTest, AnAnswerThatAsksAgainIsAnsweredTheFrameAfter) {
  SocialPlatform::ScriptSignedIn(Player());
  std::vector<int> frames;
  // Both callbacks write to the same vector, which outlives them because the steps below run
  // within this test.
  SocialPlatform::Authenticate([&](bool, const std::string&) {
    frames.push_back(Time::frameCount());
    SocialPlatform::Authenticate([&](bool, const std::string&) { frames.push_back(Time::frameCount()); });
  });
  Steps(3);
  ASSERT_EQ(frames.size(), 2u);
  // Equal numbers would mean that the running frame also handled an answer queued during it.
  EXPECT_EQ(frames[1], frames[0] + 1);
}

// Questions of different kinds are mixed on purpose: their answers share one order, that of the
// calls, and arrive in a single frame.
TEST_F(PlatformAnswersTest, AnswersRunInCallOrderAndAThrowingOneDoesNotStopTheRest) {
  SocialPlatform::ScriptSignedIn(Player());
  std::vector<std::string> order;
  SocialPlatform::ReportProgress("a", 10, [&](bool) {
    order.push_back("a");
    // Thrown after the push, so "a" is still recorded. The exception must be caught around this
    // one callback for the other two to run, and its text has to reach the log.
    throw std::runtime_error("boom");
  });
  SocialPlatform::Authenticate([&](bool, const std::string&) { order.push_back("auth"); });
  SocialPlatform::ReportProgress("b", 20, [&](bool) { order.push_back("b"); });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "auth", "b"}));
  EXPECT_TRUE(log().Contains("boom"));
}

TEST_F(PlatformAnswersTest, ResettingAServiceDropsOnlyItsOwnAnswers) {
  SocialPlatform::ScriptSignedIn(Player());
  bool platformAnswered = false;
  bool socialAnswered = false;
  SocialPlatform::Authenticate([&](bool, const std::string&) { platformAnswered = true; });
  SocialSdk::Init([&] { socialAnswered = true; });
  // Both answers are waiting at this point; the reset may remove only the one that belongs to
  // SocialPlatform.
  SocialPlatform::ResetToStart();
  Step();
  EXPECT_FALSE(platformAnswered);
  EXPECT_TRUE(socialAnswered);
  // The dropped answer is gone and not merely delayed: after the step nothing is left in the
  // queue.
  EXPECT_EQ(PlatformQueue::pendingCount(), 0u);
}

}  // namespace
}  // namespace engine
