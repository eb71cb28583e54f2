/*
 * Simulates an app store in memory. The static functions read and change one State object, and
 * answers to the listener go through PlatformQueue, tagged with that object's address. Initialize
 * joins the configured catalogue with the scripted store entries by product id, then hands out
 * purchases still open. InitiatePurchase settles the outcome during the call, first from its
 * checks and then from the script queue, and posts a closure that reports it. Posted closures
 * compare the listener they captured with the current one before calling it, so ForgetListener is
 * enough to silence a listener.
 */
#include "engine/platform/Purchasing.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

#include "engine/crypto/Base64.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct StoreEntry {
  ProductMetadata metadata;
  bool available = true;
};

// The defaults are the outcome of an unscripted purchase: success, with empty texts that
// InitiatePurchase fills in. The reason is read only when success is false.
struct PurchaseScript {
  bool success = true;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string transactionId;
  std::string receipt;
};

struct State {
  std::vector<Product> configured;
  std::map<std::string, StoreEntry> store;
  // Once set, it fails each later Initialize too, until ResetToStart.
  std::optional<InitializationFailureReason> initFailure;
  bool initialized = false;
  std::vector<Product> products;
  StoreListener* listener = nullptr;
  bool canMakePayments = true;
  std::deque<PurchaseScript> purchaseScripts;
  std::vector<Product> pending;       // answered Pending, not yet confirmed
  std::vector<std::string> inFlight;  // initiated, not yet answered
  uint32_t transactions = 0;
  Purchasing::Calls calls;
};

// Never destroyed: a listener that is itself a static may unregister during
// static teardown.
State& S() {
  static State* state = new State;
  return *state;
}

// Returns a pointer into the list, so it holds only until the list is changed; null when the id is
// absent.
Product* FindProduct(std::vector<Product>& list, const std::string& id) {
  for (Product& p : list) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Makes text fit inside a JSON string: a"b becomes a\"b. The cast to unsigned matters where char
// is signed, since UTF-8 bytes from 0x80 up would otherwise compare as negative and be dropped
// with the controls.
std::string JsonEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (static_cast<unsigned char>(c) < 0x20) continue;  // ids and texts here never hold controls
    out.push_back(c);
  }
  return out;
}

// For store id com.example.gems1 and transaction txn-000001 the payload is the Base64 of
// "receipt:com.example.gems1:txn-000001". Base64 text has no quotes or backslashes, so it goes in
// unescaped.
std::string DefaultReceipt(const Product& product, const std::string& transactionId) {
  return "{\"store\":\"headless\",\"transactionId\":\"" + JsonEscaped(transactionId) + "\",\"payload\":\"" +
         Base64Encode("receipt:" + product.storeSpecificId + ":" + transactionId) + "\"}";
}

// Hands one purchase to the listener; keeps it open when answered Pending.
void Deliver(StoreListener* listener, Product purchased) {
  if (listener->ProcessPurchase(purchased) == PurchaseProcessingResult::Pending) {
    S().pending.push_back(std::move(purchased));
  }
}

}  // namespace

StoreListener::~StoreListener() { Purchasing::ForgetListener(this); }

void Purchasing::AddProduct(const std::string& id, ProductType type, const std::string& storeSpecificId) {
  State& s = S();
  Product product;
  product.id = id;
  product.storeSpecificId = storeSpecificId.empty() ? id : storeSpecificId;
  product.type = type;
  // Configuring an id again replaces the product in place, so it keeps its position in the
  // catalogue.
  if (Product* existing = FindProduct(s.configured, id)) {
    *existing = std::move(product);
  } else {
    s.configured.push_back(std::move(product));
  }
}

void Purchasing::Initialize(StoreListener* listener) {
  State& s = S();
  ++s.calls.initialize;
  s.listener = listener;
  // The catalogue and store data are read when the answer runs, so products added after this call
  // but before the next frame still count.
  PlatformQueue::Post(&s, [listener] {
    State& st = S();
    if (listener == nullptr || st.listener != listener) return;  // replaced or gone
    if (st.initFailure) {
      st.initialized = false;
      listener->OnInitializeFailed(*st.initFailure);
      return;
    }
    std::vector<Product> products = st.configured;
    bool anyAvailable = false;
    for (Product& p : products) {
      // The store map is keyed by the catalogue id, not by storeSpecificId. A product without an
      // entry keeps availableToPurchase false.
      if (const auto it = st.store.find(p.id); it != st.store.end()) {
        p.metadata = it->second.metadata;
        p.availableToPurchase = it->second.available;
      }
      anyAvailable = anyAvailable || p.availableToPurchase;
    }
    // One product on sale is enough to succeed; an empty catalogue fails here as well.
    if (!anyAvailable) {
      st.initialized = false;
      listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
      return;
    }
    // Set before OnInitialized, so that the listener can already read products() and start
    // purchases from inside that call.
    st.products = std::move(products);
    st.initialized = true;
    listener->OnInitialized();
    // Purchases left open are offered again, as the store does on each start.
    std::vector<Product> open = std::move(st.pending);
    // Emptied before the loop because Deliver puts a purchase back here when it is answered
    // Pending again.
    st.pending.clear();
    for (Product& p : open) {
      if (S().listener == listener) {
        Deliver(listener, std::move(p));
      } else {
        S().pending.push_back(std::move(p));  // the listener left meanwhile: still open
      }
    }
  });
}

bool Purchasing::initialized() { return S().initialized; }
bool Purchasing::canMakePayments() { return S().canMakePayments; }
void Purchasing::SetCanMakePayments(bool can) { S().canMakePayments = can; }
const std::vector<Product>& Purchasing::products() { return S().products; }

const Product* Purchasing::WithId(const std::string& id) { return FindProduct(S().products, id); }

void Purchasing::InitiatePurchase(const std::string& productId) {
  State& s = S();
  s.calls.purchases.push_back(productId);
  StoreListener* listener = s.listener;

  // A product unknown to the catalogue still needs an id for OnPurchaseFailed, so a bare one is
  // built first and replaced when the lookup succeeds.
  Product product;
  product.id = productId;
  product.storeSpecificId = productId;
  std::optional<PurchaseFailureReason> refusal;
  const Product* known = s.initialized ? FindProduct(s.products, productId) : nullptr;
  if (known) product = *known;
  // Tested first: before initialisation known is null, and the next branch would report
  // ProductUnavailable instead.
  if (!s.initialized || !s.canMakePayments) {
    refusal = PurchaseFailureReason::PurchasingUnavailable;
  } else if (!known || !known->availableToPurchase) {
    // The next test covers both stages of an open purchase: inFlight from this call until its
    // answer runs, pending after the listener answered Pending. Two calls for one product in the
    // same frame therefore give one purchase and one refusal.
    refusal = PurchaseFailureReason::ProductUnavailable;
  } else if (Contains(s.inFlight, productId) ||
             std::any_of(s.pending.begin(), s.pending.end(), [&](const Product& p) { return p.id == productId; })) {
    refusal = PurchaseFailureReason::ExistingPurchasePending;
  }

  PurchaseScript outcome;
  // A purchase refused above takes no script, so the script waits for the next one that passes the
  // checks.
  if (!refusal) {
    if (!s.purchaseScripts.empty()) {
      outcome = std::move(s.purchaseScripts.front());
      s.purchaseScripts.pop_front();
    }
    if (!outcome.success) refusal = outcome.reason;
  }
  if (refusal) {
    PlatformQueue::Post(&s, [listener, product = std::move(product), reason = *refusal] {
      if (listener != nullptr && S().listener == listener) listener->OnPurchaseFailed(product, reason);
    });
    return;
  }

  // The first generated id is txn-000001. Scripted ids leave the counter alone.
  if (outcome.transactionId.empty()) {
    char id[32];
    std::snprintf(id, sizeof id, "txn-%06u", ++s.transactions);
    outcome.transactionId = id;
  }
  if (outcome.receipt.empty()) outcome.receipt = DefaultReceipt(product, outcome.transactionId);
  product.hasReceipt = true;
  product.transactionID = outcome.transactionId;
  product.receipt = outcome.receipt;
  s.inFlight.push_back(productId);
  // Mutable so that the captured product can be moved out when the answer runs.
  PlatformQueue::Post(&s, [listener, product = std::move(product)]() mutable {
    State& st = S();
    // Removed before delivery, so from here on a purchase left open is tracked by pending alone.
    if (auto it = std::find(st.inFlight.begin(), st.inFlight.end(), product.id); it != st.inFlight.end()) {
      st.inFlight.erase(it);
    }
    // Looked up again by id because an Initialize answered in between may have replaced the
    // product list.
    if (Product* shown = FindProduct(st.products, product.id)) {
      shown->hasReceipt = true;
      shown->transactionID = product.transactionID;
      shown->receipt = product.receipt;
    }
    if (listener != nullptr && st.listener == listener) {
      Deliver(listener, std::move(product));
    } else {
      st.pending.push_back(std::move(product));  // nobody took it: it stays open
    }
  });
}

void Purchasing::ConfirmPendingPurchase(const std::string& productId) {
  State& s = S();
  s.calls.confirmed.push_back(productId);
  // An id with nothing open changes no purchase, but the call is still recorded.
  const auto it = std::find_if(s.pending.begin(), s.pending.end(), [&](const Product& p) { return p.id == productId; });
  if (it != s.pending.end()) s.pending.erase(it);
}

std::vector<std::string> Purchasing::pendingPurchases() {
  std::vector<std::string> ids;
  for (const Product& p : S().pending) ids.push_back(p.id);
  return ids;
}

void Purchasing::ScriptStoreProduct(const std::string& id, ProductMetadata metadata, bool available) {
  S().store.insert_or_assign(id, StoreEntry{std::move(metadata), available});
}

void Purchasing::ScriptInitializeFailure(InitializationFailureReason reason) { S().initFailure = reason; }

void Purchasing::ScriptNextPurchaseSuccess(std::string transactionId, std::string receipt) {
  S().purchaseScripts.push_back({true, PurchaseFailureReason::Unknown, std::move(transactionId), std::move(receipt)});
}

void Purchasing::ScriptNextPurchaseFailure(PurchaseFailureReason reason) {
  S().purchaseScripts.push_back({false, reason, {}, {}});
}

const Purchasing::Calls& Purchasing::calls() { return S().calls; }

void Purchasing::ResetToStart() {
  // Cancel comes first: a purchase answer left in the queue would otherwise run against the fresh
  // state and add itself to pending. The assignment keeps the object's address, so the owner tag
  // stays valid for later posts.
  PlatformQueue::Cancel(&S());
  S() = State{};
}

void Purchasing::ForgetListener(const StoreListener* listener) {
  // The comparison keeps the current listener registered when an earlier, already replaced one is
  // destroyed.
  if (S().listener == listener) S().listener = nullptr;
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Purchasing, &Purchasing::ResetToStart);
}  // namespace

}  // namespace engine
