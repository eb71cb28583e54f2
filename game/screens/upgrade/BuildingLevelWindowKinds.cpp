// The building level window's values of commander posts and garrisons,
// and the visitor building's feature panel.

#include <memory>
#include <string>

#include "game/battle/units/ArmedStructure.h"
#include "game/base/SquadPresets.h"
#include "game/core/Fixed.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CombatInfoRow.h"
#include "game/data/rows/CommanderSlotInfoRow.h"
#include "game/models/InventoryCounts.h"
#include "game/data/ResourceLoader.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

// The item effect kind that adds to a stationed commander's value.
constexpr ItemStatType kCommanderBonusEffect = ItemStatType::Attack;
// Names the flag handed to GetAssigned, which would otherwise stand at the call as a bare true.
constexpr bool kOwnTable = true;

// A template because the panels mix Ref<Element2D> and Ref<Label2D>. An element that was not bound
// is passed over, so the show methods need no null checks of their own.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The label is tested before the texture is requested, so an unbound icon loads nothing.
void SetIcon(const engine::Ref<Label2D>& label, std::string_view name) {
  if (label) label->SetTexture(ResourceLoader::Instance().LoadCategory14Icon(name));
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A child label of the target label's parent, found by name.
Label2D* TargetSibling(const engine::Ref<Label2D>& target, std::string_view name) {
  // The window keeps no reference to the caption and bonus labels. They are reached through the
  // parent they share with the target label, so BuildCombatLabels must keep the three under one
  // element and name them by the same constants. Null comes back when the target, its parent or
  // the named child is absent, and callers test for it.
  if (!target) return nullptr;
  engine::Transform* parent = target->transform()->parent();
  engine::Transform* child = parent ? parent->Find(std::string(name)) : nullptr;
  return child ? child->GetComponent<Label2D>() : nullptr;
}

void SetTextByKey(const engine::Ref<Label2D>& label, const std::string& key) {
  if (label) label->SetText(LocalizedStringTable::Instance().GetTextByKey(key));
}

}  // namespace

// Adds the two parts as floats and truncates once at the end, so their fractions count together:
// an attack of 12.6 with an item bonus of 3.5 gives 16.1 and returns 16, where truncating each
// part first would give 15. Without a building or a stationed commander the value is 0.
int32_t BuildingLevelWindow::GetCommanderValue() const {
  if (!shown) return 0;
  const std::shared_ptr<ProgressRecord> record =
      CommanderSlotModel::Instance().GetAssigned(shown->GetDataId(), kOwnTable);
  if (!record) return 0;
  // The post's damage row: the commander's attack and its items' attack bonus.
  float value = record->GetTotalAttack();
  const auto effects = ItemCollectionModel::Instance().GetStatLines(*record);
  // The items may have no line for this effect, hence the null test. A bonus of zero or less is
  // left out, so items cannot lower the value.
  if (const ItemStatLine* line = effects.find(kCommanderBonusEffect); line != nullptr && line->bonusValue > 0.0f) {
    value += line->bonusValue;
  }
  return static_cast<int32_t>(value);
}

// The result is signed: a garrison with a maximum health of 1250.7 against a row value of 1000
// gives 250, and one of 900 gives -100. A 0 can mean either no garrison entry or equal values.
int32_t BuildingLevelWindow::GetPresetShift(int32_t currentCommon) const {
  const ArmedStructure* garrison = shown ? SquadPresets::Instance().GetGarrisonEntity(shown->GetDataId()) : nullptr;
  // Without an entry the row's values stand as they are.
  if (garrison == nullptr) return 0;
  return static_cast<int32_t>(garrison->GetMaxHealth().ToFloat()) - currentCommon;
}

// The figure and the second label go straight into the current parent, while caption, target and
// bonus are nested in one group. TargetSibling depends on that nesting, and the closing Out
// returns the builder to the caller's level.
void BuildingLevelWindow::BuildCombatLabels(PrefabBuilder& b, BuildingLevelWindow* w) {
  b.Label("CombatFigure", {-130, -95}, {240, 26}).Bind(w->combatFigureLabel);
  b.Label("CombatSecond", {-130, -125}, {240, 26}).Bind(w->combatSecondLabel);
  auto group = b.Element<Element2D>("CombatTarget", {130, -110}, {240, 60});
  b.Into(group);
  b.Label(std::string(kCombatCaptionChild), {0, 15}, {240, 26});
  b.Label("Target", {-40, -15}, {160, 26}).Bind(w->combatTargetLabel);
  b.Label(std::string(kCombatBonusChild), {90, -15}, {60, 26});
  b.Out();
}

void BuildingLevelWindow::ShowCombatInfo() {
  if (!shown) return;
  const int32_t type = shown->GetTypeId();
  const auto row = GameDataRegistry::Instance().GetCombatInfoRow(type, shown->GetLevel());
  // A type and level without a row leaves the labels with the texts they had.
  if (!row) return;
  const bool cannon = type == kCannonType;
  SetText(combatFigureLabel, SafeFormat::Format(Text(kFigureTextId), row->figureValue));
  SetText(combatTargetLabel, Text(kTargetTextBase + row->firstCategory));
  // Category texts lie in a run from their base id, so second category 1 reads text 37. The cannon
  // has one fixed text in place of this lookup, while its target line above still follows the
  // category.
  SetText(combatSecondLabel, Text(cannon ? kCannonSecondTextId : kSecondTextBase + row->secondCategory));
  if (Label2D* caption = TargetSibling(combatTargetLabel, kCombatCaptionChild)) {
    caption->SetText(Text(cannon ? kCannonCaptionTextId : kCombatCaptionTextId));
  }
  // ShowCommanderSlotInfo uses the same labels and may have left the bonus visible for an earlier
  // building.
  if (Label2D* bonus = TargetSibling(combatTargetLabel, kCombatBonusChild)) bonus->SetVisible(false);
}

// Fills the same labels as ShowCombatInfo but has no cannon case: type 69 gets its category text
// and the usual caption here.
void BuildingLevelWindow::ShowCombatInfoForKind11() {
  if (!shown) return;
  const auto row = GameDataRegistry::Instance().GetCombatInfoRow(shown->GetTypeId(), shown->GetLevel());
  if (!row) return;
  SetText(combatFigureLabel, SafeFormat::Format(Text(kFigureTextId), row->figureValue));
  SetText(combatTargetLabel, Text(kTargetTextBase + row->firstCategory));
  SetText(combatSecondLabel, Text(kSecondTextBase + row->secondCategory));
  if (Label2D* caption = TargetSibling(combatTargetLabel, kCombatCaptionChild)) caption->SetText(Text(kCombatCaptionTextId));
  if (Label2D* bonus = TargetSibling(combatTargetLabel, kCombatBonusChild)) bonus->SetVisible(false);
}

void BuildingLevelWindow::ShowCommanderSlotInfo() {
  if (Label2D* caption = TargetSibling(combatTargetLabel, kCombatCaptionChild)) caption->SetText(Text(kCombatCaptionTextId));
  // The bare base is the text of category 0. It is written before the building is tested, as is
  // the caption, so both stand even with nothing shown.
  SetText(combatTargetLabel, Text(kTargetTextBase));
  if (!shown) return;
  const auto row = GameDataRegistry::Instance().GetCommanderSlotInfoRow(shown->GetTypeId(), shown->GetLevel());
  // A missing row counts as a figure of 0, so the labels are still written and cannot keep the
  // values of another building.
  const int32_t value = row ? row->figureValue : 0;
  const int32_t percentage = InventoryCounts::Instance().GetOwnValue(kCommanderSlotBonusGroup);
  if (Label2D* bonus = TargetSibling(combatTargetLabel, kCombatBonusChild)) {
    // The bonus is rounded up: 25 percent of 10 is 2.5 and reads "+3". The figure label below
    // keeps the plain 10, so the two are not summed on screen.
    if (percentage > 0) bonus->SetText(std::string(kIncreasePrefix) + std::to_string(BonusOf(percentage, value)));
    bonus->SetVisible(percentage > 0);
  }
  SetText(combatFigureLabel, SafeFormat::Format(Text(kFigureTextId), value));
}

void BuildingLevelWindow::BuildFeaturePanel(PrefabBuilder& b, BuildingLevelWindow* w) {
  // Everything else in the panel is nested below this element, so one switch on featureTop governs
  // the whole panel. Each Into needs its Out, or the later elements would land under the wrong
  // parent.
  auto top = b.Element<Element2D>("FeaturePanel", {200, -120}, {520, 180}).Bind(w->featureTop);
  b.Into(top);
  b.Label("FeatureHeader", {0, 80}, {500, 24}).TextKey("building_level_features").Bind(w->featureHeader);
  auto current = b.Element<Element2D>("CurrentFeatures", {0, 0}, {500, 140}).Bind(w->featureCurrentArea);
  b.Into(current);
  for (size_t i = 0; i < w->featureIcons.size(); ++i) {
    // Four columns, 120 apart and centred: x is -180, -60, 60 and 180.
    const float x = -180.0f + 120.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("Category" + n, {x, 40}, {32, 32}).Bind(w->featureCategoryIcons[i]);
    b.Image("Feature" + n, {x, 0}, {48, 48}).Bind(w->featureIcons[i]);
    b.Label("FeatureText" + n, {x, -40}, {116, 24}).Bind(w->featureLabels[i]);
  }
  b.Out();
  // Placed over the same spot as CurrentFeatures, so the two areas must not show together.
  // ShowFeaturePanel hides this one first and shows it again after hiding the other.
  auto next = b.Element<Element2D>("AddedFeatures", {0, 0}, {500, 140}).Bind(w->featureList);
  b.Into(next);
  for (size_t i = 0; i < w->addedFeatureRows.size(); ++i) {
    const float y = 30.0f - 50.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    auto row = b.Element<Element2D>("AddedRow" + n, {-100, y}, {300, 44}).Bind(w->addedFeatureRows[i]);
    b.Into(row);
    b.Image("Icon", {-120, 0}, {40, 40}).Bind(w->addedFeatureIcons[i]);
    b.Label("Text", {30, 0}, {240, 30}).Bind(w->addedFeatureLabels[i]);
    b.Out();
  }
  b.Image("ExtraIcon", {180, 30}, {48, 48}).Bind(w->featureExtraIcon);
  b.Out();
  // Back under the top element: the count and its mark are not children of the added list and stay
  // independent of its visibility.
  b.Label("FeatureCount", {180, -50}, {120, 30}).Bind(w->featureCountLabel);
  b.Image("FeatureNew", {230, -35}, {28, 20}).Bind(w->featureNewMark);
  b.Out();
}

void BuildingLevelWindow::ShowFeaturePanel(bool informationMode) {
  // Starts at 1 because the first statistic row stays beside the features.
  for (size_t i = 1; i < statRows.size(); ++i) Shown(statRows[i], false);
  Shown(featureTop, true);
  // The window is reused, so the added parts are hidden before each fill. Without this a level
  // with one added feature would keep the second row of an earlier level with two.
  Shown(featureList, false);
  for (const auto& row : addedFeatureRows) Shown(row, false);
  Shown(featureExtraIcon, false);
  const int32_t level = shown ? shown->GetLevel() : 0;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  if (!informationMode) {
    // Upgrade mode reads the row of the level to come. When there is none, the method ends before
    // it touches the current area.
    const auto row = registry.GetLevelFeatureRow(level + 1);
    if (!row) return;
    Shown(featureCurrentArea, false);
    Shown(featureNewMark, row->count > 0);
    const bool added = row->HasAddedFeature();
    if (added) Shown(featureHeader, true);
    for (size_t i = 0; i < addedFeatureRows.size(); ++i) {
      const LevelFeature feature = row->Added(i);
      // An absent feature leaves its own row hidden, and later ones do not move up into its place.
      if (!feature.IsPresent()) continue;
      Shown(addedFeatureRows[i], true);
      SetTextByKey(addedFeatureLabels[i], feature.textKey);
      SetIcon(addedFeatureIcons[i], feature.iconKey);
    }
    // The number comes from the row's count, not from the rows drawn: a count of 2 with one
    // present feature still reads "+2 new".
    if (featureCountLabel) {
      featureCountLabel->SetText(std::string(kIncreasePrefix) + std::to_string(row->count) +
                                 std::string(kFeatureCountSuffix));
    }
    // Follows the presence of added features rather than the count, so a count alone does not
    // bring up an empty list.
    Shown(featureList, added);
    Shown(featureExtraIcon, added);
    SetIcon(featureExtraIcon, kFeatureCategoryIcons[0]);
    return;
  }
  // Level 0 stands for an unbuilt building and for no building at all. Neither has current
  // features to list.
  if (level == 0) {
    Shown(featureNewMark, false);
    Shown(featureHeader, false);
    Shown(featureCurrentArea, false);
    return;
  }
  Shown(featureCurrentArea, true);
  // The category icons are the same for every level and are set before the row is looked up, so
  // they appear even when the level has no row.
  for (size_t i = 0; i < featureCategoryIcons.size(); ++i) SetIcon(featureCategoryIcons[i], kFeatureCategoryIcons[i]);
  const auto row = registry.GetLevelFeatureRow(level);
  if (!row) return;
  for (size_t i = 0; i < featureIcons.size(); ++i) {
    const LevelFeature feature = row->Feature(i);
    SetIcon(featureIcons[i], feature.iconKey);
    SetTextByKey(featureLabels[i], feature.textKey);
  }
}

}  // namespace game
