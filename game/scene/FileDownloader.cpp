/*
 * Downloads a list of bundles as a state machine that moves on once per Update. Start sets state
 * 0, the next Update requests the first entry and enters state 1, and later Updates poll that one
 * transfer until state 2. A finished transfer goes through SaveFile, which checks name and size
 * and unpacks or writes the bytes, before the next entry is requested. A failed or stalled
 * transfer ends the whole run, while bundles stored earlier in it stay. Status is 1 while running,
 * 0 when done, 2 on failure and 3 on a stall.
 */
#include "game/scene/FileDownloader.h"

#include <lzma.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileIO.h"
#include "engine/io/IosDevice.h"
#include "engine/runtime/Time.h"
#include "game/base/presentation/DebugConsole.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/DataTableCache.h"
#include "game/data/GameDataRegistry.h"
#include "game/core/ServerConfig.h"
#include "game/scene/BootstrapService.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

// Holds the single instance behind a pointer, so ResetToStart can destroy it and the next Instance
// call makes a new one. A reference taken before a reset must not be used after it.
std::unique_ptr<FileDownloader>& Slot() {
  static std::unique_ptr<FileDownloader> instance;
  return instance;
}

// A bundle name from the server becomes a file name: one plain path part.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Refuses two dots anywhere, so a name such as "a..b" is turned down as well.
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

void RemoveQuietly(const std::string& path) {
  // With an error code, remove reports a missing file there instead of throwing.
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

FileDownloader& FileDownloader::Instance() {
  if (!Slot()) Slot().reset(new FileDownloader());
  return *Slot();
}

void FileDownloader::ResetToStart() { Slot().reset(); }

void FileDownloader::DeleteFile(const std::string& path) { engine::FileIO::Delete(path); }

// Prepares a run without sending a request; the first one goes out in the next Update. It may be
// called in the middle of a run.
void FileDownloader::Start() {
  Transfer.reset();  // dropping the request abandons its transfer
  DownloadState = 0;
  DownloadStatus = 1;
  TotalProgress = 0.0f;
  FileProgress = 0.0f;
  StallTime = 0.0f;
  // The list is copied, so later changes to the manager's list do not affect a run under way.
  BundleEntries = AssetBundleManager::Instance().bundlesToDownload;
  AnalyticsBridge::TrackEventName(kStartEvent);
  MilestonesSent = {};
}

// Uses the first listed address and adds a slash if it lacks one. With compression on, "texts" at
// version 9 gives "bundles/texts.lzma/9/texts.lzma" after it.
std::string FileDownloader::BuildUrl(const std::string& name, int32_t version) {
  const ServerConfig::UrlList* list = ServerConfig::GetDownloadUrls();
  std::string base = list && !list->empty() ? list->front() : std::string();
  if (base.empty() || base.back() != '/') base += '/';
  std::string file = name;
  if (BuildConfig::CompressedBundlesSwitch) file += kCompressedSuffix;
  return base + std::string(kFolderText) + "/" + file + "/" + std::to_string(version) + "/" + file;
}

void FileDownloader::Begin(size_t index) {
  Transfer = engine::WebRequest::Get(BuildUrl(BundleEntries[index].name, BundleEntries[index].version));
  Transfer->SetTimeout(0.0f);  // the stall check decides when a transfer is dead
}

void FileDownloader::Update() {
  if (DownloadState == 0) {
    BundleIndex = 0;
    DownloadState = 1;
    // This path sends no end event and drops no cached data, since no bundle has changed.
    if (BundleEntries.empty()) {  // nothing to fetch: done at once
      TotalProgress = 1.0f;
      DownloadState = 2;
      DownloadStatus = 0;
      return;
    }
    Begin(0);
  } else if (DownloadState == 1) {
    Poll();
  }
}

// Ends the run early. Transfer is null afterwards, so Poll must not touch it again after calling
// this.
void FileDownloader::Stop(int32_t status) {
  DownloadStatus = status;
  Transfer.reset();
  TotalProgress = 0.0f;
  DownloadState = 2;
}

void FileDownloader::Poll() {
  if (!Transfer) {
    DownloadState = 2;
    DownloadStatus = 2;
    return;
  }
  // Checked before isDone, so the body of a failed transfer never reaches SaveFile.
  if (!Transfer->error().empty()) {
    DebugLog::Log("bundle download failed: " + Transfer->error());
    Stop(2);
    return;
  }
  const float count = static_cast<float>(BundleEntries.size());
  if (Transfer->isDone()) {
    StallTime = 0.0f;
    if (!SaveFile(Transfer->bytes())) {
      Stop(2);
      return;
    }
    Transfer.reset();
    // Raised after SaveFile, which uses the index to find the entry it is storing.
    ++BundleIndex;
    if (static_cast<size_t>(BundleIndex) < BundleEntries.size()) {
      Begin(static_cast<size_t>(BundleIndex));
      FileProgress = 0.0f;
      TotalProgress = static_cast<float>(BundleIndex) / count;
      ReportProgress(TotalProgress);
      return;
    }
    // Everything is read again from the new bundles.
    AssetBundleManager::Instance().UnloadAll(false);
    LocalizedStringTable::Instance().Reset();
    GameDataRegistry::ResetRegistry();
    DataTableCache::Clear();
    // The run is marked as finished after the caches are dropped, so a caller that waits for
    // status 0 does not go on with them still filled.
    TotalProgress = 1.0f;
    DownloadState = 2;
    DownloadStatus = 0;
    AnalyticsBridge::TrackEventName(kEndEvent);
    return;
  }
  FileProgress = Transfer->progress();
  // Each bundle has an equal share whatever its size: halfway through the second of three gives
  // (0.5 + 1) / 3 = 0.5.
  TotalProgress = (FileProgress + static_cast<float>(BundleIndex)) / count;
  ReportProgress(TotalProgress);
  // Compares with the last value before it is updated below; after that update the two would be
  // equal and nothing would be printed.
  if (DebugConsole::IsEnabled() && FileProgress != LastFileProgress) {
    DebugConsole::Append(BundleEntries[static_cast<size_t>(BundleIndex)].name,
                         std::to_string(static_cast<int32_t>(FileProgress * 100.0f)) + "%");
  }
  DownloadStatus = 1;
  if (FileProgress != LastFileProgress) {
    LastFileProgress = FileProgress;
    StallTime = 0.0f;
  } else {
    // Counts just the time without any change in progress, so a slow transfer that keeps moving is
    // not cut off.
    StallTime += engine::Time::deltaTime();
    if (StallTime > kStallSeconds) Stop(3);
  }
}

bool FileDownloader::SaveFile(const std::vector<uint8_t>& bytes) {
  const BundleEntry& entry = BundleEntries[static_cast<size_t>(BundleIndex)];
  // The name is checked before a path is built from it.
  if (!IsSafeName(entry.name)) {
    DebugLog::Log("bundle name refused: not a plain file name");
    return false;
  }
  const std::string path = AssetBundleManager::GetDownloadedBundlePath(entry.name);
  const auto& sizes = BootstrapService::Instance().bundleSizes;
  const auto expected = sizes.find(entry.name);
  // Compares the bytes as downloaded, still packed when compression is on. A bundle with no
  // expected size skips this check.
  if (expected != sizes.end() && static_cast<int64_t>(bytes.size()) != int64_t{expected->second}) {
    DebugLog::Log("bundle " + entry.name + ": " + std::to_string(bytes.size()) + " bytes, expected " +
                  std::to_string(expected->second));
    return false;
  }
  engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  bool stored = false;
  if (BuildConfig::CompressedBundlesSwitch) {
    stored = UnpackLzmaToFile(view, path);
  } else {
    stored = engine::FileIO::WriteAllBytes(path, view);  // written whole, then renamed into place
  }
  if (!stored) return false;
  engine::IosDevice::SetNoBackupFlag(path);
  DebugConsole::RecordBundleFile(entry.name, bytes.size(), path);
  return true;
}

bool FileDownloader::UnpackLzmaToFile(std::string_view bytes, const std::string& path) {
  constexpr size_t kHeaderSize = 13;
  if (bytes.size() < kHeaderSize) {
    DebugLog::Log("bundle unpack failed: no .lzma header");
    return false;
  }
  uint64_t declared = 0;
  // The size starts at byte 5, lowest byte first: 0x10, 0x27 and six zeros give 16 + 39 * 256 =
  // 10000. The cast to uint8_t keeps a byte above 0x7F from being widened as a negative char.
  for (int i = 0; i < 8; ++i) declared |= uint64_t{static_cast<uint8_t>(bytes[5 + static_cast<size_t>(i)])} << (8 * i);
  const bool known = declared != UINT64_MAX;
  const uint64_t cap = known ? std::min(declared, kMaxUnpackedBytes) : kMaxUnpackedBytes;
  if (known && declared > kMaxUnpackedBytes) {
    DebugLog::Log("bundle unpack failed: declared size too large");
    return false;
  }

  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&stream, kDecoderMemoryLimit) != LZMA_OK) {
    DebugLog::Log("bundle unpack failed: no decoder");
    return false;
  }
  // The temporary file lies in the target's folder, so the final rename stays within one file
  // system.
  const std::string temp = path + std::string(kTempSuffix);
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  bool ok = static_cast<bool>(out);
  uint64_t written = 0;
  std::array<uint8_t, 64 * 1024> buffer{};
  stream.next_in = reinterpret_cast<const uint8_t*>(bytes.data());
  stream.avail_in = bytes.size();
  lzma_ret ret = LZMA_OK;
  while (ok) {
    stream.next_out = buffer.data();
    stream.avail_out = buffer.size();
    ret = lzma_code(&stream, LZMA_FINISH);
    const size_t produced = buffer.size() - stream.avail_out;
    // Tested before the write, so the file never grows past the cap even if the stream holds more.
    if (written + produced > cap) {
      DebugLog::Log("bundle unpack failed: more than the declared size");
      ok = false;
      break;
    }
    if (produced > 0) {
      out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(produced));
      written += produced;
      ok = static_cast<bool>(out);
    }
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) {
      DebugLog::Log("bundle unpack failed: lzma error " + std::to_string(static_cast<int>(ret)));
      ok = false;
    } else if (produced == 0 && stream.avail_in == 0) {
      DebugLog::Log("bundle unpack failed: the stream is cut short");
      ok = false;
    }
  }
  lzma_end(&stream);
  if (ok && known && written != declared) {
    DebugLog::Log("bundle unpack failed: size differs from the declared one");
    ok = false;
  }
  if (ok) {
    // Buffered output may fail only when flushed, on a full disk for example, so the stream is
    // checked again before the rename.
    out.flush();
    ok = static_cast<bool>(out);
  }
  out.close();
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) RemoveQuietly(temp);
  return ok;
}

void FileDownloader::ReportProgress(float x) {
  for (size_t i = 0; i < kProgressThresholds.size(); ++i) {
    // If the first call passes 0.7, it sends the 0.2 event; the next two calls send those for 0.4
    // and 0.6.
    if (x >= kProgressThresholds[i] && !MilestonesSent[i]) {
      AnalyticsBridge::TrackEventName(kProgressEvents[i]);
      MilestonesSent[i] = true;
      return;
    }
  }
}

// Enters the client session.
namespace {
// Gives the session the reset function; the downloader made after a reset starts idle, in state 2
// with status 0.
const ClientSession::Part kSessionPart(SessionPart::FileDownloader, &FileDownloader::ResetToStart);
}  // namespace

}  // namespace game
