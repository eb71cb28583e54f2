// The workshop's material rows and material panel: one timed production at
// a time, its countdown, its finish-now for premium and its collection when
// it runs out while the window is open.

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "engine/math/Convert.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/ExchangeModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/workshop/WorkshopWindow.h"
#include "game/screens/workshop/WorkshopWindowShared.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using namespace workshop;

namespace {

// The material panel's fixed text beside its icon.
constexpr std::string_view kPanelIconText = "";
// The first and last material id of the three material types.
constexpr int32_t kFirstMaterial = 211;
// Only the outer bounds. Numbers between them, such as 214 or 220, are not all material ids, so
// MaterialType tests the last digit too.
constexpr int32_t kLastMaterial = 233;

template <class T = Label2D>
T* Child(const engine::Ref<Element2D>& holder, std::string_view name) {
  // A missing holder gives null just as a missing child would, so callers need only one test.
  return holder ? holder->GetChildComponent<T>(name) : nullptr;
}

// In an offer row, values[0] is the material to pay with and values[1] the amount. Owning exactly
// that amount is enough; a missing recipe or a material without a count entry is not affordable.
bool Affordable(const ExchangeOfferRow* recipe) {
  if (recipe == nullptr) return false;
  const int32_t* count = ExchangeModel::Instance().MaterialCounts.find(recipe->values[0]);
  return count != nullptr && *count >= recipe->values[1];
}

// The type of a material id (211–213: 1, 221–223: 2, 231–233: 3); 0 for
// any other id.
int32_t MaterialType(int32_t id) {
  if (id < kFirstMaterial || id > kLastMaterial) return 0;
  // For 222, (222 - 200) / 10 gives type 2 and the last digit 2 is accepted. 220 also gives type 2
  // but ends in 0, so the result is 0.
  const int32_t type = (id - 200) / 10;
  const int32_t index = id % 10;
  return index >= 1 && index <= 3 ? type : 0;
}

// Visibility counts as well, because ShowMaterialPanel hides the toggle of a recipe that cannot be
// paid for.
bool ToggleChosen(const engine::Ref<Toggle2D>& toggle) { return toggle && toggle->IsVisible() && toggle->IsOn(); }

}  // namespace

// Derived from the start time on each call, so no counter has to be ticked down. A job of 60
// seconds started at 100 has 30 left at 130. The result goes negative after the end, and with the
// job fields at zero, so callers compare with 1 instead of testing for 0.
int32_t WorkshopWindow::RemainingSeconds() {
  const ExchangeModel& model = ExchangeModel::Instance();
  const float elapsed = engine::Time::realtimeSinceStartup() - model.JobStartTime;
  return engine::SaturateToInt32(static_cast<float>(model.JobSeconds) - elapsed);
}

void WorkshopWindow::Update() {
  const ExchangeModel& model = ExchangeModel::Instance();
  // Kept for the process: a closed window collects nothing.
  if (!IsOpen() || model.JobFinished) return;
  if (model.JobValue >= 1 && materialPanelOpen) ShowMaterialPanel(model.JobValue);
  // Tested again because the panel may just have collected the product and set JobValue to -1; the
  // rows then have no running production to show.
  if (model.JobValue >= 1) RefreshMaterialRows();
}

std::vector<std::string> WorkshopWindow::GetMaterialTexts() {
  const ExchangeModel& model = ExchangeModel::Instance();
  std::vector<std::string> texts;
  texts.reserve(model.MaterialTexts.size());
  // The recipes of kind 0 decide which materials are listed and in what order; a text whose
  // material has no such recipe is left out.
  for (const auto& [id, recipe] : GameDataRegistry::Instance().GetFeatureServiceRowsOfKind(0)) {
    for (const std::string& text : model.MaterialTexts) {
      int32_t material = 0;
      const size_t cut = text.find(ExchangeEntry::kTextSeparator);
      if (cut == std::string::npos || !engine::TryParseInt32(std::string_view(text).substr(0, cut), material)) continue;
      // The array is as long as the texts: a material of two recipes is
      // listed once per recipe only while room is left.
      if (material == recipe->values[2] && texts.size() < model.MaterialTexts.size()) texts.push_back(text);
    }
  }
  return texts;
}

void WorkshopWindow::RefreshMaterialRows() {
  if (!materialPanelOpen) SetShown(materialPanel, false);
  const std::vector<std::string> texts = GetMaterialTexts();
  for (size_t i = 0; i < texts.size(); ++i) {
    // Filling a row can collect the finished product, which rebuilds the model's texts and sets
    // this flag. The local texts then hold old counts, so the pass stops, even between the two
    // rows of one material.
    if (materialRowsStale) return;
    if (i < materialRowsA.size()) FillMaterialRow(materialRowsA[i].Get(), texts[i]);
    if (materialRowsStale) return;
    if (i < materialRowsB.size()) FillMaterialRow(materialRowsB[i].Get(), texts[i]);
  }
}

void WorkshopWindow::FillMaterialRow(Element2D* row, const std::string& materialText) {
  if (row == nullptr) return;
  const size_t cut = materialText.find(ExchangeEntry::kTextSeparator);
  int32_t id = 0;
  if (cut == std::string::npos || !engine::TryParseInt32(std::string_view(materialText).substr(0, cut), id)) return;
  const std::string idText = materialText.substr(0, cut);
  const std::string iconName = KeyedIcon(id);
  SetIcon(row->GetChildComponent<Label2D>(kRowIcon), iconName);
  SetLabel(row->GetChildComponent<Label2D>(kRowCount), materialText.substr(cut + 1));
  SetShown(row->GetChildComponent<Element2D>(kRowMarker), false);
  if (auto* button = row->GetChildComponent<Element2D>(kRowButton)) {
    // Stored as a string, and OnMaterialClicked must ask for a string before parsing it.
    button->SetData(kDataKeyA, idText);
    Listen(button, this, &WorkshopWindow::OnMaterialClicked);
  }
  Element2D* running = row->GetChildComponent<Element2D>(kRowRunning);
  ExchangeModel& model = ExchangeModel::Instance();
  if (id != model.JobValue) {
    SetShown(running, false);
    return;
  }
  const int32_t remaining = RemainingSeconds();
  if (remaining >= 1) {
    // Rearmed while time is left, so the end of this production is handled even if an earlier one
    // was handled before.
    rowCompletionHandled = false;
    SetShown(running, true);
    SetLabel(row->GetChildComponent<Label2D>(kRowTime), DurationFormatter::Format(remaining));
    return;
  }
  SetShown(running, false);
  // The open panel collects; each run-out production is collected once.
  if (materialPanelOpen || rowCompletionHandled) return;
  if (model.JobValue < 1) {
    rowCompletionHandled = true;
    return;
  }
  // Sets JobValue to -1, so whatever is needed afterwards must be taken beforehand; iconName was
  // worked out above for that reason.
  CollectProduct();
  SetIcon(completionIconA.Get(), iconName);
  SetIcon(completionIconB.Get(), iconName);
  SetActiveObject(completionEffect, true);
  StartCoroutine(CreateSettleRoutine(kCompletionSeconds, true));
  rowCompletionHandled = true;
}

void WorkshopWindow::OnMaterialClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  int32_t id = 0;
  if (sender == nullptr || !engine::TryParseInt32(sender->GetData<std::string>(kDataKeyA), id)) return;
  // From here on Update refreshes the panel, and the rows leave collecting to it.
  materialPanelOpen = true;
  const int32_t running = ExchangeModel::Instance().JobValue;
  // A running production always shows its own material.
  ShowMaterialPanel(running > 0 ? running : id);
}

// Runs on a click and again on each Update while a production is running and the panel is open.
// The player's choice and the handled flag therefore live in members; local state would be lost
// between calls.
void WorkshopWindow::ShowMaterialPanel(int32_t materialId) {
  ExchangeModel& model = ExchangeModel::Instance();
  selectedMaterialId = materialId;
  SetShown(materialPanel, true);
  recipeA.reset();
  recipeB.reset();
  for (const auto& recipe : GameDataRegistry::Instance().GetExchangeOfferRows()) {
    if (recipe->group == materialId) {
      // The first offer of the group becomes recipe A and the last becomes recipe B. With a single
      // offer both point to the same row; with more than two, those in between are not shown.
      if (!recipeA) recipeA = recipe;
      recipeB = recipe;
    }
    if (model.JobValue >= 1 && recipe->group == model.JobValue && recipe->values[0] == model.JobMaterialKey) {
      // Takes the running job's consumption back from the offer that matches both its product and
      // the material it was paid with.
      model.TradeCost = recipe->values[1];
    }
  }
  if (!recipeA) {
    SetShown(materialPanel, false);
    return;
  }
  SetLabel(materialNameLabel, KeyedName(materialId));
  Element2D* confirm = Child<Element2D>(materialPanel, kPanelConfirm);
  // Hidden until the end of the method has settled two things: a recipe can be chosen and no
  // production is running.
  SetShown(confirm, false);
  const std::string icon = KeyedIcon(materialId);
  if (Label2D* panelIcon = Child(materialPanel, kPanelIcon)) {
    SetIcon(panelIcon, icon);
    panelIcon->SetText(std::string(kPanelIconText));
  }
  SetIcon(completionIconA.Get(), icon);
  SetIcon(completionIconB.Get(), icon);
  const bool affordableA = Affordable(recipeA.get());
  const bool affordableB = Affordable(recipeB.get());
  const auto fillCost = [&](const ExchangeOfferRow& recipe, bool affordable, std::string_view costName,
                            std::string_view choiceName) {
    if (Label2D* cost = Child(materialPanel, costName)) {
      SetIcon(cost, KeyedIcon(recipe.values[0]));
      cost->SetText(std::to_string(recipe.values[1]));
      // White for an affordable cost, red for one the player cannot pay.
      affordable ? cost->SetTextColor(1, 1, 1, 1) : cost->SetTextColor(1, 0, 0, 1);
    }
    if (auto* choice = Child<InteractiveElement2D>(materialPanel, choiceName)) {
      affordable ? choice->Enable() : choice->Disable();
    }
  };
  fillCost(*recipeA, affordableA, kPanelCostA, kPanelChoiceA);
  fillCost(*recipeB, affordableB, kPanelCostB, kPanelChoiceB);
  const auto setToggles = [&](bool aOn, bool bOn) {
    SetShown(recipeAToggle, true);
    SetShown(recipeBToggle, true);
    if (recipeAToggle) recipeAToggle->SetOn(aOn);
    if (recipeBToggle) recipeBToggle->SetOn(bOn);
  };
  // 0 means the player has no choice yet: recipe A is preferred, then B. If neither is affordable
  // it stays 0, and a later call can still choose once the counts allow it.
  if (selectedRecipe == 0) {
    if (affordableA) {
      selectedRecipe = 1;
      setToggles(true, false);
    } else if (affordableB) {
      selectedRecipe = 2;
      setToggles(false, true);
    }
  } else if (selectedRecipe == 1) {
    setToggles(true, false);
  } else if (selectedRecipe == 2) {
    setToggles(false, true);
  }
  const auto hideUnaffordable = [](const engine::Ref<Toggle2D>& toggle, bool affordable) {
    if (affordable || !toggle) return;
    toggle->SetVisible(false);
    toggle->SetOn(false);
  };
  // Has to follow setToggles, which shows both toggles again whatever the counts are.
  hideUnaffordable(recipeAToggle, affordableA);
  hideUnaffordable(recipeBToggle, affordableB);
  Element2D* noRecipe = Child<Element2D>(materialPanel, kPanelNoRecipe);
  const bool anyToggle = (recipeAToggle && recipeAToggle->IsVisible()) || (recipeBToggle && recipeBToggle->IsVisible());
  if (anyToggle) {
    SetShown(confirm, true);
    SetShown(noRecipe, false);
  } else {
    SetShown(noRecipe, true);
  }
  const int32_t remaining = RemainingSeconds();
  if (remaining < 1) {
    SetActiveObject(timerGroup, false);
    // Collects once per production: the flag is false while time is left, the first call with less
    // than 1 second left collects and sets it, and later calls find it set. A JobValue of 0 or
    // less has nothing to collect.
    if (!panelCompletionHandled && model.JobValue > 0) {
      SetActiveObject(completionEffect, true);
      StartCoroutine(CreateSettleRoutine(kCompletionSeconds, true));
      CollectProduct();
    }
    panelCompletionHandled = true;
    return;
  }
  // A running production overrides the recipe part above: neither the confirm button nor the
  // no-recipe note stays visible beside the timer.
  SetShown(noRecipe, false);
  panelCompletionHandled = false;
  SetActiveObject(timerGroup, true);
  SetShown(confirm, false);
  SetLabel(Child(timerGroup, kTimerTime), DurationFormatter::Format(remaining));
  SetLabel(Child(timerGroup, kTimerCost), std::to_string(BootstrapService::Instance().GetTimeSkipCost(remaining)));
}

void WorkshopWindow::OnRecipeAToggled(const UiEvent&) {
  // If recipe B cannot be paid for, its toggle is already hidden and there is nothing to switch
  // away from. OnRecipeBToggled mirrors this.
  if (!Affordable(recipeB.get())) return;
  selectedRecipe = 1;
  if (recipeBToggle) recipeBToggle->SetOn(false);
}

void WorkshopWindow::OnRecipeBToggled(const UiEvent&) {
  if (!Affordable(recipeA.get())) return;
  selectedRecipe = 2;
  if (recipeAToggle) recipeAToggle->SetOn(false);
}

void WorkshopWindow::OnProduceClicked(const UiEvent&) {
  const ExchangeOfferRow* chosen = nullptr;
  // Recipe A is asked first, so one offer at most is sent even if both toggles were on.
  if (ToggleChosen(recipeAToggle)) {
    chosen = recipeA.get();
  } else if (ToggleChosen(recipeBToggle)) {
    chosen = recipeB.get();
  }
  if (chosen == nullptr) return;
  // The product and its consumption become the model's on the accepting
  // reply only, so a refused production leaves nothing to collect.
  ExchangeModel::Instance().RequestMaterialTrade(ExchangeTradeRow{.rowId = chosen->id,
                                                                  .secondValue = chosen->group,
                                                                  .materialKey = chosen->values[0],
                                                                  .amount = chosen->values[1],
                                                                  .waitSeconds = chosen->values[2]});
}

void WorkshopWindow::OnFinishNowClicked(const UiEvent&) {
  // One reading serves both the cost and the choice between box and immediate request, so the two
  // agree.
  const int32_t remaining = RemainingSeconds();
  const int32_t cost = BootstrapService::Instance().GetTimeSkipCost(remaining);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(cost, this)) return;
  // The question is skipped only below the limit; at exactly the limit the box still appears.
  if (remaining < kFinishWithoutBoxSeconds) {
    ExchangeModel::Instance().RequestWaitSkip();
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kFinishNowTitle),
                                          SafeFormat::Format(Text(kFinishNowText), cost),
                                          UiEventHandler::Bind(this, &WorkshopWindow::OnFinishNowConfirmed));
}

void WorkshopWindow::OnFinishNowConfirmed(const UiEvent&) { ExchangeModel::Instance().RequestWaitSkip(); }

void WorkshopWindow::OnFinishNowSucceeded() {
  // Only the duration is cleared. JobValue stays, so the next refresh finds no time left and takes
  // the normal run-out path, which collects the product.
  ExchangeModel::Instance().JobSeconds = 0;
  RefreshWalletLabels();
}

void WorkshopWindow::OnMaterialPanelClosed(const UiEvent&) {
  // Back to no choice, so the next opening picks a recipe by what is affordable then. A running
  // production goes on, and the rows collect it from now on.
  selectedRecipe = 0;
  materialPanelOpen = false;
  SetShown(materialPanel, false);
}

void WorkshopWindow::CollectProduct() {
  ExchangeModel& model = ExchangeModel::Instance();
  materialRowsStale = true;
  // Copied first because JobValue is cleared below, while the count and the type test still need
  // the product.
  const int32_t product = model.JobValue;
  if (int32_t* count = model.MaterialCounts.find(product)) ++*count;
  // Has to come after the increase, so that the texts carry the new count. A product without a
  // count entry is not added.
  model.RebuildMaterialTexts();
  // Marks that nothing is being produced, which keeps the panel and the rows from collecting the
  // same product twice.
  model.JobValue = -1;
  model.JobSeconds = 0;
  model.JobStartTime = 0.0f;
  // A new material can make a recipe affordable, so the visible forge list is rebuilt, but only if
  // its tab shows that type: product 222 matters to tab 2 and not to tab 1.
  if (forgeTitleLabel && forgeTitleLabel->IsVisible() && MaterialType(product) == selectedTab) RebuildRecipeList();
}

}  // namespace game
