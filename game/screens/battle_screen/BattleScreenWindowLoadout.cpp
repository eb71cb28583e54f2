// The battle screen's ability collection: its cells, the loadout changes
// and purchases made from them, and the ability info panel.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiBattle.h"
#include "game/models/BattleState.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/ConfigData.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using battle_screen::kIdKey;
using battle_screen::ParseInt;
using battle_screen::SetDepth;
using battle_screen::SetElementEnabled;
using battle_screen::SetShown;
using battle_screen::Text;
using battle_screen::TextWith;

namespace {

// The row number is appended to this, so the cell of row number 7 becomes "ability_7".
constexpr std::string_view kCellNamePrefix = "ability_";
// Stat texts carry it as a unit; the bar needs the bare number.
constexpr std::string_view kStatUnit = "%";
// Mode argument of ServerApi::UseSelection: 1 puts the ability into a loadout slot, 2 takes it out
// again.
constexpr int32_t kSetLoadoutMode = 1;
constexpr int32_t kClearLoadoutMode = 2;

using CellPart = BattleScreenWindow::CellPart;

// Looks up component T on one of the cell's parts, with the enum value as index into cell->parts.
// The result is null for a null cell, an index past the cell's parts, an empty reference or a part
// without that component, so a caller has to test it before dereferencing.
template <class T>
T* Part(ListItem2D* cell, CellPart part) {
  const auto index = static_cast<size_t>(part);
  if (cell == nullptr || index >= cell->parts.size()) return nullptr;
  engine::GameObject* object = cell->parts[index].Get();
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void ShowPart(ListItem2D* cell, CellPart part, bool shown) {
  if (auto* e = Part<Element2D>(cell, part)) e->SetVisible(shown);
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Erases every occurrence of part. The search resumes at the position of the last cut because the
// rest of the text has moved up to it, so "5%%" becomes "5". part must not be empty: an empty one
// is found again at the same position and the loop would not end.
std::string Without(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// Accepts a text only if the whole of it is a number: "12.5" gives 12.5, while "12s", " 5", "+5"
// and an empty text give nullopt. from_chars also ignores the locale, so the decimal separator has
// to be a point.
std::optional<float> ParseFloat(const std::string& text) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads back the number stored under kIdKey on the clicked button. What it means depends on the
// button: Select carries the row's number, Buy and Info carry the row's id, so each handler must
// use the matching lookup. A sender that is no EventDispatcher gives 0.
int32_t SenderId(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  return sender != nullptr ? sender->GetData<int32_t>(kIdKey) : 0;
}

}  // namespace

// Rebuilds the whole collection, one cell per battle flow row. Each cell is first put into a
// neutral state and then adjusted to one of three: owned and selected, owned only, or still to be
// bought. The handlers below later change single cells through collectionCellsByType instead of
// filling the list again.
void BattleScreenWindow::FillAbilityCollection() {
  // Emptied ahead of the early return and of list->Clear(), so the map does not keep the cells of
  // the previous fill.
  collectionCellsByType.clear();
  SetShown(loadoutPanel, true);
  BattleState& battle = BattleState::Instance();
  battle.targetedAbilityType = 0;
  ListView2D* list = collectionList.Get();
  if (list == nullptr) return;
  list->SetVisible(true);
  list->Clear();
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t premium = MainSceneController::GetWallet().GetPremium();
  const UiEventHandler select = UiEventHandler::Bind(this, &BattleScreenWindow::OnCollectionCellClicked);
  const UiEventHandler buy = UiEventHandler::Bind(this, &BattleScreenWindow::OfferAbilityPurchase);
  const UiEventHandler info = UiEventHandler::Bind(this, &BattleScreenWindow::OnAbilityInfoClicked);
  int32_t index = 0;
  for (const auto& r : data.GetBattleFlowRows()) {
    const std::vector<Element2D*> inserted = list->InsertItems(index++, 1);
    auto* cell = inserted.empty() ? nullptr : dynamic_cast<ListItem2D*>(inserted.front());
    if (cell == nullptr) continue;
    cell->gameObject()->SetName(std::string(kCellNamePrefix) + std::to_string(r->number));
    // A row whose id finds nothing leaves its cell named but otherwise as inserted, and absent
    // from the map.
    const auto m = data.GetBattleFlowRowById(r->id);
    if (!m) continue;
    // If two rows share a number, the first cell stays the one that later updates reach.
    if (!collectionCellsByType.contains(m->number)) collectionCellsByType.insert_or_assign(m->number, cell);
    if (auto* name = Part<Label2D>(cell, CellPart::Name)) {
      name->SetText(LocalizedStringTable::Instance().GetTextByKey(m->nameKey));
    }
    ShowPart(cell, CellPart::Frame, false);
    ShowPart(cell, CellPart::Shine, false);
    Button2D* selectButton = Part<Button2D>(cell, CellPart::Select);
    if (selectButton != nullptr) {
      // The number, not the id: OnCollectionCellClicked compares it with ownedAbilities and
      // selectedAbilities, which hold numbers.
      selectButton->SetData(kIdKey, r->number);
      BindClick(selectButton, select);
      selectButton->Enable();
      selectButton->SetText(Text(kSelectText));
    }
    // Neutral state first, since the branches below only switch on what differs from it.
    ShowPart(cell, CellPart::Condition, false);
    SetDepth(Part<Element2D>(cell, CellPart::Marker), kHiddenDepth);
    ShowPart(cell, CellPart::Locked, false);
    if (Button2D* buyButton = Part<Button2D>(cell, CellPart::Buy)) {
      if (Contains(battle.ownedAbilities, r->number)) {
        buyButton->SetVisible(false);
        if (Contains(battle.selectedAbilities, r->number)) {
          SetDepth(Part<Element2D>(cell, CellPart::Marker), kSelectedDepth);
          SetElementEnabled(Part<Element2D>(cell, CellPart::Icon), true);
          if (selectButton != nullptr) selectButton->SetText(Text(kSelectedText));
        }
      } else {
        buyButton->SetVisible(true);
        buyButton->SetText(std::to_string(m->column8));
        // Here the id is stored, because OfferAbilityPurchase looks the row up by id.
        buyButton->SetData(kIdKey, m->id);
        // An exact amount is enough: at a price of 50 the button is enabled with 50 premium and
        // disabled with 49.
        SetElementEnabled(buyButton, premium >= m->column8);
        BindClick(buyButton, buy);
        ShowPart(cell, CellPart::Locked, true);
        SetElementEnabled(Part<Element2D>(cell, CellPart::Icon), false);
        // A locked ability cannot be selected; OnAbilityPurchased shows this button again.
        if (selectButton != nullptr) selectButton->SetVisible(false);
        if (auto* condition = Part<Label2D>(cell, CellPart::Condition)) {
          condition->SetVisible(true);
          condition->SetText(TextWith(kLockedText, m->column9 + 1));
        }
      }
    }
    if (auto* icon = Part<Label2D>(cell, CellPart::Icon)) icon->SetTexture(battle_screen::AbilityPicture(m->column12));
    if (auto* infoButton = Part<Button2D>(cell, CellPart::Info)) {
      infoButton->SetData(kIdKey, r->id);
      BindClick(infoButton, info);
    }
  }
}

// Toggles an ability in the loadout: a selected one is taken out, another one goes in if a slot is
// free. The wait indicator goes up first. The paths that end here with a notice take it down
// again, while the two that send a request to the server return with it still showing.
void BattleScreenWindow::OnCollectionCellClicked(const UiEvent& event) {
  const float now = engine::Time::time();
  // A click within kCollectionDebounce of the last accepted one is dropped. The time is stored
  // only for accepted clicks, so rapid clicking does not keep pushing the limit forward.
  if (now <= lastCollectionClickTime + kCollectionDebounce) return;
  lastCollectionClickTime = now;
  const int32_t type = SenderId(event);
  PopupManager& popups = PopupManager::Instance();
  popups.ShowWaitIndicator();
  const BattleState& battle = BattleState::Instance();
  if (!Contains(battle.ownedAbilities, type)) {
    popups.HideWaitIndicator();
    const auto row = GameDataRegistry::Instance().GetBattleFlowRow(type);
    const int32_t unlockStage = row && row->column9 != 0 ? row->column9 : 1;
    popups.ShowNotice(TextWith(kLockedText, unlockStage));
    return;
  }
  ListItem2D* cell = nullptr;
  if (const auto* found = collectionCellsByType.find(type)) cell = found->Get();
  bool freeSlot = false;
  // A slot holding 0 is free. The scan does not stop at a free slot, because the ability may sit
  // in a later one: with slots 0, 5, 7 a click on 5 removes it and a click on 9 adds it, while
  // with 3, 5, 7 a click on 9 gets the notice that no slot is free.
  for (const int32_t entry : battle.selectedAbilities) {
    if (entry == type && collectionCellsByType.contains(type)) {
      SetDepth(Part<Element2D>(cell, CellPart::Marker), kHiddenDepth);
      ServerApi::UseSelection(type, kClearLoadoutMode);
      return;
    }
    if (entry == 0) freeSlot = true;
  }
  if (!freeSlot) {
    popups.HideWaitIndicator();
    popups.ShowNotice(Text(kNoFreeSlotText));
    return;
  }
  // The cell is marked before the request goes out. selectedAbilities itself is not changed here.
  if (cell != nullptr) {
    SetDepth(Part<Element2D>(cell, CellPart::Marker), kSelectedDepth);
    if (auto* selectButton = Part<Button2D>(cell, CellPart::Select)) selectButton->SetText(Text(kSelectedText));
  }
  ServerApi::UseSelection(type, kSetLoadoutMode);
}

// Returns a cell to its selectable look: marker hidden, button bound, enabled and labelled for
// selection again. The click that removes an ability hides only the marker, so the button's text
// is restored here. A type without a cell is ignored.
void BattleScreenWindow::OnAbilityDeselected(int32_t abilityType) {
  const auto* found = collectionCellsByType.find(abilityType);
  ListItem2D* cell = found != nullptr ? found->Get() : nullptr;
  if (cell == nullptr) return;
  SetDepth(Part<Element2D>(cell, CellPart::Marker), kHiddenDepth);
  if (auto* selectButton = Part<Button2D>(cell, CellPart::Select)) {
    BindClick(selectButton, this, &BattleScreenWindow::OnCollectionCellClicked);
    selectButton->Enable();
    selectButton->SetText(Text(kSelectText));
  }
}

// First half of a purchase: remembers the row and asks for confirmation. OnPurchaseConfirmed
// receives nothing about the ability from the message box and relies on pendingPurchaseRow.
void BattleScreenWindow::OfferAbilityPurchase(const UiEvent& event) {
  const auto row = GameDataRegistry::Instance().GetBattleFlowRowById(SenderId(event));
  // Stored before the null test, so an unknown id also clears an earlier offer.
  pendingPurchaseRow = row;
  if (!row) return;
  PopupManager& popups = PopupManager::Instance();
  // Tested again here because the button's enabled state dates from the last fill or purchase, and
  // the wallet may have changed since.
  if (MainSceneController::GetWallet().GetPremium() < row->column8) {
    popups.ShowNotice(Text(kPremiumShortText));
    return;
  }
  const std::string& name = LocalizedStringTable::Instance().GetTextByKey(row->nameKey);
  const std::string text = SafeFormat::Format3(Text(kPurchaseText), name, row->column8, loadoutRemainingText);
  popups.ShowMessageBoxOfType(MessageBoxStyle::TwoButtons, Text(kPurchaseTitle), text,
                              UiEventHandler::Bind(this, &BattleScreenWindow::OnPurchaseConfirmed));
}

void BattleScreenWindow::OnPurchaseConfirmed(const UiEvent& /*event*/) {
  if (!pendingPurchaseRow) return;
  // The request takes the row's number, though the Buy button carried its id, together with the
  // price that was shown in the question.
  ServerApi::BuySelection(pendingPurchaseRow->number, pendingPurchaseRow->column8);
}

// Turns the bought ability's cell from locked to selectable in place, undoing what
// FillAbilityCollection did for an unowned one. Ownership is recorded even when the collection has
// no cell for it.
void BattleScreenWindow::OnAbilityPurchased(int32_t abilityType) {
  BattleState& battle = BattleState::Instance();
  if (const auto* found = collectionCellsByType.find(abilityType)) {
    if (ListItem2D* cell = found->Get()) {
      if (auto* selectButton = Part<Button2D>(cell, CellPart::Select)) {
        selectButton->SetVisible(true);
        selectButton->Enable();
        selectButton->SetText(Text(kSelectText));
      }
      ShowPart(cell, CellPart::Condition, false);
      ShowPart(cell, CellPart::Buy, false);
      SetElementEnabled(Part<Element2D>(cell, CellPart::Icon), true);
      ShowPart(cell, CellPart::Locked, false);
    }
  }
  battle.AddOwnedAbility(abilityType);
  // The purchase lowered the currency: the offers still shown follow it.
  const int32_t premium = MainSceneController::GetWallet().GetPremium();
  // The price is read back from the button's own text, where FillAbilityCollection wrote it. With
  // 30 premium left, an offer at 20 stays enabled and one at 50 is disabled; a text that does not
  // parse disables its button too. The cell just bought is passed over, as its Buy button was
  // hidden above.
  for (const auto& [type, cellRef] : collectionCellsByType) {
    Button2D* buyButton = Part<Button2D>(cellRef.Get(), CellPart::Buy);
    if (buyButton == nullptr || !buyButton->IsVisible()) continue;
    const std::optional<int32_t> price = ParseInt(buyButton->GetText());
    SetElementEnabled(buyButton, price && premium >= *price);
  }
  if (const auto row = GameDataRegistry::Instance().GetBattleFlowRow(abilityType)) {
    StartUnlockNoticeTimer(2.0f);
    SetShown(unlockNotice, true);
    if (Label2D* icon = unlockNoticeIcon.Get()) icon->SetTexture(battle_screen::AbilityPicture(row->column12));
  }
}

// ---- the info panel ----

void BattleScreenWindow::OnAbilityInfoClicked(const UiEvent& event) {
  // The button carries the row id, but the two calls below take the row's number; column6 is
  // passed as the level.
  const auto row = GameDataRegistry::Instance().GetBattleFlowRowById(SenderId(event));
  if (!row) return;
  ShowAbilityInfoText(row->number, row->column6);
  ResetAbilityInfo(row->number);
}

void BattleScreenWindow::ShowAbilityInfoText(int32_t abilityType, int32_t level) {
  const auto row = GameDataRegistry::Instance().GetBattleFlowRow(abilityType);
  // The description with the level's values written in; building it also
  // fills the stat lines the info rows show. An ability without a combat
  // data record builds none: its row's text stands instead of a blank.
  std::string built = ConfigData::Instance().BuildBattleDescription(abilityType, level);
  // Without a built description the slots still hold the last one's.
  TakeStatSlots(!built.empty());
  // With neither a built description nor a row, built stays empty and the label is cleared, so the
  // previous ability's text does not remain.
  if (built.empty() && row) built = LocalizedStringTable::Instance().GetTextByKey(row->column3);
  if (Label2D* text = infoTextLabel.Get()) text->SetText(built);
  std::optional<std::string> name;
  if (row && CombatDataRegistry::Instance().Find(abilityType) != nullptr) {
    name = LocalizedStringTable::Instance().GetTextByKey(row->nameKey);
  } else {
    name = std::string();
  }
  // Without a combat data record the name is an empty string rather than nullopt: the label is
  // cleared but not hidden.
  SetLabelTextOrHide(infoNameLabel.Get(), name);
  // Reads only the window's own stat arrays, so it has to come after TakeStatSlots.
  FillAbilityInfoRows();
  if (ScrollView2D* scroll = infoScrollView.Get()) scroll->SetScrollOffset(0.0f);
}

// Copies the four slot lists into the window's arrays. Every target position is written on each
// call, so nothing of the ability shown before survives; when built is false, all of them become
// nullopt.
void BattleScreenWindow::TakeStatSlots(bool built) {
  // The configuration data keeps its slots as texts, empty where the
  // description named nothing: an empty slot is a missing one.
  const ConfigData& config = ConfigData::Instance();
  const auto take = [built](const ConfigData::Slots& from, std::array<std::optional<std::string>, kStatCount>& to) {
    for (size_t i = 0; i < to.size(); ++i) {
      // The source may be shorter than the target: a list of "A" and "" gives "A" at position 0
      // and nullopt at all others.
      to[i] = built && i < from.size() && !from[i].empty() ? std::optional<std::string>(from[i]) : std::nullopt;
    }
  };
  take(config.placeholderNames(), infoStatNames);
  take(config.placeholderValues(), infoStatValues);
  take(config.placeholderIncreases(), infoStatIncrements);
  take(config.placeholderMaxValues(), infoStatMaximums);
}

// Opens the panel with the ability's icon and puts away the entries of infoRows. The stat lines in
// infoLines are left alone, so they keep what FillAbilityInfoRows wrote just before.
void BattleScreenWindow::ResetAbilityInfo(int32_t abilityType) {
  SetShown(infoPanel, true);
  if (Label2D* icon = infoIcon.Get()) {
    const auto row = GameDataRegistry::Instance().GetBattleFlowRow(abilityType);
    icon->SetTexture(row ? battle_screen::AbilityPicture(row->column12) : nullptr);
  }
  for (InfoRow& row : infoRows) {
    SetShown(row.row, false);
    // nullopt both empties and hides the label.
    SetLabelTextOrHide(row.first.Get(), std::nullopt);
    SetLabelTextOrHide(row.second.Get(), std::nullopt);
  }
  SetShown(infoRowsEnd, false);
}

// Writes one line for each stat that has a name and hides the lines of those without. It runs up
// to the shorter of the two arrays. Since the lines are reused between abilities, visibility, bar
// and name colour are set in both directions.
void BattleScreenWindow::FillAbilityInfoRows() {
  for (size_t i = 0; i < infoStatNames.size() && i < infoLines.size(); ++i) {
    Element2D* line = infoLines[i].Get();
    if (line == nullptr) continue;
    if (!infoStatNames[i]) {
      line->SetVisible(false);
      continue;
    }
    line->SetVisible(true);
    auto* name = line->GetChildComponent<Label2D>(kInfoNameChild);
    if (name != nullptr) name->SetText(*infoStatNames[i]);
    // Written before the unit is stripped below, so the label still reads "25%".
    if (auto* value = line->GetChildComponent<Label2D>(kInfoValueChild)) value->SetText(infoStatValues[i].value_or(""));
    if (auto* increment = line->GetChildComponent<Element2D>(kInfoIncrementChild)) increment->SetVisible(false);
    if (auto* note = line->GetChildComponent<Label2D>(kInfoNoteChild)) note->SetText("");
    // Strips the stored texts themselves, not copies. The arrays hold bare numbers from here on,
    // until TakeStatSlots fills them again.
    for (auto* stat : {&infoStatValues[i], &infoStatIncrements[i], &infoStatMaximums[i]}) {
      if (*stat) *stat = Without(**stat, kStatUnit);
    }
    auto* bar = line->GetChildComponent<ProgressBar2D>(kInfoBarChild);
    const std::optional<float> value = infoStatValues[i] ? ParseFloat(*infoStatValues[i]) : std::nullopt;
    const std::optional<float> maximum =
        infoStatMaximums[i] && !infoStatMaximums[i]->empty() ? ParseFloat(*infoStatMaximums[i]) : std::nullopt;
    // A text that is no number shows no bar rather than a wrong one.
    if (value && maximum && *maximum != 0.0f) {
      if (bar != nullptr) {
        // A value of "25%" with a maximum of "50%" arrives here as 25 and 50 and sets the bar to
        // 0.5. The zero test above keeps the division defined.
        bar->SetValue(*value / *maximum);
        bar->SetVisible(true);
        if (Quad2D* fill = bar->fill.Get()) fill->SetShown(true);
      }
      // A light blue name goes with a bar, a white one with a plain line.
      if (name != nullptr) name->SetTextColor(0.69f, 0.95f, 1.0f, 1.0f);
    } else {
      if (bar != nullptr) bar->SetVisible(false);
      if (name != nullptr) name->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (auto* extra = line->GetChildComponent<Element2D>(kInfoExtraChild)) extra->SetVisible(false);
  }
}

// Works one way only: nullopt hides the label, but a text does not show it again, so a label
// hidden here must be made visible elsewhere.
void BattleScreenWindow::SetLabelTextOrHide(Label2D* label, std::optional<std::string> text) {
  if (label == nullptr) return;
  label->SetText(text.value_or(""));
  if (!text) label->SetVisible(false);
}

void BattleScreenWindow::HideAbilityInfo(const UiEvent& /*event*/) { SetShown(infoPanel, false); }

}  // namespace game
