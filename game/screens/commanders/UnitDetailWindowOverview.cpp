// The overview page of the unit detail window: the selected commander's
// name, grade, level, statistic rows and experience, and the status area
// under its preview (unlock condition and prices of a locked commander; the
// grade and level buttons, the upgrade row and the busy or idle row of an
// unlocked one).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/base/PlayerProfile.h"
#include "game/core/DecimalText.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/OwnedItem.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CommanderRow.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/data/rows/CommanderSlotLevelRow.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/scene/BootstrapService.h"
#include "game/models/FeaturedCommanderOffer.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// The variant statistic's caption by statistic type, and its fixed texts.
constexpr std::array<std::pair<int32_t, int32_t>, 11> kVariantCaptionTexts = {{
    {1, 2072}, {3, 2073}, {6, 2077}, {7, 2074}, {8, 2080}, {12, 2075},
    {13, 2076}, {14, 2078}, {15, 2081}, {11, 2079}, {18, 2079}}};
constexpr std::string_view kVariantSeparator = ": ";
constexpr std::string_view kVariantOpening = " (+";
constexpr std::string_view kVariantClosing = ")";
constexpr std::string_view kVariantIncreasePrefix = "+";

using namespace unit_detail;

constexpr int32_t kLevelText = 1302;
constexpr int32_t kUnlockLevelText = 1458;
constexpr int32_t kUnlockChapterText = 4114;
constexpr int32_t kUnlockEventText = 4106;
constexpr int32_t kMainBuildingValue = 1;
// The rank at which the first grade mark appears; each further mark needs one rank more.
constexpr int32_t kFirstMarkedGrade = 2;

struct Colour {
  float r, g, b, a;
};
constexpr Colour kSquadName{0.969f, 0.843f, 0.173f, 1.0f};
constexpr Colour kUpgradingName{1.0f, 0.388f, 0.161f, 1.0f};
constexpr Colour kPlainName{1.0f, 1.0f, 1.0f, 1.0f};

std::string Number(float value) { return DecimalText::FromFloat(value); }

// A bar whose maximum is 0 draws nothing.
float Share(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }

// How a statistic row reads its record.
struct StatRowRule {
  float (*value)(const ProgressRecord&);
  // How many of the row's extra labels, counted from the first, are emptied and hidden: 2 clears
  // labels 0 and 1, and 0 leaves them all as they are.
  size_t extraCleared;
  std::optional<ItemStatType> effectKind;  // none: no bonus label
  // True for the rows whose number is followed by kStatSuffix.
  bool suffix;
  // The bar's value from the record and the shown value; null: no bar.
  float (*bar)(const ProgressRecord&, float);
};

// These three values are what a full bar stands for. A row value of 3.5 against a scale of 7 fills
// half the bar.
constexpr float kRowStatScale = 7.0f;
constexpr float kPercentScale = 100.0f;
constexpr float kRowSumScale = 4.5f;

// The rules are matched to statRows by position, so a rule and its row must keep the same index.
// The row value sum appears twice: the fourth row shows it without a bar, the last one with a bar.
const StatRowRule kStatRowRules[UnitDetailWindow::kStatRowCount] = {
    {[](const ProgressRecord& r) { return r.GetTotalHealth(); }, 0, ItemStatType::Health, false,
     [](const ProgressRecord& r, float) { return r.GetHealthRatio(); }},
    {[](const ProgressRecord& r) { return r.GetTotalDisplayAttack(); }, 0, ItemStatType::Attack, false,
     [](const ProgressRecord& r, float) { return r.GetDisplayAttackRatio(); }},
    {[](const ProgressRecord& r) { return r.GetTotalAttack(); }, 2, std::nullopt, false,
     [](const ProgressRecord& r, float) { return r.GetAttackRatio(); }},
    {[](const ProgressRecord& r) { return r.GetRowValueSum(); }, 2, std::nullopt, false, nullptr},
    {[](const ProgressRecord& r) { return r.GetRowValueA(); }, 2, ItemStatType::Stat3, false,
     [](const ProgressRecord&, float v) { return Share(v, kRowStatScale); }},
    {[](const ProgressRecord& r) { return r.GetRowValueB(); }, 1, ItemStatType::Stat5, true,
     [](const ProgressRecord&, float v) { return Share(v, kPercentScale); }},
    {[](const ProgressRecord& r) { return r.GetRowValueC(); }, 1, ItemStatType::Stat6, true,
     [](const ProgressRecord&, float v) { return Share(v, kPercentScale); }},
    {[](const ProgressRecord& r) { return r.GetTotalShield(); }, 2, std::nullopt, false,
     [](const ProgressRecord& r, float) { return r.GetShieldRatio(); }},
    {[](const ProgressRecord& r) { return r.GetRowValueD(); }, 1, ItemStatType::Stat4, true,
     [](const ProgressRecord&, float v) { return Share(v, kPercentScale); }},
    {[](const ProgressRecord& r) { return r.GetRowValueSum(); }, 2, std::nullopt, false,
     [](const ProgressRecord&, float v) { return Share(v, kRowSumScale); }},
};

}  // namespace

void UnitDetailWindow::PaintCommanderName(Label2D* label, const ProgressRecord& record, int32_t upgradeSeconds) {
  if (label == nullptr) return;
  // The order decides the colour: a squad member keeps its own even when seconds are left, an
  // upgrade of at least 1 second comes next, and plain white is the rest. List cells use the same
  // method, so the name looks alike in both places.
  const Colour& c = record.IsSquadMember() ? kSquadName : upgradeSeconds >= 1 ? kUpgradingName : kPlainName;
  label->SetColor(c.r, c.g, c.b, c.a);
}

// Gives the condition as text without touching any label, so list cells can use it too. A kind
// that none of the cases covers gives an empty string.
std::string UnitDetailWindow::UnlockConditionText(const ProgressRecord& record) {
  const CommanderUnlockKind kind = record.GetUnlockKind();
  if (kind == CommanderUnlockKind::ByLevel) return SafeFormat::Format(Text(kUnlockLevelText), record.GetUnlockLevel());
  if (kind == CommanderUnlockKind::ByChapter) {
    // A chapter the tables lack is named by its number, never by the text's
    // unfilled place.
    const auto chapter = GameDataRegistry::Instance().GetChapterRow(record.GetUnlockLevel());
    return SafeFormat::Format(Text(kUnlockChapterText),
                              chapter ? chapter->GetName() : std::to_string(record.GetUnlockLevel()));
  }
  if (kind == CommanderUnlockKind::ByEvent) return Text(kUnlockEventText);
  if (kind == CommanderUnlockKind::Offered) return Text(kUnlockOfferText);
  return std::string();
}

// A price of 199 with 25 percent off gives 75 * 199 = 14925, and so 149. The product is formed
// unsigned, where exceeding 32 bits wraps instead of being undefined.
int32_t UnitDetailWindow::DiscountedPrice(int32_t price, int32_t discountPercent) {
  // 32-bit arithmetic; the division truncates toward zero.
  return static_cast<int32_t>(static_cast<uint32_t>(100 - discountPercent) * static_cast<uint32_t>(price)) / 100;
}

void UnitDetailWindow::RedrawCommander() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  const bool squadMember = record.IsSquadMember();
  // All commander parts are shown first, which undoes HideStatusMarkers. The steps further down
  // then hide what does not fit this record, so this has to stay at the start.
  for (const engine::Ref<Element2D>& part : commanderParts) Shown(part, true);
  Shown(teaserPanel, false);

  if (Label2D* name = nameLabel.Get()) {
    name->SetText(squadMember ? record.GetName() + Text(kSquadNameText) : record.GetName());
    PaintCommanderName(name, record, record.GetRemainingSeconds());
  }
  for (size_t i = 0; i < gradeMarks.size(); ++i) {
    // Mark 0 needs rank 2 and mark 1 needs rank 3, so a commander of rank 1 shows none.
    Shown(gradeMarks[i], record.rank >= kFirstMarkedGrade + static_cast<int32_t>(i));
  }
  SetText(levelLabel, Text(kLevelText) + std::string(kLevelSeparator) + std::to_string(record.level));

  // A squad member wears the items its donor equipped, not the player's.
  const ItemCollectionModel::StatLines summary = squadMember ? ItemCollectionModel::GetCarriedStatLines(record)
                                                             : ItemCollectionModel::Instance().GetStatLines(record);
  for (size_t i = 0; i < statRows.size(); ++i) {
    const StatRowRule& rule = kStatRowRules[i];
    StatRow& row = statRows[i];
    const float value = rule.value(record);
    // The value is kept unrounded for the bar below; only the label gets the formatted number and
    // the suffix.
    SetText(row.value, Number(value) + (rule.suffix ? std::string(kStatSuffix) : std::string()));
    for (size_t e = 0; e < row.extra.size(); ++e) {
      if (e >= rule.extraCleared || !row.extra[e]) continue;
      row.extra[e]->SetText(std::string());
      row.extra[e]->SetVisible(false);
    }
    if (row.bonus) {
      // A row without an effect kind never looks up a bonus, so its label, if it has one, is
      // hidden.
      const ItemStatLine* line = rule.effectKind ? summary.find(*rule.effectKind) : nullptr;
      // A line that exists but adds nothing is treated like a missing one, so no empty bonus is
      // shown.
      const bool shown = line != nullptr && line->bonusValue > 0.0f;
      row.bonus->SetVisible(shown);
      if (shown) row.bonus->SetText(std::string(kBonusPrefix) + Number(line->bonusValue));
    }
    // A rule without a bar function leaves the row's bar, if there is one, at its previous value.
    if (row.bar && rule.bar != nullptr) row.bar->SetValue(rule.bar(record, value));
  }

  if (squadMember) {
    // Experience belongs to the player's own commanders, so a squad member's group is hidden and
    // its texts are not updated.
    Shown(experienceGroup, false);
    Shown(statusElementA, false);
    Shown(statusElementB, false);
  } else {
    Shown(experienceGroup, true);
    SetText(experienceLabel, record.GetLevelProgressText());
    if (experienceBar) experienceBar->SetValue(record.GetLevelProgress());
  }
  // The state is updated here and not read from an earlier draw, so a commander unlocked in the
  // meantime gets the right panel.
  if (record.UpdateState() != ProgressRecord::kStateLocked) {
    ShowUnlockedPanel();
  } else {
    ShowLockedPanel();
  }
  // The variant's statistic from the commander's slot level rows.
  Shown(variantIconPart, false);
  // Hidden up front, because without a row for the current level nothing below would clear the
  // previous commander's increase.
  Shown(variantIncreaseLabel, false);
  UnitSlotTable& slots = UnitSlotTable::Instance();
  const auto current = slots.Find(record.commanderId, record.level);
  // Null when the table has no row for the following level; the increase then stays hidden.
  const auto next = slots.Find(record.commanderId, record.level + 1);
  const auto highest = slots.Find(record.commanderId, record.GetMaxLevel());
  const bool grouped = HasVariantStat();
  if (current) {
    ShowVariantStat(current.get(), next.get());
    if (grouped) {
      SetText(variantValueLabel, std::to_string(current->value));
      // The bar shows the current value as a share of the value at the highest level: 40 of 160
      // sets it to 0.25. The test for 0 keeps the division valid.
      if (variantBar && highest && highest->value != 0) {
        variantBar->SetValue(static_cast<float>(current->value) / static_cast<float>(highest->value));
      }
    }
    if (next) {
      // A value of 40 now and 45 at the next level gives +5. Without a variant statistic the gain
      // counts as 0, and the label stays hidden although its text is still written.
      const int32_t gain = grouped ? next->value - current->value : 0;
      Shown(variantIncreaseLabel, gain > 0);
      SetText(variantIncreaseLabel, std::string(kVariantIncreasePrefix) + std::to_string(gain));
      if (grouped) SetText(variantCurrentLabel, std::to_string(current->value));
    }
  }
}

VariantStatGroup UnitDetailWindow::GetVariantStatKind() const {
  if (!SelectedRecord) return VariantStatGroup{};
  // The variant is taken from the roster's record for this id and not from SelectedRecord, so with
  // a squad member selected it is the player's own commander that counts.
  const auto record = ProgressRecordManager::Instance().FindRecord(SelectedRecord->commanderId);
  const auto variants = GameDataRegistry::Instance().GetCommanderVariants(SelectedRecord->commanderId);
  if (!record || !variants) return VariantStatGroup{};
  const auto* row = variants->find(record->variant);
  // The lookup can fail or find an empty entry; both give the same default value as having no
  // selection.
  return row != nullptr && *row ? (*row)->markerKind : VariantStatGroup{};
}

void UnitDetailWindow::ShowVariantStat(const CommanderSlotLevelRow* current, const CommanderSlotLevelRow* next) {
  // Without a variant statistic or a row for the current level, the type and both values fall to
  // 0. The labels are still written, so none keeps the text of another commander.
  const bool grouped = HasVariantStat() && current != nullptr;
  const int32_t type = grouped ? current->kind : 0;
  const int32_t value = grouped ? current->value : 0;
  const int32_t nextValue = grouped && next != nullptr ? next->value : 0;
  std::string caption;
  // The codes are few and each occurs once, so a plain scan will do. Codes 11 and 18 share a text,
  // and a code that is not listed leaves the caption empty.
  for (const auto& [code, text] : kVariantCaptionTexts) {
    if (code == type) caption = Text(text);
  }
  const std::string shown = caption + std::string(kVariantSeparator) + std::to_string(value);
  SetText(variantCaptionLabel, shown);
  SetText(variantCaptionLabelB, shown);
  // With 40 now and 45 next, the label reads the caption, then 40, then (+5) in brackets. If both
  // are 40 the gain is 0 and the value stands alone.
  const int32_t gain = nextValue - value;
  SetText(variantNextLabel, gain != 0 ? shown + std::string(kVariantOpening) + std::to_string(gain) +
                                            std::string(kVariantClosing)
                                      : caption + std::string(kVariantSeparator) + std::to_string(nextValue));
  // The kind's two icons: the first on the part and the third holder.
  const int32_t level = current != nullptr ? current->level : 0;
  const int32_t commander = SelectedRecord ? SelectedRecord->commanderId : 0;
  const auto first = UnitSlotTable::GetKindIcon(commander, level, true);
  const auto second = UnitSlotTable::GetKindIcon(commander, level, false);
  if (Element2D* part = variantIconPart.Get()) {
    // RedrawCommander hides this part before it looks for the level row, so it shows up only when
    // this method has been called.
    part->SetVisible(true);
    if (auto* icon = part->GetComponentInChildren<Label2D>()) icon->SetTexture(first);
  }
  if (variantIconHolderB) variantIconHolderB->SetTexture(second);
  if (variantIconHolderC) variantIconHolderC->SetTexture(first);
}

// ---- the status area ----

std::string UnitDetailWindow::GetUnlockText() {
  if (!SelectedRecord) return std::string();
  const ProgressRecord& record = *SelectedRecord;
  // Only an offered commander has prices to draw. The other kinds return here before any price or
  // discount label is touched.
  if (record.GetUnlockKind() != CommanderUnlockKind::Offered) return UnlockConditionText(record);
  // The discount parts are hidden before anything is known about this commander, so a discount
  // drawn for the one before does not linger.
  Shown(discountLabel, false);
  Shown(discountPart, false);
  Shown(discountedPriceLabel, false);
  // A featured commander is sold through its own offer, so the price group is hidden and a
  // different text is returned. Any discount entry it has is not looked at.
  if (FeaturedCommanderOffer::Features(record.commanderId)) {
    Shown(priceGroup, false);
    return Text(kFeaturedOfferText);
  }
  const int32_t price = record.GetUnlockPrice();
  SetText(premiumPriceLabel, DeviceUtil::FormatCount(price));
  SetText(pointPriceLabel, DeviceUtil::FormatCount(record.GetUnlockPointPrice()));
  Shown(priceGroup, true);
  // The full price stays in its label and the reduced one gets a label of its own, so a price of
  // 200 with 30 percent off shows both 200 and 140.
  if (const int32_t* discount = ProgressRecordManager::Instance().unlockDiscounts.find(record.commanderId)) {
    Shown(discountLabel, true);
    Shown(discountPart, true);
    Shown(discountedPriceLabel, true);
    SetText(discountLabel, SafeFormat::FormatArgs(Text(kDiscountText), {std::to_string(*discount)}));
    SetText(discountedPriceLabel, DeviceUtil::FormatCount(DiscountedPrice(price, *discount)));
  }
  return Text(kUnlockOfferText);
}

// Takes away everything meant for an unlocked commander, then fills in the unlock text. The
// upgrade and busy rows go first because the commander shown before may have left them visible.
void UnitDetailWindow::ShowLockedPanel() {
  HideUpgradeRow();
  ShowIdleRow();
  Shown(gradeButton, false);
  Shown(gradeLockHint, false);
  for (const engine::Ref<Element2D>& part : unlockedOnlyParts) Shown(part, false);
  Shown(levelButton, false);
  Shown(levelLockHint, false);
  Shown(lockedOnlyPart, true);
  // Must come before GetUnlockText, which shows the group again when this commander has a price.
  Shown(priceGroup, false);
  Shown(levelCapPart, false);
  // A squad member cannot be unlocked by the player, so neither condition nor prices are drawn for
  // it.
  if (!SelectedRecord || SelectedRecord->IsSquadMember()) return;
  const std::string text = GetUnlockText();
  SetText(unlockLabel, text);
  Shown(unlockLabel, true);
}

// Works from general to specific: the grade and level buttons are set first, then the busy or
// upgrade row hides them again where it applies. Turning that order round would leave buttons
// visible next to a running upgrade.
void UnitDetailWindow::ShowUnlockedPanel() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(kMainBuildingValue);
  if (record.CanRankUp()) {
    if (mainLevel < record.GetNextRankBuildingLevel()) {
      // The hint follows the button as it stood before this redraw.
      if (gradeButton && gradeButton->IsVisible()) Shown(gradeLockHint, true);
      unit_detail::SetEnabled(gradeButton.Get(), false);
      Shown(gradeCapHint, false);
    } else {
      unit_detail::SetEnabled(gradeButton.Get(), true);
      Shown(gradeLockHint, false);
      // The cap hint shows exactly when the level has reached the limit of the current rank, where
      // ranking up is the way to go further.
      Shown(gradeCapHint, record.level == registry.GetCommanderRankLevelCap(record.rank));
    }
    // The button is shown only in page mode 0; in the other modes its enabled look is still
    // updated but its visibility is not changed.
    if (PageMode == 0) Shown(gradeButton, true);
  } else {
    Shown(gradeButton, false);
    Shown(gradeLockHint, false);
  }

  if (record.IsSquadMember()) {
    Shown(squadPart, true);
    Shown(levelCapPart, false);
    // The upgrade row is filled from the player's own record of the same id, so it has no place
    // beside a squad member.
    HideUpgradeRow();
    ShowBusyRow();
  } else {
    const GameConstants* constants = registry.GetGameConstants();
    const auto topRow = constants != nullptr
                            ? registry.GetLevelStatsRow(constants->HighestRank, LevelStatsRow::kTopStep)
                            : nullptr;
    // Done means that the counter equals the points of the highest rank's top step. If the
    // constants or that row are missing, the track counts as unfinished.
    const bool rankTrackDone = topRow && record.GetCounterA() == topRow->points;
    if (record.level == record.GetMaxLevel()) {
      // Two limits are told apart: a maximum below kTopLevel and the top level itself. With the
      // rank track done as well, the first text is replaced, while the second gets the track's
      // text on a new line.
      std::string text = Text(record.level < ProgressRecord::kTopLevel ? kLevelCapText : kTopLevelCapText);
      if (rankTrackDone) {
        text = record.level < ProgressRecord::kTopLevel
                   ? Text(kRankTrackDoneText)
                   : Text(kTopLevelCapText) + "\n" + Text(kRankTrackDoneText);
      }
      SetText(levelCapLabel, text);
      Shown(levelButton, false);
      Shown(levelLockHint, false);
      Shown(levelCapPart, true);
    } else {
      Shown(levelButton, true);
      // A main building below kLevelUpMainLevel leaves the button visible but disabled, and the
      // lock hint gives the reason.
      const bool open = mainLevel >= kLevelUpMainLevel;
      unit_detail::SetEnabled(levelButton.Get(), open);
      Shown(levelLockHint, !open);
      Shown(levelCapPart, false);
      // Below the maximum level the cap part is free, so it can report the finished rank track
      // beside the level button.
      if (rankTrackDone) {
        Shown(levelCapPart, true);
        SetText(levelCapLabel, Text(kRankTrackDoneText));
      }
    }
    if (record.UpdateState() == ProgressRecord::kStateBusy) {
      // The first part stands for the whole row, since its parts are shown together.
      if (upgradeRow[0] && upgradeRow[0]->IsVisible()) HideUpgradeRow();
      Shown(squadPart, false);
      ShowBusyRow();
    } else {
      if (busyRow && busyRow->IsVisible()) ShowIdleRow();
      // Called without a check for a running upgrade, because the method hides the row itself when
      // no time is left.
      ShowUpgradeRow();
    }
  }
  for (const engine::Ref<Element2D>& part : unlockedOnlyParts) Shown(part, true);
  Shown(lockedOnlyPart, false);
  Shown(priceGroup, false);
  Shown(unlockLabel, false);
}

void UnitDetailWindow::ShowUpgradeRow() {
  if (!SelectedRecord) return;
  // The time comes from the roster's record for this id. A missing record counts as 0 seconds and
  // hides the row.
  const std::shared_ptr<ProgressRecord> record = ProgressRecordManager::Instance().FindRecord(SelectedRecord->commanderId);
  const int32_t seconds = record ? record->GetRemainingSeconds() : 0;
  if (seconds <= 0) {
    HideUpgradeRow();
    return;
  }
  for (const engine::Ref<Element2D>& part : upgradeRow) Shown(part, true);
  // While an upgrade runs, the level and grade buttons and their hints give way to the row. They
  // return with the next ShowUnlockedPanel once the time is over.
  Shown(levelButton, false);
  Shown(gradeButton, false);
  Shown(gradeLockHint, false);
  Shown(levelLockHint, false);
  SetText(upgradeTimeLabel, DurationFormatter::Format(seconds));
  SetText(skipCostLabel, std::to_string(BootstrapService::Instance().GetTimeSkipCost(seconds)));
  if (Button2D* skip = skipButton.Get()) {
    // The record cannot be null here: a missing one gave 0 seconds and left the method above.
    skip->SetData("commander", record->commanderId);
    skip->SetSelectable(false);
    const UiEventHandler handler = UiEventHandler::Bind(this, &UnitDetailWindow::OnSkipUpgradeClick);
    BindClick(skip, handler);
  }
}

void UnitDetailWindow::ShowBusyRow() {
  if (!SelectedRecord) return;
  const std::shared_ptr<ProgressRecord> record = ProgressRecordManager::Instance().FindRecord(SelectedRecord->commanderId);
  const int32_t seconds = record ? record->GetBusyRemainingSeconds() : 0;
  // A squad member keeps the row even when the player's own record of that id is not busy, since
  // the seconds read here are not the member's.
  if (seconds <= 0 && !SelectedRecord->IsSquadMember()) {
    ShowIdleRow();
    return;
  }
  // Compares the pointers, so the time is written only when the selection is the roster's own
  // record. For a squad member the label is left to ShowCellBusyInStatus.
  if (record == SelectedRecord) SetText(busyTimeLabel, DurationFormatter::Format(seconds));
  Shown(busyRow, true);
  Shown(busyRowNameLabel, true);
  SetText(busyRowNameLabel, SafeFormat::Format(Text(kBusyNameText), SelectedRecord->GetName()));
  Shown(idleRow, false);
  Shown(levelButton, false);
  Shown(gradeButton, false);
  Shown(gradeLockHint, false);
  Shown(levelLockHint, false);
}

// Swaps the rows and nothing more. The buttons that ShowBusyRow hid are brought back by
// ShowUnlockedPanel.
void UnitDetailWindow::ShowIdleRow() {
  Shown(busyRow, false);
  Shown(busyRowNameLabel, false);
  Shown(idleRow, true);
}

}  // namespace game
