/*
 * Runs the downloader against a local HTTP server and compares the stored files, status, progress
 * and analytics events. Serve puts a packed body at the path the downloader will ask for, List
 * sets the bundles to fetch, and Run calls Update until the run stops. Start has to come before
 * Run, because a new downloader is already in state 2, which ends Run's loop at once. The tests
 * cover a full run, event pacing, broken bundles, and a stall with a restart.
 */
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/scene/FileDownloader.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/io/FileIO.h"
#include "engine/net/WebTransport.h"
#include "game/data/DataTestFixture_test.h"
#include "game/core/ServerConfig.h"
#include "game/scene/BootstrapService.h"
#include "testing/LoopbackHttpServer.h"

namespace game {
namespace {

// .lzma bytes made with liblzma's encoder; the encoder writes "size unknown"
// (all bits set) and an end marker; trueSize writes the real size instead.
std::string Lzma(const std::string& plain, bool trueSize) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 1);
  lzma_stream s = LZMA_STREAM_INIT;
  EXPECT_EQ(lzma_alone_encoder(&s, &options), LZMA_OK);
  // Room for half as much again plus 1024 bytes, 1039 for a plain text of 10, so that a single
  // lzma_code call can reach the end of the stream.
  std::string out(plain.size() + plain.size() / 2 + 1024, '\0');
  s.next_in = reinterpret_cast<const uint8_t*>(plain.data());
  s.avail_in = plain.size();
  s.next_out = reinterpret_cast<uint8_t*>(out.data());
  s.avail_out = out.size();
  EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
  out.resize(out.size() - s.avail_out);
  lzma_end(&s);
  if (trueSize) {
    // Overwrites bytes 5 to 12 of the header, lowest byte first. The length and the rest of the
    // stream stay the same, end marker included.
    for (int i = 0; i < 8; ++i) out[5 + static_cast<size_t>(i)] = static_cast<char>(uint64_t{plain.size()} >> (8 * i));
  }
  return out;
}

std::string Content(char seed, size_t size) {
  std::string s(size, '\0');
  // The offsets run through 0, 7, 1, 8 and so on, repeating every 13 bytes, so the text packs well
  // and a different seed gives different content.
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + static_cast<char>((i * 7) % 13));
  return s;
}

class FileDownloaderTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    // The transport in use is kept so that TearDown can put it back for later tests.
    previous_ = engine::WebTransport::SetCurrent(nullptr);
    StartSession();
    engine::AnalyticsSdk::Start("test-key");
  }
  void TearDown() override {
    {
      // Lets go a handler that is still holding its reply, as in the stall test; without this its
      // thread would wait for ever. The flag is set under the lock, so the wake-up cannot be
      // missed.
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
    ClientSession::Restart();
    engine::WebTransport::SetCurrent(previous_);
    DataTest::TearDown();
  }
  // What a session of this fixture starts with: the development output the
  // data fixture turns on and the download endpoint on the test's server.
  void StartSession() {
    // Tests that restart the session call this again before they start another run.
    DebugLog::SetEnabled(true);
    ServerConfig::SetEndpointAddresses(Endpoint::Download, server_.Url("/cdn"), server_.Url("/cdn"));
  }
  // Serves a bundle at its download path.
  void Serve(const std::string& name, int32_t version, std::string body) {
    // Follows BuildUrl with compression on: the file name, suffix included, stands both before and
    // after the version. The handler keeps its own copy of the body because it answers after Serve
    // has returned.
    const std::string file = name + ".lzma";
    server_.Get("/cdn/bundles/" + file + "/" + std::to_string(version) + "/" + file,
                [body](const httplib::Request&, httplib::Response& res) {
                  res.set_content(body, "application/octet-stream");
                });
  }
  void List(std::vector<FileDownloader::BundleEntry> entries) {
    AssetBundleManager::Instance().bundlesToDownload = std::move(entries);
  }
  // Frames until the run stops; the TotalProgress seen after each update.
  std::vector<float> Run(int maxFrames = 3000) {
    std::vector<float> seen;
    FileDownloader& d = FileDownloader::Instance();
    // The frame limit turns a run that never stops into a failed check instead of an endless loop.
    for (int i = 0; i < maxFrames && d.DownloadState != 2; ++i) {
      d.Update();
      seen.push_back(d.GetProgress());
      // Frames of zero length keep the stall timer at rest, while the short sleep gives the server
      // real time to answer.
      Step(0.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return seen;
  }
  static std::optional<std::string> Stored(const std::string& name) {
    return engine::FileIO::ReadAllBytes(AssetBundleManager::GetDownloadedBundlePath(name));
  }
  static size_t EventCount(std::string_view prefix) {
    size_t n = 0;
    // rfind from position 0 matches at the start alone, so this counts the names that begin with
    // the prefix.
    for (const auto& e : engine::AnalyticsSdk::record().events) n += e.name.rfind(prefix, 0) == 0;
    return n;
  }

  engine::LoopbackHttpServer server_;
  std::shared_ptr<engine::WebTransport> previous_;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
};

TEST_F(FileDownloaderTest, ThreeBundlesInBothSizeFormsAreStoredWhole) {
  const std::string a = Content('a', 70000), b = Content('b', 10), c = Content('c', 300000);
  Serve("ui_bundle", 3, Lzma(a, true));
  Serve("texts", 9, Lzma(b, false));
  const std::string cPacked = Lzma(c, true);
  Serve("units", 1, cPacked);
  // The expected size is that of the packed bytes, since the check is made before unpacking. The
  // other two bundles have none and go through without it.
  BootstrapService::Instance().bundleSizes["units"] = static_cast<int32_t>(cPacked.size());
  List({{"ui_bundle", 3}, {"texts", 9}, {"units", 1}});

  FileDownloader& d = FileDownloader::Instance();
  d.Start();
  EXPECT_EQ(d.GetStatus(), 1);
  const std::vector<float> seen = Run();
  EXPECT_EQ(d.GetStatus(), 0);
  EXPECT_EQ(d.GetProgress(), 1.0f);
  EXPECT_TRUE(Stored("ui_bundle") == a);
  EXPECT_TRUE(Stored("texts") == b);
  EXPECT_TRUE(Stored("units") == c);
  EXPECT_FALSE(engine::FileIO::Exists(AssetBundleManager::GetDownloadedBundlePath("units") + ".part"));

  // At each file boundary the progress is index / 3, and it never goes back.
  for (float boundary : {1.0f / 3.0f, 2.0f / 3.0f}) {
    // An exact comparison works here because the downloader makes the same float division, index
    // by count.
    EXPECT_NE(std::find(seen.begin(), seen.end(), boundary), seen.end()) << boundary;
  }
  // Progress falls to 0 when a run fails, so this also shows that no bundle failed on the way.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The suffix in both places of the address.
  const auto requests = server_.requests();
  // One request for each bundle: nothing was fetched twice.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "/cdn/bundles/ui_bundle.lzma/3/ui_bundle.lzma");
  EXPECT_EQ(EventCount(FileDownloader::kStartEvent), 1u);
  EXPECT_EQ(EventCount(FileDownloader::kEndEvent), 1u);
  // The boundaries 1/3 and 2/3 send 0.2 and 0.4; the next poll past 0.6 sends that one.
  for (auto name : {"bundle_download_20", "bundle_download_40", "bundle_download_60"}) {
    EXPECT_EQ(EventCount(name), 1u) << name;
  }
}

TEST_F(FileDownloaderTest, ProgressEventsGoOneAtATime) {
  FileDownloader& d = FileDownloader::Instance();
  // Clears the sent marks. Without an Update no request goes out, so the events come from the
  // direct calls below alone.
  d.Start();
  d.ReportProgress(1.0f);
  EXPECT_EQ(EventCount("bundle_download_20"), 1u);
  EXPECT_EQ(EventCount("bundle_download_40"), 0u);
  // Three of the five calls send 0.4, 0.6 and 0.8; the other two find nothing left to send, and
  // each count stays at 1.
  for (int i = 0; i < 5; ++i) d.ReportProgress(0.9f);
  for (auto name : FileDownloader::kProgressEvents) EXPECT_EQ(EventCount(name), 1u) << name;
}

TEST_F(FileDownloaderTest, ABundleThatIsNotWholeStoresNothing) {
  const std::string plain = Content('x', 50000);
  const std::string packed = Lzma(plain, true);
  std::string wrongSize = packed;
  // Declares 50001 bytes for a stream that holds 50000.
  for (int i = 0; i < 8; ++i) wrongSize[5 + static_cast<size_t>(i)] = static_cast<char>(uint64_t{plain.size() + 1} >> (8 * i));
  std::string hugeSize = packed;
  // Eight bytes of 0xFE are not the "unknown" mark, which needs all bits set, so this reads as a
  // declared size far above the 512 MiB limit.
  for (int i = 0; i < 8; ++i) hugeSize[5 + static_cast<size_t>(i)] = static_cast<char>(0xFE);
  // In the second row both forms of the stream have the same length, so packed.size() - 8 takes
  // the last 8 bytes off the one of unknown size.
  const struct {
    const char* what;
    std::string name;
    std::string body;
    int32_t expectedSize;  // 0: none known
  } cases[] = {
      {"cut stream", "cut", packed.substr(0, packed.size() / 2), 0},
      {"cut stream of unknown size", "cut2", Lzma(plain, false).substr(0, packed.size() - 8), 0},
      {"declared size differs", "sized", wrongSize, 0},
      {"declared size beyond any bundle", "huge", hugeSize, 0},
      {"not lzma", "junk", "junk", 0},
      {"download size differs", "short", packed, static_cast<int32_t>(packed.size()) - 1},
      {"unsafe name", "..", packed, 0},
      {"unsafe name with a folder", "x/../../escape", packed, 0},
  };
  for (const auto& c : cases) {
    ClientSession::Restart();
    StartSession();
    const std::string path = AssetBundleManager::GetDownloadedBundlePath(c.name);
    if (c.name.find('/') == std::string::npos && c.name != "..") {
      ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
      // Content already in place shows that a failed download leaves the earlier file as it was.
      ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, "old bundle"));
    }
    Serve(c.name, 1, c.body);
    if (c.expectedSize != 0) BootstrapService::Instance().bundleSizes[c.name] = c.expectedSize;
    // The good bundle comes first, so every row also shows that a later failure does not undo a
    // bundle already stored.
    List({{"good", 1}, {c.name, 1}});
    Serve("good", 1, Lzma("fine", false));
    FileDownloader::Instance().Start();
    Run();
    EXPECT_EQ(FileDownloader::Instance().GetStatus(), 2) << c.what;
    EXPECT_EQ(FileDownloader::Instance().GetProgress(), 0.0f) << c.what;
    EXPECT_EQ(Stored("good"), "fine") << c.what << ": the bundle before it stays";
    if (c.name.find('/') == std::string::npos && c.name != "..") {
      EXPECT_TRUE(Stored(c.name) == "old bundle") << c.what;
      EXPECT_FALSE(engine::FileIO::Exists(path + ".part")) << c.what;
    }
  }
  // In "x/../../escape" the first step up cancels "x" and the second would leave the bundle
  // folder, so this looks for a file outside it.
  EXPECT_FALSE(engine::FileIO::Exists(engine::PathCombine(dir_, "escape")));
}

TEST_F(FileDownloaderTest, AStalledTransferEndsInStatus3AndASecondStartBeginsAgain) {
  server_.Get("/cdn/bundles/slow.lzma/1/slow.lzma", [this](const httplib::Request&, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_cv_.wait(lock, [this] { return released_; });
    res.set_content("late", "application/octet-stream");
  });
  List({{"slow", 1}, {"other", 1}});
  FileDownloader& d = FileDownloader::Instance();
  d.Start();
  d.Update();
  // Holding the first request keeps it alive, so the second cannot get the same address and the
  // comparison of pointers below is sound.
  const auto first = d.Transfer;
  ASSERT_TRUE(first);

  // Start again mid-transfer: the transfer is dropped and entry 0 begins anew.
  d.Start();
  EXPECT_FALSE(d.Transfer);
  // Start leaves the index alone; this Update sets it to 0 and sends the new request.
  d.Update();
  EXPECT_EQ(d.BundleIndex, 0);
  ASSERT_TRUE(d.Transfer);
  EXPECT_NE(d.Transfer, first);

  // 15.1 s of frames without progress (engine time; the server holds the reply).
  for (int i = 0; i < 151 && d.DownloadState != 2; ++i) {
    Step(0.1f);
    d.Update();
  }
  EXPECT_EQ(d.GetStatus(), 3);
  EXPECT_EQ(d.GetProgress(), 0.0f);
  EXPECT_FALSE(d.Transfer);
}

}  // namespace
}  // namespace game
