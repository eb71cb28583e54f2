/*
 * Keeps each store purchase open until the server has answered for it. ProcessPurchase takes the
 * payload out of the receipt, records it in pending_ and on disk, and sends it through SendOrDefer
 * and VerifyPurchase; OnVerifyReply grants the result, forgets the record and only then confirms
 * to the store. Records that arrive outside the main scene wait in deferred_, and Update sends
 * unanswered ones again. pending_ is saved to the file, while deferred_ and inFlight_ live in
 * memory only. The waiting window follows state_ through StepPurchaseWait.
 */
#include "game/platform/PurchaseListener.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/platform/PlatformRequests.h"
#include "game/models/ClanModel.h"
#include "game/platform/PlayLink.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/json/JsonData.h"
#include "game/json/ReceiptJsonCodec.h"
#include "game/models/TimedRewardModel.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerCallParams.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/store/PurchaseReportRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/PlayerWallet.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {
namespace {

constexpr std::string_view kLogPrefix = "PurchaseListener: ";

// The texts of a purchase that failed or never got an answer.
constexpr int32_t kPurchaseFailedTitle = 1304;
constexpr int32_t kPurchaseFailedText = 3908;
constexpr int32_t kPurchaseTimedOutText = 4021;

void Log(std::string_view text) { DebugLog::Log(std::string(kLogPrefix).append(text)); }

// Writes the low byte first on any platform: 258 becomes 02 01 00 00. FileReader::Int32 reads the
// same order.
void AppendInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Reads the file's fields against the bytes that are left.
class FileReader {
 public:
  // Keeps a view, so the bytes must outlive the reader.
  explicit FileReader(std::string_view bytes) : bytes_(bytes) {}
  size_t left() const { return bytes_.size() - at_; }
  // Reads a length in groups of seven bits, lowest first, where a set high bit means another group
  // follows, and then that many bytes. AC 02 gives 0x2C + (2 << 7) = 300. After a failure the
  // position may have moved, so the caller must give up on the file.
  bool Text(std::string& out) {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      if (group == 5 || left() == 0) return false;
      const auto byte = static_cast<uint8_t>(bytes_[at_++]);
      if (group == 4 && byte > 0x07) return false;  // past an int32's 31 bits
      length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
      if ((byte & 0x80) == 0) break;
    }
    // Checked before the copy, so a false length cannot yield a shortened text.
    if (length > left()) return false;
    out.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool Int32(int32_t& out) {
    if (left() < 4) return false;
    uint32_t u = 0;
    // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    out = static_cast<int32_t>(u);
    return true;
  }
  // Moves on only when the bytes match, so after a mismatch the next read starts at the same
  // place.
  bool Skip(std::string_view expected) {
    if (bytes_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

std::string_view MarkerText() {
  return {reinterpret_cast<const char*>(PendingPurchase::kFileMarker.data()), PendingPurchase::kFileMarker.size()};
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- the pending file ----

std::string PendingPurchase::EncodeText(std::string_view text) {
  std::string out;
  // The counterpart of FileReader::Text: 300 is written as AC 02, and lengths below 128 take one
  // byte.
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
  out.append(text);
  return out;
}

// Layout: marker, version, the listener's user id, the record count, then four texts per record.
// DecodeFile reads in exactly this order, so a change here needs a change there and a new version
// number.
std::string PendingPurchase::EncodeFile(const std::string& listenerUserId, const std::vector<PendingPurchase>& records) {
  std::string out(MarkerText());
  AppendInt32(out, kFileVersion);
  out += EncodeText(listenerUserId);
  AppendInt32(out, static_cast<int32_t>(records.size()));
  for (const PendingPurchase& r : records) {
    out += EncodeText(r.userId);
    out += EncodeText(r.transactionId);
    out += EncodeText(r.receiptPayload);
    out += EncodeText(r.productId);
  }
  return out;
}

// Returns false on a bad file and leaves both outputs untouched; on success the records are
// appended to what the list already holds.
bool PendingPurchase::DecodeFile(std::string_view bytes, std::string& listenerUserId,
                                 std::vector<PendingPurchase>& records) {
  FileReader reader(bytes);
  // A file without the marker is read as version 1, whose records hold only two texts.
  int32_t version = 1;
  if (reader.Skip(MarkerText()) && (!reader.Int32(version) || version != kFileVersion)) return false;
  std::string userId;
  int32_t count = 0;
  if (!reader.Text(userId) || !reader.Int32(count) || count < 0) return false;
  // Each record takes at least one byte per text: a count beyond the bytes left is a bad file.
  const size_t textsPerRecord = version == 1 ? 2 : 4;
  // Also bounds the reserve below: a version 1 file claiming 10 records with 15 bytes left is
  // refused, since 20 would be needed. The product is taken in 64 bits so that it cannot wrap.
  if (static_cast<uint64_t>(count) * textsPerRecord > reader.left()) return false;
  // Collected apart from the caller's list, so a fault in a later record does not leave the
  // earlier ones behind.
  std::vector<PendingPurchase> read;
  read.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    PendingPurchase r;
    if (!reader.Text(r.userId) || !reader.Text(r.transactionId)) return false;
    // Records from version 1 keep an empty receipt and product, which AddPending fills in when the
    // store reports the purchase again.
    if (version != 1 && (!reader.Text(r.receiptPayload) || !reader.Text(r.productId))) return false;
    read.push_back(std::move(r));
  }
  listenerUserId = std::move(userId);
  for (PendingPurchase& r : read) records.push_back(std::move(r));
  return true;
}

// ---- the component ----

PurchaseListener& PurchaseListener::Create() {
  // A second call returns the living listener instead of adding another one.
  if (auto existing = Instance()) return *existing;
  engine::GameObject* object = engine::GameObject::Create(std::string(kObjectName));
  return *object->AddComponent<PurchaseListener>();
}

std::string PurchaseListener::PendingFilePath() {
  return engine::Application::persistentDataPath() + "/" + std::string(kFileName);
}

void PurchaseListener::Awake() {
  SingletonBehaviour<PurchaseListener>::Awake();
  gameObject()->SetName(std::string(kObjectName));  // what the store's messages find
  // Replies and resends have to survive a change of scene.
  engine::Object::DontDestroyOnLoad(gameObject());
  LoadPending();
}

bool PurchaseListener::InMainScene() { return SceneSwitcher::Instance().GetCurrentScene() == kMainScene; }

void PurchaseListener::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  // VerifyPurchase also sets lastSendTime_, so a fresh send puts off the next round. Time spent in
  // other scenes counts too: if the interval ran out there, the resend comes with the first update
  // in the main scene.
  if (now - lastSendTime_ > kResendSeconds && InMainScene()) {
    ResendPending();
    lastSendTime_ = now;
  }
}

void PurchaseListener::InitializeStore(PurchaseListener* listener) {
  if (listener == nullptr || listener->IsInitialized()) return;
  // The products must be added before Initialize, which asks the store about them and reports to
  // the listener.
  for (std::string_view id : kPrimaryCatalogue) engine::Purchasing::AddProduct(std::string(id), engine::ProductType::Consumable);
  for (std::string_view id : kSecondaryCatalogue) {
    engine::Purchasing::AddProduct(std::string(id), engine::ProductType::Consumable);
  }
  engine::Purchasing::Initialize(listener);
}

bool PurchaseListener::CanMakePayments() { return engine::Purchasing::canMakePayments(); }

void PurchaseListener::SetProductIds(const std::vector<std::string>&) {
  if (auto listener = Instance(); listener && listener->state_ != kStateReady) listener->state_ = kStateReady;
}

std::vector<std::string> PurchaseListener::PackageProductIds() {
  std::vector<std::string> ids;
  if (const auto table = GameDataRegistry::Instance().GetPackageTable()) {
    for (const auto& [id, row] : table->rows()) {
      // Only rows sold through the store have a product id to offer; without a table the list
      // stays empty.
      if (row->IsStoreProduct()) ids.push_back(row->productId);
    }
  }
  return ids;
}

const std::vector<engine::Product>* PurchaseListener::GetProducts() {
  auto listener = Instance();
  if (!listener || !listener->IsInitialized()) return nullptr;
  // Points into the listener itself: the list is refilled by OnInitialized and ends with the
  // component, so callers should not keep the pointer.
  return &listener->primaryProducts_;
}

void PurchaseListener::BuyProduct(PurchaseListener* listener, const std::string& productId, int32_t,
                                  const std::string& userId) {
  // Set before the checks below, so the buyer is on file even when this call starts no purchase.
  if (auto instance = Instance()) instance->SetUserId(userId);
  if (listener == nullptr) return;
  if (listener->state_ == kStateBusy) {
    Log("purchase refused: another one is still running: " + productId);
    return;
  }
  // This call only starts the store. The purchase is not remembered, so the player has to ask
  // again once the store is ready.
  if (!listener->IsInitialized()) {
    InitializeStore(listener);
    return;
  }
  const engine::Product* product = engine::Purchasing::WithId(productId);
  if (product == nullptr || !product->availableToPurchase) {
    Log("product not available: " + productId);
    return;
  }
  // Busy before the store can answer, so an answer never meets a stale state.
  listener->state_ = kStateBusy;
  engine::Purchasing::InitiatePurchase(productId);
}

bool PurchaseListener::IsPurchasing() {
  auto listener = Instance();
  return listener && listener->state_ == kStateBusy;
}

void PurchaseListener::SetUserId(const std::string& userId) {
  // An unchanged id costs no file write; a changed one is saved at once because the file carries
  // it.
  if (userId == userId_) return;
  userId_ = userId;
  SavePending();
}

void PurchaseListener::OnInitialized() {
  state_ = kStateReady;
  storeReady_ = true;
  // Emptied first, so a repeated initialisation does not list products twice.
  primaryProducts_.clear();
  secondaryProducts_.clear();
  for (const engine::Product& product : engine::Purchasing::products()) {
    for (std::string_view id : kPrimaryCatalogue) {
      // Products the store knows but does not sell at the moment are left out, which also keeps
      // them out of the price lookup in ReportRevenue.
      if (product.id == id && product.availableToPurchase) primaryProducts_.push_back(product);
    }
    for (std::string_view id : kSecondaryCatalogue) {
      if (product.id == id && product.availableToPurchase) secondaryProducts_.push_back(product);
    }
  }
}

void PurchaseListener::OnInitializeFailed(engine::InitializationFailureReason reason) {
  state_ = kStateInitFailed;
  Log("store initialisation failed: " + std::to_string(static_cast<int>(reason)));
}

// Answers Pending on every path, so the store keeps the transaction open until OnVerifyReply
// confirms it.
engine::PurchaseProcessingResult PurchaseListener::ProcessPurchase(const engine::Product& purchased) {
  state_ = kStateBusy;
  // A purchase that cannot be verified stays open at the store: it is
  // never completed without the server's answer.
  constexpr auto kKeepOpen = engine::PurchaseProcessingResult::Pending;
  std::string payload;
  try {
    // The receipt is JSON; the server is sent only the text under kPayloadKey, not the whole
    // receipt.
    const JsonData receipt = ReceiptJsonCodec::Deserialize(purchased.receipt);
    const JsonObject* object = receipt.If<JsonObject>();
    const JsonData* value = object ? object->find(kPayloadKey) : nullptr;
    if (value == nullptr || !value->IsString()) {
      Log("receipt without a payload text: " + purchased.transactionID);
      return kKeepOpen;
    }
    payload = value->Get<std::string>();
  } catch (const std::exception&) {
    Log("receipt not readable: " + purchased.transactionID);
    return kKeepOpen;
  }
  if (payload.empty()) {
    Log("empty receipt payload, left open: " + purchased.transactionID);
    return kKeepOpen;
  }
  // Registered before the payload is passed on, so that later log lines can be masked.
  DebugLog::AddSecret(payload);
  PendingPurchase record{{}, purchased.transactionID, std::move(payload), purchased.id};
  // The id given with the purchase comes first; the session's user stands in when none was set.
  if (userId_.empty()) userId_ = AccountSession::Instance().GetUserId();
  record.userId = userId_;
  // Recorded before it is sent, so a program that ends in between finds the purchase in the file
  // at the next start. For a known transaction this also puts the first buyer's id into the
  // record.
  AddPending(record);
  SendOrDefer(record);
  return kKeepOpen;
}

void PurchaseListener::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
  Log("purchase failed: " + product.id);
  // When an earlier purchase of the product is still open, the state stays as it is, since that
  // purchase can still be answered.
  if (reason != engine::PurchaseFailureReason::ExistingPurchasePending) state_ = kStateFailed;
}

void PurchaseListener::AddPending(PendingPurchase& record) {
  // The transaction id is the key: the store may report an open purchase again, and it must not
  // become a second record.
  for (PendingPurchase& known : pending_) {
    if (known.transactionId == record.transactionId) {
      // The purchase stays with the user it was first recorded for, even if another one is logged
      // in now.
      record.userId = known.userId;
      // A record of the first file layout had no receipt: the store's new
      // report of the same purchase brings it.
      if (known.receiptPayload.empty() && !record.receiptPayload.empty()) {
        known.receiptPayload = record.receiptPayload;
        known.productId = record.productId;
        SavePending();
      }
      return;
    }
  }
  pending_.push_back(record);
  SavePending();
}

void PurchaseListener::SendOrDefer(const PendingPurchase& record) {
  if (InMainScene()) {
    // VerifyPurchase may fill in the user id and so needs a record it can change.
    PendingPurchase copy = record;
    VerifyPurchase(copy);
    return;
  }
  // A purchase reported twice outside the main scene is queued once.
  for (const PendingPurchase& waiting : deferred_) {
    if (waiting.transactionId == record.transactionId) return;
  }
  deferred_.push_back(record);
}

void PurchaseListener::VerifyPurchase(PendingPurchase& record) {
  // Set even when nothing is sent below, so the resend interval restarts with each try.
  lastSendTime_ = engine::Time::realtimeSinceStartup();
  if (record.userId.empty()) record.userId = AccountSession::Instance().GetUserId();
  if (record.transactionId.empty()) {
    Log("purchase without a transaction id: not sent");
    return;
  }
  // One report per transaction at a time; the id leaves the list through a failure or through
  // Forget.
  if (Contains(inFlight_, record.transactionId)) return;
  // A reply can arrive after the component is gone, so both callbacks test this reference before
  // using it.
  engine::Ref<PurchaseListener> self(this);
  auto message = std::make_shared<PurchaseReportRequest>(std::make_shared<ServerRequestCallback>([self](ServerRequest& m) {
    if (self) self->OnVerifyReply(static_cast<PurchaseReportRequest&>(m));
  }));
  message->failureCallback = std::make_shared<ServerRequestCallback>([self](ServerRequest& m) {
    if (!self) return;
    // Left pending: the resend timer tries again.
    auto& ids = self->inFlight_;
    // Without this removal the check for a running report would block each later resend.
    ids.erase(std::remove(ids.begin(), ids.end(), static_cast<PurchaseReportRequest&>(m).transactionId), ids.end());
  });
  message->userId = record.userId;
  message->receiptPayload = record.receiptPayload;
  message->transactionId = record.transactionId;
  message->productId = record.productId;
  message->advertisingId = ServerCallParams::Instance().GetAdvertisingId();
  // Entered before the message is queued, so a callback finds the id in the list however soon it
  // runs.
  inFlight_.push_back(record.transactionId);
  NetworkManager::Instance().Enqueue(std::move(message), true);
}

void PurchaseListener::ResendPending() {
  if (pending_.empty() && deferred_.empty()) return;
  std::vector<std::string> sent;
  // Taken out first, so the member list is empty while the records are sent; the clear makes that
  // certain after the move.
  std::vector<PendingPurchase> deferred = std::move(deferred_);
  deferred_.clear();
  for (PendingPurchase& record : deferred) {
    VerifyPurchase(record);
    // Deferred purchases normally stand in pending_ as well, and the ids noted here keep the loop
    // below from handling them twice.
    sent.push_back(record.transactionId);
  }
  // By index against the live size; a send fills in a record's missing user id.
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (Contains(sent, pending_[i].transactionId)) continue;
    VerifyPurchase(pending_[i]);
  }
}

// Removes a transaction from all three lists and saves. The id must not be a reference into one of
// them, because it is still read after elements have been erased.
void PurchaseListener::Forget(const std::string& transactionId) {
  inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), transactionId), inFlight_.end());
  // Runs from the end, so an erase shifts only entries already visited; an empty list skips the
  // loop.
  for (size_t i = pending_.size(); i-- > 0;) {
    if (pending_[i].transactionId == transactionId) {
      // Has to come before the erase, which destroys the payload.
      DebugLog::RemoveSecret(pending_[i].receiptPayload);
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  std::erase_if(deferred_, [&](const PendingPurchase& r) { return r.transactionId == transactionId; });
  SavePending();
}

// Handles the server's verdict. A technical failure takes the failure callback instead and leaves
// the record pending.
void PurchaseListener::OnVerifyReply(PurchaseReportRequest& message) {
  if (message.purchaseStatus == kResultVerified) {
    // The amount belongs to the user who bought. If another one is logged in by now, the wallet is
    // left alone, yet the purchase still counts as answered and is closed.
    if (message.userId == AccountSession::Instance().GetUserId() && message.premiumText && !message.premiumText->empty()) {
      GrantFromReply(message);
    }
    state_ = kStateAnswered;
    ReportRevenue(message);
  } else {
    Log("purchase refused: " + std::to_string(message.purchaseStatus));
    // A quiet refusal leaves the state unchanged, so it does not bring up the failure message in
    // StepPurchaseWait.
    if (message.purchaseStatus != kResultRefusedQuietly) state_ = kStateFailed;
  }
  // The record goes before the store is told, so an answered purchase is not sent again by the
  // resend timer.
  Forget(message.transactionId);
  // Answered either way: the store may close the transaction now.
  engine::Purchasing::ConfirmPendingPurchase(message.productId);
}

void PurchaseListener::ReportRevenue(const PurchaseReportRequest& message) const {
  // The store's price of the product: the last match of both lists.
  std::string priceText;
  std::string currency;
  for (const auto* list : {&primaryProducts_, &secondaryProducts_}) {
    for (const engine::Product& product : *list) {
      if (product.storeSpecificId != message.productId) continue;
      priceText = product.metadata.localizedPrice;
      currency = product.metadata.isoCurrencyCode;
    }
  }
  double price = 0.0;
  // A price text that does not parse is reported as 0 rather than dropping the report.
  if (!engine::TryParseDouble(priceText, price)) price = 0.0;
  const auto revenue = [&] {
    // The SDK record needs a started SDK; the attribution call below is made either way.
    if (engine::AnalyticsSdk::started()) {
      engine::AnalyticsSdk::RecordPurchase({1, currency, price, message.transactionId, message.productId});
    }
    AnalyticsBridge::TrackPurchaseAttribution(kRevenueContent, priceText, currency);
  };
  const auto table = GameDataRegistry::Instance().GetPackageTable();
  const auto row = GameDataRegistry::Instance().GetPackageRowByProduct(message.productId);
  // The package report needs the server's mark, a known price and a table row together. If one is
  // missing, the purchase falls through to the plain revenue report at the end.
  if (message.purchaseMark && *message.purchaseMark == kPackageKind && table &&
      table->GetPriceText(message.productId) != nullptr && row) {
    AnalyticsBridge::TrackEvent(kPurchaseEvent, "", "", row->reportedValue,
                                std::string(kPurchaseEventPrefix) + std::to_string(row->id));
    // Empty means the store has not listed its products, so there is no price to report; the
    // package event above is sent regardless.
    if (!primaryProducts_.empty()) {
      revenue();
      if (!row->flag10) AnalyticsBridge::TrackEventOnce(kProductPurchaseEvent, message.productId);
    }
    return;
  }
  if (!primaryProducts_.empty()) revenue();
}

int32_t PurchaseListener::ThanksTextFor(const std::string& productId) {
  // The clan wording applies only while its setting is on; a listed price found below overrides
  // whichever text was chosen here.
  int32_t text = ClientSettings::Instance().IsClanThankYouOn()
                     ? (ClanModel::Instance().inClan ? kThanksInClan : kThanksNoClan)
                     : kThanksPlain;
  const auto table = GameDataRegistry::Instance().GetPackageTable();
  const std::string* price = table ? table->GetPriceText(productId) : nullptr;
  float value = 0.0f;
  // The comparison is exact, so a price counts only if it parses to the very value in the list.
  if (price != nullptr && engine::TryParseFloat(*price, value) &&
      std::find(kThanksPrices.begin(), kThanksPrices.end(), value) != kThanksPrices.end()) {
    text = kThanksPriced;
  }
  return text;
}

// Wallet and inbox are updated in any scene, the thanks only in the main scene. The caller has
// already checked that premiumText is present and not empty.
void PurchaseListener::GrantFromReply(const PurchaseReportRequest& message) {
  int32_t premium = 0;
  // A text that is not a number ends the grant before the wallet or the inbox is touched.
  if (!engine::TryParseInt32(*message.premiumText, premium)) {
    Log("premium amount not a number");
    return;
  }
  // The server's amount replaces the client's.
  PlayerWallet::SetPremiumResource(premium);
  // The package's rewards waiting in the inbox become claimable.
  PlayLink::ProductPurchased(message.productId);
  if (!InMainScene()) return;
  // The wait indicator has to go before the thanks box takes its place.
  PopupManager::Instance().HideWaitIndicator();
  const int32_t text = ThanksTextFor(message.productId);
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, strings.GetText(kThanksTitle),
                                          strings.GetText(text));
  PlayLink::PlaySound(kThanksSound);
  TimedRewardModel::Instance().MarkEarned();
  PlatformRequests::Get().RequestStoreBonusStatus();
}

void PurchaseListener::LoadPending() {
  const std::string path = PendingFilePath();
  if (!engine::FileIO::Exists(path)) {
    // A missing file is created empty, and an empty file reads as no purchases.
    if (!engine::FileIO::WriteAllBytes(path, "", engine::FileIO::Access::OwnerOnly)) Log("pending file not created");
    return;
  }
  const std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(path);
  if (!bytes) {
    Log("pending file not readable");
    return;
  }
  if (bytes->empty()) return;
  std::vector<PendingPurchase> read;
  std::string userId;
  if (!PendingPurchase::DecodeFile(*bytes, userId, read)) {
    Log("pending file damaged: left as it is");
    return;
  }
  // Assigned directly because SetUserId would save at once, writing the file without the records
  // still to be added below.
  userId_ = std::move(userId);
  for (PendingPurchase& r : read) {
    // The registration made when the receipt arrived does not outlast the program, so it is
    // repeated for loaded ones.
    DebugLog::AddSecret(r.receiptPayload);
    pending_.push_back(std::move(r));
  }
}

// Rewrites the whole file from userId_ and pending_. A failed write is only logged; the records
// stay in memory and the next save tries them again.
void PurchaseListener::SavePending() {
  ++fileWrites_;
  // The file holds the receipts: readable by the client alone.
  if (!engine::FileIO::WriteAllBytes(PendingFilePath(), PendingPurchase::EncodeFile(userId_, pending_),
                                     engine::FileIO::Access::OwnerOnly)) {
    Log("pending file not written");
  }
}

// Called repeatedly by a window that waits for a purchase; the flag and the elapsed seconds belong
// to the caller. It ends only the waiting on screen: the purchase itself stays pending and is
// still sent again.
void PurchaseListener::StepPurchaseWait(bool& pending, float& seconds, float deltaSeconds, float limitSeconds) {
  if (!pending) return;
  engine::Ref<PurchaseListener> listener = Instance();
  // Without a listener no answer can come, so the wait closes without a message.
  const int32_t state = listener ? listener->state() : kStateAnswered;
  PopupManager& popups = PopupManager::Instance();
  if (state == kStateAnswered || state == kStateFailed) {
    popups.HideWaitIndicator();
    pending = false;
    if (state == kStateFailed) popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kPurchaseFailedTitle, kPurchaseFailedText);
    return;
  }
  seconds += deltaSeconds;
  // Reaching the limit exactly still waits: with a limit of 10 and steps of 4 the sums are 4, 8
  // and 12, and the third call ends it.
  if (seconds <= limitSeconds) return;
  popups.HideWaitIndicator();
  pending = false;
  popups.ShowMessageBox(MessageBoxStyle::Notice, std::nullopt, LocalizedStringTable::Instance().GetText(kPurchaseTimedOutText));
}

// Enters the client session.
namespace {
// Registered as the program loads, so a session restart runs the listener's reset along with the
// other parts.
const ClientSession::Part kSessionPart(SessionPart::PurchaseListener, &PurchaseListener::ResetToStart);
}  // namespace

}  // namespace game
