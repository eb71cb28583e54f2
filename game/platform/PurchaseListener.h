#pragma once
// The game's side of the store: registers the fixed product catalogue with
// the purchasing package, starts purchases and receives the package's
// callbacks. Every purchase the store reports is recorded in a pending list
// (kept in a file, with its receipt) and verified by the game server
// (command 250001), again every 30 s in the main scene until the server
// answers. The store transaction stays open until that answer, so a client
// stopped before it gets the purchase again from the store at the next
// start. The server, not the client, decides what a purchase is worth: a
// verified purchase sets the premium currency to the server's value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Purchasing.h"
#include "game/core/SingletonBehaviour.h"

namespace game {

class PurchaseReportRequest;

// One purchase waiting for the server's answer.
struct PendingPurchase {
  std::string userId;
  std::string transactionId;
  std::string receiptPayload;  // a secret of the player's: never logged
  std::string productId;

  // The pending file: listener user id, count, then per record its texts
  // (each a 7-bit byte length, low group first, then the UTF-8 bytes; the
  // count a little-endian int32). The current layout starts with a marker
  // no text length of the first layout can start with, then its version,
  // and keeps receipt and product id; the first layout held only the user
  // and transaction ids and is still read.
  static constexpr std::array<uint8_t, 5> kFileMarker = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  static constexpr int32_t kFileVersion = 2;
  static std::string EncodeText(std::string_view text);
  static std::string EncodeFile(const std::string& listenerUserId, const std::vector<PendingPurchase>& records);
  // False (and nothing changed) for a file that does not read whole.
  static bool DecodeFile(std::string_view bytes, std::string& listenerUserId, std::vector<PendingPurchase>& records);
};

class PurchaseListener : public SingletonBehaviour<PurchaseListener>, public engine::StoreListener {
 public:
  static constexpr std::string_view kObjectName = "PurchaseListener";
  static constexpr std::string_view kFileName = "purchases.dat";
  // The receipt's key of the payload the server verifies.
  static constexpr std::string_view kPayloadKey = "payload";
  // The reply's kind text of a package purchase.
  static constexpr std::string_view kPackageKind = "package";
  static constexpr std::string_view kPurchaseEvent = "store_purchase";
  static constexpr std::string_view kPurchaseEventPrefix = "package_";
  static constexpr std::string_view kRevenueContent = "premium";
  // Recorded once per product after a package's revenue report (unless the
  // package row's first flag is set).
  static constexpr std::string_view kProductPurchaseEvent = "store_product_purchase";
  static constexpr float kResendSeconds = 30.0f;
  static constexpr int32_t kMainScene = 2;
  static constexpr int32_t kResultVerified = 1;
  static constexpr int32_t kResultRefusedQuietly = -5;
  // Thank-you texts and the prices that get the special one.
  static constexpr int32_t kThanksTitle = 1304;
  static constexpr int32_t kThanksInClan = 2420;
  static constexpr int32_t kThanksNoClan = 2421;
  static constexpr int32_t kThanksPlain = 4020;
  static constexpr int32_t kThanksPriced = 2452;
  static constexpr std::array<float, 8> kThanksPrices = {0.99f, 2.99f, 7.99f, 8.99f, 24.99f, 74.99f, 149.99f, 199.99f};
  static constexpr int32_t kThanksSound = 88;
  static constexpr std::array<std::string_view, 6> kPrimaryCatalogue = {
      "premium.pack1", "premium.pack2", "premium.pack3", "premium.pack4", "premium.pack5", "premium.pack6"};
  static constexpr std::array<std::string_view, 14> kSecondaryCatalogue = {
      "offer.pack1", "offer.pack2", "offer.pack3",  "offer.pack4",  "offer.pack5",  "offer.pack6",  "offer.pack7",
      "offer.pack8", "offer.pack9", "offer.pack10", "offer.pack11", "offer.pack12", "offer.pack13", "offer.pack14"};

  // States the store screens read.
  static constexpr int32_t kStateAnswered = 0;
  static constexpr int32_t kStateReady = 1;
  static constexpr int32_t kStateInitFailed = 2;
  static constexpr int32_t kStateBusy = 3;
  static constexpr int32_t kStateFailed = 4;

  // The listener's object, created when there is none (start-up).
  static PurchaseListener& Create();
  static std::string PendingFilePath();

  void Awake() override;
  void Update() override;

  static void InitializeStore(PurchaseListener* listener);
  bool IsInitialized() const { return storeReady_; }
  static bool CanMakePayments();
  static void SetProductIds(const std::vector<std::string>& ids);
  // The product id of every store product of the package table, in table order.
  static std::vector<std::string> PackageProductIds();
  // The primary products; none without an instance or before initialisation.
  static const std::vector<engine::Product>* GetProducts();
  // Starts a purchase, in state 3 from the start; refused (nothing
  // started) while another purchase is still running, also one a window
  // has given up waiting for.
  static void BuyProduct(PurchaseListener* listener, const std::string& productId, int32_t ignored,
                         const std::string& userId);
  // A purchase is running at the store (state 3).
  static bool IsPurchasing();
  void SetUserId(const std::string& userId);

  // ---- the package's callbacks ----
  void OnInitialized() override;
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  // Records and verifies the purchase; always answers Pending: the store
  // transaction is confirmed once the server has answered.
  engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& purchased) override;
  void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) override;

  // ---- the flow ----
  void AddPending(PendingPurchase& record);
  void SendOrDefer(const PendingPurchase& record);
  void VerifyPurchase(PendingPurchase& record);
  void ResendPending();
  void OnVerifyReply(PurchaseReportRequest& message);
  void GrantFromReply(const PurchaseReportRequest& message);
  void LoadPending();
  void SavePending();

  int32_t state() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  const std::string& userId() const { return userId_; }
  const std::vector<PendingPurchase>& pending() const { return pending_; }
  const std::vector<PendingPurchase>& deferred() const { return deferred_; }
  int32_t fileWrites() const { return fileWrites_; }

  // One frame of a window's wait for the end of a purchase it started, with
  // the wait indicator up: an answer or a failure ends it (a failure with
  // its message box); after `limitSeconds` of waiting it ends with the
  // time-out notice. `seconds` counts the wait.
  static void StepPurchaseWait(bool& pending, float& seconds, float deltaSeconds, float limitSeconds);

  // The thank-you text of a product (its package price decides it).
  static int32_t ThanksTextFor(const std::string& productId);

 private:
  static bool InMainScene();
  void ReportRevenue(const PurchaseReportRequest& message) const;
  void Forget(const std::string& transactionId);

  std::string userId_;
  std::vector<PendingPurchase> pending_;
  std::vector<PendingPurchase> deferred_;
  std::vector<engine::Product> primaryProducts_;
  std::vector<engine::Product> secondaryProducts_;
  // Transaction ids whose verification is on its way: a second report of
  // the same purchase (the store's, after a restart) does not send it twice.
  std::vector<std::string> inFlight_;
  bool storeReady_ = false;
  int32_t state_ = 0;
  float lastSendTime_ = 0.0f;
  int32_t fileWrites_ = 0;
};

}  // namespace game
