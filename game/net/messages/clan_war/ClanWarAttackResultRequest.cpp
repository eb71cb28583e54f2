/*
 * Sends one phase of an attack and takes in the amounts the server returns. GetParams writes the
 * battle's identity and score, lets the result block append its own groups to the same object, and
 * closes with the time and phase. ReadReply fills the fields in place, first the amounts, then the
 * battle entry, then the loot. It stops at the first value it cannot read, so a false return can
 * leave earlier fields already set.
 */
#include "game/net/messages/clan_war/ClanWarAttackResultRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/BattleEntryReading.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarAttackResultRequest::ClanWarAttackResultRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarAttackResultRequest::GetParams() {
  // The keys of the player battle phase report, where the two share a value.
  ParamWriter params;
  params.Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kOpponentId, targetUserId)
      .Int(ProtocolKeys::kStars, stars)
      .Int(ProtocolKeys::kPercent, resultPercent)
      .Long(ProtocolKeys::kPhaseClientVersion, clientVersion);
  // These writers add keys straight to params, so the call order is the order of the groups
  // between the client version and the battle time.
  result.WriteUnitsUsed(params);
  result.WriteLootTaken(params);
  result.WriteSquads(params);
  result.WriteDestroyed(params);
  return params.Long(ProtocolKeys::kBattleMillis, battleMillis)
      .Int(ProtocolKeys::kResult, phase)
      .Int(ProtocolKeys::kPhaseCount, phaseCount)
      .Done();
}

bool ClanWarAttackResultRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  constexpr KeyUse kOpt = KeyUse::Optional;
  if (!(r.IntText(*p, ProtocolKeys::kWallet1, wallet1, kOpt) && r.IntText(*p, ProtocolKeys::kWallet2, wallet2, kOpt) &&
        r.IntText(*p, ProtocolKeys::kWallet3, wallet3, kOpt) &&
        r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, kOpt) &&
        r.IntText(*p, ProtocolKeys::kPremium, walletPremium, kOpt) &&
        r.IntText(*p, ProtocolKeys::kResult, resultStatus, kOpt))) {
    return false;
  }
  const JsonObject* entry = nullptr;
  if (!r.Object(*p, ProtocolKeys::kBattleEntry, entry, kOpt)) return false;
  if (entry != nullptr) {
    // Created before reading, so a failed read leaves a partly filled entry behind; the pointer
    // stays null only if none has been read.
    battleEntry = std::make_unique<PlayerBattleData>();
    if (!ReadPlayerBattleData(r, *entry, BattleEntryReading::ClanWarResult, *battleEntry)) return false;
  }
  const JsonObject* loot = nullptr;
  if (!r.Object(*p, ProtocolKeys::kWarLootBlock, loot, kOpt)) return false;
  // The wallet keys are used again inside the loot block: an outer "10" is a wallet amount, an
  // inner "1" is loot.
  return loot == nullptr || (r.IntText(*loot, ProtocolKeys::kWallet1, lootAmount1, kOpt) &&
                             r.IntText(*loot, ProtocolKeys::kWallet2, lootAmount2, kOpt) &&
                             r.IntText(*loot, ProtocolKeys::kWallet3, lootAmount3, kOpt));
}

}  // namespace game
