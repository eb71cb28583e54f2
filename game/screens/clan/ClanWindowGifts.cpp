// The clan window's gift page (page 9): the gifts the server holds for the
// player, claimed free until their deadline, then bought for premium or
// discarded; the claim reply's rewards and wallet; the waiting-gift badge.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiLobby.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/models/StateFlowMachine.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// One row is 1000 by 80, and the list's view is four rows high, 320 in all; further gifts are
// reached by scrolling.
constexpr engine::Vector2 kRowSize = {1000, 80};
// Each row button carries its gift's id under this key. FillGiftList stores it and TakeCurrentGift
// reads it back as int32_t, so both sides have to agree on key and type.
constexpr std::string_view kGiftKey = "clan_gift";
constexpr int32_t kClaimSound = 123;
// Analytics names and the badge text (ours to choose).
constexpr std::string_view kClaimEvent = "clan_gift_claimed";
constexpr std::string_view kTierProperty = "tier";
constexpr std::string_view kGiftIdProperty = "gift_id";
constexpr std::string_view kGiftValueProperty = "gift_value";
constexpr std::string_view kBadgeText = "!";

struct PriceTier {
  float price;
  int32_t tier;
};
// Exact single-precision prices of the store offers; any other is tier 1.
constexpr PriceTier kPriceTiers[] = {{1.99f, 1},  {4.99f, 1},   {9.99f, 1},   {19.99f, 2},
                                     {49.99f, 3}, {99.99f, 4}, {149.99f, 4}, {199.99f, 4}};
// Indexed with tier - 1, so it needs an icon for each tier that GiftPriceTier can return. A tier 5
// in the price table would read past the end of these four.
constexpr std::array<std::string_view, 4> kTierIcons = {"gift_tier1", "gift_tier2", "gift_tier3", "gift_tier4"};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// The deadline arrives as text in seconds. Text that does not parse counts as 0, which lies far in
// the past, so such a gift is treated as expired. With a deadline of 1000 and a clock at 940 the
// result is 60.
int64_t SecondsLeft(const ClanTimedEntry& gift) {
  int64_t deadline = 0;
  if (!engine::TryParseInt64(gift.endTime, deadline)) deadline = 0;
  return deadline - GameClock::NowSeconds();
}

// FillGiftList finds the parts through the kGift... constants, so the order in which they are
// added here must agree with those. Claim and Buy share one place in the row, which works because
// a filled row shows only one of them.
engine::GameObject* BuildGiftRow(engine::Transform* parent) {
  PrefabBuilder b("GiftRow", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  cell->parts.emplace_back(b.Image("Icon", {40, -40}, {64, 64})->gameObject());
  cell->parts.emplace_back(b.Label("Label", {300, -25}, {400, 30})->gameObject());
  cell->parts.emplace_back(b.Label("Time", {300, -55}, {400, 26})->gameObject());
  cell->parts.emplace_back(b.Button("Claim", {700, -40}, {140, 50}).TextKey("clan_gift_claim")->gameObject());
  // Buy gets no text key because its caption is the gift's own price, set when the row is filled.
  cell->parts.emplace_back(b.Button("Buy", {700, -40}, {140, 50})->gameObject());
  cell->parts.emplace_back(b.Button("Discard", {860, -40}, {140, 50}).TextKey("clan_gift_discard")->gameObject());
  return b.root();
}

}  // namespace

// Comparing floats with == works here because the table holds the same single-precision values as
// the offers: 19.99f gives 2, while 20.0f matches nothing and gives 1. The result stays within 1
// to 4, which the icon lookup relies on.
int32_t ClanWindow::GiftPriceTier(float price) {
  for (const PriceTier& t : kPriceTiers) {
    if (t.price == price) return t.tier;
  }
  return 1;
}

// The deadline second itself already counts as expired: with 1 second left a gift is still free,
// with 0 it is not.
bool ClanWindow::IsGiftExpired(const ClanTimedEntry& gift) { return SecondsLeft(gift) < 1; }

void ClanWindow::BuildGiftPage(PrefabBuilder& b, ClanWindow* w) {
  // The row prefab is registered under a fixed path shared by all clan windows, so a window built
  // later finds it there and skips the step.
  if (!engine::Prefabs::Contains(kGiftRowPath)) engine::Prefabs::Register(std::string(kGiftRowPath), &BuildGiftRow);
  b.List("Gifts", {-500, 120}, {kRowSize.x, kRowSize.y * 4},
         {.viewSize = {kRowSize.x, kRowSize.y * 4}, .cellSize = kRowSize, .cellPrefab = std::string(kGiftRowPath)})
      .Bind(w->giftList);
}

// ---- the list ----

void ClanWindow::FillGiftList() {
  // Rebuilds all rows from the model, so that row i shows gift i. UpdateGiftTimers counts on that
  // match, and for this reason the code that removes a gift fills the list again afterwards.
  ListView2D* list = giftList.Get();
  if (list == nullptr) return;
  const std::vector<ClanTimedEntry>& gifts = ClanModel::Instance().timedEntries;
  list->SetVisible(true);
  list->Clear();
  if (!gifts.empty()) list->AddItems(static_cast<int32_t>(gifts.size()));
  // Pairs each button part with its handler, so the three buttons of a row are set up by one loop.
  const std::pair<size_t, void (ClanWindow::*)(const UiEvent&)> actions[] = {
      {kGiftClaim, &ClanWindow::OnGiftClaimClick},
      {kGiftBuy, &ClanWindow::OnGiftBuyClick},
      {kGiftDiscard, &ClanWindow::OnGiftDiscardClick}};
  for (size_t i = 0; i < gifts.size(); ++i) {
    const ClanTimedEntry& gift = gifts[i];
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr) continue;
    if (auto* icon = CellPart<Label2D>(cell, kGiftIcon)) {
      icon->SetTexture(ResourceLoader::Instance().LoadCategory14Icon(
          kTierIcons[static_cast<size_t>(GiftPriceTier(gift.ratio) - 1)]));
    }
    if (auto* label = CellPart<Label2D>(cell, kGiftLabel)) {
      // The nickname is escaped before it goes into the text, so colour tags inside a name cannot
      // restyle the row.
      label->SetText(SafeFormat::Format(Text(kGiftLabelText), EscapeColourTags(gift.nickname)));
    }
    auto* time = CellPart<Label2D>(cell, kGiftTime);
    if (time != nullptr) time->SetText(SafeFormat::Format(Text(kGiftTimeText), GiftTimeLeft(gift)));
    for (const auto& [part, action] : actions) {
      auto* button = CellPart<Button2D>(cell, part);
      if (button == nullptr) continue;
      button->index = static_cast<int32_t>(i);
      button->SetSelectable(false);
      const UiEventHandler handler = UiEventHandler::Bind(this, action);
      BindClick(button, handler);
      // The id, not the row number, tells the handlers which gift was tapped, since row numbers
      // shift when a gift is removed.
      button->SetData(kGiftKey, gift.id);
      if (part == kGiftBuy) button->SetText(std::to_string(gift.premiumPrice));
    }
    const bool expired = IsGiftExpired(gift);
    // Replaces the remaining time written above, which would be zero or negative for an expired
    // gift.
    if (expired && time != nullptr) time->SetText(Text(kExpiredGiftText));
    // Before the deadline a row offers Claim alone; afterwards Buy and Discard take its place.
    if (auto* claim = CellPart<Button2D>(cell, kGiftClaim)) claim->SetVisible(!expired);
    if (auto* buy = CellPart<Button2D>(cell, kGiftBuy)) buy->SetVisible(expired);
    if (auto* discard = CellPart<Button2D>(cell, kGiftDiscard)) discard->SetVisible(expired);
  }
}

std::string ClanWindow::GiftTimeLeft(const ClanTimedEntry& gift) {
  // The formatter takes 32 bits, and a plain cast of a larger value could change its sign. With
  // the clamp, 3000000000 seconds left become 2147483647.
  const int64_t left = std::clamp<int64_t>(SecondsLeft(gift), INT32_MIN, INT32_MAX);
  return DurationFormatter::Format(static_cast<int32_t>(left));
}

// ---- row actions ----

bool ClanWindow::TakeCurrentGift(const UiEvent& event) {
  // Looks the tapped gift up again by its id. The result is false when the button carries no id or
  // the gift has left the model since the row was filled, and each row handler then stops without
  // sending anything.
  const auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr || !button->HasData(kGiftKey)) return false;
  const int32_t id = button->GetData<int32_t>(kGiftKey);
  for (const ClanTimedEntry& gift : ClanModel::Instance().timedEntries) {
    if (gift.id != id) continue;
    // A copy, not a pointer into the list: the confirmation handlers read it only after the player
    // answers the box, and the list may have changed by then.
    currentGift = gift;
    return true;
  }
  return false;
}

void ClanWindow::OnGiftClaimClick(const UiEvent& event) {
  if (!TakeCurrentGift(event)) return;
  // One request serves all three actions: claiming sends price 0 and flag 0, buying sends the
  // price, and discarding sends price 0 and flag 1. The row stays in place here and goes when
  // OnGiftClaimed runs.
  ServerApi::ClaimClanGift(currentGift.id, 0, 0);
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kClaimSound);
}

void ClanWindow::OnGiftBuyClick(const UiEvent& event) {
  if (!TakeCurrentGift(event)) return;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The premium check comes before the question, so the player is asked to confirm only when it
  // passes. Nothing is sent until ConfirmGiftBuy.
  if (scene == nullptr || !scene->CheckPremiumAmount(currentGift.premiumPrice, this)) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kGiftBuyTitle),
                                          SafeFormat::Format(Text(kGiftBuyText), currentGift.premiumPrice),
                                          UiEventHandler::Bind(this, &ClanWindow::Run<&ClanWindow::ConfirmGiftBuy>));
}

void ClanWindow::ConfirmGiftBuy() {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kClaimSound);
  SendGiftBuy();
}

void ClanWindow::SendGiftBuy() { ServerApi::ClaimClanGift(currentGift.id, currentGift.premiumPrice, 0); }

void ClanWindow::OnGiftDiscardClick(const UiEvent& event) {
  if (!TakeCurrentGift(event)) return;
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kGiftDiscardTitle, kGiftDiscardText,
                                              UiEventHandler::Bind(this, &ClanWindow::Run<&ClanWindow::ConfirmGiftDiscard>));
}

void ClanWindow::ConfirmGiftDiscard() {
  // The gift leaves the model at once, without waiting for the reply. currentGift is a separate
  // copy, so its id is still there for the request on the next line.
  RemoveGift(currentGift.id);
  ServerApi::ClaimClanGift(currentGift.id, 0, 1);
  FillGiftList();
  UpdateGiftBadge();
}

// Erasing moves the later gifts down by one, so rows already on screen no longer match until
// FillGiftList runs. An unknown id changes nothing and returns false.
bool ClanWindow::RemoveGift(int32_t giftId) {
  auto& gifts = ClanModel::Instance().timedEntries;
  const auto it = std::find_if(gifts.begin(), gifts.end(), [giftId](const ClanTimedEntry& g) { return g.id == giftId; });
  if (it == gifts.end()) return false;
  gifts.erase(it);
  return true;
}

void ClanWindow::RemoveCurrentGift() {
  RemoveGift(currentGift.id);
  FillGiftList();
}

// ---- the claim reply ----

void ClanWindow::OnGiftClaimed(int32_t giftId) {
  ClanModel& clan = ClanModel::Instance();
  // The gift the reply answers, which need not be the last one tapped.
  ClanTimedEntry answered = currentGift;
  // The search has to run before RemoveGift below, because the analytics event at the end still
  // needs the gift's price and value. If the id is no longer in the list, the last tapped gift's
  // data stands in, under the id from the reply.
  for (const ClanTimedEntry& gift : clan.timedEntries) {
    if (gift.id == giftId) answered = gift;
  }
  answered.id = giftId;
  RemoveGift(giftId);
  FillGiftList();
  UpdateGiftBadge();
  keyedListsOnClose = true;

  const RewardBundle& result = clan.clanExtraRecord;
  RewardBatch batch{.batchCode = 0, .rewards = {}, .batchMode = 1};
  for (const RewardItemAmount& item : result.items) {
    batch.rewards.push_back(RewardEntry{.Key = std::to_string(item.itemId), .Count = item.amount});
  }
  StateFlowMachine& flow = StateFlowMachine::Instance();
  // The rewards go in first, as the summary call itself is not handed any.
  flow.SetPendingRewards(std::move(batch));
  flow.ShowRewardSummary(false, 0);

  // The amounts are new totals, not gains, so they replace the wallet's values. The two point
  // counters are set only when they differ: a reply of 40 against a stored 40 makes no call.
  MainSceneController::SetResources(result.amounts[0], result.amounts[1], result.amounts[2], result.amounts[3]);
  if (result.amounts[kCappedPointsAmount] != PlayerData::GetCappedPoints()) {
    MainSceneController::SetCappedPoints(result.amounts[kCappedPointsAmount]);
  }
  if (result.amounts[kCounterPointsAmount] != PlayerData::GetCounterPoints()) {
    MainSceneController::SetCounterPoints(result.amounts[kCounterPointsAmount]);
  }

  auto& reported = clan.timedEntryIds;
  // Ids already reported are remembered in the model, so a repeated reply for the same gift sends
  // no second event. The check stands last because the return skips only the tracking; list,
  // rewards and wallet are handled by then.
  if (std::find(reported.begin(), reported.end(), giftId) != reported.end()) return;
  AnalyticsBridge::TrackCustomEvent(kClaimEvent, {{std::string(kTierProperty), std::to_string(GiftPriceTier(answered.ratio))},
                                                  {std::string(kGiftIdProperty), std::to_string(giftId)},
                                                  {std::string(kGiftValueProperty), std::to_string(answered.thirdValue)}});
  reported.push_back(giftId);
}

// ---- badge, tab caption and row timers ----

void ClanWindow::UpdateGiftBadge() {
  Label2D* badge = giftBadge.Get();
  if (badge == nullptr) return;
  // Hidden first, then shown again at the first gift that is still free to claim. With an empty
  // list, or only expired gifts, it stays hidden.
  badge->SetVisible(false);
  for (const ClanTimedEntry& gift : ClanModel::Instance().timedEntries) {
    if (IsGiftExpired(gift)) continue;
    badge->SetVisible(true);
    badge->SetText(kBadgeText);
    return;
  }
}

void ClanWindow::UpdateGiftTabLabel() {
  Button2D* tab = tabSlots[3].Get();
  if (tab == nullptr || !tab->IsVisible()) return;
  // The count includes expired gifts, unlike the badge: with three gifts that have all expired the
  // caption still counts 3 while no badge shows.
  tab->SetText(SafeFormat::Format2(Text(kGiftTabText), static_cast<int32_t>(ClanModel::Instance().timedEntries.size()),
                                  giftListLimit));
}

// Rewrites only the time labels and leaves the rows and their handlers in place, which is lighter
// than filling the list again. It reads row i as gift i, so it depends on FillGiftList having run
// since the last change to the gifts.
void ClanWindow::UpdateGiftTimers() {
  ListView2D* list = giftList.Get();
  if (list == nullptr) return;
  const std::vector<ClanTimedEntry>& gifts = ClanModel::Instance().timedEntries;
  for (size_t i = 0; i < gifts.size(); ++i) {
    auto* time = CellPart<Label2D>(list->GetItem(static_cast<int32_t>(i)), kGiftTime);
    if (time == nullptr) continue;
    time->SetText(IsGiftExpired(gifts[i]) ? Text(kExpiredGiftText)
                                          : SafeFormat::Format(Text(kGiftTimeText), GiftTimeLeft(gifts[i])));
  }
}

}  // namespace game
