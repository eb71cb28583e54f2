/*
 * Checks the client settings against real files: what a first run picks from the device, what is
 * written and read back, how bad input is handled, and which engine state the setters change. The
 * tests share one fixture, which restarts the whole client session around each test and can also
 * restart it midway to play a new process over the same data folder. A typical test writes a file
 * or calls setters, restarts, calls Initialize on the new settings object and compares its
 * getters. Initialize has to be called after every restart, because a restarted object holds only
 * its construction defaults until then.
 */
#include "game/platform/ClientSettings.h"

#include "engine/platform/NotificationServices.h"
#include "engine/runtime/WallClock.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include "engine/crypto/Md5.h"
#include "engine/io/IoTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "engine/log/Debug.h"
#include "game/core/LocalizedAssetFolder.h"
#include "game/core/DeviceUtil.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/MusicPlayer.h"
#include "game/platform/AccountSession.h"
#include "game/core/BuildConfig.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/SoundManager.h"

namespace game {
namespace {

using testing::EncodeInt32;

// Settings live in process-wide singletons, so a reference obtained before a restart must not be
// used after it. Tests take the new object from Restart() or call settings() again.
class ClientSettingsTest : public engine::IoTestFixture {
 protected:
  // The 2048 megabytes give every test the same starting device, one that gets effects level 1 and
  // texture level 0. A test about smaller devices sets its own size before Initialize.
  void SetUp() override {
    IoTestFixture::SetUp();
    ResetGame();
    engine::SystemInfo::SetSystemMemorySize(2048);
  }
  void TearDown() override {
    ResetGame();
    IoTestFixture::TearDown();
  }
  static void ResetGame() {
    ClientSession::Restart();
  }
  // A new process: the client starts again over the files it wrote, and
  // the same player signs in on the same build.
  ClientSettings& Restart() {
    // The user id and the language switch are read before the session restarts and put back after
    // it, since they belong to the player and the build and not to the settings file. The id must
    // be back before Initialize, which picks the per-user file by it. A test that wants another
    // user or switch therefore sets it before calling Restart().
    const std::string userId = AccountSession::Instance().GetUserId();
    const bool extendedLanguages = BuildConfig::ExtendedLanguagesSwitch;
    ClientSession::Restart();
    BuildConfig::ExtendedLanguagesSwitch = extendedLanguages;
    AccountSession::Instance().SetUserId(userId);
    return ClientSettings::Instance();
  }

  std::string DataFile(std::string_view name) { return DeviceUtil::GetDataPath() + std::string(name); }
  std::optional<std::string> ReadData(std::string_view name) { return engine::FileIO::ReadAllBytes(DataFile(name)); }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
  // calling test is marked failed but runs on.
  void WriteData(std::string_view name, std::string_view bytes) {
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(DataFile(name), bytes));
  }
  // A complete settings file.
  static std::string SettingsBytes(bool musicOn, int32_t language, int32_t musicVolume) {
    // Five flag bytes and nine int32 values make 5 + 36 = 41 bytes, and the resize fills the
    // reserved part up to 277. Sound is on, with volume 75 and effects level 1; the other flags
    // and values are zero. Bytes 21..24 being zero means that the link popup is still shown.
    std::string bytes = {static_cast<char>(musicOn), 1, 0, 0, 0};
    for (int32_t v : {language, musicVolume, 75, 1, 0, 0, 0, 0, 0}) bytes += EncodeInt32(v);
    bytes.resize(ClientSettings::kFileSize, '\0');
    return bytes;
  }

  ClientSettings& settings() { return ClientSettings::Instance(); }
};

TEST_F(ClientSettingsTest, FirstRunOnASmallGermanDevice) {
  engine::SystemInfo::SetSystemMemorySize(512);
  engine::Application::SetSystemLanguage(engine::SystemLanguage::German);
  AccountSession::Instance().SetUserId("1234");
  settings().Initialize();

  // Nothing was read, so the object does not count as loaded even though Initialize filled in
  // every choice and saved it.
  EXPECT_FALSE(settings().IsLoaded());
  EXPECT_TRUE(settings().IsLanguageSupported());
  EXPECT_EQ(settings().GetLanguageIndex(), 5);
  EXPECT_EQ(settings().GetEffectsLevel(), 0);
  EXPECT_EQ(settings().GetTextureLevel(), 2);
  EXPECT_EQ(settings().GetGraphicsLevel(), 2);
  EXPECT_EQ(settings().GetCostPercent(), 100);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(GraphicsSettings::Instance().IsEffectsOn());
  EXPECT_EQ(LocalizedStringTable::Instance().requestedLanguage(), 5);

  // With a user id the per-user name differs from the default one, so one save leaves two files of
  // full size.
  for (std::string_view name : {"settings.dat", "settings_1234.dat"}) {
    auto bytes = ReadData(name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(bytes->size(), 277u) << name;
  }
  // ReadData gives an empty optional for a missing file, which compares unequal to any string, so
  // this line checks both existence and content.
  EXPECT_EQ(ReadData("device_memory.dat"), EncodeInt32(512));
}

TEST_F(ClientSettingsTest, MemoryAndLanguageChoicesOfTheFirstRun) {
  struct Case {
    int32_t memory;
    engine::SystemLanguage language;
    int32_t effects, texture, index;
    bool supported;
  };
  const Case cases[] = {
      {1024, engine::SystemLanguage::Japanese, 0, 1, 0, false},
      {2048, engine::SystemLanguage::Chinese, 1, 0, 7, true},
      {0, engine::SystemLanguage::Korean, 0, 2, 0, false},  // no size: the smallest choice, no memory file
  };
  for (const Case& c : cases) {
    // Both files go before each pass. A settings file left by the pass before would be loaded
    // instead of the first-run choices, and an existing memory file stops the choice by memory
    // size.
    engine::FileIO::Delete(DataFile("settings.dat"));
    engine::FileIO::Delete(DataFile("device_memory.dat"));
    engine::SystemInfo::SetSystemMemorySize(c.memory);
    engine::Application::SetSystemLanguage(c.language);
    ClientSettings& s = Restart();
    s.Initialize();
    EXPECT_EQ(s.GetEffectsLevel(), c.effects) << c.memory;
    EXPECT_EQ(s.GetTextureLevel(), c.texture) << c.memory;
    EXPECT_EQ(s.GetLanguageIndex(), c.index) << c.memory;
    EXPECT_EQ(s.IsLanguageSupported(), c.supported) << c.memory;
    EXPECT_EQ(engine::FileIO::Exists(DataFile("device_memory.dat")), c.memory > 0) << c.memory;
  }
}

TEST_F(ClientSettingsTest, SavedSettingsReadBack) {
  AccountSession::Instance().SetUserId("u7");
  settings().Initialize();
  settings().SetMusicVolume(60);
  settings().SetSoundOn(false);
  settings().SetHudToggle(true);
  settings().SetPushEnabled(true);
  settings().SetBloomOn(true);
  settings().SetLanguage(3);
  EXPECT_EQ(LocalizedAssetFolder::Get(), ClientSettings::LanguageName(3));
  settings().SetLinkPopupShown(false);
  settings().SetLinkPopupId(42);
  settings().SetLastSeenNoticeId(-7);
  settings().SetTextureLevel(1);
  settings().SetGraphicsLevel(2);
  settings().SetEffectsLevel(0);
  // The tab is changed to a value other than its default so that the 1 read after the restart
  // shows it was not saved.
  settings().SetCatalogueTab(5);  // not in the file
  settings().Save();

  // The file layout other tools rely on.
  auto bytes = ReadData("settings_u7.dat");
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 277u);
  // Music on, sound off, then HUD, push and bloom on. The explicit length 5 is needed because the
  // second byte is zero and would otherwise end the literal.
  EXPECT_EQ(bytes->substr(0, 5), std::string("\x01\x00\x01\x01\x01", 5));
  EXPECT_EQ(bytes->substr(5, 4), EncodeInt32(3));
  // The file stores the opposite of the getter: SetLinkPopupShown(false) is written as 1.
  EXPECT_EQ(bytes->substr(21, 4), EncodeInt32(1));  // link popup hidden
  EXPECT_EQ(bytes->substr(29, 4), EncodeInt32(-7));
  // The reserved tail runs from byte 41 to the end, 277 - 41 = 236 bytes, all zero.
  EXPECT_EQ(bytes->substr(41), std::string(236, '\0'));
  EXPECT_EQ(ReadData("settings.dat"), bytes);

  // The restart keeps user id u7, so these values come back through the per-user file.
  ClientSettings& s = Restart();
  s.Initialize();
  EXPECT_TRUE(s.IsLoaded());
  EXPECT_TRUE(s.IsMusicOn());
  EXPECT_EQ(s.GetMusicVolume(), 60);
  EXPECT_FALSE(s.IsSoundOn());
  EXPECT_TRUE(s.GetHudToggle());
  EXPECT_TRUE(s.IsPushEnabled());
  EXPECT_TRUE(s.IsBloomOn());
  EXPECT_EQ(s.GetLanguageIndex(), 3);
  EXPECT_FALSE(s.IsLinkPopupShown());
  EXPECT_EQ(s.GetLinkPopupId(), 42);
  EXPECT_EQ(s.GetLastSeenNoticeId(), -7);
  EXPECT_EQ(s.GetTextureLevel(), 1);
  EXPECT_EQ(s.GetGraphicsLevel(), 2);
  EXPECT_EQ(s.GetEffectsLevel(), 0);
  EXPECT_EQ(s.GetCatalogueTab(), 1);
  EXPECT_TRUE(GraphicsSettings::Instance().IsEffectsEnabled());
}

TEST_F(ClientSettingsTest, FileValuesAreBroughtIntoRange) {
  struct Case {
    bool musicOn;
    int32_t language, volume;
    bool extended;
    int32_t expectLanguage, expectVolume;
  };
  // Music that is on with volume 0 gets the default 35, while music that is off keeps its 0.
  // Volume 250 is cut to 100, but -4 stays, as there is no lower limit. Language 9 is accepted
  // only with the extended switch and 8 without it too; -1 and 11 fall back to 0 whatever the
  // switch says.
  const Case cases[] = {
      {true, 2, 0, false, 2, 35},    {false, 2, 0, false, 2, 0},     {true, 2, 250, false, 2, 100},
      {true, 9, -4, false, 0, -4},   {true, 9, 50, true, 9, 50},     {true, 11, 50, true, 0, 50},
      {true, -1, 50, false, 0, 50},  {true, 8, 50, false, 8, 50},
  };
  for (const Case& c : cases) {
    BuildConfig::ExtendedLanguagesSwitch = c.extended;
    WriteData("settings.dat", SettingsBytes(c.musicOn, c.language, c.volume));
    ClientSettings& s = Restart();
    s.Initialize();
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.GetLanguageIndex(), c.expectLanguage) << c.language;
    EXPECT_EQ(s.GetMusicVolume(), c.expectVolume) << c.volume;
  }
}

TEST_F(ClientSettingsTest, ShortFileKeepsWhatItHoldsAndIsRewrittenWhole) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Italian);
  // Five flags: music off, sound off, HUD on, push on, bloom on; nothing more.
  WriteData("settings.dat", std::string("\x00\x00\x01\x01\x01", 5));
  WriteData("device_memory.dat", EncodeInt32(256));
  settings().Initialize();

  // The five flags were taken over, but the read ended before the language, so the file does not
  // count as loaded. First-run handling then fills the rest and saves a complete file.
  EXPECT_FALSE(settings().IsLoaded());
  EXPECT_FALSE(settings().IsMusicOn());
  EXPECT_FALSE(settings().IsSoundOn());
  EXPECT_TRUE(settings().GetHudToggle());
  EXPECT_TRUE(settings().IsBloomOn());
  EXPECT_EQ(settings().GetLanguageIndex(), 4);  // first-run language
  // The 256 comes from the memory file, not from the 2048 megabytes that SetUp reports for the
  // device.
  EXPECT_EQ(settings().GetDeviceMemory(), 256);
  EXPECT_EQ(settings().GetEffectsLevel(), 1);  // the memory file existed: no memory-based choice
  auto bytes = ReadData("settings.dat");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 277u);

  ClientSettings& s = Restart();
  s.Initialize();
  EXPECT_TRUE(s.IsLoaded());
  EXPECT_FALSE(s.IsMusicOn());
  EXPECT_EQ(s.GetLanguageIndex(), 4);

  // A file that is not readable as one (a folder in its place) leaves the defaults.
  ASSERT_TRUE(engine::FileIO::Delete(DataFile("settings.dat")));
  ASSERT_TRUE(engine::FileIO::CreateDirectories(DataFile("settings_x.dat")));
  // The id is set before Restart(), which carries it over, so Initialize looks for settings_x.dat
  // and meets the folder. Saving still writes the default file, which was deleted just before.
  AccountSession::Instance().SetUserId("x");
  ClientSettings& fresh = Restart();
  fresh.Initialize();
  EXPECT_FALSE(fresh.IsLoaded());
  EXPECT_TRUE(fresh.IsMusicOn());
  EXPECT_TRUE(engine::FileIO::Exists(DataFile("settings.dat")));
}

TEST_F(ClientSettingsTest, UnsafeUserIdIsRefused) {
  WriteData("settings.dat", SettingsBytes(false, 6, 20));
  // The length 3 keeps the zero byte inside the id; without it the string would end after "a" and
  // be an acceptable name.
  for (std::string id : {std::string("../settings"), std::string("a/b"), std::string("a\\b"), std::string(".."),
                         std::string("a\0b", 3), std::string("\n")}) {
    AccountSession::Instance().SetUserId(id);
    // The capture spans both the direct PerUserFileName call and Initialize, and together they
    // must log exactly one error.
    engine::LogCapture capture;
    ClientSettings& s = Restart();
    EXPECT_FALSE(s.PerUserFileName()) << id;
    s.Initialize();
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
    EXPECT_FALSE(s.IsLoaded());
    // On the first pass settings.dat says music off, so true here shows that a refused id does not
    // fall back to reading the default file.
    EXPECT_TRUE(s.IsMusicOn());  // nothing read: the defaults stay
  }
  // Only the default settings file and the memory file were written.
  EXPECT_EQ(engine::FileIO::ListFiles(DeviceUtil::GetDataPath()),
            (std::vector<std::string>{"device_memory.dat", "settings.dat"}));
}

TEST_F(ClientSettingsTest, AUserIdTooLongForAFileNameTakesAStableDigest) {
  // "settings_" + id + ".dat" fits the 255-byte file-name limit up to an id
  // of 242 bytes; a longer id names its file by its MD5 digest.
  const struct {
    std::string id;
    std::string file;
  } cases[] = {
      {std::string(238, '7'), "settings_" + std::string(238, '7') + ".dat"},
      {std::string(242, '7'), "settings_" + std::string(242, '7') + ".dat"},
      {std::string(243, '7'), "settings_" + engine::Md5Hex(std::string(243, '7')) + ".dat"},
      {std::string(1000, 'u'), "settings_" + engine::Md5Hex(std::string(1000, 'u')) + ".dat"},
  };
  int32_t volume = 10;
  for (const auto& c : cases) {
    AccountSession::Instance().SetUserId(c.id);
    ClientSettings& s = Restart();
    EXPECT_EQ(s.PerUserFileName(), c.file) << c.id.size();
    s.Initialize();
    // Each case saves its own volume, 11 to 14, so reading another case's file would show up as a
    // wrong number.
    s.SetMusicVolume(++volume);
    s.Save();
    EXPECT_TRUE(engine::FileIO::Exists(DataFile(c.file))) << c.id.size();
    // The default copy holds the same values, so it is removed to make sure that the volume read
    // back comes from the per-user file.
    ASSERT_TRUE(engine::FileIO::Delete(DataFile("settings.dat")));
    ClientSettings& again = Restart();
    again.Initialize();
    EXPECT_TRUE(again.IsLoaded()) << c.id.size();
    EXPECT_EQ(again.GetMusicVolume(), volume) << c.id.size();
  }
}

TEST_F(ClientSettingsTest, SettersApplyAtOnce) {
  settings().Initialize();
  // The scene's music player follows the switch.
  engine::Runtime runtime;
  engine::GameObject* musicObject = engine::GameObject::Create("Music");
  musicObject->AddComponent<engine::AudioSource>();
  auto* player = musicObject->AddComponent<MusicPlayer>();
  player->clips.push_back(engine::AudioClip::Create("track", 60.0f));
  player->clipsLoaded = true;

  // Only the upper end is limited: 5 becomes 1, while -2 is stored as it is and turns the effects
  // off.
  settings().SetEffectsLevel(5);
  EXPECT_EQ(settings().GetEffectsLevel(), 1);
  settings().SetEffectsLevel(-2);
  EXPECT_EQ(settings().GetEffectsLevel(), -2);
  EXPECT_FALSE(GraphicsSettings::Instance().IsEffectsOn());

  settings().SetMusicVolume(0);  // music on: switches it off
  EXPECT_FALSE(settings().IsMusicOn());
  EXPECT_FALSE(musicObject->activeSelf()) << "the player stopped";
  settings().SetMusicVolume(40);  // music off: switches it on, volume stays
  EXPECT_TRUE(settings().IsMusicOn());
  EXPECT_EQ(settings().GetMusicVolume(), 40);
  EXPECT_TRUE(musicObject->activeSelf()) << "the player resumed";
  EXPECT_EQ(player->currentClip, player->clips[0]);
  MusicPlayer::Instance.Reset();

  // On registers for every kind once; off cancels what was scheduled and unregisters.
  settings().SetPushEnabled(true);
  settings().SetPushEnabled(true);
  engine::LocalNotification later;
  // A minute ahead, so the notification is still pending when push is switched off and the empty
  // list below is due to the cancel.
  later.fireDateMillis = engine::WallClock::UtcNowMillis() + 60000;
  engine::NotificationServices::ScheduleLocalNotification(later);
  settings().SetPushEnabled(false);
  const auto& calls = engine::NotificationServices::calls();
  EXPECT_EQ(calls.registrations, (std::vector<engine::NotificationType>{engine::kAllNotificationTypes}));
  EXPECT_EQ(calls.unregistrations, 1);
  EXPECT_EQ(calls.cancelAll, 1);
  EXPECT_TRUE(engine::NotificationServices::scheduledLocalNotifications().empty());

  settings().SetSoundVolume(50);
  EXPECT_FLOAT_EQ(GraphicsSettings::Instance().GetSoundVolume(), 0.5f);
  // Both switches are on at this point, the music through SetMusicVolume(40), so the restoring
  // call has to bring both back.
  settings().MuteAll(false);
  EXPECT_FALSE(settings().IsMusicOn());
  EXPECT_FALSE(settings().IsSoundOn());
  settings().MuteAll(true);
  EXPECT_TRUE(settings().IsMusicOn());
  EXPECT_TRUE(settings().IsSoundOn());

  // Tab 7 is the highest one accepted. Values outside the range become 0 and are not clamped to
  // the nearest end: 8 gives 0, not 7.
  const std::pair<int32_t, int32_t> tabs[] = {{7, 7}, {8, 0}, {-1, 0}};
  for (auto [in, out] : tabs) {
    settings().SetCatalogueTab(in);
    EXPECT_EQ(settings().GetCatalogueTab(), out);
  }
  settings().SetActiveLayout(9);
  EXPECT_EQ(settings().GetActiveLayout(), 1);
  // An index outside the eleven languages changes nothing.
  settings().SetLanguage(4);
  // The starting language 4 is not 0 on purpose: a bad index in the file falls back to 0, but the
  // setter has to leave the current language alone.
  for (int32_t outside : {11, -1, 1000}) {
    EXPECT_NO_THROW(settings().SetLanguage(outside)) << outside;
    EXPECT_EQ(settings().GetLanguageIndex(), 4) << outside;
  }
}

TEST_F(ClientSettingsTest, TheSoundSwitchReachesTheBattlesPooledSources) {
  settings().Initialize();
  engine::Runtime runtime;
  Battle::Restart();
  settings().SetSoundVolume(40);
  auto* live = engine::GameObject::Create("live")->AddComponent<engine::AudioSource>();
  engine::GameObject* goneObject = engine::GameObject::Create("gone");
  auto* gone = goneObject->AddComponent<engine::AudioSource>();
  SoundManager::Instance().Play(live, "boom");
  SoundManager::Instance().Play(gone, "bang");
  // The object is destroyed at once while the sound manager still lists its source, hence the
  // count of two below. Switching the sound must cope with such a dead entry and still reach the
  // live source.
  engine::GameObject::DestroyImmediate(goneObject);
  ASSERT_EQ(SoundManager::Instance().sources().size(), 2u);

  settings().SetSoundOn(false);
  EXPECT_FLOAT_EQ(live->volume(), 0.0f);
  // Back on, the source takes the volume in force before the switch.
  settings().SetSoundOn(true);
  EXPECT_FLOAT_EQ(live->volume(), 0.4f);
  Battle::Restart();
}

}  // namespace
}  // namespace game
