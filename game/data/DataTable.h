#pragma once
// The reader of one data-table file: a text asset of bundle 0 named after the
// table, stored enciphered (TableCipher). Reading checks the file's content
// hash against the hash manifest, deciphers it and decodes the grid of
// R x C texts from which a table's row parser reads typed cells.
//
// Plain form after deciphering, integers little-endian:
//   R (int32), C (int32), then R x C cells in row order, each a byte length
//   in 7-bit groups (low group first, top bit set when another byte follows,
//   at most 5 bytes) and that many bytes of UTF-16LE text; then 0 to 7 zero
//   bytes filling the last block, never read.
//
// The file is outside input: the header and every length are checked against
// the bytes left before anything is allocated; R > 0 with C = 0 is refused,
// so R never exceeds the bytes left either. A file that is missing, not
// listed in the manifest, or malformed reads as a table of 0 rows, with a
// logged error (an unlisted file also asks the application to quit when the
// integrity build switch is on). The manifest is read on first use and again
// after ResetHashManifest (the registry's reset), so files downloaded later
// are checked against the manifest that came with them.
//
// Cell getters: a typed getter reads the cell's text; an empty text logs a
// message and gives 0, a text that is not a number of the getter's syntax or
// range throws TableParseError (the row parser stops there). An index outside
// the grid logs a message and reads as the empty text (so a typed getter logs
// twice and gives 0). Numbers are parsed culture-independently.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A cell or row that cannot be read as its table declares it.
class TableParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataTable {
 public:
  enum class ReadStatus { NotRead, Loaded, Missing, NotListed, Malformed };

  // Reads the table file of that name from bundle 0 (dropping any earlier grid).
  void Read(std::string_view resourceName);
  // The same for a file's stored bytes already in hand.
  void ReadBytes(std::string_view stored, std::string_view resourceName);
  // Drops the grid; the row and column counts stay.
  void Clear();

  const std::string& GetString(int32_t row, int32_t column) const;
  int32_t GetInt(int32_t row, int32_t column) const;
  int16_t GetShort(int32_t row, int32_t column) const;
  uint8_t GetByte(int32_t row, int32_t column) const;
  // Decimal point '.', group separators ',' and an exponent allowed; read as
  // a double and rounded to float.
  float GetFloat(int32_t row, int32_t column) const;

  int32_t rowCount() const { return rows_; }
  int32_t columnCount() const { return columns_; }
  bool hasGrid() const { return grid_.has_value(); }
  ReadStatus status() const { return status_; }
  const std::string& name() const { return name_; }

  // The manifest's values, read from bundle 0 on first use.
  static const std::vector<int64_t>& GetHashManifest();
  // The value at a position; std::out_of_range outside the list.
  static int64_t GetManifestEntry(size_t position);
  // The next GetHashManifest reads the manifest asset again.
  static void ResetHashManifest();
  // Values separated by '#', empty pieces skipped, each a signed 64-bit
  // decimal with white space around allowed. Appends them in text order and
  // stops at the first piece that is not one (false).
  static bool ParseManifest(std::string_view text, std::vector<int64_t>& values);

  // The 64-bit content hash of a file's stored (enciphered) bytes.
  static uint64_t ComputeContentHash(std::string_view bytes);

  struct PlainTable {
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<std::string> cells;  // UTF-8, row order
  };
  // Decodes the plain form; nullopt (and the reason in `error`) when it is
  // malformed.
  static std::optional<PlainTable> DecodePlain(std::string_view plain, std::string& error);

 private:
  void Fail(ReadStatus status);

  std::optional<std::vector<std::string>> grid_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  ReadStatus status_ = ReadStatus::NotRead;
  std::string name_;
};

}  // namespace game
