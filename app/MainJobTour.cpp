// The tour: every window of the window manager's prefab table opened once,
// first through what a player touches on the home screen (every button of
// the HUD, every building's action bar), then directly for the windows no
// such touch opened; its dump checked for what a player must never see (a
// format mark, an unresolved text, a text key shown as text), then closed by
// its own close button where it has one. A line per window; the summary
// counts the windows opened against the windows registered.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "game/models/SceneRefs.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/net/NetworkManager.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kSettleSeconds = 0.2;
constexpr double kReplySeconds = 10.0;
// Names of the buttons a window closes by.
constexpr std::string_view kCloseNames[] = {"Close", "CloseButton", "Back", "BackButton", "Exit"};

// A string-table key shown as text: lower-case words joined by underscores.
bool LooksLikeKey(std::string_view text) {
  if (text.find('_') == std::string_view::npos) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::islower(c) != 0 || std::isdigit(c) != 0 || c == '_';
  });
}

// What a player must not see in the window, or empty.
std::string PlaceholderIn(const game::Screen2DHandler& window) {
  for (game::Label2D* label : window.gameObject()->GetComponentsInChildren<game::Label2D>()) {
    if (!label->gameObject()->activeInHierarchy()) continue;
    const std::string text = label->GetText();
    const std::string& name = label->gameObject()->name();
    if (text.empty() && !label->textKey.empty()) return name + " shows nothing for text key " + label->textKey;
    // A percent sign belongs after a number ("25%", "25 %"); anywhere else
    // it is a format's.
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
      const size_t before = at >= 2 && text[at - 1] == ' ' ? at - 2 : at - 1;
      if (at == 0 || std::isdigit(static_cast<unsigned char>(text[before])) == 0) {
        return name + " shows \"" + text + "\"";
      }
    }
    if (text.find("{0}") != std::string::npos || text.find("{1}") != std::string::npos) {
      return name + " shows an unfilled \"" + text + "\"";
    }
    if (LooksLikeKey(text)) return name + " shows the text key \"" + text + "\"";
  }
  return {};
}

// What a window's real opener does after opening it, for the windows that
// are not opened bare: how the line names it, and the set-up.
struct OpenerStep {
  std::string_view key;
  std::string_view how;
  void (*after)(game::Screen2DHandler& window);
};

// The maintenance notice, as the boot opens it: a wait and its reason (a
// bare one has no wait and restarts the game at once).
constexpr int32_t kNoticeWaitSeconds = 3600;
constexpr int32_t kNoticeReason = 10000;

const OpenerStep kOpenerSteps[] = {
    {"game::ServiceNoticePopup", "opened as the boot opens it, with a wait and its reason",
     [](game::Screen2DHandler& w) {
       static_cast<game::ServiceNoticePopup&>(w).Setup(kNoticeWaitSeconds, kNoticeReason);
     }},
};

const OpenerStep* OpenerStepFor(std::string_view key) {
  for (const OpenerStep& step : kOpenerSteps) {
    if (step.key == key) return &step;
  }
  return nullptr;
}

game::Button2D* CloseButtonOf(const game::Screen2DHandler& window) {
  for (game::Button2D* button : window.gameObject()->GetComponentsInChildren<game::Button2D>()) {
    if (!button->gameObject()->activeInHierarchy()) continue;
    const std::string& name = button->gameObject()->name();
    for (std::string_view closeName : kCloseNames) {
      if (name == closeName) return button;
    }
  }
  return nullptr;
}

std::set<std::string> OpenNames() {
  std::set<std::string> names;
  for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) names.insert(h->gameObject()->name());
  return names;
}

// Closes every open window the home screen did not show; their names.
std::string CloseStrays(const std::set<std::string>& homeScreen) {
  std::string left;
  for (game::Screen2DHandler* other : game::Screen2DHandler::GetOpenList()) {
    if (homeScreen.count(other->gameObject()->name()) > 0) continue;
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

// How much of the window a player sees: its shown widgets and texts.
std::string Contents(const game::Screen2DHandler& window) {
  int widgets = 0, texts = 0;
  for (game::Element2D* e : window.gameObject()->GetComponentsInChildren<game::Element2D>()) {
    if (e->gameObject()->activeInHierarchy()) ++widgets;
  }
  for (game::Label2D* label : window.gameObject()->GetComponentsInChildren<game::Label2D>()) {
    if (label->gameObject()->activeInHierarchy() && !label->GetText().empty()) ++texts;
  }
  return std::to_string(widgets) + " widgets, " + std::to_string(texts) + " texts";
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

}  // namespace

bool MainJob::PlayTour() {
  if (!options_.tour) return true;
  if (!GoHome("tour")) return false;
  DismissStandingBox();
  game::WindowManager& windows = game::WindowManager::Instance();
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const int32_t row : windows.Rows()) {
    const std::string key = windows.RowKey(row);
    if (!key.empty() && seen.insert(key).second) keys.push_back(key);
  }
  const std::string scene = engine::SceneManager::GetActiveScene().name;
  const std::set<std::string> homeScreen = OpenNames();
  std::set<std::string> visited;
  int opened = 0, clean = 0, byTouch = 0;
  bool failed = false;

  // Once its replies are in, whatever the visit left open (a window its
  // close returns to, a notice, a reply's window) is closed too, so the
  // next one opens on the same screen; a visit that restarted the game (a
  // server error's notice does) waits for the home base again.
  auto settleHome = [&](std::string& note) {
    WaitFor([] { return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle; },
            kReplySeconds);
    WaitFor([] { return false; }, kSettleSeconds);
    if (std::string left = CloseStrays(homeScreen); !left.empty()) {
      note += " (it left " + left + " open, closed by code)";
      WaitFor([] { return false; }, kSettleSeconds);
    }
    if (engine::SceneManager::GetActiveScene().name != scene) {
      note += "; the game restarted";
      if (!WaitForRestartedHome()) {
        failed = true;
        return false;
      }
      DismissStandingBox();
      // What the new login opens over the base (the inbox with its gifts)
      // stands in front of the HUD.
      WaitFor([] { return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle; },
              kReplySeconds);
      WaitFor([] { return false; }, kSettleSeconds);
      if (std::string opened = CloseStrays(homeScreen); !opened.empty()) {
        note += " (the new login opened " + opened + ", closed by code)";
        WaitFor([] { return false; }, kSettleSeconds);
      }
    }
    return true;
  };
  // An open window checked, pictured and closed by its own close path.
  auto visit = [&](const std::string& key, game::Screen2DHandler* window, const std::string& how) {
    visited.insert(key);
    engine::Ref<game::Screen2DHandler> held(window);
    ++opened;
    const std::string fault = PlaceholderIn(*held);
    const std::string contents = Contents(*held);
    Screenshot(ShortName(key));
    std::string closedBy = "closed by code";
    if (game::Button2D* close = CloseButtonOf(*held)) {
      const std::string button = close->gameObject()->name();  // the window may be gone after the touch
      TouchElement(close->gameObject());
      WaitFor([&held] { return !held || !held->IsOpen(); }, kSettleSeconds);
      if (!held || !held->IsOpen()) closedBy = "closed by its " + button + " button";
    }
    if (held && held->IsOpen()) held->Close();
    WaitFor([&held] { return !held || !held->IsOpen(); }, kSettleSeconds);
    const bool home = settleHome(closedBy);
    clean += fault.empty() ? 1 : 0;
    summary_.Progress("tour: " + ShortName(key) + ": " + how + "; " + contents + "; " + closedBy + "; " +
                      (fault.empty() ? "ok" : fault));
    return home;
  };
  // A touch on the home screen: every registered window it opened that the
  // tour has not seen is visited, named after the touch.
  auto touchOpener = [&](engine::GameObject* element, const std::string& how) {
    const std::set<std::string> before = OpenKeys(keys);
    if (!TouchElement(element)) {
      // Whatever stood in the way (a window a late reply opened) goes.
      std::string note;
      return settleHome(note);
    }
    std::string again;
    WaitFor([] { return false; }, kSettleSeconds);
    WaitFor([] { return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle; },
            kReplySeconds);
    WaitFor([] { return false; }, kSettleSeconds);
    for (const std::string& key : keys) {
      if (before.count(key) > 0) continue;
      game::Screen2DHandler* w = windows.Get(key);
      if (w == nullptr || !w->IsOpen()) continue;
      if (visited.count(key) > 0) {
        again += (again.empty() ? "" : ", ") + ShortName(key);
        continue;
      }
      ++byTouch;
      if (!visit(key, w, "opened by " + how)) return false;
    }
    std::string note;
    const bool home = settleHome(note);
    if (!again.empty()) {
      summary_.Progress("tour: " + how + " opened " + again + " again" + note);
    } else if (!note.empty()) {
      summary_.Progress("tour: " + how + " opened no window of its own" + note);
    }
    return home;
  };

  // The windows open since the boot or a step before (the HUD, the guide).
  for (const std::string& key : keys) {
    game::Screen2DHandler* window = windows.Get(key);
    if (window == nullptr || !window->IsOpen()) continue;
    visited.insert(key);
    ++opened;
    const std::string fault = PlaceholderIn(*window);
    clean += fault.empty() ? 1 : 0;
    summary_.Progress("tour: " + ShortName(key) + ": open on the home screen; " + Contents(*window) + "; " +
                      (fault.empty() ? "ok" : fault));
  }
  // Every button of the HUD.
  for (const auto& [name, occurrence] : HudButtons()) {
    game::Button2D* button = HudButton(name, occurrence);
    if (button == nullptr) continue;
    // After a restart the HUD takes its buttons back once the base stands.
    if (!WaitFor([&] { return (button = HudButton(name, occurrence)) == nullptr || button->IsEnabled(); },
                 kReplySeconds) ||
        button == nullptr) {
      summary_.Progress("tour: the HUD's " + name + " button stays disabled");
      continue;
    }
    if (!touchOpener(button->gameObject(), "the HUD's " + name + " button")) break;
  }
  // Every building's action bar: the building tapped on the ground, then
  // each button that opens a window, the building tapped again for each.
  const auto tapBuilding = [&](game::Building* building) -> game::MainMenuPanel* {
    const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
    if (building == nullptr || camera == nullptr) return nullptr;
    const engine::Vector3 ground = camera->WorldToScreenPoint(building->transform()->position());
    engine::InputDriver::BeginTouch(0, {ground.x, ground.y});
    WaveFrame();
    engine::InputDriver::EndTouch(0);
    game::MainMenuPanel* bar = nullptr;
    WaitFor(
        [&] {
          bar = windows.Get<game::MainMenuPanel>();
          return bar != nullptr && bar->IsOpen() && bar->Shows(building);
        },
        kSettleSeconds * 3);
    return bar != nullptr && bar->IsOpen() && bar->Shows(building) ? bar : nullptr;
  };
  std::vector<engine::Ref<game::Building>> buildings;
  if (!failed) {
    for (const auto& b : game::BaseView::Instance().GetBuildings()) buildings.emplace_back(b.Get());
  }
  std::set<int32_t> barCodes;
  for (engine::Ref<game::Building>& building : buildings) {
    if (failed || !building) break;
    const std::string name = "the building of type " + std::to_string(building->GetTypeId());
    game::MainMenuPanel* bar = tapBuilding(building.Get());
    if (bar == nullptr) {
      summary_.Progress("tour: a tap on " + name + " opened no action bar");
      std::string note;
      if (!settleHome(note)) break;
      continue;
    }
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < bar->buttonCount; ++i) {
      const int32_t code = bar->actionCodes[static_cast<size_t>(i)];
      // A code is touched on the first building that offers it.
      if (OpensAWindow(code) && barCodes.insert(code).second) codes.push_back(code);
    }
    const std::string barKey = game::WindowManager::WindowKey<game::MainMenuPanel>();
    if (visited.count(barKey) == 0) {
      ++byTouch;
      if (!visit(barKey, bar, "opened by a tap on " + name)) break;
    } else {
      std::string note;
      if (!settleHome(note)) break;
    }
    for (const int32_t code : codes) {
      if (failed || !building) break;
      bar = tapBuilding(building.Get());
      if (bar == nullptr) break;
      engine::GameObject* button = nullptr;
      for (int32_t i = 0; i < bar->buttonCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (bar->actionCodes[slot] == code && bar->slots[slot] && bar->slots[slot]->button) {
          button = bar->slots[slot]->button->gameObject();
        }
      }
      if (button == nullptr) continue;
      if (!touchOpener(button, "the action bar of " + name + " (action " + std::to_string(code) + ")")) break;
    }
  }
  if (failed) return summary_.Fail("tour", "the home base did not stand again after the game restarted");

  // The rest, opened directly: no touch on the home screen opens them.
  for (const std::string& key : keys) {
    if (visited.count(key) > 0) continue;
    game::Screen2DHandler* window = windows.GetOrCreate(key);
    if (window == nullptr) {
      summary_.Progress("tour: " + ShortName(key) + ": no prefab to open");
      continue;
    }
    engine::Ref<game::Screen2DHandler> held(window);
    window->Open();
    const OpenerStep* step = OpenerStepFor(key);
    if (step != nullptr && held) step->after(*held);
    const std::string how = step != nullptr ? std::string(step->how) : "opened directly";
    WaitFor([] { return false; }, kSettleSeconds);
    if (!held || !held->IsOpen()) {
      summary_.Progress("tour: " + ShortName(key) + ": " + how + ", closed itself at once");
      continue;
    }
    if (!visit(key, held.Get(), how)) {
      return summary_.Fail("tour", "the home base did not stand again after " + ShortName(key) +
                                       " restarted the game");
    }
  }
  // A reply that came after the last visit's check may still open a window.
  WaitFor([] { return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle; },
          kReplySeconds);
  WaitFor([] { return false; }, kSettleSeconds);
  if (const std::string late = CloseStrays(homeScreen); !late.empty()) {
    summary_.Progress("tour: a late reply left " + late + " open, closed by code");
  }
  summary_.Ok("tour", "windows opened " + std::to_string(opened) + " of " + std::to_string(keys.size()) + " (" +
                          std::to_string(byTouch) + " by a touch on the home screen), " + std::to_string(clean) +
                          " without a placeholder");
  return true;
}

}  // namespace app
