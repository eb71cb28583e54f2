/*
 * Turns rows of text into stored table bytes and asset bundles. A source file goes through
 * ReadTableFile to the CSV or JSON reader, which yields a rectangular grid; Pack then encodes,
 * enciphers and hashes it, and BuildDataBundle gathers the packed tables with their manifest. Maps
 * take a separate path and are bundled as they are. No state is kept between calls, and content
 * problems are thrown as TablePackError.
 */
#include "game/data/TablePacker.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <limits>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "game/data/DataTable.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableCipher.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

// Writes the low byte first, whatever the machine's byte order: 258 becomes 02 01 00 00. The
// shifts work on the unsigned value, so a negative number keeps its bit pattern.
void AppendInt32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

[[noreturn]] void Fail(std::string_view where, size_t line, std::string_view what) {
  throw TablePackError(std::string(where).append(":").append(std::to_string(line)).append(": ").append(what));
}

// The encoded table holds a single column count and no row marks, so one short row would shift
// each cell after it. An empty grid passes.
void CheckRectangular(const TableGrid& grid, std::string_view where) {
  if (grid.empty()) return;
  const size_t columns = grid.front().size();
  for (size_t r = 0; r < grid.size(); ++r) {
    if (grid[r].size() != columns) {
      throw TablePackError(std::string(where).append(": row ").append(std::to_string(r)).append(" has ")
                               .append(std::to_string(grid[r].size())).append(" cells, the first row ")
                               .append(std::to_string(columns)));
    }
  }
}

std::string CellText(const JsonData& cell) {
  switch (cell.kind()) {
    case JsonKind::Null: return {};
    case JsonKind::Bool: return cell.Get<bool>() ? "1" : "0";
    case JsonKind::Int: return std::to_string(cell.Get<int64_t>());
    // Kept apart from Int so that values above the int64_t maximum keep their digits.
    case JsonKind::UInt: return std::to_string(cell.Get<uint64_t>());
    case JsonKind::Double: return engine::FormatRoundTrip(cell.Get<double>());
    case JsonKind::Float: return engine::FormatRoundTrip(cell.Get<float>());
    case JsonKind::String: return cell.Get<std::string>();
    case JsonKind::List:
    case JsonKind::Object: return JsonCodec::Serialize(cell);
  }
  return {};
}

}  // namespace

// Lengths up to 127 take one byte, and 0 is written as a single zero byte. 300 (binary 10 0101100)
// gives AC, its low seven bits with the top bit set, then 02.
std::string TablePacker::EncodeLength(uint32_t length) {
  std::string out;
  while (length >= 0x80) {
    out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
  return out;
}

std::string TablePacker::EncodeCell(std::string_view utf8) {
  const std::u16string units = engine::Utf8ToUtf16(utf8);
  // The stored length counts bytes, two for each unit, so half the 32-bit range is the limit.
  // Checking before the cast keeps a huge cell from getting a wrapped length.
  if (units.size() > std::numeric_limits<uint32_t>::max() / 2) throw TablePackError("cell too long");
  // "OK" becomes 04 4F 00 4B 00. The length counts UTF-16 bytes, not UTF-8 bytes or characters: a
  // character outside the basic plane takes two units and counts as 4.
  std::string out = EncodeLength(static_cast<uint32_t>(units.size() * 2));
  out.reserve(out.size() + units.size() * 2);
  for (char16_t unit : units) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

std::string TablePacker::EncodeStringTable(const std::vector<std::string>& texts) {
  // The limit is the signed maximum although the count is written unsigned, so its top bit is
  // never set.
  if (texts.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw TablePackError("too many texts");
  const auto count = static_cast<uint32_t>(texts.size());
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
  for (const std::string& text : texts) out += EncodeCell(text);
  return out;
}

std::string TablePacker::EncodePlain(const TableGrid& grid) {
  // Checked here as well as in the readers, because a grid may be built in code and passed
  // straight to Pack.
  CheckRectangular(grid, "table");
  const size_t rows = grid.size();
  const size_t columns = grid.empty() ? 0 : grid.front().size();
  if (rows > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      columns > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw TablePackError("table too large");
  }
  std::string out;
  // The grid {{"a", "b"}} gives 01 00 00 00, 02 00 00 00, then 02 61 00 and 02 62 00: 14 bytes
  // before enciphering.
  AppendInt32(out, static_cast<int32_t>(rows));
  AppendInt32(out, columns == 0 ? 0 : static_cast<int32_t>(columns));
  for (const auto& row : grid) {
    for (const std::string& cell : row) out += EncodeCell(cell);
  }
  return out;
}

PackedTable TablePacker::Pack(std::string name, const TableGrid& grid) {
  PackedTable table;
  table.name = std::move(name);
  table.bytes = TableCipher::Encrypt(EncodePlain(grid));
  // The hash covers the enciphered bytes, so it must be taken after the encryption.
  table.hash = DataTable::ComputeContentHash(table.bytes);
  table.rows = static_cast<int32_t>(grid.size());
  table.columns = grid.empty() ? 0 : static_cast<int32_t>(grid.front().size());
  return table;
}

std::string TablePacker::ManifestText(const std::vector<PackedTable>& tables) {
  std::string out;
  // The cast makes a hash with its top bit set print as a negative number: the largest uint64_t
  // value is written as "-1#".
  for (const PackedTable& table : tables) out.append(std::to_string(static_cast<int64_t>(table.hash))).append("#");
  return out;
}

std::string TablePacker::BuildDataBundle(const std::vector<PackedTable>& tables, int32_t version) {
  engine::AssetBundleWriter writer;
  std::string list;
  for (const PackedTable& table : tables) {
    // The manifest is added under this name after the loop, so a table holding it would collide.
    if (table.name == ResourceNames::kHashManifest) throw TablePackError("a table may not take the manifest's name");
    if (!writer.AddTextAsset(table.name, table.bytes)) {
      throw TablePackError("table name refused (empty or repeated): " + table.name);
    }
    list.append(table.name).append("\n");
  }
  // The manifest and the name list are built from the same vector in the same order, so entry n of
  // both belongs to the same table.
  writer.AddTextAsset(std::string(ResourceNames::kHashManifest), ManifestText(tables));
  const std::string main = std::to_string(version) + "|tables";
  writer.AddTextAsset(main, list);
  writer.SetMainAsset(main);
  return writer.ToBytes();
}

std::string TablePacker::BuildMapBundle(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code, a folder that cannot be opened gives an empty loop instead of a
  // filesystem exception, and the check below reports it as a TablePackError.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  if (ec || files.empty()) throw TablePackError("no maps in " + folder);
  // Directory order is unspecified. Sorting makes the bundle's order repeatable and decides which
  // map becomes the main asset.
  std::sort(files.begin(), files.end());
  engine::AssetBundleWriter writer;
  for (const fs::path& file : files) {
    const std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(file.string());
    if (!bytes || !writer.AddTextAsset(file.stem().string(), *bytes)) {
      throw TablePackError("cannot pack the map " + file.string());
    }
  }
  writer.SetMainAsset(files.front().stem().string());
  return writer.ToBytes();
}

TableGrid TablePacker::ReadCsv(std::string_view text, std::string_view where) {
  // A byte order mark left in place would join the first cell, or hide a '#' that opens the file.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  TableGrid grid;
  size_t pos = 0;
  size_t line = 1;
  while (pos < text.size()) {
    // Skip blank lines and comments.
    if (text[pos] == '\n' || text[pos] == '\r') {
      if (text[pos] == '\n') ++line;
      ++pos;
      continue;
    }
    // Tested only at the start of a row, so a '#' later in a row is plain text, and a first cell
    // that begins with '#' must be quoted. The line break is left for the blank-line branch, which
    // counts it.
    if (text[pos] == '#') {
      while (pos < text.size() && text[pos] != '\n') ++pos;
      continue;
    }
    // Quoted cells can move line onward, so errors about the whole row use the line where it
    // began.
    const size_t rowLine = line;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    // Stays true after the closing quote until the cell ends, which is how "a"b is told from plain
    // text even when the quoted part is empty.
    bool wasQuoted = false;
    while (true) {
      // The last row needs no line break. Text ending in "1," still gives two cells, the second
      // empty.
      if (pos >= text.size()) {
        if (quoted) Fail(where, rowLine, "a quoted cell is not closed");
        row.push_back(std::move(cell));
        break;
      }
      const char c = text[pos++];
      if (quoted) {
        if (c == '"') {
          // Two quotes in a row inside a quoted cell stand for one; a single quote closes it.
          if (pos < text.size() && text[pos] == '"') {
            cell.push_back('"');
            ++pos;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++line;
          cell.push_back(c);
        }
        continue;
      }
      if (c == '"') {
        if (!cell.empty() || wasQuoted) Fail(where, line, "a quote inside an unquoted cell");
        quoted = wasQuoted = true;
      } else if (c == ',') {
        row.push_back(std::move(cell));
        cell.clear();
        wasQuoted = false;
      } else if (c == '\n' || c == '\r') {
        // Takes a CR LF pair as one break. Otherwise the LF would be met as a blank line and the
        // line number would advance twice.
        if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        ++line;
        row.push_back(std::move(cell));
        break;
      } else {
        if (wasQuoted) Fail(where, line, "text after a quoted cell");
        cell.push_back(c);
      }
    }
    if (!grid.empty() && row.size() != grid.front().size()) {
      Fail(where, rowLine, "row has " + std::to_string(row.size()) + " cells, the first row " +
                               std::to_string(grid.front().size()));
    }
    grid.push_back(std::move(row));
  }
  return grid;
}

TableGrid TablePacker::ReadJson(std::string_view text, std::string_view where) {
  JsonData root;
  try {
    root = JsonCodec::Deserialize(text);
  } catch (const JsonReadError& error) {
    // Turned into TablePackError, so callers handle one exception type for both formats.
    throw TablePackError(std::string(where).append(": ").append(error.what()));
  }
  // Either the rows themselves, or an object whose "rows" are the rows (its
  // other members, such as "columns", only document them).
  const JsonList* rows = root.If<JsonList>();
  // An object without "rows", or with a "rows" that is no list, leaves the pointer null and is
  // refused below.
  if (const JsonObject* object = root.If<JsonObject>()) {
    if (const JsonData* member = object->find("rows")) rows = member->If<JsonList>();
  }
  if (!rows) throw TablePackError(std::string(where).append(": not an array of rows"));
  TableGrid grid;
  for (size_t r = 0; r < rows->size(); ++r) {
    const JsonList* cells = (*rows)[r].If<JsonList>();
    if (!cells) throw TablePackError(std::string(where).append(": row ").append(std::to_string(r)).append(" is not an array"));
    std::vector<std::string> row;
    for (const JsonData& cell : *cells) row.push_back(CellText(cell));
    grid.push_back(std::move(row));
  }
  CheckRectangular(grid, where);
  return grid;
}

TableGrid TablePacker::ReadTableFile(const std::string& path) {
  const std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(path);
  if (!bytes) throw TablePackError(path + ": cannot be read");
  // The match is case-sensitive, so a name ending in ".CSV" is refused.
  if (path.ends_with(".csv")) return ReadCsv(*bytes, path);
  if (path.ends_with(".json")) return ReadJson(*bytes, path);
  throw TablePackError(path + ": neither .csv nor .json");
}

std::vector<PackedTable> TablePacker::PackFolder(const std::string& folder) {
  if (!engine::FileIO::DirectoryExists(folder)) throw TablePackError(folder + ": no such folder");
  std::vector<PackedTable> tables;
  for (const std::string& file : engine::FileIO::ListFiles(folder)) {
    const size_t dot = file.rfind('.');
    // Skips names without an extension and names such as ".csv", which would give an empty table
    // name.
    if (dot == std::string::npos || dot == 0) continue;
    const std::string extension = file.substr(dot);
    if (extension != ".csv" && extension != ".json") continue;
    const std::string name = file.substr(0, dot);
    // Catches units.csv beside units.json, which would both become the table "units".
    const bool repeated = std::any_of(tables.begin(), tables.end(), [&](const PackedTable& t) { return t.name == name; });
    if (repeated) throw TablePackError(folder + ": two files for table " + name);
    tables.push_back(Pack(name, ReadTableFile(engine::PathCombine(folder, file))));
  }
  return tables;
}

}  // namespace game
