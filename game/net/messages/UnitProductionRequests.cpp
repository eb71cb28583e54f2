/*
 * Builds the parameters of the production commands and reads their replies into the request's own
 * fields. Unit counts go out in two shapes: CountTexts packs them into one object for the queue
 * and its instant finish, while ProductionCountsRequest sends a list of small objects. The queue
 * and finish requests leave their replies to WalletReplyRequest, and the counts and panel payment
 * requests share ReadResult.
 */
#include "game/net/messages/UnitProductionRequests.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// {"<unit id>": "<count>", ...}
JsonData CountTexts(const std::vector<UnitCountRecord>& counts) {
  // One unit 7 with a count of 20 becomes {"7": "20"}; an empty vector adds no members.
  ParamWriter object;
  for (const UnitCountRecord& c : counts) object.IntText(std::to_string(c.unitId), c.count);
  return *object.Done();
}

// A result read from an object payload: false for any other payload.
bool ReadResult(const JsonData* payload, int32_t& result) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Only the reading is checked here, not the value: a result of 0 also returns true, and the
  // caller must look at the field.
  return r.Int(*p, ProtocolKeys::kResult, result);
}

}  // namespace

UnitProductionRequest::UnitProductionRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

int32_t UnitProductionRequest::QueueSecondsOf(int64_t queueMillis) {
  const int64_t seconds = queueMillis / 1000;
  // The division is done in 64 bits and the clamp comes before the cast, so a huge time stops at
  // the limit: 5000000000000 ms give 5000000000 s, which is stored as 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

std::optional<JsonData> UnitProductionRequest::GetParams() {
  JsonList list;
  list.push_back(*ParamWriter()
                      .Int(ProtocolKeys::kBuildingId, buildingId)
                      .Int(ProtocolKeys::kExtraValue, extraValue2)
                      .Int(ProtocolKeys::kQueueSeconds, queueSeconds)
                      .Value(ProtocolKeys::kUnitCounts, CountTexts(unitCounts))
                      .Done());
  return JsonData(std::move(list));
}

ProductionQueuesRequest::ProductionQueuesRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ProductionQueuesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  // Reached only with a list, so any other payload leaves the earlier queues in place. A failure
  // further down keeps the queues read before it.
  queues.clear();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    ProductionQueueRecord record;
    if (!r.IntText(*e, ProtocolKeys::kBuildingId, record.buildingId, KeyUse::Optional)) return false;
    const JsonData* elapsed = e->find(ProtocolKeys::kElapsedSeconds);
    // A missing or null time leaves elapsedSeconds at 0, while one that is present must read.
    if (elapsed != nullptr && !elapsed->IsNull() &&
        !r.IntText(*e, ProtocolKeys::kElapsedSeconds, record.elapsedSeconds)) {
      return false;
    }
    const JsonData* units = e->find(ProtocolKeys::kUnitCounts);
    // Counts that are missing or not an object leave the queue with an empty unit map instead of
    // failing the reply.
    if (units != nullptr && units->IsObject() &&
        !ReadIntTextMap(r, units->Get<JsonObject>(), ProtocolKeys::kUnitCounts, record.units)) {
      return false;
    }
    queues.push_back(std::move(record));
  }
  return true;
}

OwnedUnitsRequest::OwnedUnitsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool OwnedUnitsRequest::ReadReply(const JsonData* payload) {
  // Emptied before the payload is checked, unlike the queues above, so a false return for a
  // payload that is not a list leaves no old counts behind.
  ownedCounts.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    // Every object in the list is read into the same map; other elements are passed over.
    if (e != nullptr && !ReadIntTextMap(r, *e, "owned units", ownedCounts)) return false;
  }
  return true;
}

UnitProductionFinishNowRequest::UnitProductionFinishNowRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitProductionFinishNowRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Value(ProtocolKeys::kUnitCounts, CountTexts(unitCounts))
      .Done();
}

ProductionOrderRequest::ProductionOrderRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ProductionOrderRequest::GetParams() {
  JsonList list;
  list.reserve(orders.size());
  for (const ProductionOrderRecord& order : orders) {
    // Type and count are both written with Int here, while the costs below go out through IntText.
    list.push_back(
        *ParamWriter().Int(ProtocolKeys::kUnitType, order.unitType).Int(ProtocolKeys::kUnitCount, order.count).Done());
  }
  return ParamWriter()
      .IntText(ProtocolKeys::kCost1, cost1)
      .IntText(ProtocolKeys::kCost2, cost2)
      .IntText(ProtocolKeys::kCost3, cost3)
      .Value(ProtocolKeys::kOrders, JsonData(std::move(list)))
      .Done();
}

bool ProductionOrderRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first amount that fails to read; amounts before it are already stored.
  return r.IntText(*p, ProtocolKeys::kWallet1, replyAmount1, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet2, replyAmount2, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet3, replyAmount3, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kPremium, replyAmount4, KeyUse::Optional);
}

ProductionPremiumRequest::ProductionPremiumRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ProductionPremiumRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kResult, result)) return false;
  // With a result other than 1 the reply completes at once and resultValue keeps its earlier
  // value.
  return result != 1 || r.IntText(*p, ProtocolKeys::kSecondValue, resultValue, KeyUse::Optional);
}

ProductionCountsRequest::ProductionCountsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ProductionCountsRequest::GetParams() {
  JsonList list;
  list.reserve(counts.size());
  // Here the unit id is the member name: 5 of unit 3 and 2 of unit 8 give the two objects {"3": 5}
  // and {"8": 2}.
  for (const auto& [id, count] : counts) list.push_back(*ParamWriter().Int(std::to_string(id), count).Done());
  return ParamWriter().Int(ProtocolKeys::kValue, countValue).Value(ProtocolKeys::kUnitCounts, JsonData(std::move(list))).Done();
}

bool ProductionCountsRequest::ReadReply(const JsonData* payload) { return ReadResult(payload, result); }

CountUpPanelPaymentRequest::CountUpPanelPaymentRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CountUpPanelPaymentRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kPremium, amount).Done();
}

// The reply brings only a result; no wallet amount is read from it.
bool CountUpPanelPaymentRequest::ReadReply(const JsonData* payload) { return ReadResult(payload, result); }

}  // namespace game
