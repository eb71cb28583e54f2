/*
 * Loading takes two steps that share one reader: the first fills it from the file, the second
 * parses it and lets it go, so the grid's memory is held only between them.
 */
#include "game/data/TableDefinition.h"

#include <exception>

#include "engine/log/Debug.h"

namespace game {

TableDefinition::TableDefinition(std::string resourceName) : resourceName_(std::move(resourceName)) {}

TableDefinition::~TableDefinition() = default;

void TableDefinition::Load() {
  if (!reader_) reader_ = std::make_unique<DataTable>();
  reader_->Read(TableName());
  readStatus_ = reader_->status();
}

void TableDefinition::FinishLoad() {
  if (!reader_) reader_ = std::make_unique<DataTable>();
  // Reset first, so a repeated run that stops early cannot still report an earlier success.
  complete_ = false;
  parseError_.clear();
  try {
    ParseRows(*reader_);
    complete_ = true;
  } catch (const std::exception& error) {
    parseError_ = error.what();
    engine::Debug::LogError(std::string("Data table \"")
                                .append(TableName())
                                .append("\" stopped at an error, rows after it are missing: ")
                                .append(parseError_));
  }
  reader_.reset();
}

}  // namespace game
