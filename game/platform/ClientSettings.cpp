/*
 * Holds the player's settings in one instance, loads them from a small binary file or picks
 * first-run values from the device, and pushes them to graphics, sound, language and
 * notifications. Initialize reads the file, fills the gaps, applies the build switches and then
 * hands the settled values to the other systems. After that each setter changes its field and,
 * where something depends on it, applies the change at once. Setters do not write to disk: a
 * change outlasts the run only once Save is called. ReadFile and WriteFile must keep the same
 * field order, since the file carries no names or version.
 */
#include "game/platform/ClientSettings.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/crypto/Md5.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/io/QualitySettings.h"
#include "engine/io/SystemInfo.h"
#include "engine/log/Debug.h"
#include "engine/platform/NotificationServices.h"
#include "game/battle/units/SoundManager.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedAssetFolder.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/core/GraphicsSettings.h"
#include "game/platform/LocalNotificationScheduler.h"
#include "game/platform/ServiceLinkSender.h"
#include "game/core/LocalizedStringTable.h"
#include "game/platform/AccountSession.h"
#include "game/platform/SoundSwitchLink.h"
#include "game/core/BuildConfig.h"
#include "game/data/PrefabSpawner.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

// The interface kit's click-sound settings.
void ApplyClickSound(bool on, float volume) {
  VeskerUI::SetSoundsOn(on);
  VeskerUI::SetVolume(volume);
}

// A function-local static is built on first use, so the slot is ready even when other static
// initialisers reach it first. It is returned by reference so that Instance can fill it and
// ResetToStart can empty it.
std::unique_ptr<ClientSettings>& Slot() {
  static std::unique_ptr<ClientSettings> instance;
  return instance;
}

// The position is the language number used throughout and stored in the settings file, so
// reordering the names would change the language of players who already have a file. New names go
// at the end, with the range check in LanguageName raised to match.
constexpr std::array<std::string_view, 11> kLanguageNames = {
    "English", "French",   "Spanish", "Portuguese", "Italian", "German",
    "Russian", "Chinese", "Japanese", "Korean",     "ChineseTraditional"};

// Generations whose first-run effects level is 0, and those ApplyLowEndQuality lowers.
bool IsLowEffectsGeneration(int32_t g) { return (g >= 1 && g <= 12) || g == 14 || g == 15; }
// Generation 12 is the one difference from the list above: its effects start at level 0, but
// ApplyLowEndQuality leaves it alone.
bool IsOldGeneration(int32_t g) { return (g >= 1 && g <= 11) || g == 14 || g == 15; }

// Gives an index into kLanguageNames. Numbers 8 to 10 are not returned, so a device set to a
// language without a case starts in English, with supported false to tell that apart from a real
// English device.
int32_t LanguageOfSystem(engine::SystemLanguage language, bool& supported) {
  using engine::SystemLanguage;
  supported = true;
  switch (language) {
    case SystemLanguage::English: return 0;
    case SystemLanguage::French: return 1;
    case SystemLanguage::Spanish: return 2;
    case SystemLanguage::Portuguese: return 3;
    case SystemLanguage::Italian: return 4;
    case SystemLanguage::German: return 5;
    case SystemLanguage::Russian: return 6;
    case SystemLanguage::Chinese: return 7;
    default:
      supported = false;
      return 0;
  }
}

// Reads little-endian fields off the front of the file's bytes.
class FieldReader {
 public:
  // Only a view is kept, so the string passed in must outlive the reader.
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  bool Bool(bool& value) {
    if (pos_ + 1 > bytes_.size()) return false;
    value = bytes_[pos_++] != 0;
    return true;
  }
  // A read past the end returns false and leaves both the value and the position as they were, so
  // the caller's field keeps its earlier content.
  bool Int(int32_t& value) {
    if (pos_ + 4 > bytes_.size()) return false;
    uint32_t v = 0;
    // The cast to uint8_t stops bytes of 0x80 and above from being sign-extended over the higher
    // bits. The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300.
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes_[pos_ + i])} << (8 * i);
    pos_ += 4;
    value = static_cast<int32_t>(v);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// The counterpart of FieldReader::Int: 300 is written as 2C 01 00 00 whatever the machine's byte
// order. Shifting the unsigned value keeps negative numbers intact as well.
void AppendInt(std::string& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
}

float Fraction(int32_t volume) { return static_cast<float>(volume) / 100.0f; }

}  // namespace

ClientSettings& ClientSettings::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ClientSettings());
  return *slot;
}

// References obtained from Instance() dangle after this. The next Instance() builds a new object
// with the field defaults, which holds no saved settings until Initialize runs.
void ClientSettings::ResetToStart() {
  Slot().reset();
}

std::string_view ClientSettings::LanguageName(int32_t language) {
  if (language < 0 || language > 10) throw std::out_of_range("no language " + std::to_string(language));
  return kLanguageNames[static_cast<size_t>(language)];
}

// Nothing puts a separator between the two parts, so the folder must already end in one.
std::string ClientSettings::DataFilePath(std::string_view name) const {
  return std::string(DeviceUtil::GetDataPath()).append(name);
}

std::optional<std::string> ClientSettings::PerUserFileName() const {
  // The signed-in player's file; before sign-in the device's.
  const std::string& userId = AccountSession::Instance().GetUserId();
  if (userId.empty()) return std::string(kDefaultFileName);
  // An id that fails this test names no file at all. Initialize then skips the per-user read, and
  // Save writes only the default file.
  if (!engine::IsSafePathComponent(userId)) return std::nullopt;
  std::string name = std::string(kUserFilePrefix).append(userId).append(kUserFileSuffix);
  // An id too long for a file name would make a file that can never be
  // written: such an id is named by its digest, the same on every run.
  if (name.size() > kFileNameLimit) {
    name = std::string(kUserFilePrefix).append(engine::Md5Hex(userId)).append(kUserFileSuffix);
  }
  return name;
}

// Can run again, for instance after sign-in, when PerUserFileName names another file. loaded_ is
// cleared first because only a complete read sets it, and everything under the first-run branch
// depends on it. Fields that a missing or short file does not supply keep the values they had
// before the call.
void ClientSettings::Initialize() {
  inputLocked_ = false;
  loaded_ = false;
  languageSupported_ = false;
  costPercent_ = 100;
  secondCostPercent_ = 100;

  if (std::optional<std::string> name = PerUserFileName()) {
    ReadFile(DataFilePath(*name));
  } else {
    engine::Debug::LogError("ClientSettings: the user id is not a safe file name; per-user settings are not used");
  }

  // Taken before anything can write the file: its mere presence means the memory-based choice was
  // made on an earlier run and must not be repeated over the player's own levels.
  const bool memoryFileExists = engine::FileIO::Exists(DataFilePath(kMemoryFileName));
  if (memoryFileExists) ReadMemoryFile();

  if (!loaded_) {
    // First run (or no complete file): choose from the device.
    if (!memoryFileExists) {
      deviceMemory_ = engine::SystemInfo::systemMemorySize();
      if (deviceMemory_ > 0) WriteMemoryFile();
      // With 768 MB the first test fails and the second holds: effects 0, texture 1, graphics 1.
      // With 2048 MB neither holds and the levels stay as they were. A device that reports 0 falls
      // into the lowest group.
      if (deviceMemory_ <= 512) {
        effectsLevel_ = 0;
        textureLevel_ = 2;
        engine::QualitySettings::SetMasterTextureLimit(2);
        graphicsLevel_ = 2;
      } else if (deviceMemory_ <= 1024) {
        effectsLevel_ = 0;
        textureLevel_ = 1;
        engine::QualitySettings::SetMasterTextureLimit(1);
        graphicsLevel_ = 1;
      }
    }
    language_ = LanguageOfSystem(engine::Application::systemLanguage(), languageSupported_);
    if (IsLowEffectsGeneration(DeviceUtil::GetDeviceGeneration())) {
      GraphicsSettings::Instance().SetEffectsLevel(0);
      effectsLevel_ = 0;
    }
    // Of these three the last one that is on wins, but EnglishOnlySwitch is tested again further
    // down, so English beats the others whenever that switch is set.
    if (BuildConfig::LanguageTenSwitch) language_ = 10;
    if (BuildConfig::EnglishOnlySwitch) language_ = 0;
    if (BuildConfig::ChineseOnlySwitch) language_ = 7;
  }

  // A settings file may carry a higher level; SetEffectsLevel keeps the same upper limit of 1.
  if (effectsLevel_ > 1) effectsLevel_ = 1;

  // From here on loaded and chosen values are treated alike. They are pushed directly instead of
  // through this class's setters, which return early when the value equals the field and would
  // apply nothing.
  GraphicsSettings& graphics = GraphicsSettings::Instance();
  graphics.SetQualityLevel(effectsLevel_, textureLevel_);
  graphics.SetEffectsOn(effectsLevel_ > 0);
  graphics.SetEffectsEnabled(bloomOn_);
  graphics.SetSound(soundOn_, Fraction(soundVolume_));

  // Repeated outside the first-run branch so that it also overrides a language read from the file.
  if (BuildConfig::EnglishOnlySwitch) language_ = 0;
  LocalizedStringTable::Instance().SetLanguageIndex(language_);
  LocalizedAssetFolder::Set(std::string(LanguageName(language_)));
  ApplyClickSound(soundOn_, Fraction(soundVolume_));

  // Comes last so that the file receives the clamped and switched values. It also replaces a short
  // file with a whole one, so the next start loads normally.
  if (!loaded_) Save();
}

// The layout is five one-byte flags and nine four-byte integers, 5 + 36 = 41 bytes, in the order
// WriteFile writes them. A missing, empty or short file leaves loaded_ false, which sends
// Initialize to the first-run choices.
void ClientSettings::ReadFile(const std::string& path) {
  std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(path);
  if (!bytes) {
    if (engine::FileIO::Exists(path)) DebugLog::Debug("ClientSettings: the settings file cannot be read");
    return;
  }
  if (bytes->empty()) return;

  FieldReader in(*bytes);
  // These two are read into locals because the stored form is not the field's: the language still
  // needs its range check, and the popup flag is stored inverted, 1 meaning hidden.
  int32_t language = 0, linkPopupHidden = 0;
  // The chain stops at the first field that does not fit, with the earlier ones already in place.
  // A 20-byte file gives the five flags and both volumes, 17 bytes with the language; the effects
  // level would need byte 21 and keeps its value. The language is lost too, as it is only copied
  // over after a complete read.
  bool complete = in.Bool(musicOn_) && in.Bool(soundOn_) && in.Bool(hudToggle_) && in.Bool(pushEnabled_) &&
                  in.Bool(bloomOn_) && in.Int(language) && in.Int(musicVolume_) && in.Int(soundVolume_) &&
                  in.Int(effectsLevel_) && in.Int(linkPopupHidden);
  if (complete) linkPopupShown_ = linkPopupHidden == 0;
  complete = complete && in.Int(linkPopupId_) && in.Int(lastSeenNoticeId_) && in.Int(textureLevel_) &&
             in.Int(graphicsLevel_);
  if (!complete) {
    // What was read stays; the first-run defaults fill in and the next Save
    // writes a whole file.
    DebugLog::Debug("ClientSettings: the settings file is too short");
    return;
  }

  // A number beyond what the build accepts falls back to English: a saved 9 is kept with
  // ExtendedLanguagesSwitch on and becomes 0 without it.
  const int32_t highest = BuildConfig::ExtendedLanguagesSwitch ? 10 : 8;
  language_ = (language >= 0 && language <= highest) ? language : 0;
  if (BuildConfig::LanguageTenSwitch) language_ = 10;
  if (BuildConfig::ChineseOnlySwitch) language_ = 7;

  if (musicVolume_ > 100) musicVolume_ = 100;
  // Music that is on at volume 0 would be silent while its switch says on, so it gets the same 35
  // that SetMusicOn uses.
  if (musicVolume_ == 0 && musicOn_) musicVolume_ = 35;
  loaded_ = true;
}

void ClientSettings::WriteFile(std::string_view name) const {
  std::string bytes;
  bytes.reserve(kFileSize);
  for (bool flag : {musicOn_, soundOn_, hudToggle_, pushEnabled_, bloomOn_}) bytes.push_back(flag ? 1 : 0);
  for (int32_t value : {language_, musicVolume_, soundVolume_, effectsLevel_, linkPopupShown_ ? 0 : 1,
                        linkPopupId_, lastSeenNoticeId_, textureLevel_, graphicsLevel_}) {
    AppendInt(bytes, value);
  }
  // Brings the data to the fixed size, padding with zeros. ReadFile ignores whatever follows its
  // last field.
  bytes.resize(kFileSize, '\0');
  if (!engine::FileIO::WriteAllBytes(DataFilePath(name), bytes)) {
    DebugLog::Debug("ClientSettings: the settings file cannot be written");
  }
}

// On an empty, short or unreadable file deviceMemory_ keeps its value. Initialize still counts the
// file as present then and does not choose levels by memory.
void ClientSettings::ReadMemoryFile() {
  std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(DataFilePath(kMemoryFileName));
  if (!bytes || bytes->empty()) return;
  FieldReader in(*bytes);
  int32_t memory = 0;
  if (in.Int(memory)) {
    deviceMemory_ = memory;
  } else {
    DebugLog::Debug("ClientSettings: the device-memory file is too short");
  }
}

void ClientSettings::WriteMemoryFile() const {
  // An unknown size is not recorded, so a later first run asks the device again instead of finding
  // a useless file.
  if (deviceMemory_ <= 0) return;
  std::string bytes;
  AppendInt(bytes, deviceMemory_);
  if (!engine::FileIO::WriteAllBytes(DataFilePath(kMemoryFileName), bytes)) {
    DebugLog::Debug("ClientSettings: the device-memory file cannot be written");
  }
}

// The default file is written even for a signed-in player, because it is what the next start reads
// before sign-in. The name comparison avoids writing that same file twice when nobody is signed
// in.
void ClientSettings::Save() {
  WriteFile(kDefaultFileName);
  std::optional<std::string> name = PerUserFileName();
  if (name && *name != kDefaultFileName) WriteFile(*name);
}

// Index 10 is offered only under LanguageTenSwitch, and then alone; that switch takes precedence
// over the extended list.
std::vector<int32_t> ClientSettings::GetLanguageList() const {
  if (BuildConfig::LanguageTenSwitch) return {10};
  if (BuildConfig::ExtendedLanguagesSwitch) return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  return {0, 1, 2, 3, 4, 5, 6, 7};
}

// False saves both switches and turns them off, true puts the saved ones back, so a player who had
// music off does not get it switched on. The calls must come in pairs: a second false in a row
// would save the muted state and the restore would then stay silent.
void ClientSettings::MuteAll(bool restore) {
  if (!restore) {
    savedMusicOn_ = musicOn_;
    savedSoundOn_ = soundOn_;
    SetMusicOn(false);
    SetSoundOn(false);
  } else {
    SetMusicOn(savedMusicOn_);
    SetSoundOn(savedSoundOn_);
  }
}

// Lowers the engine's quality without touching effectsLevel_ or textureLevel_, so the player's
// saved choices are not overwritten by it.
void ClientSettings::ApplyLowEndQuality() const {
  if (!IsOldGeneration(DeviceUtil::GetDeviceGeneration())) return;
  engine::QualitySettings::SetQualityLevel(0, true);
  engine::QualitySettings::SetMasterTextureLimit(4);
}

void ClientSettings::ApplySoundToInterface() const {
  GraphicsSettings::Instance().SetSound(soundOn_, Fraction(soundVolume_));
  ApplyClickSound(soundOn_, Fraction(soundVolume_));
}

namespace {

// The scene's music player follows the switch: on resumes it at the music
// volume, off stops it. False when the scene has no music player.
bool ApplyMusicToPlayer(bool on) { return SoundSwitchLink::applyMusic != nullptr && SoundSwitchLink::applyMusic(on); }

}  // namespace

// This and SetMusicVolume call each other to keep switch and volume in step. Each stores its own
// field before the call, so the early return or the changed condition ends the exchange. Switching
// on at volume 0 sets musicOn_, starts the player, then calls SetMusicVolume(35), which finds
// music on and only applies the new volume.
void ClientSettings::SetMusicOn(bool on) {
  if (on == musicOn_) return;
  musicOn_ = on;
  const bool hasPlayer = ApplyMusicToPlayer(on);
  if (hasPlayer && on && musicVolume_ == 0) SetMusicVolume(35);
}

void ClientSettings::SetMusicVolume(int32_t volume) {
  if (volume == musicVolume_) return;
  musicVolume_ = volume;
  // Dragging the volume to 0 also turns the switch off, and raising it from there turns it on
  // again. With music off, a change from 0 to 50 stores 50 first, so SetMusicOn(true) starts the
  // player at 50 and does not fall back to 35.
  if (volume == 0 && musicOn_) {
    SetMusicOn(false);
  } else if (volume > 0 && !musicOn_) {
    SetMusicOn(true);
  } else {
    ApplyMusicToPlayer(musicOn_);
  }
}

void ClientSettings::SetSoundOn(bool on) {
  if (on == soundOn_) return;
  soundOn_ = on;
  // Sources go back to the volume in force before this change.
  const float volume = on ? GraphicsSettings::Instance().GetSoundVolume() : 0.0f;
  // Sources that are already playing do not look at the switch again, so each is set by hand: the
  // pooled ones, the interface's own and those on spawned effects. A pool entry can be empty,
  // hence the null test.
  for (const auto& pooled : SoundManager::Instance().sources()) {
    if (engine::AudioSource* source = pooled.Get()) source->SetVolume(volume);
  }
  if (VeskerUI* root = VeskerUI::Instance()) {
    if (engine::AudioSource* source = root->GetAudioSource()) source->SetVolume(volume);
  }
  for (int32_t list : {3, 4}) {
    for (const auto& effect : PrefabSpawner::SpawnedList(list)) {
      if (!effect) continue;
      // The true argument includes inactive children, so an effect that is hidden now has the
      // right volume when it is shown again.
      for (engine::AudioSource* source : effect->GetComponentsInChildren<engine::AudioSource>(true)) {
        source->SetVolume(volume);
      }
    }
  }
  ApplySoundToInterface();
  // The scene's ambient loop, which follows the switch only in the effect
  // mode that carries it.
  if (SoundSwitchLink::applyAmbientSound != nullptr) SoundSwitchLink::applyAmbientSound(on);
}

void ClientSettings::SetSoundVolume(int32_t volume) {
  if (volume == soundVolume_) return;
  // Stored before SetSoundOn is called, because that ends in ApplySoundToInterface, which reads
  // this field. Going from 0 to 60 with sound off therefore passes on 0.6 together with the
  // switch.
  soundVolume_ = volume;
  if (volume == 0 && soundOn_) {
    SetSoundOn(false);
  } else if (volume > 0 && !soundOn_) {
    SetSoundOn(true);
  } else {
    // Sources already playing keep their volume.
    ApplySoundToInterface();
  }
}

// Drives SetEffectsEnabled, which is separate from SetEffectsOn; the latter follows effectsLevel_.
void ClientSettings::SetBloomOn(bool on) {
  if (on == bloomOn_) return;
  bloomOn_ = on;
  GraphicsSettings::Instance().SetEffectsEnabled(on);
}

void ClientSettings::SetEffectsLevel(int32_t level) {
  // Clamped before the comparison, so asking for 3 while at 1 counts as no change.
  if (level > 0) level = 1;
  if (level == effectsLevel_) return;
  effectsLevel_ = level;
  GraphicsSettings::Instance().SetQualityLevel(level, textureLevel_);
  GraphicsSettings::Instance().SetEffectsOn(level > 0);
}

void ClientSettings::SetTextureLevel(int32_t level) {
  if (level == textureLevel_) return;
  textureLevel_ = level;
  engine::QualitySettings::SetMasterTextureLimit(level);
}

// These setters only store. Of them the graphics level, the HUD toggle, the two popup values and
// the notice id are part of the settings file; the catalogue flag, the input lock and the cost
// percentages last only as long as the instance.
void ClientSettings::SetGraphicsLevel(int32_t level) { graphicsLevel_ = level; }
void ClientSettings::SetHudToggle(bool on) { hudToggle_ = on; }
void ClientSettings::SetLinkPopupShown(bool shown) { linkPopupShown_ = shown; }
void ClientSettings::SetLinkPopupId(int32_t id) { linkPopupId_ = id; }
void ClientSettings::SetCatalogueSeen(bool seen) { catalogueSeen_ = seen; }
void ClientSettings::SetInputLocked(bool locked) { inputLocked_ = locked; }
void ClientSettings::SetCostPercent(int32_t percent) { costPercent_ = percent; }
void ClientSettings::SetSecondCostPercent(int32_t percent) { secondCostPercent_ = percent; }
void ClientSettings::SetLastSeenNoticeId(int32_t id) { lastSeenNoticeId_ = id; }

// An out-of-range choice falls back to the first valid one instead of being ignored: tab 8 becomes
// 0, layout 0 or 9 becomes 1. None of these four is saved to the file.
void ClientSettings::SetCatalogueTab(int32_t tab) { catalogueTab_ = (tab >= 0 && tab <= 7) ? tab : 0; }
void ClientSettings::SetActiveLayout(int32_t layout) { activeLayout_ = (layout >= 1 && layout <= 8) ? layout : 1; }
void ClientSettings::SetChatChannel(int32_t channel) { chatChannel_ = (channel >= 0 && channel <= 2) ? channel : 0; }
void ClientSettings::SetFriendListMode(int32_t mode) { friendListMode_ = (mode == 0 || mode == 1) ? mode : 0; }

void ClientSettings::SetLanguage(int32_t language) {
  // An index outside the list changes nothing.
  if (language == language_ || language < 0 || language >= static_cast<int32_t>(kLanguageNames.size())) return;
  const std::string name(LanguageName(language));
  language_ = language;
  LocalizedStringTable::Instance().SetLanguageIndex(language);
  LocalizedAssetFolder::Set(name);
}

void ClientSettings::SetPushEnabled(bool enabled) {
  if (enabled == pushEnabled_) return;
  pushEnabled_ = enabled;
  if (enabled) {
    engine::NotificationServices::RegisterForNotifications(engine::kAllNotificationTypes);
  } else {
    // Notifications already scheduled on the device are separate from remote ones, so both have to
    // be stopped. Switching push on again registers with the system but schedules nothing here.
    LocalNotificationScheduler::Instance().CancelAll();
    engine::NotificationServices::UnregisterForRemoteNotifications();
  }
}

// Enters the client session.
namespace {
// Built at program start, it registers ResetToStart with the client session, so the settings can
// be dropped together with the session's other parts.
const ClientSession::Part kSessionPart(SessionPart::ClientSettings, &ClientSettings::ResetToStart);
// The models reach the settings, the account and the achievements through
// the door this gives.
[[maybe_unused]] const bool kServiceLinkGiven = (ServiceLink::getStep = &ServiceLinkSender, true);
}  // namespace

}  // namespace game
