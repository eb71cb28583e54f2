#pragma once
// The registry of the game's windows, by window class. Get returns the
// registered window (not one released ahead of use); GetOrCreate also builds
// it from its prefab, under the interface root, when none is registered, and
// binds the manager's closed callback into it. A window that closes is
// unregistered and destroyed, so the next GetOrCreate builds a fresh one
// (the window of row 3 survives its close under a tutorial condition).
// Opening and filling a window is the window's own business.
//
// The prefab table: rows by number, tested in row order, each naming a
// window class by its key and the resource path of its prefab. Every screen
// adds its own row (AddRow<ShopWindow>(57, "UI/Windows/Shop")); rows 3, 4,
// 10, 11 and 30 read a prefab slot first (the start-up preloader fills 3, 4,
// 11 and 30; row 10 keeps the prefab it loaded).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

// Whether a window of a row is disposed of when it closes (the default) or
// kept, registered, for the process.
enum class WindowLifetime { DestroyOnClose, KeepForProcess };

class WindowManager {
 public:
  static constexpr std::array<int32_t, 5> kSlotRows = {3, 4, 10, 11, 30};
  // The base action bar, which the window count and the row-10 rule look up.
  static constexpr std::string_view kMainMenuPanelKey = "game::MainMenuPanel";
  // The battle-statistics counter the close rules read.
  static constexpr std::string_view kBattleCounterKey = "battles_fought";
  // How the close rules read that counter: the battle-statistics model hands
  // in its reader when it is made (before that there are no statistics and
  // the counter reads 0).
  static void SetBattleCounter(std::function<int64_t()> counter);
  static constexpr std::string_view kBackgroundMaterialPath = "UI/Materials/WindowBackground";
  static constexpr std::string_view kBackgroundTextureProperty = "_MainTex";

  static WindowManager& Instance();

  // The key of a window class: its full name, namespace included. Parsed
  // once per class: the screens' frame steps ask for their window by it.
  template <class T>
  static const std::string& WindowKey() {
    static const std::string key = ParseTypeName(__PRETTY_FUNCTION__);
    return key;
  }

  // Adds or replaces a row of the prefab table.
  void AddRow(int32_t row, std::string windowKey, std::string prefabPath,
              WindowLifetime lifetime = WindowLifetime::DestroyOnClose);
  template <class T>
  void AddRow(int32_t row, std::string prefabPath, WindowLifetime lifetime = WindowLifetime::DestroyOnClose) {
    AddRow(row, WindowKey<T>(), std::move(prefabPath), lifetime);
  }
  // The key of a row's window class; empty for a row nobody added.
  std::string RowKey(int32_t row) const;
  // Every row of the prefab table, in row order.
  std::vector<int32_t> Rows() const;

  // The registered window, or null (also for a released one). A window
  // registered under T's key that is not a T is a programming error
  // (std::bad_cast).
  template <class T>
  T* Get() {
    return Checked<T>(Get(WindowKey<T>()));
  }
  Screen2DHandler* Get(std::string_view key);
  // The registered window whatever its state, or a new one from the prefab
  // (not opened); null when there is no prefab.
  template <class T>
  T* GetOrCreate() {
    const std::string key = WindowKey<T>();
    if (Screen2DHandler* found = Registered(key)) return Checked<T>(found);
    engine::GameObject* instance = InstantiateWindow(key);
    if (instance == nullptr) return nullptr;
    T* window = instance->GetComponent<T>();
    if (window == nullptr) DiscardWithoutWindow(instance, key);
    Register(key, window);
    return window;
  }

  // The same by key, for a class the caller does not name (the window is
  // the first handler on the prefab's root).
  Screen2DHandler* GetOrCreate(std::string_view key);

  // The prefab of a window class by the table; null when no row names it or
  // its resource is missing.
  engine::GameObject* GetPrefab(std::string_view key);
  // The start-up preloader stores rows 3, 4, 11 and 30's prefabs here.
  void SetPrefabSlot(int32_t row, engine::GameObject* prefab);
  engine::GameObject* GetPrefabSlot(int32_t row) const;
  // The prefab path of a table row; empty for a row not in the table.
  std::string GetRowPath(int32_t row) const;

  // The closed callback of every window the manager created.
  void OnWindowClosed(Screen2DHandler* handler);

  // The windows open (or suspended under another), less the action bar
  // while it is open but hidden.
  int32_t GetOpenWindowCount();
  const std::map<std::string, engine::Ref<Screen2DHandler>, std::less<>>& GetWindows() const { return windows_; }
  void SetRoot(engine::Transform* root);
  engine::Transform* GetRoot() const { return root_.Get(); }
  // Forgets every window and the root; destroys nothing.
  void Clear();

  // A quarter-size render of the main camera, for blurred or frozen
  // backgrounds; the same texture every time.
  engine::Texture2D* CaptureScreen();
  std::shared_ptr<engine::Material> GetBackgroundMaterial();

  // What the screen holds, for a person to read: every open window and
  // popup, front last, with the texts of its visible labels.
  std::string DumpOpenWindows() const;
  // The same for one window (its name line, then its labels when it is open
  // and shown).
  static std::string DumpWindow(const Screen2DHandler& handler);

  static void ResetToStart();

 private:
  struct Row {
    std::string key;
    std::string path;
    WindowLifetime lifetime = WindowLifetime::DestroyOnClose;
  };
  const Row* FirstRowOf(std::string_view key) const;

  WindowManager() = default;
  static std::string ParseTypeName(std::string_view prettyFunction);
  template <class T>
  static T* Checked(Screen2DHandler* handler) {
    if (handler == nullptr) return nullptr;
    T* window = dynamic_cast<T*>(handler);
    if (window == nullptr) throw std::bad_cast();
    return window;
  }
  // The live entry under the key (a destroyed one is dropped).
  Screen2DHandler* Registered(std::string_view key);
  engine::GameObject* InstantiateWindow(const std::string& key);
  [[noreturn]] static void DiscardWithoutWindow(engine::GameObject* instance, const std::string& key);
  void Register(const std::string& key, Screen2DHandler* window);
  void Unregister(std::string_view key, Screen2DHandler* handler, bool destroy);

  engine::Ref<engine::Transform> root_;
  std::map<std::string, engine::Ref<Screen2DHandler>, std::less<>> windows_;
  std::map<int32_t, Row> rows_;
  std::map<int32_t, engine::Ref<engine::GameObject>> slots_;
  std::shared_ptr<engine::Texture2D> snapshot_;
  std::shared_ptr<engine::Material> backgroundMaterial_;
};

}  // namespace game
