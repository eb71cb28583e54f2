/*
 * Collects one text line per bundle in a single static state and paints the lines over the screen
 * with immediate-mode GUI calls. The methods that write lines return at once while the console is
 * off, so callers need no check of their own. ShowLocalVersions starts the lines, and the server
 * versions, download records and free text are then added to their ends, so it has to run first.
 * BuildText and Draw don't test the flag, which leaves that to whoever runs the GUI pass.
 */
#include "game/base/presentation/DebugConsole.h"

#include <memory>

#include "engine/assets/AssetBundle.h"
#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/media/GUISkin.h"
#include "engine/media/Texture2D.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"

namespace game {
namespace {

constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kLocalPrefix = "local v";
constexpr std::string_view kLocalSuffix = "";
constexpr std::string_view kServerPrefix = " server v";
constexpr std::string_view kSizePrefix = " (";
constexpr std::string_view kSizeSuffix = " bytes)";
constexpr std::string_view kVersionLabel = " v, ";
constexpr std::string_view kBytesLabel = " bytes";
constexpr std::string_view kHeader = "<b>Bundles</b>\n";
constexpr std::string_view kPathSuffix = "\n";
constexpr std::string_view kLineEnd = "\n";

// A bundle without a line yet starts from an empty one.
std::string& LineOf(engine::OrderedMap<std::string, std::string>& lines, std::string_view name) {
  return lines[std::string(name)];
}

}  // namespace

// Only the change from off to on prepares the state, so a repeated switch on keeps the lines and
// scale already there. Switching off clears the flag alone; the lines stay readable until the next
// switch on empties them.
void DebugConsole::SetEnabled(bool on) {
  State& s = state();
  if (!s.enabled && on) {
    s.scale = static_cast<float>(engine::Screen::height()) / kReferenceHeight;
    s.lines = {};
    s.style = engine::GUIStyle();
    s.style.richText = true;
    s.style.wordWrap = true;
    s.style.normal.textColor = engine::Color::white;
    // The cast drops the fraction: a screen 1136 high gives scale 1.775 and font size 17, not 18.
    s.style.fontSize = static_cast<int>(s.scale * 10.0f);
  }
  s.enabled = on;
}

void DebugConsole::ShowLocalVersions() {
  State& s = state();
  if (!s.enabled) return;
  const AssetBundleManager& bundles = AssetBundleManager::Instance();
  for (int32_t i = 0; i < ResourceNames::kBundleCount; ++i) {
    // Assignment, not appending: a second call drops whatever was added to these lines. The index
    // i picks both the version and the file name, so both must number the bundles alike.
    LineOf(s.lines, ResourceNames::kBundleFileNames[static_cast<size_t>(i)]) =
        std::string(kLocalPrefix) + std::to_string(bundles.GetVersion(i)) + std::string(kLocalSuffix);
  }
}

void DebugConsole::ShowServerVersions(const BundleNumbers& versions, const BundleNumbers& sizes) {
  State& s = state();
  if (!s.enabled) return;
  for (const auto& [name, version] : versions) {
    const auto size = sizes.find(name);
    // Version 4 with size 2048 adds " server v4 (2048 bytes)". Calling this twice without
    // ShowLocalVersions in between adds the text twice.
    LineOf(s.lines, name) += std::string(kServerPrefix) + std::to_string(version) + std::string(kSizePrefix) +
                             std::to_string(size == sizes.end() ? 0 : size->second) +
                             std::string(kSizeSuffix);
  }
}

void DebugConsole::Append(std::string_view name, std::string_view text) {
  State& s = state();
  if (!s.enabled) return;
  LineOf(s.lines, name) += std::string(kSeparator) + std::string(text);
}

void DebugConsole::RecordBundleFile(std::string_view name, size_t downloadedBytes, const std::string& savedPath) {
  if (!state().enabled) return;
  LineOf(state().lines, name);  // shown, empty, even when no version follows
  std::shared_ptr<engine::AssetBundle> bundle = AssetBundleManager::TryOpenBundle(savedPath);
  if (!bundle) return;  // not a bundle: no version to show
  const int32_t version = AssetBundleManager::ReadBundleVersion(*bundle);
  // The version is already held as a plain number here, so nothing of the bundle is needed after
  // the unload.
  bundle->Unload(true);
  AppendVersionAndSize(name, version, static_cast<int64_t>(downloadedBytes));
}

void DebugConsole::AppendVersionAndSize(std::string_view name, int64_t a, int64_t b) {
  State& s = state();
  if (!s.enabled) return;
  // The labels follow their numbers: 4 and 2048 add " | 4 v, 2048 bytes".
  LineOf(s.lines, name) += std::string(kSeparator) + std::to_string(a) + std::string(kVersionLabel) +
                           std::to_string(b) + std::string(kBytesLabel);
}

// The returned reference points into the shared state, so the next call overwrites the text a
// caller still holds.
const std::string& DebugConsole::BuildText() {
  State& s = state();
  std::string text(kHeader);
  text += AssetBundleManager::GetDownloadedBundlePath(kListedFile);
  text += kPathSuffix;
  for (const auto& [name, line] : s.lines) text += name + line + std::string(kLineEnd);
  s.text = std::move(text);
  return s.text;
}

void DebugConsole::Draw() {
  State& s = state();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const engine::Rect rect(10.0f, 10.0f, width - 20.0f, height - 20.0f);
  auto background = std::make_shared<engine::Texture2D>(1, 1);
  background->SetPixel(0, 0, engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
  background->Apply();
  if (engine::GUISkin* skin = engine::GUI::skin()) skin->box.normal.background = background;
  // The box comes before the label so that the text lies on top of the dark background.
  engine::GUI::Box(rect, std::string());
  engine::GUI::Label(rect, BuildText(), s.style);
  // The button grows with the scale fixed at switch on, while its corner follows the current
  // screen size.
  const float size = s.scale * 64.0f;
  if (engine::GUI::Button(engine::Rect(width - size, height - size, size, size), std::string(kCloseCaption))) {
    SetEnabled(false);
    // Switching off doesn't touch this flag, so a player's close can be told from a console that
    // was never opened.
    s.closed = true;
  }
}

// Enters the client session.
namespace {
// Hands the session the function that replaces the whole state, so flags, lines, style and scale
// return to their defaults together.
const ClientSession::Part kSessionPart(SessionPart::DebugConsole, &DebugConsole::ResetToStart);
}  // namespace

}  // namespace game
