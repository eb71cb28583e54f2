// The tour: every window of the window manager's prefab table opened once,
// first through what a player touches on the home screen (every button of
// the HUD, every building's action bar), then through the buttons inside each
// window a touch opened (a level deeper for each window not seen before),
// then the clan war's windows through their openers in a war staged for
// them on the local server (and taken away again after), then a visit to
// a clan war opponent's base and the way home, which lays out a building
// staged on the server for the windows only its action bar opens, and a
// building at work for the finish's, and walls the layout editor's slot
// edit leaves in storage for its line of walls (and lays the base out again
// once they are taken away), then a lobby battle played on the local
// server's lobby, whose end opens the lobby's result window
// (MainJobTourLobby.h),
// then the windows a step's flow opened before the tour, as the job saw
// them then (MainJobFlowWindows.h), and directly the windows no touch and
// no flow opened; each one's dump checked for what a player must never see
// (a format mark, an unresolved text, a text key shown as text), then
// closed by its own close button where it has one. A line per
// window; the summary counts the windows opened against the windows
// registered, and those a touch, a reply or a flow opened.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "game/models/RewardSceneController.h"
#include "game/screens/hud/SceneStateWindow.h"
#include "app/MainJobFlowWindows.h"
#include "app/MainJobTourBase.h"
#include "app/MainJobTourBoard.h"
#include "app/MainJobTourIdle.h"
#include "app/MainJobTourLobby.h"
#include "app/MainJobTourOpeners.h"
#include "app/MainJobTourStage.h"
#include "app/MainJobTourWar.h"
#include "app/MainJobLegibility.h"
#include "app/MainJobWindowCheck.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/BuildConfig.h"
#include "game/flow/BootSequence.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/core/EnumCode.h"
#include "game/data/MapObjectData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ProgressRecordManager.h"
#include "engine/input/InputDriver.h"
#include "engine/net/WebRequest.h"
#include "engine/media/Camera.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "engine/object/Transform.h"
#include "game/models/SceneRefs.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/net/ServerCallParams.h"
#include "game/screens/action_bar/StartWorkWindow.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Screen.h"
#include "game/screens/clan/ClanBadgeWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/chat/ChatChannelPanel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/ui/kit/TTView2D.h"
#include "game/screens/upgrade/BuildingDetailWindow.h"
#include "game/screens/items/TimedEntryWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/screens/upgrade/TimeSkipWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/battle_result/LobbyResultWindow.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/screens/hud/SpawnModeExitPopup.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/models/PlayerData.h"
#include "game/screens/profile/AvatarPickerWindow.h"
#include "game/screens/profile/PickerList.h"
#include "game/scene/MainSceneController.h"
#include "game/models/FriendListService.h"
#include "game/core/PlayerSummary.h"
#include "app/ServerSetup.h"
#include "game/ui/kit/Element2D.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/buffs/BuffStatusRequest.h"
#include "game/net/messages/inbox/InboxCountsRequest.h"
#include "game/net/messages/player/HudNoticeRequest.h"
#include "game/net/messages/store/NoticeLatestIdRequest.h"
#include "game/core/ServerConfig.h"
#include "game/models/ChatModel.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/PressableElement2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kSettleSeconds = 0.2;
// Bounds the wait for a popup's show transition (a fifth of a second of the
// kit's real time) on a loaded machine.
constexpr double kTransitionSeconds = 2.0;
constexpr double kReplySeconds = 10.0;
// How long a stage's own channel stays quiet before the tour goes on.
constexpr double kCalmSeconds = 1.0;
// The longest a window's buttons stay locked after its opening, and the
// longest its closing takes (the war overview zooms out).
constexpr double kLockSeconds = 3.0;
// A window's own controls locked a moment after it opens or changes tab
// (the catalogue's tabs for half a second) are listed once they unlock.
constexpr double kControlLockSeconds = 0.6;
constexpr double kCloseSeconds = 1.0;
// Names of the buttons a window closes by.
constexpr std::string_view kCloseNames[] = {"Close", "CloseButton", "Back", "BackButton", "Exit"};

bool IsCloseName(const std::string& name) {
  return std::any_of(std::begin(kCloseNames), std::end(kCloseNames),
                     [&name](std::string_view close) { return name == close; });
}

game::Button2D* CloseButtonOf(const game::Screen2DHandler& window) {
  for (game::Button2D* button : window.gameObject()->GetComponentsInChildren<game::Button2D>()) {
    if (button->gameObject()->activeInHierarchy() && IsCloseName(button->gameObject()->name())) return button;
  }
  return nullptr;
}

// Open, or suspended under another window: not closed, nor released ahead
// of use (the open list holds those too, unseen).
bool Shown(const game::Screen2DHandler& handler) {
  return handler.state() == game::Screen2DHandler::kOpen || handler.state() == game::Screen2DHandler::kSuspended;
}

std::set<std::string> OpenNames() {
  std::set<std::string> names;
  for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) {
    if (Shown(*h)) names.insert(h->gameObject()->name());
  }
  return names;
}

// The settings a player chooses in the settings windows, in one line.
std::string PlayerSettings() {
  const game::ClientSettings& c = game::ClientSettings::Instance();
  std::string line;
  for (const int32_t value : {int32_t{c.IsMusicOn()}, c.GetMusicVolume(), int32_t{c.IsSoundOn()}, c.GetSoundVolume(),
                              int32_t{c.IsBloomOn()}, int32_t{c.GetHudToggle()}, int32_t{c.IsPushEnabled()},
                              c.GetEffectsLevel(), c.GetTextureLevel(), c.GetGraphicsLevel(), c.GetLanguageIndex(),
                              int32_t{c.IsClanThankYouOn()}}) {
    line += std::to_string(value) + ",";
  }
  return line;
}

// How often each shown window has opened, by name.
std::map<std::string, int64_t> Openings() {
  std::map<std::string, int64_t> openings;
  for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) {
    if (Shown(*h)) openings[h->gameObject()->name()] = h->openings();
  }
  return openings;
}

// Closes every open window the home screen did not show; their names.
// A start-up standing at its failure waits for its box's button: the box
// closed by code would leave it waiting for a touch nothing can give, so
// its boxes stay for the restart's answer.
std::string CloseStrays(const std::set<std::string>& homeScreen) {
  std::string left;
  const engine::GameObject* bootObject = engine::GameObject::Find("Boot");
  const auto* boot = bootObject != nullptr ? bootObject->GetComponent<game::BootSequence>() : nullptr;
  const bool startUpWaits = boot != nullptr && boot->step >= game::BootSequence::kLoginFailed;
  for (game::Screen2DHandler* other : game::Screen2DHandler::GetOpenList()) {
    if (!Shown(*other) || homeScreen.count(other->gameObject()->name()) > 0) continue;
    if (startUpWaits &&
        (dynamic_cast<game::MessageBoxPopup*>(other) != nullptr || dynamic_cast<game::NoticePopup*>(other) != nullptr)) {
      left += (left.empty() ? "" : ", ") + other->gameObject()->name() + " (left for the failed start-up)";
      continue;
    }
    left += (left.empty() ? "" : ", ") + other->gameObject()->name();
    // A notice says why it stands (a server error's does before a restart).
    if (other->gameObject()->name().find("Notice") != std::string::npos) {
      std::string says;
      for (game::Label2D* label : other->gameObject()->GetComponentsInChildren<game::Label2D>()) {
        if (label->gameObject()->activeInHierarchy() && !label->GetText().empty()) {
          says += (says.empty() ? "" : " / ") + label->GetText();
        }
      }
      if (!says.empty()) left += " \"" + says + "\"";
    }
    other->Close();
  }
  return left;
}

// The keys of the registered windows open now.
std::set<std::string> OpenKeys(const std::vector<std::string>& keys) {
  std::set<std::string> open;
  game::WindowManager& windows = game::WindowManager::Instance();
  for (const std::string& key : keys) {
    if (game::Screen2DHandler* w = windows.Get(key); w != nullptr && w->IsOpen()) open.insert(key);
  }
  return open;
}

std::string ShortName(const std::string& key) {
  const size_t colon = key.rfind(':');
  return key.substr(colon == std::string::npos ? 0 : colon + 1);
}

// The HUD's active buttons, by name and the occurrence of that name.
std::vector<std::pair<std::string, int>> HudButtons() {
  std::vector<std::pair<std::string, int>> out;
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return out;
  std::map<std::string, int> seen;
  for (game::Button2D* b : hud->gameObject()->GetComponentsInChildren<game::Button2D>()) {
    if (!b->gameObject()->activeInHierarchy() || !b->IsEnabled()) continue;
    const std::string& name = b->gameObject()->name();
    out.emplace_back(name, seen[name]++);
  }
  return out;
}

game::Button2D* HudButton(const std::string& name, int occurrence) {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return nullptr;
  for (game::Button2D* b : hud->gameObject()->GetComponentsInChildren<game::Button2D>()) {
    if (b->gameObject()->activeInHierarchy() && b->gameObject()->name() == name && occurrence-- == 0) return b;
  }
  return nullptr;
}

// The action bar's codes whose button opens a window; the others change
// the base (cancel, remove, rotate, collect, leave) and are not touched.
bool OpensAWindow(int32_t code) {
  using P = game::MainMenuPanel;
  switch (code) {
    case P::kActionInfo: case P::kActionUpgrade: case P::kActionFinishNow: case P::kActionProduction:
    case P::kActionUnitUpgrade: case P::kActionBuyWorkSlot: case P::kActionPaidClan: case P::kActionClanTimed:
    case P::kActionClanWindow: case P::kActionFlow: case P::kActionStartWork: case P::kActionRepair:
    case P::kActionCommanderSlots: case P::kActionPlaceObjects: case P::kActionBoost: case P::kActionBoostAll:
    case P::kActionKind17Window: case P::kActionItemSlots: case P::kActionTimedBoost: case P::kActionFlowDay:
    case P::kActionClanCooldown: case P::kActionShowcase:
      return true;
    default:
      return false;
  }
}

// The buttons inside a window the tour leaves alone, by a word of their
// name, so that it leaves the player's base, wallet, army and clan as it
// found them and the game running:
constexpr std::string_view kUntouchedWords[] = {
    // they spend: a purchase, an upgrade, premium, a time skip, a paid refresh
    "Buy", "Purchase", "Pay", "Upgrade", "Finish", "Boost", "Premium", "Skip", "Cost", "Refresh", "Donate",
    "Train", "Rearm",
    // a unit given to a clan member's request
    "UnitSlot",
    // they take what the player would take himself: a reward, the gifts, a harvest
    "Claim", "Receive", "Collect",
    // they sell or delete something, or leave, join or disband a clan
    "Sell", "Delete", "Remove", "Leave", "Join", "Disband", "Kick",
    // they sign the clan up for an event or take it out again
    "BoardSignUp", "BoardWithdraw",
    // they start a battle, a match, a run or the tutorial
    "Attack", "Battle", "Fight", "Start", "Play", "Match", "Rematch", "Tutorial",
    // they post a message for others to read
    "Send", "Invite",
    // they put a unit in the line-up the server keeps for the lobby (its
    // battle step picks its own), or befriend a player
    "Add",
    // they restart the game or change whose game it is: a language, a
    // log-in, an account made or linked
    "Restart", "Revert", "Language", "Login", "Logout", "Reset", "Submit", "Provider", "Connect",
};

bool LeftUntouched(const std::string& name) {
  return std::any_of(std::begin(kUntouchedWords), std::end(kUntouchedWords),
                     [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

// The window's first shown, enabled button of that name (`last`: its last,
// where a list's later rows are the ones meant); "Cell/Name": the first
// under an object named Cell (a list's rows and the window's own counters
// may share a button's name).
// (`T`: a control of any kind a finger presses, a toggle's too).
template <class T = game::Button2D>
T* ButtonNamed(const game::Screen2DHandler& window, std::string_view path, bool last = false) {
  const size_t slash = path.find('/');
  const std::string_view under = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  T* found = nullptr;
  for (T* b : window.gameObject()->GetComponentsInChildren<T>()) {
    if (!b->gameObject()->activeInHierarchy() || !b->IsEnabled() || b->gameObject()->name() != name) continue;
    bool placed = under.empty();
    for (engine::Transform* up = b->transform()->parent(); up != nullptr && !placed; up = up->parent()) {
      placed = up->gameObject()->name() == under;
    }
    if (!placed) continue;
    found = b;
    if (!last) break;
  }
  return found;
}

// The window's first shown element of that name (a tab, a toggle), or null.
game::Element2D* ShownNamed(const game::Screen2DHandler& window, std::string_view name) {
  for (game::Element2D* e : window.gameObject()->GetComponentsInChildren<game::Element2D>()) {
    if (e->gameObject()->activeInHierarchy() && e->gameObject()->name() == name) return e;
  }
  return nullptr;
}

// The first row of the window's shown list of that name (`unselected`: the
// first the list does not mark selected), or null.
game::Element2D* RowOf(const game::Screen2DHandler& window, std::string_view name, bool unselected = false) {
  for (game::ListView2D* list : window.gameObject()->GetComponentsInChildren<game::ListView2D>()) {
    if (!list->gameObject()->activeInHierarchy() || list->gameObject()->name() != name) continue;
    const int32_t row = unselected && list->GetSelectedIndex() == 0 ? 1 : 0;
    if (list->GetItemCount() > row) return list->GetItem(row);
  }
  return nullptr;
}

// The names of the controls inside the window a deeper touch tries (its
// buttons, tabs and toggles), in the window's order: the first of each name
// (a list's rows share theirs), not its close path nor a button that
// changes what the player owns.
// The window's shown, enabled controls a finger presses, in its order.
std::vector<game::PressableElement2D*> PressableControls(const game::Screen2DHandler& window) {
  std::vector<game::PressableElement2D*> controls;
  for (game::PressableElement2D* b : window.gameObject()->GetComponentsInChildren<game::PressableElement2D>()) {
    if (!b->gameObject()->activeInHierarchy() || !b->IsEnabled()) continue;
    // A window held inside this one has buttons of its own.
    if (b->GetComponentInParent<game::Screen2DHandler>() != &window) continue;
    // A text field takes typing (its steps type into it), not a press.
    if (dynamic_cast<game::TextField2D*>(b) != nullptr) continue;
    controls.push_back(b);
  }
  return controls;
}

// A control in a scrolling view's row whose touch area the view cuts: the
// view scrolled (a list to the row) until it stands whole in view; false
// where it stood whole in view already.
bool ShowWholeInView(game::PressableElement2D& control) {
  auto* view = control.GetComponentInParent<game::ScrollView2D>();
  if (view == nullptr) return false;
  // How far the area stands out of the view: above it (> 0), below (< 0).
  const auto cut = [&] {
    const engine::Vector3 at = view->transform()->InverseTransformPoint(control.transform()->position());
    const float top = at.y - control.hitRect.y;
    const float bottom = top - control.hitRect.height;
    if (top > 0.0f) return top;
    if (bottom < -view->viewSize.y) return bottom + view->viewSize.y;
    return 0.0f;
  };
  const float out = cut();
  if (out == 0.0f) return false;
  if (auto* list = dynamic_cast<game::ListView2D*>(view); list != nullptr && list->direction == game::ListView2D::kVertical) {
    const auto& rows = list->GetItemList();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] && control.transform()->IsChildOf(rows[i]->transform())) {
        list->ScrollToItem(static_cast<int32_t>(i), false);
        return true;
      }
    }
    return false;
  }
  // A view's own drag: one way, else the other.
  view->MoveBy(0.0f, -out);
  if (std::abs(cut()) >= std::abs(out)) view->MoveBy(0.0f, 2.0f * out);
  return true;
}

// A control named as InnerButtons names it: "Name", or "Name#2" for the
// second of that name (a list's second row).
game::PressableElement2D* InnerControl(const game::Screen2DHandler& window, const std::string& entry) {
  const size_t hash = entry.rfind('#');
  const std::string name = hash == std::string::npos ? entry : entry.substr(0, hash);
  int skip = hash == std::string::npos ? 0 : std::atoi(entry.c_str() + hash + 1) - 1;
  for (game::PressableElement2D* b : PressableControls(window)) {
    if (b->gameObject()->name() == name && skip-- == 0) return b;
  }
  return nullptr;
}

// How a line names a control of InnerButtons: "Portrait", "second Portrait".
std::string ControlTitle(const std::string& entry) {
  const size_t hash = entry.rfind('#');
  return hash == std::string::npos ? entry : "second " + entry.substr(0, hash);
}

// Controls pressed once the tour's state fits what they open, not in their
// window's walk: the side menu's Clan war enters the clan war, whose
// launcher the tour first visits in the war it stages; its Rewards opens
// the reward inbox, which the tour first visits on the rewards it stages.
struct LatePress {
  std::string_view window, control;
};
constexpr LatePress kLatePresses[] = {{"game::ModeFrameWindow", "MenuD"}, {"game::ModeFrameWindow", "MenuE"}};

bool PressedLate(const game::Screen2DHandler& window, const std::string& name) {
  return std::any_of(std::begin(kLatePresses), std::end(kLatePresses), [&](const LatePress& late) {
    return late.control == name && game::WindowManager::Instance().Get(std::string(late.window)) == &window;
  });
}

std::vector<std::string> InnerButtons(const game::Screen2DHandler& window) {
  std::vector<std::string> names;
  std::map<std::string, int> seen;
  for (game::PressableElement2D* b : PressableControls(window)) {
    const std::string& name = b->gameObject()->name();
    if (IsCloseName(name) || LeftUntouched(name) || PressedLate(window, name)) continue;
    // A list's rows share their buttons' names: the first row, and the
    // second, which shows another entry than the one chosen at first.
    const int count = ++seen[name];
    if (count == 1) names.push_back(name);
    if (count == 2) names.insert(std::find(names.begin(), names.end(), name) + 1, name + "#2");
  }
  return names;
}

// Whether the window's control of that name is the tab its strip has chosen.
bool ChosenTab(const game::Screen2DHandler& window, std::string_view name) {
  for (game::TabView2D* strip : window.gameObject()->GetComponentsInChildren<game::TabView2D>()) {
    const int32_t chosen = strip->GetSelectedIndex();
    if (chosen < 0 || static_cast<size_t>(chosen) >= strip->tabs.size()) continue;
    const game::InteractiveElement2D* tab = strip->tabs[static_cast<size_t>(chosen)].Get();
    if (tab != nullptr && tab->gameObject()->name() == name) return true;
  }
  return false;
}

// The tab each strip of the window has chosen, shown or not (a room list
// closed over its rooms), by the strip's name.
std::map<std::string, std::string> ChosenTabs(const game::Screen2DHandler& window) {
  std::map<std::string, std::string> chosen;
  for (game::TabView2D* strip : window.gameObject()->GetComponentsInChildren<game::TabView2D>(true)) {
    const int32_t at = strip->GetSelectedIndex();
    if (at < 0 || static_cast<size_t>(at) >= strip->tabs.size()) continue;
    if (const game::InteractiveElement2D* tab = strip->tabs[static_cast<size_t>(at)].Get()) {
      chosen.emplace(strip->gameObject()->name(), tab->gameObject()->name());
    }
  }
  return chosen;
}

// How a line names a window: "the Options window" for OptionsWindow.
std::string WindowTitle(const std::string& key) {
  std::string name = ShortName(key);
  constexpr std::string_view kSuffix = "Window";
  if (name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    name.resize(name.size() - kSuffix.size());
  }
  return "the " + name + " window";
}

// A request a timer sends whatever the player presses: the HUD's poll of
// its badges (and the notice its reply asks for), the main scene's poll of
// the latest notice, the session's keepalive, an open chat's fetch of its
// newer messages.
bool TimedRequest(int32_t command, int32_t kind, std::string_view address) {
  if (command != 0) {
    return command == game::BuffStatusRequest::kCommand || command == game::InboxCountsRequest::kCommand ||
           command == game::HudNoticeRequest::kCommand || command == game::NoticeLatestIdRequest::kCommand;
  }
  const auto endsWith = [address](std::string_view path) {
    return address.size() >= path.size() && address.substr(address.size() - path.size()) == path;
  };
  if (kind == game::ServerCallParams::kRequestKind) return endsWith(game::ServerConfig::kKeepalivePath);
  if (kind != game::ChatModel::kRequestKind) return false;
  using game::ChatPath;
  for (const ChatPath fetch : {ChatPath::FetchChannel, ChatPath::FetchClan, ChatPath::FetchBoardA, ChatPath::FetchBoardB,
                               ChatPath::FetchSecondChannel}) {
    if (endsWith(game::ServerConfig::GetChatPath(fetch))) return true;
  }
  return false;
}

}  // namespace

class MainJob::Tour {
 public:
  explicit Tour(MainJob& job) : job_(job), windows_(game::WindowManager::Instance()) {
    game::NetworkManager::SetQueueWatcher([this](int32_t command, int32_t kind, std::string_view address) {
      if (!TimedRequest(command, kind, address)) ++ownRequests_;
    });
  }
  ~Tour() { game::NetworkManager::SetQueueWatcher(nullptr); }
  Tour(const Tour&) = delete;
  Tour& operator=(const Tour&) = delete;
  bool Run();

 private:
  // A touch on the way to a window: true when the finger pressed its element.
  using Touch = std::function<bool()>;
  // The touches from the home screen to a window.
  using Way = std::vector<Touch>;
  // Window levels a deeper touch goes below the home screen's touch.
  static constexpr int kDeepest = 3;

  // The replies a touch asked for, and the frames a window takes to open.
  void AwaitReplies();
  // Whatever opened over `base` is closed, once its replies are in, so the
  // next touch is made on the same screen; a visit that restarted the game
  // (a server error's notice does) waits for the home base again. False
  // when it did not stand again.
  // `awaited`: the replies are in already (AwaitReplies ran last).
  bool Settle(const std::set<std::string>& base, std::string& note, bool awaited = false);
  // The HUD's info panels a touch showed close on a tap, as a player
  // closes them: left open they stand over the HUD's buttons.
  void CloseHudPanels();
  // The reward scene behind the reward scene window, on a line.
  void ReportRewardScene();
  // An open window checked, pictured and closed by its own close path; one
  // a touch opened (`way` leads to it) has its own buttons touched after.
  // A second visit of a window (another mode of it) is not counted again;
  // what it shows still is.
  // `ownClose`, where a window closes by more than a button: it closes the
  // window and says how.
  bool Visit(const std::string& key, game::Screen2DHandler* window, const std::string& how,
             const std::set<std::string>& base, const Way* way, int depth, bool counted = true,
             const std::function<std::string()>& ownClose = {});
  // A touch: every registered window it opened that the tour has not seen
  // is visited, named after the touch (`how`), and what it left open is
  // closed. A touch that opened none has its effect on a line (the
  // requests it sent, the windows it opened again or closed, what changed
  // in the window it was made in), or a failure line where it had none.
  // `way` leads to the screen it is made on; `through` is a window the
  // touch passes through on its way (the action bar).
  bool TouchAndVisit(const Way& way, const Touch& touch, const std::string& how, int depth,
                     const std::string& through = {});
  // The window's own buttons, each on the window reopened by its way where
  // the touch before closed it.
  // `names`: only those (the ones a window opened again shows that its
  // first visit did not press).
  bool TouchInside(const std::string& key, const Way& way, int depth, std::vector<std::string> names = {});
  // Whether the control of the window is an opener of the table for a
  // window not visited yet.
  bool OpensUnvisited(const std::string& parent, const std::string& control) const;
  // The on or off of the window's shown toggles, by name.
  static std::map<std::string, bool> ToggleStates(const game::Screen2DHandler* window);
  // The toggles a press inside the window turned put back as they were
  // before it, each by a press, so the tour leaves the player's choices
  // (a setting, a filter, an input mode) as it found them.
  void PutTogglesBack(const std::string& key, const std::map<std::string, bool>& before);
  // A garrison slot's press sends its unit back to the army, and the slots
  // after it move up: the unit of the slot named (GarrisonedUnit, 0 for
  // another control) is put back by its row's Add, so the slot the next
  // press is for shows its unit again and the garrison stays as found.
  int32_t GarrisonedUnit(const std::string& key, const std::string& control) const;
  void PutGarrisonedUnitBack(const std::string& key, int32_t unit);
  // A confirmation that confirms a choice in its window (the avatar
  // picker's Confirm) has the choice made first, as a player makes it: an
  // owned avatar other than the current one chosen by its row's Check. The
  // avatar chosen, 0 for none.
  int32_t ChooseBeforeConfirm(game::Screen2DHandler& window, const game::PressableElement2D& control);
  // The window the game opened over the one of `key` as it opened (its
  // opener's `coveredBy`), closed by its close button as the player
  // closes it before touching what lies under it.
  void Uncover(const std::string& key);
  // The window opened again from the home screen by its way; false when it
  // did not open.
  bool Reopen(const std::string& key, const Way& way);
  void HomeScreenTouches();
  // Every building's action bar, or only those of the buildings of `ids`;
  // a code is touched on the first building that offers it.
  void ActionBarTouches(const std::set<int32_t>* ids = nullptr);
  // A tap on the ground where the building stands; false without one.
  bool TapGround(game::Building* building);
  // A visit to a clan member's base, as the clan window's member visit
  // makes it, then the way home, which lays the own base out again from
  // what the server holds; true once the home base stands again.
  bool VisitAndComeHome();
  // The visited base's action bar: its codes written out, its home button
  // touched (false when no bar or no such button stands).
  bool TouchVisitHomeButton(std::string& codes);
  // The visited base's bar's home button, its codes written out; null when
  // no bar or no such button stands.
  engine::GameObject* VisitHomeButton(std::string& codes);
  // On the visited base: the HUD's card of the visited player, and its
  // profile through the card's Profile button.
  void VisitedPlayerProfile();
  // The windows whose openers only a building the server added offers, or
  // a building at work: the buildings and a work staged on the local
  // server, the base laid out again by the way home from a visit, their
  // action bars touched; then the buildings and the work taken away and the
  // base laid out again as it was. False when the home base did not stand
  // again.
  bool HomeAgainTouches();
  // The map label through the layout editor's line of walls: the editor
  // opened by its way, the slot's edit begun (the walls of `walls`, which
  // the edited slot leaves out, stand in storage), a wall held out of
  // storage by a finger and dropped, which holds the next one in line; the
  // label visited, then the editor closed by its Close, which puts the
  // base back. False when the home base did not stand again.
  bool WallLineTouches(const std::vector<int32_t>& walls);

  // The lobby's result window, opened by the end of a lobby battle the tour
  // plays on the local server's lobby (MainJobTourLobby.h) and closed by its
  // Home button, which leads home; the lobby put back after. False when the
  // home base did not stand again.
  bool LobbyBattle();
  // The windows whose opener is a button inside a window the tour has a
  // way to: that button touched; the rows of `war` alone (the staged war's
  // while it stands). False when the game did not stand again.
  bool OpenerTouches(TourWar war = TourWar::None);
  // One window's opener, a button inside another window (or the HUD),
  // touched; `staged` names the server state staged for it, if any.
  // `via`: the way to the parent window, where not the one the tour found.
  bool TouchOpener(const TourOpener& opener, const std::string& staged, const Way* via = nullptr);
  // The openers the demo's state hides, touched while the server presents
  // the state that shows them (TourStage), which is then put back.
  bool StagedTouches();
  // The one-time notices standing, each answered by its button; whether
  // there were any.
  bool AnswerNotices();
  // A battle's teardown (a visit's, a battle's way home) takes the battle
  // hub with the scene, and a later set-up would park a new one, unseen
  // but listed: the HUD's Campaign button makes and opens it and its close
  // puts it away, as before.
  void RestoreBattleHub();
  // The window the HUD's button opens, awaited and closed by its own close
  // button; false when the touch did not land.
  bool OpenFromHudAndClose(const std::string& button, const std::string& key);
  // The HUD's new-item marker a claim lit, cleared as the player clears
  // it: the HUD's item list opened and closed.
  void ClearItemMarker();
  // A window a reply opens, asked for by its request on a staged state;
  // false when the game did not stand again.
  bool AskOpener(const TourOpener& opener, const std::string& staged);
  // The clan war's windows: the war staged on the local server, stage by
  // stage, and their openers touched; then the war taken away again.
  bool WarTouches();
  // In the staged war, the status of a participant other than the player
  // (the war map's last) and its Squad button, which shows that
  // participant's squads. False when the game did not stand again.
  bool OtherParticipantSquad();
  // The scene after a won board battle, through the result panel's
  // Continue: the battle played on a board staged on the local server
  // (MainJobTourBoard.h), then the board taken away again.
  bool BoardBattleTouches();
  // A window left open beneath the one visited, closed by its own close
  // button as a player leaves it.
  void CloseByItsButton(const std::string& key);
  // The windows not visited yet, opened directly or by the request whose
  // reply opens them; `last`: also those whose opener's window is not open
  // yet (on the first pass they wait for it); `repliesOnly`: only those a
  // reply opens.
  bool DirectVisits(bool last, bool repliesOnly = false);
  // A window a step's flow opened before the tour, by what the flow's
  // watch saw of it (or visited, where it still stands). False when the
  // game did not stand again.
  bool FlowVisit(const std::string& key, const FlowOpening& flow);
  // The timed entry window a second time, in its other mode.
  bool TimedEntryForSlot();
  // The controls kept out of their window's walk (kLatePresses), pressed
  // now that the windows they open were visited in the state the tour
  // staged for them. False when the game did not stand again.
  bool LatePresses();
  // The clan window a second time, on a member: the chat's clan channel
  // opened on the staged clan, its request panel, the row's button of a
  // member's squad request. False when the game did not stand again.
  bool ClanWindowFromChatRequest();
  // The clan window opened again for the pages a tab or the window's own
  // step shows, each pictured and measured: in a clan (the members, the
  // join requests) or out of one (the search, the invitations). False when
  // the game did not stand again.
  bool ClanWindowPages(bool inClan);
  // The tutorial's guide dialogue, as a new log-in with the main building at
  // the second track's level shows it. False when the
  // game did not stand again.
  bool GuideStepVisit();
  bool guideTried_ = false;
  // The action bar's place-objects button on a building, in a build that
  // ships it: the item window opens and centres the camera on the building.
  void PlacementFocusTouches();

  MainJob& job_;
  game::WindowManager& windows_;
  std::vector<std::string> keys_;
  std::string scene_;
  std::set<std::string> homeScreen_;
  std::set<std::string> visited_;
  std::set<std::string> faulted_;  // the windows a visit found a placeholder in
  std::map<std::string, Way> ways_;  // how each visited window opens again
  std::map<std::string, std::string> missed_;  // why a window's opener did not open it
  // What stood before a press, to tell what it did.
  struct PressMark {
    int32_t sequence = 0;  // the transport's request count
    int64_t requests = 0;  // the requests no timer sent (ownRequests_)
    std::set<std::string> open;
    std::map<std::string, int64_t> openings;  // of the windows open, by name
    std::string settings;  // PlayerSettings()
    ViewState view;  // of the window pressed in
    std::string model;  // ModelOf the window pressed in
    size_t urls = 0;  // the addresses the application opened (a link's page)
  };
  PressMark MarkPress(const std::string& in) const;
  // What the press did: the requests it sent, the windows it opened or
  // closed, what changed in the window pressed in; empty for nothing.
  std::string PressEffect(const PressMark& mark, const std::string& in) const;
  // The presses that set off a visit to another base (the server wait
  // stands while the visit loads).
  int visits_ = 0;
  int presses_ = 0, idle_ = 0, unpressed_ = 0;  // presses without a window of their own; of them, without effect
  // Why the press being made shows nothing, where the demo state leaves it
  // nothing to do (WhyPressShowsNothing); the presses that said so.
  std::string pressShowsNothing_;
  int explained_ = 0;
  // The avatar ChooseBeforeConfirm chose for the press being made, and the
  // one the picker marked current before it.
  int32_t chosenAvatar_ = 0;
  int32_t markedAvatar_ = 0;
  // A press that failed: its line, and the press kept for the job's end.
  void FailedPress(const std::string& how, const std::string& why);
  std::vector<std::string> failedPresses_;
  int64_t ownRequests_ = 0;  // the requests queued since the tour began that no timer sent
  std::set<int32_t> barCodes_;  // the action bar's codes touched, over every pass
  std::map<std::string, std::set<std::string>> pressed_;  // the controls pressed in each window, by name
  // The windows opened directly, and those a touch opened inside one of
  // them (at any depth): a touch counts as a player's only in a window a
  // touch, a reply or a flow opened. The window the next touch is made in
  // (empty: the home screen).
  std::set<std::string> direct_;
  std::string touchedIn_;
  int opened_ = 0, clean_ = 0, onHome_ = 0, inside_ = 0, byReply_ = 0, byFlow_ = 0, underDirect_ = 0;
  bool failed_ = false;
  // Where the last Reopen stopped ("" when it opened its window), and what
  // the last opener's touch missed: a failed press says where the way broke.
  std::string reopenMiss_;
  std::string touchMiss_;
  bool picturedTransition_ = false;
};

bool MainJob::RepliesIn() {
  const game::NetworkManager& net = game::NetworkManager::Instance();
  return net.GetState() == game::NetworkManager::kStateIdle && net.commands().empty() &&
         net.genericRequests().empty() && engine::WebRequest::InFlightCount() == 0 &&
         !game::PopupManager::Instance().IsWaitIndicatorShown();
}

void MainJob::AwaitReplies() {
  WaitFor([] { return false; }, kSettleSeconds);
  WaitFor(RepliesIn, kReplySeconds);
  WaitFor([] { return false; }, kSettleSeconds);
}

void MainJob::Tour::AwaitReplies() { job_.AwaitReplies(); }

bool MainJob::Tour::Settle(const std::set<std::string>& base, std::string& note, bool awaited) {
  if (!awaited || !RepliesIn()) {
    job_.WaitFor(RepliesIn, kReplySeconds);
    job_.WaitFor([] { return false; }, kSettleSeconds);
  }
  // A press that began a visit (a chat card's Visit, its base in after the
  // wait's window went) left the player on another's base, where the home
  // screen's buttons and the base's buildings are not the player's: the
  // player comes home by the visit bar's home button first.
  if (game::MainSceneController::baseView && game::MainSceneController::visitView) {
    job_.WaitUntilHome();
    std::string codes;
    engine::GameObject* button = VisitHomeButton(codes);
    const bool touched = button != nullptr && job_.TouchElement(button);
    if (!touched) {
      if (game::MainSceneController* scene = game::SceneRefs::sceneController.Get()) scene->BeginReturnHome();
    }
    const bool back = job_.WaitUntilHome() && !game::MainSceneController::visitView;
    note += std::string(" (it began a visit, left by ") + (touched ? "the visit bar's home button" : "code") +
            (back ? "" : ", which did not bring the player home") + ")";
  }
  if (std::string left = CloseStrays(base); !left.empty()) {
    note += " (it left " + left + " open, closed by code)";
    job_.WaitFor([] { return false; }, kSettleSeconds);
  }
  if (engine::SceneManager::GetActiveScene().name == scene_) {
    CloseHudPanels();
    return true;
  }
  note += "; the game restarted";
  if (!job_.WaitForRestartedHome()) {
    failed_ = true;
    return false;
  }
  job_.DismissStandingBox();
  // What the new login opens over the base (the inbox with its gifts)
  // stands in front of the HUD.
  job_.WaitFor(RepliesIn, kReplySeconds);
  job_.WaitFor([] { return false; }, kSettleSeconds);
  if (std::string opened = CloseStrays(homeScreen_); !opened.empty()) {
    note += " (the new login opened " + opened + ", closed by code)";
    job_.WaitFor([] { return false; }, kSettleSeconds);
  }
  return true;
}

void MainJob::Tour::CloseHudPanels() {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || OpenNames() != homeScreen_) return;
  for (game::Element2D* panel : {hud->resourceInfoPanel.Get(), hud->scoreInfoPanel.Get()}) {
    if (panel != nullptr && panel->gameObject()->activeInHierarchy()) {
      job_.TouchElement(panel->gameObject());
      job_.WaitFor([] { return false; }, kSettleSeconds);
    }
  }
}

// The reward scene the state machine's reward spawned behind its window.
void MainJob::Tour::ReportRewardScene() {
  const engine::Ref<game::RewardSceneController> scene = game::RewardSceneController::Instance();
  if (!scene) {
    job_.summary_.Progress("reward scene: FAILED: the reward opened no reward scene");
    return;
  }
  size_t standing = 0;
  for (const engine::Ref<engine::GameObject>& object : scene->spawned) standing += object && object->activeInHierarchy() ? 1 : 0;
  job_.summary_.Progress("reward scene: the state machine's reward opened " + scene->gameObject()->name() +
                         ", its RewardSceneController with " + std::to_string(standing) + " of " +
                         std::to_string(scene->spawnPoints.size()) + " reward objects standing at its spawn points, " +
                         (scene->opened ? "opened" : "waiting for the swipe"));
  if (scene->opened || scene->openingStarted) return;
  // A rightward swipe across the screen's middle, as a player opens it;
  // the opening clip it starts leads on to the opening sequence.
  const float y = static_cast<float>(engine::Screen::height()) * 0.5f;
  const float from = static_cast<float>(engine::Screen::width()) * 0.3f;
  constexpr float kSwipePixels = 200.0f;
  engine::InputDriver::BeginTouch(0, {from, y});
  job_.WaveFrame();
  engine::InputDriver::MoveTouch(0, {from + kSwipePixels, y});
  job_.WaveFrame();
  engine::InputDriver::EndTouch(0);
  job_.WaveFrame();
  const bool opened = scene && scene->opened;
  constexpr double kOpeningSeconds = 3.0;
  job_.WaitFor([&scene] { return !scene || scene->openingStarted; }, kOpeningSeconds);
  const std::string key = scene ? scene->FirstTimeKey() : std::string();
  if (!opened || !scene || !scene->openingStarted) {
    job_.summary_.Progress(std::string("reward scene: FAILED: the swipe ") +
                           (opened ? "opened it, and its opening sequence did not follow the clip"
                                   : "did not open it"));
    return;
  }
  job_.summary_.Progress("reward scene: the swipe opened it; its opening clip led on to the opening sequence" +
                         (key.empty() ? std::string()
                                      : " (the opening kept as shown: " + key + " = " +
                                            std::to_string(engine::PlayerPrefs::GetInt(key)) + ")"));
}

bool MainJob::Tour::Visit(const std::string& key, game::Screen2DHandler* window, const std::string& how,
                          const std::set<std::string>& base, const Way* way, int depth, bool counted,
                          const std::function<std::string()>& ownClose) {
  visited_.insert(key);
  engine::Ref<game::Screen2DHandler> held(window);
  opened_ += counted ? 1 : 0;
  // A popup pops in: the first one is pictured half way in as well, the
  // window's own picture is taken once it stands.
  if (ScreenTransitionRunning() && !picturedTransition_) {
    picturedTransition_ = true;
    job_.WaitFor([] { return ScreenTransitionShare() >= 0.5f; }, kTransitionSeconds);
    if (ScreenTransitionRunning()) job_.Screenshot(ShortName(key) + "-opening");
  }
  job_.WaitFor([&held] { return !held || !ScreenTransitionRunning(); }, kTransitionSeconds);
  // While a reply is out the wait indicator stands over the window with its
  // dim: the player reads the window once it goes, and so is it measured
  // (behind a late server a visit met it, and its dimmed texts counted).
  job_.WaitFor([&held] { return !held || !game::PopupManager::Instance().IsWaitIndicatorShown(); }, kReplySeconds);
  if (!held) return !failed_;
  // The layout editor's slot page shows once its camera has zoomed in; a
  // player sees that page, not the empty frame of the reply's first frame.
  if (auto* editor = dynamic_cast<game::BaseLayoutWindow*>(held.Get()); editor != nullptr) {
    const engine::Ref<game::BaseLayoutWindow> shown(editor);
    job_.WaitFor([&shown] { return !shown || (shown->content && shown->content->IsVisible()); }, kLockSeconds);
    if (!held) return !failed_;
  }
  // What the game opened over it as it opened (an ended board's results)
  // the player reads and closes first, and reads this window after it: the
  // picture and the measure are of this window, not of the one over it.
  Uncover(key);
  if (!held) return !failed_;
  const std::string fault = PlaceholderIn(*held);
  const std::string contents = Contents(*held);
  job_.Screenshot(ShortName(key));
  if (dynamic_cast<game::SceneStateWindow*>(held.Get()) != nullptr) ReportRewardScene();
  Legibility legible = MeasureLegibility(held.Get());
  const std::string passage = ExcusePassageCover(legible);
  const LegibilityTally untallied = CurrentLegibilityTally();
  TallyLegibility(ShortName(key), legible);
  std::string closedBy = "closed by code";
  // A box its opening put in front of it (a reply's notice) stands over
  // its close button: the player answers the box first.
  if (held->gameObject()->name().find("MessageBox") == std::string::npos) job_.DismissStandingBox(WindowTitle(key));
  Uncover(key);
  game::Button2D* close = CloseButtonOf(*held);
  const TourOpener* opener = TourOpenerFor(key);
  const bool ownCancel = opener != nullptr && !opener->closeBy.empty();
  if (ownCancel) close = ButtonNamed(*held, opener->closeBy);
  if (ownClose) {
    closedBy = ownClose();
  } else if (close != nullptr) {
    const std::string button = close->gameObject()->name();  // the window may be gone after the touch
    job_.TouchElement(close->gameObject());
    job_.WaitFor([&held] { return !held || !held->IsOpen(); }, kCloseSeconds);
    if (!held || !held->IsOpen()) closedBy = "closed by its " + button + " button";
  }
  if (held && held->IsOpen()) held->Close();
  job_.WaitFor([&held] { return !held || !held->IsOpen(); }, kSettleSeconds);
  const bool home = Settle(base, closedBy);
  // Measured under a box whose button then restarted the game: the counts
  // were the box's, and the window is measured again on its next visit.
  constexpr size_t kLaterWindows = 9;
  if (legible.counts[kLaterWindows] > 0 && closedBy.find("; the game restarted") != std::string::npos) {
    RestoreLegibilityTally(untallied);
    closedBy += " (measured under the box, not counted)";
  }
  // A window is clean when none of its visits showed a placeholder.
  if (counted) {
    clean_ += fault.empty() ? 1 : 0;
  } else if (!fault.empty() && faulted_.count(key) == 0) {
    --clean_;
  }
  if (!fault.empty()) faulted_.insert(key);
  job_.summary_.Progress("tour: " + ShortName(key) + ": " + how + "; " + contents + "; " + closedBy + "; " +
                         (fault.empty() ? "ok" : fault) + "; " + legible.Line() +
                         (passage.empty() ? "" : " (" + passage + ")"));
  // A window its own cancel closed is not opened again for its other
  // buttons: the opening would make again what the cancel took back.
  if (!home || way == nullptr || depth >= kDeepest || ownCancel) return home;
  return TouchInside(key, *way, depth + 1);
}

bool MainJob::Tour::TouchAndVisit(const Way& way, const Touch& touch, const std::string& how, int depth,
                                  const std::string& through) {
  // A touch on the home screen is made on the home screen alone (a window
  // a late reply opened would take the finger).
  if (way.empty() && OpenNames() != homeScreen_) {
    std::string note;
    if (!Settle(homeScreen_, note)) return false;
  }
  // The server's wait indicator takes every touch while it stands, and a
  // reply still out may change the screen: a player's finger waits for both.
  job_.WaitFor(RepliesIn, kReplySeconds);
  const std::set<std::string> base = way.empty() ? homeScreen_ : OpenNames();
  const std::set<std::string> before = OpenKeys(keys_);
  // The window the press is made in: the one the touch before opened, the
  // bar it passes through, else the HUD.
  const std::string pressedIn = !way.empty() && !touchedIn_.empty() ? touchedIn_
                                : !through.empty()                  ? through
                                                                    : game::WindowManager::WindowKey<game::MainHudWindow>();
  const PressMark mark = MarkPress(pressedIn);
  pressShowsNothing_.clear();
  if (!touch()) {
    // Whatever stood in the way (a window a late reply opened) goes.
    std::string note;
    return Settle(base, note);
  }
  AwaitReplies();
  if (game::ServerWaitWindow* wait = windows_.Get<game::ServerWaitWindow>(); wait != nullptr && wait->IsOpen()) ++visits_;
  const std::string effect = PressEffect(mark, pressedIn);
  Way next = way;
  next.push_back(touch);
  std::string again;
  std::vector<std::string> fresh;
  // A window opened again in another state (another tab, another mode)
  // may show controls the first visit did not: those are pressed too.
  std::vector<std::pair<std::string, std::vector<std::string>>> unpressed;
  for (const std::string& key : keys_) {
    if (before.count(key) > 0 || key == through) continue;
    game::Screen2DHandler* w = windows_.Get(key);
    if (w == nullptr || !w->IsOpen()) continue;
    if (visited_.count(key) > 0) {
      again += (again.empty() ? "" : ", ") + ShortName(key);
      const engine::Ref<game::Screen2DHandler> held(w);
      job_.WaitFor([] { return false; }, kControlLockSeconds);
      if (!held || !held->IsOpen()) continue;
      std::vector<std::string> names;
      for (const std::string& name : InnerButtons(*held)) {
        if (pressed_[key].count(name) == 0) names.push_back(name);
      }
      const TourOpener* opener = TourOpenerFor(key);
      if (!names.empty() && depth < kDeepest && (opener == nullptr || opener->closeBy.empty())) {
        unpressed.emplace_back(key, std::move(names));
      }
    } else {
      fresh.push_back(key);
    }
  }
  for (const std::string& key : fresh) {
    // The touches inside the one visited before may have closed it.
    game::Screen2DHandler* w = windows_.Get(key);
    if ((w == nullptr || !w->IsOpen()) && !Reopen(key, next)) {
      if (failed_) return false;
      continue;
    }
    std::string opening = "opened by " + how;
    if (!way.empty() && direct_.count(touchedIn_) > 0) {
      // Not a player's way in: the window the touch was made in was opened directly.
      direct_.insert(key);
      ++underDirect_;
      opening += " (inside a window opened directly)";
    } else {
      ++(way.empty() ? onHome_ : inside_);
    }
    ways_[key] = next;
    const std::string in = touchedIn_;
    if (!Visit(key, windows_.Get(key), opening, base, &next, depth)) return false;
    touchedIn_ = in;
  }
  std::string note;
  const bool home = Settle(base, note, fresh.empty());
  // A window it opened has its own line.
  if (!fresh.empty()) return home;
  ++presses_;
  if (!again.empty()) {
    job_.summary_.Progress("tour: " + how + " opened " + again + " again" + (effect.empty() ? "" : "; " + effect) + note);
    const std::string in = touchedIn_;
    for (const auto& [key, names] : unpressed) {
      if (home && !TouchInside(key, next, depth + 1, names)) return false;
    }
    touchedIn_ = in;
  } else if (!effect.empty()) {
    job_.summary_.Progress("tour: " + how + ": " + effect + note);
  } else if (!pressShowsNothing_.empty()) {
    ++explained_;
    job_.summary_.Progress("tour: " + how + ": nothing to show, as for a player: " + pressShowsNothing_ + note);
  } else {
    ++idle_;
    FailedPress(how, "in " + WindowTitle(pressedIn) +
                         ": it sent no request, opened or closed no window and changed nothing the window shows" + note);
  }
  return home;
}

void MainJob::Tour::FailedPress(const std::string& how, const std::string& why) {
  // The network error box (a reply that did not read) takes every touch
  // until its tap starts the game over: the press is no fault of the window.
  const int32_t net = game::NetworkManager::Instance().GetState();
  if (net == game::NetworkManager::kStateErrorBox || net == game::NetworkManager::kStateTimeoutBox) {
    job_.summary_.Progress("tour: " + how + ": the network error box stood over it, not pressed");
    return;
  }
  std::string scene;
  if (how.rfind("the HUD's ", 0) == 0) {
    // The scene's view flags decide what a HUD press may show.
    const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    scene = std::string(" (scene: base ") + (game::MainSceneController::baseView ? "1" : "0") + " visit " +
            (game::MainSceneController::visitView ? "1" : "0") + " own battle " +
            (game::MainSceneController::ownBaseBattle ? "1" : "0") + " battle layout " +
            (game::MainSceneController::IsBattleLayout ? "1" : "0") + ", input ready " +
            (game::MainHudWindow::hudInputReady ? "1" : "0") + ", score panel " +
            (hud != nullptr && hud->scoreInfoPanel && hud->scoreInfoPanel->IsVisible() ? "shown" : "hidden") + ")";
  }
  job_.summary_.Progress("tour: FAILED press: " + how + (why.rfind("in ", 0) == 0 ? " " : ": ") + why + scene);
  failedPresses_.push_back(how);
}

MainJob::Tour::PressMark MainJob::Tour::MarkPress(const std::string& in) const {
  PressMark mark{game::NetworkManager::Instance().sequenceCounter(), ownRequests_, OpenNames(), Openings(), PlayerSettings(), {}, {},
                 engine::Application::OpenedUrls().size()};
  if (game::Screen2DHandler* w = windows_.Get(in); w != nullptr && w->IsOpen()) {
    mark.view = ViewOf(*w);
    mark.model = ModelOf(*w);
  }
  return mark;
}

std::string MainJob::Tour::PressEffect(const PressMark& mark, const std::string& in) const {
  std::string effect;
  const auto add = [&effect](const std::string& what) { effect += (effect.empty() ? "" : "; ") + what; };
  const int32_t sequence = game::NetworkManager::Instance().sequenceCounter();
  if (const int64_t sent = ownRequests_ - mark.requests; sent > 0) {
    add("sent " + std::to_string(sent) + (sent == 1 ? " request" : " requests"));
  } else if (sequence < mark.sequence) {
    add("the transport started over");
  }
  const std::set<std::string> open = OpenNames();
  std::string opened, closed;
  for (const std::string& name : open) {
    if (mark.open.count(name) == 0) opened += (opened.empty() ? "" : ", ") + name;
  }
  for (const std::string& name : mark.open) {
    if (open.count(name) == 0) closed += (closed.empty() ? "" : ", ") + name;
  }
  if (!opened.empty()) add("opened " + opened);
  if (!closed.empty()) add("closed " + closed);
  std::string again;
  for (const auto& [name, count] : Openings()) {
    const auto before = mark.openings.find(name);
    if (before != mark.openings.end() && count > before->second) again += (again.empty() ? "" : ", ") + name;
  }
  if (!again.empty()) add("closed " + again + " and opened it again");
  if (PlayerSettings() != mark.settings) add("changed the player's settings");
  // A link hands its page to the system's browser.
  const std::vector<std::string>& urls = engine::Application::OpenedUrls();
  for (size_t at = mark.urls; at < urls.size(); ++at) add("opened the page " + engine::Application::LoggableUrl(urls[at]));
  if (game::Screen2DHandler* w = windows_.Get(in); w != nullptr && w->IsOpen() && !mark.view.empty()) {
    if (const std::string changed = ViewChange(mark.view, ViewOf(*w)); !changed.empty()) add("its view: " + changed);
    if (const std::string model = ModelOf(*w); model != mark.model) add("its model: " + mark.model + " -> " + model);
  }
  return effect;
}

bool MainJob::Tour::Reopen(const std::string& key, const Way& way) {
  std::string note;
  reopenMiss_.clear();
  if (!Settle(homeScreen_, note)) {
    reopenMiss_ = "the home screen did not stand again" + note;
    return false;
  }
  for (size_t at = 0; at < way.size(); ++at) {
    touchMiss_.clear();
    if (!way[at]()) {
      reopenMiss_ = "touch " + std::to_string(at + 1) + " of its way pressed nothing" +
                    (touchMiss_.empty() ? std::string() : " (" + touchMiss_ + ")") + note;
      return false;
    }
    AwaitReplies();
  }
  game::Screen2DHandler* w = windows_.Get(key);
  if (w != nullptr && w->IsOpen()) return true;
  reopenMiss_ = "its way's " + std::to_string(way.size()) + " touches pressed, and it stood closed (replies " +
                (RepliesIn() ? "in" : "still out") + ", " +
                (game::PopupManager::Instance().GetMessageBox() != nullptr ? "a message box standing" : "no box") +
                ")" + note;
  return false;
}

bool MainJob::Tour::TouchInside(const std::string& key, const Way& way, int depth,
                                std::vector<std::string> names) {
  if (Reopen(key, way) && names.empty()) {
    job_.WaitFor([] { return false; }, kControlLockSeconds);
    if (game::Screen2DHandler* w = windows_.Get(key); w != nullptr && w->IsOpen()) names = InnerButtons(*w);
  }
  // Controls a press shows (another page, a panel) are pressed next, while
  // that page stands; a window has at most this many.
  constexpr size_t kMostControls = 80;
  std::map<std::string, std::string> chosenAtFirst;
  if (game::Screen2DHandler* w = windows_.Get(key); w != nullptr && w->IsOpen()) chosenAtFirst = ChosenTabs(*w);
  // The presses in this window that show a control another press revealed
  // (a room list's rooms): a press between may have hidden it again, and
  // the window opened again by its way shows its first page.
  std::map<std::string, Way> revealedBy;
  // A strip a press revealed keeps the tab its presses chose (the chat's
  // room): the one the tour found is chosen again, as the player had it;
  // `shownAtFirst`: the window's first strips too (the chat's channel).
  // False when the game did not stand again.
  const auto chooseFirstTabs = [&](bool shownAtFirst) -> bool {
    for (const auto& [strip, tab] : chosenAtFirst) {
      const auto chain = revealedBy.find(tab);
      if (chain == revealedBy.end() && !shownAtFirst) continue;
      Way back = way;
      if (chain != revealedBy.end()) back.insert(back.end(), chain->second.begin(), chain->second.end());
      if (!Reopen(key, back)) {
        if (failed_) return false;
        continue;
      }
      game::Screen2DHandler* w = windows_.Get(key);
      if (w == nullptr || !w->IsOpen() || ChosenTab(*w, tab)) continue;
      game::PressableElement2D* control = InnerControl(*w, tab);
      if (control != nullptr && job_.TouchElement(control->gameObject())) {
        AwaitReplies();
        job_.summary_.Progress("tour: " + WindowTitle(key) + "'s " + ControlTitle(tab) + " tab chosen again, as the tour found it");
      }
    }
    return true;
  };
  for (size_t at = 0; at < names.size(); ++at) {
    const std::string name = names[at];
    pressed_[key].insert(name);
    if (failed_) return false;
    Way local = way;
    if (const auto chain = revealedBy.find(name); chain != revealedBy.end()) {
      local.insert(local.end(), chain->second.begin(), chain->second.end());
    }
    // A reply a press before asked for may still change the window (a
    // list refilled, a page put away, the window closed): the window is
    // judged once it stands.
    job_.WaitFor(RepliesIn, kReplySeconds);
    game::Screen2DHandler* w = windows_.Get(key);
    if ((w == nullptr || !w->IsOpen()) && !Reopen(key, local)) {
      if (failed_) return false;
      // The presses that revealed it no longer do (the row they chose went):
      // the window by its own way, whose line says the control did not show.
      if (local.size() > way.size() && !Reopen(key, way) && failed_) return false;
      local = way;
    }
    if (w = windows_.Get(key); w == nullptr || !w->IsOpen()) {
      if (failed_) return false;
      job_.summary_.Progress("tour: " + WindowTitle(key) + " did not open again for its " + name + " button" +
                             (reopenMiss_.empty() ? std::string() : " (" + reopenMiss_ + ")"));
      // A press before may have set off what takes a moment (a visit's
      // way out and home): the next control opens it anew.
      continue;
    }
    // A press before may have turned the window to another page: the
    // window opened again by its way shows the control as at first.
    if (w = windows_.Get(key); w != nullptr && w->IsOpen() && InnerControl(*w, name) == nullptr) {
      job_.WaitFor([&] { return (w = windows_.Get(key)) == nullptr || !w->IsOpen() || InnerControl(*w, name) != nullptr; },
                   kControlLockSeconds);
      if (w != nullptr && w->IsOpen() && InnerControl(*w, name) == nullptr) {
        if (!Reopen(key, local) && failed_) return false;
        job_.WaitFor([] { return false; }, kControlLockSeconds);
      }
      // A tab chosen by a press before (the chat's room, which the window
      // keeps as it opens again) hides what the first tab showed.
      if ((w = windows_.Get(key)) != nullptr && w->IsOpen() && InnerControl(*w, name) == nullptr) {
        if (!chooseFirstTabs(true)) return false;
        job_.WaitFor([] { return false; }, kControlLockSeconds);
      }
    }
    // Whether the control still showed, and whether the finger landed on
    // it, at the press itself (the touch runs again on the ways through it).
    auto found = std::make_shared<bool>(false);
    auto landed = std::make_shared<bool>(false);
    // A control with no press of its own (a tile's look, which only shows
    // it locked): what lies over it takes the finger, as it does a player's.
    auto look = std::make_shared<bool>(false);
    auto first = std::make_shared<bool>(true);
    const Touch touch = [this, key, name, found, landed, first, look] {
      Uncover(key);
      game::Screen2DHandler* window = windows_.Get(key);
      game::PressableElement2D* button = nullptr;
      // A press before may have locked the window's controls for a moment;
      // a reply still out may change them (the ways to the window run this
      // touch again, their replies just asked for).
      job_.WaitFor(RepliesIn, kReplySeconds);
      job_.WaitFor(
          [&] {
            window = windows_.Get(key);
            button = window != nullptr && window->IsOpen() ? InnerControl(*window, name) : nullptr;
            return button != nullptr || window == nullptr || !window->IsOpen();
          },
          kControlLockSeconds);
      // A row the list shows only in part (the chat's oldest, its name under
      // the channel tabs) is dragged into view first, as a player drags it:
      // on the ways through this press too, where a reply moved the list.
      if (button != nullptr && ShowWholeInView(*button)) {
        job_.WaitFor([] { return false; }, kControlLockSeconds);
        window = windows_.Get(key);
        button = window != nullptr && window->IsOpen() ? InnerControl(*window, name) : nullptr;
      }
      if (button != nullptr && *first) chosenAvatar_ = ChooseBeforeConfirm(*window, *button);
      // Asked before the touch, which may take the control away.
      const bool noPress = button != nullptr && !button->HasListeners(game::UiEventKind::Click);
      const std::string why = button != nullptr ? WhyPressShowsNothing(*window, *button) : std::string();
      const bool pressed = button != nullptr && job_.TouchElement(button->gameObject());
      if (*first) {
        *first = false;
        pressShowsNothing_ = why;
        *found = button != nullptr;
        *landed = pressed;
        *look = noPress;
      }
      return pressed;
    };
    touchedIn_ = key;
    const std::map<std::string, bool> toggles = ToggleStates(windows_.Get(key));
    const std::string how = WindowTitle(key) + "'s " + ControlTitle(name) + " button";
    // The tab a strip shows already changes nothing when pressed again.
    // (The waits above may have seen the window go: the touch says so.)
    if (const game::Screen2DHandler* now = windows_.Get(key); now != nullptr && ChosenTab(*now, name)) {
      job_.summary_.Progress("tour: " + how + ": the tab shown already, not pressed");
      continue;
    }
    // The way recorded for what the press opens is the window's own: the
    // presses that revealed the control stand only for finding it again
    // (opened again through them, a visit's server wait would visit).
    const int32_t garrisoned = GarrisonedUnit(key, name);
    const int32_t avatarBefore = game::PlayerData::avatarId;
    chosenAvatar_ = 0;
    if (!TouchAndVisit(way, touch, how, depth)) return false;
    if (chosenAvatar_ != 0) {
      const int32_t chosen = chosenAvatar_;
      if (avatarBefore == 0 || markedAvatar_ != avatarBefore) {
        FailedPress(how, "the picker marked avatar " + std::to_string(markedAvatar_) + " current, the player's is " +
                             std::to_string(avatarBefore));
      } else if (job_.WaitFor([chosen] { return game::PlayerData::avatarId == chosen; }, kReplySeconds)) {
        job_.summary_.Progress("tour: " + how + ": avatar " + std::to_string(chosen) +
                               ", chosen by its row's Check, is the player's avatar now (was " +
                               std::to_string(avatarBefore) + ", the one the picker marked current)");
      } else {
        FailedPress(how, "avatar " + std::to_string(chosen) + " was chosen, and the player's avatar stayed " +
                             std::to_string(game::PlayerData::avatarId));
      }
    }
    // A press that set off a visit leaves the home scene; the rows the
    // presses before revealed are found again by their presses once home
    // (a card a row's press shows), else by the window's own way.
    // A panel a press before left open (a picker over the form) stands over
    // the control: the window opened again by its way shows it uncovered.
    if (*found && !*landed && Reopen(key, local)) {
      *first = true;
      if (!TouchAndVisit(way, touch, how, depth)) return false;
    }
    if (!*landed && *found && *look) {
      job_.summary_.Progress("tour: " + how + ": a look with no press of its own; the control over it took the finger");
    } else if (!*landed) {
      ++unpressed_;
      FailedPress(how, *found ? "the finger did not land on it" : "it no longer showed when its turn came");
    }
    PutTogglesBack(key, toggles);
    if (*landed) PutGarrisonedUnitBack(key, garrisoned);
    if (game::Screen2DHandler* now = windows_.Get(key); now != nullptr && now->IsOpen()) {
      size_t next = at + 1;
      // What stands on a panel that shows once and holds the window's
      // other presses (a page's guide, a first visit's intro) is pressed
      // before them, while it shows.
      std::vector<std::string> revealed = InnerButtons(*now);
      std::stable_partition(revealed.begin(), revealed.end(), [&](const std::string& shown) {
        const game::PressableElement2D* control = InnerControl(*now, shown);
        return control != nullptr && PressedFirst(*now, *control);
      });
      for (const std::string& shown : revealed) {
        if (names.size() >= kMostControls) break;
        if (pressed_[key].count(shown) > 0 || std::find(names.begin(), names.end(), shown) != names.end()) continue;
        // An opener of the table reaches its window by its own way, which
        // shows the control first; this window's way does not.
        if (OpensUnvisited(key, shown)) continue;
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(next++), shown);
        Way reveal(local.begin() + static_cast<std::ptrdiff_t>(way.size()), local.end());
        reveal.push_back(touch);
        revealedBy[shown] = std::move(reveal);
      }
    }
  }
  if (!chooseFirstTabs(false)) return false;
  std::string note;
  return Settle(homeScreen_, note);
}

bool MainJob::Tour::OpensUnvisited(const std::string& parent, const std::string& control) const {
  for (const TourOpener* o = TourOpenersBegin(); o != TourOpenersEnd(); ++o) {
    const std::string_view button = o->button.substr(o->button.find('/') + 1);
    if (o->parent == parent && button == control && visited_.count(std::string(o->key)) == 0) return true;
  }
  return false;
}

std::map<std::string, bool> MainJob::Tour::ToggleStates(const game::Screen2DHandler* window) {
  std::map<std::string, bool> states;
  if (window == nullptr || !window->IsOpen()) return states;
  for (game::Toggle2D* t : window->gameObject()->GetComponentsInChildren<game::Toggle2D>()) {
    if (t->gameObject()->activeInHierarchy() && dynamic_cast<game::TextField2D*>(t) == nullptr) {
      states.emplace(t->gameObject()->name(), t->IsOn());
    }
  }
  return states;
}

void MainJob::Tour::PutTogglesBack(const std::string& key, const std::map<std::string, bool>& before) {
  // First the ones that were on (a group's choice, which turns the others
  // off with it), then a single one the press turned on.
  for (const bool wasOn : {true, false}) {
    game::Screen2DHandler* window = windows_.Get(key);
    if (window == nullptr || !window->IsOpen()) return;
    for (const auto& [name, on] : ToggleStates(window)) {
      const auto was = before.find(name);
      if (was == before.end() || was->second == on || was->second != wasOn) continue;
      auto* toggle = ButtonNamed<game::Toggle2D>(*window, name);
      const std::set<std::string> open = OpenNames();
      if (toggle == nullptr || !job_.TouchElement(toggle->gameObject())) continue;
      AwaitReplies();
      // What the press putting it back opened (the notice a locked choice
      // shows) would stand over the next press, and hide what that opens.
      const std::string left = CloseStrays(open);
      job_.summary_.Progress("tour: " + WindowTitle(key) + "'s " + name + " toggle put back " +
                             (wasOn ? "on" : "off") + (left.empty() ? "" : " (it left " + left + " open, closed by code)"));
      break;
    }
  }
}

int32_t MainJob::Tour::GarrisonedUnit(const std::string& key, const std::string& control) const {
  const auto* garrison = dynamic_cast<const game::GarrisonWindow*>(windows_.Get(key));
  const game::PressableElement2D* pressed = garrison != nullptr ? InnerControl(*garrison, control) : nullptr;
  for (size_t i = 0; pressed != nullptr && i < garrison->slots.size(); ++i) {
    if (garrison->slots[i].button.Get() == pressed) return game::GarrisonWindow::TagOf(*garrison->slots[i].button);
  }
  return 0;
}

int32_t MainJob::Tour::ChooseBeforeConfirm(game::Screen2DHandler& window, const game::PressableElement2D& control) {
  auto* picker = dynamic_cast<game::AvatarPickerWindow*>(&window);
  game::ListView2D* list = picker != nullptr ? picker->avatarList.Get() : nullptr;
  if (list == nullptr || &control != picker->confirmButton.Get()) return 0;
  const std::vector<int32_t>& owned = game::PlayerData::ownedAvatars;
  // The avatar the picker marks current, as the player sees it before choosing.
  markedAvatar_ = 0;
  for (const engine::Ref<game::Element2D>& row : list->GetItemList()) {
    auto* mark = row ? game::PickerList::Part<game::Element2D>(row.Get(), game::PickerList::kCurrentMark) : nullptr;
    if (mark != nullptr && mark->IsVisible()) markedAvatar_ = row->GetData<int32_t>(game::AvatarPickerWindow::kAvatarIdKey);
  }
  for (const engine::Ref<game::Element2D>& row : list->GetItemList()) {
    game::Element2D* cell = row.Get();
    if (cell == nullptr) continue;
    const int32_t id = cell->GetData<int32_t>(game::AvatarPickerWindow::kAvatarIdKey);
    if (id == game::PlayerData::avatarId || std::find(owned.begin(), owned.end(), id) == owned.end()) continue;
    auto* check = game::PickerList::Part<game::Element2D>(cell, game::PickerList::kCheck);
    if (check == nullptr || !job_.TouchElement(check->gameObject())) return 0;
    job_.WaitFor([list, cell] { return list->GetItem(list->GetSelectedIndex()) == cell; }, kControlLockSeconds);
    return list->GetItem(list->GetSelectedIndex()) == cell ? id : 0;
  }
  return 0;
}

void MainJob::Tour::PutGarrisonedUnitBack(const std::string& key, int32_t unit) {
  auto* garrison = dynamic_cast<game::GarrisonWindow*>(windows_.Get(key));
  if (unit == 0 || garrison == nullptr || !garrison->IsOpen()) return;
  for (const game::GarrisonWindow::UnitRow& row : garrison->rows) {
    game::Button2D* add = row.addButton.Get();
    if (add == nullptr || !add->gameObject()->activeInHierarchy() || game::GarrisonWindow::TagOf(*add) != unit) continue;
    if (job_.TouchElement(add->gameObject())) {
      AwaitReplies();
      job_.summary_.Progress("tour: " + WindowTitle(key) + "'s unit put back in the garrison by its row's Add button");
    }
    return;
  }
}

void MainJob::Tour::Uncover(const std::string& key) {
  const TourOpener* opener = TourOpenerFor(key);
  if (opener == nullptr || opener->coveredBy.empty()) return;
  game::Screen2DHandler* cover = windows_.Get(std::string(opener->coveredBy));
  if (cover == nullptr || !cover->IsOpen()) return;
  const engine::Ref<game::Screen2DHandler> held(cover);
  if (game::Button2D* close = CloseButtonOf(*cover)) job_.TouchElement(close->gameObject());
  job_.WaitFor([&held] { return !held || !held->IsOpen(); }, kCloseSeconds);
}

void MainJob::Tour::HomeScreenTouches() {
  // A HUD button by its name and the occurrence of that name; one a touch
  // on the HUD showed (the player card's) is touched after that one, which
  // shows it again where the touch before hid it.
  struct HudTouch {
    std::pair<std::string, int> button;
    std::optional<std::pair<std::string, int>> shownBy;
  };
  std::vector<HudTouch> queue;
  std::set<std::pair<std::string, int>> listed;
  for (const auto& button : HudButtons()) {
    listed.insert(button);
    queue.push_back({button, std::nullopt});
  }
  const auto touchHud = [this](const std::pair<std::string, int>& button) {
    game::Button2D* b = nullptr;
    job_.WaitFor([&] { return (b = HudButton(button.first, button.second)) == nullptr || b->IsEnabled(); },
                 kReplySeconds);
    return b != nullptr && job_.TouchElement(b->gameObject());
  };
  for (size_t i = 0; i < queue.size() && !failed_; ++i) {
    const HudTouch entry = queue[i];
    const auto& [name, occurrence] = entry.button;
    game::Button2D* button = HudButton(name, occurrence);
    if (button == nullptr && !entry.shownBy) continue;
    // After a restart the HUD takes its buttons back once the base stands.
    if (button != nullptr &&
        (!job_.WaitFor([&] { return (button = HudButton(name, occurrence)) == nullptr || button->IsEnabled(); },
                       kReplySeconds) ||
         button == nullptr)) {
      job_.summary_.Progress("tour: the HUD's " + name + " button stays disabled");
      continue;
    }
    const Touch touch = [this, entry, touchHud] {
      if (entry.shownBy && HudButton(entry.button.first, entry.button.second) == nullptr) {
        if (!touchHud(*entry.shownBy)) return false;
        AwaitReplies();
      }
      game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
      if (game::Button2D* b = HudButton(entry.button.first, entry.button.second); b != nullptr && hud != nullptr) {
        pressShowsNothing_ = WhyPressShowsNothing(*hud, *b);
      }
      return touchHud(entry.button);
    };
    const std::string how =
        "the HUD's " + name + " button" + (entry.shownBy ? " (shown by its " + entry.shownBy->first + " button)" : "");
    if (!TouchAndVisit({}, touch, how, 0)) return;
    if (entry.shownBy) continue;
    // The buttons this touch showed on the HUD, one level deep.
    size_t at = i + 1;
    for (const auto& shown : HudButtons()) {
      if (!listed.insert(shown).second || LeftUntouched(shown.first)) continue;
      queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(at++), {shown, entry.button});
    }
  }
}

bool MainJob::Tour::TapGround(game::Building* building) {
  const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  if (building == nullptr || camera == nullptr) return false;
  // A tap on the building still selected changes nothing, and the bar the
  // tour closed by code left it selected: the selection is let go first, as
  // a tap on free ground lets it go.
  game::MapSelectionController* selection = game::SceneRefs::selection.Get();
  if (selection != nullptr && selection->GetSelected() == building->gameObject()) selection->Select(nullptr);
  for (int attempt = 0; attempt < 2; ++attempt) {
    engine::Vector3 ground = camera->WorldToScreenPoint(building->transform()->position());
    const bool onScreen = ground.z > 0.0f && ground.x >= 0.0f && ground.y >= 0.0f &&
                          ground.x < static_cast<float>(camera->pixelWidth()) &&
                          ground.y < static_cast<float>(camera->pixelHeight());
    if (!onScreen) {
      // Out of view: the map glides to bring the building to the middle
      // first, as a player pans to it.
      const game::BattleInputController* input = game::SceneRefs::inputController.Get();
      game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
      if (mover == nullptr) return false;
      mover->FocusOnObject(building->gameObject(), true);
      job_.WaitFor([mover] { return !mover->moving; }, kSettleSeconds * 3);
      ground = camera->WorldToScreenPoint(building->transform()->position());
    }
    engine::InputDriver::BeginTouch(0, {ground.x, ground.y});
    job_.WaveFrame();
    const game::VeskerUI* ui = game::VeskerUI::Find();
    if (ui == nullptr || ui->pressedElement() == nullptr) {
      engine::InputDriver::EndTouch(0);
      return true;
    }
    // The HUD stands over the building: the finger is taken back, and the
    // map glides to bring the building to the middle, as a player pans.
    engine::InputDriver::CancelTouch(0);
    job_.WaveFrame();
    const game::BattleInputController* input = game::SceneRefs::inputController.Get();
    game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
    if (mover == nullptr) return false;
    mover->FocusOnObject(building->gameObject(), true);
    job_.WaitFor([mover] { return !mover->moving; }, kSettleSeconds * 3);
  }
  return false;
}

void MainJob::Tour::ActionBarTouches(const std::set<int32_t>* ids) {
  // The building tapped on the ground, its action bar shown for it.
  const auto tapBuilding = [this](game::Building* building) -> game::MainMenuPanel* {
    if (!TapGround(building)) return nullptr;
    game::MainMenuPanel* bar = nullptr;
    job_.WaitFor(
        [&] {
          bar = windows_.Get<game::MainMenuPanel>();
          return bar != nullptr && bar->IsOpen() && bar->Shows(building);
        },
        kSettleSeconds * 3);
    return bar != nullptr && bar->IsOpen() && bar->Shows(building) ? bar : nullptr;
  };
  // A building by its place in the base's list: a base drawn again (after
  // a reply) stands in the same order.
  const auto buildingAt = [](size_t index) -> game::Building* {
    const auto& buildings = game::BaseView::Instance().GetBuildings();
    return index < buildings.size() ? buildings[index].Get() : nullptr;
  };
  // The building tapped, then its bar's button of the action.
  const auto touchAction = [this, tapBuilding, buildingAt](size_t index, int32_t code) {
    game::MainMenuPanel* shown = tapBuilding(buildingAt(index));
    if (shown == nullptr) return false;
    // The bar takes no press while the HUD's buttons stay locked after the
    // tap that showed it: a player's finger comes after.
    job_.WaitFor([] { return game::MainHudWindow::hudInputReady; }, kLockSeconds);
    shown = windows_.Get<game::MainMenuPanel>();
    if (shown == nullptr || !shown->IsOpen()) return false;
    for (int32_t i = 0; i < shown->buttonCount; ++i) {
      const auto slot = static_cast<size_t>(i);
      if (shown->actionCodes[slot] == code && shown->slots[slot] && shown->slots[slot]->button) {
        return job_.TouchElement(shown->slots[slot]->button->gameObject());
      }
    }
    return false;
  };
  const size_t count = game::BaseView::Instance().GetBuildings().size();
  const std::string barKey = game::WindowManager::WindowKey<game::MainMenuPanel>();
  for (size_t index = 0; index < count && !failed_; ++index) {
    game::Building* building = buildingAt(index);
    if (building == nullptr || (ids != nullptr && ids->count(building->GetDataId()) == 0)) continue;
    const std::string name = "the building of type " + std::to_string(building->GetTypeId());
    game::MainMenuPanel* bar = tapBuilding(building);
    std::string note;
    if (bar == nullptr) {
      job_.summary_.Progress("tour: a tap on " + name + " opened no action bar");
      if (!Settle(homeScreen_, note)) return;
      continue;
    }
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < bar->buttonCount; ++i) {
      const int32_t code = bar->actionCodes[static_cast<size_t>(i)];
      // A code is touched on the first building that offers it.
      if (OpensAWindow(code) && barCodes_.insert(code).second) codes.push_back(code);
    }
    if (visited_.count(barKey) == 0) {
      ++onHome_;
      if (!Visit(barKey, bar, "opened by a tap on " + name, homeScreen_, nullptr, 0)) return;
    } else if (!Settle(homeScreen_, note)) {
      return;
    }
    for (const int32_t code : codes) {
      // The building tapped again for each of its buttons.
      const Touch touch = [index, code, touchAction] { return touchAction(index, code); };
      if (!TouchAndVisit({}, touch, "the action bar of " + name + " (action " + std::to_string(code) + ")", 0,
                         barKey)) {
        return;
      }
    }
  }
  // The repair of all shows on a damaged paid line only, and the demo's
  // lines stand whole: the first is marked damaged, as a defence leaves
  // it, for this touch, and whole again after.
  size_t line = count;
  for (size_t index = 0; index < count && line == count; ++index) {
    game::Building* building = buildingAt(index);
    if (building != nullptr && building->record() && building->GetKind() == game::BuildingKind::PaidLine) {
      line = index;
    }
  }
  if (failed_ || line == count) return;
  const auto damage = [buildingAt, line](bool damaged) {
    game::Building* building = buildingAt(line);
    if (building != nullptr && building->record()) building->record()->pending = damaged;
  };
  const int32_t repairAll = game::MainMenuPanel::kActionRepairAll;
  const Touch touch = [line, repairAll, damage, touchAction] {
    damage(true);
    return touchAction(line, repairAll);
  };
  const std::string name = "the paid line of type " + std::to_string(buildingAt(line)->GetTypeId()) +
                           ", marked damaged as a defence leaves it";
  TouchAndVisit({}, touch, "the action bar of " + name + " (action " + std::to_string(repairAll) + ")", 0,
                barKey);
  damage(false);
}

bool MainJob::Tour::TouchOpener(const TourOpener& o, const std::string& staged, const Way* via) {
  const std::string hudKey = game::WindowManager::WindowKey<game::MainHudWindow>();
  const std::string key(o.key), parent(o.parent);
  // The HUD stands on the home screen: no way leads to it.
  const bool onHud = parent == hudKey;
  const auto way = ways_.find(parent);
  if (!onHud && via == nullptr && way == ways_.end()) return true;
  const Way& to = onHud ? Way{} : via != nullptr ? *via : way->second;
  // On the HUD the stage's own touches open the panel the button stands in.
  const Way panel = onHud && via != nullptr ? *via : Way{};
  const std::string button(o.button), listRow(o.listRow), tab(o.tab), reveal(o.reveal);
  const std::string how = (!o.how.empty() ? std::string(o.how)
                           : (onHud ? std::string("the HUD") : WindowTitle(parent)) + "'s " +
                                 (listRow.empty() ? button.substr(button.find('/') + 1) + " button"
                                                  : "first " + std::string(o.unselectedRow ? "unselected " : "") +
                                                        listRow + " row")) +
                          (staged.empty() ? std::string() : " (with " + staged + ")");
  if (!onHud && !Reopen(parent, to)) {
    if (failed_) return false;
    missed_[key] = "its opener, " + how + ", was not reached: " + WindowTitle(parent) + " did not open again (" +
                   reopenMiss_ + ")";
    return true;
  }
  // Held by the touch, which the way to the window keeps past this call.
  const auto pressed = std::make_shared<bool>(false);
  const bool awaits = o.awaitsOpen, last = o.lastOfName, war = o.war != TourWar::None;
  const bool unselected = o.unselectedRow;
  // A window whose buttons are left is looked at only: no touch goes deeper.
  const int depth = war || o.buttonsLeft ? kDeepest : 1;
  const bool staging = !staged.empty();
  const Touch touch = [this, key, parent, button, listRow, tab, reveal, unselected, onHud, awaits, last, war, staging,
                       pressed, panel] {
    for (const Touch& step : panel) {
      if (!step()) return false;
      AwaitReplies();
    }
    const auto find = [&]() -> game::Screen2DHandler* {
      game::Screen2DHandler* window = onHud ? game::MainHudWindow::GetOpen() : windows_.Get(parent);
      return window != nullptr && window->IsOpen() ? window : nullptr;
    };
    // The war's tiles wait out the lock of the launcher's opening, the
    // HUD's buttons the lock of a touch before, and a staged state's opener
    // the client's taking it in (a countdown on the game clock runs out, so
    // the clock runs on with the frames); what the war's tiles open is
    // looked at once it takes touches (the overview zooms in).
    const auto shown = [&] {
      game::Screen2DHandler* w = find();
      return w != nullptr && ButtonNamed(*w, button, last) != nullptr && game::VeskerUI::IsTouchEnabled() &&
             (!onHud || game::MainHudWindow::hudInputReady);
    };
    if (staging) {
      job_.PassGameTime(shown, kLockSeconds);
    } else if (war || onHud) {
      job_.WaitFor(shown, kLockSeconds);
    }
    game::Screen2DHandler* window = find();
    // A one-time notice the window's opening put in front of it (the
    // launcher's board tile shows one) is answered first, as the player does.
    if (window != nullptr && AnswerNotices()) window = find();
    bool open = window != nullptr;
    if (game::Element2D* page = open && !tab.empty() ? ShownNamed(*window, tab) : nullptr) {
      job_.TouchElement(page->gameObject());
      AwaitReplies();
      open = window->IsOpen();
    }
    // The element that shows the button first (a sender's name shows the
    // chat's card), once a reply shows it.
    if (open && !reveal.empty()) {
      const auto revealer = [&]() -> game::Element2D* {
        game::Screen2DHandler* w = find();
        // The last of that name: a table keeps its newest row in view.
        game::Element2D* named = nullptr;
        for (game::Element2D* e : w != nullptr ? w->gameObject()->GetComponentsInChildren<game::Element2D>()
                                               : std::vector<game::Element2D*>{}) {
          if (e->gameObject()->activeInHierarchy() && e->gameObject()->name() == reveal) named = e;
        }
        if (named == nullptr || named->GetComponent<game::Button2D>() != nullptr) return named;
        // A label takes no touch: the button standing over it does (a chat
        // row's name button carries its message's id as its name).
        for (game::Button2D* b : named->transform()->parent()->gameObject()->GetComponentsInChildren<game::Button2D>()) {
          const engine::Vector3 at = b->transform()->position(), label = named->transform()->position();
          if (b->gameObject()->activeInHierarchy() && at.x == label.x && at.y == label.y) return b;
        }
        return nullptr;
      };
      job_.WaitFor([&] { return revealer() != nullptr; }, kReplySeconds);
      if (game::Element2D* e = revealer()) job_.TouchElement(e->gameObject());
      AwaitReplies();
      open = window->IsOpen();
    }
    const std::string wanted = listRow.empty() ? button + " button" : listRow + " row";
    if (!listRow.empty()) {
      game::Element2D* row = open ? RowOf(*window, listRow, unselected) : nullptr;
      *pressed = row != nullptr && job_.TouchElement(row->gameObject());
      if (!*pressed) touchMiss_ = !open ? WindowTitle(parent) + " was not open" : row == nullptr ? "no " + wanted : "";
    } else {
      game::Button2D* b = open ? ButtonNamed(*window, button, last) : nullptr;
      *pressed = b != nullptr && job_.TouchElement(b->gameObject());
      if (!*pressed) touchMiss_ = !open ? WindowTitle(parent) + " was not open" : b == nullptr ? "no " + wanted + " shown" : "";
    }
    if (!*pressed && touchMiss_.empty()) touchMiss_ = "the finger did not land on its " + wanted;
    if (*pressed && awaits) {
      job_.WaitFor([this, &key] {
        game::Screen2DHandler* opened = windows_.Get(key);
        return opened != nullptr && opened->IsOpen();
      }, kReplySeconds);
    }
    if (*pressed && war) {
      AwaitReplies();
      job_.WaitFor(game::VeskerUI::IsTouchEnabled, kLockSeconds);
      job_.WaitFor([] { return false; }, kSettleSeconds);
    }
    return *pressed;
  };
  touchedIn_ = onHud ? std::string() : parent;
  touchMiss_.clear();
  if (!TouchAndVisit(to, touch, how, depth)) return false;
  // The overview beneath the war's window goes by its own close, which
  // gives the kit its cameras back.
  if (war) CloseByItsButton(parent);
  if (visited_.count(key) == 0) {
    // What the finger met, when the opener took no touch.
    const std::string met = touchMiss_.empty() ? std::string() : " (" + touchMiss_ + ")";
    missed_[key] = "its opener, " + how +
                   (*pressed              ? ", did not open it"
                    : o.shownWhen.empty() ? ", is not shown or not enabled" + met
                                          : ", is not shown: " + std::string(o.shownWhen) + met);
  }
  return true;
}

bool MainJob::Tour::AnswerNotices() {
  std::vector<engine::Ref<game::CallbackNoticePopup>> notices;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* notice = dynamic_cast<game::CallbackNoticePopup*>(open); notice != nullptr && notice->IsOpen()) {
      notices.emplace_back(notice);
    }
  }
  for (const engine::Ref<game::CallbackNoticePopup>& notice : notices) {
    if (notice && notice->IsOpen() && notice->closeButton) job_.TouchElement(notice->closeButton->gameObject());
  }
  if (!notices.empty()) job_.WaitFor([] { return false; }, kSettleSeconds);
  return !notices.empty();
}

bool MainJob::Tour::OpenerTouches(TourWar war) {
  for (const TourOpener* o = TourOpenersBegin(); o != TourOpenersEnd() && !failed_; ++o) {
    const std::string key(o->key);
    if (o->war != war || o->parent.empty() || visited_.count(key) > 0 || missed_.count(key) > 0) continue;
    if (!TouchOpener(*o, {})) return false;
  }
  return true;
}

bool MainJob::Tour::StagedTouches() {
  ServerSetup* server = job_.serverSetup();
  if (server == nullptr) return true;  // another server's state is not the tour's to set
  const std::string userId = game::AccountSession::Instance().GetUserId();
  for (const TourStage* stage = TourStagesBegin(); stage != TourStagesEnd() && !failed_; ++stage) {
    // A key waits while unvisited and its opener can be reached: a reply,
    // a HUD button, the stage's own touches or a window the tour has a way
    // to (one opened directly has it only after its visit).
    const std::string hudKey = game::WindowManager::WindowKey<game::MainHudWindow>();
    const bool ownWay = !stage->via[0].window.empty();
    const auto waiting = [this, stage, &hudKey, ownWay] {
      return std::any_of(stage->keys.begin(), stage->keys.end(), [&](std::string_view key) {
        if (key.empty() || visited_.count(std::string(key)) > 0) return false;
        const TourOpener* opener = TourOpenerFor(key);
        return opener == nullptr || opener->cause != nullptr || opener->parent.empty() || ownWay ||
               opener->parent == hudKey || ways_.count(std::string(opener->parent)) > 0;
      });
    };
    if (!waiting()) continue;
    // A claim on the staged state lights the HUD's new-item marker.
    const bool markerBefore = game::KeyedListRegistry::Instance().IsHudMarkerShown();
    stage->stage(*server, userId);
    AwaitReplies();
    if (stage->settled != nullptr) {
      // Settled for a while: a reply may begin the next request of its chain.
      int calm = 0;
      const int calmFrames = job_.FrameBound(kCalmSeconds);
      job_.WaitFor([&] { return (calm = stage->settled() ? calm + 1 : 0) >= calmFrames; }, kReplySeconds);
    }
    // The touches that open the parent window on the staged state.
    Way via;
    // Touches that start inside a window start on the tour's way to it.
    if (const std::string first(stage->via[0].window); !first.empty() && first != hudKey) {
      if (const auto way = ways_.find(first); way != ways_.end()) via = way->second;
    }
    for (const TourStage::Touch& step : stage->via) {
      if (step.button.empty()) continue;
      const std::string window(step.window), name(step.button);
      via.push_back([this, window, name, onHud = window == hudKey] {
        // A touch on the HUD before locks its buttons a moment: the finger
        // waits for the lock to end, as a player's second touch does.
        if (onHud) job_.WaitFor([] { return game::MainHudWindow::hudInputReady; }, kLockSeconds);
        game::Screen2DHandler* in = onHud ? game::MainHudWindow::GetOpen() : windows_.Get(window);
        if (in == nullptr || !in->IsOpen()) return false;
        // A button, or a shown element that takes taps (the HUD's offer
        // labels, which show at the HUD's next slow refresh).
        game::Element2D* e = nullptr;
        job_.WaitFor([&] { return (e = ButtonNamed(*in, name)) != nullptr || (e = ShownNamed(*in, name)) != nullptr; },
                     kLockSeconds);
        return e != nullptr && job_.TouchElement(e->gameObject());
      });
    }
    bool stands = true;
    for (const std::string_view key : stage->keys) {
      if (key.empty() || visited_.count(std::string(key)) > 0) continue;
      const TourOpener* opener = TourOpenerFor(key);
      if (opener == nullptr) continue;
      if (opener->cause != nullptr) {
        if (!(stands = AskOpener(*opener, std::string(stage->what)))) break;
        continue;
      }
      if (opener->parent.empty()) continue;
      missed_.erase(std::string(key));
      if (!(stands = TouchOpener(*opener, std::string(stage->what), via.empty() ? nullptr : &via))) break;
    }
    stage->restore(*server, userId);
    AwaitReplies();
    std::string note;
    if (!stands || !Settle(homeScreen_, note)) return false;
    if (!markerBefore && game::KeyedListRegistry::Instance().IsHudMarkerShown()) ClearItemMarker();
  }
  return true;
}

bool MainJob::Tour::OpenFromHudAndClose(const std::string& button, const std::string& key) {
  game::Button2D* touched = nullptr;
  job_.WaitFor([&] { return (touched = HudButton(button, 0)) != nullptr && touched->IsEnabled(); }, kLockSeconds);
  if (touched == nullptr || !job_.TouchElement(touched->gameObject())) return false;
  job_.WaitFor([this, &key] {
    game::Screen2DHandler* opened = windows_.Get(key);
    return opened != nullptr && opened->IsOpen();
  }, kReplySeconds);
  AwaitReplies();
  CloseByItsButton(key);
  return true;
}

void MainJob::Tour::ClearItemMarker() {
  if (!OpenFromHudAndClose("ItemList", game::WindowManager::WindowKey<game::ObjectPlacementWindow>())) return;
  std::string note;
  Settle(homeScreen_, note);
  job_.summary_.Progress(std::string("tour: the HUD's ItemList button cleared the new-item marker a staged claim lit") +
                         (game::KeyedListRegistry::Instance().IsHudMarkerShown() ? ", which stays shown" : "") + note);
}

bool MainJob::Tour::AskOpener(const TourOpener& o, const std::string& staged) {
  const std::string key(o.key);
  o.cause();
  AwaitReplies();
  game::Screen2DHandler* window = windows_.Get(key);
  // Not open: the later direct pass asks again and says so on its line.
  if (window == nullptr || !window->IsOpen()) return true;
  ++byReply_;
  const auto cause = o.cause;
  ways_[key] = {[this, key, cause] {
    cause();
    AwaitReplies();
    game::Screen2DHandler* w = windows_.Get(key);
    return w != nullptr && w->IsOpen();
  }};
  return Visit(key, window, "opened by " + std::string(o.how) + " (with " + staged + ")", homeScreen_, nullptr, 0);
}

bool MainJob::Tour::VisitAndComeHome() {
  ServerSetup* server = job_.serverSetup();
  if (server == nullptr || !game::SceneRefs::sceneController) return false;
  // The clan war's first opponent on file, whose base the local server
  // keeps, on the card the war's status window hands the visit.
  const std::vector<ServerSetup::Opponent> opponents = server->WarOpponents();
  if (opponents.empty()) return false;
  game::PlayerSummary card;
  card.userId = opponents.front().userId;
  card.nickname = opponents.front().name;
  card.level = opponents.front().level;
  game::FriendListService::Instance().SetSelectedPlayer(std::move(card));
  // The visit's wait loads the visited base; once it is in, the scene's
  // visit view shows it (read-only: a tap there selects, nothing opens).
  game::ServerWaitWindow::OpenForVisit();
  const bool shown = job_.WaitUntilHome() && game::MainSceneController::visitView;
  const size_t visited = game::BaseView::Instance().GetBuildings().size();
  // The way home: the home button of the action bar the visit's set-up
  // opened (by code only when the visit did not stand, or its bar did not).
  std::string codes;
  const bool touched = shown && TouchVisitHomeButton(codes);
  if (!touched) {
    // A restart behind a lost connection remakes the scene while the job
    // waits: ask for the scene after the waits, not before them.
    game::MainSceneController* scene = game::SceneRefs::sceneController.Get();
    if (scene == nullptr) return false;
    scene->BeginReturnHome();
  }
  if (!job_.WaitUntilHome() || game::MainSceneController::visitView || !shown) return false;
  job_.summary_.Progress("tour: visited the base of " + opponents.front().name + " (" + std::to_string(visited) +
                         " buildings; its action bar offered " + codes + ") and came home to " +
                         std::to_string(game::BaseView::Instance().GetBuildings().size()) + " buildings " +
                         (touched ? "by the bar's home button (action 12)" : "by code"));
  return touched;
}

void MainJob::Tour::VisitedPlayerProfile() {
  const std::string key = game::WindowManager::WindowKey<game::PlayerProfileWindow>();
  game::MainHudWindow* hud = windows_.Get<game::MainHudWindow>();
  if (visited_.count(key) > 0 || hud == nullptr || !hud->playerPanelButton) return;
  const std::set<std::string> base = OpenNames();
  if (!job_.TouchElement(hud->playerPanelButton->gameObject())) return;
  // A restart behind a lost connection remakes the HUD while the job waits:
  // each look after a wait asks for the HUD again.
  const auto currentHud = [this] { return windows_.Get<game::MainHudWindow>(); };
  job_.WaitFor(
      [&currentHud] {
        game::MainHudWindow* now = currentHud();
        return now != nullptr && now->cardProfileButton && now->cardProfileButton->IsVisible();
      },
      kSettleSeconds);
  hud = currentHud();
  if (hud == nullptr || !hud->cardProfileButton || !job_.TouchElement(hud->cardProfileButton->gameObject())) return;
  game::PlayerProfileWindow* profile = nullptr;
  job_.WaitFor(
      [this, &profile] {
        profile = windows_.Get<game::PlayerProfileWindow>();
        return profile != nullptr && profile->IsOpen();
      },
      kSettleSeconds);
  if (profile == nullptr || !profile->IsOpen()) return;
  ++onHome_;
  Visit(key, profile, "opened by the visited base's HUD card's Profile button (the HUD's PlayerPanelTap shows the card)",
        base, nullptr, 0);
  // The card goes the way a player puts it away, off the bar's buttons.
  hud = currentHud();
  if (hud != nullptr && hud->playerCard && hud->playerCard->IsVisible() && hud->cardCloseButton) {
    job_.TouchElement(hud->cardCloseButton->gameObject());
  }
  // The HUD's buttons lock the bar's for a moment after a touch.
  job_.WaitFor([] { return game::MainHudWindow::hudInputReady; }, 5.0);
  job_.WaitFor([] { return false; }, kSettleSeconds);
}

bool MainJob::Tour::TouchVisitHomeButton(std::string& codes) {
  VisitedPlayerProfile();
  engine::GameObject* home = VisitHomeButton(codes);
  return home != nullptr && job_.TouchElement(home);
}

engine::GameObject* MainJob::Tour::VisitHomeButton(std::string& codes) {
  game::MainMenuPanel* bar = windows_.Get<game::MainMenuPanel>();
  if (bar == nullptr || !bar->IsOpen()) {
    codes = "nothing: no bar was open";
    return nullptr;
  }
  engine::GameObject* home = nullptr;
  codes = "actions";
  for (int32_t i = 0; i < bar->buttonCount; ++i) {
    const size_t slot = static_cast<size_t>(i);
    codes += " " + std::to_string(bar->actionCodes[slot]);
    if (bar->actionCodes[slot] == game::MainMenuPanel::kActionReturnHome && bar->slots[slot] && bar->slots[slot]->button) {
      home = bar->slots[slot]->button->gameObject();
    }
  }
  return home;
}

bool MainJob::Tour::HomeAgainTouches() {
  ServerSetup* server = job_.serverSetup();
  const std::string storeKey = game::WindowManager::WindowKey<game::StationedUnitsWindow>();
  if (server == nullptr || visited_.count(storeKey) > 0) return true;
  // On free ground clear of the HUD's buttons, under the next free ids: a
  // unit store (kind 17, whose bar opens the stationed units), a clan hall
  // (kind 10: its bar's clan actions, the player in the demo's open clan
  // while it stands), an obstacle (kind 12: its bar's start of work), the
  // showcase building (type 752, kind 16: its bar's showcase enters the
  // close-up of its flying model, which the popup's Exit leaves) and, last,
  // a clan hall still at level 0 (unbuilt: a tap opens its detail instead
  // of a bar); and a second producer.
  // The showcase building's flying model spawns from the battle bundle,
  // which a job without a battle step has not installed yet.
  const std::string popupKey = game::WindowManager::WindowKey<game::SpawnModeExitPopup>();
  if (!job_.InstallBattleBundle()) missed_[popupKey] = "its opener was not reached: the battle bundle, which holds "
                                                       "the showcase building's model, could not be installed";
  int32_t nextId = 0;
  for (const std::string& row : server->Layout()) nextId = std::max(nextId, std::atoi(row.c_str()));
  struct Staged {
    std::string_view row;
    std::string_view what;
    std::string key;
    int32_t id = 0;
  };
  std::vector<Staged> staged = {
      {"|70|1|27|19", "unit store", storeKey},
      {"|71|1|26|13", "clan hall", game::WindowManager::WindowKey<game::ClanBadgeWindow>()},
      {"|72|1|33|19", "obstacle", game::WindowManager::WindowKey<game::StartWorkWindow>()},
      {"|752|1|24|19", "showcase building", popupKey},
      {"|71|0|17|20", "clan hall at level 0", game::WindowManager::WindowKey<game::BuildingDetailWindow>()},
  };
  for (Staged& building : staged) {
    building.id = ++nextId;
    server->AddBuilding(std::to_string(building.id) + std::string(building.row));
  }
  // Three walls in a row on free ground besides (the demo's wall type, 73),
  // for the layout editor's line of walls.
  std::vector<int32_t> walls;
  for (const int32_t x : {8, 9, 10}) {
    walls.push_back(++nextId);
    server->AddBuilding(std::to_string(nextId) + "|73|1|" + std::to_string(x) + "|14");
  }
  // A second producer beside the base's one, for the action bar's collect
  // while another producer waits.
  const int32_t producerId = ++nextId;
  server->AddBuilding(std::to_string(producerId) + "|10|1|14|12");
  // A building of the base at work besides, whose bar's finish opens the
  // time skip.
  StagedWork work(*server);
  const int32_t workId = work.Stage();
  const std::string skipKey = game::WindowManager::WindowKey<game::TimeSkipWindow>();
  const int32_t storeId = staged.front().id;
  const int32_t unbuiltId = staged.back().id;
  server->AddStationingBuilding(storeId);
  // The hall's clan actions show for a player in a clan alone.
  const std::string userId = game::AccountSession::Instance().GetUserId();
  JoinOpenClan(*server, userId);
  const std::string how = "the way home from a visit to a clan war opponent's base";
  const Touch visit = [this] { return VisitAndComeHome(); };
  if (!TouchAndVisit({}, visit, how, 0)) return false;
  std::set<int32_t> added;
  for (const Staged& building : staged) {
    if (game::BaseView::Instance().FindBuildingById(building.id) == nullptr) {
      missed_[building.key] = "its opener, on a " + std::string(building.what) +
                              " the server added, was not reached: " + how + " did not lay it out";
    } else if (building.id != unbuiltId) {
      added.insert(building.id);
    }
  }
  if (const game::Building* working = game::BaseView::Instance().FindBuildingById(workId);
      working != nullptr && working->GetState() == game::Building::kStateWorking) {
    added.insert(workId);
  } else {
    missed_[skipKey] = workId == 0 ? "its opener, the action bar's finish of a building at work, was not reached: no "
                                     "building of the base has a work longer than the time skip's first step"
                                   : "its opener, on a building at work the server presented, was not reached: " +
                                         how + " did not lay it out at work";
  }
  if (!added.empty()) {
    ActionBarTouches(&added);
    if (failed_) return false;
    // While the staged clan hall and unit store stand: the upgrade windows
    // whose statistics come from the building statistics table.
    if (!job_.ReadTableStatistics()) return false;
  }
  if (game::BaseView::Instance().FindBuildingById(producerId) != nullptr && !job_.CollectFromActionBar()) return false;
  if (game::BaseView::Instance().FindBuildingById(unbuiltId) != nullptr) {
    const Touch tap = [this, unbuiltId] { return TapGround(game::BaseView::Instance().FindBuildingById(unbuiltId)); };
    if (!TouchAndVisit({}, tap, "a tap on a clan hall at level 0", 0)) return false;
  }
  if (!WallLineTouches(walls)) return false;
  // The staged buildings taken away again, and the base laid out as it was.
  LeaveOpenClan(*server, userId);
  server->RemoveStationingBuilding(storeId);
  for (const Staged& building : staged) server->RemoveBuilding(building.id);
  for (const int32_t wall : walls) server->RemoveBuilding(wall);
  server->RemoveBuilding(producerId);
  work.End();
  if (!TouchAndVisit({}, visit, how + " (the staged buildings and work taken away)", 0)) return false;
  RestoreBattleHub();
  std::string note;
  return Settle(homeScreen_, note);
}

void MainJob::Tour::RestoreBattleHub() {
  const std::string hubKey = game::WindowManager::WindowKey<game::BattleHubWindow>();
  if (game::Screen2DHandler* hub = windows_.Get(hubKey);
      hub == nullptr || hub->state() == game::Screen2DHandler::kReleased) {
    OpenFromHudAndClose("Campaign", hubKey);
  }
}

bool MainJob::Tour::WallLineTouches(const std::vector<int32_t>& walls) {
  const std::string labelKey = game::WindowManager::WindowKey<game::MapLabelWindow>();
  const std::string editorKey = game::WindowManager::WindowKey<game::BaseLayoutWindow>();
  if (visited_.count(labelKey) > 0) return true;
  const std::string how = "the layout editor's line of walls (a wall held out of its storage and dropped while "
                          "more walls stay stored, which holds the next one in line)";
  const auto unreached = [this, &labelKey, &how](const std::string& why) {
    missed_[labelKey] = "its opener, " + how + ", was not reached: " + why;
  };
  const auto way = ways_.find(editorKey);
  if (way == ways_.end() || !Reopen(editorKey, way->second)) {
    unreached("the layout editor did not open");
    std::string note;
    return !failed_ && Settle(homeScreen_, note);
  }
  const engine::Ref<game::BaseLayoutWindow> editor(windows_.Get<game::BaseLayoutWindow>());
  const auto shown = [&editor](std::string_view name) -> game::Button2D* {
    return editor && editor->IsOpen() ? ButtonNamed(*editor, name) : nullptr;
  };
  // The storage row that holds a staged wall (its ids: the first, then the
  // rest after a separator), its list scrolled to it as a player drags it.
  const auto wallRow = [this, &editor, &walls]() -> game::Button2D* {
    if (!editor || !editor->buildingList) return nullptr;
    const auto& rows = editor->buildingList->GetItemList();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i]) continue;
      for (game::Button2D* ids : rows[i]->gameObject()->GetComponentsInChildren<game::Button2D>()) {
        if (ids->gameObject()->name() != "Ids" || !ids->gameObject()->activeInHierarchy()) continue;
        if (std::find(walls.begin(), walls.end(), std::atoi(ids->GetText().c_str())) == walls.end()) continue;
        editor->buildingList->ScrollToItem(static_cast<int32_t>(i), false);
        job_.WaveFrame();
        return ids;
      }
    }
    return nullptr;
  };
  // Editing begins once the edit camera has zoomed in; the slot's edit
  // lays out what it holds and stores the rest (the walls among them; where
  // the slot holds them, the editor's StoreWalls stores them).
  job_.PassGameTime([&] { return shown("EditSlot") != nullptr && game::VeskerUI::IsTouchEnabled(); }, kLockSeconds);
  game::Button2D* edit = shown("EditSlot");
  if (edit == nullptr || !job_.TouchElement(edit->gameObject())) {
    unreached("its EditSlot button did not show");
  } else {
    AwaitReplies();
    if (wallRow() == nullptr) {
      if (game::Button2D* store = shown("StoreWalls")) job_.TouchElement(store->gameObject());
      job_.WaitFor([] { return false; }, kSettleSeconds);
    }
    game::Button2D* row = wallRow();
    const engine::Camera* camera = game::VeskerUI::Find() ? game::VeskerUI::Find()->interfaceCamera.Get() : nullptr;
    if (row == nullptr || camera == nullptr) {
      unreached("no storage row held the walls");
    } else {
      // The finger presses the row, moves up onto the map and lets go.
      const engine::Vector3 from = camera->WorldToScreenPoint(row->transform()->position());
      const engine::Vector2 to{static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.6f};
      engine::InputDriver::BeginTouch(0, {from.x, from.y});
      job_.WaveFrame();
      constexpr int kSteps = 8;
      for (int step = 1; step <= kSteps; ++step) {
        const float t = static_cast<float>(step) / kSteps;
        engine::InputDriver::MoveTouch(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        job_.WaveFrame();
      }
      engine::InputDriver::EndTouch(0);
      job_.WaveFrame();
      job_.WaitFor([] { return false; }, kSettleSeconds);
      game::Screen2DHandler* label = windows_.Get(labelKey);
      if (label == nullptr || !label->IsOpen()) {
        unreached("the dropped wall held no next one in line");
      } else {
        ++inside_;
        if (!Visit(labelKey, label, "opened by " + how, OpenNames(), nullptr, 0)) return false;
      }
    }
  }
  // The editor's Close asks first where the layout changed; either way its
  // closing puts the base back as it stood.
  bool asked = false;
  if (game::Button2D* close = shown("Close")) {
    job_.TouchElement(close->gameObject());
    AwaitReplies();
    for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
      auto* box = dynamic_cast<game::MessageBoxPopup*>(open);
      if (box != nullptr && box->IsOpen() && box->firstButton) {
        asked = job_.TouchElement(box->firstButton->gameObject());
        break;
      }
    }
  }
  job_.WaitFor([&editor] { return !editor || !editor->IsOpen(); }, kLockSeconds);
  const bool byCode = editor && editor->IsOpen();
  if (byCode) editor->Close();
  const std::string closedBy =
      byCode ? "by code" : asked ? "by its Close button, its question confirmed" : "by its Close button";
  job_.summary_.Progress("tour: the layout editor, the line of walls laid, closed " + closedBy +
                         ", which puts the base back as it stood");
  std::string note;
  if (!Settle(homeScreen_, note)) return false;
  std::string pieces;
  if (!WallPiecesText("the base's", pieces)) return true;
  if (pieces.find(" walls stand with their pieces") == std::string::npos) return job_.summary_.Fail("tour", pieces);
  job_.summary_.Progress("tour: " + pieces);
  return true;
}

bool MainJob::Tour::LobbyBattle() {
  const std::string key = game::WindowManager::WindowKey<game::LobbyResultWindow>();
  if (visited_.count(key) > 0) return true;
  if (job_.serverSetup() == nullptr) {
    missed_[key] = "its opener, the end of a lobby battle, is played on the lobby the tour stages on the local "
                   "server alone";
    return true;
  }
  TourLobby lobby(job_);
  std::string why;
  const bool shown = lobby.PlayToResult(why);
  engine::Ref<game::LobbyResultWindow> window(windows_.Get<game::LobbyResultWindow>());
  std::string line;
  if (shown && window && window->IsOpen()) {
    visited_.insert(key);
    ++opened_;
    ++byFlow_;
    job_.WaitFor([] { return !ScreenTransitionRunning(); }, kTransitionSeconds);
    const std::string fault = PlaceholderIn(*window);
    clean_ += fault.empty() ? 1 : 0;
    if (!fault.empty()) faulted_.insert(key);
    line = "tour: " + ShortName(key) + ": opened by the lobby battle's flow (" + lobby.played() + "); " +
           Contents(*window) + "; ";
    job_.Screenshot(ShortName(key));
    const Legibility legible = MeasureLegibility(window.Get());
    TallyLegibility(ShortName(key), legible);
    line += legible.Line() + "; ";
    // Its Home button leads home, as a player leaves it.
    if (window->homeButton && job_.TouchElement(window->homeButton->gameObject())) {
      job_.WaitFor([&window] { return !window || !window->IsOpen(); }, kCloseSeconds);
    }
    if (!window || !window->IsOpen()) {
      line += "closed by its Home button; ";
    } else {
      window->OnHomeClick(game::UiEvent(game::UiEventKind::Click, nullptr));
      line += "closed by code; ";
    }
    line += fault.empty() ? "ok" : fault;
  } else {
    missed_[key] = "its opener, the end of a lobby battle, was not reached: " + why;
  }
  // Home from wherever the lobby's way stopped, then the lobby put back.
  const bool home = job_.GoHome("tour");
  job_.FlowStep({});
  std::string note = home ? lobby.LeaveLobby() : std::string();
  lobby.End();
  if (!home) {
    failed_ = true;
    return false;
  }
  const bool stands = Settle(homeScreen_, note);
  if (!line.empty()) job_.summary_.Progress(line + note);
  return stands;
}

void MainJob::Tour::CloseByItsButton(const std::string& key) {
  engine::Ref<game::Screen2DHandler> held(windows_.Get(key));
  if (!held || !held->IsOpen()) return;
  job_.WaitFor(game::VeskerUI::IsTouchEnabled, kLockSeconds);
  game::Button2D* close = CloseButtonOf(*held);
  const TourOpener* opener = TourOpenerFor(key);
  const bool ownCancel = opener != nullptr && !opener->closeBy.empty();
  if (ownCancel) close = ButtonNamed(*held, opener->closeBy);
  if (close != nullptr) {
    job_.TouchElement(close->gameObject());
    job_.WaitFor([&held] { return !held || !held->IsOpen(); }, kCloseSeconds);
  }
}

bool MainJob::Tour::OtherParticipantSquad() {
  const std::string overviewKey = game::WindowManager::WindowKey<game::MatchResultWindow>();
  const std::string squadsKey = game::WindowManager::WindowKey<game::UnitSelectWindow>();
  const auto way = ways_.find(overviewKey);
  if (way == ways_.end() || visited_.count(squadsKey) == 0) return true;
  const std::string how = "the MatchStatus window's Squad button on another participant (the war map's last)";
  std::string note;
  if (!Reopen(overviewKey, way->second)) {
    if (!failed_) FailedPress(how, "the war's overview did not open again: " + reopenMiss_);
    return !failed_ && Settle(homeScreen_, note);
  }
  // The overview zooms in before it takes touches.
  job_.WaitFor(game::VeskerUI::IsTouchEnabled, kLockSeconds);
  game::Screen2DHandler* overview = windows_.Get(overviewKey);
  game::Button2D* other = overview != nullptr ? ButtonNamed(*overview, "WarMap/Button", true) : nullptr;
  game::MatchStatusWindow* status = nullptr;
  if (other != nullptr && job_.TouchElement(other->gameObject())) {
    job_.WaitFor([&] { return (status = windows_.Get<game::MatchStatusWindow>()) != nullptr && status->IsOpen(); },
                 kReplySeconds);
  }
  game::Button2D* squad = status != nullptr && status->IsOpen() ? ButtonNamed(*status, "Squad") : nullptr;
  if (squad == nullptr || status->IsOwnParticipant() || !job_.TouchElement(squad->gameObject())) {
    FailedPress(how, status == nullptr || !status->IsOpen() ? "the participant's status did not open"
                     : status->IsOwnParticipant()           ? "the war map's last participant is the player"
                                                            : "its Squad button did not take the finger");
  } else {
    AwaitReplies();
    game::Screen2DHandler* squads = windows_.Get(squadsKey);
    if (squads != nullptr && squads->IsOpen()) {
      if (!Visit(squadsKey, squads, "opened again by " + how, OpenNames(), nullptr, 0, false)) return false;
    } else {
      FailedPress(how, "the squads did not open");
    }
  }
  CloseByItsButton(overviewKey);
  return Settle(homeScreen_, note);
}

bool MainJob::Tour::WarTouches() {
  const auto unreached = [this](TourWar war, const std::string& why) {
    for (const TourOpener* o = TourOpenersBegin(); o != TourOpenersEnd(); ++o) {
      if (o->war == war && visited_.count(std::string(o->key)) == 0) missed_.try_emplace(std::string(o->key), why);
    }
  };
  ServerSetup* server = job_.serverSetup();
  if (server == nullptr) {
    for (const TourWar war : {TourWar::Joinable, TourWar::Running}) {
      unreached(war, "its opener shows only in a clan war, which the tour stages on the local server alone");
    }
    return true;
  }
  StagedWar staged(*server);
  for (const TourWar war : {TourWar::Joinable, TourWar::Running}) {
    std::string why;
    if (!staged.Stage(war, why)) {
      unreached(war, "its opener shows only in a clan war, and " + why);
      continue;
    }
    AwaitReplies();
    if (war == TourWar::Running) job_.summary_.Progress("tour: the staged war's timing shows " + StagedWar::HudWarArea());
    if (!OpenerTouches(war)) return false;
    if (war == TourWar::Running && !OtherParticipantSquad()) return false;
    // A row whose window's way the staged war did not open says so.
    unreached(war, "its opener stands in a window of the staged clan war that did not open");
  }
  staged.End();
  AwaitReplies();
  job_.summary_.Progress("tour: the war over, " + StagedWar::HudWarArea());
  std::string note;
  return Settle(homeScreen_, note);
}

bool MainJob::Tour::BoardBattleTouches() {
  const std::string key = game::WindowManager::WindowKey<game::EntryAssignWindow>();
  const TourOpener* opener = TourOpenerFor(key);
  if (visited_.count(key) > 0 || opener == nullptr) return true;
  std::string note;
  if (!Settle(homeScreen_, note)) return false;
  MainJob::TourBoard board(job_);
  std::string why;
  engine::Ref<game::Screen2DHandler> scene(board.PlayToAssignment(why));
  if (!scene) {
    missed_[key] = "its opener, " + std::string(opener->how) + ", was not reached: " + why;
    board.End();
    AwaitReplies();
    if (board.Battled()) RestoreBattleHub();
    return Settle(homeScreen_, note);
  }
  ++inside_;
  const bool home = Visit(key, scene.Get(), "opened by " + std::string(opener->how), homeScreen_, nullptr, 0, true,
                          [&board] { return board.CloseAssignment(); });
  board.End();
  AwaitReplies();
  RestoreBattleHub();
  return home && Settle(homeScreen_, note);
}

bool MainJob::Tour::DirectVisits(bool last, bool repliesOnly) {
  const auto restarted = [this](const std::string& key) {
    return job_.summary_.Fail("tour", "the home base did not stand again after " + ShortName(key) +
                                          " restarted the game");
  };
  for (const std::string& key : keys_) {
    if (visited_.count(key) > 0) continue;
    // The guide dialogue waits for its log-in's stage.
    if (!guideTried_ && key == game::WindowManager::WindowKey<game::GuideMissionWindow>()) continue;
    const TourOpener* opener = TourOpenerFor(key);
    if (repliesOnly && (opener == nullptr || opener->cause == nullptr)) continue;
    // A reply that opens it only on a staged state waits for that stage.
    if (repliesOnly && StagedKey(key)) continue;
    // A window another one's button opens waits for that one's visit.
    if (!last && opener != nullptr && !opener->parent.empty() && missed_.count(key) == 0) continue;
    // A window a step's flow opened is not opened again here; one its reply
    // opens still is, by that request.
    if (opener == nullptr || opener->cause == nullptr) {
      if (const FlowOpening* flow = job_.flowWindows_->Find(key)) {
        if (!FlowVisit(key, *flow)) return restarted(key);
        continue;
      }
    }
    game::Screen2DHandler* window = windows_.GetOrCreate(key);
    if (window == nullptr) {
      job_.summary_.Progress("tour: " + ShortName(key) + ": no prefab to open");
      continue;
    }
    engine::Ref<game::Screen2DHandler> held(window);
    // A battle's overlay stands where the game has closed the display: it
    // waits under the overlay while the tour looks at it.
    engine::Ref<game::MainHudWindow> suspended;
    if (game::MainHudWindow* hud = game::MainHudWindow::GetOpen(); hud != nullptr && opener != nullptr &&
                                                                   opener->offTheBase) {
      hud->Suspend();
      suspended = hud;
    }
    std::string how = opener != nullptr && !opener->how.empty() ? std::string(opener->how)
                                                                 : "opened directly: no opener within the tour's reach";
    if (const auto missed = missed_.find(key); missed != missed_.end()) how = "opened directly: " + missed->second;
    Touch open = [this, key] {
      game::Screen2DHandler* w = windows_.GetOrCreate(key);
      if (w != nullptr && !w->IsOpen()) w->Open();
      job_.WaitFor([] { return false; }, kSettleSeconds);
      return w != nullptr && w->IsOpen();
    };
    if (opener != nullptr && opener->cause != nullptr) {
      const auto cause = opener->cause;
      opener->cause();
      AwaitReplies();
      held = windows_.GetOrCreate(key);
      if (held && held->IsOpen()) {
        how = "opened by " + how;
        ++byReply_;
        open = [this, key, cause] {
          cause();
          AwaitReplies();
          game::Screen2DHandler* w = windows_.Get(key);
          return w != nullptr && w->IsOpen();
        };
      } else {
        how = "opened directly: " + how + " did not open it";
        if (held) held->Open();
      }
    } else if (opener != nullptr && opener->open != nullptr) {
      held = opener->open();
    } else {
      window->Open();
    }
    if (opener != nullptr && opener->after != nullptr && held) opener->after(*held);
    job_.WaitFor([] { return false; }, kSettleSeconds);
    if (!held || !held->IsOpen()) {
      if (suspended) suspended->Resume();
      job_.summary_.Progress("tour: " + ShortName(key) + ": " + how + ", closed itself at once");
      continue;
    }
    // A window opened here is the way to the windows its own buttons open;
    // the touches of its other buttons are left to the table, as a window
    // opened without what its opener hands it asks the server out of turn.
    ways_[key] = {open};
    if (how.rfind("opened by ", 0) != 0) direct_.insert(key);
    const bool visited = Visit(key, held.Get(), how, homeScreen_, nullptr, 0);
    if (suspended) suspended->Resume();
    if (!visited) return restarted(key);
  }
  return true;
}

bool MainJob::Tour::FlowVisit(const std::string& key, const FlowOpening& flow) {
  ++byFlow_;
  const std::string how = "opened by " + flow.step + "'s flow";
  if (game::Screen2DHandler* standing = windows_.Get(key); standing != nullptr && standing->IsOpen()) {
    return Visit(key, standing, how, homeScreen_, nullptr, 0);
  }
  visited_.insert(key);
  ++opened_;
  clean_ += flow.fault.empty() ? 1 : 0;
  if (!flow.fault.empty()) faulted_.insert(key);
  TallyLegibility(ShortName(key), flow.legibility);
  job_.summary_.Progress("tour: " + ShortName(key) + ": " + how + "; " + flow.contents + "; " + flow.closedBy + "; " +
                         (flow.fault.empty() ? "ok" : flow.fault) + "; " + flow.legibility.Line());
  return true;
}

bool MainJob::Tour::TimedEntryForSlot() {
  // As a player picks a skill slot's item: the unit detail window's detail
  // view of its first commander, its skill page, the slot's button.
  const std::string unitKey = "game::UnitDetailWindow";
  const std::string entryKey = game::WindowManager::WindowKey<game::TimedEntryWindow>();
  if (const auto way = ways_.find(unitKey); way != ways_.end() && Reopen(unitKey, way->second)) {
    bool pressed = true;
    for (const char* name : {"Open", "Tab1", "SkillEntries"}) {
      game::Screen2DHandler* unit = windows_.Get(unitKey);
      game::Button2D* b = unit != nullptr && unit->IsOpen() ? ButtonNamed(*unit, name) : nullptr;
      pressed = pressed && b != nullptr && job_.TouchElement(b->gameObject());
      AwaitReplies();
    }
    engine::Ref<game::Screen2DHandler> opened(windows_.Get(entryKey));
    if (pressed && opened && opened->IsOpen()) {
      return Visit(entryKey, opened.Get(),
                   "opened again by the UnitDetail window's SkillEntries button on its skill page (equip mode)",
                   homeScreen_, nullptr, 0, false);
    }
    std::string note;
    if (!Settle(homeScreen_, note)) return false;
  }
  const std::vector<game::ProgressRecordManager::RecordPtr> commanders =
      game::ProgressRecordManager::Instance().GetAllRecords();
  if (commanders.empty()) {
    job_.summary_.Progress("tour: TimedEntryWindow: no commander's slot to open it for");
    return true;
  }
  const int32_t commander = commanders.front()->commanderId;
  constexpr int32_t kSlot = 1;
  engine::Ref<game::Screen2DHandler> held(game::TimedEntryWindow::ShowForSlot(commander, kSlot));
  job_.WaitFor([] { return false; }, kSettleSeconds);
  const std::string how = "opened again for the skill slot " + std::to_string(kSlot) + " of commander " +
                          std::to_string(commander) + " (equip mode)";
  if (!held || !held->IsOpen()) {
    job_.summary_.Progress("tour: TimedEntryWindow: " + how + ", closed itself at once");
    return true;
  }
  return Visit(game::WindowManager::WindowKey<game::TimedEntryWindow>(), held.Get(), how, homeScreen_, nullptr, 0,
               false);
}

bool MainJob::Tour::LatePresses() {
  std::map<std::string, std::vector<std::string>> late;
  for (const LatePress& press : kLatePresses) {
    const std::string key(press.window), name(press.control);
    if (pressed_[key].count(name) == 0) late[key].push_back(name);
  }
  for (const auto& [key, names] : late) {
    const auto way = ways_.find(key);
    if (way == ways_.end()) {
      for (const std::string& name : names) FailedPress(WindowTitle(key) + "'s " + name + " button", "the tour has no way to its window");
      continue;
    }
    if (!TouchInside(key, way->second, 1, names)) return false;
  }
  return true;
}

bool MainJob::Tour::ClanWindowFromChatRequest() {
  ServerSetup* server = job_.serverSetup();
  const std::string chatKey = game::WindowManager::WindowKey<game::ChatWindow>();
  const auto way = ways_.find(chatKey);
  if (server == nullptr || way == ways_.end()) return true;  // no clan to stage, or no way to the chat
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const std::string clanKey = game::WindowManager::WindowKey<game::ClanWindow>();
  const std::string how = "opened again by the ChatChannelPanel window's request row (with the player in the clan "
                          "Iron Wolves)";
  JoinOpenClan(*server, userId);
  AwaitReplies();
  // The row's button shows once the panel holds the member's squad.
  const auto rowButton = [this]() -> game::Button2D* {
    auto* panel = windows_.Get<game::ChatChannelPanel>();
    if (panel == nullptr || !panel->IsOpen() || !panel->requestTable) return nullptr;
    for (int32_t i = 0; i < panel->requestTable->GetEntryCount(); ++i) {
      auto* b = game::ChatWindow::CellPart<game::Button2D>(panel->requestTable->GetEntry(i),
                                                           game::ChatWindow::kRowAction);
      if (b != nullptr && b->gameObject()->activeInHierarchy()) return b;
    }
    return nullptr;
  };
  // A tap the chat ignores while its own sync waits is made again, a few
  // times, once the replies are in.
  constexpr int kTries = 3;
  bool pressed = false;
  game::Button2D* row = nullptr;
  for (int attempt = 0; attempt < kTries && row == nullptr; ++attempt) {
    pressed = windows_.Get<game::ChatChannelPanel>() != nullptr && windows_.Get<game::ChatChannelPanel>()->IsOpen();
    if (!pressed) {
      pressed = Reopen(chatKey, way->second);
      for (const char* name : {"Channel1", "ClanRequests"}) {
        game::Screen2DHandler* chat = pressed ? windows_.Get(chatKey) : nullptr;
        game::Button2D* b = nullptr;
        if (chat != nullptr) job_.WaitFor([&] { return (b = ButtonNamed(*chat, name)) != nullptr; }, kLockSeconds);
        pressed = b != nullptr && job_.TouchElement(b->gameObject());
        AwaitReplies();
      }
    }
    if (pressed) job_.WaitFor([&] { return (row = rowButton()) != nullptr; }, kReplySeconds);
  }
  pressed = row != nullptr && job_.TouchElement(row->gameObject());
  AwaitReplies();
  engine::Ref<game::ClanWindow> clan(windows_.Get<game::ClanWindow>());
  bool stands = true;
  if (pressed && clan && clan->IsOpen() && clan->hasSelectedMember) {
    const game::ClanMember& member = clan->selectedMember;
    stands = Visit(clanKey, clan.Get(),
                   how + " on the member " + member.nickname + " (" + member.userId + ")", homeScreen_, nullptr, 0,
                   false);
  } else {
    job_.summary_.Progress("tour: ClanWindow: not " + how +
                           (row == nullptr ? ": no request row offered its button" : ": the row's button opened none"));
  }
  const bool pages = stands && ClanWindowPages(true);
  LeaveOpenClan(*server, userId);
  AwaitReplies();
  std::string note;
  return pages && Settle(homeScreen_, note) && ClanWindowPages(false);
}

bool MainJob::Tour::ClanWindowPages(bool inClan) {
  const std::string key = game::WindowManager::WindowKey<game::ClanWindow>();
  const auto way = ways_.find(key);
  // The window opens again as a player opens it.
  if (way == ways_.end() || !Reopen(key, way->second)) return !failed_;
  engine::Ref<game::ClanWindow> clan(windows_.Get<game::ClanWindow>());
  if (!clan) return true;
  // Its first page shows once its clan's reload is answered.
  job_.WaitFor([&clan] { return !clan || clan->currentPage != 0; }, kReplySeconds);
  if (!clan) return true;
  if (clan->currentPage == 0) {
    job_.summary_.Progress("tour: FAILED: ClanWindow: opened again, it showed no page once its reload was answered");
    if (clan->IsOpen()) clan->Close();
    std::string note;
    return Settle(homeScreen_, note);
  }
  struct Page {
    const char* name;
    int tab;  // the tab slot whose button shows it, or -1: a tab a plain member has not
    int32_t page;
  };
  static constexpr Page kOut[] = {{"search", 1, game::ClanWindow::kSearchPage},
                                  {"invitations", 2, game::ClanWindow::kInvitationsPage}};
  static constexpr Page kIn[] = {{"members", 0, game::ClanWindow::kClanPage},
                                 {"join-requests", -1, game::ClanWindow::kJoinRequestsPage}};
  for (const Page& page : inClan ? std::span<const Page>(kIn) : std::span<const Page>(kOut)) {
    if (!clan || !clan->IsOpen()) break;
    if (page.tab < 0) {
      job_.summary_.Progress(std::string("tour: ClanWindow: its ") + page.name +
                             " page is not shown: its tab is an officer's or a leader's, and the player is a plain "
                             "member");
      continue;
    }
    std::string how;
    {
      game::Button2D* tab = clan->tabSlots[static_cast<size_t>(page.tab)].Get();
      const bool shown = tab != nullptr && tab->gameObject()->activeInHierarchy();
      if (!shown || !job_.TouchElement(tab->gameObject())) {
        job_.summary_.Progress(std::string("tour: ClanWindow: its ") + page.name + " page: its tab did not show (on page " +
                               std::to_string(clan->currentPage) + ")");
        continue;
      }
      how = "by its " + tab->gameObject()->name() + " button";
    }
    AwaitReplies();
    job_.WaitFor([&] { return !clan || clan->currentPage == page.page; }, kReplySeconds);
    if (!clan) break;
    job_.Screenshot("ClanWindow-" + std::string(page.name));
    const Legibility legible = MeasureLegibility(clan.Get());
    TallyLegibility("ClanWindow", legible);
    const bool shown = clan->currentPage == page.page;
    job_.summary_.Progress(std::string("tour: ClanWindow: its ") + page.name + " page, shown " + how +
                           (shown ? "" : " (it did not show)") + "; " + Contents(*clan) + "; " + legible.Line());
  }
  // In a clan the window shows controls its visit outside one did not:
  // those are pressed too, while the clan stands.
  std::vector<std::string> unpressed;
  if (inClan && clan && clan->IsOpen()) {
    for (const std::string& name : InnerButtons(*clan)) {
      if (pressed_[key].count(name) == 0) unpressed.push_back(name);
    }
  }
  if (clan && clan->IsOpen()) clan->Close();
  job_.WaitFor([&clan] { return !clan || !clan->IsOpen(); }, kSettleSeconds);
  std::string note;
  if (!Settle(homeScreen_, note)) return false;
  return unpressed.empty() || TouchInside(key, way->second, 1, unpressed);
}

bool MainJob::Tour::Run() {
  job_.DismissStandingBox();
  // The action bar a step before left open is the tour's to open by a tap.
  if (game::MainMenuPanel* bar = windows_.Get<game::MainMenuPanel>(); bar != nullptr && bar->IsOpen()) {
    bar->Close();
    job_.WaitFor([] { return false; }, kSettleSeconds);
  }
  std::set<std::string> seen;
  for (const int32_t row : windows_.Rows()) {
    const std::string key = windows_.RowKey(row);
    if (!key.empty() && seen.insert(key).second) keys_.push_back(key);
  }
  scene_ = engine::SceneManager::GetActiveScene().name;
  homeScreen_ = OpenNames();
  // The windows open since the boot or a step before (the HUD, the guide).
  for (const std::string& key : keys_) {
    game::Screen2DHandler* window = windows_.Get(key);
    if (window == nullptr || !window->IsOpen()) continue;
    visited_.insert(key);
    ++opened_;
    const std::string fault = PlaceholderIn(*window);
    clean_ += fault.empty() ? 1 : 0;
    const Legibility legible = MeasureLegibility(window);
    TallyLegibility(ShortName(key), legible);
    job_.summary_.Progress("tour: " + ShortName(key) + ": open on the home screen; " + Contents(*window) + "; " +
                           (fault.empty() ? "ok" : fault) + "; " + legible.Line());
  }
  HomeScreenTouches();
  if (!failed_) ActionBarTouches();
  if (!failed_) PlacementFocusTouches();
  if (failed_) return job_.summary_.Fail("tour", "the home base did not stand again after the game restarted" + job_.restartStall_);
  // The windows whose opener stands inside another window, those a reply
  // opens, those whose opener shows only in a state the tour stages, then
  // the rest: opened directly, and the windows their buttons open (the
  // stages whose openers stand in a window opened directly after those); the
  // scene after a won board battle before those; the clan war's windows in a
  // war staged for them before the last of these.
  if (!ClanWindowFromChatRequest() || !OpenerTouches() || !DirectVisits(false, true) || !StagedTouches() || !HomeAgainTouches() ||
      !BoardBattleTouches() || !LobbyBattle() || !DirectVisits(false) || !StagedTouches() || !OpenerTouches() ||
      !WarTouches() || !GuideStepVisit() || !DirectVisits(true)) {
    return failed_ ? job_.summary_.Fail("tour", "the home base did not stand again after the game restarted" + job_.restartStall_) : false;
  }
  if (!TimedEntryForSlot() || !LatePresses()) return false;
  // A reply that came after the last visit's check may still open a window.
  job_.WaitFor(RepliesIn, kReplySeconds);
  job_.WaitFor([] { return false; }, kSettleSeconds);
  if (const std::string late = CloseStrays(homeScreen_); !late.empty()) {
    job_.summary_.Progress("tour: a late reply left " + late + " open, closed by code");
  }
  job_.summary_.Ok("tour", "windows opened " + std::to_string(opened_) + " of " + std::to_string(keys_.size()) +
                               " (" + std::to_string(onHome_ + inside_) + " by a touch: " + std::to_string(onHome_) +
                               " on the home screen, " + std::to_string(inside_) + " inside a window; " +
                               std::to_string(byReply_) + " by a reply; " + std::to_string(byFlow_) +
                               " by a step's flow; " + std::to_string(underDirect_) +
                               " by a touch inside a window opened directly), " +
                               std::to_string(clean_) + " without a placeholder; " + std::to_string(presses_) +
                               " presses opened no new window, " + std::to_string(explained_) +
                               " of them had nothing to do in the demo's state, " + std::to_string(idle_) +
                               " did nothing, " +
                               std::to_string(unpressed_) + " controls the finger did not land on");
  job_.summary_.Progress("tour: legibility: " + LegibilityReport(12));
  // The counts are being driven to 0: none may rise above what was last
  // measured, and a window the baseline does not list must have none.
  if (const std::string rose = LegibilityRises(); !rose.empty()) {
    return job_.summary_.FailMeasured("tour", "legibility counts rose above their baseline: " + rose);
  }
  // Likewise a press that shows no effect fails the job.
  std::string failed;
  for (const std::string& how : failedPresses_) failed += (failed.empty() ? "" : "; ") + how;
  if (!failed.empty()) return job_.summary_.FailMeasured("tour", "presses failed: " + failed);
  return true;
}

void MainJob::Tour::PlacementFocusTouches() {
  // The shipped build leaves the bar's place-objects button out; a build
  // that ships it offers it on the base's listed buildings.
  const bool switchBefore = std::exchange(game::BuildConfig::ObjectPlacementSwitch, true);
  // The one furthest left: the camera stops at the map's edge, and one
  // near the right edge could not come to rest left of the centre.
  game::Building* building = nullptr;
  for (const auto& b : game::BaseView::Instance().GetBuildings()) {
    if (b && b->record() && game::Building::IsPlaceableKind(b->GetKind()) &&
        b->GetState() == game::Building::kStateIdle &&
        (building == nullptr || b->transform()->position().x < building->transform()->position().x)) {
      building = b.Get();
    }
  }
  std::string line = "tour: the action bar's place-objects button (action " +
                     std::to_string(game::MainMenuPanel::kActionPlaceObjects) + ", in a build that ships it)";
  // Zoomed in as far as a pinch goes: at the demo's default height the
  // view spans the whole map across, and the mover, which keeps the view
  // inside the map, has no room to move sideways.
  const game::BattleInputController* input = game::SceneRefs::inputController.Get();
  game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
  engine::Camera* camera = game::SceneRefs::mainCamera.Get();
  std::optional<std::pair<engine::Vector3, engine::Vector3>> pose;
  if (mover != nullptr && mover->rig != nullptr && mover->camera) {
    pose.emplace(mover->rig->localPosition(), mover->camera->localPosition());
    mover->SetCameraHeight(mover->minHeight);
  }
  game::MainMenuPanel* bar = nullptr;
  if (building != nullptr && TapGround(building)) {
    job_.WaitFor([&] { return (bar = windows_.Get<game::MainMenuPanel>()) != nullptr && bar->IsOpen() && bar->Shows(building); },
                 kSettleSeconds * 3);
  }
  game::Button2D* place = nullptr;
  for (int32_t i = 0; bar != nullptr && bar->IsOpen() && i < bar->buttonCount; ++i) {
    const auto slot = static_cast<size_t>(i);
    if (bar->actionCodes[slot] == game::MainMenuPanel::kActionPlaceObjects && bar->slots[slot] &&
        bar->slots[slot]->button) {
      place = bar->slots[slot]->button.Get();
    }
  }
  if (place == nullptr || mover == nullptr || camera == nullptr || !job_.TouchElement(place->gameObject())) {
    job_.summary_.Progress(line + " was not reached: " +
                           (building == nullptr ? "the base has no listed building at rest" : "no bar offered it"));
  } else {
    game::ObjectPlacementWindow* window = nullptr;
    job_.WaitFor([&] { return (window = windows_.Get<game::ObjectPlacementWindow>()) != nullptr && window->IsOpen(); },
                 kSettleSeconds * 3);
    job_.WaitFor([mover] { return !mover->moving; }, kSettleSeconds * 3);
    const engine::Vector3 at = camera->WorldToScreenPoint(building->transform()->position());
    const float centreX = static_cast<float>(camera->pixelWidth()) / 2.0f;
    const float centreY = static_cast<float>(camera->pixelHeight()) / 2.0f;
    const auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    line += " on the building of type " + std::to_string(building->GetTypeId()) + " opened " +
            (window != nullptr && window->IsOpen() ? std::string("ObjectPlacementWindow") : std::string("no window")) +
            ", the camera centred on the building: it stands at (" + px(at.x) + ", " + px(at.y) +
            ") on the screen, " + px(centreX - at.x) + " px left of the centre (" + px(centreX) + ", " + px(centreY) +
            ") beside the window's panel";
    std::string closedBy = "closed by code";
    if (window != nullptr && window->IsOpen()) {
      if (game::Button2D* close = CloseButtonOf(*window); close != nullptr && job_.TouchElement(close->gameObject())) {
        job_.WaitFor([&] { return !window->IsOpen(); }, kCloseSeconds);
        if (!window->IsOpen()) closedBy = "closed by its Close button";
      }
      if (window->IsOpen()) window->Close();
    }
    job_.summary_.Progress(line + "; " + closedBy);
  }
  game::BuildConfig::ObjectPlacementSwitch = switchBefore;
  // The view as it stood, as the player pinches and pans back.
  if (pose && mover != nullptr && mover->rig != nullptr && mover->camera) {
    mover->Stop();
    mover->rig->SetLocalPosition(pose->first);
    mover->camera->SetLocalPosition(pose->second);
  }
  std::string note;
  Settle(homeScreen_, note);
}

bool MainJob::Tour::GuideStepVisit() {
  guideTried_ = true;
  const std::string key = game::WindowManager::WindowKey<game::GuideMissionWindow>();
  if (visited_.count(key) > 0) return true;
  ServerSetup* server = job_.serverSetup();
  const std::vector<game::Building*> mains = game::BaseView::Instance().GetBuildingsOfKind(game::BuildingKind::MainBuilding);
  if (server == nullptr || mains.empty()) {
    missed_[key] = "its opener, a new log-in with the main building at level " +
                   std::to_string(game::BaseView::kSecondTrackMainLevel) + ", was not staged: " +
                   (server == nullptr ? "no local server" : "the base has no main building");
    return true;
  }
  // The second track's step begins as the base of a log-in lays its main
  // building out at that level, and its guide dialogue stays until the
  // building reaches the step's goal: the server presents the building a
  // level below the goal, and the game starts over from its boot, as a
  // player opening it again.
  const int32_t mainId = mains.front()->GetDataId();
  const int32_t level = server->SetBuildingLevel(mainId, game::BaseView::kSecondTrackMainLevel);
  const std::string how = "a tutorial step's guide dialogue (the second track's, which a log-in with the main building "
                          "at level " + std::to_string(game::BaseView::kSecondTrackMainLevel) + " begins)";
  const int64_t bootsBefore = job_.BootsBegun();
  game::ServerCallParams::RestartFromBoot();
  job_.WaitFor([this, bootsBefore] { return job_.BootsBegun() > bootsBefore; }, kReplySeconds);
  if (!job_.WaitForRestartedHome()) {
    server->SetBuildingLevel(mainId, level);
    failed_ = true;
    return false;
  }
  job_.DismissStandingBox();
  const auto guide = [this] {
    game::GuideMissionWindow* w = windows_.Get<game::GuideMissionWindow>();
    return w != nullptr && w->IsOpen() ? w : nullptr;
  };
  job_.WaitFor([&guide] { return guide() != nullptr; }, kReplySeconds);
  job_.WaitFor(RepliesIn, kReplySeconds);
  job_.WaitFor([] { return false; }, kSettleSeconds);
  // What the new log-in opened over the base besides (the inbox with its
  // gifts) goes, as the player puts it away.
  std::set<std::string> kept = homeScreen_;
  if (game::GuideMissionWindow* w = guide()) kept.insert(w->gameObject()->name());
  if (const std::string opened = CloseStrays(kept); !opened.empty()) {
    job_.summary_.Progress("tour: the new log-in opened " + opened + ", closed by code");
    job_.WaitFor([] { return false; }, kSettleSeconds);
  }
  // Put back: the main building at its level, laid out again by the way
  // home from a visit; the step meets its goal and its dialogue closes.
  const auto restore = [this, server, mainId, level, &guide] {
    server->SetBuildingLevel(mainId, level);
    VisitAndComeHome();
    const bool closed = job_.WaitFor([&guide] { return guide() == nullptr; }, kReplySeconds);
    return closed ? "closed by its step's end, as the base was laid out again with the main building at level " +
                        std::to_string(level) + " (the way home from a visit)"
                  : std::string("closed by code (its step did not end as the base was laid out again)");
  };
  game::GuideMissionWindow* shown = guide();
  if (shown == nullptr) {
    missed_[key] = "its opener, " + how + ", was not reached: the new log-in's base showed no guide dialogue";
    restore();
    RestoreBattleHub();
    std::string note;
    return Settle(homeScreen_, note);
  }
  if (!Visit(key, shown, "opened by " + how, homeScreen_, nullptr, 0, true, restore)) return false;
  // The visit's way home left the battle hub as the other visits do.
  RestoreBattleHub();
  std::string note;
  return Settle(homeScreen_, note);
}

bool MainJob::PlayTour() {
  if (!options_.tour) return true;
  if (!GoHome("tour")) return false;
  // What opens from here on is the tour's own doing.
  FlowStep({});
  Tour tour(*this);
  return tour.Run();
}

}  // namespace app
