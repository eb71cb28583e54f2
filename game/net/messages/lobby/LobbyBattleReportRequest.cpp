/*
 * Posts a battle's figures as one parameter object and reads the answer block by block into the
 * message's own fields. The order of reading is status and wallet, paired kind results, result
 * values, extra amounts, result ids, rewards. The first value that does not read ends it with
 * false, and what was filled before stays filled. The keys are optional, so {} is accepted, while
 * a payload that is no object is refused.
 */
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// A count table as the JSON writer writes a dictionary: id text to count.
JsonData CountTable(const engine::OrderedMap<int32_t, int32_t>& table) {
  ParamWriter object;
  // JSON keys are texts, so the id is turned into one: {5: 2, 4: 1} becomes {"5":2,"4":1}, in the
  // table's own order.
  for (const auto& [id, count] : table) object.Int(std::to_string(id), count);
  // An empty table still yields an object, posted as {}.
  return *object.Done();
}

}  // namespace

std::optional<JsonData> LobbyBattleReportRequest::GetParams() {
  // The calls fix the order of the posted keys, which the message test compares as text. Here
  // integers go out as numbers, unlike the texts the reply uses.
  return ParamWriter()
      .Int(ProtocolKeys::kLobbyStageNumber, stageNumber)
      .Int(ProtocolKeys::kStatus, phase)
      .Int(ProtocolKeys::kOutcome, outcomeFlag)
      .Int(ProtocolKeys::kLobbyBattleValue1, battleValue1)
      .Int(ProtocolKeys::kLobbyBattleValue2, battleValue2)
      .Int(ProtocolKeys::kLobbyBattleValue3, battleValue3)
      .Value(ProtocolKeys::kCountTableA, CountTable(countTableA))
      .Value(ProtocolKeys::kCommanderValues, JsonData(ParamWriter::IntList(commanderValues)))
      .Value(ProtocolKeys::kCountTableB, CountTable(countTableB))
      .Value(ProtocolKeys::kOtherIds, JsonData(ParamWriter::IntList(otherIds)))
      .Int(ProtocolKeys::kBattleCounter1, battleCounter1)
      .Int(ProtocolKeys::kBattleCounter2, battleCounter2)
      .Int(ProtocolKeys::kBattleCounter3, battleCounter3)
      .Int(ProtocolKeys::kBattleCounter4, battleCounter4)
      .Value(ProtocolKeys::kKindTexts, JsonData(KindTextRecord::ToJsonList(kindTexts)))
      .Long(ProtocolKeys::kElapsedMillis, battleMillis)
      .Done();
}

bool LobbyBattleReportRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.IntText(*p, ProtocolKeys::kStatus, resultStatus, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWallet1, wallet1, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWallet2, wallet2, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWallet3, wallet3, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kPremium, walletPremium, KeyUse::Optional))) {
    return false;
  }
  // Both lists are needed to build a result, so if one key is missing the other is ignored and
  // kindResults is left as it was.
  if (p->contains(ProtocolKeys::kKindTexts) && p->contains(ProtocolKeys::kKindResultExtras)) {
    // Created before the lists are checked, so a failure below can leave it present and empty.
    kindResults.emplace();
    const JsonList* results = nullptr;
    const JsonList* extras = nullptr;
    if (!r.List(*p, ProtocolKeys::kKindTexts, results) || !r.List(*p, ProtocolKeys::kKindResultExtras, extras)) {
      return false;
    }
    // List can return true and still give no list, so the pointers need their own check before
    // they are dereferenced.
    if (results == nullptr || extras == nullptr) {
      r.Fail(ProtocolKeys::kKindTexts, "kind results are not lists");
      return false;
    }
    // Lists of unequal length count as read and give no results; an entry that does not read
    // refuses the reply.
    if (!KindResultRecord::ReadParallel(r, *results, *extras, *kindResults)) return false;
  }
  if (!(r.IntText(*p, ProtocolKeys::kResultValue1, resultValue1, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kResultValue2, resultValue2, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kResultValue3, resultValue3, KeyUse::Optional))) {
    return false;
  }
  const JsonObject* extra = nullptr;
  if (!r.Object(*p, ProtocolKeys::kExtraAmounts, extra, KeyUse::Optional)) return false;
  if (extra != nullptr) {
    // An amount the dictionary lacks is 0.
    extraAmount1 = extraAmount2 = extraAmount3 = 0;
    // The wallet keys are used again inside this object, and once more inside the rewards, so the
    // object passed in decides which amount is meant.
    if (!(r.IntText(*extra, ProtocolKeys::kWallet1, extraAmount1, KeyUse::Optional) &&
          r.IntText(*extra, ProtocolKeys::kWallet2, extraAmount2, KeyUse::Optional) &&
          r.IntText(*extra, ProtocolKeys::kWallet3, extraAmount3, KeyUse::Optional))) {
      return false;
    }
  }
  if (p->contains(ProtocolKeys::kResultIds)) {
    // From here on a present key means a present list: [] gives an empty one, and a missing key
    // leaves resultIds untouched.
    resultIds.emplace();
    const JsonList* ids = nullptr;
    if (!r.List(*p, ProtocolKeys::kResultIds, ids)) return false;
    if (ids == nullptr) {
      r.Fail(ProtocolKeys::kResultIds, "not a list");
      return false;
    }
    for (const JsonData& value : *ids) {
      const std::string* text = value.If<std::string>();
      int32_t id = 0;
      // The pointer test comes first because *text is read right after it. For ["4","5"] the list
      // becomes 4, 5; a plain number 4 fails.
      if (text == nullptr || !engine::TryParseInt32(*text, id)) {
        r.Fail(ProtocolKeys::kResultIds, "an id is not a decimal text");
        return false;
      }
      // Ids are added as they are read, without a check for duplicates, and those before a failing
      // one remain.
      resultIds->push_back(id);
    }
  }
  const JsonObject* rewards = nullptr;
  if (!r.Object(*p, ProtocolKeys::kBattleRewards, rewards, KeyUse::Optional)) return false;
  // No rewards object is a normal end of the reply, not a failure.
  if (rewards == nullptr) return true;
  return r.IntText(*rewards, ProtocolKeys::kWallet1, rewardValue1, KeyUse::Optional) &&
         r.IntText(*rewards, ProtocolKeys::kWallet2, rewardValue2, KeyUse::Optional) &&
         r.IntText(*rewards, ProtocolKeys::kWallet3, rewardValue3, KeyUse::Optional) &&
         r.IntText(*rewards, ProtocolKeys::kRewardValue4, rewardValue4, KeyUse::Optional) &&
         r.IntText(*rewards, ProtocolKeys::kRewardValue5, rewardValue5, KeyUse::Optional) &&
         r.IntText(*rewards, ProtocolKeys::kRewardValue6, rewardValue6, KeyUse::Optional);
}

}  // namespace game
