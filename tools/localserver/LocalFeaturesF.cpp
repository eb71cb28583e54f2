/*
 * Loads the gift codes once, then answers code redemptions and purchase reports from one state
 * held in memory. A request is checked first, recorded as used next, and only then paid through
 * the caller's wallet function, whose result fills the reply. ServeFeaturesF builds the object and
 * sets both methods as handlers on the server. Each of the two holds the state's mutex for its
 * whole run, the caller's functions included, so those functions must not call back into the same
 * object.
 */
#include "tools/localserver/LocalFeaturesF.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/crypto/Base64.h"
#include "engine/io/Paths.h"
#include "game/net/ProtocolKeys.h"
#include "game/platform/PurchaseListener.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::ListOf;
using params::Refuse;
using params::S;
using params::Text;
using params::Whole;
namespace K = game::ProtocolKeys;

// What the headless store writes before the product id in its payload.
constexpr std::string_view kReceiptHead = "receipt:";

// Codes are compared as a player types them, whatever the letters' case.
std::string Folded(std::string code) {
  // toupper is not defined for a negative char, hence the unsigned char parameter. Digits pass
  // unchanged: welcome2027 becomes WELCOME2027.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return code;
}

// The product and transaction of a receipt payload; none when it does not read.
std::optional<std::pair<std::string, std::string>> ReadReceipt(const std::string& payload) {
  const std::optional<std::string> text = engine::Base64Decode(payload);
  if (!text || !text->starts_with(kReceiptHead)) return std::nullopt;
  // A view into text, so the parts are copied into strings before text goes away.
  const std::string_view rest = std::string_view(*text).substr(kReceiptHead.size());
  // The first colon ends the product id, so a transaction id may hold a colon and a product id may
  // not. For receipt:premium.pack2:txn-000001 the colon stands at 13 of the rest, giving
  // premium.pack2 and txn-000001.
  const size_t colon = rest.find(':');
  // Neither part may be empty: a colon at 0 leaves no product, a colon in last place no
  // transaction.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) return std::nullopt;
  return std::pair{std::string(rest.substr(0, colon)), std::string(rest.substr(colon + 1))};
}

}  // namespace

// The mutex guards the two sets, which grow as requests are paid; the codes are filled by the
// constructor and only read afterwards.
struct LocalFeaturesF::State {
  std::mutex mutex;
  WalletChange changeWallet;
  PointsChange changePoints;
  ProductPremium premiumOf;
  std::map<std::string, Amounts> codes;  // by the folded code
  std::set<std::string> codesTaken;
  std::set<std::string> transactions;
};

LocalFeaturesF::LocalFeaturesF(const std::string& dataDir, WalletChange changeWallet, PointsChange changePoints,
                               ProductPremium premiumOf)
    : state_(std::make_unique<State>()) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData file = params::ReadObjectFile(path);
  State& s = *state_;
  s.changeWallet = std::move(changeWallet);
  s.changePoints = std::move(changePoints);
  s.premiumOf = std::move(premiumOf);
  for (const JsonData& entry : ListOf(*file.If<JsonObject>(), "gift_codes", path)) {
    const JsonObject* code = entry.If<JsonObject>();
    if (code == nullptr) Refuse(path, "a gift code is not an object");
    const std::string text = Folded(params::TextOf(*code, "code", path));
    if (text.empty()) Refuse(path, "a gift code is empty");
    const JsonList& grants = ListOf(*code, "grants", path);
    // Exactly four, because the loop below writes each amount at the same index of a four-slot
    // array.
    if (grants.size() != 4) Refuse(path, "a gift code's grants are not four amounts");
    Amounts amounts{};
    for (size_t i = 0; i < grants.size(); ++i) {
      const int64_t* amount = grants[i].If<int64_t>();
      // Zero is allowed; a negative amount is refused, so that a code cannot take from the wallet.
      if (amount == nullptr || *amount < 0) Refuse(path, "a gift code's grant is not a whole number");
      amounts[i] = *amount;
    }
    // Codes that differ only in case share one key, and the later entry in the file replaces the
    // earlier.
    s.codes.insert_or_assign(text, amounts);
  }
}

// Defined here because the unique_ptr can only delete State where the type is complete.
LocalFeaturesF::~LocalFeaturesF() = default;

JsonData LocalFeaturesF::RedeemCode(const JsonData& params) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  const std::string code = Folded(params::TextParam(params, K::kRedeemCode));
  const auto found = s.codes.find(code);
  int32_t status = kCodeAccepted;
  if (found == s.codes.end()) {
    status = kCodeUnknown;
  } else if (s.codesTaken.count(code) > 0) {
    status = kCodeTaken;
  }
  // A refusal carries just these two fields. The code goes back folded, not as it was typed.
  JsonObject reply{{S(K::kRedeemCode), JsonData(code)}, {S(K::kStatus), Text(status)}};
  if (status != kCodeAccepted) return JsonData(std::move(reply));
  // Noted under the same lock as the check above, so two requests at once cannot both be paid.
  s.codesTaken.insert(code);
  const Amounts& granted = found->second;
  const Amounts wallet = s.changeWallet(granted);
  // The zero delta changes nothing; the call is there to read the run's points.
  const std::array<int64_t, 2> points = s.changePoints({0, 0});
  reply.insert_or_assign(S(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(S(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(S(K::kRedeemResource3), Text(wallet[2]));
  reply.insert_or_assign(S(K::kPremium), Text(wallet[3]));
  reply.insert_or_assign(S(K::kCappedPoints), Text(points[0]));
  reply.insert_or_assign(S(K::kCounterPoints), Text(points[1]));
  // The reply has eight grant slots for four amounts: 500, 300, 0, 15 is followed by four zeros.
  for (size_t i = 0; i < 8; ++i) {
    reply.insert_or_assign(S(K::kRedeemGrantPrefix) + std::to_string(i), Text(i < granted.size() ? granted[i] : 0));
  }
  return JsonData(std::move(reply));
}

JsonData LocalFeaturesF::ReportPurchase(const JsonData& params) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  const auto receipt = ReadReceipt(params::TextParam(params, K::kReceipt));
  const int64_t premium = receipt ? s.premiumOf(receipt->first) : 0;
  // Refused before the transaction is noted, so a refused report does not use up its transaction
  // id.
  if (!receipt || premium <= 0) return JsonData(JsonObject{{S(K::kStatus), Text(kPurchaseRefused)}});
  // insert reports in second whether the id was new. The transaction id alone decides, whichever
  // sold product comes with it.
  if (!s.transactions.insert(receipt->second).second) {
    return JsonData(JsonObject{{S(K::kStatus), Text(kPurchaseReported)}});
  }
  // Premium is the fourth holding: 5 in the wallet and a product worth 550 make the reply say 555.
  const Amounts wallet = s.changeWallet({0, 0, 0, premium});
  return JsonData(JsonObject{{S(K::kStatus), Text(kPurchaseVerified)},
                             {S(K::kPremium), Text(wallet[3])},
                             {S(K::kPurchaseMark), JsonData(std::string(game::PurchaseListener::kPackageKind))}});
}

std::shared_ptr<LocalFeaturesF> ServeFeaturesF(FakeGameServer& server, const std::string& dataDir,
                                               LocalFeaturesF::WalletChange changeWallet,
                                               LocalFeaturesF::PointsChange changePoints,
                                               LocalFeaturesF::ProductPremium premiumOf) {
  // A file that does not read throws here, before either handler is set.
  auto features = std::make_shared<LocalFeaturesF>(dataDir, std::move(changeWallet), std::move(changePoints),
                                                   std::move(premiumOf));
  // Element gets 0 for refusals as well; the outcome travels in the payload's status.
  server.SetReply(LocalFeaturesF::kGiftCodeCommand, [features](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, features->RedeemCode(c.params));
  });
  server.SetReply(LocalFeaturesF::kPurchaseReportCommand, [features](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, features->ReportPurchase(c.params));
  });
  return features;
}

}  // namespace localserver
