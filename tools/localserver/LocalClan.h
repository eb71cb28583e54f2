#pragma once
// The local server's clans, kept for the run: the clans (with their join
// modes, requirements and members) come from content/localserver/clans.json.
// The player starts in no clan; founding (220001) makes a new clan the
// player leads, a search (220004) lists the clans whose name holds the text,
// a join (220005) enters a clan of join mode 1 that has room, an application
// (220007) is held by the clan (LocalClanEntries.cpp answers the rest of
// applications and invitations), and leaving (220002, or 220016 for the last
// member, which closes the clan) takes the player out again. The own clan
// (220011) answers the player's clan with its members; the join cooldown
// (220027) is always over; the member details (220021) are empty. A leader's
// actions (220012 to 220015, and closing with 220016) are refused to anyone
// who does not lead.
//
//   LocalClan clans(dataDir);  // throws when the file does not read
//   clans.Serve(core);

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalClan {
 public:
  static constexpr const char* kFile = "clans.json";
  static constexpr int32_t kMemberCapacity = 50;
  static constexpr int32_t kLeader = 1;
  static constexpr int32_t kMember = 3;

  struct Member {
    std::string userId;
    std::string nickname;
    int32_t level = 1;
    int32_t rank = kMember;
    int32_t score = 0;
    // The member's clan squad that takes donations (capacity 0: none), and
    // the member's resource request (kind 0: none).
    int32_t squadSpace = 0;
    int32_t squadCapacity = 0;
    int32_t squadCommanders = 0;
    int32_t squadPlaces = 0;
    int32_t requestKind = 0;
    int32_t requestAmount = 0;
    // An application's id (applicants only).
    int32_t entryId = 0;
  };
  struct Clan {
    int32_t id = 0;
    std::string name;
    int32_t emblem = 1;
    int32_t experience = 0;
    int32_t joinMode = 1;
    int32_t minLevel = 1;
    int32_t minScore = 0;
    std::string description;
    std::vector<Member> members;
    std::vector<Member> applicants;
  };

  // Reads `dataDir`/clans.json; throws std::runtime_error naming the file
  // and the fault when it is missing or not of that shape.
  explicit LocalClan(const std::string& dataDir);

  // Answers the clan commands on `server` from now on. The clans must
  // outlive the server's handlers.
  void Serve(game::FakeGameServer& server);

  // The reply elements, as the protocol core sends them; `userId` is the
  // asking player's.
  game::JsonData Found(const game::JsonData& params, const std::string& userId);
  game::JsonData Search(const game::JsonData& params) const;
  game::JsonData Join(const game::JsonData& params, const std::string& userId);
  game::JsonData Apply(const game::JsonData& params, const std::string& userId);
  game::JsonData Leave(const std::string& userId);
  game::JsonData LeaveAsLast(const std::string& userId);
  game::JsonData OwnClan(const std::string& userId) const;
  // A clan with its members (220011): by clan id (mode 2), by a player's
  // user id (mode 1), or the asking player's; a clan id of none when there
  // is no such clan or the player is in none.
  static constexpr int32_t kInfoByUser = 1;
  static constexpr int32_t kInfoByClan = 2;
  game::JsonData ClanInfo(const game::JsonData& params, const std::string& userId) const;
  game::JsonData JoinRequests(const std::string& userId) const;
  game::JsonData MemberAction(int32_t command, const game::JsonData& params, const std::string& userId);
  // For the main job's set-up: the user leads its clan and the clan's
  // former leader becomes a plain member; false when the user is in no clan.
  bool TakeLeadForSetup(const std::string& userId);
  // The user's applications withdrawn, as a player who changed their mind;
  // how many there were.
  int32_t WithdrawApplicationsForSetup(const std::string& userId);
  // The clan's leader invites the player, as its invitation (220010)
  // would; the invitation's status (0: no such clan or leader).
  int32_t InviteForSetup(int32_t clanId, const std::string& userId);

  std::vector<Clan> clans() const;

  // ---- squads, donations and requests of the player's clan ----
  // The other members' squads (220026); a donation to one (220019), its
  // units taking their army space, refused beyond the squad's space or
  // commander places; the member requests (220029).
  game::JsonData Squads(const std::string& userId) const;
  game::JsonData Donate(const game::JsonData& params, const std::string& userId);
  // The donor's army that donated units come from: `take` removes that many
  // units of a type (false, taking none, when the army lacks them; a
  // negative count puts units back) and `space` is one unit's army space. Without it every unit takes one place
  // and comes from nowhere.
  struct Army {
    std::function<bool(int32_t unitType, int32_t count)> take;
    std::function<int32_t(int32_t unitType)> space;
  };
  void SetArmy(Army army);
  game::JsonData MemberRequests(const std::string& userId) const;
  static constexpr int32_t kUnitGain = 1;        // clan experience per donated unit
  static constexpr int32_t kCommanderGain = 10;  // and per donated commander

  // ---- the player's clan gifts (LocalClanGifts.cpp) ----
  // From clan_gifts.json when it is there: each claimable free until its
  // deadline, then for its premium cost, or discarded; a claim adds its
  // resource reward to the wallet (410015, 410016).
  static constexpr const char* kGiftFile = "clan_gifts.json";
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  struct Gift {
    int32_t id = 0;
    int32_t offer = 0;
    std::string label;
    int64_t secondsLeft = 0;
    int32_t premium = 0;
    double price = 0;
    Amounts reward{};
  };
  void ServeGifts(game::FakeGameServer& server, WalletChange changeWallet);
  game::JsonData Gifts() const;
  game::JsonData ClaimGift(const game::JsonData& params);
  std::vector<Gift> gifts() const;
  // The clan the player is in; 0 for none.
  int32_t ClanOf(const std::string& userId) const;

  // ---- applications and invitations (LocalClanEntries.cpp) ----
  // A clan's leader or officer sees its applications (220006), takes an
  // applicant in (220008; refused when the clan is full, the application
  // is gone or the applicant joined another clan) or turns the applicant
  // down (220009); a plain member is refused both (kNotAllowedCode). A
  // member invites a player who is in no clan (220010); the invited player
  // sees the invitations (220022), accepts one (220023: joins unless the
  // clan is full or gone) or declines it (220024). Joining a clan by any of
  // them drops the player's other applications and invitations.
  static constexpr int64_t kNotAllowedCode = 1008007;
  struct Invitation {
    int32_t id = 0;
    int32_t clanId = 0;
    std::string userId;  // the invited player
    std::string inviterId;
    std::string inviterName;
  };
  void ServeEntries(game::FakeGameServer& server);
  game::JsonData Applications(const std::string& userId) const;
  game::JsonData AcceptApplication(const game::JsonData& params, const std::string& userId);
  game::JsonData RejectApplication(const game::JsonData& params, const std::string& userId);
  game::JsonData Invite(const game::JsonData& params, const std::string& userId);
  game::JsonData Invitations(const std::string& userId) const;
  game::JsonData AnswerInvitation(const game::JsonData& params, const std::string& userId);
  game::JsonData DeclineInvitation(const game::JsonData& params, const std::string& userId);
  std::vector<Invitation> invitations() const;

  // ---- payments, renaming and the last clan commands (LocalClanRequests.cpp) ----
  // Paying a member's resource request (220030): the payer gives the amount
  // and the clan's bonus on it from the wallet (ServeGifts' wallet), the
  // request goes; renaming the clan (410021, the leader's, 1 to 16 code
  // points, no other clan's name); the war flag of a member (410019), the
  // shared squad entry (410020) and the badge contribution (220028) answered;
  // the settings (220003) changed by the leader only.
  static constexpr int32_t kRequestBonusPercent = 10;
  static constexpr size_t kMaxNameLength = 16;
  void ServeRequests(game::FakeGameServer& server);
  game::JsonData PayRequest(const game::JsonData& params, const std::string& userId);
  game::JsonData Rename(const game::JsonData& params, const std::string& userId);
  // The leader's settings (220003): join mode, requirements, description, emblem.
  game::JsonData Settings(const game::JsonData& params, const std::string& userId);

 private:
  Clan* FindClan(int32_t id);
  // The clan the player leads or is an officer of; null for none.
  Clan* ManagedClanLocked(const std::string& userId);
  // The member joins the clan; the member's applications and invitations go.
  void EnterClanLocked(Clan& clan, Member member);
  game::JsonData ClanReplyLocked(const Clan* clan) const;
  Clan* ClanOfLocked(const std::string& userId);
  const Clan* ClanOfLocked(const std::string& userId) const;

  void LoadGifts(const std::string& dataDir);
  mutable std::mutex mutex_;
  std::vector<Gift> gifts_;
  WalletChange changeWallet_;
  Army army_;
  std::vector<Clan> clans_;
  std::vector<Invitation> invitations_;
  int32_t nextId_ = 1;
  int32_t nextEntryId_ = 1;
};

}  // namespace localserver
