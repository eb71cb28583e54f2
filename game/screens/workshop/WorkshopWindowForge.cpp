// The workshop's forge page: the recipes of one type under three tabs, each
// forged from its material.

#include <string>
#include <vector>

#include "engine/text/NumberText.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/ExchangeModel.h"
#include "game/screens/workshop/WorkshopWindow.h"
#include "game/screens/workshop/WorkshopWindowShared.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using namespace workshop;

namespace {

// Material id and count of a material text; false for a malformed text.
bool SplitMaterialText(const std::string& text, int32_t& id, int32_t& count) {
  // The first separator splits the text, and cut + 1 steps over one character. The id is parsed
  // before the count, so id can already hold a value when the result is false; use the outputs
  // only after true.
  const size_t cut = text.find(ExchangeEntry::kTextSeparator);
  if (cut == std::string::npos) return false;
  const std::string_view view(text);
  return engine::TryParseInt32(view.substr(0, cut), id) && engine::TryParseInt32(view.substr(cut + 1), count);
}

}  // namespace

void WorkshopWindow::OnTabClicked(const UiEvent& event) {
  const engine::Object* sender = event.GetSender();
  if (sender != nullptr) {
    if (sender == typeTab1.Get()) {
      selectedTab = 1;
    } else if (sender == typeTab2.Get()) {
      selectedTab = 2;
    } else if (sender == typeTab3.Get()) {
      selectedTab = 3;
    }
  }
  // Also runs for a sender that is none of the tabs: selectedTab then keeps its value and the
  // toggles are put back in line with it.
  UpdateTabToggles(selectedTab);
  RebuildRecipeList();
}

void WorkshopWindow::UpdateTabToggles(int32_t tab) {
  if (typeTab1) typeTab1->SetOn(tab == 1);
  if (typeTab2) typeTab2->SetOn(tab == 2);
  if (typeTab3) typeTab3->SetOn(tab == 3);
}

void WorkshopWindow::RebuildRecipeList() {
  if (!recipeList) return;
  recipeList->Clear();
  // The tab number doubles as the recipe kind, so tab 2 lists the rows of kind 2.
  const auto rows = GameDataRegistry::Instance().GetFeatureServiceRowsOfKind(selectedTab);
  const std::vector<Element2D*> cells = recipeList->AddItems(static_cast<int32_t>(rows.size()));
  size_t i = 0;
  for (const auto& [id, recipe] : rows) {
    if (i >= cells.size()) break;
    if (auto* cell = dynamic_cast<ItemCell2D*>(cells[i])) FillRecipeRow(*cell, *recipe);
    // Counted even when the cell is of another class, so that row and cell positions stay in step.
    ++i;
  }
}

void WorkshopWindow::FillRecipeRow(ItemCell2D& cell, const ExchangeCatalogueRow& recipe) {
  const auto element = [&](int32_t e) { return cell.GetElementAs<Label2D>(e); };
  // The hidden label carries the recipe id as text. OnForgeClicked gets the id back by parsing a
  // label of the pressed cell.
  if (Label2D* id = element(6)) {
    id->SetVisible(false);
    id->SetText(std::to_string(recipe.id));
  }
  auto* forge = dynamic_cast<InteractiveElement2D*>(element(0));
  if (forge != nullptr) {
    Listen(forge, this, &WorkshopWindow::OnForgeClicked);
    // Starts disabled and is enabled below only if one material text covers the cost.
    forge->Disable();
  }
  SetShown(element(7), false);
  if (HasMaterials(recipe)) {
    SetShown(element(7), true);
    if (forge != nullptr) forge->Enable();
  }
  SetLabel(element(0), Text(kForgeButtonText));
  SetIcon(element(1), recipe.column9);
  SetLabel(element(2), std::string());
  // Types 1 to 3 map to indices 0 to 2 of the text table, so type 2 reads index 1; the range test
  // keeps other types from reading outside it and gives them an empty text.
  const std::string valueText =
      recipe.type >= 1 && recipe.type <= 3
          ? SafeFormat::FormatArgs(Text(kRecipeValueTexts[recipe.type - 1]), {std::to_string(recipe.values[0])})
          : std::string();
  SetLabel(element(3), valueText);
  SetIcon(element(4), KeyedIcon(recipe.values[2]));
  SetLabel(element(5), std::to_string(recipe.values[3]));
}

// A single text must cover the whole amount; counts are not added up over texts. With 3 needed, a
// text with count 3 passes and one with 2 does not.
bool WorkshopWindow::HasMaterials(const ExchangeCatalogueRow& recipe) {
  for (const std::string& text : ExchangeModel::Instance().MaterialTexts) {
    int32_t id = 0;
    int32_t count = 0;
    if (SplitMaterialText(text, id, count) && id == recipe.values[2] && count >= recipe.values[3]) return true;
  }
  return false;
}

void WorkshopWindow::OnForgeClicked(const UiEvent& event) {
  auto* pressed = event.GetSenderAs<InteractiveElement2D>();
  if (pressed == nullptr) return;
  auto* cell = dynamic_cast<ItemCell2D*>(pressed->transform()->parent() != nullptr
                                             ? pressed->transform()->parent()->gameObject()->GetComponent<ItemCell2D>()
                                             : nullptr);
  Label2D* idLabel = cell != nullptr ? cell->GetChildComponent<Label2D>(kRecipeIdChild) : nullptr;
  int32_t id = 0;
  if (idLabel == nullptr || !engine::TryParseInt32(idLabel->GetText(), id)) return;
  // The id is looked up among the rows of the current tab, so an id of another kind ends here
  // without a request.
  const auto rows = GameDataRegistry::Instance().GetFeatureServiceRowsOfKind(selectedTab);
  const auto* recipe = rows.find(id);
  if (recipe == nullptr) return;
  // Checked again at the press, because the material texts may have changed since the row was
  // filled.
  if (HasMaterials(**recipe)) {
    // Disabled before the request so that a second press cannot send it again; refilling the row
    // decides anew whether the button is enabled.
    pressed->Disable();
    ExchangeModel::Instance().RequestExchange(id);
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNoMaterialText));
}

// Takes 1 to 3; another value would leave the three toggles off.
void WorkshopWindow::SelectTab(int32_t tab) {
  selectedTab = tab;
  UpdateTabToggles(tab);
  RebuildRecipeList();
}

}  // namespace game
