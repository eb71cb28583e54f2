// The effect offers of tab 5: two groups of timed boosts sold for premium,
// each locked as a whole for a while after a purchase, and the
// confirmations that buy them.

#include <charconv>
#include <string>

#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiStore.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/TutorialManager.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"

namespace game {

namespace {

// Fills the shared item list with two groups of timed boosts and carries out a purchase once the
// player confirms it. Both builders pass their rows through the same cell filler and number the
// buy buttons from tab5FirstCount, so whichever group is built second needs that field set to the
// first group's size beforehand. FindEffectOffer turns a position across both groups back into a
// group and a row, with tab5Order deciding which group leads. The confirmation handlers take the
// choice from purchase, pay, extend the boost and store a lock time, which the next build compares
// with the clock.
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A part the cell does not have is passed over, so the filler can list part numbers without
// checking each one.
void ShowPart(const ItemCell2D& cell, int32_t index, bool visible) {
  if (Element2D* e = cell.GetElement(index)) e->SetVisible(visible);
}

void SetText(const ItemCell2D& cell, int32_t index, const std::string& text) {
  if (auto* l = cell.GetElementAs<Label2D>(index)) l->SetText(text);
}

// The float's default text form: no trailing zeros, no point for whole days.
std::string DaysText(float days) {
  char buffer[32];
  // Without a format argument to_chars writes the shortest text that reads back as the same float,
  // so 1.5 stays "1.5" where std::to_string would give "1.500000". It adds no terminating zero,
  // hence the string built from the two pointers.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, days).ptr;
  return std::string(buffer, end);
}

// One cell of either group: icon, name, price, duration text and the lock.
template <class Row>
void FillOfferCell(ItemCell2D& cell, const Row& row, int32_t index, const std::string& duration, bool locked) {
  cell.EnableTouch();
  ShowPart(cell, 36, false);
  ShowPart(cell, 37, true);
  ShowPart(cell, 38, false);
  if (auto* marker = cell.GetChildComponent<Element2D>(HubScreen::kMarkerChild)) marker->SetVisible(false);
  for (int32_t hidden : {0, 34, 2, 3, 5, 6, 8, 21, 10, 11}) ShowPart(cell, hidden, false);
  ShowPart(cell, 12, true);
  for (int32_t hidden : {14, 26, 25, 35}) ShowPart(cell, hidden, false);
  SetText(cell, 13, DeviceUtil::FormatCount(row.amount));
  ShowPart(cell, 17, false);
  // The index is the cell's place in the whole tab, not in its group: with tab5FirstCount at 3,
  // the second group's first button gets 3.
  if (Element2D* button = cell.GetElement(16)) button->index = index;
  if (auto* icon = cell.GetElementAs<Label2D>(18)) {
    // An entry without a picture of its own shows the item's pictogram.
    IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory7Icon(row.iconName), Icon::Item);
  }
  SetText(cell, 19, row.GetName());
  ShowPart(cell, 20, false);
  SetText(cell, 23, duration);
  ShowPart(cell, 24, false);
  ShowPart(cell, 26, false);
  ShowPart(cell, 27, locked);
  ShowPart(cell, 28, false);
  if (locked) cell.Disable();
}

ItemCell2D* AppendCell(ListView2D& list) {
  // The result is null when the list made nothing or made something other than an ItemCell2D; both
  // builders skip such a row.
  const std::vector<Element2D*> made = list.AddItems(1);
  return made.empty() ? nullptr : dynamic_cast<ItemCell2D*>(made.front());
}

void PlaySound(int32_t id) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(id);
}

void TrackBoost(int32_t offerId, int32_t price) {
  AnalyticsBridge::TrackEvent(HubScreen::kBoostEvent, std::string(HubScreen::kAnalyticsLabelPrefix) + std::to_string(offerId),
                              HubScreen::kAnalyticsCategory, price, {});
}

}  // namespace

void HubScreen::BuildEffectOfferListA() {
  const auto table = GameDataRegistry::Instance().GetTimedEffectTable();
  ListView2D* list = itemList.Get();
  if (!table || table->rows().empty() || list == nullptr) return;
  // Read once before the loop so that all rows agree. The comparison is strict, so the group opens
  // in the very second the lock time names.
  const bool locked = GameClock::NowSeconds() < PlayerData::effectOfferLockUntil;
  const int32_t step = TutorialManager::Instance().GetStep();
  int32_t k = 0;
  for (const auto& [id, row] : table->rows()) {
    ItemCell2D* cell = AppendCell(*list);
    // Skipping without advancing k keeps the button numbers free of gaps.
    if (cell == nullptr) continue;
    // The text shows durationDays, which OnBoostAConfirmed turns into the group's lock; how long
    // the boost itself runs comes from column4.
    std::string duration = Text(kDurationText) + std::string(kDurationSeparator);
    if (row->id == kHoursOfferId) {
      // One offer is shown in hours: 1.5 days become 36. The cast drops any part of an hour.
      duration += std::to_string(static_cast<int32_t>(row->durationDays * 24.0f)) + Text(DurationFormatter::kHourWord);
    } else {
      duration += DaysText(row->durationDays) + Text(DurationFormatter::kDayWord);
    }
    FillOfferCell(*cell, *row, tab5FirstCount + k, duration, locked);
    WireEntryButton(*cell, tab5FirstCount + k);
    // While the tutorial is between its first and its last step the cells also stop taking
    // touches, which a plain lock leaves on.
    if (step >= 1 && step < kTutorialDoneStep) {
      cell->Disable();
      cell->DisableTouch();
    }
    ++k;
  }
  ShowDetail(0);
}

void HubScreen::BuildEffectOfferListB() {
  const auto table = GameDataRegistry::Instance().GetTimedPackTable();
  ListView2D* list = itemList.Get();
  if (!table || table->rows().empty() || list == nullptr) return;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without loaded constants the gate falls back to the value a default-built GameConstants
  // carries.
  const int32_t minLevel = constants != nullptr ? constants->RankGate : GameConstants().RankGate;
  // Any one of three reasons locks the whole group: a main building value under the gate, a
  // running lock from an earlier purchase, or too few rank points.
  const bool locked = PlayerProfile::Instance().GetValue(kMainBuildingValue) < minLevel ||
                      GameClock::NowSeconds() < PlayerData::rankedEffectOfferLockUntil ||
                      RankModel::Instance().Points < kRankedMinRankPoints;
  int32_t k = 0;
  for (const auto& [id, row] : table->rows()) {
    ItemCell2D* cell = AppendCell(*list);
    if (cell == nullptr) continue;
    const std::string duration = Text(kDurationText) + std::string(kDurationSeparator) +
                                 std::to_string(row->durationDays) + Text(DurationFormatter::kDayWord);
    FillOfferCell(*cell, *row, tab5FirstCount + k, duration, locked);
    WireEntryButton(*cell, tab5FirstCount + k);
    ++k;
  }
  ShowDetail(0);
}

// Treats both groups as one run. With 3 rows in the first group, 2 in the second and tab5Order 1,
// position 1 is row 1 of the second group and position 3 is row 1 of the first. A missing table
// counts as empty, and the two outputs are written only when the result is true.
bool HubScreen::FindEffectOffer(int32_t position, bool& secondGroup, int32_t& index) const {
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const auto first = registry.GetTimedEffectTable();
  const auto second = registry.GetTimedPackTable();
  const int32_t firstCount = first ? static_cast<int32_t>(first->rows().size()) : 0;
  const int32_t secondCount = second ? static_cast<int32_t>(second->rows().size()) : 0;
  const bool secondLeads = tab5Order == 1;
  const int32_t leading = secondLeads ? secondCount : firstCount;
  const int32_t following = secondLeads ? firstCount : secondCount;
  if (position < 0 || position >= leading + following) return false;
  const bool inLeading = position < leading;
  // True in two cases: the position is in the leading part and the second group leads, or it is in
  // the following part and the first group leads.
  secondGroup = inLeading == secondLeads;
  index = inLeading ? position : position - leading;
  return true;
}

void HubScreen::OnBoostAConfirmed(const UiEvent&) {
  if (!PayPremium(purchase.boostPrice)) return;
  RefreshCounters();
  const auto table = GameDataRegistry::Instance().GetTimedEffectTable();
  const auto row = table ? table->Find(purchase.boostKey) : nullptr;
  if (row != nullptr) {
    const int64_t day = GameClock::SecondsPerDay();
    // The multiplication happens in float before the cast so that part days survive: 0.5 days give
    // 43200 seconds, where casting first would give 0.
    PlayerData::ExtendBoostA(static_cast<int64_t>(row->column4 * static_cast<float>(day)));
    PlayerData::effectOfferLockUntil =
        GameClock::NowSeconds() + static_cast<int64_t>(row->durationDays * static_cast<float>(day));
  }
  ServerApi::BuyTimedBoost(purchase.boostKey);
  TrackBoost(purchase.offerId, purchase.boostPrice);
  PlaySound(kBoostSound);
  // Comes after the lock time is stored, so that the rebuilt cells already show the lock.
  RebuildAfterPurchase();
}

void HubScreen::OnBoostBConfirmed(const UiEvent&) {
  const auto table = GameDataRegistry::Instance().GetTimedPackTable();
  const auto row = table ? table->Find(purchase.boostKey) : nullptr;
  // The price is in the row, so the row has to be found before anything can be paid.
  if (row == nullptr) return;
  if (!PayPremium(row->amount)) return;
  RefreshCounters();
  const int64_t day = GameClock::SecondsPerDay();
  // This group counts in whole days, so casting first loses nothing, and the product is formed in
  // 64 bits: 7 days give 604800 seconds.
  PlayerData::ExtendBoostB(static_cast<int64_t>(row->column4) * day);
  PlayerData::rankedEffectOfferLockUntil = GameClock::NowSeconds() + static_cast<int64_t>(row->durationDays) * day;
  ServerApi::ReportTimedPassPurchase(purchase.boostKey);
  PlaySound(kBoostSound);
  RefreshTabContent();
  TrackBoost(purchase.offerId, row->amount);
  RestoreScroll();
}

}  // namespace game
