/*
 * Builds the troop detail window and fills it from game data for one troop type. BuildPrefab lays
 * out the element tree once, binding some labels to fields and leaving others to be found by name,
 * so the names it uses and the later lookups must agree. ShowTroop and ShowTroopAtLevel store the
 * type, and the second also the level, in fields that the fill and model steps read back. Both
 * pages run through FillPage, which writes the general rows first and lets FillSubUnitRows write
 * over some of them for type 16, then through BuildModel for the preview. Because the window is
 * kept between openings, the fill code hides or resets elements before deciding whether to show
 * them.
 */
#include "game/screens/training/TroopInfoWindow.h"

#include <string>
#include <tuple>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/DecimalText.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NumberFormatter.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/ElementLookup.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {
constexpr float kInFrontZ = -25.0f;  // the lists stand at -20

// The row under which RegisterWindow adds this class to the window manager.
constexpr int32_t kWindowRow = 7322;
// The player's bonus percentages the page reads.
constexpr int32_t kSubUnitSecondaryBonus = 3;
// Raises the sub-units' primary stats: a value of 10 multiplies them by 110 / 100.
constexpr int32_t kPrimaryBonus = 4;
// Taken off the time panel's seconds: a value of 20 leaves 80 / 100 of them.
constexpr int32_t kTimeBonus = 5;
// The previewed unit's side value: off every battle layer, as in the other
// unit previews.
constexpr int32_t kPreviewSide = 3;

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
// Stat values with at most one decimal, as every measure a player reads.
std::string FloatText(float value) { return NumberFormatter::OneDecimal(value); }

constexpr std::string_view kSecondsUnit = "s";
// A whole percentage, which callers add to 100 or subtract from 100 before dividing by 100.
int32_t Bonus(int32_t id) { return InventoryCounts::Instance().GetOwnValue(id); }

// Two overloads, because a raw pointer cannot match the Ref template: bound fields take this one,
// results of name lookups the next. Both skip a missing element.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

// A value over its reference; a reference of 0 fills nothing rather than
// giving the bar an infinite or undefined fill.
float Fraction(float value, float reference) { return reference == 0.0f ? 0.0f : value / reference; }


// The three bar layers of a row: beside its value label, or inside a panel.
struct Bars {
  // The layer that carries the row's fraction; BarRule empties the other two.
  ProgressBar2D* main = nullptr;
  ProgressBar2D* second = nullptr;
  ProgressBar2D* third = nullptr;
};
// For stat rows, where the bound value label is the starting point and the bars are its siblings
// under the same holder.
Bars BarsBeside(const Element2D* value) {
  return {ElementLookup::Beside<ProgressBar2D>(value, TroopInfoWindow::kMainBar),
          ElementLookup::Beside<ProgressBar2D>(value, TroopInfoWindow::kSecondBar),
          ElementLookup::Beside<ProgressBar2D>(value, TroopInfoWindow::kThirdBar)};
}
// For the time and sub-unit panels, where the container itself is bound and the bars lie beneath
// it.
Bars BarsIn(const Element2D* panel) {
  return {ElementLookup::Below<ProgressBar2D>(panel, TroopInfoWindow::kMainBar),
          ElementLookup::Below<ProgressBar2D>(panel, TroopInfoWindow::kSecondBar),
          ElementLookup::Below<ProgressBar2D>(panel, TroopInfoWindow::kThirdBar)};
}
// The page writes the fill directly: no clamping to 0..1.
void SetFill(ProgressBar2D* bar, float fill) {
  // A value above its reference therefore goes through as it is: a range of 7 on row 6's scale of
  // 5 writes 1.4.
  if (bar != nullptr) bar->value = fill;
}
// Writes all three layers, since the time panel may have had them all filled: for type 16 FillPage
// sets them to 1 and this then leaves the main one with the sub-unit's fraction.
void BarRule(const Bars& bars, float fraction) {
  SetFill(bars.main, fraction);
  SetFill(bars.second, 0.0f);
  SetFill(bars.third, 0.0f);
}

// Hidden, then shown with the difference when the boosted value is above.
void BonusRule(Label2D* label, float boosted, float base) {
  if (label == nullptr) return;
  // Hiding first clears a bonus left by the troop shown before. An equal or lower boosted value
  // then leaves the label hidden.
  label->SetVisible(false);
  if (boosted <= base) return;
  label->SetVisible(true);
  label->SetText(std::string(TroopInfoWindow::kIncreasePrefix) +
                 DecimalText::FormatDecimal(DecimalText::Difference(boosted, base)));
}
// The whole-number form, for sub-unit stats already truncated: 275 over 250 shows "+25".
void BonusRule(Label2D* label, int32_t boosted, int32_t base) {
  if (label == nullptr) return;
  label->SetVisible(false);
  if (boosted <= base) return;
  label->SetVisible(true);
  label->SetText(std::string(TroopInfoWindow::kIncreasePrefix) + std::to_string(boosted - base));
}

// Drops the fraction toward zero, so 16.5 becomes 16; the value must fit in int32_t.
int32_t Truncated(float value) { return static_cast<int32_t>(value); }

}  // namespace

// Searches the table in order and returns a reference into static data, so it stays valid. A type
// without an entry, such as 5 or 17, gets kFirstFraming.
const TroopInfoWindow::Framing& TroopInfoWindow::FramingOf(int32_t type) {
  for (const Framing& framing : kFramings) {
    if (framing.troopType == type) return framing;
  }
  return kFirstFraming;
}

// Into makes an element the parent of what follows and Out steps back, so the calls must stay
// paired: the Beside and Below lookups made while filling depend on this nesting. Bind stores an
// element in a window field, while unbound ones are reached by their name constants.
engine::GameObject* TroopInfoWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TroopInfo", parent);
  auto* w = b.Window<TroopInfoWindow>();
  // It opens over windows that stay open (the production window, the
  // battle hub): in front of them and of their scrolling lists.
  b.root()->transform()->SetLocalPosition({0, 0, kInFrontZ});
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 600});
  b.Button("Close", {420, 270}, {56, 56}).Text("X").Bind(w->firstCloseButton);
  b.Button("Back", {-420, 270}, {56, 56}).Text("<").Bind(w->secondCloseButton);
  b.Button("Done", {0, -270}, {160, 48}).Text("OK").Bind(w->thirdCloseButton);
  b.Label("Title", {0, 260}, {500, 40}).Font(13).Bind(w->titleLabel);
  b.Label("KindB", {-300, 210}, {200, 30}).Bind(w->kindLabelB);
  b.Label("KindA", {-300, 180}, {200, 30}).Bind(w->kindLabelA);
  // The army places a unit takes, after a unit's mark; its training time after the clock.
  b.LeadingIcon(b.Label("Space", {-300, 150}, {100, 30}).Bind(w->armySpaceLabel), Icon::Unit);
  b.LeadingIcon(b.Label("TrainingTime", {-300, 60}, {120, 30}).Bind(w->trainingTimeLabel), Icon::Clock);
  b.Label("TimeSaving", {-300, 30}, {200, 30}).Bind(w->timeSavingLabel);
  b.Label("Description", {-300, -160}, {260, 120}).Bind(w->descriptionLabel);
  // The cost area: one cost, two costs, or resources 2 and 3.
  auto costs = b.Element<Element2D>("Costs", {-300, 110});
  // OneCost, TwoCosts and Cost23 are built as siblings in here, which lets FillCosts find Cost23
  // beside one of the other two.
  b.Into(costs);
  b.Element<Element2D>("CostGroup", {0, 0}).Bind(w->costGroupElement);
  b.Image("SingleCost", {-90, 0}, {16, 16}).Bind(w->singleCostMarker);
  // Each amount starts right after its resource's pictogram.
  const auto costSlot = [&b](size_t resource, float x) {
    // The slot index counts from 0 and resource numbers from 1, so index 0 is resource 1 with the
    // names "Icon1" and "Amount1".
    const Icon mark = IconSheet::ForResource(static_cast<int32_t>(resource) + 1);
    b.Pictogram(std::string(kCostIcons[resource]), {x, 0}, {24, 24}, mark);
    return b.Label(std::string(kCostAmounts[resource]), {x + 45.0f, 0}, {60, 24}).AlignInBox(0);
  };
  auto one = b.Element<Element2D>("OneCost", {0, 0}).Bind(w->oneCostPanel);
  b.Into(one);
  costSlot(0, -60.0f);
  b.Out();
  auto two = b.Element<Element2D>("TwoCosts", {0, 0}).Bind(w->twoCostPanel);
  b.Into(two);
  // The second cost amount is this panel's resource-2 amount: a label of
  // its own beside the panel showed the same number twice.
  for (size_t i = 0; i < 3; ++i) {
    // Icons stand at x -120, -30 and 60, with each amount 45 further right. All three resources
    // get a slot because this panel serves both the 1 and 2 pair and the 1 and 3 pair.
    auto amount = costSlot(i, -120.0f + 90.0f * static_cast<float>(i));
    if (i == 1) amount.Bind(w->secondCostLabel);
  }
  b.Out();
  // Its amounts have no icons of their own: their marks lead them.
  auto cost23 = b.Element<Element2D>(std::string(kCost23Panel), {0, 0});
  b.Into(cost23);
  // Reuses the amount names of resources 2 and 3, so the same lookup in FillCosts works on this
  // panel as on the others.
  b.LeadingIcon(b.Label(std::string(kCostAmounts[1]), {-45, 0}, {80, 24}), Icon::Resource2);
  b.LeadingIcon(b.Label(std::string(kCostAmounts[2]), {45, 0}, {80, 24}), Icon::Resource3);
  b.Out();
  b.Out();
  // The stat rows, each value label with its three bar layers beside it.
  // A caption's own text, which type 8 and the sub-unit type write over.
  // A row whose stat gives its bar no fraction has no bar: its meter would
  // stand empty beside its value whatever the value.
  auto statRow = [&b](int32_t n, float y, StatRow& row, const char* caption, bool bonus, bool mark,
                      bool meter = true) {
    // The row number only names the holder; the fields come from the StatRow passed in. A null
    // caption builds no caption label, and an empty one builds a label without a text key.
    auto holder = b.Element<Element2D>("Row" + std::to_string(n), {150, y});
    b.Into(holder);
    // The caption ends where its value begins: the two read as one line.
    if (caption != nullptr) {
      auto label = b.Label("Caption", {-150, 0}, {160, 26});
      label.AlignInBox(2).Bind(row.caption);
      if (*caption != 0) label.TextKey(caption);
    }
    b.Label("Value", {0, 0}, {100, 26}).AlignInBox(0).Bind(row.value);
    if (meter) {
      // The three layers share one place and size, and differ by the names that BarsBeside looks
      // for.
      b.Bar(std::string(kMainBar), {100, 0}, {120, 12});
      b.Bar(std::string(kSecondBar), {100, 0}, {120, 12});
      b.Bar(std::string(kThirdBar), {100, 0}, {120, 12});
    }
    b.Label("Aux1", {200, 0}, {60, 26}).Bind(row.aux1);
    b.Label("Aux2", {260, 0}, {60, 26}).Bind(row.aux2);
    // The bonus label is bound to the row, while the mark at the same spot is found by name. A row
    // takes one or the other, and rows 3, 4 and 5 take neither.
    if (bonus) b.Label("Bonus", {320, 0}, {60, 26}).Bind(row.bonus);
    if (mark) b.Label(std::string(kBonusMark), {320, 0}, {60, 26});
    b.Out();
    return holder;
  };
  auto p1 = b.Element<Element2D>("Panel1", {0, 0}).Bind(w->panel1);
  b.Into(p1);
  // Row n fills rows[n - 1], so rows[0] to rows[3] belong to this panel and rows[4] to rows[6] to
  // the next.
  statRow(1, 200, w->rows[0], "troop_info_health", true, false);
  statRow(2, 160, w->rows[1], "troop_info_damage", true, false);
  statRow(3, 120, w->rows[2], "troop_info_attack_time", false, false);
  statRow(4, 80, w->rows[3], "troop_info_range", false, false, false);
  b.Out();
  auto p2 = b.Element<Element2D>("Panel2", {0, 0}).Bind(w->panel2);
  b.Into(p2);
  // Rows 5 to 7 show the reach twice (as a distance and on the range's
  // scale of 5) and the stage's scaled strength: their captions say so.
  statRow(5, 40, w->rows[4], "troop_info_reach", false, false);
  statRow(6, 0, w->rows[5], "troop_info_range_rating", false, true);
  // Passes no caption, then steps back into the returned holder to add one under its own name.
  // rows[6].caption therefore stays unbound, and FillSubUnitRows finds this caption beside the
  // value.
  auto row7 = statRow(7, -40, w->rows[6], nullptr, false, true);
  b.Into(row7);
  b.Label(std::string(kRow7Caption), {-150, 0}, {160, 26}).AlignInBox(2).TextKey("troop_info_stage_power");
  b.Out();
  b.Label(std::string(kExtraHeading), {150, -80}, {200, 26}).Text("Note");
  b.Label(std::string(kExtraText), {150, -110}, {400, 26});
  b.Out();
  // Binds just the container. FillPage and FillSubUnitRows look up the parts by name, so both
  // panels must use the same set of names. Captions and values get their text there, not here.
  const auto panelRow = [&b](std::string name, float y) {
    auto panel = b.Element<Element2D>(std::move(name), {150, y});
    b.Into(panel);
    b.Label(std::string(kPanelCaption), {-150, 0}, {160, 26});
    b.Label(std::string(kPanelValue), {0, 0}, {100, 26});
    b.Bar(std::string(kMainBar), {100, 0}, {120, 12});
    b.Bar(std::string(kSecondBar), {100, 0}, {120, 12});
    b.Bar(std::string(kThirdBar), {100, 0}, {120, 12});
    b.Label(std::string(kPanelAux1), {200, 0}, {60, 26});
    b.Label(std::string(kPanelAux2), {260, 0}, {60, 26});
    b.Label(std::string(kPanelDifference), {320, 0}, {60, 26});
    b.Out();
    return panel;
  };
  panelRow("TimePanel", -150).Bind(w->timePanel);
  panelRow("SubUnitPanel", -190).Bind(w->subUnitPanel);
  w->optionalElements.emplace_back(b.Image("Optional", {-300, -60}, {40, 40}).get());
  b.Element<Element2D>("HiddenA", {0, 0}).Bind(w->hiddenElementA);
  b.Element<Element2D>("HiddenB", {0, 0}).Bind(w->hiddenElementB);
  {
    auto view = b.Element<Element3D>("Preview", {-300, -40}, {220, 220}).Bind(w->preview);
    // The camera is a child of the preview, so the framing's x and y that BuildModel sets are
    // relative to the preview element.
    engine::GameObject* camera = engine::GameObject::Create("PreviewCamera", view->transform());
    view->previewCamera = camera->AddComponent<engine::Camera>();
    view->previewCamera->SetOrthographic(true);
  }
  return b.root();
}

void TroopInfoWindow::RegisterWindow() {
  // The path is the link between the two calls: the window row names it, and the prefab registered
  // under it is built by BuildPrefab. Both must use the same constant.
  WindowManager::Instance().AddRow<TroopInfoWindow>(kWindowRow, std::string(kPrefabPath),
                                                    WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &TroopInfoWindow::BuildPrefab);
}

void TroopInfoWindow::Show() {
  Screen2DHandler::Show();
  BindClick(firstCloseButton, this, &TroopInfoWindow::OnCloseAndResumeClicked);
  BindClick(secondCloseButton, this, &TroopInfoWindow::OnCloseClicked);
  BindClick(thirdCloseButton, this, &TroopInfoWindow::OnCloseAndResumeClicked);
}

// Sets the type before anything else, because the fill and model steps read the field, not the
// argument. For a type without a row it returns early and the page keeps its earlier contents.
void TroopInfoWindow::ShowTroop(int32_t type) {
  troopType = type;
  if (!GameDataRegistry::Instance().GetTroopRow(type)) return;
  FillCurrentLevelPage();
  SetShown(hiddenElementB, false);
  SetShown(hiddenElementA, false);
  ShowModel();
}

// The level is stored as well, since both FillLevelPage and ShowModelAtLevel take it from the
// field.
void TroopInfoWindow::ShowTroopAtLevel(int32_t type, int32_t level) {
  troopType = type;
  pageLevel = level;
  if (!GameDataRegistry::Instance().GetTroopRow(type)) return;
  FillLevelPage();
  SetShown(hiddenElementB, false);
  SetShown(hiddenElementA, false);
  ShowModelAtLevel();
}

void TroopInfoWindow::OnCloseAndResumeClicked(const UiEvent&) {
  Close(true);
  // Asks with Get, not GetOrCreate, so that this check does not bring a battle hub into being. If
  // the hub is open, closing this page is enough and the production window is left alone.
  BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>();
  if (hub != nullptr && hub->IsOpen()) return;
  if (auto* production = WindowManager::Instance().GetOrCreate<UnitProductionWindow>()) {
    // Only a suspended production window is resumed; in another state it is left as it is.
    if (production->state() == kSuspended) production->Resume();
  }
}

void TroopInfoWindow::OnCloseClicked(const UiEvent&) {
  Close(true);
  WindowManager::Instance().GetOrCreate<UnitProductionWindow>();
}

void TroopInfoWindow::SetLabel(Label2D* label, const std::optional<std::string>& text) {
  if (label == nullptr) return;
  label->SetText(text.value_or(std::string()));
  if (!text) label->SetVisible(false);
}

void TroopInfoWindow::FillCurrentLevelPage() { FillPage(UnitLevelIndex::Instance().GetLevel(TroopTypeOf(troopType)), true); }

void TroopInfoWindow::FillLevelPage() { FillPage(pageLevel, false); }

// Fills the whole page for the stored type. With bonuses, stats come from the current-level
// getters and the level serves the title and the sub-unit lookup; without them, stats are read at
// the given level and the bonus labels are hidden. The sub-unit step must stay last, because it
// replaces rows written here.
void TroopInfoWindow::FillPage(int32_t level, bool withBonuses) {
  const int32_t t = troopType;
  const TroopType type = TroopTypeOf(t);
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(type);
  if (!row) return;
  SetShown(panel1, true);
  SetShown(panel2, true);
  SetShown(timePanel, true);
  // Set on each fill, so that the panel disappears again when another type follows type 16.
  SetShown(subUnitPanel, t == kSubUnitTroop);
  const float p =
      withBonuses ? UnitStatsModel::GetPrimaryStatAtCurrentLevel(type) : UnitStatsModel::GetPrimaryStat(type, level);
  const float f =
      withBonuses ? UnitStatsModel::GetFloatStatAtCurrentLevel(type) : UnitStatsModel::GetFloatStatAtLevel(type, level);
  // The bars compare against the stat at the highest displayed level: 150 against 600 fills a
  // quarter.
  const float pReference = UnitStatsModel::GetPrimaryStatAtMaxDisplayLevel(type);
  const float fReference = UnitStatsModel::GetFloatStatAtMaxDisplayLevel(type);
  const float pBoosted = withBonuses ? UnitStatsModel::GetBoostedPrimaryStat(type) : p;
  const float fBoosted = withBonuses ? UnitStatsModel::GetBoostedFloatStat(type) : f;
  if (titleLabel) {
    titleLabel->SetText(row->GetName() + std::string(kSeparator) + SafeFormat::Format(Text(kLevelTextId), level));
  }
  // Type 8 has a text of its own; the others count up from the base, so a column26 of 2 gives text
  // 24.
  SetLabel(kindLabelB.Get(), Text(t == 8 ? kKindBType8TextId : kKindBTextBase + row->column26));
  SetLabel(armySpaceLabel.Get(), std::to_string(row->armySpace));
  SetLabel(kindLabelA.Get(), Text(kKindATextBase + row->column25));
  // r1 and r2 are the resource numbers of the two costs, a1 and a2 their amounts. FillCosts picks
  // the panel from the pair.
  const int32_t r1 = UnitStatsModel::GetRowValueA(type);
  const int32_t r2 = UnitStatsModel::GetRowValueB(type);
  const int32_t a1 = withBonuses ? UnitStatsModel::GetStatAtCurrentLevel(type) : UnitStatsModel::GetStatAtLevel(type, level);
  const int32_t a2 =
      withBonuses ? UnitStatsModel::GetStat2AtCurrentLevel(type) : UnitStatsModel::GetStat2AtLevel(type, level);
  FillCosts(r1, a1, r2, a2);
  SetLabel(secondCostLabel.Get(), std::to_string(a2));
  SetShown(singleCostMarker, a2 == 0);
  SetLabel(trainingTimeLabel.Get(), DurationFormatter::Format(row->trainingSeconds));
  SetShown(timeSavingLabel, false);
  if (withBonuses && timeSavingLabel) {
    // Without an owned count of the type there is no entry, and no saving.
    if (const UnitCountEntry* entry = UnitStatsModel::Instance().FindEntry(type)) {
      const int32_t saving = entry->GetTrainingTimeSaved();
      // A saving below one leaves the label hidden, as it was set above.
      if (saving >= 1) {
        timeSavingLabel->SetVisible(true);
        timeSavingLabel->SetText(std::string(kReductionPrefix) + DurationFormatter::Format(saving));
      }
    }
  }
  SetLabel(descriptionLabel.Get(), row->GetText());

  int32_t subLevel = 1;
  int32_t subMax = 1;
  if (t == kSubUnitTroop) {
    // Translates the troop's level into its sub-units' level. A level missing from the map falls
    // back to 1.
    const int32_t* mapped = row->levelValues2.find(level);
    subLevel = mapped != nullptr ? *mapped : 1;
    subMax = row->lastLevelValue2;
  }
  for (StatRow& r : rows) {
    SetLabel(r.aux1.Get(), std::nullopt);
    SetLabel(r.aux2.Get(), std::nullopt);
  }
  if (t == 8) {
    SetLabel(rows[1].caption.Get(), Text(kType8Captions[0]));
    SetLabel(rows[2].caption.Get(), Text(kType8Captions[1]));
    SetLabel(rows[3].caption.Get(), Text(kType8Captions[2]));
    SetLabel(rows[5].caption.Get(), Text(kType8Captions[3]));
  }
  // Row 1: the primary stat, or the first sub-unit's for type 16.
  if (t == kSubUnitTroop) {
    // Truncated before use, so that the number, the bar and the bonus all start from the same
    // whole value.
    const int32_t c = Truncated(UnitStatsModel::GetPrimaryStat(TroopTypeOf(kSubUnits[0]), subLevel));
    const int32_t m = Truncated(UnitStatsModel::GetPrimaryStat(TroopTypeOf(kSubUnits[0]), subMax));
    SetLabel(rows[0].value.Get(), std::to_string(c));
    SetLabel(rows[0].caption.Get(), Text(kSubUnitCaptionBase));
    BarRule(BarsBeside(rows[0].value.Get()), Fraction(static_cast<float>(c), static_cast<float>(m)));
    // With c at 15 and a bonus of 10 this is 16.5, cut to 16, and the label shows "+1".
    const int32_t boosted = Truncated(static_cast<float>(c) * static_cast<float>(100 + Bonus(kPrimaryBonus)) / 100.0f);
    if (withBonuses) {
      BonusRule(rows[0].bonus.Get(), boosted, c);
    } else {
      SetShown(rows[0].bonus, false);
    }
  } else {
    SetLabel(rows[0].value.Get(), FloatText(p));
    BarRule(BarsBeside(rows[0].value.Get()), Fraction(p, pReference));
    if (withBonuses) {
      BonusRule(rows[0].bonus.Get(), pBoosted, p);
    } else {
      SetShown(rows[0].bonus, false);
    }
  }
  // For type 16 this row is provisional: FillSubUnitRows replaces its value, bar, caption and
  // bonus at the end.
  SetLabel(rows[1].value.Get(), FloatText(f));
  BarRule(BarsBeside(rows[1].value.Get()), Fraction(f, fReference));
  if (withBonuses) {
    BonusRule(rows[1].bonus.Get(), fBoosted, f);
  } else {
    SetShown(rows[1].bonus, false);
  }
  // The sum of two row columns, read as seconds: 0.5 and 1.0 give 1.5. Row 3 and the time panel
  // both show it.
  const float combined = row->column31 + row->column32;
  SetLabel(rows[2].value.Get(), FloatText(combined));
  // This time has no reference to be measured against, so its bar is simply full.
  SetFill(BarsBeside(rows[2].value.Get()).main, 1.0f);
  SetLabel(rows[3].value.Get(), FloatText(row->column22));
  SetLabel(rows[4].value.Get(), FloatText(row->column22));
  BarRule(BarsBeside(rows[4].value.Get()), 1.0f);
  SetLabel(rows[5].value.Get(), FloatText(row->column22));
  // The range on a scale of 5, so 3.5 fills 0.7 of the bar.
  BarRule(BarsBeside(rows[5].value.Get()), row->column22 / 5.0f);
  // Hidden for all types at first; for type 16 FillSubUnitRows shows it again when there is a
  // bonus.
  SetShown(ElementLookup::Beside<Label2D>(rows[5].value.Get(), kBonusMark), false);
  SetLabel(rows[6].value.Get(), FloatText(row->stageScaledValue));
  // A value of 2.7 fills the bar, and 1.35 fills half of it.
  BarRule(BarsBeside(rows[6].value.Get()), static_cast<float>(static_cast<double>(row->stageScaledValue) / 2.7));
  SetShown(ElementLookup::Beside<Label2D>(rows[6].value.Get(), kBonusMark), false);
  if (panel2) {
    auto* extra = ElementLookup::Below<Label2D>(panel2.Get(), kExtraText);
    auto* heading = ElementLookup::Below<Label2D>(panel2.Get(), kExtraHeading);
    const std::optional<std::string> extraText = row->GetThirdText();
    if (extra != nullptr) {
      // Visibility is set both ways, and the heading follows the text, so a troop without this
      // text leaves no empty heading and the next one with it gets both back.
      extra->SetVisible(extraText.has_value());
      if (extraText) extra->SetText(*extraText);
    }
    SetShown(heading, extraText.has_value());
  }
  // For type 16 this content is replaced too: the panel then carries a stat of the third sub-unit
  // in place of the time.
  if (Element2D* panel = timePanel.Get()) {
    SetLabel(ElementLookup::Below<Label2D>(panel, kPanelValue), NumberFormatter::WithUnit(combined, kSecondsUnit));
    SetLabel(ElementLookup::Below<Label2D>(panel, kPanelCaption), Text(kTimeCaptionId));
    const Bars bars = BarsIn(panel);
    SetFill(bars.main, 1.0f);
    SetFill(bars.second, 1.0f);
    SetFill(bars.third, 1.0f);
    SetShown(ElementLookup::Below<Label2D>(panel, kPanelAux1), false);
    SetShown(ElementLookup::Below<Label2D>(panel, kPanelAux2), false);
    auto* difference = ElementLookup::Below<Label2D>(panel, kPanelDifference);
    SetShown(difference, false);
    // A time of 1.5 with a bonus of 20 becomes 1.2, shown as a reduction of 0.3. The label stays
    // hidden unless the result is below the base time.
    const float reduced = combined * static_cast<float>(100 - Bonus(kTimeBonus)) / 100.0f;
    if (withBonuses && reduced < combined && difference != nullptr) {
      difference->SetVisible(true);
      difference->SetText(std::string(kReductionPrefix) +
                          DecimalText::FormatDecimal(DecimalText::Difference(combined, reduced)));
    }
  }
  for (const engine::Ref<Element2D>& optional : optionalElements) SetShown(optional, false);
  // Runs after the general rows, since it writes over rows 2, 6 and 7 and the time panel; an
  // earlier call would be overwritten by them.
  if (t == kSubUnitTroop) FillSubUnitRows(*row, subLevel, withBonuses);
}

// Chooses the cost panel by the resource pair and writes the amounts into it. The pairs handled
// are 1 and 2, 2 and 3, and 1 and 3; another pair matches no branch and changes nothing.
void TroopInfoWindow::FillCosts(int32_t r1, int32_t a1, int32_t r2, int32_t a2) {
  Element2D* one = oneCostPanel.Get();
  Element2D* two = twoCostPanel.Get();
  // Starts from whichever sibling exists, so one missing panel does not prevent the lookup.
  Element2D* cost23 = ElementLookup::Beside<Element2D>(one != nullptr ? one : two, kCost23Panel);
  const auto amount = [](Element2D* panel, size_t resource, int32_t value) {
    // Takes resource numbers from 1, hence the shift: resource 3 is "Amount3" at index 2.
    auto* label = ElementLookup::Below<Label2D>(panel, kCostAmounts[resource - 1]);
    if (label != nullptr) label->SetText(std::to_string(value));
  };
  const auto icon = [](Element2D* panel, size_t resource, bool shown) {
    SetShown(ElementLookup::Below<Element2D>(panel, kCostIcons[resource - 1]), shown);
  };
  // Must come before the next branch, whose test also holds for a zero second amount. Costs of 500
  // and 0 show 500 alone in the single-cost panel.
  if (r1 == 1 && r2 == 2 && a2 == 0) {
    SetShown(one, true);
    SetShown(two, false);
    SetShown(cost23, false);
    SetShown(costGroupElement, false);
    icon(one, 1, true);
    amount(one, 1, a1);
  } else if (r1 == 1 && r2 == 2) {
    SetShown(one, false);
    SetShown(two, true);
    SetShown(cost23, false);
    // Icons in use are switched back on as well as the unused one off, because an earlier troop
    // with the 1 and 3 pair will have hidden icon 2.
    icon(two, 1, true);
    icon(two, 2, true);
    icon(two, 3, false);
    amount(two, 1, a1);
    amount(two, 2, a2);
  } else if (r1 == 2 && r2 == 3) {
    SetShown(one, false);
    SetShown(two, false);
    SetShown(cost23, true);
    icon(two, 3, false);
    SetShown(costGroupElement, false);
    // The first amount belongs to resource 2 here, not to resource 1, so the label number follows
    // the resource and not the order of the costs.
    amount(cost23, 2, a1);
    amount(cost23, 3, a2);
  } else if (r1 == 1 && r2 == 3) {
    SetShown(one, false);
    SetShown(two, true);
    SetShown(cost23, false);
    icon(two, 3, true);
    icon(two, 1, true);
    icon(two, 2, false);
    amount(two, 1, a1);
    amount(two, 3, a2);
  }
}

// Spreads the sub-units' stats over existing rows. FillPage has already put the first one's
// primary stat in row 1; its secondary stat goes to row 2, the second one's pair to rows 6 and 7,
// and the third one's pair to the time and sub-unit panels, with captions 2459 to 2463 in that
// order.
void TroopInfoWindow::FillSubUnitRows(const TroopRow& row, int32_t subLevel, bool withBonuses) {
  const int32_t subMax = row.lastLevelValue2;
  const int32_t primaryBonus = Bonus(kPrimaryBonus);
  const int32_t secondaryBonus = Bonus(kSubUnitSecondaryBonus);
  // One row: its caption, value, bars and bonus label, from a sub-unit stat.
  const auto fill = [&](Label2D* caption, int32_t captionId, Label2D* value, const Bars& bars, Label2D* bonus,
                        bool secondary, int32_t subUnit) {
    // Truncates at the source, so the bar and the bonus are worked out from the same whole number
    // the label shows.
    const auto stat = [&](int32_t level) {
      return Truncated(secondary ? UnitStatsModel::GetSecondaryStat(TroopTypeOf(subUnit), level)
                                 : UnitStatsModel::GetPrimaryStat(TroopTypeOf(subUnit), level));
    };
    const int32_t v = stat(subLevel);
    const int32_t m = stat(subMax);
    SetLabel(caption, Text(captionId));
    // 30 at the current sub-level against 120 at the last one fills 0.25.
    BarRule(bars, Fraction(static_cast<float>(v), static_cast<float>(m)));
    SetLabel(value, std::to_string(v));
    if (!withBonuses) {
      SetShown(bonus, false);
      return;
    }
    // The secondary product is formed in integers, so (100 + bonus) * v must fit in int32_t; the
    // primary one is formed in float. Both divide as double and then truncate: v of 30 with a
    // secondary bonus of 15 gives 3450 / 100 = 34.5, cut to 34, and the label shows "+4".
    const int32_t boosted =
        secondary ? Truncated(static_cast<float>(static_cast<double>((100 + secondaryBonus) * v) / 100.0))
                  : Truncated(static_cast<float>(static_cast<double>(static_cast<float>(v) *
                                                                     static_cast<float>(100 + primaryBonus)) /
                                                 100.0));
    BonusRule(bonus, boosted, v);
  };
  fill(rows[1].caption.Get(), kSubUnitCaptionBase + 1, rows[1].value.Get(), BarsBeside(rows[1].value.Get()),
       rows[1].bonus.Get(), true, kSubUnits[0]);
  // Row 6 has no bound bonus label, so its named mark takes that part; row 7 below does the same
  // and also finds its caption by name.
  fill(rows[5].caption.Get(), kSubUnitCaptionBase + 2, rows[5].value.Get(), BarsBeside(rows[5].value.Get()),
       ElementLookup::Beside<Label2D>(rows[5].value.Get(), kBonusMark), false, kSubUnits[1]);
  fill(ElementLookup::Beside<Label2D>(rows[6].value.Get(), kRow7Caption), kSubUnitCaptionBase + 3, rows[6].value.Get(),
       BarsBeside(rows[6].value.Get()), ElementLookup::Beside<Label2D>(rows[6].value.Get(), kBonusMark), true,
       kSubUnits[1]);
  // The time panel takes the primary stat with caption 2462, the sub-unit panel the secondary stat
  // with caption 2463.
  for (const auto& [panel, secondary, captionOffset] :
       {std::tuple{timePanel.Get(), false, 4}, std::tuple{subUnitPanel.Get(), true, 5}}) {
    if (panel == nullptr) continue;
    SetShown(ElementLookup::Below<Label2D>(panel, kPanelAux1), false);
    SetShown(ElementLookup::Below<Label2D>(panel, kPanelAux2), false);
    // Passing the difference label as the bonus label also clears a time reduction that FillPage
    // may have just written there.
    fill(ElementLookup::Below<Label2D>(panel, kPanelCaption), kSubUnitCaptionBase + captionOffset,
         ElementLookup::Below<Label2D>(panel, kPanelValue),
         BarsIn(panel), ElementLookup::Below<Label2D>(panel, kPanelDifference), secondary, kSubUnits[2]);
  }
}

// Looks up the player's level for the model again, as ShowTroop does not store one. The 0 used
// without a row spawns nothing, because BuildModel makes the same row check.
void TroopInfoWindow::ShowModel() {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(troopType);
  BuildModel(row ? UnitLevelIndex::Instance().GetLevel(row->id) : 0);
}

void TroopInfoWindow::ShowModelAtLevel() { BuildModel(pageLevel); }

// Spawns the troop's model at the given level, hands it to the preview and frames it by type. The
// early returns for a missing preview or row come before the spawn, so they leave no stray object
// behind.
void TroopInfoWindow::BuildModel(int32_t level) {
  Element3D* view = preview.Get();
  if (view == nullptr) return;
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(troopType);
  if (!row) return;
  // Spawns by the row's plainName, not by the GetName text shown in the title.
  engine::GameObject* model = BattleUnit::SpawnEffectWithValue(row->plainName, level);
  BattleUnit* unit = model != nullptr ? model->GetComponent<BattleUnit>() : nullptr;
  // A prefab that does not load, or a model without its unit, leaves the
  // preview empty rather than half set up.
  if (unit == nullptr) {
    // The model has not been handed to the preview yet, so it has to be destroyed here or it would
    // stay in the scene.
    if (model != nullptr) engine::Object::Destroy(model);
    view->SetModel(nullptr);
    return;
  }
  unit->spawnType = row->id;
  if (engine::Transform* marker = model->transform()->Find(BattleUnit::kEffectChild)) {
    marker->gameObject()->SetActive(false);
  }
  // Drawn on the preview layer, held still: the page turns it once below.
  model->AddComponent<ModelPresenter>()->TurnSpeed = 0.0f;
  view->SetModel(model);
  unit->ChangeState(BattleUnit::kStateUnregistered);
  unit->movementLayer = kPreviewSide;
  engine::Camera* camera = view->previewCamera.Get();
  // Keeps the camera's own depth, since a framing sets only x and y.
  const float z = camera != nullptr ? camera->transform()->localPosition().z : 0.0f;
  const Framing& framing = FramingOf(TroopIndex(row->id));
  // The type's turn adds to the common first turn: type 7 ends at -90 + 30 = -60 degrees, and type
  // 11 at -90 + 330 = 240, the same heading as -120.
  model->transform()->Rotate(engine::Vector3{0.0f, kFirstTurn + framing.turn, 0.0f}, engine::Space::Self);
  if (camera != nullptr) {
    camera->SetOrthographicSize(framing.size);
    camera->transform()->SetLocalPosition({framing.x, framing.y, z});
  }
  view->FitCameraToScreen();
}

}  // namespace game
