/*
 * Keeps a list of animation presets per thread and copies one onto a component on request. Bytes
 * of the text asset go through Read into the list, which Apply and GetEntry then serve; ScanScene
 * fills the same list from live components, and Export sends it through Write into a file that
 * Read takes back. Write and Read must go through the fields in the same order, with points for
 * path types only. Lookups do not load by themselves, so EnsureLoaded has to run first on the
 * asking thread.
 */
#include "game/battle/units/AnimationLibrary.h"

#include <bit>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/log/Debug.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"

namespace game {
namespace {

struct Library {
  // Replaced as a whole by Load and ScanScene. The flag below tells that a load was tried, not
  // that it gave entries: a missing or malformed asset leaves the list empty with the flag up.
  std::vector<ANIMATIONDATA> entries;
  bool loaded = false;
};

Library& State() {
  // Each thread's own, as its resources are.
  thread_local Library library;
  return library;
}

// The fewest bytes an entry takes: an empty name, no points.
constexpr size_t kMinimumEntryBytes = 1 + 4 + 4 * 4 + 3 + 4 + 4 * 4 + 2 + 2 * 4 + 4 + 1;
// One point is three floats. The sum above comes to 59 bytes: 1 for the length of an empty name
// and 58 for the fixed fields.
constexpr size_t kPointBytes = 3 * 4;

// Reads forward over the bytes; a read past the end fails the reader, and
// every later read of a failed reader gives zeros.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  // Zero after a failure, so Byte and Word refuse every later read without testing ok_ themselves.
  size_t left() const { return ok_ ? bytes_.size() - at_ : 0; }
  void Fail() { ok_ = false; }

  uint8_t Byte() {
    if (left() < 1) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  bool Bool() { return Byte() != 0; }
  int32_t Int() { return static_cast<int32_t>(Word()); }
  float Float() { return std::bit_cast<float>(Word()); }
  engine::Vector3 Vector() {
    const float x = Float();
    const float y = Float();
    const float z = Float();
    return {x, y, z};
  }
  std::string Text() {
    // At most five 7-bit groups make a 32-bit length.
    uint32_t length = 0;
    // Low groups come first and a clear top bit ends the number: AC 02 gives 44 + (2 << 7) = 300.
    // A sixth group would need shift 35, past the 32 bits, and fails the reader.
    for (int shift = 0;; shift += 7) {
      if (shift > 28) {
        ok_ = false;
        return {};
      }
      const uint8_t b = Byte();
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > left()) {
      ok_ = false;
      return {};
    }
    std::string text(bytes_.substr(at_, length));
    at_ += length;
    return text;
  }

 private:
  uint32_t Word() {
    if (left() < 4) {
      ok_ = false;
      return 0;
    }
    uint32_t w = 0;
    // Lowest byte first, whatever the host's order. The inner cast to uint8_t keeps a char such as
    // 0xff from widening with its sign into the higher bytes.
    for (int i = 0; i < 4; ++i) w |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return w;
  }

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Bool(bool b) { Byte(b ? 1 : 0); }
  void Int(int32_t v) { Word(static_cast<uint32_t>(v)); }
  void Float(float f) { Word(std::bit_cast<uint32_t>(f)); }
  void Vector(const engine::Vector3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  void Text(const std::string& text) {
    auto length = static_cast<uint32_t>(text.size());
    // The mirror of ByteReader::Text: 300 goes out as AC, its low seven bits with the top bit set,
    // then 02.
    while (length >= 0x80) {
      Byte(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    out_ += text;
  }
  std::string Take() { return std::move(out_); }

 private:
  void Word(uint32_t w) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(w >> (8 * i)));
  }
  std::string out_;
};

// Write, Read, EntryOf and Apply all ask here whether a type carries points; if Write and Read
// disagreed, Read would lose its place in the file.
bool HasPath(int32_t type) { return type == VeskerAnimation::kTypeMoveAlongPath; }

// The component's lookTarget is left behind: a record has no field for a scene reference, and
// Apply clears it.
ANIMATIONDATA EntryOf(const VeskerAnimation& c, std::string name) {
  ANIMATIONDATA e;
  e.name = std::move(name);
  e.type = c.type;
  e.delay = c.delay;
  e.target = c.targetValue;
  e.moveToPath = c.moveToPath;
  e.orientToPath = c.orientToPath;
  e.lookAt = c.lookAt;
  e.lookMode = c.lookMode;
  e.lookPoint = c.lookPoint;
  e.lookTime = c.lookTime;
  e.local = c.local;
  e.relative = c.relative;
  e.time = c.time;
  e.speed = c.speed;
  e.easeType = c.easeType;
  e.loopType = static_cast<uint8_t>(c.loopType);
  if (HasPath(c.type)) e.path = c.path;
  return e;
}

}  // namespace

std::string AnimationLibrary::Write(const std::vector<ANIMATIONDATA>& entries) {
  ByteWriter w;
  w.Int(static_cast<int32_t>(entries.size()));
  for (const ANIMATIONDATA& e : entries) {
    w.Text(e.name);
    w.Int(e.type);
    w.Float(e.delay);
    w.Vector(e.target);
    w.Bool(e.moveToPath);
    w.Bool(e.orientToPath);
    w.Bool(e.lookAt);
    w.Int(e.lookMode);
    w.Vector(e.lookPoint);
    w.Float(e.lookTime);
    w.Bool(e.local);
    w.Bool(e.relative);
    w.Float(e.time);
    w.Float(e.speed);
    w.Int(e.easeType);
    w.Byte(e.loopType);
    if (HasPath(e.type)) {
      w.Int(static_cast<int32_t>(e.path.size()));
      for (const engine::Vector3& p : e.path) w.Vector(p);
    }
  }
  return w.Take();
}

bool AnimationLibrary::Read(std::string_view bytes, std::vector<ANIMATIONDATA>& out) {
  ByteReader r(bytes);
  const int32_t count = r.Int();
  // An entry takes at least 59 bytes, so a count the rest cannot hold is refused before the
  // reserve: with 217 bytes left, 217 / 59 = 3 entries are the most. Dividing keeps the comparison
  // free of overflow.
  if (!r.ok() || count < 0 || static_cast<size_t>(count) > r.left() / kMinimumEntryBytes) return false;
  std::vector<ANIMATIONDATA> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count && r.ok(); ++i) {
    ANIMATIONDATA e;
    e.name = r.Text();
    e.type = r.Int();
    e.delay = r.Float();
    e.target = r.Vector();
    e.moveToPath = r.Bool();
    e.orientToPath = r.Bool();
    e.lookAt = r.Bool();
    e.lookMode = r.Int();
    e.lookPoint = r.Vector();
    e.lookTime = r.Float();
    e.local = r.Bool();
    e.relative = r.Bool();
    e.time = r.Float();
    e.speed = r.Float();
    e.easeType = r.Int();
    e.loopType = r.Byte();
    if (HasPath(e.type)) {
      const int32_t points = r.Int();
      if (points < 0 || static_cast<size_t>(points) > r.left() / kPointBytes) r.Fail();
      if (!r.ok()) break;
      e.path.reserve(static_cast<size_t>(points));
      for (int32_t k = 0; k < points; ++k) e.path.push_back(r.Vector());
    }
    entries.push_back(std::move(e));
  }
  if (!r.ok()) return false;
  // Moved only once every entry has been read, so a failure halfway leaves out as it was.
  out = std::move(entries);
  return true;
}

void AnimationLibrary::EnsureLoaded() {
  if (State().loaded) return;
  Load();
  // Set even when Load found nothing, so a missing or bad asset is tried once and not at each
  // call.
  State().loaded = true;
}

void AnimationLibrary::Load() {
  Library& library = State();
  // Cleared first because Read leaves its output alone on failure; old presets would otherwise
  // outlive a bad file.
  library.entries.clear();
  const std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(kResourceName);
  if (!asset) return;
  if (!Read(asset->bytes(), library.entries)) {
    engine::Debug::LogError(std::string("The animation library ") + kResourceName + " is malformed; no presets are loaded");
  }
}

void AnimationLibrary::ApplyByName(VeskerAnimation& component, std::string_view name) {
  const std::vector<ANIMATIONDATA>& entries = State().entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) {
      Apply(component, static_cast<int32_t>(i + 1));
      return;
    }
  }
}

void AnimationLibrary::Apply(VeskerAnimation& c, int32_t index) {
  // Tested before the subtraction, which would overflow for the lowest int32.
  if (index <= 0) return;
  const ANIMATIONDATA* found = GetEntry(index - 1);
  if (found == nullptr) return;
  const ANIMATIONDATA& e = *found;
  c.tweenName = e.name;
  c.type = e.type;
  c.delay = e.delay;
  c.targetValue = e.target;
  c.moveToPath = e.moveToPath;
  c.orientToPath = e.orientToPath;
  c.lookAt = e.lookAt;
  c.lookMode = e.lookMode;
  c.lookPoint = e.lookPoint;
  c.lookTarget = nullptr;
  c.lookTime = e.lookTime;
  c.local = e.local;
  c.relative = e.relative;
  c.time = e.time;
  c.speed = e.speed;
  c.easeType = e.easeType;
  c.loopType = e.loopType;
  c.path = HasPath(e.type) ? e.path : std::vector<engine::Vector3>{};
}

void AnimationLibrary::ApplySelected(VeskerAnimation& component) { Apply(component, component.presetIndex); }

const ANIMATIONDATA* AnimationLibrary::GetEntry(int32_t index) {
  const std::vector<ANIMATIONDATA>& entries = State().entries;
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
  // Points into the live list: a later Load, ScanScene or reset leaves it dangling.
  return &entries[static_cast<size_t>(index)];
}

std::vector<std::string> AnimationLibrary::GetNames() {
  // The leading name lines the list up with the index Apply takes: position 2 is entry 1.
  std::vector<std::string> names{kNoPresetName};
  for (const ANIMATIONDATA& e : State().entries) names.push_back(e.name);
  return names;
}

void AnimationLibrary::ScanScene() {
  Library& library = State();
  // The list is replaced without touching the loaded flag, so on a thread that has not loaded yet
  // a later EnsureLoaded reads the asset over the scan.
  library.entries.clear();
  for (const VeskerAnimation* c : engine::GameObject::FindObjectsOfType<VeskerAnimation>()) {
    library.entries.push_back(EntryOf(*c, c->gameObject()->name()));
  }
  DebugLog::Log("Animation library: " + std::to_string(library.entries.size()) + " presets scanned");
}

void AnimationLibrary::Export() {
  const std::string folder = engine::Application::dataPath() + "/" + kExportFolder;
  const std::string path = folder + "/" + kResourceName + kExportExtension;
  if (!engine::FileIO::CreateDirectories(folder) || !engine::FileIO::WriteAllBytes(path, Write(State().entries))) {
    DebugLog::Log("Animation library: could not write " + path);
    return;
  }
  DebugLog::Log("Animation library written to " + path);
}

void AnimationLibrary::Rebuild() {
  ScanScene();
  Export();
}

void AnimationLibrary::SaveFrom(const VeskerAnimation& component) {
  if (component.presetIndex > 0) Export();
}

const std::vector<ANIMATIONDATA>& AnimationLibrary::Entries() { return State().entries; }

bool AnimationLibrary::IsLoaded() { return State().loaded; }

void AnimationLibrary::ResetForTesting() {
  // Back to the unloaded state for the calling thread alone, so its next EnsureLoaded reads the
  // asset again.
  State().entries.clear();
  State().loaded = false;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::AnimationLibrary, &AnimationLibrary::ResetForTesting);
}  // namespace

}  // namespace game
