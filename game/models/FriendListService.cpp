/*
 * Keeps the player's friends, friend details and incoming requests, and changes them through calls
 * to the friend service. A public method passes a path slot, its parameters and a reply handler to
 * Send, and sets its bit in status only once the request is queued. The handler reads the payload,
 * updates the lists and clears that bit, or raises kFailed when the payload has the wrong shape.
 * Callers poll GetStatus, which turns the bits into one result. The two friend lists are limited
 * by a fetch interval, which a confirmed removal or acceptance resets.
 */
#include "game/models/FriendListService.h"

#include <memory>

#include "engine/text/NumberText.h"
#include "engine/text/OutsideText.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/models/GameTime.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/net/SignedReply.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/core/SessionCredentials.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
constexpr std::string_view kTrace = "FriendListService: ";

// The session holds the pointer and this returns a reference to it, so Instance and ResetToStart
// act on the same slot.
std::unique_ptr<FriendListService>& Slot() { return ClientSession::Held<FriendListService>(); }

// A text field: a string or null; a value of another kind keeps the field
// as it is (logged).
void ReadText(const JsonObject& element, std::string_view key, std::string& field) {
  const JsonData* value = element.find(key);
  if (value == nullptr) return;
  if (const std::string* text = value->If<std::string>()) {
    field = *text;
  } else if (value->IsNull()) {
    field.clear();
  } else {
    DebugLog::Warning(std::string(kTrace) + "a non-text value under " + std::string(key) + " is skipped");
  }
}
void ReadText(const JsonObject& element, std::string_view key, std::optional<std::string>& field) {
  const JsonData* value = element.find(key);
  if (value == nullptr) return;
  // Null and the empty string stay distinct here: null empties the optional, while an empty string
  // is stored as a value.
  if (value->IsNull()) {
    field.reset();
    return;
  }
  std::string text;
  // For a value that is neither text nor null, this call only logs the warning; the check below
  // then keeps the field unchanged.
  ReadText(element, key, text);
  if (value->IsString()) field = std::move(text);
}
// A number field: the value's text parsed as a decimal 32-bit integer; a
// text that does not parse keeps the field (logged).
void ReadNumber(const JsonObject& element, std::string_view key, int32_t& field) {
  const JsonData* value = element.find(key);
  if (value == nullptr) return;
  // The number has to arrive as a JSON string: "12" is read as 12, while a bare 12 is logged and
  // skipped.
  const std::string* text = value->If<std::string>();
  int32_t parsed = 0;
  if (text != nullptr && engine::TryParseInt32(*text, parsed)) {
    field = parsed;
  } else {
    DebugLog::Warning(std::string(kTrace) + "an unreadable number under " + std::string(key) + " is skipped");
  }
}
// Any value converted to text: a string as it is, anything else as its JSON
// text; the empty text when absent.
std::string ValueText(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return {};
  if (const std::string* text = value->If<std::string>()) return *text;
  // An id sent as the bare number 42 becomes the text 42 and can be compared with the text ids in
  // the lists.
  return JsonCodec::Serialize(*value);
}

// The clan fields, only when all three keys are present, the id is a
// non-zero integer and name and badge are texts.
void ReadClan(const JsonObject& element, PlayerSummary& player) {
  const JsonData* id = element.find(K::kClanId);
  const JsonData* name = element.find(K::kClanName);
  const JsonData* badge = element.find(K::kClanBadge);
  if (id == nullptr || name == nullptr || badge == nullptr) return;
  const std::string* idText = id->If<std::string>();
  int32_t clanId = 0;
  if (idText == nullptr || idText->empty() || !engine::TryParseInt32(*idText, clanId) || clanId == 0) return;
  const std::string* nameText = name->If<std::string>();
  const std::string* badgeText = badge->If<std::string>();
  if (nameText == nullptr || badgeText == nullptr) return;
  // All checks come before the first write, so a player never ends up with only part of the clan
  // fields.
  player.inClan = true;
  player.clanId = clanId;
  player.clanName = *nameText;
  player.clanBadge = *badgeText;
}

// An empty id removes nothing. ValueText returns empty text for an absent key, so a reply without
// an id leaves the lists as they are. The return right after erase matters, because erase
// invalidates the iterator.
template <class List>
void EraseFirst(List& list, std::string_view userId) {
  if (userId.empty()) return;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->userId == userId) {
      list.erase(it);
      return;
    }
  }
}

}  // namespace

FriendListService& FriendListService::Instance() {
  if (!Slot()) Slot() = ModelBase::Create<FriendListService>();
  return *Slot();
}

// Destroys the instance, and the next Instance call creates a new one. References and entry
// pointers taken earlier are invalid afterwards, so fetch them again through Instance.
void FriendListService::ResetToStart() { Slot().reset(); }

// Empties the existing object and keeps it alive, unlike ResetToStart, so references to the
// service stay valid.
void FriendListService::Reset() {
  status = 0;
  ResetFetchTimes();
  friends.clear();
  friendDetails.clear();
  friendRequests.clear();
  blocked.clear();
}

// The interval checks in FetchFriends and FetchFriendDetails then measure from kStaleTime instead
// of from the last fetch.
void FriendListService::ResetFetchTimes() {
  friendsFetchTime = kStaleTime;
  detailsFetchTime = kStaleTime;
}

bool FriendListService::IsFriend(std::string_view userId) const {
  for (const PlayerSummary& entry : friends) {
    if (entry.userId == userId) return true;
  }
  return false;
}

// The details come from their own request and can be older or newer than friends, so the two
// lookups may disagree about the same player.
bool FriendListService::IsInFriendDetails(std::string_view userId) const {
  for (const PlayerSummary& entry : friendDetails) {
    if (entry.userId == userId) return true;
  }
  return false;
}

// The pointer leads into the friends vector. A fetch, a reply or a removal can invalidate it, so
// it must not be kept across frames.
PlayerSummary* FriendListService::FindFriend(std::string_view userId) {
  for (PlayerSummary& entry : friends) {
    if (entry.userId == userId) return &entry;
  }
  return nullptr;
}

void FriendListService::RemoveFromFriendLists(std::string_view userId) {
  EraseFirst(friends, userId);
  EraseFirst(friendDetails, userId);
}

void FriendListService::RemoveFromFriendRequests(std::string_view userId) { EraseFirst(friendRequests, userId); }

bool FriendListService::IsBlocked(std::string_view userId) const { return blocked.contains(std::string(userId)); }

bool FriendListService::Unblock(std::string_view userId) { return blocked.erase(std::string(userId)); }

bool FriendListService::Send(int32_t pathSlot, std::vector<std::pair<std::string_view, std::string>> parameters,
                             Reader reader) {
  // The slot is an index into kFriendPaths, whose order must match the callers: 0 to 2 fetch the
  // lists, 3 removes a friend, 4 sends a request, 5 accepts and 6 declines one.
  const std::string_view path = ServerConfig::kFriendPaths.at(static_cast<size_t>(pathSlot));
  DebugLog::Trace(std::string(kTrace) + "send " + std::string(path));
  GenericParameters form;
  form.insert_or_assign(std::string(K::kFriendOwnId), SessionCredentials::UserId());
  // Parameters are entered after the player's own id, so one with the same key would replace it.
  for (auto& [key, value] : parameters) form.insert_or_assign(std::string(key), std::move(value));
  GenericReplyCallback callback;
  if (reader != nullptr) {
    // The reply goes to the live instance, never to one a test has dropped.
    callback = [reader](GenericServerRequest& reply) { (Instance().*reader)(reply); };
  }
  // Without a friend-service address nothing is queued, and no bit may be
  // set that no reply would clear.
  const bool queued = NetworkManager::Instance().SendGeneric(ServerConfig::GetFriendsUrls(), path, std::move(form),
                                                             SigningSuffix, std::move(callback),
                                                             kRequestKind) != nullptr;
  if (!queued) DebugLog::Warning(std::string(kTrace) + "no friend-service address");
  return queued;
}

// A call within kFetchInterval of the last queued fetch leaves list and status untouched. The time
// is stored only after Send succeeds, so a fetch that was not queued can be tried again at once,
// and the old list stays visible until then.
void FriendListService::FetchFriends() {
  const float now = GameTime::Now();
  if (now - friendsFetchTime < kFetchInterval) return;
  if (!Send(0, {}, &FriendListService::OnFriendsReply)) return;
  friendsFetchTime = now;
  friends.clear();
  status |= kFriendsOut;
}

void FriendListService::FetchFirstList() {
  // Forgetting the last fetch time first keeps the interval check in FetchFriends from measuring
  // against a recent fetch.
  friendsFetchTime = kStaleTime;
  FetchFriends();
}

void FriendListService::FetchFriendDetails() {
  const float now = GameTime::Now();
  if (now - detailsFetchTime < kFetchInterval) return;
  if (!Send(1, {{K::kClientCode, BuildConfig::ClientCode}}, &FriendListService::OnFriendDetailsReply)) return;
  detailsFetchTime = now;
  friendDetails.clear();
  status |= kDetailsOut;
}

// No interval applies here: each call sends a request.
void FriendListService::FetchFriendRequests() {
  if (!Send(2, {}, &FriendListService::OnFriendRequestsReply)) return;
  friendRequests.clear();
  status |= kRequestsOut;
}

void FriendListService::RemoveFriend(const PlayerSummary& player) {
  // The player stays in the lists until the reply confirms the removal.
  if (Send(3, {{K::kPlayerId, player.userId}}, &FriendListService::OnRemoveFriendReply)) status |= kRemoveOut;
}

void FriendListService::SendFriendRequest(const std::string& userId, bool wantReply) {
  // Without wantReply no handler is passed, so no bit is set either, as nothing would clear it.
  if (Send(4, {{K::kPlayerId, userId}, {K::kClientCode, BuildConfig::ClientCode}},
           wantReply ? &FriendListService::OnSendFriendRequestReply : nullptr) &&
      wantReply) {
    status |= kSendOut;
  }
}

void FriendListService::AcceptFriendRequest(const std::string& userId) {
  if (Send(5, {{K::kPlayerId, userId}}, &FriendListService::OnAcceptFriendRequestReply)) status |= kAcceptOut;
}

void FriendListService::DeclineFriendRequest(const std::string& userId) {
  if (Send(6, {{K::kPlayerId, userId}}, &FriendListService::OnDeclineFriendRequestReply)) status |= kDeclineOut;
}

// Reading a failure consumes it: the failure bits are cleared, so it is reported once. A failure
// goes before busy, and the bits of waiting requests survive, so the next call returns kBusy while
// one is still out.
int32_t FriendListService::GetStatus() {
  if ((status & kFailed) != 0) {
    const bool refused = (status & kAcceptRefused) != 0;
    status &= ~(kFailed | kAcceptRefused);
    return refused ? kRefusedStatus : kFailedStatus;
  }
  return status != 0 ? kBusy : kIdle;
}

std::optional<JsonData> FriendListService::Payload(const GenericServerRequest& request) {
  DebugLog::Trace(std::string(kTrace) + "reply " + engine::Excerpt(request.GetReplyText()));
  return SignedReply::Payload(request);
}

void FriendListService::ReadList(const GenericServerRequest& request, ListKind kind) {
  const std::optional<JsonData> payload = Payload(request);
  // The elements pointer leads into payload, which therefore has to live until the loop is done.
  const JsonList* elements = payload ? payload->If<JsonList>() : nullptr;
  if (elements == nullptr) {
    status |= kFailed;
    return;
  }
  std::vector<PlayerSummary>& list =
      kind == ListKind::Friends ? friends : (kind == ListKind::Details ? friendDetails : friendRequests);
  // The reply is the whole list: a second fetch answered after the first
  // must not append its entries twice.
  list.clear();
  // An empty array is a valid reply: the list stays empty and the bit clears. An element that is
  // not an object is skipped without failing the rest.
  for (const JsonData& value : *elements) {
    const JsonObject* element = value.If<JsonObject>();
    if (element == nullptr) continue;
    // A new summary for each element means that a missing key leaves the default, not the previous
    // player's value.
    PlayerSummary player;
    ReadText(*element, K::kPlayerId, player.userId);
    ReadText(*element, K::kNickname, player.nickname);
    switch (kind) {
      case ListKind::Friends:
        ReadText(*element, K::kAvatar, player.avatar);
        ReadText(*element, K::kFriendExtraText, player.extraText);
        ReadNumber(*element, K::kFriendListNumber, player.listNumber);
        ReadText(*element, K::kNote, player.noteText);
        break;
      // Level, score and clan are read only for this list, so entries of the other two keep the
      // defaults there.
      case ListKind::Details:
        ReadText(*element, K::kAvatar, player.avatar);
        ReadText(*element, K::kFriendExtraText, player.extraText);
        ReadNumber(*element, K::kLevel, player.level);
        ReadNumber(*element, K::kScore, player.score);
        ReadText(*element, K::kNote, player.noteText);
        ReadClan(*element, player);
        break;
      case ListKind::Requests:
        ReadText(*element, K::kFriendExtraText, player.extraText);
        ReadText(*element, K::kAvatar, player.avatar);
        ReadNumber(*element, K::kFriendListNumber, player.listNumber);
        break;
    }
    list.push_back(std::move(player));
  }
  status &= ~(kind == ListKind::Friends ? kFriendsOut : (kind == ListKind::Details ? kDetailsOut : kRequestsOut));
}

void FriendListService::OnFriendsReply(GenericServerRequest& request) { ReadList(request, ListKind::Friends); }
void FriendListService::OnFriendDetailsReply(GenericServerRequest& request) { ReadList(request, ListKind::Details); }
void FriendListService::OnFriendRequestsReply(GenericServerRequest& request) {
  ReadList(request, ListKind::Requests);
}

void FriendListService::OnRemoveFriendReply(GenericServerRequest& request) {
  const std::optional<JsonData> payload = Payload(request);
  const JsonObject* object = payload ? payload->If<JsonObject>() : nullptr;
  if (object == nullptr) {
    status |= kFailed;
    return;
  }
  // The id comes from the reply, not from the request, so the handler needs no memory of which
  // player was asked for.
  RemoveFromFriendLists(ValueText(*object, K::kPlayerId));
  status &= ~kRemoveOut;
  ResetFetchTimes();
}

void FriendListService::OnSendFriendRequestReply(GenericServerRequest& request) {
  const std::optional<JsonData> payload = Payload(request);
  // Being an object is all that counts as success; its content is not read, since no list here
  // holds outgoing requests.
  if (!payload || !payload->IsObject()) {
    status |= kFailed;
    return;
  }
  status &= ~kSendOut;
}

void FriendListService::OnAcceptFriendRequestReply(GenericServerRequest& request) {
  const std::optional<JsonData> payload = Payload(request);
  const JsonObject* object = payload ? payload->If<JsonObject>() : nullptr;
  if (object == nullptr) {
    // A refusal comes as a bare integer instead of an object. kFailed has to be set along with
    // kAcceptRefused, because GetStatus looks at the refusal only when kFailed is set.
    const int64_t* code = payload ? payload->If<int64_t>() : nullptr;
    if (code != nullptr && *code == kAcceptRefusedCode) status |= kAcceptRefused;
    status |= kFailed;
    return;
  }
  PlayerSummary player;
  player.userId = ValueText(*object, K::kPlayerId);
  player.nickname = ValueText(*object, K::kNickname);
  player.avatar = ValueText(*object, K::kAvatar);
  const std::string number = ValueText(*object, K::kFriendListNumber);
  // An absent number keeps the default without a warning; an unreadable one is set to 0, and the
  // player is still added.
  if (!number.empty() && !engine::TryParseInt32(number, player.listNumber)) {
    player.listNumber = 0;
    DebugLog::Warning(std::string(kTrace) + "an unreadable list number in an accept reply is skipped");
  }
  player.noteText = ValueText(*object, K::kNote);
  // The id is copied first, because the move on the next line may leave player.userId empty.
  const std::string userId = player.userId;
  // The new friend shows at once, before the next fetch. That fetch causes no duplicate, since
  // ReadList clears the list before filling it.
  friends.push_back(std::move(player));
  RemoveFromFriendRequests(userId);
  ResetFetchTimes();
  status &= ~kAcceptOut;
}

void FriendListService::OnDeclineFriendRequestReply(GenericServerRequest& request) {
  const std::optional<JsonData> payload = Payload(request);
  const JsonObject* object = payload ? payload->If<JsonObject>() : nullptr;
  if (object == nullptr) {
    status |= kFailed;
    return;
  }
  // The fetch times stay as they are, because declining changes neither of the two friend lists.
  RemoveFromFriendRequests(ValueText(*object, K::kPlayerId));
  status &= ~kDeclineOut;
}

// Enters the client session.
namespace {
// This object is constructed during static initialisation, when the service need not exist yet.
// ResetToStart copes with that, as resetting an empty slot does nothing.
const ClientSession::Part kSessionPart(SessionPart::FriendListService, &FriendListService::ResetToStart);
}  // namespace

}  // namespace game
