/*
 * Sends the client's identity and settings at login and decodes the large reply in stages: core
 * numbers, the nested value block, the marked ids, then the feature settings. All stages share one
 * reader, and the first failure ends the read with false while earlier fields keep their new
 * values. The fields therefore belong together only after true.
 */
#include "game/net/messages/player/LoginSettingsRequest.h"

#include "game/core/GameClock.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// Reads an integer text into an optional so that an absent key can be told from a 0. The target is
// written only after the value has read, so neither an absent key nor a bad text changes it. For
// an absent key the reader's own state is returned rather than a plain true.
bool OptionalInt(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out) {
  if (p.find(key) == nullptr) return r.ok();
  int32_t value = 0;
  if (!r.IntText(p, key, value)) return false;
  out = value;
  return true;
}

}  // namespace

LoginSettingsRequest::LoginSettingsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LoginSettingsRequest::GetParams() {
  // Only the low 32 bits are kept, so a clock past the signed range is sent as a negative number:
  // 2147483648 becomes -2147483648.
  const auto localTime = static_cast<int32_t>(static_cast<uint64_t>(GameClock::NowSecondsLocal()));
  return ParamWriter()
      .Text(ProtocolKeys::kNickname, nickname)
      .Text(ProtocolKeys::kAvatar, avatarId)
      .Text(ProtocolKeys::kPushToken, pushToken)
      .Text(ProtocolKeys::kClientText1, fixedText1)
      .Text(ProtocolKeys::kLanguageCode, languageCode)
      .Text(ProtocolKeys::kAdvertisingId, advertisingId)
      .Int(ProtocolKeys::kLocalTime, localTime)
      .Text(ProtocolKeys::kClientText2, fixedText2)
      .Done();
}

bool LoginSettingsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Set again before the optional read so that a reused request does not keep the value of an
  // earlier reply; profileChoice below is treated the same way.
  playerValue3 = kDefaultD;
  // Reads without KeyUse::Optional are the required ones: experience, score and worker count.
  // Leaving out one of these fails the whole reply.
  const bool player = r.IntText(*p, ProtocolKeys::kPlayerExperience, experience) &&
                      r.IntText(*p, ProtocolKeys::kScore, playerValue2) &&
                      r.IntText(*p, ProtocolKeys::kInfo3, playerValue3, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kWorkerCount, playerValue4) &&
                      r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kInfo6, playerValue6, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kInfo7, playerValue7, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kInfo9, playerValue9, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kInfo10, playerValue10, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kInfoNumber1, playerValue11, KeyUse::Optional) &&
                      r.IntText(*p, ProtocolKeys::kInfoNumber2, playerValue12, KeyUse::Optional);
  if (!player) return false;

  const JsonObject* values = nullptr;
  if (!r.Object(*p, ProtocolKeys::kInfoValues, values, KeyUse::Optional)) return false;
  if (values != nullptr) {
    // The position of a key here is its index in blockValues, so kFreeFinishLimit lands in
    // blockValues[3]; reordering the keys would move values under their readers. kCappedPoints is
    // looked up in this nested object as well as at the top level, and the two results go to
    // different fields.
    static constexpr std::string_view kBlockKeys[7] = {
        ProtocolKeys::kStatus,      ProtocolKeys::kFreeFinishLifetime, ProtocolKeys::kCappedPoints,
        ProtocolKeys::kFreeFinishLimit, ProtocolKeys::kInfoValue5, ProtocolKeys::kInfoValue6,
        ProtocolKeys::kInfoValue7};
    for (size_t i = 0; i < blockValues.size(); ++i) {
      if (!r.IntText(*values, kBlockKeys[i], blockValues[i], KeyUse::Optional)) return false;
    }
  }

  markedIds.clear();
  const JsonList* ids = nullptr;
  if (p->find(ProtocolKeys::kMarkedIds) != nullptr) {
    if (!r.List(*p, ProtocolKeys::kMarkedIds, ids)) return false;
    // A present key must yield a list; this test also keeps the loop below from dereferencing a
    // null pointer. An absent key just leaves markedIds empty.
    if (ids == nullptr) {
      r.Fail(ProtocolKeys::kMarkedIds, "not a list");
      return false;
    }
    for (const JsonData& element : *ids) {
      int32_t id = 0;
      if (!r.IntValue(element, id, ProtocolKeys::kMarkedIds)) return false;
      markedIds.push_back(id);
    }
  }
  profileChoice = 1;
  if (!r.IntText(*p, ProtocolKeys::kProfileChoice, profileChoice, KeyUse::Optional)) return false;
  if (!OptionalInt(r, *p, ProtocolKeys::kPlayerAvatar, avatar)) return false;

  const JsonObject* switches = nullptr;
  if (!r.Object(*p, ProtocolKeys::kSwitches, switches, KeyUse::Optional)) return false;
  if (switches != nullptr) {
    static constexpr std::string_view kSwitchKeys[6] = {ProtocolKeys::kSwitch1, ProtocolKeys::kSwitch2,
                                                        ProtocolKeys::kSwitch3, ProtocolKeys::kSwitch4,
                                                        ProtocolKeys::kSwitch5, ProtocolKeys::kSwitch6};
    // Filled locally and assigned after all six have read, so featureSwitches never holds a
    // half-read set.
    std::array<bool, 6> on{};
    for (size_t i = 0; i < on.size(); ++i) {
      int32_t value = 0;
      if (!r.IntText(*switches, kSwitchKeys[i], value, KeyUse::Untested)) return false;
      // Only exactly 1 turns a switch on; a 2 counts as off.
      on[i] = value == 1;
    }
    featureSwitches = on;
  }

  // Absent keys do not break this chain, but the first text that does not read does, and the
  // settings after it are then not looked at.
  return OptionalInt(r, *p, ProtocolKeys::kTutorialOption1, tutorialOption1) &&
         OptionalInt(r, *p, ProtocolKeys::kTutorialOption2, tutorialOption2) &&
         OptionalInt(r, *p, ProtocolKeys::kConfirmSwitch, confirmSwitch) &&
         OptionalInt(r, *p, ProtocolKeys::kSwitch7, switch7) &&
         OptionalInt(r, *p, ProtocolKeys::kSwitch8, switch8) &&
         OptionalInt(r, *p, ProtocolKeys::kSettingValue2, settingValue2) &&
         OptionalInt(r, *p, ProtocolKeys::kExchangeMark, exchangeMark) &&
         OptionalInt(r, *p, ProtocolKeys::kSettingValue1, settingValue1) &&
         OptionalInt(r, *p, ProtocolKeys::kBaseServerValue, baseServerValue) &&
         OptionalInt(r, *p, ProtocolKeys::kLastChatTime, lastChatTime) &&
         OptionalInt(r, *p, ProtocolKeys::kClanPercent, clanPercent) &&
         OptionalInt(r, *p, ProtocolKeys::kClanTimer, clanTimer);
}

}  // namespace game
