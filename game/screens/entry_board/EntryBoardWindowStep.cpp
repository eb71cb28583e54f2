// The entry board window's per-frame step (the two phases' countdowns, the
// player's own holdings running out, the busy markers and area timers, the
// side totals, the production marks, the detail's timers and the periodic
// contested-entry request) and the result notice it shows in turn.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/math/Convert.h"
#include "engine/media/TextMesh.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/data/rows/EntrySetRow.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitProductionModel.h"
#include "game/platform/AccountSession.h"
#include "game/screens/entry_board/EntryBoardWindow.h"

namespace game {
namespace {

// Advances the open board once per frame. Update does nothing while battleHandOver is set;
// otherwise it runs the step of the current phase, then the production marks, the open entry's
// timers and the timed server requests. The steps share state through the PlayerStateModel
// singleton: a finished phase is first left there and then reported to the server, so later steps
// in the same frame already see the change. Result notices wait in that model's queue, and
// ShowNextNotice takes one at a time, called from the battle step and from the notice's OK button.
constexpr engine::Vector3 kNoticePosition{300.0f, 363.0f, 0.0f};

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// The stored seconds are a snapshot, so the time since receivedAt is taken off: 90 seconds
// received at 100.0 leave 59.5 at 130.5. The result turns negative once the countdown is over, and
// both phase steps set it to 0 themselves.
float SecondsLeft(const PlayerStateModel::Countdown& countdown) {
  return static_cast<float>(countdown.seconds) - (engine::Time::realtimeSinceStartup() - countdown.receivedAt);
}

// Time already run out shows as zero: -3.2 seconds is raised to 0 before formatting.
std::string Clock(float seconds) {
  return DurationFormatter::FormatClock(std::max(0, engine::SaturateToInt32(seconds)));
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void SetShown(const engine::Ref<Element2D>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The widgets of one slot or area sit in parallel lists that may be shorter than the loop over
// them. An index past the end gives null, so callers test the pointer.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t index) {
  return index < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

void EntryBoardWindow::Update() {
  if (battleHandOver) return;
  const float now = engine::Time::realtimeSinceStartup();
  PlayerStateModel& board = PlayerStateModel::Instance();
  // With battleEntryId at 0 or above the battle step is skipped, but the periodic refresh below
  // still runs because it tests the state alone.
  if (board.state == BoardState::Battle && board.battleEntryId < 0) {
    StepBattlePhase(now);
  } else if (board.state == BoardState::Sides) {
    StepSidesPhase(now);
  }
  StepProductionMarks();
  // Has to run before the refresh test: for an owned entry without commanders it sets
  // lastRefreshTime to 0, which lets that test pass on this very frame.
  StepDetailTimers(now);
  if (board.state == BoardState::Battle && now - lastRefreshTime >= kRefreshSeconds) {
    lastRefreshTime = now;
    ServerApi::RequestMarkedEntries();
  }
  StepChat(engine::Time::deltaTime());
  if (boardCameraRig) ApplyCameraHeight(boardCameraRig->transform()->localPosition().y);
  // While the board polls at its short interval, the status follows the
  // board or the detail on screen.
  const float scaled = engine::Time::time();
  if ((Active(overviewBackdrop) || Active(detailBackdrop)) && board.active && scaled - lastPollTime > pollInterval) {
    ServerApi::RequestBuffState(board.newsMarkerValue, board.newsMarkerNumber);
    // lastPollTime is kept on Time::time(), lastRefreshTime on realtimeSinceStartup(); the two
    // must not be compared or swapped.
    lastPollTime = scaled;
  }
}

void EntryBoardWindow::StepBattlePhase(float now) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  float left = SecondsLeft(board.countdown4);
  if (left <= 0.0f) {
    // Leaving the Battle state makes these requests go out once. If it stayed, each following
    // frame would find the countdown finished and send them again.
    board.state = BoardState::Empty0;
    ServerApi::RequestBoardState();
    ServerApi::SyncEntryBoard(BoardSyncMode::Full);
    if (!(detailBackdrop && detailBackdrop->activeSelf())) ServerApi::RequestBoardResults(false);
    left = 0.0f;
  }
  ShowPhaseCountdown(kBattleCountdownText, left);

  // The ids are collected first because UpdateBusyMarker can erase from busyMarkers, which would
  // invalidate the iterator of a loop running over it.
  std::vector<int32_t> idle;
  for (const auto& [id, marker] : busyMarkers) {
    if (board.GetEntrySecondSecondsLeft(id) <= 0.0f) idle.push_back(id);
  }
  for (int32_t id : idle) UpdateBusyMarker(id);

  // The player's own holdings end here at once; the server learns of it by
  // the sync.
  const std::string& self = AccountSession::Instance().GetUserId();
  for (auto& [id, entry] : board.entries) {
    if (entry.ownerUserId != self || entry.ownerSlot < 0 || entry.commanders.empty()) continue;
    if (board.GetEntryHoldSecondsLeft(id) > 0.0f) continue;
    // Dropping the owner and the commanders also takes the entry out of the test above, so the
    // sync is not repeated on the next frame. Two holdings ending together send two syncs.
    entry.ownerSlot = -1;
    entry.commanders.clear();
    ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
  }

  // Notices, scores and header are handled on every kNoticeFrames-th call: a value of 30 would
  // mean calls 30, 60, 90 and so on.
  if (++frameCounter >= kNoticeFrames) {
    ShowNextNotice();
    frameCounter = 0;
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      board.currentScores[static_cast<size_t>(side)] = board.GetSlotScore(side, true);
    }
    FillHeader(true);
  }
  UpdateAreaTimers();
  (void)now;
}

void EntryBoardWindow::StepSidesPhase(float) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  float left = SecondsLeft(board.countdown3);
  if (left <= 0.0f) {
    // As in the battle step, the state changes before the requests so that they are not sent again
    // on the next frame.
    board.state = BoardState::Empty0;
    if (scoreButton) scoreButton->SetVisible(true);
    ServerApi::RequestBoardState();
    ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
    left = 0.0f;
  }
  ShowPhaseCountdown(kSidesCountdownText, left);
}

// Hides both icons first, then shows exactly one of them. The ready icon wins below one remaining
// second, and the time label then keeps its last text.
void EntryBoardWindow::StepProductionMarks() {
  SetShown(productionIconSkip, false);
  SetShown(productionIconReady, false);
  if (UnitProductionModel::GetRemainingProductionSeconds() < 1) {
    SetShown(productionIconReady, true);
    return;
  }
  SetShown(productionIconSkip, true);
  if (productionTimeLabel) {
    productionTimeLabel->SetText(DurationFormatter::FormatClock(UnitProductionModel::GetLongestProductionSeconds()));
  }
}

void EntryBoardWindow::StepDetailTimers(float) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  BoardEntry* entry = board.FindEntry(detailEntryId);
  // Nothing is timed for an unowned entry or outside the battle phase. Both branches below that
  // drop the owner therefore run once, and the next frame stops here.
  if (entry == nullptr || entry->ownerSlot < 0 || board.state != BoardState::Battle) return;
  const float second = std::max(0.0f, board.GetEntrySecondSecondsLeft(detailEntryId));
  if (holdTimerLabel) {
    holdTimerLabel->SetText(second <= 0.0f ? std::string() : SafeFormat::Format(Text(kHoldTimerText), Clock(second)));
  }
  if (entry->commanders.empty()) {
    // The 10-second request goes out on this same frame.
    lastRefreshTime = 0.0f;
    entry->ownerSlot = -1;
    RefreshBoard();
    if (holdStatusLabel) holdStatusLabel->SetText(Text(kHoldLostText));
    // Returning here keeps the holding text further down from overwriting the lost text just set.
    return;
  }
  float held = board.GetEntryHoldSecondsLeft(detailEntryId);
  if (held < 0.0f) {
    // The ownership fields are cleared before FillEntryDetail and RefreshBoard so that both draw
    // the entry as free. A remaining time of exactly 0 does not yet count as ended here.
    entry->commanders.clear();
    entry->ownerSlot = -1;
    entry->bonusActive = false;
    entry->ownerName.clear();
    entry->ownerUserId.clear();
    shownEntryId = detailEntryId;
    FillEntryDetail();
    RefreshBoard();
    held = 0.0f;
  }
  if (holdStatusLabel) holdStatusLabel->SetText(SafeFormat::Format(Text(kHoldingText), Clock(held)));
}

// Brings one entry's marker in line with its timers. A marker is wanted while the busy time runs
// and no area timer does; in any other case an existing one is destroyed and forgotten. Calling it
// again with nothing changed has no effect.
void EntryBoardWindow::UpdateBusyMarker(int32_t entryId) {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(entryId);
  if (entry == nullptr || entry->ownerSlot < 0) return;
  const float busy = board.GetEntrySecondSecondsLeft(entryId);
  const float area = board.GetEntryAreaSecondsLeft(entryId);
  auto it = busyMarkers.find(entryId);
  if (busy > 0.0f && area <= 0.0f) {
    // A key whose marker object is gone does not count as present, so the marker is created anew
    // and the key overwritten.
    if (it != busyMarkers.end() && it->second) return;
    auto anchor = entryAnchors.find(entryId);
    if (anchor == entryAnchors.end() || !anchor->second || !busyMarkerPrefab) return;
    engine::GameObject* marker = engine::Instantiate(busyMarkerPrefab, anchor->second->transform());
    if (marker == nullptr) return;
    marker->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // A quarter turn about x lays the marker's upright plane flat on its anchor.
    marker->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    if (!boardObjectsVisible) marker->SetActive(false);
    busyMarkers[entryId] = marker;
    return;
  }
  if (it == busyMarkers.end()) return;
  if (it->second) engine::Object::Destroy(it->second.Get());
  busyMarkers.erase(it);
}

void EntryBoardWindow::UpdateAreaTimers() {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // The rows are matched to the label and effect lists by index, so their order must agree. Tier
  // 2, for example, asks for the rows after 200.
  const auto areas = GameDataRegistry::Instance().GetBoardRewardRowsAfter(board.boardTier * 100);
  for (size_t i = 0; i < areas.size(); ++i) {
    engine::GameObject* label = At(areaLabelObjects, i);
    engine::GameObject* effect = At(areaEffectObjects, i);
    bool running = false;
    bool shownNow = false;
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount && !shownNow; ++side) {
      if (board.FindGroupBonus(side, areas[i]->id) == nullptr) continue;
      const float left = board.GetAreaSecondsLeft(side, areas[i]->id);
      if (left <= 0.0f) continue;
      if (engine::TextMesh* text = At(areaLabelTexts, i)) {
        text->SetText(SafeFormat::Format(Text(kAreaTimerText), DurationFormatter::Format(engine::SaturateToInt32(left))));
      }
      if (label != nullptr && !label->activeSelf()) label->SetActive(true);
      if (effect != nullptr && effect->activeSelf()) {
        // The effect was already on, so the loop goes on to the other sides, and a later side with
        // time left overwrites the label's text.
        running = true;
        continue;
      }
      if (effect != nullptr) effect->SetActive(true);
      shownNow = true;
    }
    if (running || shownNow) continue;
    if (label != nullptr && label->activeSelf()) {
      // A running area timer holds busy markers back in UpdateBusyMarker. Once it ends they may be
      // due, so the owned entries are checked again while the label is still active, which limits
      // this to the moment of the change.
      for (const auto& [id, entry] : board.entries) {
        if (entry.ownerSlot >= 0) UpdateBusyMarker(id);
      }
      label->SetActive(false);
    }
    if (effect != nullptr && effect->activeSelf()) {
      effect->SetActive(false);
      // One pass turns off at most one effect; the areas after it wait for the next call.
      return;
    }
  }
}

// Shows the oldest waiting notice and returns true. It returns false and leaves the queue alone
// while a notice or the detail is open, or while a commander is being chosen for an entry.
bool EntryBoardWindow::ShowNextNotice() {
  PlayerStateModel& board = PlayerStateModel::Instance();
  if (Active(noticePanel) || Active(detailBackdrop) || board.commitEntryId > 0 || board.singleEntryId > 0 ||
      board.notices.empty()) {
    return false;
  }
  // Copied, because pop_front destroys the queue's own element.
  const PlayerStateModel::Notice notice = board.notices.front();
  board.notices.pop_front();
  if (noticePanel) {
    noticePanel->SetActive(true);
    const float z = noticePanel->transform()->localPosition().z;
    noticePanel->transform()->SetLocalPosition({kNoticePosition.x, kNoticePosition.y, z});
  }
  const BoardEntry* entry = board.FindEntry(notice.entryId);
  const std::shared_ptr<const EntryLevelRow> row = board.GetEntryRow(notice.entryId);
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  const std::string name = entry != nullptr ? texts.GetTextByKey(entry->name) : std::string();
  if (noticeTitleLabel) noticeTitleLabel->SetText(name);
  if (noticeCountLabel) noticeCountLabel->SetText(SafeFormat::Format(Text(kNoticeCountText), notice.count));
  if (noticeOkButton) {
    // Without this the handlers would pile up with each notice, and a second OnNoticeOk on the
    // same click would close the notice the first had just opened.
    noticeOkButton->RemoveAllListeners(UiEventKind::Click);
    noticeOkButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryBoardWindow::OnNoticeOk));
  }
  // Without its level row a notice shows its commanders and no empty slot.
  const size_t slots = notice.singleSlot ? 1 : (row != nullptr ? static_cast<size_t>(std::max(0, row->column15)) : 0);
  CommanderGrowthModel& growth = CommanderGrowthModel::Instance();
  ResourceLoader& icons = ResourceLoader::Instance();
  for (size_t i = 0; i < noticeSlotObjects.size(); ++i) {
    engine::GameObject* slot = noticeSlotObjects[i].Get();
    Label2D* value = At(noticeSlotValueLabels, i);
    engine::GameObject* growthMark = At(noticeSlotGrowthMarks, i);
    engine::GameObject* maxMark = At(noticeSlotMaxMarks, i);
    if (growthMark != nullptr) growthMark->SetActive(false);
    if (maxMark != nullptr) maxMark->SetActive(false);
    if (value != nullptr) value->SetVisible(false);
    Label2D* picture = At(noticeSlotPictures, i);
    Label2D* rank = At(noticeSlotRankIcons, i);
    if (rank != nullptr) rank->SetVisible(false);
    // With 3 commanders and a column15 of 5, slots 0 to 2 are filled, 3 and 4 show the empty
    // picture and the rest are hidden.
    const bool filled = i < notice.commanders.size() && (!notice.singleSlot || i == 0);
    if (!filled) {
      if (slot != nullptr) slot->SetActive(i < slots);
      // An empty slot never keeps the picture of an earlier notice.
      if (picture != nullptr && i < slots) {
        picture->SetVisible(true);
        picture->SetTexture(icons.LoadPictureIcon(kEmptySlotPicture));
      }
      continue;
    }
    const int32_t commander = notice.commanders[i][0];
    const int32_t points = notice.commanders[i][1];
    // A commander without a gain record shows a gain of 0.
    int32_t gained = 0;
    for (const auto& gain : notice.gains) {
      if (gain[0] == commander) {
        gained = gain[1];
        break;
      }
    }
    if (slot != nullptr) slot->SetActive(true);
    const auto record = ProgressRecordManager::Instance().FindRecord(commander);
    if (picture != nullptr) {
      picture->SetVisible(true);
      const std::shared_ptr<engine::Texture> image = record != nullptr ? record->LoadVariantImage() : nullptr;
      picture->SetTexture(image != nullptr ? image : icons.LoadPictureIcon(kEmptySlotPicture));
    }
    if (rank != nullptr && record != nullptr) {
      rank->SetVisible(true);
      rank->SetTexture(icons.LoadNumberedIcon(record->GetCounterB()));
    }
    if (value != nullptr) {
      value->SetVisible(true);
      value->SetText(SafeFormat::Format(Text(kNoticeGainText), gained));
    }
    const bool maxed = growth.IsGrowthMaxed(commander, points);
    if (maxMark != nullptr && maxed) maxMark->SetActive(true);
    if (growthMark != nullptr && !maxed && growth.WillStageChange(commander, points, gained)) growthMark->SetActive(true);
    if (record != nullptr) record->SetCounterA(points);
  }
  if (noticeResultLabel) {
    // Whether the entry is held is read from the board now, not from the notice, so the text
    // follows an owner change since it was queued.
    const bool held = entry != nullptr && entry->ownerSlot >= 0;
    if (!held) {
      noticeResultLabel->SetText(Text(notice.singleSlot ? kNoticeSingleFreeText : kNoticeFreeText));
    } else {
      noticeResultLabel->SetText(
          SafeFormat::Format2(Text(notice.singleSlot ? kNoticeSingleHeldText : kNoticeHeldText), name, notice.otherName));
    }
  }
  return true;
}

void EntryBoardWindow::OnNoticeOk(const UiEvent&) {
  // The panel must be hidden first, since ShowNextNotice refuses to run while it is active.
  if (noticePanel) noticePanel->SetActive(false);
  ShowNextNotice();
}

}  // namespace game
