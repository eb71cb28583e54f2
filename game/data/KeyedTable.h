#pragma once
// A table whose rows are found by a key taken from each row: the integer of
// column 0 in most tables, a text, or a pair of integers. Rows are read
// through the row class's column list (TableColumn.h) and kept in file order.
//
//   class TroopTable : public KeyedTable<TroopRow, &TroopRow::id> {
//    public:
//     TroopTable() : KeyedTable(std::string(ResourceNames::kTroopTable)) {}
//   };
//
// The key is a data member or a const member function of the row. A key met
// a second time stops the parse (DuplicateKeys::Stop, the usual rule), or
// replaces the earlier row in its place (Replace), or is skipped (KeepFirst).
// Rows are shared: a row handed out stays valid after the table is gone.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/text/OrderedMap.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

// Two integers held as one key, such as (type, level); (3, 2) is not (2, 3).
struct TablePairKey {
  int32_t first = 0;
  int32_t second = 0;
  friend bool operator==(const TablePairKey&, const TablePairKey&) = default;
};

enum class DuplicateKeys { Stop, Replace, KeepFirst };

template <class Row, auto KeyOf, DuplicateKeys Duplicates = DuplicateKeys::Stop>
class KeyedTable : public TableDefinition {
 public:
  using RowType = Row;
  using Key = std::remove_cvref_t<std::invoke_result_t<decltype(KeyOf), const Row&>>;
  using RowPtr = std::shared_ptr<const Row>;

  using TableDefinition::TableDefinition;
  // Out of line, so that a table's row map is torn down only where the
  // table is instantiated (its row's .cpp).
  ~KeyedTable() override;

  // The row of a key, or nullptr.
  RowPtr Find(const Key& key) const {
    const RowPtr* row = rows_.find(key);
    return row ? *row : nullptr;
  }
  bool Contains(const Key& key) const { return rows_.contains(key); }
  // Every row by key, in file order.
  const engine::OrderedMap<Key, RowPtr>& rows() const { return rows_; }
  size_t rowCount() const override { return rows_.size(); }

 protected:
  // Runs for each row stored, in file order: the place for a table's derived
  // values (a top id, lists by category). May throw TableParseError.
  virtual void OnRowStored(const RowPtr& row) { (void)row; }

  void ParseRows(const DataTable& reader) override {
    for (int32_t r = 0; r < reader.rowCount(); ++r) {
      std::shared_ptr<Row> row = ReadTableRow<Row>(reader, r);
      Key key = std::invoke(KeyOf, std::as_const(*row));
      if (rows_.contains(key)) {
        if constexpr (Duplicates == DuplicateKeys::Stop) {
          throw TableParseError("row " + std::to_string(r) + ": the key of an earlier row again");
        } else if constexpr (Duplicates == DuplicateKeys::KeepFirst) {
          continue;
        }
      }
      RowPtr stored = std::move(row);
      rows_.insert_or_assign(std::move(key), stored);
      OnRowStored(stored);
    }
  }

 private:
  engine::OrderedMap<Key, RowPtr> rows_;
};

template <class Row, auto KeyOf, DuplicateKeys Duplicates>
KeyedTable<Row, KeyOf, Duplicates>::~KeyedTable() = default;

}  // namespace game

template <>
struct std::hash<game::TablePairKey> {
  size_t operator()(const game::TablePairKey& key) const noexcept {
    return std::hash<uint64_t>()(static_cast<uint64_t>(static_cast<uint32_t>(key.first)) << 32 |
                                 static_cast<uint32_t>(key.second));
  }
};
