// The clan war model's side of the war overview: what it hands the open
// overview when its records change.

#include "game/base/ClanWarModel.h"
#include "game/base/ClanWarState.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Looked up anew on each call, and null is handled by the callers, so no pointer to a closed
// window is kept.
MatchResultWindow* Overview() { return WindowManager::Instance().Get<MatchResultWindow>(); }

}  // namespace

void ClanWarModel::SetWarRecord(std::shared_ptr<ClanWarRecord> record) {
  // Stored before the window is looked up, so the record is kept even when no overview is open.
  warRecord = std::move(record);
  if (MatchResultWindow* overview = Overview()) overview->ShowRewards(warRecord, false);
}

void ClanWarModel::SetOwnSummary(std::shared_ptr<ClanWarSideSummary> summary) {
  ownSummary = std::move(summary);
  MatchResultWindow* overview = Overview();
  // A null summary still replaces the stored one, but the overview is then left as it was.
  if (overview == nullptr || !ownSummary) return;
  overview->ShowOwnSummary(*ownSummary);
  overview->RefreshRewards(false);
}

void ClanWarModel::SetOpponentSummary(std::shared_ptr<ClanWarSideSummary> summary) {
  opponentSummary = std::move(summary);
  MatchResultWindow* overview = Overview();
  if (overview == nullptr || !opponentSummary) return;
  overview->ShowOpponentSummary(*opponentSummary);
  overview->RefreshRewards(false);
}

void ClanWarModel::ShowWarValue(int32_t value) {
  // Zero and negative values leave the overview's current option unchanged.
  if (value <= 0) return;
  if (MatchResultWindow* overview = Overview()) overview->SetCurrentOption(value);
}

void ClanWarModel::ShowWarLists(const std::vector<int32_t>& available, const std::vector<int32_t>& marked) {
  if (MatchResultWindow* overview = Overview()) overview->SetOptionButtons(available, marked);
}

void ClanWarModel::ShowSideOfPhase() {
  MatchResultWindow* overview = Overview();
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  if (overview == nullptr || timing == nullptr) return;
  // True while phase 1 has time left, and also when neither phase has any. Phase 1 at 0 with phase
  // 2 at 50 gives false; both at 0 gives true.
  overview->ShowSide(timing->phase1Seconds > 0 || timing->phase2Seconds <= 0);
}

}  // namespace game
