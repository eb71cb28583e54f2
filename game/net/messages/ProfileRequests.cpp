#include "game/net/messages/ProfileRequests.h"

#include "engine/text/NumberText.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

JsonData TextList(const std::vector<std::string>& texts) {
  JsonList list;
  list.reserve(texts.size());
  for (const std::string& text : texts) list.emplace_back(text);
  return JsonData(std::move(list));
}

}  // namespace

NamedValuesRequest::NamedValuesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> NamedValuesRequest::GetParams() {
  return ParamWriter().Value(ProtocolKeys::kValueNames, TextList(valueNames)).Done();
}

bool NamedValuesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr || valueNames.empty()) return false;
  values.emplace();
  ReplyReader r;
  for (const std::string& name : valueNames) {
    int32_t value = 0;
    if (!r.IntText(*p, name, value)) return false;
    values->insert_or_assign(name, value);
  }
  return true;
}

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
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    PublicProfile profile;
    std::string clanId;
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
    if (!read) return false;
    profiles.push_back(std::move(profile));
  }
  return true;
}

TutorialStepRequest::TutorialStepRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> TutorialStepRequest::GetParams() { return ParamWriter().Int(ProtocolKeys::kStep, step).Done(); }

bool TutorialStepRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  const bool read = r.IntText(*p, ProtocolKeys::kStatus, stepStatus, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kPremium, serverWallet4, kOptional);
  walletReturned = {p->find(ProtocolKeys::kWallet1) != nullptr, p->find(ProtocolKeys::kWallet2) != nullptr,
                    p->find(ProtocolKeys::kWallet3) != nullptr, p->find(ProtocolKeys::kPremium) != nullptr};
  return read;
}

StatsEmptyRequest::StatsEmptyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

NicknameSetRequest::NicknameSetRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> NicknameSetRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kNickname, nickname).Done();
}

PushSettingsRequest::PushSettingsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PushSettingsRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kLanguageCode, languageCode)
      .Text(ProtocolKeys::kPushToken, pushToken)
      .Done();
}

NicknameChangeRequest::NicknameChangeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> NicknameChangeRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kNewNickname, nickname).Done();
}

bool NicknameChangeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kStatus, status, kOptional)) return false;
  if (status != 1) return true;
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3, kOptional) &&
         r.Text(*p, ProtocolKeys::kPremium, replyWallet4);
}

}  // namespace game
