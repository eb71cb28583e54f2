// What the overview does on the player's touches: the press feedback of its
// animated buttons, the side tabs, the participants of the map, the notices,
// its small panels, the windows it leads to, and leaving it.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ClanWarModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/screens/clanwar/MatchTabWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr std::string_view kPulseClip = "pulse";
constexpr std::string_view kSlotKey = "slot";
constexpr std::string_view kMenuEvent = "clan_war_menu";
// The menu frame sits in front of the overview.
constexpr float kFrameDepth = -7.0f;

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Removes the press and click handlers before adding them, so repeated calls leave one pair on the
// tab and not several. With add false it only removes. Removal relies on a freshly bound handler
// matching the one added earlier for the same window and method.
template <class T>
void Listen(const engine::Ref<T>& tab, MatchResultWindow* w, void (MatchResultWindow::*click)(const UiEvent&),
            bool add) {
  if (!tab) return;
  const UiEventHandler press = UiEventHandler::Bind(w, &MatchResultWindow::OnButtonPressed);
  const UiEventHandler clicked = UiEventHandler::Bind(w, click);
  tab->RemoveListener(UiEventKind::Press, press);
  tab->RemoveListener(UiEventKind::Click, clicked);
  if (!add) return;
  tab->AddListener(UiEventKind::Press, press);
  tab->AddListener(UiEventKind::Click, clicked);
}

}  // namespace

// Accepts null, so callers can pass the pointer of an unbound reference; an element without the
// animation component is left alone as well.
void MatchResultWindow::SetAnimationPlaying(Element2D* element, bool playing) {
  if (element == nullptr) return;
  auto* animation = element->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  if (animation == nullptr) return;
  if (playing) {
    animation->Play(std::string(kPulseClip));
  } else {
    animation->Stop();
  }
}

// Covers the rows of both sides, because a marker's button is created once and reused whichever
// side is shown.
void MatchResultWindow::DeselectAllRows() {
  if (!rowsBySlot) return;
  for (const auto& [slot, row] : *rowsBySlot) {
    if (row) row->SetSelected(false);
  }
}

void MatchResultWindow::SetSquadBadgeVisible(bool visible) { SetShown(squadBadge, visible); }

void MatchResultWindow::ShowNotice(const std::string& text) {
  if (!noticePanel) return;
  // The frame count restarts with each notice, so a second one shown while the first is still up
  // is timed from zero. Without a panel the timer is not started at all.
  noticeTimer = true;
  noticeFrames = 0;
  noticePanel->SetVisible(true);
  if (noticeText) noticeText->SetText(text);
}

// Lights both fighters on the map and then shows the text. The highlights are looked up by user
// id, and ShowParticipant registers them as it draws, so a participant not drawn yet has none to
// light here.
void MatchResultWindow::ShowAttackNotice(const std::string& attackerId, const std::string& defenderId,
                                         const std::string& text) {
  if (highlights) {
    for (const std::string* id : {&attackerId, &defenderId}) {
      if (const auto* element = highlights->find(*id)) SetShown(*element, true);
    }
  }
  // The two ids are remembered so that ShowParticipant can light the right participants when it
  // draws or redraws them while the notice is current.
  highlightedAttacker = attackerId;
  highlightedDefender = defenderId;
  highlightTimer = true;
  ShowNotice(text);
}

// Shared press feedback for the buttons: it plays the sender's default clip when it has one, and
// closes the linked window in any case.
void MatchResultWindow::OnButtonPressed(const UiEvent& event) {
  if (auto* sender = event.GetSenderAs<Element2D>()) {
    if (auto* animation = sender->gameObject()->GetComponent<TimescaleIndependentAnimation>()) animation->PlayDefault();
  }
  CloseLinkedWindow();
}

// The order matters. StartSideAnimation picks its banner from ownSideShown, so it must run before
// ShowSide changes that flag, and it therefore animates the banner of the side being left.
// CloseDetails comes after ShowSide because ShowSide selects a row, which is cleared again here.
void MatchResultWindow::OnOwnSideTabClicked(const UiEvent&) {
  StartSideAnimation();
  SetAnimationPlaying(opposingViewHint.Get(), false);
  ShowSide(true);
  CloseDetails();
  // The tab of the side now shown stops listening and the other one starts, so tapping the current
  // tab does not redraw the map.
  Listen(ownSideTab, this, &MatchResultWindow::OnOwnSideTabClicked, false);
  Listen(opposingSideTab, this, &MatchResultWindow::OnOpposingSideTabClicked, true);
}

// Mirror of the own side handler, with the same order of steps; here ShowSide also works out the
// suggested target.
void MatchResultWindow::OnOpposingSideTabClicked(const UiEvent&) {
  StartSideAnimation();
  SetAnimationPlaying(ownViewHint.Get(), false);
  ShowSide(false);
  CloseDetails();
  Listen(ownSideTab, this, &MatchResultWindow::OnOwnSideTabClicked, true);
  Listen(opposingSideTab, this, &MatchResultWindow::OnOpposingSideTabClicked, false);
}

void MatchResultWindow::OnSideAnimationFinished(const UiEvent&) {
  sideAnimationDone = true;
  // Exactly one hint ends up visible, the one that belongs to the side on show, whatever was
  // visible during the animation.
  SetShown(opposingViewHint, !ownSideShown);
  SetShown(ownViewHint, ownSideShown);
}

void MatchResultWindow::OnSideBannerPressed(const UiEvent& event) { OnDetailsDismissed(event); }

// Reads the slot stored on the button when its marker was filled; a sender without that value is
// ignored. SelectRow must run before the card opens, since the card takes its participant from the
// object that SelectRow remembers.
void MatchResultWindow::OnParticipantClicked(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr || !button->HasData(kSlotKey)) return;
  const int32_t slot = button->GetData<int32_t>(kSlotKey);
  CloseParticipantCard();
  SelectRow(slot);
  OpenSelectedParticipantCard();
}

void MatchResultWindow::CloseParticipantCard() {
  // Looks for an existing card with Get, so closing does not create the window first.
  if (auto* card = WindowManager::Instance().Get<MatchStatusWindow>(); card != nullptr && card->IsOpen()) card->Close();
}

void MatchResultWindow::SelectParticipantRow(const ClanWarParticipant& participant) {
  SelectRow(participant.mapPosition);
}

void MatchResultWindow::OnDetailsDismissed(const UiEvent&) { CloseDetails(); }

void MatchResultWindow::BeginClose(const UiEvent&) {
  pendingAction = false;
  CloseParticipantCard();
}

void MatchResultWindow::ShowInfoPanel(const UiEvent&) { SetShown(infoPanel, true); }

void MatchResultWindow::HideInfoPanel(const UiEvent&) { SetShown(infoPanel, false); }

void MatchResultWindow::ShowOutcomeBanner(const UiEvent&) {
  // Any value that is neither OpponentAhead nor OwnAhead falls through to the level text, so the
  // caption always gets one of three texts.
  const auto outcome = static_cast<WarOutcome>(ClanWarModel::Instance().GetLeadingSide());
  const int32_t text = outcome == WarOutcome::OpponentAhead ? kTextBannerOpponentAhead
                       : outcome == WarOutcome::OwnAhead    ? kTextBannerOwnAhead
                                                            : kTextBannerLevel;
  if (outcomeCaption) outcomeCaption->SetText(LocalizedStringTable::Instance().GetText(text));
  // Opening the banner ends the claim button's pulse, which was there to draw the player to it.
  SetAnimationPlaying(claimButton.Get(), false);
  SetShown(outcomeBanner, true);
  CloseDetails();
}

void MatchResultWindow::HideOutcomeBanner(const UiEvent&) { SetShown(outcomeBanner, false); }

void MatchResultWindow::OpenWarTabs(const UiEvent&) {
  if (warTabObject) {
    // The object is activated before its tabs are touched, and the tabs restart at the first one,
    // so an earlier visit's tab does not carry over.
    warTabObject->SetActive(true);
    if (auto* tabs = warTabObject->GetComponent<MatchTabWindow>()) {
      tabs->ResetToFirstTab();
      tabs->closesRoomWindow = false;
    }
  }
  CloseDetails();
}

// The overview hides itself while the summary is open and also drops its card and row selection,
// so neither is still up when it returns.
void MatchResultWindow::OpenSecondaryWindow(const UiEvent&) {
  if (auto* summary = WindowManager::Instance().GetOrCreate<MatchSummaryWindow>()) summary->OpenWindow();
  SetScreenVisible(false);
  CloseDetails();
}

// Opening the squads counts as having seen them: the button's pulse stops and the badge is hidden.
void MatchResultWindow::OpenWarSquads(const UiEvent&) {
  SetAnimationPlaying(squadButton.Get(), false);
  SetScreenVisible(false);
  if (auto* squads = WindowManager::Instance().GetOrCreate<UnitSelectWindow>()) squads->OpenOwn();
  CloseDetails();
  SetShown(squadBadge, false);
}

void MatchResultWindow::OpenModeFrame(const UiEvent&) {
  // Both guards return before anything is changed: with a placement window present or a campaign
  // window pending, the menu badge stays and no event is tracked.
  if (auto* placement = WindowManager::Instance().Get<ObjectPlacementWindow>(); placement != nullptr) return;
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->campaignWindowPending) return;
  linkedWindowOpen = true;
  if (ModeFrameWindow* frame = WindowManager::Instance().GetOrCreate<ModeFrameWindow>()) {
    frame->Open();
    frame->transform()->SetLocalPosition({0.0f, 0.0f, kFrameDepth});
  }
  AnalyticsBridge::TrackNamedEvent(kMenuEvent);
  SetShown(menuBadge, false);
  CloseDetails();
}

}  // namespace game
