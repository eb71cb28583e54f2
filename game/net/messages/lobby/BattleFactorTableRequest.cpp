/*
 * Builds the factor table in a local map and hands it over once the last element has read. After a
 * false, entries is none and refused is set; after a true without a list, entries is none and
 * refused is clear, which lets the caller tell the two apart.
 */
#include "game/net/messages/lobby/BattleFactorTableRequest.h"

#include <string>
#include <string_view>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ConfirmationKeys.h"

namespace game {
namespace {

// A factor from its text form (a number or a decimal text), single precision.
bool Factor(ReplyReader& r, const JsonObject& e, std::string_view key, float& out) {
  std::string text;
  // Going through the text form lets 1.25 and "0.5" take the same parsing path.
  if (!r.TextForm(e, key, text)) return false;
  if (!engine::TryParseFloat(text, out)) {
    r.Fail(key, "not a decimal number");
    return false;
  }
  return true;
}

}  // namespace

bool BattleFactorTableRequest::ReadReply(const JsonData* payload) {
  entries.reset();
  refused = false;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  engine::OrderedMap<int32_t, BattleFactorEntry> read;
  bool ok = true;
  for (const JsonData& element : *list) {
    BattleFactorEntry entry;
    if (const JsonObject* e = element.If<JsonObject>()) {
      ok = r.Int(*e, ProtocolKeys::kId, entry.factorId) && Factor(r, *e, ProtocolKeys::kFactor1, entry.factor1) &&
           Factor(r, *e, ProtocolKeys::kFactor2, entry.factor2) &&
           Factor(r, *e, ProtocolKeys::kFactor3, entry.factor3) && Factor(r, *e, ProtocolKeys::kFactor4, entry.factor4);
      if (!ok) break;
    }
    // The list [1,2] fails here: both elements keep the default id 0, so the second one repeats
    // the first.
    if (!r.AddOnce(read, entry.factorId, entry, "factor table", "repeated id")) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    // Never a partial table.
    refused = true;
    return false;
  }
  entries = std::move(read);
  return true;
}

}  // namespace game
