#pragma once
// The requests of the clan war windows for one side's details, the war
// statistics and a side's battle list, with the last answers those windows
// read back. Side codes on the wire: 1 the player's clan, 2 the opposing one.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/models/ClanWarModel.h"
#include "game/core/ModelBase.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"

namespace game {

class ClanWarRequests : public ModelBase {
 public:
  static ClanWarRequests& Instance() { return InstanceOf<ClanWarRequests>(); }

  // Clears both pending flags; the cached answers stay.
  void Reset() override { ClearPendingFlags(); }

  // 320016 for side 1, then for side 2.
  static void RequestSideDetails();
  // Names the rows after their participants and keeps the details with the
  // side's summary. Details without their member or row list change nothing.
  void ApplySideDetails(const ClanWarMemberStats* details, bool isOwnSide);
  const std::shared_ptr<ClanWarMemberStats>& GetSideDetails(bool isOwnSide) const {
    return isOwnSide ? ownSideDetails : opponentSideDetails;
  }

  static void RequestStats();
  void ApplyStats(const std::optional<ClanWarSideStats>& first, const std::optional<ClanWarSideStats>& second);
  const std::optional<ClanWarSideStats>& GetStatsFirst() const { return statsFirst; }
  const std::optional<ClanWarSideStats>& GetStatsSecond() const { return statsSecond; }

  // A side's battle list: asked for (320018) unless a request is in flight;
  // then the cached list is applied again, or, with none cached yet,
  // nothing happens until the reply.
  void ShowOwnBattles();
  void ShowOpponentBattles();
  // Keeps the list, each entry linked to its attacker and defender, and
  // writes their results. Entries naming a player who is no participant
  // are left out.
  void ApplyOwnBattles(const std::vector<ClanWarBattleLogEntry>& list);
  void ApplyOpponentBattles(const std::vector<ClanWarBattleLogEntry>& list);
  void ClearPendingFlags() {
    ownBattlesPending = false;
    opponentBattlesPending = false;
  }

  std::optional<std::vector<ClanWarBattleLogEntry>> ownBattles;
  std::optional<std::vector<ClanWarBattleLogEntry>> opponentBattles;
  std::shared_ptr<ClanWarMemberStats> ownSideDetails;
  std::shared_ptr<ClanWarMemberStats> opponentSideDetails;
  std::optional<ClanWarSideStats> statsFirst;
  std::optional<ClanWarSideStats> statsSecond;
  bool ownBattlesPending = false;
  bool opponentBattlesPending = false;

  // The summary window's part of the replies, which it gives when it
  // registers and again when it shows: the side report, the clan stats, or
  // either side's battle log (kept above) shows.
  enum class Change { SideReport, ClanStats, OwnBattles, OpponentBattles };
  using ScreenStep = void (*)(Change);
  static inline ScreenStep screenStep = nullptr;

 private:
  friend class ModelBase;
  ClanWarRequests() = default;

  void ShowBattles(bool ownSide);
  void ApplyBattles(bool ownSide, const std::vector<ClanWarBattleLogEntry>& list);
};

}  // namespace game
