// The variant page of the unit detail window: the selected commander's
// variants with their prices and offers, the preview toggle, the purchase
// for premium after a confirmation, putting an owned variant in use, and
// the arrows that step to the previous or next commander.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using namespace unit_detail;

// The index of the item page in PageMode. StepCommander returns at once on it, so the arrows
// cannot change the commander whose items are on show.
constexpr int32_t kItemPage = 3;
// Parts of a variant cell.
constexpr size_t kName = 0;
// These numbers are positions in the cell's list of parts. They must follow the order in which the
// list cell holds them, since Part, ShowPart and SetPartText find a part by position alone.
constexpr size_t kLock = 1;
constexpr size_t kBuy = 2;
constexpr size_t kToggle = 3;
constexpr size_t kPicture = 4;
constexpr size_t kIdLabel = 5;
constexpr size_t kBadge = 6;
constexpr size_t kUse = 7;
constexpr size_t kOfferCaption = 8;
constexpr size_t kOfferDecoration = 9;
constexpr size_t kOfferPrice = 10;
constexpr size_t kOfferPercent = 11;
constexpr size_t kOfferHighlight = 12;
// A variant id label longer than this names no variant.
constexpr size_t kLongestIdText = 5;
// The buy button, the use button and the toggle store their variant number under this key as an
// int32_t. The click handlers read it back with the same key and type, so both sides have to
// change together.
constexpr std::string_view kVariantKey = "variant";
constexpr std::string_view kAnalyticsEvent = "commander_variant";
constexpr std::string_view kAnalyticsLabel = "variant_bought";
constexpr std::string_view kAnalyticsSeparator = ":";

// The variant table's columns under the names this page gives them.
int32_t Price(const CommanderVariantRow& row) { return row.defaultMark; }
const std::string& Picture(const CommanderVariantRow& row) { return row.ringPrefabName; }
const std::string& Badge(const CommanderVariantRow& row) { return row.column10; }
const std::string& NameKey(const CommanderVariantRow& row) { return row.column11; }
int32_t RankRequirement(const CommanderVariantRow& row) { return row.column13; }

// Requirement 1 asks for rank 5, requirement 2 for rank 10.
bool RankTooLow(int32_t rank, int32_t requirement) {
  // A requirement other than 1 or 2 never refuses. Rank 4 fails requirement 1 and rank 5 passes
  // it; rank 9 fails requirement 2 and rank 10 passes it.
  return (rank < UnitDetailWindow::kVariantRankA && requirement == 1) ||
         (rank < UnitDetailWindow::kVariantRankB && requirement == 2);
}


// The in-use label sits beside the id label, under the same parent.
Label2D* InUseLabel(Element2D* cell) {
  // The label has no position among the cell's parts, so it is looked up by child name from the id
  // label's parent. A missing part, parent or child gives null, which the callers test.
  engine::GameObject* id = PartObject(cell, kIdLabel);
  engine::Transform* parent = id ? id->transform()->parent() : nullptr;
  engine::Transform* label = parent ? parent->Find(std::string(UnitDetailWindow::kVariantInUseChild)) : nullptr;
  return label ? label->gameObject()->GetComponent<Label2D>() : nullptr;
}


}  // namespace

// An end time of 0 or below means no sale was set. The difference is taken unsigned, so it wraps
// instead of overflowing: an end 60 seconds ahead gives 60 and counts, an end equal to now gives 0
// and still counts, an end one second past gives -1 and does not.
bool UnitDetailWindow::IsVariantSaleActive() {
  const int32_t end = static_cast<int32_t>(ProgressRecordManager::Instance().bonusEnd);
  const int32_t now = static_cast<int32_t>(GameClock::NowSeconds());
  return end >= 1 && static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(now)) >= 0;
}

// Returns 0 for "no offer", whether no commander is selected, the sale is over, the variant is
// owned or its percent is not positive. The cell and the buy click both ask here, so the price
// shown and the price charged come from the same rule.
int32_t UnitDetailWindow::VariantOfferPercent(int32_t variant) const {
  if (!SelectedRecord || !IsVariantSaleActive()) return 0;
  const std::vector<int32_t>& owned = SelectedRecord->ownedVariants;
  if (std::find(owned.begin(), owned.end(), variant) != owned.end()) return 0;
  const int32_t* percent = ProgressRecordManager::Instance().variantValues.find(variant);
  return percent != nullptr && *percent > 0 ? *percent : 0;
}

// Nothing happens when the element is no InteractiveElement2D or already has the wanted state, so
// the look changes only together with the state.
void UnitDetailWindow::SetInteractable(Element2D* element, bool on) {
  auto* interactive = dynamic_cast<InteractiveElement2D*>(element);
  if (interactive == nullptr || interactive->IsEnabled() == on) return;
  if (on) {
    interactive->ShowAvailable();
    interactive->Enable();
  } else {
    interactive->ShowUnavailable();
    interactive->Disable();
  }
}

// Hides the list or the overview and remembers it in VariantReturnView for the closing. When both
// are visible, the overview is the one remembered, as it comes second. The reference also tells
// StepCommander that the variant page lies over another view.
void UnitDetailWindow::OpenVariantPage() {
  PlayerDataLoader::Instance().RequestRosterList();
  for (Element2D* view : {ListView.Get(), OverviewPanel.Get()}) {
    if (view == nullptr || !view->IsVisible()) continue;
    VariantReturnView = engine::Ref<Element2D>(view);
    view->SetVisible(false);
  }
  Shown(VariantPage, true);
  ShowNavigationArrows();
  FillVariantPage();
}

void UnitDetailWindow::RefreshVariantPage() {
  if (!SelectedRecord) {
    DebugLog::Log("UnitDetailWindow: no commander for the variant page");
    return;
  }
  FillVariantPage();
}

// The list is cleared before the rows are tested, so a commander without variants leaves an empty
// list and not the cells of the one before.
void UnitDetailWindow::FillVariantPage() {
  if (!SelectedRecord) return;
  SetLabelText(VariantTitleLabel.Get(), Text(kVariantTitleText));
  ListView2D* list = VariantList.Get();
  if (list != nullptr && list->GetItemCount() > 0) list->Clear();
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const auto rows = registry.GetCommanderVariants(SelectedRecord->commanderId);
  if (!rows || rows->empty() || list == nullptr) return;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(rows->size()));
  size_t i = 0;
  for (const auto& [variant, row] : *rows) {
    if (i < cells.size() && cells[i] != nullptr && row) BindVariantCell(cells[i], *row);
    // The position advances for a skipped row or cell too, which keeps the cells in step with the
    // order of the rows.
    ++i;
  }
  // The preview starts from the variant in use. When the table has no row for it, the model on
  // show stays.
  if (const auto* current = rows->find(SelectedRecord->variant); current != nullptr && *current) {
    ShowVariantModel(current->get());
  }
}

// Draws one cell from its row and the selected record. It reads SelectedRecord without a test, so
// the caller must have made sure there is one, as FillVariantPage does. Later steps overrule
// earlier ones, notably for the buy and use buttons.
void UnitDetailWindow::BindVariantCell(Element2D* cell, const CommanderVariantRow& row) {
  ProgressRecord& record = *SelectedRecord;
  const int32_t v = row.variant;
  const int32_t price = Price(row);
  const bool owned = std::find(record.ownedVariants.begin(), record.ownedVariants.end(), v) != record.ownedVariants.end();
  const bool current = v == record.variant;
  // True for the player's own, unlocked commander. A squad member or a locked commander gets
  // neither a buy button nor a use button nor the in-use mark.
  const auto active = [&record] {
    return !record.IsSquadMember() && record.UpdateState() != ProgressRecord::kStateLocked;
  };
  cell->Enable();
  if (engine::Transform* spare = cell->transform()->Find(std::string(kVariantSpareChild))) {
    spare->gameObject()->SetActive(false);
  }
  SetPartText(cell, kName, LocalizedStringTable::Instance().GetTextByKey(NameKey(row)));
  ShowPart(cell, kLock, !owned);

  if (Button2D* buy = Part<Button2D>(cell, kBuy)) {
    buy->SetData(kVariantKey, v);
    buy->SetSelectable(false);
    ListenClick(buy, UiEventHandler::Bind(this, &UnitDetailWindow::OnBuyVariantClick));
    buy->SetText(std::to_string(price));
    buy->SetVisible(active());
    if (buy->IsVisible()) {
      const std::vector<int32_t>& unavailable = ProgressRecordManager::Instance().unavailableVariants;
      if (std::find(unavailable.begin(), unavailable.end(), v) != unavailable.end()) {
        buy->SetText(Text(kVariantClosedText));
        SetInteractable(buy, false);
      }
      // The rank test comes after the closed variants and has the last word: the button is greyed
      // by SetInteractable and then enabled again, so it looks closed but OnBuyVariantClick can
      // still answer the tap with the rank notice.
      if (RankTooLow(record.GetCounterB(), RankRequirement(row))) {
        buy->SetText(Text(kVariantClosedText));
        SetInteractable(buy, false);
        // It takes taps again, so that a tap explains the rank it needs.
        buy->Enable();
      }
    }
    // An owned variant loses the buy button whatever was decided above, and its use button gets
    // the variant number and the handler. A variant bought later gets them in OnVariantPurchased.
    if (owned) {
      buy->SetVisible(false);
      if (Button2D* use = Part<Button2D>(cell, kUse)) {
        use->SetVisible(true);
        use->SetData(kVariantKey, v);
        use->SetSelectable(false);
        ListenClick(use, UiEventHandler::Bind(this, &UnitDetailWindow::OnUseVariantClick));
        if (current) use->SetVisible(false);
      }
    }
  }

  if (Toggle2D* toggle = Part<Toggle2D>(cell, kToggle)) {
    toggle->SetOn(false);
    toggle->SetData(kVariantKey, v);
    ListenClick(toggle, UiEventHandler::Bind(this, &UnitDetailWindow::OnVariantToggle));
    toggle->SetOn(current);
    if (record.UpdateState() != ProgressRecord::kStateLocked) {
      toggle->Enable();
      toggle->ShowAvailable();
    } else {
      toggle->ShowUnavailable();
      toggle->Disable();
    }
  }
  ResourceLoader& loader = ResourceLoader::Instance();
  if (Label2D* picture = Part<Label2D>(cell, kPicture)) picture->SetTexture(loader.LoadCategory5ScaledIcon(Picture(row)));
  SetPartText(cell, kIdLabel, std::to_string(v));
  if (Label2D* inUse = InUseLabel(cell)) {
    const bool shown = active() && current;
    inUse->SetVisible(shown);
    if (shown) inUse->SetText(Text(kVariantInUseText));
  }
  if (Label2D* badge = Part<Label2D>(cell, kBadge)) badge->SetTexture(loader.LoadCategory27Icon(Badge(row)));
  // This settles the use button's visibility after the block above, adding the condition that the
  // commander is unlocked and the player's own.
  ShowPart(cell, kUse, active() && !current && owned);
  // These three are hidden before the test for the offer caption, so a cell built without a
  // caption shows no stray offer parts either.
  for (size_t part : {kOfferDecoration, kOfferPrice, kOfferPercent}) ShowPart(cell, part, false);
  if (PartObject(cell, kOfferCaption) == nullptr) return;
  for (size_t part : {kOfferCaption, kOfferDecoration, kOfferPrice, kOfferPercent, kOfferHighlight}) {
    ShowPart(cell, part, false);
  }
  const int32_t percent = VariantOfferPercent(v);
  if (percent <= 0) return;
  ShowPart(cell, kOfferCaption, true);
  SetPartText(cell, kOfferCaption, Text(kVariantOfferText));
  ShowPart(cell, kOfferDecoration, true);
  ShowPart(cell, kOfferPrice, true);
  // The cut price stands beside the buy button, which keeps the full one: 99 at 25 percent shows
  // 74 here and 99 on the button.
  SetPartText(cell, kOfferPrice, std::to_string(DiscountedPrice(price, percent)));
  ShowPart(cell, kOfferPercent, true);
  SetPartText(cell, kOfferPercent, SafeFormat::FormatArgs(Text(kDiscountText), {std::to_string(percent)}));
  ShowPart(cell, kOfferHighlight, true);
  if (auto* animation = Part<TimescaleIndependentAnimation>(cell, kOfferHighlight)) animation->PlayDefault();
}

void UnitDetailWindow::OnVariantListTap(const UiEvent&) {
  // A tap beside the cell's buttons changes nothing.
  if (VariantList) (void)VariantList->GetSelectedIndex();
}

// Previews a variant without putting it in use: neither the record nor the server hears of it.
// Every toggle is switched off and the tapped one on again, so one stays on even when the player
// taps the one already on.
void UnitDetailWindow::OnVariantToggle(const UiEvent& event) {
  auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle == nullptr || !SelectedRecord) return;
  const int32_t v = toggle->GetData<int32_t>(kVariantKey);
  ShowVariantModel(GameDataRegistry::Instance().GetCommanderVariantRow(SelectedRecord->commanderId, v).get());
  if (ListView2D* list = VariantList.Get()) {
    for (const engine::Ref<Element2D>& cell : list->GetItemList()) {
      if (Toggle2D* other = Part<Toggle2D>(cell.Get(), kToggle)) other->SetOn(false);
    }
  }
  toggle->SetOn(true);
}

// Runs the refusals in order: a purchase under way, no row, rank too low, already owned, too
// little premium. Only then does the confirmation open. PendingVariant and PendingVariantPrice
// carry the choice over to ConfirmVariantPurchase.
void UnitDetailWindow::OnBuyVariantClick(const UiEvent& event) {
  if (VariantPurchaseBusy) return;
  auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr || !SelectedRecord) return;
  PendingVariant = button->GetData<int32_t>(kVariantKey);
  const auto row = GameDataRegistry::Instance().GetCommanderVariantRow(SelectedRecord->commanderId, PendingVariant);
  if (!row) return;
  const int32_t requirement = RankRequirement(*row);
  if (RankTooLow(SelectedRecord->GetCounterB(), requirement)) {
    Notice(SafeFormat::FormatArgs(Text(kVariantRankText),
                                  {std::string(requirement == 1 ? kVariantRankArgA : kVariantRankArgB)}));
    return;
  }
  const std::vector<int32_t>& owned = SelectedRecord->ownedVariants;
  if (std::find(owned.begin(), owned.end(), PendingVariant) != owned.end()) {
    // The record already holds the variant, so the button is out of date; it is hidden and nothing
    // is bought.
    button->SetVisible(false);
    return;
  }
  int32_t price = Price(*row);
  if (const int32_t percent = VariantOfferPercent(PendingVariant); percent > 0) price = DiscountedPrice(price, percent);
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr || !controller->CheckPremiumAmount(price, this)) return;
  PendingVariantPrice = price;
  // The box can outlive the window, so its callbacks hold a reference and test it before they call
  // back.
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kVariantPurchaseTitleText),
      SafeFormat::FormatArgs(Text(kVariantPurchaseText), {price, PendingVariant}),
      [self](const UiEvent&) {
        if (self) self->ConfirmVariantPurchase();
      },
      [self](const UiEvent&) {
        if (self) self->CancelVariantPurchase();
      });
}

// The busy flag goes up with the command and blocks further buy taps until OnVariantPurchased or
// OnVariantPurchaseFailed takes it down. Ownership is not recorded here; that waits for
// OnVariantPurchased.
void UnitDetailWindow::ConfirmVariantPurchase() {
  if (!SelectedRecord) return;
  VariantPurchaseBusy = true;
  ServerApi::BuyCommanderVariant(SelectedRecord->commanderId, PendingVariant);
  const std::string detail =
      std::string(SelectedRecord->GetAnalyticsName()) + std::string(kAnalyticsSeparator) + std::to_string(PendingVariant);
  AnalyticsBridge::TrackValueEvent(kAnalyticsEvent, kAnalyticsLabel, detail, PendingVariantPrice, detail);
  AnalyticsBridge::TrackValueEvent(kAnalyticsEvent, kAnalyticsLabel, detail, PendingVariantPrice, detail);
  AnalyticsBridge::TrackEvent(kAnalyticsEvent, kAnalyticsLabel, kAnalyticsLabel, PendingVariantPrice, detail);
}

void UnitDetailWindow::CancelVariantPurchase() { DebugLog::Log("UnitDetailWindow: variant purchase cancelled"); }

void UnitDetailWindow::OnVariantPurchaseFailed() { VariantPurchaseBusy = false; }

// The model is previewed first, then the marks of every cell are cleared, then ownership is
// tested. For an owned variant the tapped cell gets the toggle and the in-use label, and the
// record changes without waiting for a reply.
void UnitDetailWindow::OnUseVariantClick(const UiEvent& event) {
  auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr || !SelectedRecord) return;
  const int32_t v = button->GetData<int32_t>(kVariantKey);
  ShowVariantModel(GameDataRegistry::Instance().GetCommanderVariantRow(SelectedRecord->commanderId, v).get());
  if (ListView2D* list = VariantList.Get()) {
    for (const engine::Ref<Element2D>& ref : list->GetItemList()) {
      Element2D* cell = ref.Get();
      if (Toggle2D* toggle = Part<Toggle2D>(cell, kToggle)) toggle->SetOn(false);
      if (Label2D* inUse = InUseLabel(cell)) inUse->SetVisible(false);
      ShowPart(cell, kUse, true);
      // A visible buy button means the variant is not owned, so the use button shown one line
      // above goes away again.
      if (PartShown(cell, kBuy)) ShowPart(cell, kUse, false);
    }
  }
  const std::vector<int32_t>& owned = SelectedRecord->ownedVariants;
  if (std::find(owned.begin(), owned.end(), v) == owned.end()) {
    Notice(std::string(SelectedRecord->UpdateState() != ProgressRecord::kStateLocked ? kVariantNotOwnedText
                                                                                      : kVariantLockedText));
    return;
  }
  // The cell is found as the button's parent, so the use button has to stay a direct child of the
  // cell.
  if (engine::Transform* parent = button->transform()->parent()) {
    auto* cell = parent->gameObject()->GetComponent<Element2D>();
    if (Toggle2D* toggle = Part<Toggle2D>(cell, kToggle)) toggle->SetOn(true);
    if (Label2D* inUse = InUseLabel(cell)) {
      inUse->SetVisible(true);
      inUse->SetText(Text(kVariantInUseText));
    }
  }
  button->SetVisible(false);
  ServerApi::SelectCommanderVariant(SelectedRecord->commanderId, v);
  SelectedRecord->variant = v;
  // Collects the commanders whose look changed while the window is open, so that the closing can
  // refresh their posts.
  ChangedCommanderIds.insert(SelectedRecord->commanderId);
}

// Undoes what OpenVariantPage and the previews did: the list comes back if it was the hidden view,
// the return view is forgotten, and the model returns to the variant in use, dropping one that was
// merely previewed.
void UnitDetailWindow::OnCloseVariantPageClick(const UiEvent&) {
  Shown(VariantPage, false);
  if (VariantReturnView && ListView && VariantReturnView.Get() == ListView.Get()) ShowCommanderList();
  VariantReturnView = engine::Ref<Element2D>();
  if (SelectedRecord) {
    ShowVariantModel(
        GameDataRegistry::Instance().GetCommanderVariantRow(SelectedRecord->commanderId, SelectedRecord->variant).get());
  }
}

void UnitDetailWindow::OnPreviousCommanderClick(const UiEvent&) { StepCommander(-1); }

void UnitDetailWindow::OnNextCommanderClick(const UiEvent&) { StepCommander(1); }

// Steps through ListRecords and not through the list's cells, so the teaser row behind the records
// is never reached. With five records the next of index 4 is 0 and the previous of 0 is 4; with
// nothing selected, previous goes to the last and next to the first.
void UnitDetailWindow::StepCommander(int32_t step) {
  if (IsGuideActive() || PageMode == kItemPage) return;
  ListView2D* list = CommanderList.Get();
  const int32_t n = static_cast<int32_t>(ListRecords.size());
  if (list == nullptr || n == 0) return;
  const int32_t i = list->GetSelectedIndex();
  int32_t next = 0;
  if (step < 0) {
    next = i <= 0 ? n - 1 : i - 1;
  } else {
    next = i + 1 >= n ? 0 : i + 1;
  }
  list->SelectItem(next);
  // The index is read back from the list, so the record follows the row that is really selected.
  const int32_t c = list->GetSelectedIndex();
  if (c < 0 || c >= n) return;
  const bool variantsShown = VariantPage && VariantPage->IsVisible();
  if (variantsShown) PlayerDataLoader::Instance().RequestRosterList();
  SelectedRecord = ListRecords[static_cast<size_t>(c)];
  TrainingPanelMode = -1;
  RefreshDetailPages();
  if (variantsShown) RefreshVariantPage();
  FillSkillSlots();
  RedrawCommander();
  ShowCommanderModel();
  if (!VariantReturnView) RefreshActionArea();
  const std::string name =
      SelectedRecord->GetName() + (SelectedRecord->IsSquadMember() ? Text(kSquadNameText) : std::string());
  SetLabelText(nameLabel.Get(), name);
  // Comes after RefreshVariantPage, which writes the general title, so after a step the variant
  // page is headed by the commander's name.
  SetLabelText(VariantTitleLabel.Get(), name);
}

void UnitDetailWindow::RefreshVariantPageIfOpen() {
  if (!VariantPage || !VariantPage->IsVisible()) return;
  ShowCommanderModel();
  RedrawCommander();
  RefreshVariantPage();
}

// The busy flag falls before anything can return early, so buying opens again even without a list.
// The variant joins the record only if the same commander is still selected; the cell is then
// found by the number in its id label.
void UnitDetailWindow::OnVariantPurchased(int32_t commanderId, int32_t variantId) {
  VariantPurchaseBusy = false;
  if (SelectedRecord && SelectedRecord->commanderId == commanderId) SelectedRecord->ownedVariants.push_back(variantId);
  ListView2D* list = VariantList.Get();
  if (list == nullptr) return;
  for (const engine::Ref<Element2D>& ref : list->GetItemList()) {
    Element2D* cell = ref.Get();
    if (cell == nullptr) continue;
    ShowPart(cell, kOfferHighlight, false);
    Label2D* id = Part<Label2D>(cell, kIdLabel);
    if (id == nullptr) continue;
    const std::string& text = id->GetText();
    int32_t value = 0;
    // The length is tested before the text is parsed, and a text that is no number skips the cell.
    if (text.size() > kLongestIdText || !engine::TryParseInt32(text, value) || value != variantId) continue;
    ShowPart(cell, kLock, false);
    ShowPart(cell, kBuy, false);
    Button2D* use = Part<Button2D>(cell, kUse);
    // A cell without a use button turns its buy button into one: it was hidden just above, and is
    // shown again with the use handler.
    if (use == nullptr) use = Part<Button2D>(cell, kBuy);
    if (use == nullptr) continue;
    use->SetVisible(true);
    use->SetData(kVariantKey, variantId);
    ShowPart(cell, kOfferCaption, false);
    ListenClick(use, UiEventHandler::Bind(this, &UnitDetailWindow::OnUseVariantClick));
  }
}

}  // namespace game
