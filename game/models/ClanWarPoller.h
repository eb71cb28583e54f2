#pragma once
// The live updates of the running clan war: the poll (320023) and the
// spreading of its reply over ClanWarModel and ClanWarState. The main
// scene's frame loop decides when to poll.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ModelBase.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"

namespace game {

class ClanWarModel;
class ClanWarState;

class ClanWarPoller : public ModelBase {
 public:
  // The achievement event a war achievement reports.
  struct AchievementEvent {
    int32_t type = 25;
    int32_t kind = 0;
    int32_t amount = 1;
  };

  static ClanWarPoller& Instance() { return InstanceOf<ClanWarPoller>(); }
  void Reset() override {}

  static void Poll();
  // The reply, applied in the order of its parts.
  void ApplyReply(const ClanWarProgressRequest& reply);

  // A negative value takes the feature away (with a box while it was on).
  void ApplyMembership(int32_t value);
  // Writes the times into the known timing and applies it again; three
  // negative times ask for a fresh timing.
  void ApplyPhaseTimes(int32_t a, int32_t b, int32_t c);
  // The event reported for a count above 0 (one, whatever the count).
  std::optional<AchievementEvent> ApplyAchievementCount(int32_t count);
  void ApplySideUpdates(const std::optional<ClanWarOwnProgress>& own,
                        const std::optional<ClanWarOpponentProgress>& opposing);
  // A score of 0 or below never overwrites a known one.
  void ApplyScores(int32_t own, int32_t opposing);
  // The text announcing the newest battle; empty when either side of it is
  // not a participant.
  std::string ApplyBattleNotice(const std::optional<std::vector<ClanWarAttackNotice>>& notices);
  void ApplyParticipantUpdates(const std::optional<std::vector<ClanWarOwnUpdate>>& own,
                               const std::optional<std::vector<ClanWarOpponentUpdate>>& opposing);
  // The player left the war: its screens give up.
  void LeaveWarScreens();

  // The war screens' parts of the poll, each given by its screen when it
  // registers and again when it shows; a part not given does nothing.
  struct ScreenSteps {
    // The server wait window: a running phase answers its search; leaving
    // the war cancels the search it shows.
    std::function<void()> searchAnswered;
    std::function<void()> leaveWaiting;
    // The war overview: the squad badge and a participant's notice, the
    // newest battle's notice, and its pending action dropped on leaving.
    std::function<void(bool badge, const std::optional<std::string>& notice)> overviewNotice;
    std::function<void(const std::string& attackerId, const std::string& defenderId, const std::string& text)>
        attackNotice;
    std::function<void()> leaveOverview;
    // The summary and the room close, the HUD hides its war element.
    std::function<void()> leaveSummary;
    std::function<void()> leaveRoom;
    std::function<void()> leaveHud;
  };
  static inline ScreenSteps screenSteps;

 private:
  friend class ModelBase;
  ClanWarPoller();

  ClanWarModel& model;
  ClanWarState& state;
};

}  // namespace game
