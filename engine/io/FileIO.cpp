#include "engine/io/FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/io/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempSuffix = ".tmp";
// The temporary of "<name>" is ".<stem>.<tag>.tmp": the stem is the name,
// cut so that the temporary is no longer than the name (or than
// kShortestTempLimit for short names), and the tag is random.
constexpr size_t kTagLength = 8;
constexpr size_t kTempFixedLength = 1 + 1 + kTagLength + kTempSuffix.size();
constexpr size_t kShortestTempLimit = 32;
constexpr int kCreateAttempts = 16;
std::atomic<bool> failBeforeRename_{false};
std::atomic<uint64_t> calls_{0};
std::atomic<uint64_t> changes_{0};

bool IsWriteTemporary(const std::string& name) {
  return name.size() > 1 + kTempSuffix.size() && name.front() == '.' &&
         name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) == 0;
}

// No system call sees past a NUL: "a\0b" would reach the file "a".
bool IsUsablePath(std::string_view path) { return !path.empty() && path.find('\0') == std::string_view::npos; }

std::string FolderOf(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? std::string(".") : dir;
}

std::string TempStem(const std::string& name) {
  const size_t limit = std::max(name.size(), kShortestTempLimit) - kTempFixedLength;
  size_t cut = std::min(name.size(), limit);
  // Cut between characters, not inside one.
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::string TemporaryName(const std::string& name, std::string_view tag) {
  return std::string(".").append(TempStem(name)).append(".").append(tag).append(kTempSuffix);
}

bool IsTagChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string stem = TempStem(name);
  if (entry.size() != stem.size() + kTempFixedLength || entry.front() != '.' ||
      entry.compare(1, stem.size(), stem) != 0 || entry[1 + stem.size()] != '.' ||
      entry.compare(entry.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) != 0) {
    return false;
  }
  const std::string_view tag = std::string_view(entry).substr(2 + stem.size(), kTagLength);
  return std::all_of(tag.begin(), tag.end(), IsTagChar);
}

std::string RandomTag() {
  thread_local std::mt19937_64 generator{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                         std::random_device{}()};
  constexpr std::string_view kChars = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string tag(kTagLength, '0');
  for (char& c : tag) c = kChars[generator() % kChars.size()];
  return tag;
}

// Names of every entry in the folder (any type).
std::vector<std::string> ListEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Removes the temporaries of `name` that no write holds: those a crash or
// an interrupted write left. A write in progress keeps its temporary locked.
void RemoveAbandonedTemporaries(const std::string& folder, const std::string& name) {
  for (const std::string& entry : ListEntries(folder)) {
    if (!IsTemporaryOf(entry, name)) continue;
    const std::string path = PathCombine(folder, entry);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino && S_ISREG(held.st_mode)) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
}

bool WriteFully(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a folder;
// the file is in place by then, so a failure here is not reported.
void SyncFolderOf(const std::string& path) {
  const std::string dir = FolderOf(path);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> FileIO::ReadAllBytes(const std::string& path) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  if (!IsUsablePath(path)) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> FileIO::ReadAllText(const std::string& path) {
  std::optional<std::string> text = ReadAllBytes(path);
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::vector<std::string> FileIO::TemporariesOf(const std::string& path) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  std::vector<std::string> found;
  if (!IsUsablePath(path)) return found;
  const fs::path target(path);
  const std::string name = target.filename().string();
  if (name.empty()) return found;
  const std::string folder = FolderOf(path);
  for (const std::string& entry : ListEntries(folder)) {
    if (IsTemporaryOf(entry, name)) found.push_back(PathCombine(folder, entry));
  }
  return found;
}

bool FileIO::WriteAllBytes(const std::string& path, std::string_view bytes, Access access) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  changes_.fetch_add(1, std::memory_order_relaxed);
  if (!IsUsablePath(path) || fs::path(path).filename().empty()) return false;
  const std::string name = fs::path(path).filename().string();
  const std::string folder = FolderOf(path);
  RemoveAbandonedTemporaries(folder, name);

  const mode_t mode = access == Access::OwnerOnly ? 0600 : 0644;
  std::string temp;
  int fd = -1;
  // A temporary of this write's own, created exclusively (a link planted at
  // the name is not followed) and locked so that no other write takes it for
  // a crash's leftover.
  for (int attempt = 0; attempt < kCreateAttempts && fd < 0; ++attempt) {
    temp = PathCombine(folder, TemporaryName(name, RandomTag()));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    ::flock(fd, LOCK_EX);
    struct stat st {};
    // Another write may have taken it for a leftover between open and lock.
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return false;
  // An owner-only file must stay readable by its owner whatever the umask.
  bool ok = (access == Access::Shared || ::fchmod(fd, mode) == 0) && WriteFully(fd, bytes) && ::fsync(fd) == 0;
  if (!ok || failBeforeRename_) {
    if (!ok) ::unlink(temp.c_str());
    ::close(fd);
    return false;
  }
  // Renamed while still locked: the name is never a free leftover before.
  ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;
  if (!ok) return false;
  SyncFolderOf(path);
  return true;
}

bool FileIO::WriteAllText(const std::string& path, std::string_view text) {
  return WriteAllBytes(path, text);
}

bool FileIO::Exists(const std::string& path) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  if (!IsUsablePath(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileIO::DirectoryExists(const std::string& path) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  if (!IsUsablePath(path)) return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileIO::CreateDirectories(const std::string& path) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  changes_.fetch_add(1, std::memory_order_relaxed);
  if (!IsUsablePath(path)) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool FileIO::Delete(const std::string& path) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  changes_.fetch_add(1, std::memory_order_relaxed);
  if (!IsUsablePath(path)) return false;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || status.type() == fs::file_type::directory) return false;
  return fs::remove(path, ec) || !ec;
}

std::vector<std::string> FileIO::ListFiles(const std::string& dir) {
  calls_.fetch_add(1, std::memory_order_relaxed);
  std::vector<std::string> names;
  if (!IsUsablePath(dir)) return names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::string name = it->path().filename().string();
    if (IsWriteTemporary(name)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void FileIO::SetFailBeforeRenameForTesting(bool fail) { failBeforeRename_ = fail; }

uint64_t FileIO::CallCount() { return calls_.load(std::memory_order_relaxed); }

uint64_t FileIO::ChangeCount() { return changes_.load(std::memory_order_acquire); }

}  // namespace engine
