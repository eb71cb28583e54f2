#pragma once
// Fixed names of the data layer: bundle files and folders, the table files
// inside bundle 0 and their hash manifest, icon folders, name prefixes and
// suffixes, and the few fixed texts of the tables and the wallet. Chosen once
// here and shared by the client, the packing tool and the tests.

#include <array>
#include <string_view>

namespace game {

struct ResourceNames {
  static constexpr int kBundleCount = 23;

  // File name of each resource bundle by its code; the same name is the file
  // of the built-in and the downloaded copy and the server's key for it.
  static constexpr std::array<std::string_view, kBundleCount> kBundleFileNames = {
      "tables.bundle",   "textures.bundle", "icons.bundle",    "interface.bundle", "maps.bundle",
      "board.bundle",    "unitfx.bundle",   "markers.bundle",  "viewfx.bundle",    "spawnfx.bundle",
      "meshes.bundle",   "movers.bundle",   "prefabs12.bundle", "clips.bundle",    "sounds.bundle",
      "materials.bundle", "models.bundle",  "effects.bundle",  "features.bundle",  "music.bundle",
      "extra.bundle",    "unittex.bundle",  "prefabs22.bundle"};
  // Placed between a base folder and a bundle file name (each carries its
  // own slashes): <dataPath>/bundles/<name>, <persistentDataPath>/downloads/<name>.
  static constexpr std::string_view kBuiltInSubFolder = "/bundles/";
  static constexpr std::string_view kDownloadedSubFolder = "/downloads/";

  // ---- bundle 0: table files ----
  static constexpr std::string_view kHashManifest = "table_hashes";
  static constexpr std::string_view kTroopTable = "troops";
  static constexpr std::string_view kCommanderTable = "commanders";
  static constexpr std::string_view kUpgradeLevelTable = "upgrade_levels";
  static constexpr std::string_view kBattleTable = "battles";
  static constexpr std::string_view kPlayerLevelTable = "player_levels";
  static constexpr std::string_view kBuildingTypeTable = "building_types";
  static constexpr std::string_view kAvatarTable = "avatars";

  // A cell that stands for "nothing here" (an unused localized text, a JSON
  // cell without entries).
  static constexpr std::string_view kPlaceholderText = "-";

  // Built-in text resource listing the expected hashes of checked resources.
  static constexpr std::string_view kResourceCheckValues = "check/resource_hashes";

  // ---- resource loader ----
  static constexpr int kIconSlotCount = 31;
  // Folder of each icon category (slot 11: the scaled interface textures).
  static constexpr std::array<std::string_view, kIconSlotCount> kIconFolders = {
      "icons/hud/",         "icons/pictures/",  "icons/interface/", "icons/units/",       "icons/menu/",
      "icons/commanders/",  "icons/battle/",    "icons/resources/", "icons/unitscreens/", "icons/levels/",
      "icons/social/",      "interface/scaled/", "icons/match/",    "icons/misc/",        "icons/items/",
      "icons/featurelist/", "icons/feature/",   "icons/avatars/",   "icons/entries/",     "icons/models/",
      "icons/store/",       "icons/menus/",     "icons/emblems/",   "icons/ranking/",     "icons/lists/",
      "icons/flow/",        "icons/slot26/",    "icons/slots/",     "icons/numbered/",    "icons/subpanels/",
      "icons/listwindows/"};
  static constexpr std::string_view kIconHighResSuffix = "@2x";
  static constexpr std::string_view kScaledHighResSuffix = "_hd";
  static constexpr std::string_view kScaledNormalSuffix = "_sd";
  static constexpr std::string_view kSmallIconSuffix = "_s";  // slots 10 and 20
  static constexpr std::string_view kAvatarSizeSuffix = "_m";
  static constexpr std::string_view kEmblemPrefix = "emblem_";        // slot 22
  static constexpr std::string_view kTrackPrefix = "track_";          // slot 23
  static constexpr std::string_view kCommanderIconPrefix = "cmdr_";   // slot 25; five characters
  static constexpr std::string_view kNumberedPrefix = "num_";         // slot 28
  static constexpr std::string_view kSecondNumberedPrefix = "numb_";  // slot 28, second form
  static constexpr std::string_view kAvatarPlaceholderId = "-";
  static constexpr std::string_view kDefaultAvatarId = "1";
  // Built-in prefab instantiated by ResourceLoader::InstantiateFixedPrefab.
  static constexpr std::string_view kFixedPrefabPath = "prefabs/commander_manager";

  // ---- resource amounts ----
  // Owner of cost, reward and scratch bundles: never a user id.
  static constexpr std::string_view kCostOwner = "#cost";
  // Analytics attribute of each amount. Resource 1, resource 2 and premium
  // use the texts under which server replies carry these amounts.
  static constexpr std::string_view kResource1Attribute = "res1";
  static constexpr std::string_view kResource2Attribute = "res2";
  static constexpr std::string_view kResource3Attribute = "res3_balance";
  static constexpr std::string_view kPremiumAttribute = "premium";
};

static_assert(ResourceNames::kCommanderIconPrefix.size() == 5, "slot 25 drops exactly five characters");

}  // namespace game
