/*
 * Runs the listener and the AnalyticsBridge facade against the engine's recording SDK classes,
 * then compares what those recorded with what each call should send. Most cases set the build
 * keys, create the listener, step one frame so its Start runs, and read the event list, where the
 * start event holds index 0. Marketing answers, rewards and purchases are injected into the SDK
 * and reach the listener as callbacks on a later step. Bridge state and settings live in statics
 * and singletons, so cases that change them restart the client or put the old values back.
 */
#include "game/platform/AnalyticsListener.h"

#include <gtest/gtest.h>

#include "game/core/AnalyticsBridge.h"
#include "game/core/CoreTestFixture_test.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/DailyUsageModel.h"
#include "game/net/NetworkManager.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/core/LocalizedStringTable.h"
#include "engine/io/Application.h"

namespace game {
namespace {

class AnalyticsBridgeTest : public CoreTest {
 protected:
  // The keys are filled in after the base set-up and before a listener exists, because Start reads
  // them. A case that needs a missing key clears it between SetUp and MakeBridge.
  void SetUp() override {
    CoreTest::SetUp();
    BuildConfig::AnalyticsAppKey = "test-analytics-key";
    BuildConfig::AttributionDevKey = "test-dev-key";
    BuildConfig::AttributionAppId = "123";
  }
  // A fresh client for a case of a table: the fixture's tear-down and
  // set-up on a new runtime, and a new bridge.
  void RestartWithBridge() {
    // Tearing down first gives each table row empty SDK records and an empty command list, so a
    // row can expect exactly one command instead of counting on from the row before.
    TearDown();
    SetUp();
    MakeBridge();
  }
  AnalyticsListener* MakeBridge() {
    bridge_ = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsListener>();
    // One frame lets the component's Start run, which calls Initialize. Before this step the
    // services have not been started.
    Step();
    return bridge_;
  }
  static const engine::AnalyticsSdk::Record& record() { return engine::AnalyticsSdk::record(); }
  AnalyticsListener* bridge_ = nullptr;
};

TEST_F(AnalyticsBridgeTest, StartsTheServicesOnceWithTheBuildsKeys) {
  MakeBridge();
  EXPECT_TRUE(bridge_->BridgeInitialized);
  EXPECT_TRUE(engine::AnalyticsSdk::started());
  EXPECT_EQ(engine::AnalyticsSdk::logLevel(), 4);
  EXPECT_TRUE(engine::AnalyticsSdk::pushRegistered());
  ASSERT_EQ(record().events.size(), 1u);
  EXPECT_EQ(record().events[0].name, AnalyticsBridge::kStartEvent);
  EXPECT_EQ(engine::AttributionSdk::appId(), "123");
  EXPECT_EQ(engine::AttributionSdk::launches(), 1);
  EXPECT_EQ(AnalyticsBridge::TutorialEventNames.size(), 35u);

  bridge_->Initialize();  // a second start does nothing
  EXPECT_EQ(engine::AttributionSdk::launches(), 1);
  EXPECT_EQ(record().events.size(), 1u);
}

// The start event comes first, so the four calls land at indexes 1 to 4. The text category writes
// 5 as the string "v5", the number category as a bare 5, and an unknown category still sends its
// event but with empty properties. Custom properties keep the order given, k1 before k0, so they
// must not pass through a sorted map.
TEST_F(AnalyticsBridgeTest, EventPropertiesByCategory) {
  MakeBridge();
  AnalyticsBridge::TrackEvent("e", "l", AnalyticsBridge::kCategoryText, 5, "d");
  AnalyticsBridge::TrackEvent("e", "l", AnalyticsBridge::kCategoryNumber, 5, "d");
  AnalyticsBridge::TrackEvent("e", "l", "other", 5, "d");
  AnalyticsBridge::TrackCustomEvent("c", {{"k1", "a"}, {"k0", "b"}});
  const auto& events = record().events;
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].propertiesJson, R"({"type":"progress","label":"l","detail":"d","value":"v5"})");
  EXPECT_EQ(events[2].propertiesJson, R"({"type":"economy","label":"l","detail":"d","value":5})");
  EXPECT_EQ(events[3].propertiesJson, "{}");
  EXPECT_EQ(events[4].propertiesJson, R"({"k1":"a","k0":"b"})");
}

// Six codes go in and, after the start event, three events come out: a code without a name sends
// nothing, not an event with an empty name. The names are checked by their index in the table, so
// reordering TutorialEventNames breaks this case.
TEST_F(AnalyticsBridgeTest, TutorialStepsMapToTheirNames) {
  MakeBridge();
  for (int32_t code : {103, 106, 1402, 1404, 101, 28011}) AnalyticsBridge::TrackTutorialStep(code);
  const auto& events = record().events;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].name, AnalyticsBridge::TutorialEventNames[25]);
  EXPECT_EQ(events[2].name, AnalyticsBridge::TutorialEventNames[0]);
  EXPECT_EQ(events[3].name, AnalyticsBridge::TutorialEventNames[34]);
}

// The integer and float setters share the last name, while each type keeps its own last value.
// That is why the float 0 is dropped after an integer 5 under "a": the name matches and the float
// value still stands at its initial 0. Five sends remain: a, b, a, f, f.
TEST_F(AnalyticsBridgeTest, RepeatedAttributesAreSuppressed) {
  MakeBridge();
  AnalyticsBridge::SetUserAttribute("a", 5);
  AnalyticsBridge::SetUserAttribute("a", 5);  // same name and value: dropped
  AnalyticsBridge::SetUserAttribute("b", 5);
  AnalyticsBridge::SetUserAttribute("a", 5);  // the last name is shared: sent again
  AnalyticsBridge::SetUserAttributeText("a", "");
  AnalyticsBridge::SetUserAttributeText("a", std::nullopt);
  AnalyticsBridge::SetUserAttribute("a", 5);  // an empty text changed nothing: still dropped
  AnalyticsBridge::SetUserAttributeFloat("a", 0.0f);  // float last value 0 under name a: dropped
  AnalyticsBridge::SetUserAttributeFlag("f", true);
  AnalyticsBridge::SetUserAttributeFlag("f", true);  // flags are never suppressed
  std::vector<std::string> keys;
  for (const auto& a : record().userAttributes) keys.push_back(a.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "a", "f", "f"}));
}

TEST_F(AnalyticsBridgeTest, MarketingScopeMilestones) {
  MakeBridge();
  const std::string ready(AnalyticsBridge::kMarketingScopes[0]);
  const std::string missing(AnalyticsBridge::kMarketingScopes[1]);
  engine::AnalyticsSdk::ScriptContentReady(ready);
  AnalyticsListener::RecordMilestone(ready);
  EXPECT_TRUE(record().milestones.empty()) << "ready content only prepares the billboard";
  EXPECT_EQ(record().preparedBillboards, std::vector<std::string>{ready});

  AnalyticsListener::RecordMilestone("plain");
  ASSERT_EQ(record().milestones.size(), 1u);
  EXPECT_EQ(record().milestones[0].name, "plain");

  // No content: the service answers in the next frame; the wait indicator goes.
  engine::AnalyticsSdk::ScriptMilestoneContent(missing, false);
  AnalyticsListener::RecordMilestone(missing);
  // Unlike the scope with ready content, this one does send its milestone, since the service's
  // answer to it is what takes the wait indicator down. With "plain" before it, the count is 2.
  EXPECT_EQ(record().milestones.size(), 2u);
  Step();
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());

  // Switch off: nothing at all.
  BuildConfig::MarketingSdkSwitch = false;
  AnalyticsListener::RecordMilestone("plain");
  EXPECT_EQ(record().milestones.size(), 2u);
}

// Where the service does not run it never answers: a marketing scope puts
// up no wait indicator that nothing would take down, but the no-content
// notice at once, and the music and sound muted for its video come back
// (the bonus video's through the result window's step).
TEST_F(AnalyticsBridgeTest, AMarketingScopeWithoutARunningServiceShowsTheNoContentNoticeAtOnce) {
  // The step is a plain function pointer, so the lambda that counts cannot capture a local; a
  // static needs no capture.
  static int restored = 0;
  // Put back whatever way the case ends.
  struct Restore {
    // A failed ASSERT returns from the test body at once. The destructor still runs then, so the
    // step and the platform do not leak into the next test.
    ~Restore() {
      AnalyticsListener::restoreVideoSoundStep = nullptr;
      engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    }
  } restore;
  const struct {
    const char* name;
    bool keyed;
    engine::RuntimePlatform platform;
  } cases[] = {
      {"a build without the service's key", false, engine::RuntimePlatform::IPhonePlayer},
      {"another platform", true, engine::RuntimePlatform::Android},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PopupManager::RegisterPrefabs();
    // This has to follow SetUp, which sets the key, and precede MakeBridge, whose frame reads it.
    if (!c.keyed) BuildConfig::AnalyticsAppKey.clear();
    MakeBridge();
    ASSERT_EQ(engine::AnalyticsSdk::started(), c.keyed);
    // The platform changes only after the listener has started. In the second row the service has
    // therefore been started, and it is the platform check at the milestone that leads to the
    // notice.
    engine::Application::SetPlatform(c.platform);
    AnalyticsListener::restoreVideoSoundStep = [] { ++restored; };
    restored = 0;
    for (size_t scope : {0u, 1u, 2u}) {
      // Sound is switched on first so that MuteAll(false) saves "on" and then mutes. The notice
      // can then show that it restored the switch: scopes 0 and 1 end with sound on, while scope 2
      // stays muted because its step here only counts.
      ClientSettings::Instance().SetSoundOn(true);
      ClientSettings::Instance().MuteAll(false);
      AnalyticsListener::RecordMilestone(AnalyticsBridge::kMarketingScopes[scope]);
      Step();
      EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown()) << scope;
      NoticePopup* notice = engine::GameObject::FindObjectOfType<NoticePopup>();
      ASSERT_NE(notice, nullptr) << scope;
      EXPECT_EQ(notice->text(), LocalizedStringTable::Instance().GetText(AnalyticsListener::kNoContentText));
      engine::Object::Destroy(notice->gameObject());
      // Destruction takes effect with the frame, so this step keeps the next scope's search from
      // finding the old notice.
      Step();
      EXPECT_EQ(ClientSettings::Instance().IsSoundOn(), scope != 2) << scope << ": its step gives it back";
      ClientSettings::Instance().MuteAll(true);
    }
    EXPECT_EQ(restored, 1) << "the bonus video's scope only";
  }
}

TEST_F(AnalyticsBridgeTest, BillboardPurchaseKeepsTheBusyFlagFor300Seconds) {
  MakeBridge();
  engine::AnalyticsSdk::InjectPurchase({"offer_bonus", "gems", 1});
  Step();
  EXPECT_TRUE(AnalyticsBridge::PurchaseBusy);
  // 299 * 4 steps of a quarter second make 299 seconds, just short of the 300 the flag lasts. The
  // 2 * 4 steps further down bring it to 301, just past the end.
  Steps(299 * 4, 0.25f);
  EXPECT_TRUE(AnalyticsBridge::PurchaseBusy);
  Steps(2 * 4, 0.25f);
  EXPECT_FALSE(AnalyticsBridge::PurchaseBusy);
}

// Each scope's reward runs its action: the first the gift action (no
// request), the second the pending offer or else the reward flow, the third
// the loot doubling.
TEST_F(AnalyticsBridgeTest, EachScopesRewardRunsItsAction) {
  const struct {
    const char* name;
    size_t scope;
    int32_t pendingOffer;
    int32_t command;  // 0: none
  } cases[] = {
      {"gift", 0, -1, 0},
      {"flow without an offer", 1, -1, 440001},
      {"the pending offer", 1, 31, 440003},
      {"doubling", 2, -1, 440002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWithBridge();
    StateFlowMachine::Instance().Reset();
    // The gift action sends no request, so this -1 is the only trace it can leave: the value has
    // become 0 once the action has run.
    DailyUsageModel::Instance().dailyRemaining = -1;
    AnalyticsBridge::PendingOfferId = c.pendingOffer;
    engine::AnalyticsSdk::InjectReward({std::string(AnalyticsBridge::kMarketingScopes[c.scope]), "offer", 1});
    Step();
    if (c.command == 0) {
      EXPECT_TRUE(NetworkManager::Instance().commands().empty());
      EXPECT_EQ(DailyUsageModel::Instance().dailyRemaining, 0) << "clamped";
    } else {
      ASSERT_EQ(NetworkManager::Instance().commands().size(), 1u);
      EXPECT_EQ(NetworkManager::Instance().commands().back()->command, c.command);
    }
  }
  // These values outlive the test, so they are put back to keep a leftover offer or flow state out
  // of later cases.
  AnalyticsBridge::PendingOfferId = -1;
  DailyUsageModel::Instance().Reset();
  StateFlowMachine::Instance().Reset();
  StateFlowMachine::Instance().ResetCycle();
}

// No listener is made here, so the developer key is set by hand. Three arguments go in and four
// values come out; the one under the fourth key is the signed-in user's id.
TEST_F(AnalyticsBridgeTest, PurchaseAttributionCarriesTheUser) {
  AccountSession::Instance().SetUserId("u7");
  engine::AttributionSdk::SetDeveloperKey("k");
  AnalyticsBridge::TrackPurchaseAttribution("a", "b", "c");
  ASSERT_EQ(engine::AttributionSdk::events().size(), 1u);
  const auto& values = engine::AttributionSdk::events()[0].values;
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(*values.find(std::string(AnalyticsBridge::kAttributionKeys[3])), "u7");
}

}  // namespace
}  // namespace game
