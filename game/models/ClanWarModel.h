#pragma once
// The client's picture of the current clan war: the participants of both
// clans by slot and by user id (as the war reply gave them), the slot
// numbers of the war reply's rule, one summary per clan, the war
// record, which clan leads, a notice flag for the home screens, and the
// per-member values of the side details. The records are the ones the clan
// war replies create and fill; the live updates change single values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarSideStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"

namespace game {

// The member statistics of one side: its ranking and the model's own
// participant entries the reply updated.
struct ClanWarMemberStats {
  std::shared_ptr<ClanWarSideSummary> summary;
  std::optional<std::vector<ClanWarRankEntry>> ranking;
  std::optional<std::vector<std::shared_ptr<ClanWarParticipant>>> members;
};

struct ClanWarOwnUpdate;
struct ClanWarOpponentUpdate;

class ClanWarModel : public ModelBase {
 public:
  static constexpr size_t kSlotsPerSide = 30;
  using BySlot = engine::OrderedMap<int32_t, std::shared_ptr<ClanWarParticipant>>;
  using ByUserId = engine::OrderedMap<std::string, std::shared_ptr<ClanWarParticipant>>;

  static ClanWarModel& Instance() { return InstanceOf<ClanWarModel>(); }

  // Drops the notice and the player's own entry; the war's picture stays.
  void Reset() override;

  // The slot number of the i-th participant of the player's clan (2, 4, ...)
  // and of the opposing clan (1, 3, ...). Past the lists' 30 entries the same
  // rule goes on, so a larger war never reads outside them.
  int32_t OwnSlotNumber(size_t i) const;
  int32_t OpponentSlotNumber(size_t i) const;

  // ---- the war reply ----
  // Rebuilds the four dictionaries from the war reply's lists. A repeated
  // slot replaces the earlier entry; a repeated user id keeps the first. The
  // player's own entry is kept from an earlier list when the new one lacks it.
  void ApplyParticipants(const std::vector<std::shared_ptr<ClanWarOwnParticipant>>& own,
                         const std::vector<std::shared_ptr<ClanWarOpponentParticipant>>& opponents);
  // New summaries of both clans: the own one named after the player's clan,
  // both counted over the participants now held. No opposing source leaves
  // the opposing summary as it was.
  void ApplySummaries(const ClanWarSideSummary* ownSource, const ClanWarSideSummary* opponentSource);
  // Also shown on the open war overview.
  void SetWarRecord(std::shared_ptr<ClanWarRecord> record);

  // The model's own entry with that user id; null for an empty id, before
  // the first war reply or for an id no participant has.
  std::shared_ptr<ClanWarParticipant> FindParticipant(const std::string& userId) const;
  // The user ids FindParticipant finds, in the model's order.
  std::vector<std::string> GetParticipantIds() const;
  // The signed-in player is not among the participants.
  bool IsOwnPlayerAbsent() const;

  const std::shared_ptr<ClanWarParticipant>& GetOwnParticipant() const { return ownParticipant; }
  const std::shared_ptr<ClanWarParticipant>& GetFirstOpponent() const { return firstOpponent; }
  const std::shared_ptr<ClanWarSideSummary>& GetOwnSummary() const { return ownSummary; }
  const std::shared_ptr<ClanWarSideSummary>& GetOpponentSummary() const { return opponentSummary; }
  const std::optional<BySlot>& GetOwnBySlot() const { return ownBySlot; }
  const std::optional<BySlot>& GetOpponentsBySlot() const { return opponentsBySlot; }
  // Each also redraws its panel and the rewards of the open war overview.
  void SetOwnSummary(std::shared_ptr<ClanWarSideSummary> summary);
  void SetOpponentSummary(std::shared_ptr<ClanWarSideSummary> summary);
  void SetSelectedValue(int32_t value) { selectedValue = value; }
  // While the war overview is on screen (the launcher's war tiles set it,
  // the overview's leave clears it); nothing else follows from it.
  void SetScreenOpen(bool flag) { screenOpen = flag; }

  // The notice is due only while the running phase has a minute or more
  // left; below that the flag is dropped.
  bool IsNoticePending();
  void SetNoticePending(bool flag) { noticePending = flag; }

  // 1 the player's clan leads, 2 the opposing clan, 3 a draw (score, then
  // tie-break); -1 without both summaries.
  int32_t GetLeadingSide() const;

  // ---- live updates ----
  void SetBattleValues(const std::string& userId, int32_t a, int32_t b);
  // Points and the first lineup values of an entry of the right kind.
  void ApplyOwnUpdate(const ClanWarOwnUpdate& update);
  void ApplyOpponentUpdate(const ClanWarOpponentUpdate& update);
  // The values a clan war battle starts with; 0 while a part is missing.
  int32_t GetOwnBattleValue() const;
  int32_t GetOpponentBattleValue() const;

  // Per user id, the first and second member values of the side details.
  void SetSideValueA(const std::string& userId, int32_t value);
  void SetSideValueB(const std::string& userId, int32_t value);
  int32_t GetSideValueA(const std::string& userId) const;
  int32_t GetSideValueB(const std::string& userId) const;
  const engine::OrderedMap<std::string, int32_t>& sideValuesA() const { return sideValuesA_; }
  const engine::OrderedMap<std::string, int32_t>& sideValuesB() const { return sideValuesB_; }

  // The points of a side's participants; 0 for a side not known yet.
  static int32_t SumPoints(const std::optional<BySlot>& bySlot);

  // 320006 and 320022 through the server API.
  static void RequestWarInfo();
  static void RequestWarValue(int32_t value);

  std::vector<int32_t> evenSlotNumbers;  // 2, 4, ..., 60
  std::vector<int32_t> oddSlotNumbers;   // 1, 3, ..., 59
  // Absent until the first war reply.
  std::optional<BySlot> participantsBySlot;
  std::optional<BySlot> ownBySlot;
  std::optional<BySlot> opponentsBySlot;
  std::optional<ByUserId> participantsByUserId;
  bool noticePending = false;
  std::shared_ptr<ClanWarSideSummary> opponentSummary;
  std::shared_ptr<ClanWarSideSummary> ownSummary;
  std::shared_ptr<ClanWarRecord> warRecord;
  int32_t selectedValue = 0;  // kept for the war screens
  bool screenOpen = false;
  std::shared_ptr<ClanWarParticipant> ownParticipant;
  std::shared_ptr<ClanWarParticipant> firstOpponent;

  // ---- the war overview (ClanWarModelScreens.cpp) ----
  // The war option and the option lists of a reply, handed to the war
  // overview while it is registered (the option only when above 0);
  // nothing is stored.
  static void ShowWarValue(int32_t value);
  static void ShowWarLists(const std::vector<int32_t>& available, const std::vector<int32_t>& marked);
  // 320022 with the option.
  static void RequestOptionChange(int32_t value) { RequestWarValue(value); }
  // The open overview shows the side of the phase: the own side in phase 1
  // and after the battle phase, the opposing side during it.
  static void ShowSideOfPhase();
  // The overview's part of the above, which it gives when it registers and
  // again when it shows; a part not given does nothing.
  struct OverviewSteps {
    std::function<void(const std::shared_ptr<ClanWarRecord>& record)> record;
    // A side's summary shows and the rewards redraw.
    std::function<void(const ClanWarSideSummary& summary)> ownSummary;
    std::function<void(const ClanWarSideSummary& summary)> opponentSummary;
    std::function<void(int32_t value)> value;
    std::function<void(const std::vector<int32_t>& available, const std::vector<int32_t>& marked)> lists;
    std::function<void(bool ownSide)> side;
  };
  static inline OverviewSteps overviewSteps;

 private:
  friend class ModelBase;
  ClanWarModel();

  engine::OrderedMap<std::string, int32_t> sideValuesA_;
  engine::OrderedMap<std::string, int32_t> sideValuesB_;
};

}  // namespace game
