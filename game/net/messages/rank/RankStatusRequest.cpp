/*
 * Reads the rank reply into plain fields, one key after another. ReadReply chains the reads and
 * stops at the first that fails, so false can leave the object partly filled. The two points
 * values go through ReadPoints, which lets an empty text count as 0.
 */
#include "game/net/messages/rank/RankStatusRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"

namespace game {
namespace {

// A points text: empty reads as 0, anything else must be a decimal integer.
bool ReadPoints(ReplyReader& r, const JsonObject& p, std::string_view key, int32_t& out, KeyUse use) {
  std::optional<std::string> text;
  if (!r.Text(p, key, text, use)) return false;
  // No text and no failure means an optional key was left out; out keeps the value it had.
  if (!text) return true;
  int32_t value = 0;
  // An empty text skips the parse and stores the 0 already in value. "12" stores 12, while "abc"
  // fails before out is touched.
  if (!text->empty() && !engine::TryParseInt32(*text, value)) {
    r.Fail(key, "not a decimal integer");
    return false;
  }
  out = value;
  return true;
}

}  // namespace

RankStatusRequest::RankStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool RankStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kRankDisplay, displayValue, KeyUse::Optional) &&
         ReadPoints(r, *p, ProtocolKeys::kRankPoints, points, KeyUse::Required) &&
         ReadPoints(r, *p, ProtocolKeys::kRankShownPoints, shownPoints, KeyUse::Optional) &&
         r.FloatText(*p, ProtocolKeys::kRankSeasonLeft, seasonSecondsLeft, KeyUse::Optional) &&
         r.FloatText(*p, ProtocolKeys::kRankPeriodEnd, rankPeriodEnd, KeyUse::Optional) &&
         r.FloatText(*p, ProtocolKeys::kTimedPassEnd, timedPassEnd, KeyUse::Optional);
}

}  // namespace game
