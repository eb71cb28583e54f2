/*
 * Asks for the public profiles behind a list of user ids and turns the reply list into
 * PublicProfile records. GetParams sends userIds as one JSON list through TextList, and ReadReply
 * walks the answer and appends a record to profiles for each object it can read. The caller fills
 * userIds before the parameters are built and reads profiles after ReadReply has returned true.
 */
#include "game/net/messages/player/PublicProfilesRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/player/TextList.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

PublicProfilesRequest::PublicProfilesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PublicProfilesRequest::GetParams() {
  return ParamWriter().Value(ProtocolKeys::kUserIds, TextList(userIds)).Done();
}

bool PublicProfilesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  // Records are appended and profiles is not emptied first, so a second reply read by the same
  // request adds to the first. Profiles stored before a failing element also stay.
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    PublicProfile profile;
    std::string clanId;
    // The chain stops at the first field that fails, leaving later ones at their defaults. The
    // clan id goes to a local text because it gets its own conversion below.
    const bool read =
        r.Text(*e, ProtocolKeys::kPlayerId, profile.userId, kOptional) &&
        r.Text(*e, ProtocolKeys::kNickname, profile.nickname, kOptional) &&
        r.Text(*e, ProtocolKeys::kAvatar, profile.avatarId, kOptional) &&
        r.Text(*e, ProtocolKeys::kProfileText, profile.profileText, kOptional) &&
        r.IntText(*e, ProtocolKeys::kLevel, profile.playerLevel, kOptional) &&
        r.IntText(*e, ProtocolKeys::kProfileValue2, profile.profileValue2, kOptional) &&
        r.IntText(*e, ProtocolKeys::kProfileValue4, profile.profileValue4, kOptional) &&
        r.IntText(*e, ProtocolKeys::kProfileValue3, profile.profileValue3, kOptional) &&
        r.Text(*e, ProtocolKeys::kClanId, clanId, kOptional) &&
        r.Text(*e, ProtocolKeys::kClanName, profile.clanName, kOptional) &&
        r.Text(*e, ProtocolKeys::kClanBadge, profile.clanBadge, kOptional) &&
        r.IntText(*e, ProtocolKeys::kPlayerExperience, profile.experience, kOptional) &&
        r.IntText(*e, ProtocolKeys::kProfileValue5, profile.profileValue5, kOptional);
    // The clan id is parsed leniently: a text that is not a number is no clan.
    if (!engine::TryParseInt32(clanId, profile.clanId)) profile.clanId = 0;
    // Rejects the whole reply for one unreadable field, whereas an element that is not an object
    // is merely skipped.
    if (!read) return false;
    profiles.push_back(std::move(profile));
  }
  return true;
}

}  // namespace game
