/*
 * Tells in words why a press on a control would leave the screen as it is, judged from the window
 * and model state at the moment of the call. WhyPressShowsNothing tries its checks from general to
 * special: a toggle already on, the disabled look, the reason of the window's own kind through
 * WindowReason, the chosen list row, and last a missing click listener. The first reason found is
 * returned, and an empty string means a press has to show something. Since the checks compare a
 * control with what is shown now, they have to run before the press changes it. PressedFirst
 * stands apart and answers only which controls go first.
 */
#include "app/MainJobTourIdle.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "game/models/CampaignProgressModel.h"
#include "game/data/GameDataRegistry.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/campaign/CampaignWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/models/ClanModel.h"
#include "game/core/EnumCode.h"
#include "game/models/ChatMessage.h"
#include "game/models/ChatModel.h"
#include "game/platform/AccountSession.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/screens/profile/AvatarPickerWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/settings/GraphicsSettingsWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/training/ArmyWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PressableElement2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace app {
namespace {

// The control's place in its window's array of controls, or -1.
template <class Array>
int32_t IndexIn(const Array& controls, const game::PressableElement2D& control) {
  // Matches by address, not by name or content, so an empty reference in the array never equals
  // the control. Callers use the position as a tab or slot number and read -1 as "not one of these
  // controls".
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].Get() == &control) return static_cast<int32_t>(i);
  }
  return -1;
}

// A toggle that is on: a tab's or a list's choice, which a press chooses
// again (a switch a press turns off shows that as its effect).
bool ChosenAlready(const game::PressableElement2D& control) {
  // The cast gives null for a control that is not a toggle, so a plain button passes on to the
  // later checks.
  const auto* toggle = dynamic_cast<const game::Toggle2D*>(&control);
  return toggle != nullptr && toggle->IsOn();
}

// Finds the pressed tab's position and uses it as the index of the building behind it, so
// tabButtons and buildings must keep the same order. A control that is no slot tab gets no reason.
std::string ProductionTab(const game::UnitProductionWindow& window, const game::PressableElement2D& control) {
  const int32_t tab = IndexIn(window.tabButtons, control);
  if (tab < 0) return {};
  if (tab == window.selectedTab) return "the slot shown already";
  const auto at = static_cast<size_t>(tab);
  // The size test comes before the element is read, because there may be fewer buildings than
  // tabs. The text counts from one: tab 2 without a building is reported as production slot 3.
  if (at >= window.buildings.size() || !window.buildings[at]) {
    return "production slot " + std::to_string(tab + 1) + " has no building of the base in it";
  }
  return {};
}

// A chapter's button by the key its window tags it with.
std::string Chapter(const game::PressableElement2D& control, std::string_view key) {
  // The search from position 0 is a prefix test: "ChapterButton4" passes, while a name with other
  // text before it does not. Other controls leave here, before the chapter tag is read from them.
  const std::string& name = control.gameObject()->name();
  if (name.rfind("ChapterButton", 0) != 0 && name != "Overlay") return {};
  // The tag counts from zero and the chapter records from one, so tag 0 looks up chapter 1.
  const int32_t id = control.GetData<int32_t>(key) + 1;
  const auto* record = game::CampaignProgressModel::Instance().chapters.find(id);
  if (record == nullptr) return "the demo campaign has no chapter " + std::to_string(id);
  if (record->locked) return "chapter " + std::to_string(id) + " is locked";
  return {};
}

// Gives a reason only where both this tab and the one before it would fall back to the last rank.
// Tab 0 has no tab before it, so it leaves early together with controls that are no tier tab.
std::string RankTab(const game::RankWindow& window, const game::PressableElement2D& control) {
  const int32_t tab = IndexIn(window.tierTabs, control);
  if (tab < 1) return {};
  // With no table the count is 0, and then each tab from 1 on gets the reason.
  const auto table = game::GameDataRegistry::Instance().GetRankTable();
  const int32_t ranks = table ? static_cast<int32_t>(table->size()) : 0;
  // The tab before showed the last rank too when its own was past the table.
  const int32_t rank = 1 + 3 * tab;
  // Compares the first rank of the tab before with the table's size. With 5 ranks, tab 2 starts at
  // rank 7 and the tab before at 4, which is below 5, so the press still changes the view. Tab 3
  // starts at 10 and the tab before at 7, so both show rank 5 and the reason is given.
  if (rank - 3 < ranks) return {};
  return "its rank " + std::to_string(rank) + " is past the demo's " + std::to_string(ranks) +
         " ranks: it shows the last rank, as the tab before it did";
}

// Reads the category tagged on the tab and compares it with the one the window shows. Apart from
// the same category, a reason needs both categories to use the same list and that list to be
// empty.
std::string PlacementCategory(const game::ObjectPlacementWindow& window, const game::PressableElement2D& control) {
  if (IndexIn(window.categoryTabs, control) < 0) return {};
  const auto category = control.GetData<game::ItemGroupingKind>(game::ObjectPlacementWindow::kCategoryKey);
  const std::string named = "category " + std::to_string(static_cast<int32_t>(category));
  if (category == window.category) return named + " is the one shown already";
  // The two filtered categories share a list, as the two plain ones do.
  const bool filtered = game::ObjectPlacementWindow::IsFilteredCategory(category);
  // One category filtered and the other plain means the press swaps one list for another, so no
  // reason is given even if both are empty.
  if (filtered != game::ObjectPlacementWindow::IsFilteredCategory(window.category)) return {};
  const game::ListView2D* list = (filtered ? window.filteredList : window.categoryList).Get();
  if (list == nullptr || list->GetItemCount() > 0) return {};
  return "the demo's player owns nothing of " + named + " nor of category " +
         std::to_string(static_cast<int32_t>(window.category)) + ", so both show the same empty list";
}

// Checks the window's groups of controls in turn: page tabs, skill slots, the first sub tab, then
// the commander list. A page tab is settled at once either way, while a control that misses one of
// the later checks goes on to the next.
std::string CommanderPage(const game::UnitDetailWindow& window, const game::PressableElement2D& control) {
  if (const int32_t page = IndexIn(window.pageTabButtons, control); page >= 0) {
    return control.GetData<int32_t>("page") == window.PageMode ? "the page shown already" : std::string();
  }
  for (size_t slot = 0; slot < window.skillSlots.size(); ++slot) {
    // Both the button and the selected slot must match; another slot's button finds no match in
    // this loop and falls through to the checks below.
    if (window.skillSlots[slot].button.Get() == &control && static_cast<int32_t>(slot) == window.SelectedSkillSlot) {
      return "the skill shown already";
    }
  }
  if (IndexIn(window.subTabs, control) == 0 && window.skillPanel && window.skillPanel->IsVisible()) {
    return "the skill page shown already";
  }
  const game::ListView2D* list = window.CommanderList.Get();
  // The control's nearest list must be the commander list itself, so rows of another list in the
  // window are not measured against this selection.
  if (list != nullptr && control.GetComponentInParent<game::ListView2D>() == list) {
    const int32_t chosen = list->GetSelectedIndex();
    if (chosen >= 0 && control.transform()->IsChildOf(list->GetItem(chosen)->transform())) {
      return "the commander chosen already";
    }
  }
  return {};
}

// Turns the pressed slot into the page it would open and compares that with the page shown. The
// unit donations are tested first, by their panel's visibility and not by a page number.
std::string ClanTab(const game::ClanWindow& window, const game::PressableElement2D& control) {
  using W = game::ClanWindow;
  if (&control == window.unitTabButton.Get() && window.unitPanel && window.unitPanel->IsVisible()) {
    return "the unit donations shown already";
  }
  const int32_t slot = IndexIn(window.tabSlots, control);
  int32_t page = 0;
  switch (slot) {
    // The first slot leads to different pages for a clan member and a player without a clan, so
    // membership is asked at the time of the check.
    case 0: page = game::ClanModel::Instance().IsInClan() ? W::kClanPage : W::kLandingPage; break;
    case 3: page = W::kGiftPage; break;
    case 4: page = W::kSquadBoardPage; break;
    // This slot leads to the same page as slot 4, so pressing either while that page is up counts
    // as no change.
    case static_cast<int32_t>(W::kBoardCountSlot): page = W::kSquadBoardPage; break;
    // Also takes the -1 of a control that is no tab slot.
    default: return {};
  }
  return page == window.GetPage() ? "the page shown already" : std::string();
}

// The lobby's two view tabs of a line-up that holds nobody: each shows
// the same empty view.
std::string LineupViewTab(const game::BattleHubWindow& hub, const game::PressableElement2D& control) {
  const bool commanders = &control == hub.lineupTabButton1.Get();
  if (!commanders && &control != hub.lineupTabButton2.Get()) return {};
  const game::FeatureLobbyModel& lobby = game::FeatureLobbyModel::Instance();
  // The reason needs view 2 current for the first button, or view 1 for the second, and both lists
  // empty. A single commander or troop is enough to expect a visible change.
  if (hub.currentLineupTab != (commanders ? 2 : 1) || !lobby.commanderList.empty() || !lobby.troopList.empty()) return {};
  return "the line-up holds no commander and no troop, so both its view tabs show the same empty view";
}

// A catalogue row's detail button, for the row whose description the
// detail panel shows already (the first, as each list opens).
std::string CatalogueDetail(const game::HubScreen& hub, const game::PressableElement2D& control) {
  const auto* cell = control.GetComponentInParent<game::ItemCell2D>();
  // A control outside a catalogue cell, or one that is neither of these two elements of its cell,
  // gets no reason here.
  if (cell == nullptr || (cell->GetElement(16) != &control && cell->GetElement(17) != &control)) return {};
  return control.index == hub.detailIndex ? "the entry's description shows already" : std::string();
}

// A message's name in the chat: the name button carries the message's id,
// and the player's own message and the server's show no sender card.
std::string ChatName(const game::ChatWindow& chat, const game::PressableElement2D& control) {
  using Channel = game::ChatWindow::ChatChannel;
  game::ChatModel& model = game::ChatModel::Instance();
  // The object's name is taken as a message id whatever the control is. A control that is no
  // message name finds no message below and so gets no reason.
  const std::string& id = control.gameObject()->name();
  const std::shared_ptr<game::ChatMessage> message =
      chat.currentChannel == game::Code(Channel::Clan) ? model.FindClanMessage(id)
      : chat.currentChannel == game::Code(Channel::Room) || chat.currentChannel == game::Code(Channel::GatedRoom)
          ? model.FindChannelMessage(chat.roomKey, id, chat.currentChannel == game::Code(Channel::GatedRoom))
          : nullptr;
  if (message == nullptr) return {};
  if (message->kind == game::ChatMessageKind::System) return "the server's message has no sender card";
  if (message->senderId.value_or("") == game::AccountSession::Instance().GetUserId()) {
    return "the player's own message, whose name shows no card";
  }
  return {};
}

// The reason a window of its own kind gives, or empty.
std::string WindowReason(const game::Screen2DHandler& window, const game::PressableElement2D& control) {
  // The window's type picks the check. For most kinds that check's answer is final, even when
  // empty, while the avatar, army and graphics tests near the end fall through to the empty
  // string.
  if (const auto* production = dynamic_cast<const game::UnitProductionWindow*>(&window)) {
    return ProductionTab(*production, control);
  }
  if (dynamic_cast<const game::CampaignWindow*>(&window) != nullptr) return Chapter(control, game::CampaignWindow::kIndexKey);
  if (const auto* hub = dynamic_cast<const game::BattleHubWindow*>(&window)) {
    // The line-up tabs are asked first, and only an empty answer goes on to the chapter test, as
    // the hub holds both kinds of control.
    if (std::string why = LineupViewTab(*hub, control); !why.empty()) return why;
    return Chapter(control, game::BattleHubWindow::kTagKey);
  }
  if (const auto* rank = dynamic_cast<const game::RankWindow*>(&window)) return RankTab(*rank, control);
  if (const auto* chat = dynamic_cast<const game::ChatWindow*>(&window)) return ChatName(*chat, control);
  if (const auto* hub = dynamic_cast<const game::HubScreen*>(&window)) return CatalogueDetail(*hub, control);
  if (const auto* clan = dynamic_cast<const game::ClanWindow*>(&window)) return ClanTab(*clan, control);
  if (const auto* placement = dynamic_cast<const game::ObjectPlacementWindow*>(&window)) {
    return PlacementCategory(*placement, control);
  }
  if (const auto* detail = dynamic_cast<const game::UnitDetailWindow*>(&window)) {
    // Comes before the page's own checks, since an active guide takes the press whatever control
    // lies under it.
    if (detail->IsGuideActive()) return "the page's guide stands over it, and a press puts the guide away first";
    if (&control == detail->rankCurrencyOpenButton.Get() && detail->rankCurrencyPanel && detail->rankCurrencyPanel->IsVisible()) {
      return "its panel shown already";
    }
    return CommanderPage(*detail, control);
  }
  if (const auto* picker = dynamic_cast<const game::AvatarPickerWindow*>(&window);
      picker != nullptr && &control == picker->confirmButton.Get() && picker->avatarList &&
      picker->avatarList->GetSelectedIndex() < 0) {
    return "no avatar is chosen: the player owns none of the list's, so there is no choice to confirm";
  }
  if (const auto* army = dynamic_cast<const game::ArmyWindow*>(&window)) {
    // Only controls whose nearest list is the unit picker are held back; the window's other
    // controls are still expected to react while the cover is visible.
    if (army->viewCover && army->viewCover->IsVisible() && control.GetComponentInParent<game::ListView2D>() == army->unitPickerList.Get()) {
      return "the picker stands under the line-up view's cover, which holds its presses";
    }
  }
  if (const auto* graphics = dynamic_cast<const game::GraphicsSettingsWindow*>(&window);
      graphics != nullptr && &control == graphics->applyButton.Get()) {
    // The button stays on until the window opens again, though the
    // switches went back to what was saved.
    const bool same = game::ClientSettings::Instance().GetHudToggle() == graphics->savedHudToggle &&
                      graphics->pendingEffectsFlag == graphics->savedEffectsFlag &&
                      graphics->pendingEffectsLevel == graphics->savedEffectsLevel &&
                      graphics->pendingTextureLevel == graphics->savedTextureLevel &&
                      graphics->pendingGraphicsLevel == graphics->savedGraphicsLevel;
    if (same) return "the settings it saves are the ones saved already, each switch put back as it was";
  }
  return {};
}

}  // namespace

std::string WhyPressShowsNothing(const game::Screen2DHandler& window, const game::PressableElement2D& control) {
  if (ChosenAlready(control)) return "the choice it makes is the one shown already";
  if (control.ShowsDisabledLook()) return "it shows the locked look, and nothing in the demo unlocks it";
  if (std::string why = WindowReason(window, control); !why.empty()) return why;
  // A list's row chosen already (its own controls choose it again).
  if (const auto* list = control.GetComponentInParent<game::ListView2D>(); list != nullptr) {
    const int32_t chosen = list->GetSelectedIndex();
    // The index is tested first because nothing chosen gives a negative one, and the row itself
    // may still be null.
    const game::Element2D* row = chosen >= 0 ? list->GetItem(chosen) : nullptr;
    if (row != nullptr && control.transform()->IsChildOf(row->transform())) return "the row chosen already";
  }
  // A button its window gives no press (the HUD's wiring lists some with
  // none); a list's row or a strip's tab is pressed through its list.
  if (!control.HasListeners(game::UiEventKind::Click) && control.GetComponentInParent<game::ListView2D>() == nullptr &&
      control.GetComponentInParent<game::TabView2D>() == nullptr) {
    return "its window wires no press to it";
  }
  return {};
}

bool PressedFirst(const game::Screen2DHandler& window, const game::PressableElement2D& control) {
  if (const auto* detail = dynamic_cast<const game::UnitDetailWindow*>(&window)) {
    const engine::GameObject* guide = detail->GuideOverlay.Get();
    // All three must hold: the guide exists, it is active, and the control sits under it. Controls
    // of the page behind the guide answer false and wait.
    return guide != nullptr && detail->IsGuideActive() && control.transform()->IsChildOf(guide->transform());
  }
  if (const auto* hub = dynamic_cast<const game::BattleHubWindow*>(&window)) {
    const game::Element2D* intro = hub->lobbyExtraElement.Get();
    // Asks for activity through the whole hierarchy, so an intro under a switched-off parent does
    // not count as standing.
    return intro != nullptr && intro->gameObject()->activeInHierarchy() && control.transform()->IsChildOf(intro->transform());
  }
  return false;
}

}  // namespace app
