#pragma once
// The store's in-app purchasing: a catalogue configured by product id and
// type, initialised against the store (answered with the products' store
// data or a failure reason), and purchases answered with a transaction and a
// receipt or a failure reason. A purchase the listener leaves Pending stays
// open until ConfirmPendingPurchase; another purchase of that product fails
// with ExistingPurchasePending meanwhile, and a new Initialize delivers the
// open ones again, as a store does after a restart.
//
// Every answer reaches the StoreListener in the next frame (PlatformQueue).
// Store data, availability and results are scripted; unscripted, a
// configured product is unknown to the store (not available) and a purchase
// of an available product succeeds with a generated transaction id and
// receipt. Receipts are never logged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

enum class PurchaseProcessingResult { Complete, Pending };

// What the store shows for a product.
struct ProductMetadata {
  std::string localizedPriceString;  // "$0.99", as the store formats it
  std::string localizedPrice;        // decimal text, '.' as the point: "0.99"
  std::string isoCurrencyCode;       // "USD"
  std::string localizedTitle;
  std::string localizedDescription;
};

struct Product {
  std::string id;               // the catalogue's id
  std::string storeSpecificId;  // the store's id; the catalogue id unless configured
  ProductType type = ProductType::Consumable;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  // Filled for the product of a purchase being processed.
  bool hasReceipt = false;
  std::string transactionID;
  std::string receipt;  // JSON text
};

// The game's side of the store. A listener that goes away unregisters
// itself, so no answer reaches it afterwards.
class StoreListener {
 public:
  virtual ~StoreListener();
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class Purchasing {
 public:
  // ---- configuration, before Initialize ----
  static void AddProduct(const std::string& id, ProductType type, const std::string& storeSpecificId = {});

  // Answers the listener next frame: OnInitialized with the products filled
  // from the store, or OnInitializeFailed. Replaces an earlier listener.
  static void Initialize(StoreListener* listener);
  static bool initialized();

  // Whether this device may pay at all (parental controls); default true.
  static bool canMakePayments();
  static void SetCanMakePayments(bool can);

  // The catalogue with its store data, in configuration order; empty until
  // initialised.
  static const std::vector<Product>& products();
  static const Product* WithId(const std::string& id);

  static void InitiatePurchase(const std::string& productId);
  // Closes a purchase the listener answered Pending.
  static void ConfirmPendingPurchase(const std::string& productId);
  // Product ids of the purchases left open, in purchase order.
  static std::vector<std::string> pendingPurchases();

  // ---- tests ----
  // The store's data for a product id; availability defaults to true.
  static void ScriptStoreProduct(const std::string& id, ProductMetadata metadata, bool available = true);
  static void ScriptInitializeFailure(InitializationFailureReason reason);
  // The outcome of the next purchase that reaches the store. Empty texts get
  // generated ones.
  static void ScriptNextPurchaseSuccess(std::string transactionId = {}, std::string receipt = {});
  static void ScriptNextPurchaseFailure(PurchaseFailureReason reason);

  struct Calls {
    int32_t initialize = 0;
    std::vector<std::string> purchases;  // InitiatePurchase product ids
    std::vector<std::string> confirmed;  // ConfirmPendingPurchase product ids
  };
  static const Calls& calls();
  static void ResetToStart();

  // ---- engine use ----
  static void ForgetListener(const StoreListener* listener);
};

}  // namespace engine
