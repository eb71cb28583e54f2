// The overview's clan panels (name, emblem, stars and bar, attacks, score,
// bonus percentages), the outcome once the battle phase is over, the
// player's rewards (the outcome's main amount and the five amounts scaled by
// its percentage) and their claim.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/api/ServerApiBoard.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

constexpr std::string_view kSeparator = "/";
constexpr std::string_view kPercentSuffix = "%";
constexpr std::string_view kNotParticipantText = "-";
// The main amount before the final display; it also names its icon.
constexpr std::string_view kMainAmountText = "0";
constexpr std::string_view kBonusIconA = "war_bonus_a";
constexpr std::string_view kBonusIconB = "war_bonus_b";
constexpr std::string_view kHeaderIcon = "war_header";
constexpr std::string_view kBonusAreaIcon = "war_bonus_area";
// The icons of amounts 2, 3, 4, 6 and 5, in the order the labels copy them.
constexpr std::array<std::string_view, 5> kAmountIcons = {"res_1", "res_2", "res_3", "counter_points",
                                                          "capped_points"};
constexpr int32_t kClaimSound = 107;
constexpr int32_t kRewardSound = 88;
constexpr int32_t kLeaderRank = 1;
constexpr std::string_view kWarIdSeparator = "_";
// Analytics names of the claim.
constexpr std::string_view kAmountCategory = "clan_war";
constexpr std::string_view kAmountLabel = "reward";
// Indexed by amount number minus one: entry 4 is amount 5 (cappedPoints) and entry 5 is amount 6
// (counterPoints). The order must match AmountOf, not kAmountIcons, which has these two swapped.
constexpr std::array<std::string_view, 6> kAmountEvents = {"war_reward_premium", "war_reward_res1",
                                                           "war_reward_res2",    "war_reward_res3",
                                                           "war_reward_capped",  "war_reward_counter"};
constexpr std::string_view kSummaryEvent = "clan_war_summary";

// Elements the window does not hold are skipped, so callers can pass any reference without testing
// it first.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string Joined(int32_t a, int32_t b) { return std::to_string(a) + std::string(kSeparator) + std::to_string(b); }

// Rounds up, so a fraction counts in the player's favour: 50 percent of 25 is 12.5 and gives 13,
// while 50 percent of 0 stays 0. The product is formed before the division, in float, so the
// fraction survives until ceil.
int32_t ScaledUp(int32_t percent, int32_t amount) {
  return static_cast<int32_t>(std::ceil(static_cast<float>(percent) * static_cast<float>(amount) / 100.0f));
}

// The amounts of a record by number, 1 to 6.
int32_t& AmountOf(ClanWarRecord& r, int32_t n) {
  // Returns a reference, so the same call serves for reading and for writing an amount. A number
  // outside 1 to 5 lands on counterPoints, so callers must keep to 1 to 6.
  switch (n) {
    case 1: return r.premiumAmount;
    case 2: return r.walletAmount1;
    case 3: return r.walletAmount2;
    case 4: return r.walletAmount3;
    case 5: return r.cappedPoints;
    default: return r.counterPoints;
  }
}

// The amounts 2, 3, 4, 6 and 5 in the order the rewards are scaled and the
// icon labels copy them, with the amount label of each (index into 2..6).
constexpr std::array<int32_t, 5> kScaledOrder = {2, 3, 4, 6, 5};

}  // namespace

// Fills one clan panel. Both sides share this code, and own matters solely for the order of the
// two bonus slots.
void MatchResultWindow::ShowSummary(ClanPanel& panel, const ClanWarSideSummary& s, bool own) {
  SetText(panel.name, s.clanName);
  if (panel.emblem) panel.emblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(s.emblem)));
  SetText(panel.stars, Joined(s.stars, s.maxStars));
  // A clan without participants has an empty bar.
  if (panel.starsBar) {
    // The share is computed in float, since integer division would give 0 for anything below a
    // full bar: 15 of 45 stars gives about 0.33.
    panel.starsBar->SetValue(s.maxStars != 0 ? static_cast<float>(s.stars) / static_cast<float>(s.maxStars) : 0.0f);
  }
  // Shows the attacks still left, not those used: 12 used out of 30 reads "18/30".
  SetText(panel.attacks, Joined(s.maxAttacks - s.attacksUsed, s.maxAttacks));
  SetText(panel.score, std::to_string(s.tieBreakValue));
  // The bonus part needs both slots. Without them the name, emblem, stars, attacks and score above
  // are already set.
  if (!panel.bonus1 || !panel.bonus2) return;
  // Both slots are hidden first, because the branches below show just the slots they fill.
  // Otherwise a bonus that has dropped to 0 would keep its old percentage on screen.
  panel.bonus1->SetVisible(false);
  panel.bonus2->SetVisible(false);
  ResourceLoader& resources = ResourceLoader::Instance();
  const auto iconA = resources.LoadCategory27Icon(kBonusIconA);
  const auto iconB = resources.LoadCategory27Icon(kBonusIconB);
  const int32_t b1 = s.sideValueA;
  const int32_t b2 = s.sideValueB;
  const auto fill = [](Label2D& slot, const std::shared_ptr<engine::Texture>& icon, int32_t value) {
    slot.SetTexture(icon);
    slot.SetText(std::to_string(value) + std::string(kPercentSuffix));
    slot.SetVisible(true);
  };
  // With 10 and 5, the opposing panel shows 10 then 5 in slots 1 and 2, and the own panel shows
  // them in slots 2 and 1.
  if (b1 > 0 && b2 > 0) {
    // The own panel puts the first bonus in its second slot.
    fill(own ? *panel.bonus2 : *panel.bonus1, iconA, b1);
    fill(own ? *panel.bonus1 : *panel.bonus2, iconB, b2);
  } else if (b1 > 0 && b2 == 0) {
    fill(*panel.bonus1, iconA, b1);
  } else if (b1 == 0 && b2 > 0) {
    fill(*panel.bonus1, iconB, b2);
  }
}

void MatchResultWindow::ShowOwnSummary(const ClanWarSideSummary& summary) {
  SetShown(ownAttacksLeft, true);
  const auto& self = ClanWarModel::Instance().GetOwnParticipant();
  if (ownAttacksLeft) {
    // Counts down the player's own attacks, apart from the clan total on the panel. A player who
    // is not in the war has no participant record and gets the dash.
    ownAttacksLeft->SetText(self ? Joined(kAttacksPerParticipant - self->attacksUsed, kAttacksPerParticipant)
                                 : std::string(kNotParticipantText));
  }
  ShowSummary(ownPanel, summary, true);
}

void MatchResultWindow::ShowOpponentSummary(const ClanWarSideSummary& summary) {
  ShowSummary(opposingPanel, summary, false);
}

void MatchResultWindow::RefreshRewards(bool final) {
  // Shows the stored record again, for instance after the outcome changed. Nothing happens until a
  // record has been set.
  if (warRecord) ShowRewards(warRecord, final);
}

// Takes the pointer by value because callers pass warRecord itself: the copy keeps the record
// alive while it is moved back into the member. The record is shared, not cloned, so the premium
// amount written below is seen by each holder of it.
void MatchResultWindow::ShowRewards(std::shared_ptr<ClanWarRecord> r, bool final) {
  warRecord = std::move(r);
  for (size_t i : {1u, 3u, 2u, 0u}) SetShown(resultAreas[i], true);
  if (warRecord) {
    // The scaled amounts go into a new record and warRecord's amounts 2 to 6 stay raw.
    // UpdateResultCountdown calls this method again and again, and scaling in place would compound
    // the percentage with each call.
    scaledRecord = std::make_shared<ClanWarRecord>();
    // Must run before outcomeRow is tested, because the lookup also stores the row that belongs to
    // the outcome it returns.
    const auto outcome = static_cast<WarOutcome>(LookupOutcomeReward());
    const float phase2 = phase2Time;
    // Scaling waits until phase 2 has run out and a row exists for the outcome. With value1 at 50,
    // a raw amount of 25 shows as 13. Before that the raw amounts are shown and scaledRecord keeps
    // the values it was constructed with.
    if (phase2 <= 0.0f && outcomeRow) {
      for (int32_t n : kScaledOrder) {
        AmountOf(*scaledRecord, n) = ScaledUp(outcomeRow->value1, AmountOf(*warRecord, n));
        // Amounts 2 to 6 sit at label indexes 0 to 4, hence n - 2. The order of scaling does not
        // change which label an amount goes to.
        SetText(amountLabels[static_cast<size_t>(n - 2)], std::to_string(AmountOf(*scaledRecord, n)));
      }
    } else {
      for (int32_t n = 2; n <= 6; ++n) {
        SetText(amountLabels[static_cast<size_t>(n - 2)], std::to_string(AmountOf(*warRecord, n)));
      }
    }
    if (mainAmountLabel) {
      // Both conditions are needed: the caller must ask for the final display and the battle phase
      // must be over. Until then the main amount reads "0" and the banners are left alone.
      if (final && phase2 <= 0.0f) {
        for (const auto* label : {&ownPanel.scoreCaption, &ownPanel.score, &opposingPanel.scoreCaption,
                                  &opposingPanel.score}) {
          SetShown(*label, true);
        }
        for (const auto* label : {&ownPanel.bonus1, &ownPanel.bonus2, &opposingPanel.bonus1, &opposingPanel.bonus2}) {
          SetShown(*label, false);
        }
        // The main amount comes straight from the outcome row and is not scaled by a percentage.
        // Writing it into warRecord matters to UpdateResultCountdown, which tests that record to
        // decide whether there is anything to claim.
        if (outcomeRow) warRecord->premiumAmount = outcomeRow->value2;
        // Has to follow the assignment from the row, or the row's amount would overwrite the zero
        // of a player who took no part.
        if (notParticipant) warRecord->premiumAmount = 0;
        // ClaimRewards reads its amounts from scaledRecord, so the main amount is copied there
        // too.
        scaledRecord->premiumAmount = warRecord->premiumAmount;
        mainAmountLabel->SetText(std::to_string(warRecord->premiumAmount));
        LocalizedStringTable& texts = LocalizedStringTable::Instance();
        switch (outcome) {
          case WarOutcome::Level:
            SetShown(victoryBanner, false);
            SetShown(defeatBanner, false);
            SetText(outcomeText, texts.GetText(kTextLevel));
            break;
          case WarOutcome::OpponentAhead:
            SetShown(victoryBanner, false);
            SetShown(defeatBanner, true);
            SetText(outcomeText, texts.GetText(kTextDefeat));
            break;
          case WarOutcome::OwnAhead:
            SetShown(victoryBanner, true);
            SetShown(defeatBanner, false);
            SetText(outcomeText, texts.GetText(kTextVictory));
            SetShown(outcomeText, false);
            break;
          // Without an outcome the banners and the text keep their present state.
          case WarOutcome::Missing:
            break;
        }
      } else {
        mainAmountLabel->SetText(kMainAmountText);
      }
    }
  }
  ResourceLoader& resources = ResourceLoader::Instance();
  if (rewardIcons[0]) {
    // Copies the text of the label set above, so this block has to come after the amounts are
    // written. The same holds for the loop below.
    rewardIcons[0]->SetText(mainAmountLabel ? mainAmountLabel->GetText() : std::string());
    rewardIcons[0]->SetTexture(resources.LoadCategory7Icon(kMainAmountText));
  }
  for (size_t i = 0; i < kScaledOrder.size(); ++i) {
    const engine::Ref<Label2D>& icon = rewardIcons[i + 1];
    if (!icon) continue;
    // The icons follow kScaledOrder while the labels follow the amount number. For i = 3 the
    // amount is 6, so rewardIcons[4] takes its text from amountLabels[4]. For i = 4 it is 5, and
    // rewardIcons[5] copies amountLabels[3].
    const engine::Ref<Label2D>& source = amountLabels[static_cast<size_t>(kScaledOrder[i] - 2)];
    icon->SetText(source ? source->GetText() : std::string());
    icon->SetTexture(resources.LoadCategory7Icon(kAmountIcons[i]));
  }
  notParticipant = ClanWarModel::Instance().IsOwnPlayerAbsent();
  // The phase 1 test keeps a later refresh from bringing back the marks that ShowBattlePhase and
  // ShowResultPhase hide.
  if (phase1Time > 0.0f) {
    for (const auto* mark : {&upgradePulse, &preparationMark, &squadPulse, &optionPulse}) {
      SetShown(*mark, !notParticipant);
    }
  }
}

void MatchResultWindow::SetBonusIcons() {
  ResourceLoader& resources = ResourceLoader::Instance();
  if (bonusIcon) bonusIcon->SetTexture(resources.LoadCategory24Icon(kBonusAreaIcon));
  const auto iconA = resources.LoadCategory27Icon(kBonusIconA);
  const auto iconB = resources.LoadCategory27Icon(kBonusIconB);
  // The pairs hold pointers, so the table copies neither the label references nor the textures.
  // They stay valid because the icons and the window outlive the loop.
  const std::pair<const engine::Ref<Label2D>*, const std::shared_ptr<engine::Texture>*> labels[] = {
      {&track1.bonusA, &iconA}, {&track2.bonusA, &iconA}, {&track1.bonusB, &iconB},
      {&track2.bonusB, &iconB}, {&totalValueA, &iconA},   {&totalValueB, &iconB}};
  for (const auto& [label, icon] : labels) {
    if (*label) (*label)->SetTexture(*icon);
  }
  RefreshCurrencyLabels();
}

void MatchResultWindow::SetHeaderIcon() {
  if (headerIcon) headerIcon->SetTexture(ResourceLoader::Instance().LoadCategory24Icon(kHeaderIcon));
}

// ---- claim ----

int32_t MatchResultWindow::LookupOutcomeReward() {
  const int32_t outcome = ClanWarModel::Instance().GetLeadingSide();
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  // Without a timing record the lookup runs with tier -1. The row may then be empty, which is why
  // users of outcomeRow test it first.
  const int32_t tier = timing != nullptr ? timing->tier : -1;
  outcomeRow = GameDataRegistry::Instance().GetMatchPairKeyRow(tier, outcome);
  return outcome;
}

// Sorting the two ids makes the result independent of which clan reports it: 812 against 305 and
// 305 against 812 both give "305_812".
std::string MatchResultWindow::WarIdentifier(int32_t ownClanId, int32_t opponentClanId) {
  const int32_t low = std::min(ownClanId, opponentClanId);
  const int32_t high = std::max(ownClanId, opponentClanId);
  return std::to_string(low) + std::string(kWarIdSeparator) + std::to_string(high);
}

void MatchResultWindow::ClaimRewards(const UiEvent&) {
  // A claimed record is not claimed a second time.
  if (warRecord && warRecord->rewardFlag) return;
  ServerApi::RequestClanWarWallet();
  SetAnimationPlaying(claimButton.Get(), false);
  SetShown(outcomeBanner, false);
  // Set locally, without waiting for a reply, so a second click stops at the test above.
  // UpdateResultCountdown reads the same flag to grey the claim marker and change its caption.
  if (warRecord) warRecord->rewardFlag = true;
  // The request has already gone out here. A missing panel or scaled record skips the display, the
  // sounds and the analytics.
  if (!rewardPanel || !scaledRecord) return;
  rewardPanel->SetVisible(true);
  for (size_t i = 0; i < rewardPanelAmounts.size(); ++i) {
    // The panel lists the amounts by number, entry 0 being amount 1, unlike the reward icons,
    // which show amount 6 before 5.
    SetText(rewardPanelAmounts[i], std::to_string(AmountOf(*scaledRecord, static_cast<int32_t>(i) + 1)));
  }
  if (SceneRefs::soundPlayer) {
    SceneRefs::soundPlayer->Play(kClaimSound);
    SceneRefs::soundPlayer->Play(kRewardSound);
  }
  for (int32_t n : {2, 3, 4, 1, 6, 5}) {
    const int32_t amount = AmountOf(*scaledRecord, n);
    // Amounts of zero or less are not reported, so a claim sends between none and six of these
    // events.
    if (amount <= 0) continue;
    const std::string_view event = kAmountEvents[static_cast<size_t>(n - 1)];
    AnalyticsBridge::TrackEvent(event, kAmountLabel, kAmountCategory, amount, event);
  }
  // The player's own amounts are reported for any rank. The clan's result below is sent by a
  // member of rank 1 alone, which keeps ordinary members from repeating it.
  if (ClanModel::Instance().ownMember.rank != kLeaderRank) return;
  const ClanWarModel& model = ClanWarModel::Instance();
  const auto outcome = static_cast<WarOutcome>(model.GetLeadingSide());
  const auto& own = model.GetOwnSummary();
  const auto& opponent = model.GetOpponentSummary();
  // The event needs both sides' figures and a known outcome. With Missing ruled out here, whatever
  // is neither OwnAhead nor Level counts as a loss in the next step.
  if (outcome == WarOutcome::Missing || !own || !opponent) return;
  const int32_t ownId = ClanModel::Instance().GetClanId();
  const std::string outcomeName = outcome == WarOutcome::OwnAhead ? "win" : outcome == WarOutcome::Level ? "draw" : "loss";
  AnalyticsBridge::TrackCustomEvent(kSummaryEvent, {{"clan_id", std::to_string(ownId)},
                                                    {"opponent_clan_id", std::to_string(opponent->clanId)},
                                                    {"war_id", WarIdentifier(ownId, opponent->clanId)},
                                                    {"result", outcomeName},
                                                    {"score", std::to_string(own->tieBreakValue)},
                                                    {"opponent_score", std::to_string(opponent->tieBreakValue)}});
}

void MatchResultWindow::HideRewardPanel(const UiEvent&) { SetShown(rewardPanel, false); }

}  // namespace game
