/*
 * Drives the store through catalogue setup, initialisation, purchase and confirmation, and checks
 * what a recording listener was told. Answers arrive through the frame queue, so a Step() stands
 * between a call and the check of its answer, while state such as pendingPurchases() can be read
 * directly. InitStore gives most tests the same three-product catalogue; tests about an
 * uninitialised store or a destroyed listener build their own.
 */
#include "engine/platform/Purchasing.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

// Keeps the callbacks in arrival order as short texts, with the products and failure reasons
// beside them. Tests change answer between steps to choose how the next delivered purchase is
// left.
struct RecordingListener : StoreListener {
  std::vector<std::string> events;
  std::vector<Product> processed;
  std::vector<PurchaseFailureReason> failures;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

  void OnInitialized() override { events.push_back("initialized"); }
  void OnInitializeFailed(InitializationFailureReason) override { events.push_back("init failed"); }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    events.push_back("process " + p.id);
    // Stored as a copy, since the reference belongs to the delivery and may not outlive this call.
    processed.push_back(p);
    return answer;
  }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
    events.push_back("failed " + p.id);
    failures.push_back(reason);
  }
};

class PurchasingTest : public PlatformTest {
 protected:
  // Sets up one product of each kind of availability: gems.small is on sale under its own store
  // id, pass has no store entry, and gems.large has one but is not for sale. The single available
  // product is what lets initialisation succeed.
  void InitStore() {
    Purchasing::AddProduct("gems.small", ProductType::Consumable, "com.example.gems1");
    Purchasing::AddProduct("pass", ProductType::Subscription);
    Purchasing::AddProduct("gems.large", ProductType::Consumable);
    Purchasing::ScriptStoreProduct("gems.small", {"$0.99", "0.99", "USD", "Gems", "A few gems"});
    Purchasing::ScriptStoreProduct("gems.large", {"$9.99", "9.99", "USD", "Chest", "Many gems"}, false);
    Purchasing::Initialize(&listener);
    Step();
    ASSERT_TRUE(Purchasing::initialized());
    // Drops the "initialized" event, so a test sees only the events it causes itself.
    listener.events.clear();
  }
  RecordingListener listener;
};

// Products that cannot be bought are listed too, hence a size of 3 with just one available.
TEST_F(PurchasingTest, InitialisedProductsCarryTheStoreDataInCatalogueOrder) {
  InitStore();
  const auto& products = Purchasing::products();
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].id, "gems.small");
  EXPECT_EQ(products[0].storeSpecificId, "com.example.gems1");
  EXPECT_EQ(products[0].metadata.localizedPrice, "0.99");
  EXPECT_EQ(products[0].metadata.isoCurrencyCode, "USD");
  EXPECT_TRUE(products[0].availableToPurchase);
  EXPECT_EQ(products[1].id, "pass");
  EXPECT_EQ(products[1].type, ProductType::Subscription);
  EXPECT_FALSE(products[1].availableToPurchase);  // unknown to the store
  EXPECT_FALSE(products[2].availableToPurchase);  // known, not for sale
  EXPECT_EQ(Purchasing::WithId("gems.large")->metadata.localizedTitle, "Chest");
  EXPECT_EQ(Purchasing::WithId("nothing"), nullptr);
}

// Follows transaction T-100 through its whole life: delivered and left open, blocking a second
// purchase, delivered again by a new Initialize, and closed by the confirmation.
TEST_F(PurchasingTest, APendingPurchaseStaysOpenUntilConfirmed) {
  InitStore();
  listener.answer = PurchaseProcessingResult::Pending;
  Purchasing::ScriptNextPurchaseSuccess("T-100", R"({"payload":"abc"})");
  Purchasing::InitiatePurchase("gems.small");
  Step();
  ASSERT_EQ(listener.processed.size(), 1u);
  EXPECT_EQ(listener.processed[0].transactionID, "T-100");
  EXPECT_EQ(listener.processed[0].receipt, R"({"payload":"abc"})");
  EXPECT_TRUE(listener.processed[0].hasReceipt);
  EXPECT_EQ(Purchasing::pendingPurchases(), (std::vector<std::string>{"gems.small"}));

  // While it is open another purchase of the product is refused.
  Purchasing::InitiatePurchase("gems.small");
  // The refusal goes to OnPurchaseFailed and leaves the open purchase as it was, so processed
  // still holds one entry.
  Step();
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0], PurchaseFailureReason::ExistingPurchasePending);

  // A new start of the store offers it again.
  listener.answer = PurchaseProcessingResult::Pending;
  // The open purchase is taken off the list and delivered again with its old transaction id;
  // answering Pending puts it back, which leaves something to confirm below.
  Purchasing::Initialize(&listener);
  Step();
  ASSERT_EQ(listener.processed.size(), 2u);
  EXPECT_EQ(listener.processed[1].transactionID, "T-100");

  // Confirming acts during the call, so no Step() is needed before the check.
  Purchasing::ConfirmPendingPurchase("gems.small");
  EXPECT_TRUE(Purchasing::pendingPurchases().empty());
  listener.answer = PurchaseProcessingResult::Complete;
  // The one script was used up by the first purchase, so this one gets the default success. Its id
  // is txn-000001, as T-100 did not advance the counter.
  Purchasing::InitiatePurchase("gems.small");
  Step();
  ASSERT_EQ(listener.processed.size(), 3u);
  EXPECT_NE(listener.processed[2].transactionID, "T-100");  // a generated one
  EXPECT_FALSE(listener.processed[2].receipt.empty());
  EXPECT_TRUE(Purchasing::pendingPurchases().empty());
}

// The first three rows are refused by the checks in InitiatePurchase, the last two by a scripted
// outcome after those checks pass.
TEST_F(PurchasingTest, RefusalsCarryTheirReason) {
  struct Refusal {
    const char* name;
    std::function<void()> setUp;
    std::string product;
    PurchaseFailureReason reason;
  };
  const std::vector<Refusal> refusals = {
      {"unknown product", [] {}, "nothing", PurchaseFailureReason::ProductUnavailable},
      {"not for sale", [] {}, "gems.large", PurchaseFailureReason::ProductUnavailable},
      {"payments off", [] { Purchasing::SetCanMakePayments(false); }, "gems.small",
       PurchaseFailureReason::PurchasingUnavailable},
      {"declined", [] { Purchasing::ScriptNextPurchaseFailure(PurchaseFailureReason::PaymentDeclined); }, "gems.small",
       PurchaseFailureReason::PaymentDeclined},
      {"duplicate", [] { Purchasing::ScriptNextPurchaseFailure(PurchaseFailureReason::DuplicateTransaction); },
       "gems.small", PurchaseFailureReason::DuplicateTransaction},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // Without this, a row would inherit state from the one before, such as payments switched off.
    // The listener belongs to the fixture and not to the services, so its records are cleared by
    // hand.
    ResetAll();
    listener.events.clear();
    listener.processed.clear();
    listener.failures.clear();
    InitStore();
    // Runs after InitStore, since the reset above would have wiped anything set earlier.
    r.setUp();
    Purchasing::InitiatePurchase(r.product);
    Step();
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0], r.reason);
    EXPECT_EQ(listener.events[0], "failed " + r.product);
    EXPECT_TRUE(listener.processed.empty());
  }
}

// The refusal is decided when InitiatePurchase is called, not when the queue runs, so the
// Initialize answer that is delivered first in the same Step cannot change it.
TEST_F(PurchasingTest, APurchaseBeforeInitialisationFailsAsUnavailable) {
  Purchasing::AddProduct("gems.small", ProductType::Consumable);
  Purchasing::Initialize(&listener);  // its answer comes next frame
  Purchasing::InitiatePurchase("gems.small");
  Step();
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0], PurchaseFailureReason::PurchasingUnavailable);
}

TEST_F(PurchasingTest, AListenerThatIsGoneGetsNoAnswerAndThePurchaseStaysOpen) {
  auto gone = std::make_unique<RecordingListener>();
  Purchasing::AddProduct("gems.small", ProductType::Consumable);
  Purchasing::ScriptStoreProduct("gems.small", {"$0.99", "0.99", "USD", "Gems", ""});
  Purchasing::Initialize(gone.get());
  Step();
  Purchasing::InitiatePurchase("gems.small");
  // Destroyed between the purchase and its answer: the base destructor clears the registered
  // listener, so the queued closure finds no match and files the purchase as pending.
  gone.reset();
  Step();  // nothing to call: no crash
  EXPECT_EQ(Purchasing::pendingPurchases(), (std::vector<std::string>{"gems.small"}));
  Purchasing::Initialize(&listener);
  Step();
  ASSERT_EQ(listener.processed.size(), 1u);  // delivered to the new listener
  // The new listener answers Complete by default, so the purchase is not put back.
  EXPECT_TRUE(Purchasing::pendingPurchases().empty());
}

}  // namespace
}  // namespace engine
