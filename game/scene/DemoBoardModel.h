#pragma once
// The demo board's model, which the demo content lacks: entries 1 to 8 in
// a row before the board's camera, each with a ground renderer and a tap
// target on the board-entry layer (a finger on the board taps an entry
// through them), under the look the demo board's tier names. The runs of
// the local server bring it to the client in the model bundle, where a
// downloaded one would stand.
//
//   DemoBoardModel::Install();  // after the boot (a first boot clears downloaded bundles)
//   ...the board opens on the model...
//   DemoBoardModel::Uninstall();

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DemoBoardModel {
 public:
  static constexpr const char* kPrefab = "demo/board_model";
  static constexpr const char* kAsset = "Board/Model1";
  static constexpr int32_t kEntries = 8;

  static engine::GameObject* Build(engine::Transform* parent);
  // Where the client reads downloaded model bundles from.
  static std::string BundlePath();
  // The prefab registered and the model bundle written with it (a bundle
  // opened before would keep serving its old list); false when the file
  // could not be written.
  static bool Install();
  // The prefab unregistered and the bundle closed; the file stays for the
  // caller to take away or put back.
  static void Uninstall();
};

}  // namespace game
