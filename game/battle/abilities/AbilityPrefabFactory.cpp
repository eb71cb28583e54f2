/*
 * Turns ability table rows into prefab builders. A row is checked first, then a builder holding a
 * copy of it is registered under the prefab path of its type id. When that builder runs, it makes
 * the root, the mounts and the camera, and last the ability with its view settings. Class names
 * lead to build functions through one shared map, filled with the built-in classes when a lookup
 * finds it empty. Building and finding read mount and camera paths through the same helpers, so
 * both arrive at the same objects.
 */
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/assets/Prefabs.h"
#include "engine/io/Paths.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AirdropAbility.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/abilities/AttackBoostAbility.h"
#include "game/battle/abilities/BarrageAbility.h"
#include "game/battle/abilities/BombingRunAbility.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/CirclingBarrageAbility.h"
#include "game/battle/abilities/ClusterDiveAbility.h"
#include "game/battle/abilities/DecoyAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/DoubleSpawnAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/GuidedStrikeAbility.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/abilities/HealingAuraAbility.h"
#include "game/battle/abilities/HealingDropAbility.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/LingeringBlastAbility.h"
#include "game/battle/abilities/MarkedStrikeAbility.h"
#include "game/battle/abilities/PulseFieldAbility.h"
#include "game/battle/abilities/RageAbility.h"
#include "game/battle/abilities/RallyAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/StructureTakeoverAbility.h"
#include "game/battle/abilities/SummonDropAbility.h"
#include "game/battle/abilities/TapStrikeAbility.h"
#include "game/battle/abilities/TrapLayingAbility.h"
#include "game/battle/abilities/TrapRevealAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/battle/abilities/UnitDamageBonusAbility.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/abilities/VanishAbility.h"

namespace game {

namespace {

// Built on first use, so it exists whichever caller comes first.
std::map<std::string, AbilityPrefabFactory::ClassBuilder>& Classes() {
  static std::map<std::string, AbilityPrefabFactory::ClassBuilder> classes;
  return classes;
}

// Empty parts are kept, so the name check gets to judge them: "a//b" gives "a", "" and "b", and
// "a/" gives "a" and "".
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes size() so that a trailing slash, or an empty path, still yields its last
  // empty part.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The mount path's objects below the root, made where missing; the last one.
engine::Transform* MakeMount(engine::GameObject& root, const std::string& path) {
  engine::Transform* at = root.transform();
  for (const std::string& name : SplitPath(path)) {
    // An existing child is reused, so the mounts "body/gun" and "body/flag" share one "body".
    engine::Transform* child = at->Find(name);
    at = child != nullptr ? child : engine::GameObject::Create(name, at)->transform();
  }
  return at;
}

bool IsPathOfPlainNames(const std::string& path) {
  for (const std::string& name : SplitPath(path)) {
    if (!engine::IsSafePathComponent(name)) return false;
  }
  return true;
}

// The camera object's path below the root: its own from the root, or
// under the first mount.
std::string CameraPath(const AbilityPrefabRow& row) {
  // With "body" as first mount, "cam" becomes "body/cam", while "/rig/cam" becomes "rig/cam"
  // whatever the mounts are. Without mounts "cam" sits directly below the root.
  if (row.camera.starts_with('/')) return row.camera.substr(1);
  const std::vector<std::string> mounts = AbilityPrefabFactory::MountPaths(row.mounts);
  return mounts.empty() ? row.camera : mounts.front() + "/" + row.camera;
}

}  // namespace

// HasClass and ClassNames call this only while the map is empty, so code that registers a class of
// its own before them has to call this itself to have the built-in ones too.
void AbilityPrefabFactory::RegisterBuiltInClasses() {
  // One line per class; the table decides which type ids carry it.
  RegisterClass<AttackBoostAbility>("AttackBoost");
  RegisterClass<BarrageAbility>("Barrage");
  RegisterClass<CasterBuffAbility>("CasterBuff");
  RegisterClass<ChainLightningAbility>("ChainLightning");
  RegisterClass<DecoySummonAbility>("DecoySummon");
  RegisterClass<DoubleSpawnAbility>("DoubleSpawn");
  RegisterClass<EmpoweredAttackAbility>("EmpoweredAttack");
  RegisterClass<FighterSummonAbility>("FighterSummon");
  RegisterClass<HealingAuraAbility>("HealingAura");
  RegisterClass<HealingDropAbility>("HealingDrop");
  RegisterClass<HealingZoneAbility>("HealingZone");
  RegisterClass<SummonDropAbility>("SummonDrop");
  RegisterClass<UnitSummonAbility>("UnitSummon");
  RegisterClass<VanishAbility>("Vanish");
  RegisterClass<PulseFieldAbility>("PulseField");
  RegisterClass<StructureTakeoverAbility>("StructureTakeover");
  RegisterClass<RageAbility>("Rage");
  RegisterClass<LingeringBlastAbility>("LingeringBlast");
  // A class passed with BuildFromRow supplies its own build function, which gets the root and the
  // table row.
  RegisterClass("Airdrop", &AirdropAbility::BuildFromRow);
  RegisterClass<ArtilleryStrikeAbility>("ArtilleryStrike");
  RegisterClass("LineStrike", &LineStrikeAbility::BuildFromRow);
  RegisterClass("Turret", &TurretAbility::BuildFromRow);
  RegisterClass("Reveal", &RevealAbility::BuildFromRow);
  RegisterClass<MarkedStrikeAbility>("MarkedStrike");
  RegisterClass<TapStrikeAbility>("TapStrike");
  RegisterClass<DecoyAbility>("Decoy");
  RegisterClass<Class1RallyAbility>("Class1Rally");
  RegisterClass<AllClassRallyAbility>("AllClassRally");
  RegisterClass<TrapRevealAbility>("TrapReveal");
  RegisterClass<TrapLayingAbility>("TrapLaying");
  RegisterClass("UnitDamageBonus", &UnitDamageBonusAbility::BuildFromRow);
  RegisterClass("TurretControl", &TurretControlAbility::BuildFromRow);
  RegisterClass("CirclingBarrage", &CirclingBarrageAbility::BuildFromRow);
  RegisterClass("Gunship", &GunshipAbility::BuildFromRow);
  RegisterClass("DivingStrike", &DivingStrikeAbility::BuildFromRow);
  RegisterClass("BombingRun", &BombingRunAbility::BuildFromRow);
  RegisterClass("GuidedStrike", &GuidedStrikeAbility::BuildFromRow);
  RegisterClass("ClusterDive", &ClusterDiveAbility::BuildFromRow);
}

// A second registration under the same name replaces the first, but prefabs registered earlier
// keep the build function they copied.
void AbilityPrefabFactory::RegisterClass(const std::string& name, ClassBuilder build) { Classes()[name] = build; }

bool AbilityPrefabFactory::HasClass(const std::string& name) {
  if (Classes().empty()) RegisterBuiltInClasses();
  return Classes().contains(name);
}

// The names come out sorted, since the map is ordered by key.
std::vector<std::string> AbilityPrefabFactory::ClassNames() {
  if (Classes().empty()) RegisterBuiltInClasses();
  std::vector<std::string> names;
  for (const auto& [name, build] : Classes()) names.push_back(name);
  return names;
}

// Only spaces separate paths, and a run of them counts once: " a/b  c " gives "a/b" and "c". The
// order of the cell is kept, because FindMount's index and the camera's first mount depend on it.
std::vector<std::string> AbilityPrefabFactory::MountPaths(const std::string& cell) {
  std::vector<std::string> paths;
  size_t i = 0;
  while (i < cell.size()) {
    while (i < cell.size() && cell[i] == ' ') ++i;
    const size_t start = i;
    while (i < cell.size() && cell[i] != ' ') ++i;
    // After trailing spaces start is already at the end, and no empty path may be added.
    if (i > start) paths.push_back(cell.substr(start, i - start));
  }
  return paths;
}

// Position comes first, then angles: "0 5 -8 30 0 0" gives position (0, 5, -8) and angles (30, 0,
// 0). Five or seven parts give no pose at all.
std::optional<AbilityPrefabFactory::CameraPose> AbilityPrefabFactory::ParseCameraPose(const std::string& cell) {
  const std::vector<std::string> parts = MountPaths(cell);  // the same space-separated cells
  std::array<float, 6> v{};
  if (parts.size() != v.size()) return std::nullopt;
  for (size_t i = 0; i < v.size(); ++i) {
    // The finite test keeps infinities and NaN out of the camera's transform even where the parser
    // takes them.
    if (!engine::TryParseFloat(parts[i], v[i]) || !std::isfinite(v[i])) return std::nullopt;
  }
  return CameraPose{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
}

engine::Transform* AbilityPrefabFactory::FindMount(engine::GameObject& root, const AbilityPrefabRow& row,
                                                    size_t index) {
  const std::vector<std::string> mounts = MountPaths(row.mounts);
  // An index past the row's last mount gives null, so callers can probe for optional mounts.
  return index < mounts.size() ? root.transform()->Find(mounts[index]) : nullptr;
}

engine::GameObject* AbilityPrefabFactory::FindCamera(engine::GameObject& root, const AbilityPrefabRow& row) {
  if (row.camera.empty()) return nullptr;
  engine::Transform* at = root.transform()->Find(CameraPath(row));
  return at != nullptr ? at->gameObject() : nullptr;
}

// The result is the first problem found, as text; nullopt means the row can be built. HasClass
// also fills the class map, which Register reads right after this.
std::optional<std::string> AbilityPrefabFactory::Check(const AbilityPrefabRow& row) {
  if (!HasClass(row.className)) return "unknown ability class \"" + row.className + "\"";
  if (!AbilityRegistry::GetAssetName(row.typeId)) return "type " + std::to_string(row.typeId) + " has no prefab name";
  for (const std::string& path : MountPaths(row.mounts)) {
    if (!IsPathOfPlainNames(path)) return "mount \"" + path + "\" is no path of plain names";
  }
  // A camera with a leading slash may be a path of several names. Without one it has to be a
  // single name, since CameraPath appends it to the first mount.
  if (row.camera.starts_with('/')) {
    if (!IsPathOfPlainNames(row.camera.substr(1))) return "camera \"" + row.camera + "\" is no path of plain names";
  } else if (!row.camera.empty() && !engine::IsSafePathComponent(row.camera)) {
    return "camera \"" + row.camera + "\" is no plain name";
  }
  if (!row.cameraPose.empty()) {
    // The builder reads the pose only when it makes a camera, so a pose alone would have no
    // effect.
    if (row.camera.empty()) return "camera pose \"" + row.cameraPose + "\" without a camera";
    if (!ParseCameraPose(row.cameraPose)) return "camera pose \"" + row.cameraPose + "\" is not six numbers";
  }
  return std::nullopt;
}

bool AbilityPrefabFactory::Register(const AbilityPrefabRow& row) {
  if (Check(row)) return false;
  // The check above guarantees both lookups: at() would throw for an unknown class, and the asset
  // name would be an empty optional.
  const ClassBuilder build = Classes().at(row.className);
  const std::string path = std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(row.typeId);
  // Row and build function are captured by value, because the builder runs later, when the
  // caller's row may be gone.
  engine::Prefabs::Register(path, [row, build](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(row.className, parent);
    // Mounts and camera are made before the ability, so its build function can already look them
    // up with FindMount and FindCamera.
    for (const std::string& mount : MountPaths(row.mounts)) MakeMount(*root, mount);
    engine::Camera* camera = nullptr;
    if (!row.camera.empty()) {
      const std::string path = CameraPath(row);
      const size_t slash = path.rfind('/');
      // For "body/cam" the parent is "body", reused if a mount already made it, and the name is
      // "cam". Without a slash the root is the parent.
      engine::Transform* parent = slash == std::string::npos ? root->transform() : MakeMount(*root, path.substr(0, slash));
      const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
      camera = engine::GameObject::Create(name, parent)->AddComponent<engine::Camera>();
      // An empty pose cell parses to nullopt and leaves the new camera where it was created. The
      // values are local, thus relative to the camera's parent.
      if (const std::optional<CameraPose> pose = ParseCameraPose(row.cameraPose)) {
        camera->transform()->SetLocalPosition(pose->position);
        camera->transform()->SetLocalEulerAngles(pose->eulerAngles);
      }
    }
    BattleAbility* ability = build(*root, row);
    // A build function may return null; the root then keeps its mounts and camera, but no row
    // settings are applied.
    if (ability == nullptr) return root;
    // The view is dereferenced untested, so a build function that returns an ability must have set
    // its view.
    AbilityView& view = *ability->view;
    // These assignments follow the build, so the row's values win over whatever the build function
    // put in the same fields.
    view.usesOwnCamera = row.usesOwnCamera;
    view.suspendsHubWindow = row.suspendsHubWindow;
    view.suspendsBattleWindow = row.suspendsBattleWindow;
    ability->capturesTouch = row.capturesTouch;
    view.panelPrefabName = row.panel;
    // Without a camera in the row, the view keeps the ownCamera it got during the build.
    if (camera != nullptr) view.ownCamera = camera;
    return root;
  });
  return true;
}

}  // namespace game
