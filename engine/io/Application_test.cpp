#include "engine/io/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/io/IoTestFixture_test.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The numbers the game compares against.
static_assert(static_cast<int>(RuntimePlatform::OSXEditor) == 0);
static_assert(static_cast<int>(RuntimePlatform::OSXPlayer) == 1);
static_assert(static_cast<int>(RuntimePlatform::WindowsEditor) == 7);
static_assert(static_cast<int>(RuntimePlatform::IPhonePlayer) == 8);
static_assert(static_cast<int>(RuntimePlatform::Android) == 11);
static_assert(static_cast<int>(SystemLanguage::Chinese) == 6);
static_assert(static_cast<int>(SystemLanguage::English) == 10);
static_assert(static_cast<int>(SystemLanguage::Hungarian) == 18);
static_assert(static_cast<int>(SystemLanguage::Italian) == 21);
static_assert(static_cast<int>(SystemLanguage::Spanish) == 34);
static_assert(static_cast<int>(SystemLanguage::Unknown) == 42);

using ApplicationTest = IoTestFixture;

TEST_F(ApplicationTest, DataFoldersAreCreatedOnFirstUseBelowTheRoot) {
  const struct {
    std::string (*get)();
    const char* folder;
  } cases[] = {
      {Application::dataPath, "data"},
      {Application::persistentDataPath, "persistent"},
      {Application::streamingAssetsPath, "streaming"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_FALSE(FileIO::DirectoryExists(Path(c.folder)));
    EXPECT_EQ(c.get(), Path(c.folder));
    EXPECT_TRUE(FileIO::DirectoryExists(Path(c.folder)));
  }
}

TEST_F(ApplicationTest, ThePersistentFolderIsOwnerOnlyWhateverTheUmask) {
  const auto modeOf = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  };
  const mode_t old = ::umask(0);
  const std::string persistent = Application::persistentDataPath();
  const std::string data = Application::dataPath();
  // A folder an earlier run left open is closed too.
  Application::SetDataRoot(Path("second"));
  ASSERT_TRUE(FileIO::CreateDirectories(Path("second/persistent")));
  ::chmod(Path("second/persistent").c_str(), 0777);
  const std::string second = Application::persistentDataPath();
  ::umask(old);
  EXPECT_EQ(modeOf(persistent), 0700u);
  EXPECT_EQ(modeOf(second), 0700u);
  EXPECT_EQ(modeOf(data), 0777u) << "only the persistent folder holds secrets";
}

TEST_F(ApplicationTest, DataRootIsMadeAbsoluteAndAMoveCreatesFoldersAgain) {
  Application::SetDataRoot(Path("moved/"));
  EXPECT_EQ(Application::dataRoot(), Path("moved"));
  EXPECT_EQ(Application::persistentDataPath(), Path("moved/persistent"));
  EXPECT_TRUE(FileIO::DirectoryExists(Path("moved/persistent")));

  Application::SetDataRoot("relative-root");
  EXPECT_EQ(Application::dataRoot().front(), '/');
  Application::SetDataRoot("");
  EXPECT_EQ(Application::dataRoot(), (std::filesystem::current_path() / "client-data").string());
}

TEST_F(ApplicationTest, OpenUrlRecordsTheAddressAndLogsOnlySchemeAndHost) {
  const struct {
    const char* url;
    const char* logged;
  } cases[] = {
      {"https://example.org/path/page?token=SECRET1#frag", "https://example.org"},
      {"http://user:SECRET2@example.org:8080/x?y=1", "http://example.org:8080"},
      {"https://example.org?session=SECRET3", "https://example.org"},
      {"mailto:SECRET4@example.org", "mailto:"},
      {"/local/page.html?SECRET5", "(no scheme)"},
      {"", "(no scheme)"},
  };
  LogCapture log;
  for (const auto& c : cases) {
    log.Clear();
    Application::OpenURL(c.url);
    ASSERT_EQ(log.lines().size(), 1u) << c.url;
    EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].text.find("SECRET"), std::string::npos) << log.lines()[0].text;
  }
  ASSERT_EQ(Application::OpenedUrls().size(), std::size(cases));
  EXPECT_EQ(Application::OpenedUrls()[0], cases[0].url);
}

TEST_F(ApplicationTest, QuitIsARequestTheRuntimeClears) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, ResetRestoresDefaults) {
  Application::SetPlatform(RuntimePlatform::Android);
  Application::SetSystemLanguage(SystemLanguage::French);
  Application::SetTargetFrameRate(30);
  Application::SetIsPlaying(true);
  Application::SetVersion("9.9");
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Application::SetRunInBackground(true);
  Application::OpenURL("https://example.org");
  Application::Quit();

  Application::ResetToStart();
  EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_EQ(Application::version(), "1.0");
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(Application::runInBackground());
  EXPECT_TRUE(Application::OpenedUrls().empty());
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, OpenURLNotificationsReachTheListenersStillRegistered) {
  std::vector<std::string> heard;
  int32_t second = 0;
  const int32_t first = Application::AddOpenURLListener([&](const Application::OpenURLUserInfo& info) {
    heard.push_back("1:" + *info.find(std::string(Application::kOpenURLKey)));
    Application::RemoveOpenURLListener(second);  // the later one goes before its turn
  });
  second = Application::AddOpenURLListener([&](const Application::OpenURLUserInfo&) { heard.push_back("2"); });
  EXPECT_NE(first, second);
  Application::PostOpenURL("app://x/?code=1");
  EXPECT_EQ(heard, std::vector<std::string>{"1:app://x/?code=1"});
  Application::RemoveOpenURLListener(first);
  Application::RemoveOpenURLListener(12345);  // unknown: ignored
  Application::PostOpenURL("app://y");
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(Application::openURLListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
