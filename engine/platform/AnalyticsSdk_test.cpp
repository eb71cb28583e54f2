/*
 * Drives the analytics service through its static methods and checks what it keeps before and
 * after Start, how scripted billboard content turns into callbacks, and how a push registration
 * ends in a device token. Callbacks do not run inside the call that causes them, so the tests call
 * Step to move on a frame before they look at what arrived. Answers are scripted ahead of the call
 * they belong to.
 */
#include "engine/platform/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

class AnalyticsSdkTest : public PlatformTest {};

TEST_F(AnalyticsSdkTest, RecordsEventsAttributesAndMilestonesOnlyOnceStarted) {
  // An event before Start is counted but not kept for later: the size check below still finds just
  // the two events recorded after Start.
  AnalyticsSdk::RecordEvent("too early");
  EXPECT_EQ(AnalyticsSdk::record().dropped, 1);

  AnalyticsSdk::Start("key-from-settings");
  EventProperties props;
  props.insert_or_assign("type", "shop");
  props.insert_or_assign("label", "gems");
  props.insert_or_assign("value", "v5");
  AnalyticsSdk::RecordEvent("buy", props);
  AnalyticsSdk::RecordEvent("start");
  AnalyticsSdk::SetUserAttributeInt("level", 7);
  AnalyticsSdk::SetUserAttributeString("nick", "Ayla");
  AnalyticsSdk::SetUserAttributeBool("vip", true);
  AnalyticsSdk::RecordMilestone("loading");

  const auto& record = AnalyticsSdk::record();
  ASSERT_EQ(record.events.size(), 2u);
  EXPECT_EQ(record.events[0].properties->keys(), (std::vector<std::string>{"type", "label", "value"}));
  // The overload without properties leaves the optional unset, which differs from an empty set of
  // properties.
  EXPECT_FALSE(record.events[1].properties.has_value());
  ASSERT_EQ(record.userAttributes.size(), 3u);
  // std::get throws when the variant holds another type, so these lines also check that each
  // setter stored its own type.
  EXPECT_EQ(std::get<int32_t>(record.userAttributes[0].value), 7);
  EXPECT_EQ(std::get<std::string>(record.userAttributes[1].value), "Ayla");
  EXPECT_TRUE(std::get<bool>(record.userAttributes[2].value));
  ASSERT_EQ(record.milestones.size(), 1u);
  EXPECT_EQ(record.milestones[0].name, "loading");
}

TEST_F(AnalyticsSdkTest, ABillboardShowsOnlyWithReadyContentAndReportsWhatThePlayerDid) {
  AnalyticsSdk::Start("key");
  // The callbacks hold a reference to this vector, so none of them may run once the test body has
  // returned.
  std::vector<std::string> seen;
  AnalyticsCallbacks callbacks;
  callbacks.onContentAvailable = [&](const std::string& scope, const EventProperties&) {
    seen.push_back("content " + scope);
  };
  callbacks.onBillboardAppear = [&](const std::string& scope, const std::string&) {
    seen.push_back("appear " + scope);
  };
  callbacks.onReward = [&](const BillboardReward& r) { seen.push_back("reward " + r.scope + " " + r.name); };
  callbacks.onPurchase = [&](const BillboardPurchase& p) { seen.push_back("purchase " + p.productIdentifier); };
  callbacks.onBillboardDismiss = [&](const std::string& scope) { seen.push_back("dismiss " + scope); };
  AnalyticsSdk::SetCallbacks(callbacks);

  AnalyticsSdk::PrepareBillboard("free_skip");  // nothing ready: nothing shows
  EXPECT_FALSE(AnalyticsSdk::IsContentReady("free_skip"));
  AnalyticsSdk::ScriptMilestoneContent("free_skip", true);
  AnalyticsSdk::RecordMilestone("free_skip");
  AnalyticsSdk::RecordMilestone("unknown_scope");  // never answered
  Step();
  EXPECT_TRUE(AnalyticsSdk::IsContentReady("free_skip"));
  AnalyticsSdk::PrepareBillboard("free_skip");
  EXPECT_FALSE(AnalyticsSdk::IsContentReady("free_skip"));  // used up
  Step();
  AnalyticsSdk::InjectReward({"free_skip", "skip", 1});
  AnalyticsSdk::InjectPurchase({"free_skip", "gems.small", 1});
  AnalyticsSdk::InjectBillboardDismiss("free_skip");
  // Only the content and appear entries are in yet; the three injected reports wait for the next
  // frame.
  EXPECT_EQ(seen.size(), 2u);
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"content free_skip", "appear free_skip", "reward free_skip skip",
                                            "purchase gems.small", "dismiss free_skip"}));
  // Five more frames add nothing: each report came once, and the unknown scope stays without an
  // answer.
  Steps(5);
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(AnalyticsSdkTest, PushRegistrationHandsTheDeviceTokenToTheService) {
  AnalyticsSdk::Start("key");
  NotificationServices::ScriptNextRegistration({0xDE, 0xAD});
  AnalyticsSdk::RegisterForPushNotifications();
  // The token is still empty here because the scripted registration is answered a frame later.
  EXPECT_TRUE(AnalyticsSdk::pushDeviceToken().empty());
  Step();
  EXPECT_EQ(AnalyticsSdk::pushDeviceToken(), (std::vector<uint8_t>{0xDE, 0xAD}));
  EXPECT_EQ(NotificationServices::calls().registrations.back(), kAllNotificationTypes);
}

}  // namespace
}  // namespace engine
