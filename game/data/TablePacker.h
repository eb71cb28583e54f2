#pragma once
// Makes the client's table files from readable tables: encodes a grid of
// texts in the table file's plain form, enciphers it, lists its content hash
// in the hash manifest and packs the lot into resource bundle 0. Used by the
// packing tool (tools/tablepack) and by tests to make fixtures, so both make
// exactly what the client reads.
//
// Readable tables (content/tables):
//   CSV:  one row per line, cells separated by ','; a cell holding ',', '"'
//         or a line break is quoted ("a,b", "say ""hi"""). Blank lines and
//         lines starting with '#' are skipped (for a header naming columns).
//   JSON: an array of rows (or an object with the rows under "rows" and,
//         for the reader, their names under "columns"), each row an array of
//         cells: a text is kept as it is, a number is written in decimal,
//         true/false as 1/0, null as the empty text, and a list or object as
//         compact JSON text (a JSON cell).
// Every row must have the same number of cells.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using TableGrid = std::vector<std::vector<std::string>>;

// Content that cannot be packed; the message names the place.
class TablePackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackedTable {
  std::string name;   // the asset name in bundle 0
  std::string bytes;  // the stored, enciphered file
  uint64_t hash = 0;  // DataTable::ComputeContentHash of bytes
  int32_t rows = 0;
  int32_t columns = 0;
};

class TablePacker {
 public:
  // 7-bit groups, low group first, top bit set when another byte follows.
  static std::string EncodeLength(uint32_t length);
  // One cell: its UTF-16LE byte length, then the UTF-16LE text.
  static std::string EncodeCell(std::string_view utf8);
  // R, C and the cells in row order (R = C = 0 for an empty grid).
  static std::string EncodePlain(const TableGrid& grid);
  // A string table of the client (LocalizedStringTable's format): a 32-bit
  // little-endian count, then each text as a cell.
  static std::string EncodeStringTable(const std::vector<std::string>& texts);
  // Encodes, enciphers and hashes one table.
  static PackedTable Pack(std::string name, const TableGrid& grid);

  // The manifest text: the signed decimal hash of each table, each followed by '#'.
  static std::string ManifestText(const std::vector<PackedTable>& tables);
  // Bundle 0: every table as a text asset, the manifest under its fixed
  // name, and a main asset "<version>|tables" listing the table names.
  static std::string BuildDataBundle(const std::vector<PackedTable>& tables, int32_t version);
  // The map bundle: every *.xml of a folder as the text asset named after
  // its file without the extension (the first in byte order is the main
  // asset). Throws TablePackError when the folder holds no map.
  static std::string BuildMapBundle(const std::string& folder);

  static TableGrid ReadCsv(std::string_view text, std::string_view where);
  static TableGrid ReadJson(std::string_view text, std::string_view where);
  // Every *.csv and *.json of a folder, in byte order of the file names,
  // each named after its file without the extension.
  static std::vector<PackedTable> PackFolder(const std::string& folder);
  // The grid of one readable table file, by its extension.
  static TableGrid ReadTableFile(const std::string& path);
};

}  // namespace game
