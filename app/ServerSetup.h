// The main job's side of the local game server's test-only set-up path
// (app/LocalServerSetupKeys.h): what the tour stages on the server and
// what the steps read back of it, over HTTP alone, so that the job runs
// the same against the server in its own process and the standalone one.
// Each call waits for its reply on the wall clock (a set-up is asked
// between frames, never from one).
//
//   std::unique_ptr<ServerSetup> setup = ServerSetup::Connect("http://127.0.0.1:PORT");
//   if (setup) setup->AddBuilding("31|70|1|27|19");  // null: the server offers no set-up path
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/json/JsonData.h"
#include "app/LocalServerSetupKeys.h"

namespace app {

class ServerSetup {
 public:
  // What the server says of its run.
  struct Hello {
    std::string nickname;
    int64_t serverTime = 0;
    std::string accountWebPath;
  };
  // A clan of the server: its id, how it is joined, whether it has room.
  struct Clan {
    int32_t id = 0;
    int32_t joinMode = 0;
    bool room = false;
  };
  struct Opponent {
    std::string userId;
    std::string name;
    int32_t level = 1;
  };

  // Null when the server at `serverUrl` does not answer the set-up path
  // (a server that is not the local one).
  static std::unique_ptr<ServerSetup> Connect(std::string serverUrl);

  const Hello& hello() const { return hello_; }
  // The last refusal or transport failure, empty when every call went through.
  const std::string& lastError() const { return lastError_; }

  // One operation with its arguments: its reply object ("error" set on a
  // refusal, or when no reply came).
  game::JsonData Call(std::string_view op, game::JsonObject args = {});

  // The run.
  int64_t CommandCount(int32_t command);
  std::array<int64_t, 4> Wallet();
  // The wallet changed by the amounts (premium last), as a refund.
  void ChangeWallet(const std::array<int64_t, 4>& delta);
  std::vector<std::pair<int32_t, int32_t>> Army();
  // Sign-ins and refusals of the account web service, and the user it signs in.
  std::pair<int64_t, int64_t> AccountWebCounts();
  std::string AccountWebUser();
  // The home base.
  std::vector<std::string> Layout();
  void AddBuilding(const std::string& row);
  void RemoveBuilding(int32_t id);
  bool StageWork(int32_t id);
  void EndWork(int32_t id);
  // The building at another level in its place; the level before (0: none).
  int32_t SetBuildingLevel(int32_t id, int32_t level);
  // Layout slot `slot` given slot `from`'s saved layout (0: emptied);
  // whether it held one before.
  bool CopyLayoutSlot(int32_t slot, int32_t from);
  void AddStationingBuilding(int32_t id);
  void RemoveStationingBuilding(int32_t id);
  // Clans and the clan war.
  std::vector<Clan> Clans();
  int32_t ClanOf(const std::string& userId);
  void JoinClan(const std::string& userId, int32_t clanId);
  void LeaveClan(const std::string& userId);
  // The user in a clan: the first open one with room when it is in none.
  // True when it joined one here, for the caller to leave it again.
  bool JoinOpenClan(const std::string& userId);
  // The clan's leader invites the user; whether the invitation went out.
  bool InviteToClan(const std::string& userId, int32_t clanId);
  // Another player's application to the clan, or (clanId 0) their
  // applications withdrawn.
  void ApplyToClan(const Opponent& applicant, int32_t clanId);
  // The bootstrap's request compression for the sign-ins from now on; the
  // staging before.
  bool StageRequestCompression(bool on);
  // The shop currency the player data's reply gives from now on; none: the
  // demo's reply again.
  void StageShopCurrency(std::optional<int64_t> amount);
  // The announcement the notice poll answers from now on; empty: none.
  void StageAnnouncement(const std::string& text);
  // The timed pass runs `seconds` from now (0: it has ended); its seconds
  // left before.
  int64_t SetPassSecondsLeft(int64_t seconds);
  // The timed offer put in `state` (LocalServerSetupKeys' kOfferOnSale,
  // kOfferSold or kOfferEnded); its state before (empty: refused).
  std::string SetTimedOfferState(std::string_view state);
  // The timed store entries (packages on sale) the sign-ins from now on are
  // given; none: the demo's empty list. The entries before.
  std::vector<int32_t> StageTimedEntries(const std::vector<int32_t>& packageIds);
  // Premium added to the run's wallet (negative: taken back); the premium
  // after.
  int64_t GivePremium(int64_t amount);
  // The placements of `userId` the marks reply lists from now on (none:
  // no marks).
  void StageMarks(const std::string& userId, const std::vector<int32_t>& ids);
  // The user leads its clan from now on; false when it is in no clan.
  bool LeadClan(const std::string& userId);
  void BeginWar(const std::string& userId, game::SetupWarPhase phase);
  void EndWar();
  // The next war search start answered `seconds` late (real time).
  void HoldWarSearchAnswer(int32_t seconds);
  std::vector<Opponent> WarOpponents();
  // The features' states; each setter answers what stood before.
  std::optional<std::string> SetStatistic(const std::string& name, std::optional<std::string> value);
  bool SetCalendarTodayTaken(bool taken);
  int64_t SetCalendarDay(int64_t day);
  int32_t SetItemStack(const std::string& item, int32_t count);
  int64_t AddInboxLinkMessage(const std::string& title, const std::string& text, int64_t seconds);
  void RemoveInboxMessage(int64_t id);
  void StageStoreBonus(int32_t package, int32_t seconds);
  // The courier's next visit, seconds from the server's now.
  void StageCourierDue(int32_t seconds);
  int32_t SetTrackPoints(int32_t points);
  // The experience the player's info gives from now on; the one before.
  int32_t SetPlayerExperience(int32_t experience);
  int32_t TrackThreshold(int32_t tier);
  bool SetTrackClaimed(int32_t tier, bool claimed);
  void StageStartup(bool termsPending, int32_t lockSeconds);
  // The logins from now on as a new player's, or the demo player's again.
  void StageNewPlayer(bool newPlayer);
  // The tutorial step the server keeps for the demo player's sign-ins from
  // now on (the step last confirmed; 0: the player file's again).
  void StageTutorialStep(int32_t step);
  int64_t SetUnseenDefences(int64_t count);
  // The defence report's record (unseen defences, the three amounts taken,
  // the points change, the three rewards); the record before.
  using ReportCounters = std::array<int64_t, 8>;
  ReportCounters SetDefenceReport(const ReportCounters& counters);
  // Another player's message in the chat room of `room` (a language), sent
  // now; its id (0: refused).
  int64_t AddChatMessage(const std::string& room, const Opponent& sender, const std::string& text);
  void SetDayNotice(int32_t id, const std::string& title, const std::string& text, int64_t seconds);
  // The entry board's state reply, replaced (the one before answered), and
  // its actions kept on the server and put back.
  game::JsonData BoardState();
  game::JsonData ReplaceBoardState(game::JsonData state);
  void SaveBoardActions();
  void RestoreBoardActions();
  // The lobby's state kept on the server (false: the player runs no
  // lobby) and put back.
  bool SaveLobby();
  bool RestoreLobby();
  // The commander roster kept on the server (true), or put back (false:
  // false when none was kept).
  bool KeepCommanders(bool keep);
  // The army presets kept on the server, or put back, as the roster.
  bool KeepPresets(bool keep);

 private:
  explicit ServerSetup(std::string url) : url_(std::move(url)) {}
  game::JsonData ValueOf(std::string_view op, game::JsonObject args = {});
  game::JsonData BeforeOf(std::string_view op, game::JsonObject args);

  std::string url_;
  Hello hello_;
  std::string lastError_;
};

}  // namespace app
