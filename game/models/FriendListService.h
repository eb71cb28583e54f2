#pragma once
// The player's social lists, kept on the friend service and reached with
// signed parameter requests: the friends, the friends with game details and
// the incoming friend requests, a block list kept on the client, and the
// other player the game has selected (the opponent of a friend battle, the
// player a profile card shows). Seven requests (three list fetches, remove a
// friend, send, accept and decline a request); screens poll GetStatus while
// one is out. A model: a new sign-in resets it (the selected player stays).
//
// Every request names the player by the client's own user id, with the
// friend service's signing suffix (empty unless the bootstrap hands one):
// the service has to check that the id is the caller's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/PlayerSummary.h"
#include "game/json/JsonData.h"
#include "game/models/PlayerRef.h"

namespace game {

class GenericServerRequest;

class FriendListService : public ModelBase {
 public:
  static constexpr float kStaleTime = -180.0f;
  static constexpr float kFetchInterval = 180.0f;  // seconds of game time between two throttled fetches
  static constexpr int32_t kRequestKind = 2;

  // Status bits.
  static constexpr uint32_t kFailed = 0x1;
  static constexpr uint32_t kFriendsOut = 0x2;
  static constexpr uint32_t kDetailsOut = 0x4;
  static constexpr uint32_t kRequestsOut = 0x8;
  static constexpr uint32_t kRemoveOut = 0x10;
  static constexpr uint32_t kSendOut = 0x20;
  static constexpr uint32_t kAcceptOut = 0x40;
  static constexpr uint32_t kDeclineOut = 0x80;
  static constexpr uint32_t kAcceptRefused = 0x100;  // the accept reply carried code -5
  static constexpr int32_t kAcceptRefusedCode = -5;

  // GetStatus results.
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kBusy = 1;
  static constexpr int32_t kFailedStatus = 2;
  static constexpr int32_t kRefusedStatus = 3;

  // The signing suffix of the friend service's requests; empty unless the
  // bootstrap's endpoints reply hands one. A secret.
  static inline std::string SigningSuffix;

  static FriendListService& Instance();
  static void ResetToStart();

  // Status 0, both fetch times stale, the three lists and the block list
  // emptied; the selected player stays.
  void Reset() override;
  // The next FetchFriends and FetchFriendDetails send at once.
  void ResetFetchTimes();

  std::vector<PlayerSummary>& GetFriends() { return friends; }
  std::vector<PlayerSummary>& GetFriendDetails() { return friendDetails; }
  std::vector<PlayerSummary>& GetFriendRequests() { return friendRequests; }
  bool IsFriend(std::string_view userId) const;
  bool IsInFriendDetails(std::string_view userId) const;
  // The first friends entry with the user id; null for none.
  PlayerSummary* FindFriend(std::string_view userId);
  // The first match of the friends list, then of the friend-details list; an
  // empty id does nothing.
  void RemoveFromFriendLists(std::string_view userId);
  void RemoveFromFriendRequests(std::string_view userId);
  bool IsBlocked(std::string_view userId) const;
  // True when the id was held and is removed.
  bool Unblock(std::string_view userId);

  void SetSelectedPlayer(PlayerSummary player) { selectedPlayer = std::move(player); }
  // The other player the game selected; null until one is.
  const PlayerSummary* GetSelectedPlayer() const { return selectedPlayer ? &*selectedPlayer : nullptr; }
  const PlayerSummary* GetTargetProfile() const { return GetSelectedPlayer(); }
  // The player whose base or card is shown: the selected one.
  const PlayerSummary* GetShownProfile() const { return GetSelectedPlayer(); }

  // Requests; each returns once its request is queued.
  void FetchFriends();
  // The first list (the friends) again at once, however recent the last
  // fetch was.
  void FetchFirstList();
  void FetchFriendDetails();
  void FetchFriendRequests();
  void RemoveFriend(const PlayerSummary& player);
  void SendFriendRequest(const std::string& userId, bool wantReply);
  void AcceptFriendRequest(const std::string& userId);
  void DeclineFriendRequest(const std::string& userId);

  // 0 idle, 1 busy, 2 failed, 3 the accept was refused with code -5. A
  // failure is reported once: reading it clears the failure bits only, so
  // requests still out keep the service busy.
  int32_t GetStatus();

  // Reply readers, run by the network manager with the finished request.
  void OnFriendsReply(GenericServerRequest& request);
  void OnFriendDetailsReply(GenericServerRequest& request);
  void OnFriendRequestsReply(GenericServerRequest& request);
  void OnRemoveFriendReply(GenericServerRequest& request);
  void OnSendFriendRequestReply(GenericServerRequest& request);
  void OnAcceptFriendRequestReply(GenericServerRequest& request);
  void OnDeclineFriendRequestReply(GenericServerRequest& request);

  std::vector<PlayerSummary> friends;
  std::vector<PlayerSummary> friendDetails;
  std::vector<PlayerSummary> friendRequests;
  std::optional<PlayerSummary> selectedPlayer;
  uint32_t status = 0;
  float friendsFetchTime = kStaleTime;  // game time of the last FetchFriends that sent
  float detailsFetchTime = kStaleTime;
  // Players the user has blocked, by user id.
  engine::OrderedMap<std::string, PlayerRef> blocked;

 private:
  friend class ModelBase;
  FriendListService() = default;

  enum class ListKind { Friends, Details, Requests };
  using Reader = void (FriendListService::*)(GenericServerRequest&);
  // Queues the request of a path slot (0..6) with the own id; false when
  // nothing could be queued.
  bool Send(int32_t pathSlot, std::vector<std::pair<std::string_view, std::string>> parameters, Reader reader);
  // The value under the payload key of a reply that is a JSON object; none
  // for any other reply.
  static std::optional<JsonData> Payload(const GenericServerRequest& request);
  void ReadList(const GenericServerRequest& request, ListKind kind);
};

}  // namespace game
