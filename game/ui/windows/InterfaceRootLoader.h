#pragma once
// Loads the four interface root prefabs of the window framework in the
// background, strictly one after another, and hands each to the window
// manager's prefab slots (root 1 → the slot of table row 3, 2 → row 11,
// 3 → row 4, 4 → row 30). The boot sequence calls Begin once and then polls
// IsLoaded every frame before it switches to the main scene.
//
// A path that names no prefab leaves its slot empty and still counts as
// loaded; each slot is handed over once, so an empty one never restarts the
// next root's load (which would keep the chain from ever completing).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/ResourceRequest.h"
#include "game/core/ClientSession.h"

namespace game {

class InterfaceRootLoader {
 public:
  static constexpr std::array<std::string_view, 4> kRootPaths = {"UI/Roots/Root1", "UI/Roots/Root2", "UI/Roots/Root3",
                                                                  "UI/Roots/Root4"};
  static constexpr std::array<int32_t, 4> kSlotRows = {3, 11, 4, 30};

  // Starts (again) the load of root 1 only.
  static void Begin();
  // True when all four are in the window manager; places every finished
  // root and starts the next one's load.
  static bool IsLoaded();
  // True once Begin ran in this process.
  static bool IsStarted() { return requests()[0] != nullptr; }
  // Called from battle code; does nothing.
  static void Ignore() {}

  static const std::shared_ptr<engine::ResourceRequest>& Request(int slot) { return requests()[static_cast<size_t>(slot)]; }
  static void ResetToStart() {
    requests() = {};
    placed() = {};
  }

 private:
  static std::array<std::shared_ptr<engine::ResourceRequest>, 4>& requests() {
    static std::array<std::shared_ptr<engine::ResourceRequest>, 4> r;
    return r;
  }
  static std::array<bool, 4>& placed() {
    static std::array<bool, 4> p{};
    return p;
  }
  static void StartLoad(int slot);
};

// Enters the client session.
inline const ClientSession::Part kInterfaceRootLoaderSessionPart(SessionPart::InterfaceRootLoader,
                                                               &InterfaceRootLoader::ResetToStart);

}  // namespace game
