/*
 * Keeps one handler per window class key and builds missing ones from a numbered prefab table. A
 * request by key goes first to the registered windows, then to the table for a prefab, which is
 * instantiated, parented under the root and registered with a closed callback. That callback
 * brings control back here when a window closes, and the row's lifetime, the battle counter and
 * the tutorial step decide whether it is destroyed or stays registered. Rows must be added before
 * a window can be built. The rest counts windows in play, captures a reduced camera image for
 * backgrounds and prints window contents as text.
 */
#include "game/ui/windows/WindowManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/RenderTexture.h"
#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/core/SceneCamera.h"
#include "game/core/TutorialProgress.h"

namespace game {
namespace {

// A function-local static is built on first use, so the manager can be reached even while other
// files' statics are still being initialised.
std::unique_ptr<WindowManager>& Stored() {
  static std::unique_ptr<WindowManager> manager;
  return manager;
}

// Held outside the manager, so the reader survives ResetToStart and serves the next instance too.
std::function<int64_t()>& BattleCounterReader() {
  static std::function<int64_t()> reader;
  return reader;
}

// No statistics model yet: no statistics, so the counter reads 0.
int64_t BattleCounter() { return BattleCounterReader() ? BattleCounterReader()() : 0; }

bool IsSlotRow(int32_t row) {
  return std::find(WindowManager::kSlotRows.begin(), WindowManager::kSlotRows.end(), row) !=
         WindowManager::kSlotRows.end();
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
}

}  // namespace

WindowManager& WindowManager::Instance() {
  // The constructor is private, so make_unique could not call it.
  if (!Stored()) Stored().reset(new WindowManager());
  return *Stored();
}

// Drops the instance with its rows, slots and window entries. The next Instance call starts with
// an empty table, so rows have to be added again.
void WindowManager::ResetToStart() { Stored().reset(); }

void WindowManager::SetBattleCounter(std::function<int64_t()> counter) { BattleCounterReader() = std::move(counter); }

std::string WindowManager::ParseTypeName(std::string_view pretty) {
  // "... WindowKey() [with T = game::ShopWindow; std::string = ...]"
  const size_t start = pretty.find("T = ");
  // With no marker the whole text becomes the key, which is still distinct per class.
  if (start == std::string_view::npos) return std::string(pretty);
  const size_t from = start + 4;
  // Skipping the four characters of "T = " and stopping at the first ';' or ']' turns "[with T =
  // game::ShopWindow; ...]" into "game::ShopWindow". If neither follows, substr clamps the
  // oversized length to the end of the text.
  const size_t end = pretty.find_first_of(";]", from);
  return std::string(pretty.substr(from, end - from));
}

void WindowManager::AddRow(int32_t row, std::string windowKey, std::string prefabPath, WindowLifetime lifetime) {
  rows_[row] = Row{std::move(windowKey), std::move(prefabPath), lifetime};
}

// The map iterates by ascending number, so when several rows share a key the lowest one decides
// the lifetime, as it does the prefab in GetPrefab. The pointer refers into rows_ and sees later
// changes to that row.
const WindowManager::Row* WindowManager::FirstRowOf(std::string_view key) const {
  for (const auto& [number, row] : rows_) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

std::string WindowManager::RowKey(int32_t row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? std::string() : it->second.key;
}

std::vector<int32_t> WindowManager::Rows() const {
  std::vector<int32_t> rows;
  rows.reserve(rows_.size());
  for (const auto& [row, entry] : rows_) rows.push_back(row);
  return rows;
}

Screen2DHandler* WindowManager::Registered(std::string_view key) {
  auto it = windows_.find(key);
  if (it == windows_.end()) return nullptr;
  if (!it->second) {
    // Destroyed by other means (a scene change): the next ask builds anew.
    windows_.erase(it);
    return nullptr;
  }
  return it->second.Get();
}

Screen2DHandler* WindowManager::Get(std::string_view key) {
  Screen2DHandler* handler = Registered(key);
  // A released handler stays registered but is hidden from this lookup; GetOrCreate still finds it
  // through Registered and returns it instead of building a second one.
  if (handler == nullptr || handler->state() == Screen2DHandler::kReleased) return nullptr;
  return handler;
}

Screen2DHandler* WindowManager::GetOrCreate(std::string_view key) {
  const std::string k(key);
  if (Screen2DHandler* found = Registered(k)) return found;
  engine::GameObject* instance = InstantiateWindow(k);
  if (instance == nullptr) return nullptr;
  auto* window = instance->GetComponent<Screen2DHandler>();
  // This call throws, so Register below never receives null.
  if (window == nullptr) DiscardWithoutWindow(instance, k);
  Register(k, window);
  return window;
}

engine::GameObject* WindowManager::GetPrefab(std::string_view key) {
  for (const auto& [number, row] : rows_) {
    if (row.key != key) continue;
    if (IsSlotRow(number)) {
      auto slot = slots_.find(number);
      // A filled slot wins over the row's path; an empty or destroyed one falls through to
      // loading.
      if (slot != slots_.end() && slot->second) return slot->second.Get();
    }
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(row.path);
    // Only row 10 stores what it loads. A failed load stores null, which the slot test above
    // rejects, so the next request tries again.
    if (number == 10) slots_[number] = prefab;
    return prefab;
  }
  return nullptr;
}

void WindowManager::SetPrefabSlot(int32_t row, engine::GameObject* prefab) {
  if (IsSlotRow(row)) slots_[row] = prefab;
}

engine::GameObject* WindowManager::GetPrefabSlot(int32_t row) const {
  auto it = slots_.find(row);
  return it == slots_.end() ? nullptr : it->second.Get();
}

std::string WindowManager::GetRowPath(int32_t row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? std::string() : it->second.path;
}

engine::GameObject* WindowManager::InstantiateWindow(const std::string& key) {
  engine::GameObject* prefab = GetPrefab(key);
  if (prefab == nullptr) {
    engine::Debug::LogWarning("WindowManager: no prefab for window '" + key + "'");
    return nullptr;
  }
  engine::GameObject* instance = engine::Instantiate(prefab);
  if (root_) instance->transform()->SetParent(root_.Get(), true);
  return instance;
}

void WindowManager::DiscardWithoutWindow(engine::GameObject* instance, const std::string& key) {
  // The instance goes before the throw, so a prefab lacking the component leaves no stray object
  // in the scene.
  engine::Object::Destroy(instance);
  throw engine::MissingReference("WindowManager: the prefab of window '" + key + "' has no component of that class");
}

void WindowManager::Register(const std::string& key, Screen2DHandler* window) {
  window->SetClosedCallback([this](Screen2DHandler* closed) { OnWindowClosed(closed); });
  windows_[key] = window;
}

// A null handler means whichever window holds the key. A given handler removes the entry only if
// it is the one registered, but with destroy set its object is destroyed either way.
void WindowManager::Unregister(std::string_view key, Screen2DHandler* handler, bool destroy) {
  auto it = windows_.find(key);
  if (it != windows_.end() && (handler == nullptr || it->second.Get() == handler)) {
    if (handler == nullptr) handler = it->second.Get();
    windows_.erase(it);
  }
  if (destroy && handler != nullptr) engine::Object::Destroy(handler->gameObject());
}

void WindowManager::OnWindowClosed(Screen2DHandler* handler) {
  if (handler == nullptr) return;
  std::string key;
  for (const auto& [k, window] : windows_) {
    // The key is copied, because the entry that owns it may be erased further down.
    if (window.Get() == handler) key = k;
  }
  if (const Row* row = key.empty() ? nullptr : FirstRowOf(key)) {
    if (row->lifetime == WindowLifetime::KeepForProcess) return;
  }
  const std::string row3 = RowKey(3);
  if (!key.empty() && key == row3) {
    // Returning here leaves the closed row 3 window registered and alive. It goes on to be
    // destroyed only when the counter is not positive and the tutorial step is 41 to 50: step 40
    // keeps it, step 41 does not.
    if (BattleCounter() > 0) return;
    const int32_t step = TutorialProgress::step;
    if (step <= 40 || step > 50) return;
  }
  // Closing the row 10 window also destroys the row 3 window that the rule above may have kept,
  // provided a battle is counted and the action bar is registered and not released.
  if (!key.empty() && key == RowKey(10) && BattleCounter() > 0 &&
      Get(kMainMenuPanelKey) != nullptr && !row3.empty()) {
    Unregister(row3, nullptr, true);
  }
  // Only this handler's own entry goes: a newer window of the same class
  // registered after a Clear stays.
  if (!key.empty()) Unregister(key, handler, false);
  engine::Object::Destroy(handler->gameObject());
}

int32_t WindowManager::GetOpenWindowCount() {
  // Open or suspended under another: a window kept for the process stays
  // registered once closed, and counting it would leave the home screen
  // covered for good.
  const auto inPlay = [](const Screen2DHandler& w) {
    return w.state() == Screen2DHandler::kOpen || w.state() == Screen2DHandler::kSuspended;
  };
  int32_t count = 0;
  for (const auto& [key, window] : windows_) {
    if (window && inPlay(*window)) ++count;
  }
  if (Screen2DHandler* bar = Get(kMainMenuPanelKey)) {
    // The bar was counted in the loop under the same inPlay test, so the subtraction cannot go
    // below zero. A shop open over a hidden but open bar gives 2, then 1.
    if (inPlay(*bar) && !bar->IsShown()) --count;
  }
  return count;
}

void WindowManager::SetRoot(engine::Transform* root) { root_ = root; }

void WindowManager::Clear() {
  windows_.clear();
  root_.Reset();
}

engine::Texture2D* WindowManager::CaptureScreen() {
  // The size is truncated to whole pixels: a 1920 by 1080 screen gives a 480 by 270 target.
  const float width = static_cast<float>(engine::Screen::width()) * 0.25f;
  const float height = static_cast<float>(engine::Screen::height()) * 0.25f;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  auto target = std::make_shared<engine::RenderTexture>(w, h, 16);
  engine::Camera* camera = SceneCamera::main.Get();
  if (camera != nullptr) {
    camera->SetTargetTexture(target.get());
    camera->Render();
  }
  // ReadPixels copies from the active render target, so this must come before it, and the target
  // is detached from camera and active slot before being destroyed.
  engine::RenderTexture::SetActive(target.get());
  if (!snapshot_) snapshot_ = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::ARGB32, false);
  snapshot_->ReadPixels({0.0f, 0.0f, width, height}, 0, 0);
  snapshot_->Apply();
  if (camera != nullptr) camera->SetTargetTexture(nullptr);
  engine::RenderTexture::SetActive(nullptr);
  engine::Object::DestroyImmediate(target.get());
  return snapshot_.get();
}

std::shared_ptr<engine::Material> WindowManager::GetBackgroundMaterial() {
  if (!backgroundMaterial_) {
    if (auto source = KitMaterials::Load(kBackgroundMaterialPath)) {
      // A copy is made so that setting the texture below does not alter the loaded material.
      backgroundMaterial_ = std::make_shared<engine::Material>(*source);
    } else {
      engine::Debug::LogError("WindowManager: the window background material is missing");
      return nullptr;
    }
  }
  // Runs before SetTexture because the first capture creates snapshot_. Each call refreshes that
  // same texture, so a material handed out earlier shows the new picture as well.
  CaptureScreen();
  backgroundMaterial_->SetTexture(std::string(kBackgroundTextureProperty), snapshot_);
  return backgroundMaterial_;
}

std::string WindowManager::DumpOpenWindows() const {
  std::string out;
  for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) out += DumpWindow(*handler);
  return out;
}

std::string WindowManager::DumpWindow(const Screen2DHandler& handler) {
  std::string out;
  const char* state = handler.state() == Screen2DHandler::kSuspended ? " (suspended)"
                      : handler.state() == Screen2DHandler::kReleased ? " (released)"
                                                                       : "";
  out += handler.gameObject()->name();
  out += state;
  out += '\n';
  // Suspended, released or inactive windows give only their name line, such as "Shop (suspended)".
  if (!handler.gameObject()->activeInHierarchy() || handler.state() != Screen2DHandler::kOpen) return out;
  for (Label2D* label : handler.gameObject()->GetComponentsInChildren<Label2D>()) {
    if (const std::string labelState = label->DumpState(); !labelState.empty()) {
      out += "  " + label->gameObject()->name() + ": [" + labelState + "]\n";
    }
    const std::string text = label->GetText();
    if (text.empty()) continue;
    out += "  ";
    out += label->gameObject()->name();
    out += ": ";
    // Line breaks inside a label are written as a backslash and n, keeping each label on one line
    // of the dump.
    AppendEscaped(out, text);
    out += '\n';
  }
  for (Element3D* view : handler.gameObject()->GetComponentsInChildren<Element3D>()) {
    if (const std::string viewState = view->DumpState(); !viewState.empty()) {
      out += "  " + view->gameObject()->name() + ": [" + viewState + "]\n";
    }
  }
  return out;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::WindowManager, &WindowManager::ResetToStart);
}  // namespace

}  // namespace game
