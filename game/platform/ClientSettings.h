#pragma once
// The player's client-side choices: music and sound, language, graphics
// levels, display toggles, the push switch and a few remembered screen
// states. They live in a 277-byte settings file in the data folder, one copy
// under the default name and one per signed-in user; on the first run the
// choices come from the device (language from the system language, quality
// from the memory size and generation). Setters apply at once and do nothing
// for an unchanged value; only Save writes.
//
// Settings file, integers int32 little-endian, flags one byte (0 or 1):
//   0 music on, 1 sound on, 2 HUD toggle, 3 push enabled, 4 bloom on,
//   5 language, 9 music volume, 13 sound volume, 17 effects level,
//   21 link popup hidden (1 when the link popup is no longer shown),
//   25 link popup id, 29 last seen notice id, 33 texture level,
//   37 graphics level, 41..276 reserved zeros.
// Device-memory file: one int32, the device memory in megabytes.
//
// The per-user file name holds the server's user id; an id that is not a
// safe file-name part is refused (logged) and no per-user file is read or
// written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ClientSettings {
 public:
  static constexpr size_t kFileSize = 277;
  static constexpr std::string_view kDefaultFileName = "settings.dat";
  static constexpr std::string_view kUserFilePrefix = "settings_";
  static constexpr std::string_view kUserFileSuffix = ".dat";
  // Longest file name the file systems we run on take, in bytes.
  static constexpr size_t kFileNameLimit = 255;
  static constexpr std::string_view kMemoryFileName = "device_memory.dat";

  static ClientSettings& Instance();

  // Loads the per-user file (or fills first-run defaults and saves), then
  // applies the values to the graphics settings, the string table and the
  // interface sounds.
  void Initialize();
  // Writes the default file, and the per-user file when its name differs.
  void Save();

  // The per-user settings file name: the default name without a user id,
  // nullopt for a user id that is not a safe file-name part; an id whose
  // name would pass kFileNameLimit is named by its MD5 digest (hex).
  std::optional<std::string> PerUserFileName() const;

  // Languages the options window offers.
  std::vector<int32_t> GetLanguageList() const;
  // restore false: remember music and sound and switch both off; true: put
  // the remembered switches back.
  void MuteAll(bool restore);
  // Old devices (generations 1..11, 14, 15): lowest engine quality and
  // texture limit 4, leaving the stored levels alone.
  void ApplyLowEndQuality() const;

  bool IsLoaded() const { return loaded_; }
  bool IsLanguageSupported() const { return languageSupported_; }
  bool IsMusicOn() const { return musicOn_; }
  int32_t GetMusicVolume() const { return musicVolume_; }
  bool IsSoundOn() const { return soundOn_; }
  int32_t GetSoundVolume() const { return soundVolume_; }
  bool IsBloomOn() const { return bloomOn_; }
  bool GetHudToggle() const { return hudToggle_; }
  bool IsPushEnabled() const { return pushEnabled_; }
  int32_t GetEffectsLevel() const { return effectsLevel_; }
  bool IsLinkPopupShown() const { return linkPopupShown_; }
  int32_t GetLinkPopupId() const { return linkPopupId_; }
  int32_t GetTextureLevel() const { return textureLevel_; }
  int32_t GetGraphicsLevel() const { return graphicsLevel_; }
  int32_t GetCatalogueTab() const { return catalogueTab_; }
  int32_t GetActiveLayout() const { return activeLayout_; }
  bool IsInputLocked() const { return inputLocked_; }
  bool IsCatalogueSeen() const { return catalogueSeen_; }
  int32_t GetChatChannel() const { return chatChannel_; }
  int32_t GetFriendListMode() const { return friendListMode_; }
  int32_t GetCostPercent() const { return costPercent_; }
  int32_t GetDeviceMemory() const { return deviceMemory_; }
  int32_t GetSecondCostPercent() const { return secondCostPercent_; }
  int32_t GetLanguageIndex() const { return language_; }
  int32_t GetLastSeenNoticeId() const { return lastSeenNoticeId_; }
  // While on, a purchase's thank-you text depends on clan membership (not kept in the file).
  bool IsClanThankYouOn() const { return clanThankYou_; }
  void SetClanThankYou(bool on) { clanThankYou_ = on; }
  // A switch the server sets at every data load (not kept in the file): the
  // clan window's entries, the hub, the confirmation window and the purchase
  // listener depend on it.
  bool serverFeatureEnabled = false;
  // The catalogue marks its store tab while on (set from the server's
  // switches, not kept in the file).
  bool storeMarkerOn = false;

  void SetMusicOn(bool on);
  void SetMusicVolume(int32_t volume);
  void SetSoundOn(bool on);
  void SetSoundVolume(int32_t volume);
  void SetBloomOn(bool on);
  void SetEffectsLevel(int32_t level);
  void SetTextureLevel(int32_t level);
  void SetGraphicsLevel(int32_t level);
  void SetHudToggle(bool on);
  void SetLinkPopupShown(bool shown);
  void SetLinkPopupId(int32_t id);
  void SetCatalogueSeen(bool seen);
  void SetInputLocked(bool locked);
  void SetCostPercent(int32_t percent);
  void SetSecondCostPercent(int32_t percent);
  void SetLastSeenNoticeId(int32_t id);
  void SetCatalogueTab(int32_t tab);
  void SetActiveLayout(int32_t layout);
  void SetChatChannel(int32_t channel);
  void SetFriendListMode(int32_t mode);
  // An index outside 0..10 changes nothing.
  void SetLanguage(int32_t language);
  void SetPushEnabled(bool enabled);

  // The name of a language, as the localized-asset folder names it.
  static std::string_view LanguageName(int32_t language);

  // A fresh object with construction defaults.
  static void ResetToStart();
  // The device memory as if the memory file held it (megabytes).
  void SetDeviceMemoryForTesting(int32_t megabytes) { deviceMemory_ = megabytes; }

  // ---- the layout editor ----
  // Set from the editor's opening to its close: the rest of the game sees
  // that the base is being edited. Not stored in the settings file.
  bool layoutEditing = false;

 private:
  ClientSettings() = default;

  // Reads what the file holds; loaded_ only when it was read completely.
  void ReadFile(const std::string& path);
  void WriteFile(std::string_view name) const;
  void ReadMemoryFile();
  void WriteMemoryFile() const;
  std::string DataFilePath(std::string_view name) const;
  void ApplySoundToInterface() const;

  bool loaded_ = false;
  bool languageSupported_ = false;
  bool musicOn_ = true;
  int32_t musicVolume_ = 35;
  bool soundOn_ = true;
  int32_t soundVolume_ = 75;
  bool bloomOn_ = false;
  bool hudToggle_ = false;
  bool pushEnabled_ = false;
  int32_t effectsLevel_ = 1;
  bool linkPopupShown_ = true;
  int32_t linkPopupId_ = 0;
  int32_t textureLevel_ = 0;
  int32_t graphicsLevel_ = 0;
  int32_t catalogueTab_ = 1;
  int32_t activeLayout_ = 1;
  bool inputLocked_ = false;
  bool catalogueSeen_ = false;
  bool clanThankYou_ = true;
  int32_t chatChannel_ = 1;
  int32_t friendListMode_ = 0;
  int32_t costPercent_ = 0;
  int32_t deviceMemory_ = -1;
  int32_t secondCostPercent_ = 0;
  int32_t language_ = 0;
  int32_t lastSeenNoticeId_ = 0;
  bool savedSoundOn_ = false;
  bool savedMusicOn_ = false;

 public:
  // The battle list's tab (0 first, 1 second; any other value is kept as 0;
  // not kept in the file).
  int32_t GetBattleListTab() const { return battleListTab_; }
  void SetBattleListTab(int32_t tab) { battleListTab_ = (tab == 0 || tab == 1) ? tab : 0; }

 private:
  int32_t battleListTab_ = 0;

 public:
  // ---- the options page ----
  // The language indexes the options page lists, in the order of their
  // indexes (a row's language is the entry at its position).
  static std::vector<int32_t> GetOfferedLanguages() { return Instance().GetLanguageList(); }
};

}  // namespace game
