// No secret handled by the platform stand-ins reaches the log, also on the
// paths that do log (corrupt or unwritable keychain, missing bridge, missing
// keys).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/io/FileIO.h"
#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

class PlatformSecretsTest : public PlatformTest {};

struct NullListener : StoreListener {
  std::string receipt;
  void OnInitialized() override {}
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    receipt = p.receipt;
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};

TEST_F(PlatformSecretsTest, SecretsNeverReachTheLog) {
  const std::vector<std::string> secrets = {"kc-value-7f3a",        "kc-account-91bd",  "fb-token-55e0",
                                            "receipt-payload-c4d2", "analytics-key-e8", "attribution-key-0d"};

  // Keychain: store, reload with loose permissions, corrupt, fail a write.
  ASSERT_TRUE(Keychain::Set("svc", "kc-account-91bd", "kc-value-7f3a"));
  ::chmod(Keychain::FilePath().c_str(), 0644);
  Keychain::ReloadForTesting();
  EXPECT_EQ(Keychain::Get("svc", "kc-account-91bd"), "kc-value-7f3a");
  std::string bytes = *FileIO::ReadAllBytes(Keychain::FilePath());
  bytes[bytes.size() - 1] ^= 1;
  ASSERT_TRUE(FileIO::WriteAllBytes(Keychain::FilePath(), bytes));
  Keychain::ReloadForTesting();
  EXPECT_EQ(Keychain::Get("svc", "kc-account-91bd"), std::nullopt);
  std::filesystem::remove(Keychain::FilePath());
  std::filesystem::create_directory(Keychain::FilePath());
  EXPECT_FALSE(Keychain::Set("svc", "kc-account-91bd", "kc-value-7f3a"));

  // Social login token.
  SocialSdk::Init({});
  Step();
  SocialSdk::ScriptNextLoginSuccess({"fb-token-55e0", "u1", {"email"}, 0});
  SocialSdk::LogInWithReadPermissions({"email"}, {});
  Step();
  EXPECT_EQ(SocialSdk::currentAccessToken()->tokenString, "fb-token-55e0");
  SocialSdk::LogOut();

  // A purchase receipt.
  NullListener listener;
  Purchasing::AddProduct("p", ProductType::Consumable);
  Purchasing::ScriptStoreProduct("p", {"$1", "1", "USD", "P", ""});
  Purchasing::Initialize(&listener);
  Step();
  Purchasing::ScriptNextPurchaseSuccess("T-1", R"({"payload":"receipt-payload-c4d2"})");
  Purchasing::InitiatePurchase("p");
  Step();
  EXPECT_NE(listener.receipt.find("receipt-payload-c4d2"), std::string::npos);

  // SDK keys, and the paths that warn.
  AnalyticsSdk::Start("");
  AnalyticsSdk::Start("analytics-key-e8");
  AttributionSdk::TrackAppLaunch();  // no key yet: warns
  AttributionSdk::SetDeveloperKey("attribution-key-0d");
  AttributionSdk::TrackAppLaunch();

  ASSERT_GT(log().lines().size(), 0u);  // the logging paths did run
  for (const auto& line : log().lines()) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace engine
