/*
 * Reads options whose settings sit partly in plain columns and partly in JSON cells. The column
 * list covers columns 0 to 2; AfterRead then parses columns 3 and 4, and the helpers turn bad
 * content into TableParseError with the row in its message.
 */
#include "game/data/rows/KeyedOptionRow.h"

#include "engine/text/NumberText.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

// Rethrows the parser's error as a table error, because the parser knows nothing of the cell it
// was given.
JsonData ReadJsonCell(const DataTable& table, int32_t row, int32_t column) {
  try {
    return JsonCodec::Deserialize(table.GetString(row, column));
  } catch (const JsonReadError& error) {
    throw TableParseError("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                          ") is not JSON: " + error.what());
  }
}

// A value that must be text holding a decimal integer.
int32_t DecimalText(const JsonData& value, std::string_view key, int32_t row) {
  // A JSON number is refused as well: "7" in quotes passes, a bare 7 throws.
  if (!value.IsString()) {
    throw TableParseError("row " + std::to_string(row) + ": the value of \"" + std::string(key) + "\" is not text");
  }
  int32_t number = 0;
  if (!engine::TryParseInt32(value.Get<std::string>(), number)) {
    throw TableParseError("row " + std::to_string(row) + ": the value of \"" + std::string(key) +
                          "\" is not a decimal integer");
  }
  return number;
}

}  // namespace

std::span<const TableColumn<KeyedOptionRow>> KeyedOptionRow::Columns() {
  using R = KeyedOptionRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::key>(0), Col<&R::nameKey>(1), Col<&R::column2>(2)};
  return columns;
}

// For example {"option":"7","switch":"1"} sets numberOption to 7 and firstSwitch to true, while a
// switch of "2" parses but gives false. A missing key, or valid JSON that is not an object, keeps
// the defaults.
void KeyedOptionRow::AfterRead(const DataTable& table, int32_t row) {
  const JsonData options = ReadJsonCell(table, row, 3);
  if (options.IsObject()) {
    const JsonObject& object = options.Get<JsonObject>();
    if (const JsonData* option = object.find(kOptionKey)) numberOption = DecimalText(*option, kOptionKey, row);
    if (const JsonData* value = object.find(kSwitchKey)) firstSwitch = DecimalText(*value, kSwitchKey, row) == 1;
  }
  const JsonData marks = ReadJsonCell(table, row, 4);
  // Only the presence of the key counts; the value under it is not looked at.
  secondSwitch = marks.IsObject() && marks.Get<JsonObject>().contains(kMarkKey);
}

const std::string& KeyedOptionRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }

KeyedOptionTable::KeyedOptionTable() : KeyedTable(std::string(ResourceNames::kKeyedOptionTable)) {}
KeyedOptionTable::~KeyedOptionTable() = default;

template class KeyedTable<KeyedOptionRow, &KeyedOptionRow::key>;

}  // namespace game
