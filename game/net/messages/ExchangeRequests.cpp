/*
 * Implements the exchange commands: one reads the whole state into the shared ExchangeModel, the
 * others send a few numbers, read a short answer, or both. ExchangeStateRequest resets the model
 * and rebuilds it from the level and purchase count, the entries, the materials and the job.
 * Statuses of the actions stay in their messages; the level reply writes to the model and the
 * premium action to the player's wallet. An optional key that is absent leaves its target
 * unchanged.
 */
#include "game/net/messages/ExchangeRequests.h"

#include <string>

#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/models/ExchangeModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/data/ResourceBundle.h"
#include "game/scene/PlayerData.h"

namespace game {
namespace {

// A section to read: present and not the empty marker.
const JsonData* Section(const JsonObject& p, std::string_view key) {
  // Null stands for both a missing section and one sent as the text kExchangeEmptyMarker, so
  // callers need one test. Another value is returned whatever its type, and the caller checks for
  // an object.
  const JsonData* value = p.find(key);
  if (value == nullptr) return nullptr;
  const std::string* text = value->If<std::string>();
  if (text != nullptr && *text == ProtocolKeys::kExchangeEmptyMarker) return nullptr;
  return value;
}

bool ReadEntry(ReplyReader& r, const JsonObject& e, ExchangeEntry& entry) {
  const JsonList* costs = nullptr;
  if (!(r.Int(e, ProtocolKeys::kId, entry.entryId) && r.Int(e, ProtocolKeys::kExchangeValue2, entry.entryValue2) &&
        r.Int(e, ProtocolKeys::kExchangeValue3, entry.entryValue3) &&
        r.Int(e, ProtocolKeys::kExchangeValue4, entry.entryValue4) && r.Int(e, ProtocolKeys::kKind, entry.entryKind) &&
        r.Int(e, ProtocolKeys::kExchangeActive, entry.flagValue) && r.List(e, ProtocolKeys::kExchangeCosts, costs))) {
    return false;
  }
  if (costs == nullptr) {
    r.Fail(ProtocolKeys::kExchangeCosts, "not a list");
    return false;
  }
  return r.ForEachObject(*costs, "exchange cost", [&](const JsonObject& c) {
    int32_t id = 0;
    int32_t amount = 0;
    if (!r.Int(c, ProtocolKeys::kExchangeCostId, id) || !r.Int(c, ProtocolKeys::kExchangeCostAmount, amount)) {
      return false;
    }
    // Id 12 with amount 300 gives "12", the separator, then "300"; an empty cost list adds no
    // text.
    entry.costTexts.push_back(std::to_string(id) + ExchangeModel::kTextSeparator + std::to_string(amount));
    return true;
  });
}

}  // namespace

ExchangeStateRequest::ExchangeStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ExchangeStateRequest::ReadReply(const JsonData* payload) {
  ExchangeModel& model = ExchangeModel::Instance();
  // Comes before the payload is looked at, so a reply that fails leaves a reset or partly filled
  // model, not the old state.
  model.Reset();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kLevel, model.Level, KeyUse::Optional) ||
      !r.Int(*p, ProtocolKeys::kExchangePurchases, model.PurchaseCount, KeyUse::Optional)) {
    return false;
  }
  if (const JsonData* entries = Section(*p, ProtocolKeys::kExchangeEntries)) {
    // A section of another type is passed over, not refused; a member that is not an object does
    // fail the reply.
    if (const JsonObject* members = entries->If<JsonObject>()) {
      for (const auto& [name, value] : *members) {
        const JsonObject* e = value.If<JsonObject>();
        if (e == nullptr) {
          r.Fail("exchange entry", "not an object");
          return false;
        }
        // A new entry per member, as ReadEntry appends to costTexts and would otherwise carry over
        // the costs of the one before.
        ExchangeEntry entry;
        if (!ReadEntry(r, *e, entry)) return false;
        model.AddEntry(std::move(entry));
      }
    }
  }
  if (const JsonData* materials = Section(*p, ProtocolKeys::kExchangeMaterials)) {
    if (const JsonObject* members = materials->If<JsonObject>()) {
      for (const auto& [name, value] : *members) {
        int32_t key = 0;
        int32_t count = 0;
        // Here the member name is itself data, the material's key: a member named "7" with value
        // 40 is stored as count 40 under key 7.
        if (!engine::TryParseInt32(name, key)) {
          r.Fail("material key", "not a decimal integer");
          return false;
        }
        if (!r.IntText(*members, name, count)) return false;
        model.MaterialCounts.insert_or_assign(key, count);
      }
    }
    model.RebuildMaterialTexts();
  }
  model.NoticeFlag = false;
  model.JobFinished = false;
  const JsonData* job = Section(*p, ProtocolKeys::kExchangeJob);
  const JsonObject* j = job != nullptr ? job->If<JsonObject>() : nullptr;
  // With skipJobSection set, or without a job object, the job fields stay as Reset left them and
  // JobFinished stays false.
  if (!skipJobSection && j != nullptr) {
    // Asked separately because an absent optional key leaves JobSeconds as it was, which the
    // number alone would not show.
    bool hasSeconds = j->contains(ProtocolKeys::kExchangeJobSeconds);
    if (!r.IntText(*j, ProtocolKeys::kExchangeJobValue, model.JobValue, KeyUse::Optional) ||
        !r.IntText(*j, ProtocolKeys::kExchangeJobMaterial, model.JobMaterialKey, KeyUse::Optional) ||
        !r.IntText(*j, ProtocolKeys::kExchangeJobSeconds, model.JobSeconds, KeyUse::Optional)) {
      return false;
    }
    // A missing second count, or one below 1, means the job is done: 0 becomes -1 with JobFinished
    // true, while 90 is kept and its start time stamped.
    if (!hasSeconds || model.JobSeconds < 1) {
      model.JobSeconds = -1;
      model.JobFinished = true;
    } else {
      model.JobStartTime = engine::Time::realtimeSinceStartup();
    }
  }
  return true;
}

ExchangeItemRequest::ExchangeItemRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeItemRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kExchangeValue3, itemRowId).Done();
}

ExchangeTradeRequest::ExchangeTradeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeTradeRequest::GetParams() {
  // Sent under kId, the key from which ReadEntry takes entryId.
  return ParamWriter().Int(ProtocolKeys::kId, tradeEntryId).Done();
}

ExchangeJobStartRequest::ExchangeJobStartRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeJobStartRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kId, rowId)
      .Int(ProtocolKeys::kExchangeMaterialKey, materialKey)
      .Int(ProtocolKeys::kExchangeTradeValue, secondValue)
      .Done();
}

bool ExchangeJobStartRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, jobStatus, KeyUse::Optional);
}

ExchangeLevelRequest::ExchangeLevelRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeLevelRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, payKind).Done();
}

bool ExchangeLevelRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Reads straight into the shared model, so a reply without the key keeps the present level.
  return r.Int(*p, ProtocolKeys::kLevel, ExchangeModel::Instance().Level, KeyUse::Optional);
}

ExchangePremiumActionRequest::ExchangePremiumActionRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ExchangePremiumActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Cleared first, so a reply without a status cannot count as success through a 1 from an earlier
  // use of this message.
  actionStatus = 0;
  if (!r.Int(*p, ProtocolKeys::kStatus, actionStatus, KeyUse::Optional)) return false;
  // The balance is applied only with status 1; another status, or a success without a balance, is
  // still a good reply and leaves the wallet alone.
  if (actionStatus != 1 || !p->contains(ProtocolKeys::kPremium)) return true;
  int32_t premium = 0;
  if (!r.Int(*p, ProtocolKeys::kPremium, premium)) return false;
  PlayerData::GetWallet().SetPremium(premium);
  return true;
}

ExchangeEntryFlagRequest::ExchangeEntryFlagRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeEntryFlagRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kExchangeValue2, flagEntryId).Int(ProtocolKeys::kExchangeActive, flagOn).Done();
}

bool ExchangeEntryFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, flagStatus, KeyUse::Optional);
}

ExchangeBuyRequest::ExchangeBuyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ExchangeBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t premium = 0;
  if (!r.Int(*p, ProtocolKeys::kStatus, buyStatus, KeyUse::Optional)) return false;
  if (p->contains(ProtocolKeys::kExchangePremiumBalance)) {
    if (!r.Int(*p, ProtocolKeys::kExchangePremiumBalance, premium)) return false;
    // Stored only once the balance has read, and kept in the message; the wallet is not touched
    // here, unlike in the premium action.
    newPremium = premium;
  }
  return true;
}

}  // namespace game
