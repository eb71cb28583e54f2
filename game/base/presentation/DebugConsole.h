#pragma once
// The on-screen diagnostics of the bundle update at start-up: one text line
// per bundle, filled while the start-up reads the local versions, compares
// them with the server's and downloads, drawn over the screen with the
// immediate-mode GUI. Off unless a debug command switches it on; while on,
// the start-up waits for the player to close it before leaving the update.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/media/GUIStyle.h"
#include "engine/text/OrderedMap.h"

namespace game {

class DebugConsole {
 public:
  static constexpr float kReferenceHeight = 640.0f;
  static constexpr std::string_view kCloseCaption = "Close";
  static constexpr std::string_view kListedFile = "tables.bundle";

  // The first switch on fixes the scale (screen height / 640) and creates
  // the lines and the style.
  static void SetEnabled(bool on);
  static bool IsEnabled() { return state().enabled; }
  static bool IsClosed() { return state().closed; }

  // Each bundle's line becomes its local version.
  static void ShowLocalVersions();
  // Each line of a bundle the server lists gets the server's version and
  // size (a bundle without a size shows 0).
  using BundleNumbers = std::map<std::string, int32_t, std::less<>>;
  static void ShowServerVersions(const BundleNumbers& versions, const BundleNumbers& sizes);
  // A missing line counts as empty.
  static void Append(std::string_view name, std::string_view text);
  // Reads the saved file's version (skipped when it is no bundle) and
  // appends it with the downloaded size.
  static void RecordBundleFile(std::string_view name, size_t downloadedBytes, const std::string& savedPath);
  static void AppendVersionAndSize(std::string_view name, int64_t a, int64_t b);

  static const std::string& BuildText();
  // The overlay, a text box and a close button, from the start-up's GUI pass.
  static void Draw();

  static float Scale() { return state().scale; }
  static const engine::GUIStyle& Style() { return state().style; }
  static const engine::OrderedMap<std::string, std::string>& Lines() { return state().lines; }

  static void ResetToStart() { state() = State(); }

 private:
  struct State {
    std::string text;
    engine::OrderedMap<std::string, std::string> lines;
    bool enabled = false;
    bool closed = false;
    engine::GUIStyle style;
    float scale = 1.0f;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace game
