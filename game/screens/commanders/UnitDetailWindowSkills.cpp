// The skill page of the unit detail window: the sub-tabs, the three skill
// slots, the selected skill's description and stat rows, and its upgrade
// with capped points or premium currency.

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/DecimalText.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ConfigData.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/commanders/UnitDetailWindow.h"

#include "game/screens/items/TimedEntryWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using namespace unit_detail;


// kSlotLockedText, kCommanderLevelText, kSkillTopCaptionText and kConfirmPremiumText go through
// SafeFormat with one value, kPreviousSkillText and kSkillCaptionText with two, in the order name
// then level. The rest are shown as plain text.
constexpr int32_t kLevelText = 1302;
constexpr int32_t kSlotLockedText = 4364;
constexpr int32_t kUpgradeRunningText = 4425;
constexpr int32_t kSkillTopText = 4324;
constexpr int32_t kPreviousSkillText = 4329;
constexpr int32_t kCommanderLevelText = 4343;
constexpr int32_t kSkillCaptionText = 4325;
constexpr int32_t kSkillTopCaptionText = 4951;
constexpr int32_t kConfirmTitleText = 4369;
constexpr int32_t kConfirmPremiumText = 4429;
// The two payment kinds are passed to ServerApi::UpgradeCommanderSkill as its last argument, so
// the numbers belong to the server call and are not free to change here.
constexpr int32_t kPaymentPoints = 1;
constexpr int32_t kPaymentPremium = 2;
// Appended to the level of a boosted skill, so level 5 ends in "5+"; kIncreasePrefix is the same
// character but goes in front of a stat's gain.
constexpr std::string_view kBoostMark = "+";
constexpr std::string_view kIncreasePrefix = "+";
constexpr float kDescriptionPadding = 20.0f;
constexpr float kDescriptionViewHeight = 470.0f;
constexpr float kStatRowWidth = 410.0f;

// The content height of the stat rows by the number of named rows.
float StatRowsHeight(int32_t named) {
  if (named <= 4) return 165.0f;
  if (named == 5) return 220.0f;
  if (named == 6) return 330.0f;
  if (named <= 10) return 275.0f;
  return 440.0f;
}

struct Colour {
  float r, g, b, a;
};
constexpr Colour kBarRowName{0.69f, 0.95f, 1.0f, 1.0f};
constexpr Colour kPlainRowName{1.0f, 1.0f, 1.0f, 1.0f};

// Stat texts may carry a percent sign; removing it lets Number parse them, and lets the emptiness
// tests treat a lone "%" as no value.
std::string WithoutPercent(std::string text) {
  std::erase(text, '%');
  return text;
}

// Empty or non-numeric text makes std::stof throw, which becomes 0 here. A numeric start is
// enough: "12 s" gives 12.
float Number(const std::string& text) {
  try {
    return std::stof(text);
  } catch (...) {
    return 0.0f;
  }
}

// The skill whose rows show the troop it summons rather than its markers.
constexpr int32_t kTroopSummonSkill = 160;
// Compared with both the stored level and the level with boost; a boosted top level reaches 13.
constexpr int32_t kTroopSkillTopLevel = 12;
constexpr int32_t kTroopSkillRowsHeight = 330;

// The names of the summoned troop's two rows by its first unit's type.
struct TroopRowNames {
  TroopType type;
  int32_t first, second;
};
constexpr TroopRowNames kTroopRowNames[] = {
    {TroopType::GraveRaiser, 2464, 2465},
    {TroopType::Type308, 2458, 2459},
    {TroopType::Type309, 2460, 2461},
    {TroopType::Type310, 2462, 2463},
};

// Returns null for a type outside the table; the caller then writes neither the row's name nor its
// value text.
const TroopRowNames* FindTroopRowNames(TroopType type) {
  for (const TroopRowNames& names : kTroopRowNames) {
    if (type == names.type) return &names;
  }
  return nullptr;
}

// The unit type of each "type:..." text, in list order; texts that begin
// with no number are skipped.
std::vector<int32_t> LeadingUnitTypes(const std::vector<std::string>& texts) {
  std::vector<int32_t> types;
  for (const std::string& text : texts) {
    // Without a colon find returns npos and the whole text is the head, so "308" and "308:5" both
    // give 308.
    const std::string head = text.substr(0, text.find(':'));
    int32_t type = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), type);
    // The number must fill the head completely: "12x:5" stops at the x and is skipped, and ":5"
    // has an empty head. The result can therefore be shorter than the input, even empty.
    if (error == std::errc() && end == head.data() + head.size() && !head.empty()) types.push_back(type);
  }
  return types;
}

// A maximum of zero or less gives an empty bar instead of a division by zero.
float Fraction(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }

// Analytics texts of a skill upgrade.
constexpr std::string_view kAnalyticsSpend = "spend";
constexpr std::string_view kAnalyticsPoints = "capped_points";
constexpr std::string_view kAnalyticsPremium = "premium";
constexpr std::string_view kAnalyticsSkill = "commander_skill";
constexpr std::string_view kAnalyticsDetail = "skill_";
constexpr std::string_view kAnalyticsUpgrade = "upgrade";
constexpr std::string_view kAnalyticsCustom = "commander_skill_up";
constexpr std::string_view kAnalyticsNameKey = "commander";
constexpr std::string_view kAnalyticsLevelKey = "level";
constexpr std::string_view kAnalyticsSkillKey = "skill";
constexpr std::string_view kAnalyticsPointsEvent = "points_spent";
constexpr std::string_view kAnalyticsPremiumEvent = "premium_spent";

// The coroutine outlives the call that started it, so it holds a Ref and tests it after the wait,
// in case the window has gone by then.
engine::IEnumerator HideEffectsAfter(engine::Ref<UnitDetailWindow> window) {
  co_await engine::WaitForSeconds{UnitDetailWindow::kEffectSeconds};
  if (window) window->HideEffects();
}

}  // namespace

// ---- sub-tabs ----

void UnitDetailWindow::SetSubTabs(Element2D* chosen) {
  // The first tab only loses its selection; the loop below also hides the others and greys those
  // from index 2 on.
  if (subTabs[0]) subTabs[0]->SetSelected(false);
  for (size_t i = 1; i < subTabs.size(); ++i) {
    Button2D* tab = subTabs[i].Get();
    if (tab == nullptr) continue;
    tab->SetSelected(false);
    tab->SetVisible(false);
    if (i >= 2) tab->SetDisabledLook(true);
  }
  // Has to follow the loop, which clears the selection of the tabs it visits. A null argument
  // leaves no tab selected.
  if (chosen != nullptr) chosen->SetSelected(true);
}

void UnitDetailWindow::ShowSubPage(int32_t page) {
  if (page == 0) {
    ShowSkillPanel();
  } else if (page == 1) {
    ShowDescriptionPanel();
  }
  // Sub-pages 2 to 4 are empty.
}

void UnitDetailWindow::OnSubTabClick(const UiEvent& event) {
  // While a guide is active the click is dropped before any tab or panel changes.
  if (IsGuideActive()) return;
  auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  SetSubTabs(sender);
  for (size_t i = 0; i < subTabs.size(); ++i) {
    // A tab's position in subTabs is its page number, so reordering the array would open the wrong
    // page.
    if (subTabs[i].Get() == sender) {
      ShowSubPage(static_cast<int32_t>(i));
      return;
    }
  }
}

// Filling the slots ends by selecting the first one, so opening the panel resets the selected
// skill. A caller that wants another slot selects it afterwards, as FinishSkillUpgrade does.
void UnitDetailWindow::ShowSkillPanel() {
  Shown(descriptionPanel, false);
  Shown(skillPanel, true);
  FillSkillSlots();
}

void UnitDetailWindow::ShowDescriptionPanel() {
  Shown(descriptionPanel, true);
  Shown(skillPanel, false);
  // The panels are already switched at this point; without a record the description label just
  // keeps its text.
  if (!SelectedRecord || !descriptionLabel) return;
  descriptionLabel->SetText(SelectedRecord->GetDescription());
  // Measured after SetText, since the size depends on the new text. With the padding of 20, a text
  // 450 high gives 470 and still fits the view, while 460 gives 480 and turns dragging on.
  const float height = descriptionLabel->GetTextSize().y + kDescriptionPadding;
  ScrollView2D* view = descriptionScroll.Get();
  if (view == nullptr) return;
  if (height <= kDescriptionViewHeight) {
    view->SetDragEnabled(false);
    // Returns to the top, because a longer description shown earlier may have left the view
    // scrolled with dragging now off.
    view->SetScrollOffset(0.0f);
  } else {
    view->SetDragEnabled(true);
    view->SetContentSize(view->contentSize.x, height);
  }
}

// ---- slots ----

int32_t UnitDetailWindow::SkillBoost(int32_t skillId) const {
  // The result is 0 or 1 and is added to the stored level when effects are described; the stored
  // level itself, which prices and requirements use, stays unboosted.
  if (!SelectedRecord) return 0;
  // A squad member is boosted by the items it carries itself.
  if (SelectedRecord->IsSquadMember()) return ItemCollectionModel::HasSkillBoostInItems(*SelectedRecord, skillId) ? 1 : 0;
  return ItemCollectionModel::Instance().HasEquippedSkill(SelectedRecord->commanderId, skillId) ? 1 : 0;
}

void UnitDetailWindow::FillSkillSlots() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  const CombatDataRegistry& skills = CombatDataRegistry::Instance();
  for (size_t slot = 0; slot < skillSlots.size(); ++slot) {
    SkillSlot& parts = skillSlots[slot];
    const int32_t index = static_cast<int32_t>(slot);
    const int32_t skillId = record.GetSkillId(index);
    // An id of 0 or one the registry does not know hides the whole slot, so the later lookups by
    // id run only for known skills.
    if (skillId == 0 || skills.Find(skillId) == nullptr) {
      Shown(parts.container, false);
      continue;
    }
    Shown(parts.container, true);
    if (Button2D* button = parts.button.Get()) {
      // OnSkillSlotClick reads this value back under the same key; one handler serves all slots
      // and tells them apart by it.
      button->SetData("slot", index);
      const UiEventHandler handler = UiEventHandler::Bind(this, &UnitDetailWindow::OnSkillSlotClick);
      BindClick(button, handler);
    }
    if (parts.icon) parts.icon->SetTexture(ConfigData::Instance().LoadCombatDataIcon(skillId));
    if (parts.level) {
      // Shows the stored level, with the boost only marked: a boosted level 5 reads 5 with a plus,
      // not 6.
      std::string text = Text(kLevelText) + std::to_string(record.GetSkillLevel(index));
      if (SkillBoost(skillId) == 1) text += kBoostMark;
      parts.level->SetText(text);
    }
    const bool unlocked = record.IsSkillUnlocked(index);
    // The lock marker and the level text take turns: exactly one of them is meant to show for a
    // filled slot.
    Shown(parts.lockMarker, !unlocked);
    Shown(parts.level, unlocked);
  }
  SelectSkill(0);
}

void UnitDetailWindow::OnSkillSlotClick(const UiEvent& event) {
  auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  SelectSkill(sender->GetData<int32_t>("slot"));
}

void UnitDetailWindow::OnSkillEntriesClick(const UiEvent&) {
  // The selected skill slot's carried item, picked in the timed entries.
  if (SelectedRecord) TimedEntryWindow::ShowForSlot(SelectedRecord->commanderId, SelectedSkillSlot + 1);
}

void UnitDetailWindow::OnAllEntriesClick(const UiEvent&) { TimedEntryWindow::ShowBrowse(); }

// Stores the slot first, because the helpers called below (IsBelowPreviousSkill,
// HasCommanderLevelForSkill, the stat rows and the upgrade area) take no slot argument and read
// SelectedSkillSlot.
void UnitDetailWindow::SelectSkill(int32_t slot) {
  SelectedSkillSlot = slot;
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  for (size_t i = 0; i < skillSlots.size(); ++i) {
    if (skillSlots[i].button) skillSlots[i].button->SetSelected(static_cast<int32_t>(i) == slot);
  }
  const int32_t skillId = record.GetSkillId(slot);
  const int32_t level = record.GetSkillLevel(slot);
  const int32_t boost = SkillBoost(skillId);
  const CombatDataRegistry& skills = CombatDataRegistry::Instance();
  if (skillTitleLabel) {
    // The title gives the stored level, while the description below is built for the boosted one:
    // at level 5 with a boost the title says 5 and the text describes level 6.
    skillTitleLabel->SetText(skills.GetCombatDataName(skillId) + " (" + Text(kLevelText) + std::to_string(level) + ")");
  }
  Shown(skillExtraElement, false);
  // Keep this ahead of ShowSkillStatRows, which gets no skill or level for its ordinary rows and
  // reads whatever placeholder lists ConfigData holds at that moment.
  const std::string description = ConfigData::Instance().BuildDescription(skillId, level + boost, boost == 1);
  if (skillDescriptionLabel) skillDescriptionLabel->SetText(description);
  const bool unlocked = record.IsSkillUnlocked(slot);
  ShowSkillStatRows(!unlocked);
  if (skillDetailScroll) skillDetailScroll->SetScrollOffset(0.0f);
  if (Button2D* upgrade = skillUpgradeButton.Get()) {
    // The button is hidden at the top level and for squad members. Otherwise an unlocked skill of
    // an owned commander shows it, greyed while the previous skill or the commander's level is too
    // low.
    if (level < skills.GetMaxLevel(skillId) && !record.IsSquadMember()) {
      const bool owned = record.UpdateState() != ProgressRecord::kStateLocked;
      if (unlocked) {
        upgrade->SetVisible(owned);
        // Only the look changes here; the full conditions are tested again by CheckSkillUpgrade
        // when a payment is chosen, which also tells the player the reason.
        upgrade->SetDisabledLook(!(IsBelowPreviousSkill() && HasCommanderLevelForSkill()));
      } else {
        upgrade->SetVisible(false);
        const int32_t unlockLevel = record.GetSkillRequiredLevel(slot);
        // Selecting a locked slot tells the player the level that opens it. A required level of 0
        // means there is none to name, so nothing is said.
        if (owned && unlockLevel != 0) Notice(SafeFormat::Format(Text(kSlotLockedText), unlockLevel));
      }
    } else {
      upgrade->SetVisible(false);
    }
  }
  ShowSkillUpgradeArea();
}

// A skill may not overtake the one before it. With this skill at level 3 the previous one must be
// at least 4; at 3 the answer is false. The first slot has no predecessor and always passes.
bool UnitDetailWindow::IsBelowPreviousSkill() const {
  if (SelectedSkillSlot == 0 || !SelectedRecord) return true;
  return SelectedRecord->GetSkillLevel(SelectedSkillSlot - 1) >= SelectedRecord->GetSkillLevel(SelectedSkillSlot) + 1;
}

// Tests the requirement of the next level, not of the current one, and a commander exactly at the
// required level passes. Without a record the answer is false, unlike in IsBelowPreviousSkill.
bool UnitDetailWindow::HasCommanderLevelForSkill() const {
  if (!SelectedRecord) return false;
  const ProgressRecord& record = *SelectedRecord;
  const int32_t required = CombatDataRegistry::Instance().GetLevelRequirement(
      record.GetSkillId(SelectedSkillSlot), record.GetSkillLevel(SelectedSkillSlot) + 1);
  return record.level >= required;
}

// ---- stat rows ----

void UnitDetailWindow::ShowSkillStatRows(bool locked) {
  // The summoning skill takes its rows from the troop's own stats, so it leaves before the
  // placeholder lists are read.
  if (SelectedRecord && SelectedRecord->GetSkillId(SelectedSkillSlot) == kTroopSummonSkill) {
    ShowTroopSkillStatRows(locked);
    return;
  }
  const ConfigData& config = ConfigData::Instance();
  const bool squadMember = SelectedRecord && SelectedRecord->IsSquadMember();
  int32_t named = 0;
  // Bounded by both the row widgets and the placeholder count, since the loop indexes both.
  for (size_t i = 0; i < skillStatRows.size() && i < ConfigData::kPlaceholderSlots; ++i) {
    SkillStatRow& row = skillStatRows[i];
    if (Element2D* root = row.root.Get()) {
      engine::Vector3 at = root->transform()->localPosition();
      // Only the height is set; x and z keep what the layout gave them.
      at.y = kSkillStatRowY[i];
      root->transform()->SetLocalPosition(at);
    }
    const std::string& name = config.placeholderNames()[i];
    // A slot without a name is hidden and not counted, so it adds nothing to the content height
    // chosen at the end.
    if (name.empty()) {
      Shown(row.root, false);
      continue;
    }
    Shown(row.root, true);
    if (row.name) row.name->SetText(name);
    const std::string& increase = config.placeholderIncreases()[i];
    if (row.value) row.value->SetText(config.placeholderValues()[i]);
    Shown(row.spare, false);
    if (row.increase) {
      std::string text;
      if (!squadMember && !increase.empty()) text = std::string(kIncreasePrefix) + increase;
      // Clears the gain when it is the zero text, which would read as "+0", and for a locked
      // skill, which cannot be raised yet.
      if (increase == ConfigData::kZeroText || locked) text.clear();
      row.increase->SetText(text);
    }
    const std::string value = WithoutPercent(config.placeholderValues()[i]);
    const std::string gain = WithoutPercent(increase);
    const std::string maximum = WithoutPercent(config.placeholderMaxValues()[i]);
    Shown(row.valueBar, false);
    // A bar needs both a value and a maximum; a row lacking either shows text only and takes the
    // plain name colour.
    const bool bar = !maximum.empty() && !value.empty();
    if (bar && row.valueBar) {
      // With a value of "40%" and a maximum of "80%" the bar stands at 0.5; a gain of "5%" puts
      // the increase bar at 45 / 80, or 0.5625.
      row.valueBar->SetValue(Number(value) / Number(maximum));
      row.valueBar->SetVisible(true);
    }
    const Colour& c = bar ? kBarRowName : kPlainRowName;
    if (row.name) row.name->SetColor(c.r, c.g, c.b, c.a);
    Shown(row.increaseBar, false);
    ++named;
    if (!gain.empty() && !squadMember && !locked && bar && row.increaseBar) {
      row.increaseBar->SetValue((Number(value) + Number(gain)) / Number(maximum));
      row.increaseBar->SetVisible(true);
    }
  }
  if (skillDetailScroll) skillDetailScroll->contentSize = {kStatRowWidth, StatRowsHeight(named)};
}

void UnitDetailWindow::ShowTroopSkillStatRows(bool locked) {
  // Dereferences the record unchecked: ShowSkillStatRows calls here only after testing it.
  const ProgressRecord& record = *SelectedRecord;
  const int32_t boost = SkillBoost(record.GetSkillId(SelectedSkillSlot));
  const int32_t level = record.GetSkillLevel(SelectedSkillSlot);
  // The full bar stands for 12, or for 13 when a skill stored at 12 is boosted. A boosted level 11
  // has an effective level of 12 and keeps 12 as its top.
  const int32_t top = (level == kTroopSkillTopLevel && boost == 1) ? kTroopSkillTopLevel + 1 : kTroopSkillTopLevel;
  const int32_t effective = level + boost;
  const auto troop = GameDataRegistry::Instance().GetTroopRow(TroopType::SummonedDropIn);
  // Stays 1 when the troop row is missing or has no entry for the effective level; that case is
  // logged and the rows are still built from level 1 stats.
  int32_t troopLevel = 1;
  const int32_t* mapped = troop ? troop->LevelBySkillLevel().find(effective) : nullptr;
  if (mapped != nullptr) {
    troopLevel = *mapped;
  } else {
    DebugLog::Log("UnitDetailWindow: no troop level for skill level " + std::to_string(effective));
  }
  std::vector<int32_t> unitTypes;
  if (troop) {
    if (const std::vector<std::string>* units = troop->UnitsBySkillLevel().find(effective)) {
      unitTypes = LeadingUnitTypes(*units);
    }
  }
  const bool squadMember = record.IsSquadMember();
  const bool atTop = effective == kTroopSkillTopLevel || effective == kTroopSkillTopLevel + 1;
  for (size_t i = 0; i < skillStatRows.size() && i < ConfigData::kPlaceholderSlots; ++i) {
    SkillStatRow& row = skillStatRows[i];
    // Hidden first, so that rows left from another skill disappear when the loop skips them.
    Shown(row.root, false);
    // Both rows describe the first unit; a level that sends none shows no rows.
    if (i >= 2 || unitTypes.empty()) continue;
    Shown(row.root, true);
    // Integer division gives 0 for rows 0 and 1, so both use the first unit type; the emptiness
    // test above makes that index valid.
    const int32_t unitType = unitTypes[i / 2];
    DebugLog::Warning("UnitDetailWindow: troop skill row of unit " + std::to_string(i / 2));
    const TroopRowNames* names = FindTroopRowNames(TroopTypeOf(unitType));
    if (names != nullptr && row.name) row.name->SetText(Text(i == 0 ? names->first : names->second));
    // Row 0 reads the primary stat and row 1 the other one, both for the troop level passed in, so
    // the three reads below stay comparable.
    const auto stat = [i, unitType](int32_t at) {
      return i == 0 ? UnitStatsModel::GetPrimaryStat(TroopTypeOf(unitType), at) : UnitStatsModel::GetFloatStatAtLevel(TroopTypeOf(unitType), at);
    };
    const float current = stat(troopLevel);
    const float maximum = stat(top);
    // At an effective level of 12 or 13 the next value is the bar's maximum instead of the stat
    // one troop level up, so the increase bar ends exactly at full.
    const float next = atTop ? maximum : stat(troopLevel + 1);
    if (names != nullptr && row.value) row.value->SetText(DecimalText::FromFloat(current));
    Shown(row.spare, false);
    if (row.increase) {
      std::string text;
      // The gain is shown only when positive. With 120 now and 150 next the difference is 30;
      // equal values leave the text empty.
      if (next - current > 0.0f && !locked) text = std::string(kIncreasePrefix) + DecimalText::Difference(next, current);
      row.increase->SetText(text);
    }
    Shown(row.valueBar, false);
    if (row.valueBar) {
      row.valueBar->SetValue(Fraction(current, maximum));
      row.valueBar->SetVisible(true);
    }
    if (row.name) row.name->SetColor(kBarRowName.r, kBarRowName.g, kBarRowName.b, kBarRowName.a);
    Shown(row.increaseBar, false);
    if (!squadMember && !locked && row.increaseBar) {
      row.increaseBar->SetValue(Fraction(next, maximum));
      row.increaseBar->SetVisible(true);
    }
  }
  if (skillDetailScroll) skillDetailScroll->contentSize = {kStatRowWidth, static_cast<float>(kTroopSkillRowsHeight)};
}

// ---- the upgrade ----

void UnitDetailWindow::ShowSkillUpgradeArea() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  const int32_t skillId = record.GetSkillId(SelectedSkillSlot);
  const int32_t level = record.GetSkillLevel(SelectedSkillSlot);
  const CombatDataRegistry& skills = CombatDataRegistry::Instance();
  const std::string name = skills.GetCombatDataName(skillId);
  const bool top = level == skills.GetMaxLevel(skillId);
  bool paying = false;
  // Three captions are possible: the top-level one, the next level with its prices, or the bare
  // skill name when the skill is locked, belongs to a squad member or the commander is busy. The
  // payment groups show only in the second case.
  if (top) {
    SetLabelText(skillCaptionLabel.Get(), SafeFormat::Format(Text(kSkillTopCaptionText), name));
  } else if (record.IsSkillUnlocked(SelectedSkillSlot) && !record.IsSquadMember() &&
             record.UpdateState() != ProgressRecord::kStateBusy) {
    SetLabelText(skillCaptionLabel.Get(), SafeFormat::Format2(Text(kSkillCaptionText), name, level + 1));
    paying = true;
  } else {
    SetLabelText(skillCaptionLabel.Get(), name);
  }
  for (const engine::Ref<Element2D>& group : paymentGroups) Shown(group, paying);
  if (skillUpgradeIcon) skillUpgradeIcon->SetTexture(ConfigData::Instance().LoadCombatDataIcon(skillId));
  // At the top level there is no next level to price, so the cost lookup is skipped and both
  // prices read 0.
  const int32_t points = top ? 0 : ConfigData::Instance().GetSkillUpgradeCost(skillId, level + 1);
  SetLabelText(skillPointsPriceLabel.Get(), std::to_string(points));
  SetLabelText(skillPremiumPriceLabel.Get(),
               std::to_string(top ? 0 : MainSceneController::GetCappedPointsShortfallCost(points)));
  // The requirement rows are blanked each time, since a skill upgrade lists none and the widgets
  // may hold earlier content.
  for (RequirementRow& row : requirementRows) {
    Shown(row.icon, false);
    SetLabelText(row.first.Get(), std::nullopt);
    SetLabelText(row.second.Get(), std::nullopt);
  }
  Shown(skillFurtherElement, false);
}

void UnitDetailWindow::OnSkillUpgradeAreaClick(const UiEvent&) {
  Shown(skillUpgradePanel, true);
  ShowSkillUpgradeArea();
}

// Returns true only when every condition holds, and reports the first one that fails through a
// notice. Both payment buttons call it before they look at a price; some failures, such as a
// missing record, return false silently.
bool UnitDetailWindow::CheckSkillUpgrade() {
  if (!SelectedRecord) return false;
  std::shared_ptr<ProgressRecord> current = ProgressRecordManager::Instance().FindRecord(SelectedRecord->commanderId);
  if (!current) return false;
  // Replaces the window's record with the manager's current one, so that the price and the upgrade
  // that follow work on the same object as these checks.
  SelectedRecord = current;
  ProgressRecord& record = *current;
  const int32_t slot = SelectedSkillSlot;
  if (record.UpdateState() == ProgressRecord::kStateLocked) {
    Notice(GetUnlockText());
    return false;
  }
  if (!record.IsSkillUnlocked(slot)) {
    const int32_t unlockLevel = record.GetSkillRequiredLevel(slot);
    if (unlockLevel != 0) Notice(SafeFormat::Format(Text(kSlotLockedText), unlockLevel));
    return false;
  }
  // A commander with time still running on it cannot have a skill raised until that time is over.
  if (record.GetRemainingSeconds() > 0) {
    Notice(Text(kUpgradeRunningText));
    return false;
  }
  const CombatDataRegistry& skills = CombatDataRegistry::Instance();
  const int32_t skillId = record.GetSkillId(slot);
  const int32_t level = record.GetSkillLevel(slot);
  if (level == skills.GetMaxLevel(skillId)) {
    Notice(Text(kSkillTopText));
    return false;
  }
  // The same rule as IsBelowPreviousSkill: raising slot 1 from level 4 to 5 needs slot 0 at 5 or
  // more, and the notice names slot 0's skill and level 5.
  if (slot >= 1 && record.GetSkillLevel(slot - 1) < level + 1) {
    if (record.UpdateState() != ProgressRecord::kStateAvailable) return false;
    Notice(SafeFormat::Format2(Text(kPreviousSkillText), skills.GetCombatDataName(record.GetSkillId(slot - 1)), level + 1));
    return false;
  }
  const int32_t required = skills.GetLevelRequirement(skillId, level + 1);
  if (record.level < required) {
    Notice(SafeFormat::Format(Text(kCommanderLevelText), required));
    return false;
  }
  return true;
}

// The price of going from the stored level to the next. It follows the record, so it must be read
// before RaiseSkillLevel; afterwards it would be the price of the level after that.
int32_t UnitDetailWindow::SkillUpgradePoints() const {
  if (!SelectedRecord) return 0;
  return ConfigData::Instance().GetSkillUpgradeCost(SelectedRecord->GetSkillId(SelectedSkillSlot),
                                                    SelectedRecord->GetSkillLevel(SelectedSkillSlot) + 1);
}

void UnitDetailWindow::OnUpgradeWithPointsClick(const UiEvent&) {
  if (!CheckSkillUpgrade()) return;
  Shown(skillUpgradePanel, false);
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  engine::Ref<UnitDetailWindow> self(this);
  // A true result runs the upgrade at once. Otherwise it is left to the callback, which tests its
  // Ref because the window may have closed before it runs.
  if (controller->RequestCappedPointsPayment(SkillUpgradePoints(), this, [self] {
        if (self) self->UpgradeSkillWithPoints();
      })) {
    UpgradeSkillWithPoints();
  }
}

void UnitDetailWindow::UpgradeSkillWithPoints() {
  if (!SelectedRecord) return;
  // Read once and kept, so the amount subtracted and the amount reported to analytics are the
  // same.
  const int32_t points = SkillUpgradePoints();
  Shown(skillUpgradePanel, false);
  // The server counts slots from 1, so slot 0 is sent as 1. The points and the level then change
  // locally without waiting for the reply, whose step in this window restores payment input and
  // refreshes the wallet.
  ServerApi::UpgradeCommanderSkill(SelectedRecord->commanderId, SelectedSkillSlot + 1, kPaymentPoints);
  MainSceneController::SubtractCappedPoints(points);
  FinishSkillUpgrade(points, false);
}

void UnitDetailWindow::OnUpgradeWithPremiumClick(const UiEvent&) {
  if (!CheckSkillUpgrade()) return;
  // This figure is only for the confirmation text; UpgradeSkillWithPremium works the price out
  // again once the player agrees.
  const int32_t premium = MainSceneController::GetCappedPointsShortfallCost(SkillUpgradePoints());
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kConfirmTitleText), SafeFormat::Format(Text(kConfirmPremiumText), premium),
      [self](const UiEvent&) {
        if (self) self->UpgradeSkillWithPremium();
      });
}

void UnitDetailWindow::UpgradeSkillWithPremium() {
  if (!SelectedRecord) return;
  const int32_t premium = MainSceneController::GetCappedPointsShortfallCost(SkillUpgradePoints());
  MainSceneController* controller = SceneRefs::sceneController.Get();
  // A failed premium check stops here with nothing sent or spent, and the upgrade panel stays as
  // it was.
  if (controller == nullptr || !controller->CheckPremiumAmount(premium, this)) return;
  Shown(skillUpgradePanel, false);
  ServerApi::UpgradeCommanderSkill(SelectedRecord->commanderId, SelectedSkillSlot + 1, kPaymentPremium);
  ResourceOps::SpendPremium(premium);
  FinishSkillUpgrade(premium, true);
}

// The shared end of both payments, called after the request is sent and the price deducted. Both
// callers have tested SelectedRecord, which is dereferenced here without a check.
void UnitDetailWindow::FinishSkillUpgrade(int32_t price, bool premium) {
  ProgressRecord& record = *SelectedRecord;
  // Kept in a local because ShowSkillPanel selects slot 0 again; the later SelectSkill call and
  // the analytics need the slot that was upgraded.
  const int32_t slot = SelectedSkillSlot;
  record.RaiseSkillLevel(slot);
  // Has to come before ShowSkillPanel, as it takes its icon from SelectedSkillSlot.
  ShowSkillUpgradeEffect();
  ShowSkillPanel();
  SelectSkill(slot);
  RefreshWallet();
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kRankUpSound);
  const int32_t skillId = record.GetSkillId(slot);
  const std::string detail = std::string(kAnalyticsDetail) + std::to_string(skillId);
  const std::string_view currency = premium ? kAnalyticsPremium : kAnalyticsPoints;
  // Read after the raise, so analytics receives the level reached: an upgrade from 4 reports 5.
  const std::string newLevel = std::to_string(record.GetSkillLevel(slot));
  // The price goes out as a spend and again as an upgrade, in points or premium according to the
  // currency text beside it.
  AnalyticsBridge::TrackValueEvent(kAnalyticsSpend, currency, kAnalyticsSkill, price, detail);
  AnalyticsBridge::TrackValueEvent(kAnalyticsUpgrade, currency, kAnalyticsSpend, price, detail);
  AnalyticsBridge::TrackDetailedEvent(kAnalyticsCustom, record.GetAnalyticsName(), std::to_string(skillId),
                                      record.GetSkillLevel(slot), nullptr, {});
  AnalyticsBridge::TrackCustomEvent(kAnalyticsCustom, {{std::string(kAnalyticsNameKey), std::string(record.GetAnalyticsName())},
                                                       {std::string(kAnalyticsLevelKey), newLevel},
                                                       {std::string(kAnalyticsSkillKey), std::to_string(skillId)}});
  AnalyticsBridge::TrackEvent(premium ? kAnalyticsPremiumEvent : kAnalyticsPointsEvent, kAnalyticsUpgrade, kAnalyticsSkill,
                              price, detail);
}

void UnitDetailWindow::ShowSkillUpgradeEffect() {
  if (!SelectedRecord) return;
  const auto icon = ConfigData::Instance().LoadCombatDataIcon(SelectedRecord->GetSkillId(SelectedSkillSlot));
  for (const engine::Ref<Label2D>& label : skillEffectIcons) {
    if (label) label->SetTexture(icon);
  }
  Shown(skillUpgradeEffect, true);
  HideEffectsLater();
}

void UnitDetailWindow::HideEffectsLater() { StartCoroutine(HideEffectsAfter(engine::Ref<UnitDetailWindow>(this))); }

// Clears the effects of skill, level, rank and training together, whichever of them started the
// timer.
void UnitDetailWindow::HideEffects() {
  EffectPlaying = false;
  for (const engine::Ref<Element2D>* effect : {&skillUpgradeEffect, &levelUpEffect, &rankUpEffect, &trainingEffect}) {
    Shown(*effect, false);
  }
}

}  // namespace game
