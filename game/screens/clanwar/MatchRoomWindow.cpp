/*
 * Builds, registers and runs the clan war room window. BuildPrefab lays out the elements and fills
 * the refs that the other methods use. Show finds the war pages, hides them and binds the clicks,
 * while Open resets the artwork, pop-in and buttons and requests the room record. Update then
 * finishes the pop-in by counting frames. Entering closes the room and hands control to the wait
 * window, which outlives it and carries the search forward.
 */
#include "game/screens/clanwar/MatchRoomWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Coroutine.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/data/ResourceLoader.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchTabWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7951;
constexpr std::string_view kHeaderIcon = "war_room_header";
// Indexed in step with artworkImages, so both arrays must keep the same length.
constexpr std::array<std::string_view, 6> kArtworkIcons = {"war_room_art_1", "war_room_art_2", "war_room_art_3",
                                                           "war_room_art_4", "war_room_art_5", "war_room_art_6"};

// An unset ref is skipped, so callers need no null check of their own.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Two seconds after the war entry the war's search flag is set.
engine::IEnumerator EntryDelay() {
  // Nothing from the room is held across this wait; the war state is fetched afresh once it ends.
  co_await engine::WaitForSeconds{MatchRoomWindow::kEntryDelaySeconds};
  ClanWarState::Instance().MarkSearching();
}

}  // namespace

engine::GameObject* MatchRoomWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ClanWarRoom", parent);
  auto* w = b.Window<MatchRoomWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Header", {0, 280}, {600, 60}).Bind(w->headerImage);
  b.Element<Element2D>("PopIn", {0, 0}, {700, 400}).Bind(w->popInElement);
  for (size_t i = 0; i < w->artworkImages.size(); ++i) {
    // Centres step by 150 from -375 to 375; with a width of 140, neighbours stay 10 apart.
    b.Image("Art" + std::to_string(i + 1), {-375.0f + 150.0f * static_cast<float>(i), 120}, {140, 140})
        .Bind(w->artworkImages[i]);
  }
  b.Button("Enter", {0, -220}, {240, 60}).TextKey("war_room_enter").Bind(w->enterButton);
  b.Element<Element2D>("Member", {0, -220}, {400, 60}).Bind(w->memberElement);
  // Under the enter button, between the two clan buttons: the war tabs'
  // rewards stand in the row above.
  b.Label("MemberHint", {0, -275}, {400, 30}).TextKey("war_room_member_hint").Fit().Bind(w->memberHintElement);
  for (size_t i = 0; i < w->clanButtons.size(); ++i) {
    // The two buttons land at x -300 and 300.
    b.Button("Clan" + std::to_string(i + 1), {-300.0f + 600.0f * static_cast<float>(i), -280}, {160, 50})
        .TextKey("war_room_clan")
        .Bind(w->clanButtons[i]);
  }
  b.Button("WarTabs", {-420, 280}, {80, 56}).Text("?").Bind(w->warTabsButton);
  b.Element<Element2D>("LauncherHidden", {0, 0}, {100, 40}).Bind(w->launcherHiddenElement);
  b.Button("Close", {440, 290}, {56, 56}).Text("X").Bind(w->closeButton);
  // Show looks the pages up by this same name, so the two uses must match.
  MatchTabWindow::Build(b.root()->transform(), std::string(kWarTabsName));
  return b.root();
}

namespace {
// Leaving the war closes the room: given when it registers and again when
// it shows.
void GiveWarSteps() {
  // The step captures no window and looks the room up when it runs, so it does nothing if no room
  // exists.
  ClanWarPoller::screenSteps.leaveRoom = [] {
    if (auto* room = WindowManager::Instance().Get<MatchRoomWindow>()) room->Close();
  };
}
}  // namespace

void MatchRoomWindow::RegisterWindow() {
  GiveWarSteps();
  // The row and the prefab registration share one path; changing it in only one place would
  // separate them.
  WindowManager::Instance().AddRow<MatchRoomWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MatchRoomWindow::BuildPrefab);
}

void MatchRoomWindow::Show() {
  Screen2DHandler::Show();
  GiveWarSteps();
  // Without a match the refs stay as they were, and the tab handlers check them before use.
  if (engine::GameObject* tabs = engine::GameObject::Find(std::string(kWarTabsName))) {
    tabs->SetActive(false);
    warTabObject = tabs;
    warTabWindow = tabs->GetComponent<MatchTabWindow>();
  }
  BindClick(closeButton, this, &MatchRoomWindow::OnCloseClicked);
  BindClick(enterButton, this, &MatchRoomWindow::OnEnterClicked);
  BindClick(warTabsButton, this, &MatchRoomWindow::OnWarTabsClicked);
  for (const auto& button : clanButtons) BindClick(button, this, &MatchRoomWindow::OnClanWindowClicked);
}

void MatchRoomWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  engine::Transform* t = transform();
  const engine::Vector3 p = t->localPosition();
  // Only the depth changes; x and y keep the values they have after the base Open.
  t->SetLocalPosition({p.x, p.y, kDepth});
  ResourceLoader& resources = ResourceLoader::Instance();
  if (headerImage) headerImage->SetTexture(resources.LoadCategory24Icon(kHeaderIcon));
  // Zero scale keeps the element out of sight until Update enlarges it.
  if (popInElement) popInElement->SetLocalScale(0.0f, 0.0f, 0.0f);
  for (size_t i = 0; i < artworkImages.size(); ++i) {
    if (artworkImages[i]) artworkImages[i]->SetTexture(resources.LoadCategory7Icon(kArtworkIcons[i]));
  }
  SetShown(memberHintElement, false);
  for (const auto& button : clanButtons) SetShown(button, false);
  RefreshManageButtons();
  if (enterButton) {
    // Comes after RefreshManageButtons, which changes visibility only: a manager sees the button,
    // but disabled.
    enterButton->SetDisabledLook(true);
    enterButton->Disable();
  }
  ClanWarState::RequestRoomInfo();
}

void MatchRoomWindow::Update() {
  // The old count is compared: calls one to three see 0, 1 and 2, so the pop-in happens on the
  // third Update. popInDone keeps it from repeating.
  const int32_t counted = frameCounter++;
  if (counted >= kPopInFrames && !popInDone) {
    popInDone = true;
    if (popInElement) popInElement->SetLocalScale(kPopInScale, kPopInScale, 1.0f);
  }
}

void MatchRoomWindow::OnDisable() { HideWarTabs(); }

// Needs Show to have run first, since that stores warTabObject and also hides the pages. The click
// handler ignores its event, so a null source is enough.
void MatchRoomWindow::OpenWarTabs() {
  SetShown(launcherHiddenElement, false);
  OnWarTabsClicked(UiEvent(UiEventKind::Click, nullptr));
}

void MatchRoomWindow::OnWarTabsClicked(const UiEvent&) {
  if (!warTabObject) return;
  warTabObject->SetActive(true);
  if (warTabWindow) warTabWindow->ResetToFirstTab();
}

// The enter button and member element share the same position, so they are shown as opposites.
void MatchRoomWindow::RefreshManageButtons() {
  canManage = ClanWarState::CanManageWar();
  SetShown(enterButton, canManage);
  SetShown(memberElement, !canManage);
  SetShown(memberHintElement, !canManage);
}

void MatchRoomWindow::OnRoomInfo(const ClanWarRoomInfo&) {}

void MatchRoomWindow::HideWarTabs() {
  if (warTabObject) warTabObject->SetActive(false);
}

void MatchRoomWindow::OnCloseClicked(const UiEvent&) { Close(); }

void MatchRoomWindow::OnEnterClicked(const UiEvent&) {
  ClanWarState& state = ClanWarState::Instance();
  // A tier of 0 or less ends in the message box; 1 or more goes on to the search. The room closes
  // either way.
  const int32_t tier = state.FindTier();
  Close();
  if (tier < 1) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kTextTitle, kTextNoTier);
    return;
  }
  ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>();
  // With no wait window the search isn't started, though the room has already been closed.
  if (wait == nullptr) return;
  wait->Open();
  // The war's wait: the camera rise with the war search's layout.
  wait->BeginCameraRise();
  wait->ShowWarSearch();
  state.StartSearchAtCurrentTier();
  // The room is destroyed once its close has run, which would end the
  // delay with it: the kept wait window runs it.
  wait->StartCoroutine(EntryDelay());
}

void MatchRoomWindow::OnClanWindowClicked(const UiEvent&) {
  if (ClanWindow* clan = WindowManager::Instance().GetOrCreate<ClanWindow>()) clan->Open();
}

}  // namespace game
