// The overview's two war upgrade tracks (track 1 keyed 1 up to level 2,
// track 2 keyed by the war tier up to level 3, each level bought with
// premium currency at the price percentage or with counter points) and the
// war option: the current one on its button, the panel that changes it
// (320022) or starts the player's base for it.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/api/ServerApiBoard.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The ways to pay for a level.
enum class UpgradePayment : int32_t { None = 0, Premium = 1, CounterPoints = 2 };
// The upgrade reply's codes.
enum class UpgradeResult : int32_t { Done = 1, Refused = 2, NoPremium = 3, NoPoints = 4 };
constexpr int32_t kRefusedText = 4715;
constexpr int32_t kNoPremiumText = 4697;
constexpr int32_t kNoPointsText = 4714;
constexpr std::array<int32_t, 4> kAskTexts = {4567, 4566, 4569, 4568};  // (1, 1), (1, 2), (2, 1), (2, 2)
constexpr int32_t kTrack1Achievement = 23;
constexpr int32_t kTrack2Achievement = 24;
constexpr std::string_view kUpgradeEvent = "clan_war_upgrade";
constexpr std::string_view kBonusPrefix = "+";
constexpr std::string_view kBonusSuffix = "%";
constexpr std::string_view kDiscountSuffix = "%";
constexpr std::string_view kTrackKey = "track";
constexpr std::string_view kPaymentKey = "payment";
constexpr std::string_view kOptionKey = "option";
constexpr std::string_view kAvailablePrefix = "war_option_";
constexpr std::string_view kMarkedPrefix = "war_option_marked_";

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Sets look and touch together. Setting the look alone would leave a greyed button that still
// takes clicks.
void SetUsable(const engine::Ref<Button2D>& button, bool usable) {
  if (!button) return;
  button->SetDisabledLook(!usable);
  if (usable) {
    button->Enable();
  } else {
    button->Disable();
  }
}

std::string BonusText(int32_t value) {
  return std::string(kBonusPrefix) + std::to_string(value) + std::string(kBonusSuffix);
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

int32_t TierKey() { return ClanWarState::Instance().GetTimingTier(); }

// Guards the use of OptionIndex: values from replies are tested here before they become an array
// index.
bool IsOption(int32_t value) {
  return value >= MatchResultWindow::kFirstOption && value <= MatchResultWindow::kLastOption;
}

// Valid just for values that pass IsOption. kFirstOption maps to 0, and a smaller value would wrap
// around to a huge index.
size_t OptionIndex(int32_t value) { return static_cast<size_t>(value - MatchResultWindow::kFirstOption); }

}  // namespace

// Rounds up to a whole unit: 75 percent of 50 is 37.5 and costs 38. The panel and the question
// both use this method, so the price on the button and the price asked agree.
int32_t MatchResultWindow::PremiumCost(int32_t percent, int32_t base) {
  const float p = static_cast<float>(percent) / 100.0f;
  return static_cast<int32_t>(std::ceil(p * static_cast<float>(base)));
}

// Opens the panel empty and asks for the scores. The contents come later through OnUpgradeLevels,
// which stores the levels and the price percentage.
void MatchResultWindow::OpenUpgradePanel(const UiEvent&) {
  SetAnimationPlaying(upgradePulse.Get(), false);
  SetShown(upgradePanel, true);
  CloseDetails();
  ServerApi::RequestClanWarScores();
  // Clears what an earlier opening left behind, so no outdated price can be clicked while the new
  // levels are awaited.
  ClearUpgradePanel();
}

void MatchResultWindow::ClearUpgradePanel() {
  for (const auto* label : {&track1.bonusA, &track1.bonusB, &track2.bonusA, &track2.bonusB, &totalValueA,
                            &totalValueB, &totalCaptionA, &totalCaptionB}) {
    SetText(*label, std::string());
  }
  SetShown(track1.maxedMarker, false);
  SetShown(track2.maxedMarker, false);
  SetShown(discountLabel, false);
  for (const auto* button : {&track1.premiumButton, &track1.counterButton, &track2.premiumButton,
                             &track2.counterButton}) {
    // The buttons are disabled as well as emptied. FillUpgradePanel enables them again where a
    // next level exists and can be paid.
    SetUsable(*button, false);
    if (*button) (*button)->SetText(std::string());
  }
}

void MatchResultWindow::CloseUpgradePanel(const UiEvent&) { SetShown(upgradePanel, false); }

void MatchResultWindow::OnUpgradeLevels(int32_t level1, int32_t level2, int32_t percent) {
  // Stored before the panel is filled, because FillUpgradePanel reads pricePercent from the
  // member. AskUpgrade later takes the levels from here to find the next one.
  track1Level = level1;
  track2Level = level2;
  pricePercent = percent;
  FillUpgradePanel(level1, level2);
}

// Rebuilds both tracks from the levels reached: what they add up to, what the next level would
// bring and what it costs. The two lambdas work for either track, which differ in key, top level
// and whether the player must take part.
void MatchResultWindow::FillUpgradePanel(int32_t level1, int32_t level2) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t premium = MainSceneController::GetWallet().GetPremium();
  const int32_t points = PlayerData::GetCounterPoints();
  const bool participant = !ClanWarModel::Instance().IsOwnPlayerAbsent();
  // Adds up the two bonuses of levels 1 to level. Level 0 gives zeros, and a level without a row
  // adds nothing.
  const auto sums = [&](int32_t key, int32_t level) {
    std::pair<int32_t, int32_t> sum{0, 0};
    for (int32_t n = 1; n <= level; ++n) {
      if (const auto row = data.GetMatchScoreRow(key, n)) {
        sum.first += row->values[2];
        sum.second += row->values[3];
      }
    }
    return sum;
  };
  // The next level of a track: its two bonuses, its buttons priced.
  const auto next = [&](UpgradeTrack& track, int32_t key, int32_t level, bool needsParticipant) {
    std::pair<int32_t, int32_t> bonus{0, 0};
    const auto row = data.GetMatchScoreRow(key, level + 1);
    // Without a row for the next level the bonus stays at zero and the buttons keep their present
    // state.
    if (!row) return bonus;
    bonus = {row->values[2], row->values[3]};
    // The percentage lowers the premium price alone. The counter points price is taken from the
    // row unchanged.
    const int32_t cost = PremiumCost(pricePercent, row->values[0]);
    // Track 1 can be bought solely by a player who takes part in the war. Track 2 is called
    // without that condition.
    const bool allowed = !needsParticipant || participant;
    if (track.premiumButton) track.premiumButton->SetText(std::to_string(cost));
    // The button is usable when the premium currency covers the rounded price; holding exactly the
    // cost is enough. The counter points button below follows the same rule with its own balance.
    SetUsable(track.premiumButton, allowed && premium >= cost);
    if (track.counterButton) track.counterButton->SetText(std::to_string(row->values[1]));
    SetUsable(track.counterButton, allowed && points >= row->values[1]);
    return bonus;
  };
  // While a track is open its bonuses and buttons show, and at the top level the maxed marker
  // replaces them.
  const bool open1 = level1 < kTrack1MaxLevel;
  for (const auto* element : {&track1.bonusA, &track1.bonusB}) SetShown(*element, open1);
  SetShown(track1.premiumButton, open1);
  SetShown(track1.counterButton, open1);
  SetShown(track1.maxedMarker, level1 > 1);
  if (discountLabel) {
    // The discount appears if at least one track can still be raised and the price is below 100
    // percent.
    discountLabel->SetVisible((level1 < kTrack1MaxLevel || level2 < kTrack2MaxLevel) && pricePercent < 100);
    // The subtraction brings its own minus sign: a price of 80 percent reads "-20%".
    discountLabel->SetText(std::to_string(pricePercent - 100) + std::string(kDiscountSuffix));
  }
  // The lookup of the next level is skipped for a finished track, so its bonus label would hold
  // the sum alone.
  const auto next1 = open1 ? next(track1, kTrack1Key, level1, true) : std::pair<int32_t, int32_t>{0, 0};
  const auto sum1 = sums(kTrack1Key, level1);
  const int32_t tier = TierKey();
  const bool open2 = level2 < kTrack2MaxLevel;
  for (const auto* element : {&track2.bonusA, &track2.bonusB}) SetShown(*element, open2);
  SetShown(track2.premiumButton, open2);
  SetShown(track2.counterButton, open2);
  SetShown(track2.maxedMarker, level2 > 2);
  const auto next2 = open2 ? next(track2, tier, level2, false) : std::pair<int32_t, int32_t>{0, 0};
  const auto sum2 = sums(tier, level2);
  // The track labels show the bonus as it would be after the next purchase. With 5 from level 1
  // and 10 from level 2, a track at level 1 shows "+15%".
  SetText(track1.bonusA, BonusText(sum1.first + next1.first));
  SetText(track1.bonusB, BonusText(sum1.second + next1.second));
  SetText(track2.bonusA, BonusText(sum2.first + next2.first));
  SetText(track2.bonusB, BonusText(sum2.second + next2.second));
  // The totals count just the levels already bought, over both tracks. In the example above track
  // 1 adds 5 here, not 15.
  SetText(totalValueA, BonusText(sum1.first + sum2.first));
  SetText(totalValueB, BonusText(sum1.second + sum2.second));
  SetText(totalCaptionA, SafeFormat::Format(Text(kTextTotalFirst), FormatArg(sum1.first + sum2.first)));
  SetText(totalCaptionB, SafeFormat::Format(Text(kTextTotalSecond), FormatArg(sum1.second + sum2.second)));
}

void MatchResultWindow::OnUpgradeButtonClicked(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr) return;
  // One handler serves the four buttons and tells them apart by identity. A sender that is neither
  // of track 2's buttons counts as track 1, so the handler should be bound to these four alone.
  const int32_t track = button == track2.premiumButton.Get() || button == track2.counterButton.Get() ? 2 : 1;
  const bool premium = button == track1.premiumButton.Get() || button == track2.premiumButton.Get();
  AskUpgrade(track, static_cast<int32_t>(premium ? UpgradePayment::Premium : UpgradePayment::CounterPoints));
}

// Works out the price of the next level, asks the player and keeps the choice for SendUpgrade.
// Nothing is sent from here.
void MatchResultWindow::AskUpgrade(int32_t track, int32_t payment) {
  const bool second = track == 2;
  const int32_t level = second ? track2Level : track1Level;
  const int32_t key = second ? TierKey() : kTrack1Key;
  std::string message;
  if (const auto row = GameDataRegistry::Instance().GetMatchScoreRow(key, level + 1)) {
    // Both prices are kept in members, since SendUpgrade sends the one matching the payment. The
    // amount sent is therefore the amount the question named, even if pricePercent changes while
    // the box is open.
    premiumCost = PremiumCost(pricePercent, row->values[0]);
    counterCost = row->values[1];
    const bool byPremium = payment == static_cast<int32_t>(UpgradePayment::Premium);
    if ((track == 1 || track == 2) && (byPremium || payment == static_cast<int32_t>(UpgradePayment::CounterPoints))) {
      // The track picks the pair and the payment picks the text within it: track 2 with counter
      // points gives 2 + 1 = 3, which is text 4568.
      const int32_t text = kAskTexts[static_cast<size_t>((second ? 2 : 0) + (byPremium ? 0 : 1))];
      message = SafeFormat::Format(Text(text), FormatArg(byPremium ? premiumCost : counterCost));
    }
  }
  const std::string title = track == 1 ? Text(kTextTrack1Title) : second ? Text(kTextTrack2Title) : std::string();
  // Set before the box opens, because its buttons carry no data of their own. SendUpgrade reads
  // both values, and ReportUpgrade still needs the track when the reply arrives.
  pendingPayment = payment;
  pendingTrack = track;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, title, message,
                                          UiEventHandler::Bind(this, &MatchResultWindow::SendUpgrade),
                                          UiEventHandler::Bind(this, &MatchResultWindow::CancelUpgrade));
}

void MatchResultWindow::SendUpgrade(const UiEvent&) {
  // A second confirmation is dropped while a request is under way. OnUpgradeResult clears the flag
  // again.
  if (requestInFlight) return;
  requestInFlight = true;
  PopupManager::Instance().ShowWaitIndicator();
  // The request names the track by its key, not by 1 or 2: track 2 goes by the war tier, read
  // again at this moment.
  const int32_t key = pendingTrack == 2 ? TierKey() : kTrack1Key;
  const bool byPremium = pendingPayment == static_cast<int32_t>(UpgradePayment::Premium);
  ServerApi::ClaimClanWarReward(
      static_cast<int32_t>(byPremium ? UpgradePayment::Premium : UpgradePayment::CounterPoints), key,
      byPremium ? premiumCost : counterCost);
}

// Zero stands for no track and no payment, so ReportUpgrade reports nothing for a cancelled
// choice.
void MatchResultWindow::CancelUpgrade(const UiEvent&) {
  pendingTrack = 0;
  pendingPayment = 0;
}

void MatchResultWindow::OnUpgradeResult(int32_t trackKey, int32_t result, int32_t level1, int32_t level2) {
  // Cleared for any result, before the code is looked at, so a refused purchase can be tried again
  // and the wait indicator does not stay up.
  requestInFlight = false;
  PopupManager::Instance().HideWaitIndicator();
  track1Level = level1;
  track2Level = level2;
  switch (static_cast<UpgradeResult>(result)) {
    case UpgradeResult::Done:
      // A purchase changes the balances, so the two currency labels are written again.
      RefreshCurrencyLabels();
      // Depends on pendingTrack as AskUpgrade left it.
      ReportUpgrade();
      BattleStatsModel::Instance().RecordChoice(trackKey > 1);
      break;
    case UpgradeResult::Refused:
    case UpgradeResult::NoPremium:
    case UpgradeResult::NoPoints: {
      // The case labels admit three codes, so what is neither Refused nor NoPremium must be
      // NoPoints.
      const int32_t text = result == static_cast<int32_t>(UpgradeResult::Refused)     ? kRefusedText
                           : result == static_cast<int32_t>(UpgradeResult::NoPremium) ? kNoPremiumText
                                                                                       : kNoPointsText;
      PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kTextNoticeTitle, text);
      break;
    }
    default:
      break;
  }
  // Runs after failures too, since the reply carries the levels in any case. The price percentage
  // is not part of the reply, so the one from OnUpgradeLevels still applies.
  FillUpgradePanel(level1, level2);
}

void MatchResultWindow::ReportUpgrade() {
  if (pendingTrack == 2) AchievementService::Instance().ReportEvent(kTrack2Achievement, 0, 1);
  if (pendingTrack == 1) AchievementService::Instance().ReportEvent(kTrack1Achievement, 0, 1);
  // The achievements above and the event below both need track 1 or 2. With 0, as after
  // CancelUpgrade, nothing is reported.
  if (pendingTrack != 1 && pendingTrack != 2) return;
  AnalyticsBridge::TrackCustomEvent(kUpgradeEvent, {{"clan_id", std::to_string(ClanModel::Instance().GetClanId())},
                                                    {"track", pendingTrack == 1 ? "supplies" : "tier_bonus"}});
}

void MatchResultWindow::RefreshCurrencyLabels() {
  // Without a scene controller the labels keep their text and the balances are not read.
  if (!SceneRefs::sceneController) return;
  SetText(premiumLabel, DeviceUtil::FormatCount(MainSceneController::GetWallet().GetPremium()));
  SetText(counterPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
}

// ---- the war option ----

void MatchResultWindow::SetCurrentOption(int32_t value) {
  // Selection and current option start out equal, so confirming without picking another option
  // just closes the panel in ChooseOption.
  currentOption = value;
  selectedOption = value;
  // A value outside the options is still stored, but the button keeps its icon.
  if (!IsOption(value) || !optionButton) return;
  optionButton->SetTexture(ResourceLoader::Instance().LoadCategory12Icon(std::string(kAvailablePrefix) + std::to_string(value)));
}

// Applies a reply's two lists in three passes: offered options get their icon and take clicks,
// those not offered lose both click and touch, and marked ones then change their icon.
void MatchResultWindow::SetOptionButtons(const std::vector<int32_t>& available, const std::vector<int32_t>& marked) {
  ResourceLoader& resources = ResourceLoader::Instance();
  // Built once and used for binding and removing alike, so RemoveListener is given the same
  // handler that BindClick received.
  const UiEventHandler click = UiEventHandler::Bind(this, &MatchResultWindow::OnOptionClicked);
  for (int32_t v : available) {
    const auto icon = resources.LoadCategory12Icon(std::string(kAvailablePrefix) + std::to_string(v));
    // Skips values without a button. This test must come before OptionIndex is used on them.
    if (!IsOption(v)) continue;
    if (const auto& label = optionIcons[OptionIndex(v)]) label->SetTexture(icon);
    if (const auto& button = optionButtons[OptionIndex(v)]) {
      // The button carries its option value, and OnOptionClicked reads it back. One handler can
      // therefore serve all the option buttons.
      button->SetData(kOptionKey, v);
      BindClick(button, click);
      button->Enable();
    }
  }
  // An option this reply does not offer takes no touch until a later reply
  // offers it again.
  for (int32_t v = kFirstOption; v <= kLastOption; ++v) {
    if (std::find(available.begin(), available.end(), v) != available.end()) continue;
    if (const auto& button = optionButtons[OptionIndex(v)]) {
      button->RemoveListener(UiEventKind::Click, click);
      button->Disable();
    }
  }
  for (int32_t v : marked) {
    const auto icon = resources.LoadCategory12Icon(std::string(kMarkedPrefix) + std::to_string(v));
    if (!IsOption(v)) continue;
    // Comes after the first pass, so an option in both lists ends up with the marked icon. Marking
    // leaves its touch unchanged.
    if (const auto& label = optionIcons[OptionIndex(v)]) label->SetTexture(icon);
  }
}

// Clears every button before selecting one, so at most one is selected. A value outside the
// options leaves none selected.
void MatchResultWindow::SelectOptionButton(int32_t value) {
  for (const auto& button : optionButtons) {
    if (button) button->SetSelected(false);
  }
  if (IsOption(value) && optionButtons[OptionIndex(value)]) optionButtons[OptionIndex(value)]->SetSelected(true);
}

void MatchResultWindow::OpenOptionPanel(const UiEvent&) {
  SetAnimationPlaying(optionPulse.Get(), false);
  SetShown(optionPanel, true);
  SetText(optionCaption, SafeFormat::Format(Text(kTextOptionCaption), FormatArg(currentOption)));
  SelectOptionButton(currentOption);
  CloseDetails();
}

void MatchResultWindow::OnOptionClicked(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  // The data check turns away a button that SetOptionButtons has not given a value.
  if (button == nullptr || !button->HasData(kOptionKey)) return;
  // Just remembers and highlights the choice. It is put to the player later, when
  // OnConfirmOptionClicked passes it to ChooseOption.
  selectedOption = button->GetData<int32_t>(kOptionKey);
  SelectOptionButton(selectedOption);
}

void MatchResultWindow::OnConfirmOptionClicked(const UiEvent&) {
  SetAnimationPlaying(optionConfirmPulse.Get(), false);
  ChooseOption(selectedOption);
}

void MatchResultWindow::ChooseOption(int32_t value) {
  // Choosing the option already in force needs no question and no request.
  if (value == currentOption) {
    SetShown(optionPanel, false);
    return;
  }
  // Kept apart from selectedOption, so the option sent is the one named in the question even if
  // the selection changes in the meantime.
  askedOption = value;
  const std::string message = SafeFormat::Format(Text(kTextOptionAsk), FormatArg(value));
  // Just one handler is given, the one for agreeing. The option panel is closed there, so
  // declining leaves it open for another choice.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kTextOptionTitle), message,
                                          UiEventHandler::Bind(this, &MatchResultWindow::ConfirmOptionChoice));
  SelectOptionButton(value);
  selectedOption = value;
}

void MatchResultWindow::ConfirmOptionChoice(const UiEvent&) {
  SetShown(optionPanel, false);
  // Sends the request without touching currentOption, which changes through SetCurrentOption.
  ClanWarModel::RequestWarValue(askedOption);
}

void MatchResultWindow::StartWithOption(const UiEvent&) {
  SetAnimationPlaying(optionStartPulse.Get(), false);
  ClanWarModel& model = ClanWarModel::Instance();
  model.SetNoticePending(true);
  const auto self = model.FindParticipant(AccountSession::Instance().GetUserId());
  // A player without a participant entry stops here, with the pulse already off and the notice
  // already pending but the option panel still open.
  if (!self) return;
  // Built from the player's own participant entry, so the player selected for the refresh below is
  // the player himself.
  PlayerSummary profile;
  profile.userId = self->userId;
  profile.nickname = self->name;
  profile.avatar = self->avatar;
  profile.noteText = self->note;
  SetShown(optionPanel, false);
  pendingAction = false;
  // Set before the wait window starts its refresh, so the selection is in place by then. The
  // summary is moved away and must not be used after this.
  FriendListService::Instance().SetSelectedPlayer(std::move(profile));
  if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    // Passes selectedOption, the option picked in the panel, which may differ from currentOption.
    wait->BeginFullRefresh(1, selectedOption);
  }
}

void MatchResultWindow::CloseOptionPanel(const UiEvent&) { SetShown(optionPanel, false); }

}  // namespace game
