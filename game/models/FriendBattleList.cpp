/*
 * Keeps two battle lists with their summaries in step with server replies and with battles fought
 * on this client. The Apply methods take over what a reply brings, while RecordBattle puts a
 * finished battle at the front of the second list. AttachToLatest and SetLatestComment then
 * complete that front entry, so they have to run after RecordBattle. Several methods do nothing
 * until active is set. Ids are compared with the one FlowLink gives for the current battle, which
 * keeps late data off an older entry.
 */
#include "game/models/FriendBattleList.h"

#include <cmath>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/models/FlowLink.h"
#include "game/net/messages/battles/BattleEntryStatesRequest.h"
#include "game/net/messages/battles/FriendBattleListRequest.h"
#include "game/net/messages/battles/FriendBattleStatusRequest.h"
#include "game/models/ServiceLink.h"

namespace game {

// Counters 2 to 8 keep their values until the next record reply.
void FriendBattleList::Reset() {
  needsRefresh = false;
  counters[0] = 0;
  reportShown = false;
  marks.clear();
  active = false;
  summaryA = {};
  summaryB = {};
  entriesA.clear();
  entriesB.clear();
  listsLoaded = false;
  statesLoaded = false;
}

void FriendBattleList::ApplyLists(FriendBattleListRequest& reply) {
  summaryA = reply.summaryA;
  summaryB = reply.summaryB;
  // The lists are moved out, so the reply's own vectors must not be read after this call.
  entriesA = std::move(reply.entriesA);
  entriesB = std::move(reply.entriesB);
}

void FriendBattleList::ApplyRecord(const FriendBattleStatusRequest& reply) {
  counters = reply.counters;
  marks = reply.marks;
  needsRefresh = false;
  reportShown = false;
}

void FriendBattleList::ApplyStates(const BattleEntryStatesRequest& reply) {
  if (!reply.entryStates) return;
  for (PlayerBattleData& entry : entriesA) {
    // An entry whose id the reply lacks keeps its earlier state. ApplyLists replaces the entries
    // along with their states, so states have to be applied after the lists.
    if (const int32_t* state = reply.entryStates->find(entry.battleId)) entry.state = *state;
  }
}

bool FriendBattleList::HasReadyEntry() const {
  if (!active) return false;
  for (const PlayerBattleData& entry : entriesA) {
    if (entry.entryKind == 1 && entry.won) return true;
  }
  return false;
}

void FriendBattleList::SetEntryStatus6(int64_t entryId) {
  for (PlayerBattleData& entry : entriesA) {
    if (entry.battleId == entryId) {
      entry.state = 6;
      return;
    }
  }
}

void FriendBattleList::AttachToLatest(std::shared_ptr<const std::string> replay) {
  if (!active || entriesB.empty()) return;
  const int64_t current = FlowLink::Get().OpponentFriendEntryId();
  // If the battle was not recorded yet, the front entry is an older one; its id differs and the
  // replay is dropped with a log line.
  if (entriesB.front().battleId == current) {
    entriesB.front().replayData = std::move(replay);
  } else {
    DebugLog::Info("replay not attached: latest battle " + std::to_string(entriesB.front().battleId) +
                   ", current battle " + std::to_string(current));
  }
}

namespace {

// A percentage keeps only the digits of its stored text form.
float StoredPercent(float value) {
  // For example 2 wins in 3 battles, 66.6667, is stored as 66.67.
  float parsed = 0;
  return engine::TryParseFloat(engine::FormatG(value, 4), parsed) ? parsed : value;
}

int32_t Wins(int32_t battles, float percent) {
  // The summary holds no win count, so it is recovered by rounding: 3 battles at 66.67 percent
  // give 2.0001, hence 2 wins.
  return engine::SaturateToInt32(std::nearbyint(static_cast<float>(battles) * percent / 100.0f));
}

// Adding as unsigned makes an overflow wrap, where signed addition would be undefined.
int32_t Plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

void FriendBattleList::AddToSummary(BattleRecordSummary& summary, bool won, int32_t pointsChange) {
  // Wins must be recovered before the battle counts go up, as the stored percentages belong to the
  // old counts. From 3 battles at 66.67 percent, a win gives 3 of 4, 75 percent, and a loss 2 of
  // 4, 50 percent.
  const int32_t winsA = Wins(summary.battlesA, summary.winPercentA);
  const int32_t winsB = Wins(summary.battlesB, summary.winPercentB);
  summary.battlesA = Plus(summary.battlesA, 1);
  summary.battlesB = Plus(summary.battlesB, 1);
  const int32_t newWinsA = won ? winsA + 1 : winsA;
  const int32_t newWinsB = won ? winsB + 1 : winsB;
  // battlesA and battlesB are at least 1 here unless they wrapped to 0.
  auto percent = [](int32_t wins, int32_t battles) {
    return battles == 0 ? 0.0f : static_cast<float>(wins) / static_cast<float>(battles) * 100.0f;
  };
  summary.winPercentA = StoredPercent(percent(newWinsA, summary.battlesA));
  summary.winPercentB = StoredPercent(percent(newWinsB, summary.battlesB));
  if (won) {
    summary.pointsA = Plus(summary.pointsA, pointsChange);
    summary.pointsB = Plus(summary.pointsB, pointsChange);
  } else {
    summary.pointsA = Plus(summary.pointsA, -pointsChange);
    summary.pointsB = Plus(summary.pointsB, -pointsChange);
    // Only pointsB stops at 0; pointsA may go negative.
    if (summary.pointsB < 0) summary.pointsB = 0;
  }
}

void FriendBattleList::RecordBattle(const PlayerBattleData& entry) {
  if (!active) return;
  // A friendly battle leaves the summary alone but is still listed.
  if (!FlowLink::Get().IsFriendlyBattle()) AddToSummary(summaryB, entry.won, entry.pointsChange);
  entriesB.insert(entriesB.begin(), entry);
}

void FriendBattleList::RefreshAgoTexts() {
  if (!active) return;
  const int64_t now = GameClock::NowSeconds();
  for (std::vector<PlayerBattleData>* list : {&entriesA, &entriesB}) {
    for (PlayerBattleData& entry : *list) {
      // The unsigned subtraction cannot overflow, and a time stamp ahead of the clock still comes
      // out negative: 100 - 105 gives -5.
      const int64_t ago = static_cast<int64_t>(static_cast<uint64_t>(now) - static_cast<uint64_t>(entry.battleTime));
      entry.agoText = DurationFormatter::Format(engine::SaturateToInt32(static_cast<double>(ago)));
    }
  }
}

std::vector<int32_t> FriendBattleList::MarkRuns(std::string_view marks) {
  std::vector<int32_t> reports;
  int32_t run = 0;
  for (size_t i = 0; i < marks.size(); ++i) {
    const char c = marks[i];
    if (c == '1') {
      ++run;
    } else if (c == '0') {
      // Only the first 0 after a run reports -1; further ones add nothing. So 11001 gives 2, -1,
      // 1, and 0110 gives -1, 2, -1.
      if (run > 0) {
        reports.push_back(run);
        reports.push_back(-1);
        run = 0;
      } else if (i == 0) {
        reports.push_back(-1);
      }
    }
  }
  if (run > 0) reports.push_back(run);
  return reports;
}

void FriendBattleList::ReportMarkRuns() {
  if (marks.empty()) return;
  // The marks are kept, so a second call reports the same runs again.
  ServiceLink::Get().ReportEvents(6, 0, MarkRuns(marks));
}

void FriendBattleList::SetLatestComment(const std::string& text) {
  if (!entriesB.empty() && entriesB.front().battleId == FlowLink::Get().OpponentBattleId()) {
    entriesB.front().entryText = text;
  }
}

}  // namespace game
