// The tour: every window of the window manager's prefab table opened once,
// its dump checked for what a player must never see (a format mark, an
// unresolved text, a text key shown as text), then closed by its own close
// button where it has one. A line per window; the summary counts the
// windows opened against the windows registered.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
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
    other->Close();
  }
  return left;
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
  int opened = 0, clean = 0;
  for (const std::string& key : keys) {
    const std::string shortName = key.substr(key.rfind(':') == std::string::npos ? 0 : key.rfind(':') + 1);
    game::Screen2DHandler* window = windows.Get(key);
    if (window != nullptr && window->IsOpen()) {
      // Open since the boot or a step before (the HUD, the action bar).
      ++opened;
      const std::string fault = PlaceholderIn(*window);
      clean += fault.empty() ? 1 : 0;
      summary_.Progress("tour: " + shortName + ": open already; " + (fault.empty() ? "ok" : fault));
      continue;
    }
    window = windows.GetOrCreate(key);
    if (window == nullptr) {
      summary_.Progress("tour: " + shortName + ": no prefab to open");
      continue;
    }
    engine::Ref<game::Screen2DHandler> held(window);
    window->Open();
    const OpenerStep* step = OpenerStepFor(key);
    if (step != nullptr && held) step->after(*held);
    const std::string how = step != nullptr ? std::string(step->how) : "opened directly";
    WaitFor([] { return false; }, kSettleSeconds);
    if (!held || !held->IsOpen()) {
      summary_.Progress("tour: " + shortName + ": " + how + ", closed itself at once");
      continue;
    }
    ++opened;
    const std::string fault = PlaceholderIn(*held);
    std::string closedBy = "closed by code";
    if (game::Button2D* close = CloseButtonOf(*held)) {
      const std::string button = close->gameObject()->name();  // the window may be gone after the touch
      TouchElement(close->gameObject());
      WaitFor([&held] { return !held || !held->IsOpen(); }, kSettleSeconds);
      if (!held || !held->IsOpen()) closedBy = "closed by its " + button + " button";
    }
    if (held && held->IsOpen()) held->Close();
    WaitFor([&held] { return !held || !held->IsOpen(); }, kSettleSeconds);
    // What the visit left open (a window its close returns to, a notice, a
    // reply's window) is closed too, once its replies are in, so the next
    // one opens on the same screen.
    WaitFor([] { return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle; },
            kReplySeconds);
    WaitFor([] { return false; }, kSettleSeconds);
    std::string left = CloseStrays(homeScreen);
    if (!left.empty()) {
      closedBy += " (it left " + left + " open, closed by code)";
      WaitFor([] { return false; }, kSettleSeconds);
    }
    // A visit that restarted the game (a server error's notice does) waits
    // for the home base again.
    if (engine::SceneManager::GetActiveScene().name != scene) {
      closedBy += "; the game restarted";
      if (!WaitForRestartedHome()) {
        return summary_.Fail("tour", "the home base did not stand again after " + shortName + " restarted the game");
      }
      DismissStandingBox();
    }
    clean += fault.empty() ? 1 : 0;
    summary_.Progress("tour: " + shortName + ": " + how + "; " + closedBy + "; " + (fault.empty() ? "ok" : fault));
  }
  // A reply that came after the last visit's check may still open a window.
  WaitFor([] { return game::NetworkManager::Instance().GetState() == game::NetworkManager::kStateIdle; },
          kReplySeconds);
  WaitFor([] { return false; }, kSettleSeconds);
  if (const std::string late = CloseStrays(homeScreen); !late.empty()) {
    summary_.Progress("tour: a late reply left " + late + " open, closed by code");
  }
  summary_.Ok("tour", "windows opened " + std::to_string(opened) + " of " + std::to_string(keys.size()) + ", " +
                          std::to_string(clean) + " without a placeholder");
  return true;
}

}  // namespace app
