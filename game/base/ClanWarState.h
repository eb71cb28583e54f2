#pragma once
// The clan war as the client follows it. So far the player's own entry
// choice and the answer given for a clan member; the war's schedule, room
// and results join it with the clan war screens.

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// The war's schedule as the status reply gives it.
struct ClanWarTiming {
  int32_t searchSeconds = 0;  // above 0 while searching
  int32_t tier = 0;
  int32_t participating = 0;
  int32_t phase1Seconds = 0;
  int32_t phase2Seconds = 0;
  int32_t phase3Seconds = 0;
  int32_t phase3Shown = 0;
  int32_t pollSeconds = 0;  // interval of the live-update poll
  int32_t extraValue = 0;
};

class ClanWarState {
 public:
  static ClanWarState& Instance();

  // Registers the player for the war (true) or withdraws (false): 320005.
  void SetOwnChoice(bool join);
  // The yes or no answer for a member (by user id): 410019.
  void SetMemberChoice(bool yes, const std::string& memberId);

  const ClanWarTiming* GetTiming() const { return timing.get(); }
  bool IsSearching() const { return searching; }
  // The running phase's time counts down from -4 up.
  bool IsPhaseStarted() const { return phaseSeconds >= -4; }
  // The remaining search and phase seconds; the clan war countdown shows
  // them (the main HUD and the server-wait window are not built yet, so
  // nothing is shown).
  void TickSearchCountdown();
  void TickPhaseCountdown();

  std::shared_ptr<ClanWarTiming> timing;
  bool searching = false;
  int32_t searchSeconds = 0;
  int32_t phaseSeconds = -10;
  int64_t searchStampMs = 0;
  int64_t phaseStampMs = 0;
};

}  // namespace game
