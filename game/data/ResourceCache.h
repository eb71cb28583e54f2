#pragma once
// Resources the game keeps loaded by name: a registered name is loaded
// through the engine's resources on its first use and held here until the
// cache is reset, so the assets used again and again stay in memory between
// scenes. Each thread has its own, as its resources.

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <map>

namespace engine {
class Object;
}  // namespace engine

namespace game {

class ResourceCache {
 public:
  // The names the game registers at start and again after a reset.
  static constexpr std::array<std::string_view, 6> kDefaultNames = {
      "Materials/unit_shadow", "Materials/selection_ring", "Materials/range_circle",
      "Materials/path_marker", "Materials/build_grid",     "Materials/damage_flash"};

  static ResourceCache& Instance();

  // A name registered twice is kept once.
  void Register(std::string_view name);
  bool IsRegistered(std::string_view name) const;
  // The asset of a registered name, loaded on first use and kept; none for
  // a name not registered and for one that does not load (asked again next
  // time).
  std::shared_ptr<engine::Object> Get(std::string_view name);
  // Releases every cached asset and forgets every registered name.
  void Reset();
  // Registers the six default names.
  void RegisterDefaults();

  size_t registeredCount() const { return names_.size(); }
  size_t cachedCount() const { return entries_.size(); }

  static void ResetToStart();

 private:
  ResourceCache() = default;
  std::set<std::string, std::less<>> names_;
  std::map<std::string, std::shared_ptr<engine::Object>, std::less<>> entries_;
};

}  // namespace game
