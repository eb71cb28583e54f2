#include "app/MainJobTourIdle.h"

#include <cstdint>
#include <string_view>

#include "engine/object/GameObject.h"
#include "game/base/CampaignProgressModel.h"
#include "game/data/GameDataRegistry.h"
#include "game/screens/campaign/CampaignWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PressableElement2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace app {
namespace {

// The control's place in its window's array of controls, or -1.
template <class Array>
int32_t IndexIn(const Array& controls, const game::PressableElement2D& control) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].Get() == &control) return static_cast<int32_t>(i);
  }
  return -1;
}

// A toggle that is on among others of its name: a list's or a group's
// choice, which a press chooses again.
bool ChosenAlready(const game::Screen2DHandler& window, const game::PressableElement2D& control) {
  const auto* toggle = dynamic_cast<const game::Toggle2D*>(&control);
  if (toggle == nullptr || !toggle->IsOn()) return false;
  for (const game::Toggle2D* other : window.gameObject()->GetComponentsInChildren<game::Toggle2D>()) {
    if (other != toggle && other->gameObject()->activeInHierarchy() &&
        other->gameObject()->name() == toggle->gameObject()->name()) {
      return true;
    }
  }
  return false;
}

std::string ProductionTab(const game::UnitProductionWindow& window, const game::PressableElement2D& control) {
  const int32_t tab = IndexIn(window.tabButtons, control);
  if (tab < 0) return {};
  if (tab == window.selectedTab) return "the slot shown already";
  const auto at = static_cast<size_t>(tab);
  if (at >= window.buildings.size() || !window.buildings[at]) {
    return "production slot " + std::to_string(tab + 1) + " has no building of the base in it";
  }
  return {};
}

std::string Chapter(const game::PressableElement2D& control) {
  const std::string& name = control.gameObject()->name();
  if (name.rfind("ChapterButton", 0) != 0 && name != "Overlay") return {};
  const int32_t id = control.GetData<int32_t>(game::CampaignWindow::kIndexKey) + 1;
  const auto* record = game::CampaignProgressModel::Instance().chapters.find(id);
  if (record == nullptr) return "the demo campaign has no chapter " + std::to_string(id);
  if (record->locked) return "chapter " + std::to_string(id) + " is locked";
  return {};
}

std::string RankTab(const game::RankWindow& window, const game::PressableElement2D& control) {
  const int32_t tab = IndexIn(window.tierTabs, control);
  if (tab < 1) return {};
  const auto table = game::GameDataRegistry::Instance().GetRankTable();
  const int32_t ranks = table ? static_cast<int32_t>(table->size()) : 0;
  // The tab before showed the last rank too when its own was past the table.
  const int32_t rank = 1 + 3 * tab;
  if (rank - 3 < ranks) return {};
  return "its rank " + std::to_string(rank) + " is past the demo's " + std::to_string(ranks) +
         " ranks: it shows the last rank, as the tab before it did";
}

}  // namespace

std::string WhyPressShowsNothing(const game::Screen2DHandler& window, const game::PressableElement2D& control) {
  if (ChosenAlready(window, control)) return "the choice it makes is the one shown already";
  if (control.ShowsDisabledLook()) return "it shows the locked look, and nothing in the demo unlocks it";
  if (const auto* production = dynamic_cast<const game::UnitProductionWindow*>(&window)) {
    return ProductionTab(*production, control);
  }
  if (dynamic_cast<const game::CampaignWindow*>(&window) != nullptr) return Chapter(control);
  if (const auto* rank = dynamic_cast<const game::RankWindow*>(&window)) return RankTab(*rank, control);
  return {};
}

}  // namespace app
