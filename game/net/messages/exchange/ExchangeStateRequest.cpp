/*
 * Reads the exchange state in a fixed order: tier and purchase count, entries, materials, then the
 * job section. Values are stored as they are read, and flags set along the way tell how far a
 * refused reply got, so moving a flag or a section changes what a partial read means. Section
 * filters out sections with nothing to read, and ReadEntry turns one member into an ExchangeEntry.
 */
#include "game/net/messages/exchange/ExchangeStateRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/exchange/OptionalInt.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

// A section to read: present and not the empty marker.
const JsonData* Section(const JsonObject& p, std::string_view key) {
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
  // The loop below dereferences the pointer, so a null list is refused first.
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
    // A cost id of 3 with an amount of 25 becomes "3_25".
    entry.costTexts.push_back(std::to_string(id) + ExchangeEntry::kTextSeparator + std::to_string(amount));
    return true;
  });
}

// The same for a decimal text.
bool OptionalIntText(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out) {
  // A missing key leaves out untouched and counts as success; the local value keeps a failed read
  // from changing it.
  if (!p.contains(key)) return true;
  int32_t value = 0;
  if (!r.IntText(p, key, value)) return false;
  out = value;
  return true;
}

}  // namespace

ExchangeStateRequest::ExchangeStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ExchangeStateRequest::ReadReply(const JsonData* payload) {
  // Set before the payload is looked at, so it is true even when the payload is no object.
  readStarted = true;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!OptionalInt(r, *p, ProtocolKeys::kLevel, level) ||
      !OptionalInt(r, *p, ProtocolKeys::kExchangePurchases, purchaseCount)) {
    return false;
  }
  // A section that is present but no object adds no entries and does not refuse the reply.
  if (const JsonData* section = Section(*p, ProtocolKeys::kExchangeEntries)) {
    if (const JsonObject* members = section->If<JsonObject>()) {
      for (const auto& [name, value] : *members) {
        const JsonObject* e = value.If<JsonObject>();
        if (e == nullptr) {
          r.Fail("exchange entry", "not an object");
          return false;
        }
        // Each member gets a fresh entry that is added after it was read whole, so a failure in
        // the third one leaves the first two.
        ExchangeEntry entry;
        if (!ReadEntry(r, *e, entry)) return false;
        entries.push_back(std::move(entry));
      }
    }
  }
  if (const JsonData* materials = Section(*p, ProtocolKeys::kExchangeMaterials)) {
    // Created before the members are read, so a failure part-way keeps the counts read so far.
    materialCounts.emplace();
    if (const JsonObject* members = materials->If<JsonObject>()) {
      for (const auto& [name, value] : *members) {
        int32_t key = 0;
        int32_t count = 0;
        // The member's name is itself the material key: "12":"30" stores 30 under 12.
        if (!engine::TryParseInt32(name, key)) {
          r.Fail("material key", "not a decimal integer");
          return false;
        }
        if (!r.IntText(*members, name, count)) return false;
        // If two names parse to the same key, the later count replaces the earlier one.
        materialCounts->insert_or_assign(key, count);
      }
    }
    materialsRead = true;
  }
  // Also set when both sections were absent, unlike materialsRead, which needs a materials
  // section.
  sectionsRead = true;
  const JsonData* job = Section(*p, ProtocolKeys::kExchangeJob);
  const JsonObject* j = job != nullptr ? job->If<JsonObject>() : nullptr;
  if (!skipJobSection && j != nullptr) {
    if (!OptionalIntText(r, *j, ProtocolKeys::kExchangeJobValue, jobValue) ||
        !OptionalIntText(r, *j, ProtocolKeys::kExchangeJobMaterial, jobMaterialKey) ||
        !OptionalIntText(r, *j, ProtocolKeys::kExchangeJobSeconds, jobSeconds)) {
      return false;
    }
    // Some of the three values may still be none: the flag says that nothing present was
    // unreadable.
    jobRead = true;
  }
  return true;
}

}  // namespace game
