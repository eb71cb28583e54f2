#pragma once
// Fetches, one after another, the resource bundles the server announced as
// newer, stores each in the device's bundle folder (unpacked from the .lzma
// form when bundles are compressed) and reports overall progress to the boot
// sequence, which polls Update once per frame and reads GetStatus and
// GetProgress. No threads, no retries of its own.
//
// A bundle is stored only when it is whole: it is unpacked (or written) into
// a temporary file beside its place and renamed into place at the end. A
// download whose size differs from the size the bootstrap reply expects, a
// stream that fails to unpack or is cut short, and a bundle name from the
// server that is not a safe file-name part end the run with status 2 and
// store nothing of that bundle. The size an .lzma header declares is only a
// bound: the output is streamed to the file, never preallocated from it.
//
// .lzma form: 5 property bytes, the unpacked size as a 64-bit little-endian
// integer (all bits set: unknown, the stream then ends with its end marker),
// then the LZMA stream.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebRequest.h"
#include "game/data/AssetBundleManager.h"

namespace game {

class FileDownloader {
 public:
  static constexpr std::string_view kFolderText = "bundles";
  static constexpr std::string_view kCompressedSuffix = ".lzma";
  static constexpr std::string_view kTempSuffix = ".part";
  static constexpr std::string_view kStartEvent = "bundle_download_start";
  static constexpr std::string_view kEndEvent = "bundle_download_end";
  static constexpr std::array<std::string_view, 4> kProgressEvents = {"bundle_download_20", "bundle_download_40",
                                                                      "bundle_download_60", "bundle_download_80"};
  static constexpr std::array<float, 4> kProgressThresholds = {0.2f, 0.4f, 0.6f, 0.8f};
  static constexpr float kStallSeconds = 15.0f;
  // An unpacked bundle of unknown size is refused past this.
  static constexpr uint64_t kMaxUnpackedBytes = 512ull << 20;
  // The decoder's memory bound (its dictionary); a stream asking for more is refused.
  static constexpr uint64_t kDecoderMemoryLimit = 256ull << 20;

  using BundleEntry = AssetBundleManager::BundleToDownload;

  static FileDownloader& Instance();
  static void ResetToStart();

  void Start();
  void Update();
  int32_t GetStatus() const { return DownloadStatus; }
  float GetProgress() const { return TotalProgress; }
  static void DeleteFile(const std::string& path);

  static std::string BuildUrl(const std::string& name, int32_t version);
  // Unpacks .lzma bytes into a temporary file and renames it to path; false
  // (nothing at path changed, no temporary file left) on any failure.
  static bool UnpackLzmaToFile(std::string_view bytes, const std::string& path);
  // The first threshold x has reached whose event was not sent yet gets its
  // event; so one call sends at most one.
  void ReportProgress(float x);

  int32_t DownloadState = 2;
  int32_t DownloadStatus = 0;
  std::shared_ptr<engine::WebRequest> Transfer;
  float TotalProgress = 0.0f;
  float FileProgress = 0.0f;
  float LastFileProgress = 0.0f;
  float StallTime = 0.0f;
  int32_t BundleIndex = 0;
  std::vector<BundleEntry> BundleEntries;
  std::array<bool, 4> MilestonesSent{};

 private:
  FileDownloader() = default;
  void Poll();
  void Stop(int32_t status);
  void Begin(size_t index);
  bool SaveFile(const std::vector<uint8_t>& bytes);
};

}  // namespace game
