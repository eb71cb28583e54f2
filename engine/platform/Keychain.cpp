/*
 * Stores texts under a pair of service and account in one file below the persistent data path,
 * with the whole set held in memory. Set, Get and Delete start with Loaded, which reads the file
 * on first use or after the path has changed. A change is made on a copy that Commit writes out
 * and only then adopts, so a failed write leaves the items in memory as they were. A file is taken
 * in only when its owner, mode, checksum and layout all pass.
 */
#include "engine/platform/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "keychain.dat";
constexpr std::string_view kMagic = "VKC1";
constexpr mode_t kPrivateMode = 0600;

using Key = std::pair<std::string, std::string>;  // service, account
using Items = std::map<Key, std::string>;         // ordered: the file's bytes are stable

struct State {
  bool loaded = false;
  // The path the items belong to. It is compared on each access, so a new data root leads to a new
  // load instead of mixing two keychains.
  std::string loadedPath;
  Items items;
  // Holds the operation, service and account of each call; the stored value is left out.
  std::vector<Keychain::Call> calls;
};

State& S() {
  static State state;
  return state;
}

// ---- file format: magic, u32 count, per item three u32-length texts
// (service, account, data), then the CRC-32 of everything before it. All
// integers little-endian.

void PutU32(std::string& out, uint32_t v) {
  // Lowest byte first: 0x01020304 is written as 04 03 02 01. Shifting makes this independent of
  // the machine's own byte order.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, const std::string& text) {
  PutU32(out, static_cast<uint32_t>(text.size()));
  out += text;
}

uint32_t Crc(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes uInt lengths; the file stays far below that, but feed it in
  // pieces anyway.
  size_t done = 0;
  while (done < bytes.size()) {
    // A piece is at most 2^30 bytes, which fits zlib's 32-bit length, and crc32 carries its
    // running value from one piece to the next.
    const size_t n = std::min<size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(n));
    done += n;
  }
  return static_cast<uint32_t>(crc);
}

// An empty keychain takes 12 bytes: four each for magic, count and checksum. That is also the
// shortest input Parse accepts.
std::string Serialize(const Items& items) {
  std::string out(kMagic);
  PutU32(out, static_cast<uint32_t>(items.size()));
  for (const auto& [key, value] : items) {
    PutText(out, key.first);
    PutText(out, key.second);
    PutText(out, value);
  }
  // The checksum is computed before PutU32 appends anything, so it covers the magic, the count and
  // the items but not itself.
  PutU32(out, Crc(out));
  return out;
}

// A cursor over bytes it does not own, so they must outlive it. pos_ never passes the end, which
// keeps the unsigned subtractions below from wrapping. After a failed Text the position may
// already be past the length, so callers give up at the first false.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(uint32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    v = 0;
    // Going through uint8_t keeps a byte such as 0xFF at 255 where char is signed.
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes_[pos_ + i])} << (8 * i);
    pos_ += 4;
    return true;
  }
  bool Text(std::string& out) {
    uint32_t n = 0;
    // The length comes from the file, so it is compared with the bytes left before any text is
    // taken. A length of 0 gives an empty text.
    if (!U32(n) || n > bytes_.size() - pos_) return false;
    out.assign(bytes_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  size_t remaining() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

std::optional<Items> Parse(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(bytes.size() - 4));
  uint32_t storedCrc = 0;
  // The checksum is compared before the count or any length is used, so a damaged file is refused
  // as a whole and never read in part.
  if (!tail.U32(storedCrc) || storedCrc != Crc(body)) return std::nullopt;

  Reader r(body.substr(kMagic.size()));
  uint32_t count = 0;
  if (!r.U32(count)) return std::nullopt;
  // Each item needs at least its three lengths: a count the bytes cannot hold
  // is refused before anything is built.
  if (count > r.remaining() / 12) return std::nullopt;
  Items items;
  for (uint32_t i = 0; i < count; ++i) {
    std::string service, account, value;
    if (!r.Text(service) || !r.Text(account) || !r.Text(value)) return std::nullopt;
    // Serialize writes from a map and cannot produce the same key twice, so a repeated key means
    // the bytes are not its work.
    if (!items.emplace(Key{std::move(service), std::move(account)}, std::move(value)).second) return std::nullopt;
  }
  // Bytes left over after the last item also make the file invalid.
  if (r.remaining() != 0) return std::nullopt;
  return items;
}

// ---- file access

bool WritePrivateFile(const std::string& path, std::string_view bytes) {
  return FileIO::WriteAllBytes(path, bytes, FileIO::Access::OwnerOnly);
}

enum class ReadResult { Missing, Read, Unreadable, NotPrivate };

ReadResult ReadPrivateFile(const std::string& path, std::string& bytes) {
  // O_NOFOLLOW makes open fail when the last part of the path is a symbolic link, which is
  // reported as Unreadable. The checks below use the descriptor and not the path, so they apply to
  // the very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::Unreadable;
  }
  // A file of another owner stays open to that owner whatever its mode, and
  // one whose mode cannot be tightened stays open to others: neither is read.
  if (st.st_uid != ::geteuid()) {
    ::close(fd);
    return ReadResult::NotPrivate;
  }
  // Any other mode is changed and not just reported: 0644 becomes 0600 and reading goes on after a
  // warning. A stricter 0400 is set to 0600 as well.
  if ((st.st_mode & 0777) != kPrivateMode) {
    if (::fchmod(fd, kPrivateMode) != 0) {
      ::close(fd);
      return ReadResult::NotPrivate;
    }
    Debug::LogWarning("Keychain: file permissions were not owner-only; set to 0600");
  }
  bytes.clear();
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal can interrupt read before any byte arrives; that is no failure, so the read is
      // tried again.
      if (errno == EINTR) continue;
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadResult::Read;
}

// Loads the file of the current data root unless it is loaded already.
State& Loaded() {
  State& s = S();
  const std::string path = Keychain::FilePath();
  if (s.loaded && s.loadedPath == path) return s;
  // Set before reading and whatever the outcome, so a file that cannot be used is reported once
  // and not again on each access.
  s.loaded = true;
  s.loadedPath = path;
  s.items.clear();
  std::string bytes;
  switch (ReadPrivateFile(path, bytes)) {
    case ReadResult::Missing:
      break;
    case ReadResult::Unreadable:
      Debug::LogError("Keychain: the keychain file cannot be read; starting with an empty keychain");
      break;
    case ReadResult::NotPrivate:
      Debug::LogError("Keychain: the keychain file is not ours or cannot be made owner-only; it is not read");
      break;
    case ReadResult::Read:
      if (std::optional<Items> items = Parse(bytes)) {
        s.items = std::move(*items);
      } else {
        Debug::LogError("Keychain: the keychain file is corrupt; starting with an empty keychain");
      }
      break;
  }
  return s;
}

// Writes `next` and adopts it; on failure the keychain keeps what it held.
bool Commit(State& s, Items next) {
  // Writes to the path Loaded stored, so Loaded has to run first, as Set and Delete do.
  if (!WritePrivateFile(s.loadedPath, Serialize(next))) {
    Debug::LogError("Keychain: could not write the keychain file; the change is not kept");
    return false;
  }
  s.items = std::move(next);
  return true;
}

}  // namespace

std::string Keychain::FilePath() { return PathCombine(Application::persistentDataPath(), kFileName); }

bool Keychain::Set(std::string_view service, std::string_view account, std::string_view value) {
  State& s = Loaded();
  s.calls.push_back({"Set", std::string(service), std::string(account)});
  Key key{std::string(service), std::string(account)};
  // Setting the value an item already has succeeds without writing the file.
  if (const auto it = s.items.find(key); it != s.items.end() && it->second == value) return true;
  Items next = s.items;
  next.insert_or_assign(std::move(key), std::string(value));
  return Commit(s, std::move(next));
}

std::optional<std::string> Keychain::Get(std::string_view service, std::string_view account) {
  State& s = Loaded();
  s.calls.push_back({"Get", std::string(service), std::string(account)});
  const auto it = s.items.find(Key{std::string(service), std::string(account)});
  if (it == s.items.end()) return std::nullopt;
  return it->second;
}

bool Keychain::Delete(std::string_view service, std::string_view account) {
  State& s = Loaded();
  s.calls.push_back({"Delete", std::string(service), std::string(account)});
  const Key key{std::string(service), std::string(account)};
  // Deleting an item that is not there counts as success and also skips the write.
  if (s.items.find(key) == s.items.end()) return true;
  Items next = s.items;
  next.erase(key);
  return Commit(s, std::move(next));
}

const std::vector<Keychain::Call>& Keychain::calls() { return S().calls; }

void Keychain::ReloadForTesting() {
  // The next access reads the file again, as after a restart. The list of calls is kept here,
  // while ResetToStart clears it too; neither touches the file.
  S().loaded = false;
  S().items.clear();
}

void Keychain::ResetToStart() { S() = State{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Keychain, &Keychain::ResetToStart);
}  // namespace

}  // namespace engine
