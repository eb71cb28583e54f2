#pragma once
// Base of every typed data table. A table object is made empty, then
// Load reads its file (a DataTable reader, by the table's resource name) and
// FinishLoad runs the table's row parser over the grid and drops the reader.
// The registry (GameDataRegistry) runs the two back to back, once per table.
//
// A parse that stops at an error (a number cell that is not a number, a
// repeated key, a list part that is no integer) keeps the rows read before
// it, logs the error and leaves the table marked incomplete; nothing throws
// out of FinishLoad.
//
// Most tables never write a parser: their row class lists its columns once
// (TableColumn.h) and the table derives from KeyedTable or RowListTable,
// which read every row through that list.

#include <cstddef>
#include <memory>
#include <string>

#include "game/data/DataTable.h"

namespace game {

class TableDefinition {
 public:
  explicit TableDefinition(std::string resourceName);
  virtual ~TableDefinition();
  TableDefinition(const TableDefinition&) = delete;
  TableDefinition& operator=(const TableDefinition&) = delete;

  // The asset name of the table's file in bundle 0.
  virtual const std::string& TableName() const { return resourceName_; }
  // For tables whose creator names the file before loading.
  void SetTableName(std::string resourceName) { resourceName_ = std::move(resourceName); }

  // Makes a reader when none is held and reads the table's file into it.
  void Load();
  // Runs the row parser (over an empty grid without Load), then drops the reader.
  void FinishLoad();

  // The last FinishLoad parsed every row.
  bool complete() const { return complete_; }
  // What the last Load found: loaded, missing, not in the manifest, malformed.
  DataTable::ReadStatus readStatus() const { return readStatus_; }
  // Why the last parse stopped; empty when it did not.
  const std::string& parseError() const { return parseError_; }
  // Rows the table holds.
  virtual size_t rowCount() const = 0;

 protected:
  // Reads the reader's rows 0..R-1 into the table's containers. May throw
  // (TableParseError); the rows stored before the throw stay.
  virtual void ParseRows(const DataTable& reader) = 0;

 private:
  std::string resourceName_;
  std::unique_ptr<DataTable> reader_;
  DataTable::ReadStatus readStatus_ = DataTable::ReadStatus::NotRead;
  bool complete_ = false;
  std::string parseError_;
};

}  // namespace game
