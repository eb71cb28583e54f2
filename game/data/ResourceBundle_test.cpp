/*
 * Checks the arithmetic of ResourceBundle and exactly which writes reach analytics. The fixture
 * starts the analytics SDK with nobody signed in, and tests that need a wallet sign in a user
 * themselves. Reports() then hands back only what was recorded since its previous call, so each
 * expectation covers just the steps before it.
 */
#include "game/data/ResourceBundle.h"

#include <gtest/gtest.h>

#include "engine/platform/AnalyticsSdk.h"
#include "game/data/ResourceNames.h"
#include "game/core/SessionCredentials.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using Report = std::pair<std::string, int32_t>;

class ResourceBundleTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The credentials are shared static state, so they are cleared before and after each test; a
    // user left over would turn another test's bundle into a reporting wallet.
    SessionCredentials::Clear();
    engine::AnalyticsSdk::Start("test-app-key");
  }
  void TearDown() override {
    SessionCredentials::Clear();
    RuntimeTest::TearDown();
  }
  // The attributes reported since the last call.
  std::vector<Report> Reports() {
    std::vector<Report> out;
    const auto& all = engine::AnalyticsSdk::record().userAttributes;
    // The record only grows, and seen_ marks how far it has been read. std::get throws if an
    // attribute was sent as anything but a 32-bit integer.
    for (size_t i = seen_; i < all.size(); ++i) out.emplace_back(all[i].key, std::get<int32_t>(all[i].value));
    seen_ = all.size();
    return out;
  }
  size_t seen_ = 0;
};

const std::string r1(ResourceNames::kResource1Attribute);
const std::string r2(ResourceNames::kResource2Attribute);
const std::string r3(ResourceNames::kResource3Attribute);
const std::string premium(ResourceNames::kPremiumAttribute);

TEST_F(ResourceBundleTest, ArithmeticClampsOnlyWhereItShould) {
  ResourceBundle b(std::string(ResourceNames::kCostOwner));
  EXPECT_TRUE(b.IsEmpty());
  b.SetPremium(100);
  b.AddPremium(-500);
  EXPECT_EQ(b.GetPremium(), -400) << "adding premium does not clamp";
  b.SetPremium(100);
  b.SubtractPremium(500);
  EXPECT_EQ(b.GetPremium(), 0);

  b.SetResource2(20);
  b.AddResource2(-50);
  EXPECT_EQ(b.GetResource2(), 0);
  b.SetResource1(INT32_MAX);
  b.AddResource1(1);
  EXPECT_EQ(b.GetResource1(), 0) << "the sum wraps negative, then clamps";
  b.SetResource3(5);
  // Subtracting a negative amount adds: 5 - (-3) = 8.
  b.SubtractResource3(-3);
  EXPECT_EQ(b.GetResource3(), 8);

  ResourceBundle wallet(10, 20, 30, 40);
  wallet.AddBundle(ResourceBundle(1, 2, 3, 1000));
  // The outer parentheses keep the commas inside the braces from being read as separate macro
  // arguments. Premium stays 40 although the added bundle holds 1000.
  EXPECT_EQ((std::array{wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(), wallet.GetPremium()}),
            (std::array{11, 22, 33, 40}));
  // Only resource 1 falls short, 11 - 100, and is clamped to 0; the others give 22 - 2 = 20 and 33
  // - 3 = 30.
  wallet.SubtractBundle(ResourceBundle(100, 2, 3, 40));
  EXPECT_EQ((std::array{wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(), wallet.GetPremium()}),
            (std::array{0, 20, 30, 40}));
  wallet.AddPremium(1);
  EXPECT_FALSE(wallet.IsEmpty());
}

TEST_F(ResourceBundleTest, SetByTypeKnowsCodesOneToThreeAndFive) {
  ResourceBundle b(0, 0, 0, 0);
  // Code 4 lies between the known codes, yet it must be ignored like those outside them.
  for (int code : {0, 4, 6, -1}) b.SetByType(code, 9);
  EXPECT_TRUE(b.IsEmpty());
  b.SetByType(1, 1);
  b.SetByType(2, 2);
  b.SetByType(3, 3);
  b.SetByType(5, 5);
  EXPECT_EQ((std::array{b.GetResource1(), b.GetResource2(), b.GetResource3(), b.GetPremium()}),
            (std::array{1, 2, 3, 5}));
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
}

TEST_F(ResourceBundleTest, CoversComparesTheThreeResourcesOnly) {
  const ResourceBundle cost(10, 10, 10, 10);
  // One missing unit of resource 3 is enough to fail, whatever the premium.
  EXPECT_FALSE(ResourceBundle(10, 10, 9, 99).Covers(cost));
  EXPECT_TRUE(ResourceBundle(10, 10, 10, 0).Covers(cost));
  // Large amounts of the other resources do not offset the one missing unit of resource 1.
  EXPECT_FALSE(ResourceBundle(9, 99, 99, 99).Covers(cost));
  EXPECT_TRUE(ResourceBundle(0, 0, 0, 5).HasPremium(5));
  EXPECT_FALSE(ResourceBundle(0, 0, 0, 5).HasPremium(6));
  EXPECT_TRUE(ResourceBundle(4, 0, 0, 0).HasResource1(4));
  EXPECT_FALSE(ResourceBundle(0, 3, 0, 0).HasResource2(4));
  EXPECT_TRUE(ResourceBundle(0, 0, 0, 0).HasResource3(0));
}

TEST_F(ResourceBundleTest, TheSignedInWalletReportsEveryWriteInOrder) {
  // Must come before the wallet is built, or the constructor's four zeros would not be reported.
  SessionCredentials::SetUserId("u42");
  ResourceBundle wallet("u42");
  EXPECT_EQ(Reports(), (std::vector<Report>{{r1, 0}, {r2, 0}, {r3, 0}, {premium, 0}}));

  wallet.SetResource2(20);
  wallet.AddResource2(-50);
  EXPECT_EQ(Reports(), (std::vector<Report>{{r2, 20}, {r2, -30}, {r2, 0}})) << "raw result, then the clamp";

  wallet.SetAll(1, 2, 3, 4);
  EXPECT_EQ(Reports(), (std::vector<Report>{{r1, 1}, {r2, 2}, {premium, 4}, {r3, 3}}));

  // From 1, 2, 3: 1 - 5 gives -4 and then the clamp to 0, 2 - 1 gives 1, and subtracting 0 from
  // resource 3 still writes and reports 3.
  wallet.SubtractBundle(ResourceBundle(5, 1, 0, 0));
  EXPECT_EQ(Reports(), (std::vector<Report>{{r1, -4}, {r1, 0}, {r2, 1}, {r3, 3}}));
}

// Covers another player's bundle, a cost, a bundle without an owner, and a wallet written to while
// nobody is signed in. Reports() is read once at the end, so a single stray report from any of
// them fails the test.
TEST_F(ResourceBundleTest, OtherBundlesNeverReport) {
  SessionCredentials::SetUserId("u42");
  ResourceBundle other("u7");
  ResourceBundle cost(std::string(ResourceNames::kCostOwner));
  ResourceBundle amounts(1, 2, 3, 4);
  other.SetPremium(3);
  cost.AddResource1(-2);
  amounts.SetResource3(9);

  SessionCredentials::SetUserId("");  // signed out
  ResourceBundle unowned(1, 2, 3, 4);
  unowned.SetPremium(1);
  // The same owner id would report if "u42" were signed in; here the signed-in id is empty, so
  // even the constructor's writes stay silent.
  ResourceBundle walletBeforeLogin("u42");
  walletBeforeLogin.SetPremium(1);
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace game
