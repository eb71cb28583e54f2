#pragma once
// Shared pieces of the catalogue tables whose containers KeyedTable and
// RowListTable do not cover: reading every grid row through a row class's
// column list into containers of the table's own, rows kept under two keys
// (chapter then stage, commander then variant), and the joined text keys
// ("3_2_10") that several tables are looked up by.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/text/OrderedMap.h"
#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

// The column of a field a row class inherits, for a row class that lays the
// inherited fields out in columns of its own: ColFor<TripleCostLevelRow,
// &BuildingLevelRow::experience>(6).
template <class Row, auto Member, auto Reader = DefaultCellReader<typename TableMember<decltype(Member)>::Field>()>
constexpr TableColumn<Row> ColFor(int32_t column) {
  static_assert(std::is_base_of_v<typename TableMember<decltype(Member)>::Row, Row>, "not a field of the row");
  return {column, [](Row& row, const DataTable& table, int32_t rowIndex, int32_t c) {
            row.*Member = Reader(table, rowIndex, c);
          }};
}

// Rows 0..R-1 in file order, each read and handed to store(row, rowIndex).
template <class Row, class Store>
void ForEachTableRow(const DataTable& reader, Store&& store, std::span<const TableColumn<Row>> extra = {}) {
  for (int32_t r = 0; r < reader.rowCount(); ++r) store(ReadTableRow<Row>(reader, r, extra), r);
}

// The numbers in decimal joined by the key separator: JoinKey(3, 2) is "3_2".
template <class... Numbers>
std::string JoinKey(int32_t first, Numbers... rest) {
  std::string key = std::to_string(first);
  ((key.append(ResourceNames::kKeySeparator).append(std::to_string(static_cast<int32_t>(rest)))), ...);
  return key;
}

// A stop under DuplicateKeys::Stop.
inline TableParseError RepeatedKeyError(int32_t rowIndex) {
  return TableParseError("row " + std::to_string(rowIndex) + ": the key of an earlier row again");
}

// Rows by an outer key, then by an inner key; the inner dictionary is made
// when its outer key is first met. A repeated pair follows `Duplicates`.
template <class Row, auto OuterKeyOf, auto InnerKeyOf, DuplicateKeys Duplicates = DuplicateKeys::Stop>
class TwoLevelTable : public TableDefinition {
 public:
  using RowType = Row;
  using RowPtr = std::shared_ptr<const Row>;
  using OuterKey = std::remove_cvref_t<std::invoke_result_t<decltype(OuterKeyOf), const Row&>>;
  using InnerKey = std::remove_cvref_t<std::invoke_result_t<decltype(InnerKeyOf), const Row&>>;
  using Inner = engine::OrderedMap<InnerKey, RowPtr>;

  using TableDefinition::TableDefinition;
  // Out of line, so that the rows are torn down only where the table is
  // instantiated (its row's .cpp).
  ~TwoLevelTable() override;

  // The inner dictionary of an outer key, or nullptr.
  const Inner* FindGroup(const OuterKey& outer) const { return groups_.find(outer); }
  RowPtr Find(const OuterKey& outer, const InnerKey& inner) const {
    const Inner* group = groups_.find(outer);
    if (!group) return nullptr;
    const RowPtr* row = group->find(inner);
    return row ? *row : nullptr;
  }
  const engine::OrderedMap<OuterKey, Inner>& groups() const { return groups_; }
  size_t rowCount() const override {
    size_t count = 0;
    for (const auto& [outer, group] : groups_) count += group.size();
    return count;
  }

 protected:
  // Runs for each row stored, in file order. May throw TableParseError.
  virtual void OnRowStored(const RowPtr& row, int32_t rowIndex) {
    (void)row;
    (void)rowIndex;
  }

  void ParseRows(const DataTable& reader) override {
    ForEachTableRow<Row>(reader, [this](std::shared_ptr<Row> row, int32_t r) {
      OuterKey outer = std::invoke(OuterKeyOf, std::as_const(*row));
      InnerKey inner = std::invoke(InnerKeyOf, std::as_const(*row));
      Inner* group = groups_.find(outer);
      if (!group) group = &groups_.insert_or_assign(std::move(outer), Inner{}).first->second;
      if (group->contains(inner)) {
        if constexpr (Duplicates == DuplicateKeys::Stop)
          throw RepeatedKeyError(r);
        else if constexpr (Duplicates == DuplicateKeys::KeepFirst)
          return;
      }
      RowPtr stored = std::move(row);
      group->insert_or_assign(std::move(inner), stored);
      OnRowStored(stored, r);
    });
  }

 private:
  engine::OrderedMap<OuterKey, Inner> groups_;
};

template <class Row, auto OuterKeyOf, auto InnerKeyOf, DuplicateKeys Duplicates>
TwoLevelTable<Row, OuterKeyOf, InnerKeyOf, Duplicates>::~TwoLevelTable() = default;

}  // namespace game
