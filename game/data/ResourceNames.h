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
  static constexpr std::string_view kAvatarItemTable = "avatar_items";

  // ---- bundle 0: the table catalogue ----
  // units
  static constexpr std::string_view kViewScaleTable = "view_scales";
  static constexpr std::string_view kUnitSkinTable = "unit_skins";
  // commanders; a commander's own level table is named by its commander row
  static constexpr std::string_view kCommanderVariantTable = "commander_variants";
  static constexpr std::string_view kCommanderRankTable = "commander_ranks";
  static constexpr std::string_view kCommanderLevelTable = "commander_levels";
  static constexpr std::string_view kGrowthStatTable = "growth_stats";
  static constexpr std::string_view kLevelStatsTable = "level_stats";
  // building types and objects
  static constexpr std::string_view kSceneObjectTable = "scene_objects";
  static constexpr std::string_view kCategory3LevelValueTable = "category3_level_values";
  static constexpr std::string_view kCategory2LevelValueTable = "category2_level_values";
  static constexpr std::string_view kBoostTable = "production_boosts";
  static constexpr std::string_view kBuildingBoostTable = "building_boosts";
  static constexpr std::string_view kMainLevelValueTableA = "main_level_values_a";
  static constexpr std::string_view kMainLevelValueTableB = "main_level_values_b";
  static constexpr std::string_view kMainLevelValueTableC = "main_level_values_c";
  static constexpr std::string_view kCatalogueObjectTable = "catalogue_objects";
  static constexpr std::string_view kBuildingSlotTable = "building_slots";
  static constexpr std::string_view kPlacedObjectTable = "placed_objects";
  static constexpr std::string_view kBuildingModelTable = "building_models";
  // building levels: each type's table is named by its building type row;
  // these defaults are read only when nothing was set
  static constexpr std::string_view kBuildingLevelTable = "building_levels";
  static constexpr std::string_view kTripleCostLevelTable = "triple_cost_levels";
  static constexpr std::string_view kDecorLevelTable = "decor_levels";
  // battle
  static constexpr std::string_view kMatchGapTable = "match_gaps";
  static constexpr std::string_view kMatchScoreTable = "match_scores";
  static constexpr std::string_view kMatchPairTable = "match_pairs";
  static constexpr std::string_view kLobbyBattleTable = "lobby_battles";
  static constexpr std::string_view kBattlePercentTable = "battle_percents";
  static constexpr std::string_view kBattleThresholdTable = "battle_thresholds";
  static constexpr std::string_view kBattleFlowTable = "battle_flows";
  static constexpr std::string_view kBattleSupportTable = "battle_supports";
  static constexpr std::string_view kBattleModifierTable = "battle_modifiers";
  // economy
  static constexpr std::string_view kExchangeLevelTable = "exchange_levels";
  static constexpr std::string_view kEffectTypeTable = "effect_types";
  static constexpr std::string_view kExchangeCatalogueTable = "exchange_catalogue";
  static constexpr std::string_view kExchangeTierTable = "exchange_tiers";
  static constexpr std::string_view kItemBaseTable = "item_bases";
  static constexpr std::string_view kItemAffixTable = "item_affixes";
  static constexpr std::string_view kDataItemTable = "data_items";
  static constexpr std::string_view kExchangeOfferTable = "exchange_offers";
  static constexpr std::string_view kTimedGiftTable = "timed_gifts";
  // The six premium price lists, in list order: missing resource 1, 2, 3,
  // remaining seconds, the list nobody reads, missing capped points.
  static constexpr std::array<std::string_view, 6> kPriceStepTables = {
      "price_steps_resource1", "price_steps_resource2", "price_steps_resource3",
      "price_steps_time",      "price_steps_unused",    "price_steps_capped_points"};
  static constexpr std::string_view kCostEntryTable = "cost_entries";
  static constexpr std::string_view kCostSetTable = "cost_sets";
  static constexpr std::string_view kItemTable = "items";
  static constexpr std::string_view kTimedPackTable = "timed_packs";
  static constexpr std::string_view kPackageTable = "packages";
  static constexpr std::string_view kInboxTable = "reward_inbox";
  static constexpr std::string_view kTimedItemTable = "timed_items";
  static constexpr std::string_view kTimedEffectTable = "timed_effects";
  // player progression
  static constexpr std::string_view kAchievementTable = "achievements";
  static constexpr std::string_view kTaskTable = "tasks";
  static constexpr std::string_view kPointTierTable = "point_tiers";
  static constexpr std::string_view kClanLevelTable = "clan_levels";
  static constexpr std::string_view kProgressStepTable = "progress_steps";
  static constexpr std::string_view kEntrySetTable = "entry_sets";
  // The level tables of board-entry types 1 to 6.
  static constexpr std::array<std::string_view, 6> kEntryLevelTables = {
      "entry_levels_1", "entry_levels_2", "entry_levels_3", "entry_levels_4", "entry_levels_5", "entry_levels_6"};
  static constexpr std::string_view kEntryGradeValueTable = "entry_grade_values";
  static constexpr std::string_view kBoardStageTable = "board_stages";
  static constexpr std::string_view kBoardScoreTable = "board_scores";
  static constexpr std::string_view kBoardEntryTable = "board_entries";
  static constexpr std::string_view kBoardKindTable = "board_kinds";
  static constexpr std::string_view kBoardItemTable = "board_items";
  static constexpr std::string_view kBoardRankTable = "board_ranks";
  static constexpr std::string_view kRankBonusTable = "rank_bonuses";
  static constexpr std::string_view kCombatInfoTable = "building_combat_info";
  static constexpr std::string_view kCommanderSlotInfoTable = "commander_slot_info";
  static constexpr std::string_view kBuildingStatTable = "building_stats";
  static constexpr std::string_view kRankTierTable = "rank_tiers";
  static constexpr std::string_view kRankTable = "ranks";
  static constexpr std::string_view kCategoryTrackTable = "category_tracks";
  static constexpr std::string_view kCategoryTrackShortTable = "category_tracks_short";
  static constexpr std::string_view kProfileStepTable = "profile_steps";
  static constexpr std::string_view kPositionRewardTable = "position_rewards";
  // campaign and tutorial
  static constexpr std::string_view kChapterTable = "chapters";
  static constexpr std::string_view kStageTable = "stages";
  static constexpr std::string_view kTutorialActionTable = "tutorial_actions";
  static constexpr std::string_view kTutorialRewardTable = "tutorial_rewards";
  static constexpr std::string_view kTutorialStepTable = "tutorial_steps";
  // system
  static constexpr std::string_view kKeyedOptionTable = "keyed_options";
  static constexpr std::string_view kDownloadEntryTable = "download_entries";
  static constexpr std::string_view kPopupSlotTable = "popup_slots";
  static constexpr std::string_view kWorkSlotTable = "work_slots";
  static constexpr std::string_view kLevelStepValueTable = "level_step_values";
  static constexpr std::string_view kLevelStepPairsTable = "level_step_pairs";
  static constexpr std::string_view kKindTextTable = "kind_texts";
  static constexpr std::string_view kLevelFeatureTable = "level_features";
  static constexpr std::string_view kPresetValueTable = "preset_values";
  static constexpr std::string_view kPresetTextTable = "preset_texts";
  static constexpr std::string_view kTextListTable = "text_lists";
  static constexpr std::string_view kIdTextTable = "id_texts";
  static constexpr std::string_view kIconLabelSetTable = "icon_label_sets";
  static constexpr std::string_view kSoundTable = "sounds";
  static constexpr std::string_view kSlotEntryTable = "slot_entries";
  static constexpr std::string_view kConfigListTable = "config_list";
  static constexpr std::string_view kConfigRowTable = "config_rows";
  static constexpr std::string_view kBonusItemTable = "bonus_items";

  // Joins the numbers of a text key ("3_2_10": type, level, slot), in the
  // tables' cells and in the look-ups alike; also split out of rank codes.
  static constexpr std::string_view kKeySeparator = "_";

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
  // The rotating shop's draw: its panel's and confirmation's icon (icon folder 14).
  static constexpr std::string_view kDrawIconName = "draw_ticket";
  static constexpr std::string_view kScaledHighResSuffix = "_hd";
  static constexpr std::string_view kScaledNormalSuffix = "_sd";
  static constexpr std::string_view kSmallIconSuffix = "_s";  // slots 10 and 20
  static constexpr std::string_view kAvatarSizeSuffix = "_m";
  static constexpr std::string_view kEmblemPrefix = "emblem_";        // slot 22
  static constexpr std::string_view kTrackPrefix = "track_";          // slot 23
  static constexpr std::string_view kCommanderIconPrefix = "cmdr_";   // slot 25; five characters
  static constexpr std::string_view kNumberedPrefix = "num_";         // slot 28
  // A board side's icon: the prefix and the side's number, 1 to 6 (slot 22).
  static constexpr std::string_view kSideIconPrefix = "side_";
  static constexpr std::string_view kSecondNumberedPrefix = "numb_";  // slot 28, second form
  static constexpr std::string_view kAvatarPlaceholderId = "-";
  static constexpr std::string_view kDefaultAvatarId = "1";
  // Built-in prefab instantiated by ResourceLoader::InstantiateFixedPrefab.
  static constexpr std::string_view kFixedPrefabPath = "prefabs/commander_manager";
  // The marker shown where a commander's skill is cast (ResourceLoader::SpawnSkillMarker).
  static constexpr std::string_view kSkillMarkerPrefab = "prefabs/skill_marker";

  // ---- resource amounts ----
  // Owner of cost, reward and scratch bundles: never a user id.
  static constexpr std::string_view kCostOwner = "#cost";
  // Analytics attribute of each amount. Resource 1, resource 2 and premium
  // use the texts under which server replies carry these amounts.
  static constexpr std::string_view kResource1Attribute = "res1";
  static constexpr std::string_view kResource2Attribute = "res2";
  static constexpr std::string_view kResource3Attribute = "res3_balance";
  static constexpr std::string_view kPremiumAttribute = "premium";
  // ---- the buff windows ----
  static constexpr std::string_view kBuffTypeTable = "buff_types";
  static constexpr std::string_view kBuffTaskTable = "buff_tasks";
  // ---- the clan event window ----
  static constexpr std::string_view kEventLevelTable = "event_levels";
  static constexpr std::string_view kEventTaskTable = "event_tasks";
  static constexpr std::string_view kRewardGroupTable = "reward_groups";
  static constexpr std::string_view kRewardEntryTable = "reward_entries";
};

static_assert(ResourceNames::kCommanderIconPrefix.size() == 5, "slot 25 drops exactly five characters");

}  // namespace game
