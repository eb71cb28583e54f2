/*
 * Turns a stored table file into a grid of UTF-8 strings and serves typed reads from it. Read
 * fetches the bytes and hands them to ReadBytes, which hashes them as stored, looks the hash up in
 * the manifest, and only then deciphers and decodes. A missing, unlisted or malformed file ends in
 * Fail, which drops grid and counts together. The typed getters go through GetString, which holds
 * the bounds check. The parsed manifest is one process-wide list shared by all DataTable objects
 * and kept until ResetHashManifest.
 */
#include "game/data/DataTable.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/assets/TextAsset.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "game/core/DebugLog.h"
#include "game/data/DataFileKeys.h"
#include "game/core/BuildConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableCipher.h"

namespace game {
namespace {

// The optional tells "not read yet" from "read but empty", so a missing manifest is loaded and
// reported once, not again for each table.
std::optional<std::vector<int64_t>>& manifest() {
  static std::optional<std::vector<int64_t>> values;
  return values;
}

// GetString returns a reference, so a read outside the grid needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// Cell messages: a getter's own lead, then the shared middle and closing texts.
constexpr std::string_view kCellMiddle = ", column ";
constexpr std::string_view kCellClosing = ".";

void CellMessage(std::string_view lead, int32_t row, int32_t column) {
  std::string line(lead);
  line.append(std::to_string(row)).append(kCellMiddle).append(std::to_string(column)).append(kCellClosing);
  DebugLog::Error(line);
}

// Cuts the quoted text so a very long cell cannot swell the message. Being noreturn, it lets the
// getters carry on after the call without a branch for the failed case.
[[noreturn]] void NotANumber(std::string_view what, const std::string& text, int32_t row, int32_t column) {
  std::string shown = engine::Utf16Truncate(text, 40);
  throw TableParseError(std::string("cell (").append(std::to_string(row)).append(", ").append(std::to_string(column))
                            .append(") is not ").append(what).append(": \"").append(shown).append("\""));
}

// Built from single bytes, so neither host byte order nor alignment matters: 01 02 00 00 gives
// 513.
int32_t ReadInt32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// UTF-16LE units to UTF-8; a lone surrogate becomes U+FFFD, as everywhere else.
void AppendUtf16Le(std::string& out, const unsigned char* p, size_t units) {
  // Most cells are ASCII: copy the low bytes while the high ones are zero.
  size_t ascii = 0;
  while (ascii < units && p[2 * ascii + 1] == 0 && p[2 * ascii] < 0x80) ++ascii;
  const size_t start = out.size();
  out.resize(start + ascii);
  for (size_t i = 0; i < ascii; ++i) out[start + i] = static_cast<char>(p[2 * i]);
  for (size_t i = ascii; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    char32_t codePoint = unit;
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The i + 1
    // < units test keeps the look-ahead inside the cell, and the extra ++i skips the low half.
    // When the next unit is no low half, it is left for the next round.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      const char16_t next = static_cast<char16_t>(p[2 * i + 2] | p[2 * i + 3] << 8);
      if (next >= 0xDC00 && next < 0xE000) {
        codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    engine::AppendUtf8(out, codePoint);  // a surrogate left over is written as U+FFFD
  }
}

}  // namespace

// With the counts at 0, a loop over rowCount does nothing and any index fails the range test in
// GetString.
void DataTable::Fail(ReadStatus status) {
  grid_.reset();
  rows_ = 0;
  columns_ = 0;
  status_ = status;
}

// Since the counts stay, a valid index still passes the range tests afterwards; the !grid_ test in
// GetString is what stops the read.
void DataTable::Clear() { grid_.reset(); }

void DataTable::Read(std::string_view resourceName) {
  grid_.reset();
  name_ = std::string(resourceName);
  std::shared_ptr<engine::TextAsset> asset =
      ResourceLoader::Instance().Load(0, resourceName).As<engine::TextAsset>();
  if (!asset) {
    DebugLog::Error(std::string("Data table file missing: ").append(resourceName));
    // Counts of an earlier read would make the missing table look filled.
    Fail(ReadStatus::Missing);
    return;
  }
  // The local asset pointer keeps the bytes alive during this call. ReadBytes stores only decoded
  // copies, so the asset may go afterwards.
  ReadBytes(asset->bytes(), resourceName);
}

void DataTable::ReadBytes(std::string_view stored, std::string_view resourceName) {
  grid_.reset();
  name_ = std::string(resourceName);

  // Taken over the enciphered bytes, so the check needs no deciphering and also covers the padding
  // of the last block.
  const uint64_t hash = ComputeContentHash(stored);
  const std::vector<int64_t>& listed = GetHashManifest();
  bool found = false;
  for (int64_t value : listed) {
    // The manifest holds signed values and the hash is unsigned. The cast keeps all 64 bits, so a
    // hash with its top bit set matches its negative decimal entry.
    if (static_cast<uint64_t>(value) == hash) {
      found = true;
      break;
    }
  }
  if (!found) {
    // Never parse a file the manifest does not vouch for.
    engine::Debug::LogError(std::string("Data table \"").append(resourceName).append("\" is not in the hash manifest"));
    Fail(ReadStatus::NotListed);
    if (BuildConfig::QuitOnIntegrityFailure) engine::Application::Quit();
    return;
  }

  std::string error;
  std::optional<PlainTable> plain = DecodePlain(TableCipher::Decrypt(stored), error);
  if (!plain) {
    engine::Debug::LogError(std::string("Data table \"").append(resourceName).append("\" is damaged: ").append(error));
    Fail(ReadStatus::Malformed);
    return;
  }
  // Members are filled only after the whole file has decoded, so a partly decoded grid is never
  // visible.
  rows_ = plain->rows;
  columns_ = plain->columns;
  grid_ = std::move(plain->cells);
  status_ = ReadStatus::Loaded;
  // A header of 0 rows decodes without error, so the status stays Loaded and the message is the
  // only sign. Callers that need data must check rowCount as well.
  if (rows_ == 0 || columns_ == 0) {
    DebugLog::Error(std::string("Data table has no cells: rows ")
                        .append(std::to_string(rows_))
                        .append(", columns ")
                        .append(std::to_string(columns_))
                        .append("."));
  }
}

// Walks the bytes once with pos as the read position. A 1 x 1 table holding "a" is 01 00 00 00 01
// 00 00 00 02 61 00: one cell, length 2, one UTF-16 unit.
std::optional<DataTable::PlainTable> DataTable::DecodePlain(std::string_view plain, std::string& error) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(plain.data());
  const size_t size = plain.size();
  if (size < 8) {
    error = "shorter than its header";
    return std::nullopt;
  }
  PlainTable table;
  table.rows = ReadInt32(bytes);
  table.columns = ReadInt32(bytes + 4);
  if (table.rows < 0 || table.columns < 0) {
    error = "negative row or column count";
    return std::nullopt;
  }
  // Row parsers loop over R whatever C is: rows without columns would be
  // bounded by nothing, so the file must hold a cell for every row.
  if (table.rows > 0 && table.columns == 0) {
    error = "header promises rows but no columns";
    return std::nullopt;
  }
  // Every cell takes at least its one length byte, which bounds R too.
  const uint64_t cellCount = static_cast<uint64_t>(table.rows) * static_cast<uint64_t>(table.columns);
  // The product is taken in 64 bits: 0x10000 by 0x10000 is 2^32, which 32 bits would wrap to 0 and
  // let through. size - 8 cannot wrap, as shorter input has already returned.
  if (cellCount > size - 8) {
    error = "header promises more cells than the file holds";
    return std::nullopt;
  }
  table.cells.resize(static_cast<size_t>(cellCount));
  size_t pos = 8;
  for (uint64_t cell = 0; cell < cellCount; ++cell) {
    uint64_t length = 0;
    int shift = 0;
    while (true) {
      if (pos >= size) {
        error = "cell " + std::to_string(cell) + " runs past the end";
        return std::nullopt;
      }
      // shift takes the values 0, 7, 14, 21 and 28 for the five allowed bytes; at 35 a sixth is
      // refused. Five groups make 35 bits, which fit the 64-bit length.
      if (shift > 28) {
        error = "cell " + std::to_string(cell) + " has a length of more than five bytes";
        return std::nullopt;
      }
      const unsigned char b = bytes[pos++];
      // The bytes 90 03 give 0x10 | (3 << 7) = 16 + 384 = 400.
      length |= static_cast<uint64_t>(b & 0x7F) << shift;
      shift += 7;
      if ((b & 0x80) == 0) break;
    }
    // Compared as a remainder because pos never exceeds size here, so the subtraction cannot wrap,
    // whereas pos + length could where size_t has 32 bits.
    if (length > size - pos) {
      error = "cell " + std::to_string(cell) + " runs past the end";
      return std::nullopt;
    }
    if (length % 2 != 0) {
      error = "cell " + std::to_string(cell) + " has an odd byte count";
      return std::nullopt;
    }
    std::string& text = table.cells[static_cast<size_t>(cell)];
    AppendUtf16Le(text, bytes + pos, static_cast<size_t>(length / 2));
    pos += static_cast<size_t>(length);
  }
  return table;
}

// Cells lie row after row: with 3 columns, row 1 column 2 is index 5. Both axes are tested on
// their own, or column 3 of row 0 would read the first cell of row 1. The reference returned for a
// cell is good until the next Read, ReadBytes or Clear.
const std::string& DataTable::GetString(int32_t row, int32_t column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_ || !grid_ ||
      static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column) >= grid_->size()) {
    CellMessage("DataTable.GetString: no cell at row ", row, column);
    return EmptyText();
  }
  return (*grid_)[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
}

int32_t DataTable::GetInt(int32_t row, int32_t column) const {
  const std::string& text = GetString(row, column);
  if (text.empty()) {
    CellMessage("DataTable.GetInt: empty cell at row ", row, column);
    return 0;
  }
  int32_t value = 0;
  if (!engine::TryParseInt32(text, value)) NotANumber("a 32-bit integer", text, row, column);
  return value;
}

int16_t DataTable::GetShort(int32_t row, int32_t column) const {
  const std::string& text = GetString(row, column);
  if (text.empty()) {
    CellMessage("DataTable.GetShort: empty cell at row ", row, column);
    return 0;
  }
  int32_t value = 0;
  // Parsed as 32 bits and then range-checked, so "32768" is refused and not narrowed to -32768 by
  // the cast below.
  if (!engine::TryParseInt32(text, value) || value < std::numeric_limits<int16_t>::min() ||
      value > std::numeric_limits<int16_t>::max()) {
    NotANumber("a 16-bit integer", text, row, column);
  }
  return static_cast<int16_t>(value);
}

uint8_t DataTable::GetByte(int32_t row, int32_t column) const {
  const std::string& text = GetString(row, column);
  if (text.empty()) {
    CellMessage("DataTable.GetByte: empty cell at row ", row, column);
    return 0;
  }
  int32_t value = 0;
  // Without the range test the cast would turn "256" into 0 and "-1" into 255.
  if (!engine::TryParseInt32(text, value) || value < 0 || value > 255) NotANumber("a byte", text, row, column);
  return static_cast<uint8_t>(value);
}

float DataTable::GetFloat(int32_t row, int32_t column) const {
  const std::string& text = GetString(row, column);
  if (text.empty()) {
    CellMessage("DataTable.GetFloat: empty cell at row ", row, column);
    return 0.0f;
  }
  double value = 0.0;
  // 1e39 is a valid double but beyond the largest float, where the cast would be undefined, so it
  // counts as unreadable. The isfinite test leaves an infinite or NaN result to pass through.
  if (!engine::TryParseDouble(text, value, {.allowThousands = true}) ||
      (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))) {
    NotANumber("a decimal number", text, row, column);
  }
  return static_cast<float>(value);
}

const std::vector<int64_t>& DataTable::GetHashManifest() {
  if (manifest()) return *manifest();
  // The list is created before loading, so after a failed load it stays empty, each file then
  // counts as unlisted, and no new load is tried until a reset.
  manifest().emplace();
  std::shared_ptr<engine::TextAsset> asset =
      ResourceLoader::Instance().Load(0, ResourceNames::kHashManifest).As<engine::TextAsset>();
  if (!asset) {
    engine::Debug::LogError("The data table hash manifest is missing: no table can be read");
    return *manifest();
  }
  // Values in front of the bad piece are kept, so their tables can still be read: "12#x#7" leaves
  // 12.
  if (!ParseManifest(asset->text(), *manifest())) {
    engine::Debug::LogError("The data table hash manifest holds a value that is not a number; the values after it are "
                            "left out");
  }
  return *manifest();
}

int64_t DataTable::GetManifestEntry(size_t position) {
  const std::vector<int64_t>& values = GetHashManifest();
  if (position >= values.size()) throw std::out_of_range("hash manifest position out of range");
  return values[position];
}

// Ends the life of the list, so references from GetHashManifest must not be held across this call.
void DataTable::ResetHashManifest() { manifest().reset(); }

bool DataTable::ParseManifest(std::string_view text, std::vector<int64_t>& values) {
  size_t start = 0;
  // start may equal the size, which gives one last empty piece, and the step past it ends the
  // loop. For "12#": piece "12", start 3, empty piece, start 4, done.
  while (start <= text.size()) {
    size_t end = text.find('#', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty()) {
      int64_t value = 0;
      if (!engine::TryParseInt64(piece, value)) return false;
      values.push_back(value);
    }
    start = end + 1;
  }
  return true;
}

uint64_t DataTable::ComputeContentHash(std::string_view bytes) {
  constexpr int s1 = DataFileKeys::kContentHashShift1;
  constexpr int s2 = DataFileKeys::kContentHashShift2;
  constexpr int s3 = DataFileKeys::kContentHashShift3;
  constexpr int s4 = DataFileKeys::kContentHashShift4;
  uint64_t h = DataFileKeys::kContentHashStart;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  // Bytes are folded in pairs with different formulas for the even and the odd position, so
  // swapping two neighbours changes the result.
  for (; i + 1 < n; i += 2) {
    h ^= (h >> s1) ^ (h << s2) ^ p[i];
    // The left shift clears the low 11 bits, so the OR puts the byte in without touching any bit
    // of h. Both t and h >> s4 use h as the even byte left it.
    const uint64_t t = (h << s3) | p[i + 1];
    h ^= ~(t ^ (h >> s4));
  }
  // With an odd count the last byte has no partner and takes the even formula alone.
  if (i < n) h ^= (h >> s1) ^ (h << s2) ^ p[i];
  return h;
}

}  // namespace game
