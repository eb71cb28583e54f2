#pragma once
// The schedule side of the clan war: whether the feature is open to the
// player, the tiers a search may use, the running search and its answer, the
// war's three phase times with the stamp they were valid at, and the war
// requests leaders and officers send. The war's participants are in
// ClanWarModel; the live updates come through ClanWarPoller.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ModelBase.h"

namespace game {

// The war's schedule as the status reply gives it.
struct ClanWarTiming {
  bool finished = false;
  int32_t searchSeconds = 0;  // above 0 while searching
  int32_t tier = 0;
  int32_t participating = 0;  // 1 when the player's clan takes part
  int32_t phase1Seconds = 0;  // each phase runs while its time is above 0
  int32_t phase2Seconds = 0;
  int32_t phase3Seconds = 0;
  int32_t phase3Shown = 0;  // -1000 whenever the third time is negative
  int32_t pollSeconds = 0;  // interval of the live-update poll
  int32_t extraValue = 0;
};

// The answer to a search for an opponent.
struct ClanWarSearchStatus {
  int32_t code = 0;  // 1 found, -1 none, 2 and 3 ask for the timing again
  int32_t tier = 0;
  bool retryAllowed = false;  // a search at the next lower tier may follow
  std::string opponentName;
  std::string opponentEmblem;
  std::string opponentClanId;  // decimal text
};

struct ClanWarRoomInfo {
  int32_t roomValue = 0;
  bool roomFlag = false;
};

class ClanWarState : public ModelBase {
 public:
  static constexpr int32_t kNoPhase = -10;

  static ClanWarState& Instance() { return InstanceOf<ClanWarState>(); }

  // Told after what the war's views show changed: new phase times (the war
  // overview's countdowns, the launcher's tile, the HUD's clock), a search
  // answer (the launcher's search panel), the feature switch (the HUD's war
  // button). The handle removes the listener again.
  enum class Change { Timing, SearchStatus, Feature };
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  // After a timing: no phase and no search left, a war that has ended.
  bool HasTimingEnded() const;

  // Forgets the timing, the room and the running search and phase; the
  // tiers, the last answer and the feature switch stay.
  void Reset() override;

  // ---- requests ----
  static void RequestStatus();
  // Sent only by a leader or an officer; the start is recorded either way.
  void StartSearch(int32_t tier);
  static void RequestCancelSearch();
  static void RequestRoomInfo();
  // Registers the clan for the war (true) or withdraws (false).
  static void SendWarAnswer(bool accept);
  // The yes or no answer for a member (by user id).
  static void SendClanAnswer(bool accept, const std::string& memberId);
  static void RequestFeatureState();

  void StartSearchAtCurrentTier();
  void StartSearchAtLowerTier();

  // ---- queries ----
  // The player leads or is an officer of the clan.
  static bool CanManageWar();
  const ClanWarTiming* GetTiming() const { return timing.get(); }
  // The war's battles run: a timing whose first time is over and whose
  // second still runs.
  bool IsBattlePhase() const { return timing && timing->phase1Seconds <= 0 && timing->phase2Seconds > 0; }
  const ClanWarSearchStatus* GetStatus() const { return status.get(); }
  const ClanWarRoomInfo* GetRoomInfo() const { return roomInfo.get(); }
  bool IsSearching() const { return searching; }
  // The war's first flag: a search for an opponent runs.
  bool IsFlagSet() const { return searching; }
  bool IsLastPhase() const { return lastPhaseFlag; }
  bool IsLowerTierOffered() const { return lowerTierOffered; }
  bool IsSearchCancelled() const { return searchCancelled; }
  bool IsFeatureOn() const { return featureOn; }
  // A search request is out and its answer has not come yet.
  bool GetWaitFlag() const { return waitFlag; }
  // The last search was refused; the next start clears it.
  bool GetClosedFlag() const { return closedFlag; }
  // The running phase's time counts down from -4 up.
  bool IsPhaseStarted() const { return phaseSeconds >= -4; }
  bool IsSearchingOrPhaseStarted() const { return searching || IsPhaseStarted(); }
  int32_t GetTimingTier() const { return timing ? timing->tier : -1; }
  bool IsSecondPhaseRunning() const;
  bool IsOnlyThirdPhaseLeft() const;
  bool IsWarScheduled() const;
  // No timing, or a timing whose every value is negative (then marked
  // finished), or one the server marked finished.
  bool IsIdle();
  int32_t GetCurrentTier() const;
  // The highest tier the war room's value reaches; -1 when none does.
  int32_t FindTier();
  // The tier below the last answer's; -1 when there is none.
  int32_t GetLowerTier();
  void SetTierIndexOf(int32_t tier);
  void MarkSearching() { searching = true; }

  // ---- reply appliers ----
  void ApplyTiming(std::shared_ptr<ClanWarTiming> record);
  void ApplySearchStatus(std::shared_ptr<ClanWarSearchStatus> record);
  void ApplySearchCancelled();
  // The search request's answer came: the wait ends, and a refusal closes
  // the search until the next start.
  void ApplySearchAnswered(bool refused);
  void ApplyRoomInfo(std::shared_ptr<ClanWarRoomInfo> info) { roomInfo = std::move(info); }
  void ApplyFeatureState(int32_t value);

  // ---- countdowns, stepped by the main scene's frame loop ----
  // The seconds the countdowns would show; nothing below -9 (search) or
  // below 0 (phase). The search's is shown by the open server-wait window,
  // the phase's by the HUD's war clock.
  std::optional<int32_t> TickSearchCountdown() const;
  std::optional<int32_t> TickPhaseCountdown() const;

  std::vector<int32_t> tiers;
  int32_t tierIndex = -1;
  bool searching = false;
  bool lastPhaseFlag = false;
  bool lowerTierOffered = false;
  std::shared_ptr<ClanWarTiming> timing;
  std::shared_ptr<ClanWarRoomInfo> roomInfo;
  int32_t searchSeconds = 0;
  int64_t phaseStampMs = -1;
  int32_t phaseSeconds = kNoPhase;
  int64_t searchStampMs = -1;
  std::shared_ptr<ClanWarSearchStatus> status;
  bool featureOn = false;
  bool searchCancelled = false;
  bool waitFlag = false;
  bool closedFlag = false;
  int32_t lastTierStarted = 0;

  // The tiers from the nine configured entries: those above 0, in order.
  static std::vector<int32_t> TiersFrom(const std::vector<int32_t>& entries);

 private:
  friend class ModelBase;
  ClanWarState();
};

}  // namespace game
