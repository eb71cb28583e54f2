/*
 * Posts the chosen offer kind and reads what the action yielded into one record. ReadReply puts
 * the object id and the record back to their defaults before filling them, and the item kind it
 * reads decides whether the two texts are looked at.
 */
#include "game/net/messages/confirmation/ConfirmationKindRequest.h"

#include <string>

#include "game/core/EnumCode.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// An optional text whose null is a decoding failure.
bool NonNullText(ReplyReader& r, const JsonObject& p, std::string_view key, std::string& out) {
  // A missing key leaves the text as it was and is no failure; a present null is caught here,
  // before the text reader sees it.
  const JsonData* value = p.find(key);
  if (value == nullptr) return r.ok();
  if (value->IsNull()) {
    r.Fail(key, "null");
    return false;
  }
  return r.Text(p, key, out);
}

}  // namespace

ConfirmationKindRequest::ConfirmationKindRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ConfirmationKindRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, Code(kind)).Done();
}

bool ConfirmationKindRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  if (!r.Int(*p, ProtocolKeys::kResult, result, KeyUse::Optional)) return false;
  // Reset first, so that -1 means this reply named no object.
  objectId = -1;
  if (!r.Int(*p, ProtocolKeys::kObjectId, objectId, KeyUse::Optional)) return false;
  record = ConfirmationRecord{};
  if (!r.Int(*p, ProtocolKeys::kItemId, record.itemId, KeyUse::Optional) ||
      !r.Int(*p, ProtocolKeys::kItemAmount, record.amount, KeyUse::Optional)) {
    return false;
  }
  record.text1.clear();
  if (!r.Int(*p, ProtocolKeys::kItemKind, record.itemKind, KeyUse::Optional)) return false;
  // Other kinds end here with text1 empty and text2 none, even if the reply carries texts.
  if (record.itemKind != ConfirmationRecord::kTextKind) return true;
  if (!NonNullText(r, *p, ProtocolKeys::kText1, record.text1)) return false;
  std::string text2;
  if (!NonNullText(r, *p, ProtocolKeys::kText2, text2)) return false;
  // Set even when the key was missing: a reply of kind 101 without text2 gives an empty text, not
  // none.
  record.text2 = std::move(text2);
  return true;
}

}  // namespace game
