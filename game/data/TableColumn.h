#pragma once
// How a row class maps its columns: one list per row class, in the order the
// cells are read, each entry naming the field and its column index. The
// cell getter follows from the field's type; a named reader from TableCells
// says otherwise where the file stores a field differently.
//
//   struct AvatarRow {
//     int32_t id = 0;
//     std::string imageName;
//     std::string nameKey;
//     static std::span<const TableColumn<AvatarRow>> Columns();
//   };
//
//   // AvatarRow.cpp
//   std::span<const TableColumn<AvatarRow>> AvatarRow::Columns() {
//     static constexpr TableColumn<AvatarRow> columns[] = {
//         Col<&AvatarRow::id>(0), Col<&AvatarRow::imageName>(1), Col<&AvatarRow::nameKey>(2)};
//     return columns;
//   }
//
// Field types and their cells: int32_t GetInt, int16_t GetShort, uint8_t
// GetByte, float GetFloat, std::string GetString, bool an integer cell equal
// to 1, std::vector<int32_t> / std::vector<std::string> a list cell split at
// ',' (TableText). Col<&Row::field, &TableCells::IntAsFloat>(19) reads a field
// through a named reader instead; ColAt<&Row::values, 2>(12) fills one element
// of a std::array field.
//
// What a list cannot say (derived values, cells read only for some rows) goes
// into an optional member `void AfterRead(const DataTable& table, int32_t row)`
// of the row class, run after the columns; it may throw TableParseError.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/DataTable.h"
#include "game/data/TableText.h"

namespace game {

template <class Row>
struct TableColumn {
  int32_t column;
  void (*read)(Row& row, const DataTable& table, int32_t rowIndex, int32_t column);
};

// Named cell readers: (table, row, column) -> value.
struct TableCells {
  static int32_t Int(const DataTable& t, int32_t r, int32_t c) { return t.GetInt(r, c); }
  static int16_t Short(const DataTable& t, int32_t r, int32_t c) { return t.GetShort(r, c); }
  static uint8_t Byte(const DataTable& t, int32_t r, int32_t c) { return t.GetByte(r, c); }
  static float Float(const DataTable& t, int32_t r, int32_t c) { return t.GetFloat(r, c); }
  static std::string Text(const DataTable& t, int32_t r, int32_t c) { return t.GetString(r, c); }
  // An integer cell that is true when it holds 1.
  static bool Flag(const DataTable& t, int32_t r, int32_t c) { return t.GetInt(r, c) == 1; }
  // An integer cell kept as a float.
  static float IntAsFloat(const DataTable& t, int32_t r, int32_t c) { return static_cast<float>(t.GetInt(r, c)); }
  // An integer cell that holds a code of an enum class; codes the enum does
  // not name are kept as they are.
  template <class E>
  static E Enum(const DataTable& t, int32_t r, int32_t c) {
    return static_cast<E>(t.GetInt(r, c));
  }
  template <char Separator = ','>
  static std::vector<int32_t> IntList(const DataTable& t, int32_t r, int32_t c) {
    return TableText::SplitInts(t.GetString(r, c), Separator);
  }
  template <char Separator = ','>
  static std::vector<std::string> TextList(const DataTable& t, int32_t r, int32_t c) {
    return TableText::SplitTexts(t.GetString(r, c), Separator);
  }
};

// The class and field type of a data member pointer.
template <class T>
struct TableMember;
template <class C, class F>
struct TableMember<F C::*> {
  using Row = C;
  using Field = F;
};

// The reader a field type implies.
template <class Field>
constexpr auto DefaultCellReader() {
  if constexpr (std::is_same_v<Field, int32_t>) return &TableCells::Int;
  else if constexpr (std::is_same_v<Field, int16_t>) return &TableCells::Short;
  else if constexpr (std::is_same_v<Field, uint8_t>) return &TableCells::Byte;
  else if constexpr (std::is_same_v<Field, float>) return &TableCells::Float;
  else if constexpr (std::is_same_v<Field, std::string>) return &TableCells::Text;
  else if constexpr (std::is_same_v<Field, bool>) return &TableCells::Flag;
  else if constexpr (std::is_enum_v<Field>) {
    static_assert(std::is_same_v<std::underlying_type_t<Field>, int32_t>, "an enum cell holds an int32 code");
    return &TableCells::Enum<Field>;
  } else if constexpr (std::is_same_v<Field, std::vector<int32_t>>) return &TableCells::IntList<','>;
  else if constexpr (std::is_same_v<Field, std::vector<std::string>>) return &TableCells::TextList<','>;
  else static_assert(sizeof(Field) == 0, "no default cell reader for this field type: name one from TableCells");
}

// The column of a field, read by the reader its type implies or by `Reader`.
template <auto Member, auto Reader = DefaultCellReader<typename TableMember<decltype(Member)>::Field>()>
constexpr TableColumn<typename TableMember<decltype(Member)>::Row> Col(int32_t column) {
  using Row = typename TableMember<decltype(Member)>::Row;
  return {column, [](Row& row, const DataTable& table, int32_t rowIndex, int32_t c) {
            row.*Member = Reader(table, rowIndex, c);
          }};
}

// The column of one element of a std::array field:
// ColAt<&CommanderRow::slotValues, 0>(10).
template <auto Member, size_t Index,
          auto Reader = DefaultCellReader<typename TableMember<decltype(Member)>::Field::value_type>()>
constexpr TableColumn<typename TableMember<decltype(Member)>::Row> ColAt(int32_t column) {
  using Row = typename TableMember<decltype(Member)>::Row;
  static_assert(Index < std::tuple_size_v<typename TableMember<decltype(Member)>::Field>, "element out of range");
  return {column, [](Row& row, const DataTable& table, int32_t rowIndex, int32_t c) {
            (row.*Member)[Index] = Reader(table, rowIndex, c);
          }};
}

// Reads one grid row into a row object through its column list.
template <class Row>
void ReadRowColumns(Row& row, const DataTable& table, int32_t rowIndex) {
  for (const TableColumn<Row>& column : Row::Columns()) column.read(row, table, rowIndex, column.column);
  if constexpr (requires(Row& r) { r.AfterRead(table, rowIndex); }) row.AfterRead(table, rowIndex);
}

// One grid row read into a new row object through Row's column list and then
// `extra` (columns that only some files of a table carry). Whatever fails
// (a cell, a list part, a JSON cell) throws TableParseError naming the row.
template <class Row>
std::shared_ptr<Row> ReadTableRow(const DataTable& reader, int32_t rowIndex,
                                  std::span<const TableColumn<Row>> extra = {}) {
  auto row = std::make_shared<Row>();
  try {
    ReadRowColumns(*row, reader, rowIndex);
    for (const TableColumn<Row>& column : extra) column.read(*row, reader, rowIndex, column.column);
  } catch (const std::exception& error) {
    throw TableParseError("row " + std::to_string(rowIndex) + ": " + error.what());
  }
  return row;
}

}  // namespace game
