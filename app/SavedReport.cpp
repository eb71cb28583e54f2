/*
 * Turns a saved battle report into file bytes and back, with an optional text header in front of
 * the raw report. Encode writes the header as one key and its values per line, and Decode reads
 * those keys in the same order, so the two must change together. Decode moves a single offset
 * through the bytes line by line; an optional line that is absent leaves the offset where it was
 * for the next key. The header ends with the report's digest and size, which Decode checks before
 * it returns a report with an outcome. Save and Load wrap the two with file access and pass
 * failures back as a false or empty result with a message.
 */
#include "app/SavedReport.h"

#include <array>
#include <charconv>
#include <tuple>
#include <string>
#include <vector>

#include "app/BoundedFile.h"
#include "engine/io/FileIO.h"

namespace app {
namespace {

// Pads to a fixed 16 lower-case digits, since Decode refuses a hash of any other length: 255
// becomes 00000000000000ff. to_chars writes no leading zeros and no terminator, so the end pointer
// bounds the text.
std::string Hex(uint64_t v) {
  char buffer[17];
  auto [end, ec] = std::to_chars(buffer, buffer + 16, v, 16);
  (void)ec;
  std::string digits(buffer, end);
  return std::string(16 - digits.size(), '0') + digits;
}

// Reads "<key> <value...>\n" at `at`; false when the line is not that key.
bool Line(const std::string& bytes, size_t& at, const std::string& key, std::string& value) {
  const size_t end = bytes.find('\n', at);
  if (end == std::string::npos) return false;
  const std::string line = bytes.substr(at, end - at);
  // The space after the key keeps one key from matching a longer one: "wave" does not match a
  // "wave-layout" line. On a mismatch neither the offset nor the value has changed, which is what
  // lets Decode probe for optional lines.
  if (!line.starts_with(key + " ")) return false;
  value = line.substr(key.size() + 1);
  at = end + 1;
  return true;
}

// Accepts the text only when the whole of it is one number that fits T. For "12x" from_chars stops
// at the x, so the result is false although out already holds 12; callers must not use out after a
// failure.
template <class T>
bool Number(const std::string& text, T& out, int base = 10) {
  if (text.empty() || text[0] == '+' || (text[0] == '-' && std::is_unsigned_v<T>)) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
  return ec == std::errc() && ptr == end;
}

// The words of a line, split at single spaces; an empty word (two spaces,
// a leading or trailing one) is kept, and refused by the number it is not.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t from = 0;
  for (;;) {
    const size_t space = text.find(' ', from);
    // Text without a space gives one word, and empty text gives one empty word, so the result
    // always has at least one element.
    words.push_back(text.substr(from, space == std::string::npos ? std::string::npos : space - from));
    if (space == std::string::npos) return words;
    from = space + 1;
  }
}

// The garrisons line's words after its key: a count, then per garrison its
// three values and its units (a count, three values each), every word used.
bool Garrisons(const std::vector<std::string>& words, std::vector<SavedWaveStart::Garrison>& out) {
  size_t at = 0;
  // Reads the next word as a number of the target's type and steps past it; running out of words
  // fails just like a malformed number.
  const auto next = [&](auto& value) { return at < words.size() && Number(words[at++], value); };
  size_t count = 0;
  // The count comes from the file, so it is bounded before the resize allocates for it.
  if (!next(count) || count > SavedWaveStart::kMaxBuildings) return false;
  out.resize(count);
  for (SavedWaveStart::Garrison& garrison : out) {
    size_t units = 0;
    for (int32_t& value : garrison.head) {
      if (!next(value)) return false;
    }
    // A garrison holds at most one record a unit type.
    if (!next(units) || units > SavedWaveStart::kMaxBuildings) return false;
    garrison.units.resize(units);
    for (auto& unit : garrison.units) {
      for (int32_t& value : unit) {
        if (!next(value)) return false;
      }
    }
  }
  // Left-over words mean the counts and the values disagree. One garrison with head 7 1 2 and a
  // single unit 4 5 6 reads as "1 7 1 2 1 4 5 6", exactly eight words.
  return at == words.size();
}

// FNV-1a, one byte at a time, from the standard 64-bit offset basis.
constexpr uint64_t kFnvStart = 14695981039346656037ull;
// The basis files were first saved with: one digit short of the standard one.
constexpr uint64_t kEarlyFnvStart = 1469598103934665603ull;
uint64_t FnvStep(uint64_t h, unsigned char byte) { return (h ^ byte) * 1099511628211ull; }

// The start value is a parameter so that Decode can also recompute a digest from the early basis.
uint64_t BytesDigest(const std::string& bytes, uint64_t start = kFnvStart) {
  uint64_t h = start;
  for (unsigned char c : bytes) h = FnvStep(h, c);
  return h;
}

}  // namespace

// Feeds each hash in from its lowest byte up, using shifts, so the result does not depend on the
// machine's byte order. The order of the ticks matters, and an empty list gives the bare offset
// basis.
uint64_t BattleOutcome::Digest(const std::vector<uint64_t>& tickHashes) {
  uint64_t h = kFnvStart;
  for (uint64_t v : tickHashes) {
    for (int i = 0; i < 8; ++i) h = FnvStep(h, static_cast<unsigned char>(v >> (8 * i)));
  }
  return h;
}

// The allowed characters include no space or line break, so an accepted name always fits the
// header's one-line form. Encode does not call this check, but Decode refuses a file whose map
// name fails it.
bool SavedReport::IsMapName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string SavedReport::Encode() const {
  std::string out;
  // Without an outcome the output is the bare report: the map and the wave start are not written
  // even when they are set.
  if (outcome) {
    const BattleOutcome& o = *outcome;
    out += std::string(kMagic) + "\n";
    out += "frames " + std::to_string(o.frames) + "\n";
    out += "ticks " + Hex(o.tickDigest) + "\n";
    out += "final " + Hex(o.finalHash) + "\n";
    out += "stars " + std::to_string(o.stars) + "\n";
    out += "destruction " + std::to_string(o.destruction) + "\n";
    out += "loot " + std::to_string(o.loot[0]) + " " + std::to_string(o.loot[1]) + " " + std::to_string(o.loot[2]) +
           "\n";
    if (!map.empty()) out += "map " + map + "\n";
    if (waveStart) {
      out += "wave " + std::to_string(waveStart->stage) + " " + std::to_string(waveStart->fightTick) + " " +
             std::to_string(waveStart->firstUnitId) + "\n";
      if (const auto& area = waveStart->dropArea) {
        out += "wave-drops " + std::to_string((*area)[0]) + " " + std::to_string((*area)[1]) + " " +
               std::to_string((*area)[2]) + "\n";
      }
      out += "wave-layout " + std::to_string(waveStart->layout.size());
      for (const auto& building : waveStart->layout) {
        for (int32_t value : building) out += " " + std::to_string(value);
      }
      out += "\n";
      // Left out when there are no states; when the line is present, Decode wants exactly one
      // state per building of the layout.
      if (!waveStart->layoutStates.empty()) {
        out += "wave-states " + std::to_string(waveStart->layoutStates.size());
        for (int32_t state : waveStart->layoutStates) out += " " + std::to_string(state);
        out += "\n";
      }
      const auto garrisons = [&out](const std::string& key, const std::vector<SavedWaveStart::Garrison>& list) {
        out += key + " " + std::to_string(list.size());
        for (const auto& garrison : list) {
          for (int32_t value : garrison.head) out += " " + std::to_string(value);
          out += " " + std::to_string(garrison.units.size());
          for (const auto& unit : garrison.units) {
            for (int32_t value : unit) out += " " + std::to_string(value);
          }
        }
        out += "\n";
      };
      garrisons("wave-garrisons", waveStart->garrisons);
      garrisons("wave-presets", waveStart->presets);
      out += "wave-queue " + std::to_string(waveStart->queuedPresets.size());
      for (int32_t id : waveStart->queuedPresets) out += " " + std::to_string(id);
      out += "\n";
      out += "wave-pickups " + std::to_string(waveStart->pickups.size());
      for (const auto& pickup : waveStart->pickups) {
        for (int32_t value : pickup) out += " " + std::to_string(value);
      }
      out += "\n";
    }
    // Digest and size cover the report bytes only, not the header lines above them.
    out += "digest " + Hex(BytesDigest(report)) + "\n";
    out += "report " + std::to_string(report.size()) + "\n";
  }
  return out + report;
}

std::optional<SavedReport> SavedReport::Decode(const std::string& bytes, std::string& error) {
  SavedReport saved;
  const std::string magic = std::string(kMagic) + "\n";
  // Bytes that do not start with the magic line are taken whole as a bare report, with no outcome
  // and no digest check; only an empty file is refused.
  if (!bytes.starts_with(magic)) {
    if (bytes.empty()) {
      error = "the report file is empty";
      return std::nullopt;
    }
    saved.report = bytes;
    return saved;
  }
  size_t at = magic.size();
  BattleOutcome o;
  std::string v;
  // Sets the message and yields nullopt, so each failed check can report and return in one
  // statement.
  auto refuse = [&](const std::string& what) {
    error = "the report file's header is damaged (" + what + ")";
    return std::nullopt;
  };
  if (!Line(bytes, at, "frames", v) || !Number(v, o.frames) || o.frames < 0) return refuse("frames");
  // The length is checked separately because Number would also take fewer than 16 digits.
  if (!Line(bytes, at, "ticks", v) || v.size() != 16 || !Number(v, o.tickDigest, 16)) return refuse("ticks");
  if (!Line(bytes, at, "final", v) || v.size() != 16 || !Number(v, o.finalHash, 16)) return refuse("final");
  if (!Line(bytes, at, "stars", v) || !Number(v, o.stars) || o.stars < 0 || o.stars > 3) return refuse("stars");
  if (!Line(bytes, at, "destruction", v) || !Number(v, o.destruction) || o.destruction < 0 || o.destruction > 100) {
    return refuse("destruction");
  }
  if (!Line(bytes, at, "loot", v)) return refuse("loot");
  {
    size_t from = 0;
    for (size_t i = 0; i < 3; ++i) {
      // The first two values end at a space and the third takes the rest of the line. For "10 20
      // 30" the pieces start at 0, 3 and 6; in "1 2 3 4" the third piece is "3 4", which Number
      // refuses.
      const size_t space = i < 2 ? v.find(' ', from) : v.size();
      if (space == std::string::npos || !Number(v.substr(from, space - from), o.loot[i]) || o.loot[i] < 0) {
        return refuse("loot");
      }
      from = space + 1;
    }
  }
  // Optional: if the next line has another key, the offset stays put and that line is tried
  // against the keys that follow. A misspelt key is therefore refused at the next required one.
  if (Line(bytes, at, "map", v)) {
    if (!IsMapName(v)) return refuse("map");
    saved.map = v;
  }
  if (Line(bytes, at, "wave", v)) {
    SavedWaveStart wave;
    const std::vector<std::string> head = Words(v);
    if (head.size() != 3 || !Number(head[0], wave.stage) || wave.stage < 0 || !Number(head[1], wave.fightTick) ||
        wave.fightTick < -1 || !Number(head[2], wave.firstUnitId)) {
      return refuse("wave");
    }
    if (Line(bytes, at, "wave-drops", v)) {
      const std::vector<std::string> words = Words(v);
      std::array<int32_t, 3> area{};
      if (words.size() != area.size()) return refuse("wave-drops");
      for (size_t i = 0; i < area.size(); ++i) {
        if (!Number(words[i], area[i])) return refuse("wave-drops");
      }
      wave.dropArea = area;
    }
    if (!Line(bytes, at, "wave-layout", v)) return refuse("wave-layout");
    const std::vector<std::string> words = Words(v);
    size_t buildings = 0;
    // The bound is tested before the multiplication and the resize use the count. Two buildings
    // need 1 + 22 = 23 words, and the second building's values start at word 12.
    if (words.empty() || !Number(words[0], buildings) || buildings > SavedWaveStart::kMaxBuildings ||
        words.size() != 1 + 11 * buildings) {
      return refuse("wave-layout");
    }
    wave.layout.resize(buildings);
    for (size_t b = 0; b < buildings; ++b) {
      for (size_t k = 0; k < 11; ++k) {
        if (!Number(words[1 + 11 * b + k], wave.layout[b][k])) return refuse("wave-layout");
      }
    }
    if (Line(bytes, at, "wave-states", v)) {
      const std::vector<std::string> states = Words(v);
      size_t n = 0;
      if (states.empty() || !Number(states[0], n) || n != buildings || states.size() != 1 + n) {
        return refuse("wave-states");
      }
      wave.layoutStates.resize(n);
      for (size_t i = 0; i < n; ++i) {
        if (!Number(states[1 + i], wave.layoutStates[i])) return refuse("wave-states");
      }
    }
    if (!Line(bytes, at, "wave-garrisons", v) || !Garrisons(Words(v), wave.garrisons)) return refuse("wave-garrisons");
    if (!Line(bytes, at, "wave-presets", v) || !Garrisons(Words(v), wave.presets)) return refuse("wave-presets");
    size_t queued = 0;
    // A missing line becomes an empty list, which the check below refuses together with a bad
    // count.
    const std::vector<std::string> queue = Line(bytes, at, "wave-queue", v) ? Words(v) : std::vector<std::string>{};
    if (queue.empty() || !Number(queue[0], queued) || queued > SavedWaveStart::kMaxBuildings ||
        queue.size() != 1 + queued) {
      return refuse("wave-queue");
    }
    wave.queuedPresets.resize(queued);
    for (size_t i = 0; i < queued; ++i) {
      if (!Number(queue[1 + i], wave.queuedPresets[i])) return refuse("wave-queue");
    }
    const std::vector<std::string> pickups = Line(bytes, at, "wave-pickups", v) ? Words(v) : std::vector<std::string>{};
    size_t count = 0;
    // Seven values a pickup, so two pickups make 15 words with the count. This must match the
    // width of a pickup record that Encode writes out.
    constexpr size_t kPickupValues = std::tuple_size_v<std::array<int32_t, 7>>;
    if (pickups.empty() || !Number(pickups[0], count) || count > SavedWaveStart::kMaxBuildings ||
        pickups.size() != 1 + kPickupValues * count) {
      return refuse("wave-pickups");
    }
    wave.pickups.resize(count);
    for (size_t i = 0; i < count; ++i) {
      for (size_t k = 0; k < kPickupValues; ++k) {
        if (!Number(pickups[1 + kPickupValues * i + k], wave.pickups[i][k])) return refuse("wave-pickups");
      }
    }
    // Set only once every wave line has passed.
    saved.waveStart = std::move(wave);
  }
  uint64_t digest = 0;
  if (!Line(bytes, at, "digest", v) || v.size() != 16 || !Number(v, digest, 16)) return refuse("digest");
  size_t count = 0;
  if (!Line(bytes, at, "report", v) || !Number(v, count)) return refuse("report");
  // The report must fill the rest of the file exactly: if the header ends at byte 200 of 500, the
  // count has to be 300. Cut-off files, extra trailing bytes and empty reports are all refused
  // here.
  if (count == 0 || count != bytes.size() - at) {
    error = "the report file holds " + std::to_string(bytes.size() - at) + " report bytes, its header says " +
            std::to_string(count);
    return std::nullopt;
  }
  saved.report = bytes.substr(at);
  if (BytesDigest(saved.report) != digest) {
    // Its ticks' digest was taken the same early way, so no replay of it
    // could compare: the file is refused, saying why.
    error = BytesDigest(saved.report, kEarlyFnvStart) == digest
                ? "the report file was saved by an earlier client, whose digests this one does not read; save the "
                  "battle again"
                : "the report's bytes do not match the digest in the file's header (the file was changed)";
    return std::nullopt;
  }
  // The outcome is attached last, after the digest has matched.
  saved.outcome = o;
  return saved;
}

bool SavedReport::Save(const std::string& path, std::string& error) const {
  if (!engine::FileIO::WriteAllBytes(path, Encode())) {
    error = "the report could not be written to " + path;
    return false;
  }
  return true;
}

std::optional<SavedReport> SavedReport::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> bytes = BoundedFile::Read(path, kMaxFileBytes, "the report file", false, error);
  if (!bytes) return std::nullopt;
  std::optional<SavedReport> saved = Decode(*bytes, error);
  // Decode knows nothing of the file, so its message gets the path in front here; an error from
  // the read is passed on as it is.
  if (!saved) error = path + ": " + error;
  return saved;
}

}  // namespace app
