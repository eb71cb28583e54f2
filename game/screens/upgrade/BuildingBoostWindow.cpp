/*
 * Shows the timed boosts that can be bought for the selected building and sends the purchase after
 * a confirmation. Each opening rebinds the buttons, resets the texts and looks up four option rows
 * by a key made from the building. Buying copies the chosen row into selectedRow, and the
 * confirmation reads it from there, so the steps depend on the order fill, buy, confirm. The
 * target and the rows stay as the last fill left them, while the selected building is asked for
 * anew at each step.
 */
#include "game/screens/upgrade/BuildingBoostWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingBoostRow.h"
#include "game/data/rows/BuildingKind.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedBoostList.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 95;
constexpr int32_t kMainBuildingValue = 1;  // the profile's value kind of the main building's level
constexpr int32_t kCaptionText = 1201;
constexpr int32_t kConfirmText = 2192;
constexpr int32_t kSecondsPerDay = 86400;
// These positions match the placeholders {0}, {1} and {2} of the confirmation text. Changing one
// changes what every text with these placeholders shows.
constexpr size_t kPriceArg = 0;
constexpr size_t kTitleArg = 1;
constexpr size_t kDaysArg = 2;

// The texts of a boostable kind: the buy button, the title, the description.
struct KindTexts {
  BuildingKind kind;
  int32_t buyText;
  int32_t titleText;
  int32_t descriptionText;
  std::string_view analyticsLabel;
};
// A kind without an entry here keeps the general caption in the window and gets no analytics
// events; its option rows are still looked up by type and level.
constexpr KindTexts kKindTexts[] = {
    {BuildingKind::PaidLine, 2190, 2184, 2185, "boost_paid_lines"},
    {BuildingKind::SquadDrop, 2191, 2188, 2189, "boost_drop_point"},
    {BuildingKind::ItemSlots, 2191, 2186, 2187, "boost_garrison"},
};

// The result points into the constant table and stays valid; it is null for a kind that has no
// entry, so callers must test it.
const KindTexts* TextsOf(BuildingKind kind) {
  for (const KindTexts& texts : kKindTexts) {
    if (kind == texts.kind) return &texts;
  }
  return nullptr;
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

engine::GameObject* BuildingBoostWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuildingBoost", parent);
  auto* w = b.Window<BuildingBoostWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Backdrop", {0, 0}, {760, 480});
  b.Label("Title", {0, 200}, {600, 40}).Bind(w->titleLabel);
  b.Label("Description", {0, 140}, {640, 60}).Bind(w->descriptionLabel);
  b.Element<TabView2D>("Options", {0, 20}, {680, 110}).Bind(w->optionTabs);
  // The tabs are placed relative to the strip, at x = -255, -85, 85 and 255. The price labels are
  // built after Out, relative to the window, and line up with the tabs because the strip is
  // centred at x = 0.
  b.Into(w->optionTabs.Get());
  for (size_t i = 0; i < kOptionCount; ++i) {
    engine::Ref<Button2D> tab;
    b.Button("Option" + std::to_string(i + 1), {-255.0f + 170.0f * static_cast<float>(i), 0}, {160, 100}).Bind(tab);
    // The index in this list is also the index into optionRows and priceLabels, so the tabs must
    // be added in option order.
    w->optionTabs->tabs.emplace_back(tab.Get());
  }
  b.Out();
  for (size_t i = 0; i < kOptionCount; ++i) {
    // Paid in the premium currency: its mark before the price.
    b.LeadingIcon(b.Label("Price" + std::to_string(i + 1), {-255.0f + 170.0f * static_cast<float>(i), -60}, {100, 30})
                      .Bind(w->priceLabels[i]),
                  Icon::Premium);
  }
  b.Button("Buy", {0, -170}, {220, 64}).Bind(w->buyButton);
  b.Button("Close", {350, 210}, {56, 56}).Text("X").Bind(w->closeButton);
  return b.root();
}

void BuildingBoostWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<BuildingBoostWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  // The builder is registered under the same path that the window row names, so both must change
  // together.
  engine::Prefabs::Register(std::string(kPrefabPath), &BuildingBoostWindow::BuildPrefab);
}

void BuildingBoostWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void BuildingBoostWindow::Refresh() {
  const UiEventHandler close = UiEventHandler::Bind(this, &BuildingBoostWindow::OnCloseClicked);
  const UiEventHandler buy = UiEventHandler::Bind(this, &BuildingBoostWindow::OnBuyClicked);
  if (closeButton) {
    BindClick(closeButton, close);
  }
  if (buyButton) {
    BindClick(buyButton, buy);
  }
  // Both texts fall back to the caption before the options are filled, so with no selection or an
  // unlisted kind they do not show the previous building's texts.
  SetText(titleLabel, Text(kCaptionText));
  SetText(descriptionLabel, Text(kCaptionText));
  ResetOptions();
}

void BuildingBoostWindow::ResetOptions() {
  if (optionTabs) optionTabs->SelectTab(0);
  FillOptions();
}

std::string BuildingBoostWindow::OptionKey(const std::string& keyBase, int32_t option) {
  // With a base made of type 19 and level 2, option 1 gives 19, 2 and 1 joined by the separator.
  return keyBase + std::string(BuildingBoostRow::kKeySeparator) + std::to_string(option);
}

// The result is null without a selection controller, without a selection, or when the selected
// object has no Building component.
Building* BuildingBoostWindow::SelectedBuilding() {
  MapSelectionController* selection = SceneRefs::selection.Get();
  engine::GameObject* selected = selection != nullptr ? selection->GetSelected() : nullptr;
  return selected != nullptr ? selected->GetComponent<Building>() : nullptr;
}

void BuildingBoostWindow::FillOptions() {
  // The rows are cleared before the early return, so with nothing selected a tap on the buy button
  // finds no row and stops.
  optionRows = {};
  const Building* building = SelectedBuilding();
  if (building == nullptr) return;
  const std::string separator(BuildingBoostRow::kKeySeparator);
  std::string keyBase = std::to_string(building->GetTypeId()) + separator + std::to_string(building->GetLevel());
  targetId = building->GetDataId();
  const BuildingKind kind = building->GetKind();
  // A paid line ignores its own type and level. A line of level 1 beside a main building of level
  // 3 is looked up under prefix 0 and level 3, and the target is the shared constant instead of
  // the building's id.
  if (kind == BuildingKind::PaidLine) {
    // Every paid line at once, priced by the main building.
    keyBase = std::string(kPaidLinePrefix) + separator +
              std::to_string(PlayerProfile::Instance().GetValue(kMainBuildingValue));
    targetId = kAllPaidLinesTarget;
  }
  if (const KindTexts* texts = TextsOf(kind)) {
    if (buyButton) buyButton->SetText(Text(texts->buyText));
    SetText(titleLabel, Text(texts->titleText));
    SetText(descriptionLabel, Text(texts->descriptionText));
    // The title argument is set during the fill; the price and the days follow only when the buy
    // button is tapped.
    confirmArgs[kTitleArg] = Text(texts->titleText);
  }
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (size_t i = 0; i < kOptionCount; ++i) {
    // Options are numbered from 1 in the table but from 0 in the arrays. A missing row stays null,
    // which blanks its tab and price and makes the option impossible to buy.
    optionRows[i] = registry.GetBuildingBoostRow(OptionKey(keyBase, static_cast<int32_t>(i + 1)));
    const BuildingBoostRow* row = optionRows[i].get();
    if (optionTabs && i < optionTabs->tabs.size()) {
      if (auto* tab = dynamic_cast<Button2D*>(optionTabs->tabs[i].Get())) {
        tab->SetText(row != nullptr ? DurationFormatter::Format(row->durationSeconds) : std::string());
      }
    }
    SetText(priceLabels[i], row != nullptr ? std::to_string(row->price) : std::string());
  }
}

void BuildingBoostWindow::OnBuyClicked(const UiEvent&) {
  const int32_t tab = optionTabs ? optionTabs->GetSelectedIndex() : 0;
  // Any index outside the strip buys the first option.
  const size_t option = tab >= 0 && tab < static_cast<int32_t>(kOptionCount) ? static_cast<size_t>(tab) : 0;
  // Sharing ownership of the row keeps it alive and unchanged while the box is open, even if a
  // refill replaces optionRows.
  selectedRow = optionRows[option];
  if (!selectedRow) return;
  confirmArgs[kPriceArg] = std::to_string(selectedRow->price);
  // Integer division drops a started day: 172800 seconds give 2, but 86399 give 0.
  confirmArgs[kDaysArg] = std::to_string(selectedRow->durationSeconds / kSecondsPerDay);
  const std::vector<FormatArg> args(confirmArgs.begin(), confirmArgs.end());
  std::string title;
  if (const Building* building = SelectedBuilding()) {
    if (const KindTexts* texts = TextsOf(building->GetKind())) title = Text(texts->titleText);
  }
  // The first handler belongs to the first button and buys; the second closes this window too, not
  // just the box.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, title,
                                          SafeFormat::FormatArgs(Text(kConfirmText), args),
                                          UiEventHandler::Bind(this, &BuildingBoostWindow::OnPurchaseConfirmed),
                                          UiEventHandler::Bind(this, &BuildingBoostWindow::OnCloseClicked));
}

void BuildingBoostWindow::OnPurchaseConfirmed(const UiEvent&) {
  // The local copy holds the row through the close and the tracking below, whatever happens to the
  // member.
  const std::shared_ptr<const BuildingBoostRow> row = selectedRow;
  if (!row) {
    Close();
    return;
  }
  const int32_t tab = optionTabs ? optionTabs->GetSelectedIndex() : 0;
  const size_t option = tab >= 0 && tab < static_cast<int32_t>(kOptionCount) ? static_cast<size_t>(tab) : 0;
  // The price the player saw: the selected tab's label.
  const std::string price = priceLabels[option] ? priceLabels[option]->GetText() : std::to_string(row->price);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // A missing scene counts as not paid. The checks short-circuit, so the purchase is never sent
  // unless the wallet check has passed.
  const bool paid = scene != nullptr && scene->CheckPremiumAmount(row->price, this);
  const bool sent = paid && TimedBoostList::SendUse(targetId, row->id, price);
  // The window closes whether or not the purchase went out.
  Close();
  // Recorded only for a purchase that went out.
  if (!sent) return;
  // The selection is read again only for the analytics. If it is gone or its kind has no texts,
  // the events are skipped but the purchase stays sent.
  const Building* building = SelectedBuilding();
  const KindTexts* texts = building != nullptr ? TextsOf(building->GetKind()) : nullptr;
  if (texts == nullptr) return;
  // For a paid line of type 21 this gives "boost_paid_lines_21".
  const std::string detail = std::string(texts->analyticsLabel) + "_" + std::to_string(building->GetTypeId());
  AnalyticsBridge::TrackValueEvent("premium_spent", texts->analyticsLabel, "premium", row->price, detail);
  AnalyticsBridge::TrackValueEvent("boost_bought", texts->analyticsLabel, "boost", row->price, detail);
  AnalyticsBridge::TrackEvent("premium_spent", texts->analyticsLabel, "premium", row->price, detail);
}

void BuildingBoostWindow::OnCloseClicked(const UiEvent&) { Close(); }

}  // namespace game
