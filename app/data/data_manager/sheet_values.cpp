#include "app/data/data_manager/sheet_values.h"

#include <cmath>
#include <limits>

#include "app/core/items/modifier_recognisers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/data_manager_messages.h"
#include "platform/text/text_case.h"

namespace vantrel::app {

namespace {

int TruncateToInt(double value) {
  if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return kMissingInteger;
  return static_cast<int>(value);
}

} // namespace

double TextToNumber(const std::string& text, const ProgramNumberCharacters& characters) {
  return ConvertTextNumber(TrimWhiteSpace(text), characters.decimal, characters.grouping);
}

void ReadCellInteger(const SheetCell* cell, int& field, const ProgramNumberCharacters& characters) {
  if (cell == nullptr) return;
  switch (cell->kind) {
    case CellKind::Integer:
      field = cell->integer;
      break;
    case CellKind::Double:
      field = TruncateToInt(cell->number);
      break;
    case CellKind::Text:
      field = TruncateToInt(TextToNumber(cell->text, characters));
      break;
    default:
      field = kMissingInteger;
      break;
  }
}

std::optional<double> CellNumber(const SheetCell* cell, const ProgramNumberCharacters& characters) {
  if (cell == nullptr) return std::nullopt;
  if (cell->kind == CellKind::Integer) return static_cast<double>(cell->integer);
  if (cell->kind == CellKind::Double) return cell->number;
  if (cell->kind == CellKind::Text) {
    if (TrimWhiteSpace(cell->text).empty()) return std::nullopt;
    return TextToNumber(cell->text, characters);
  }
  return std::nullopt;
}

bool TruncateTinyValue(double& value) {
  if (value == 0.0 || std::fabs(value) >= 1e-8) return false;
  value = 0.0;
  return true;
}

std::string KeyRenamer::Apply(std::string text, bool isItemLevel) {
  const bool nullItem = isItemLevel && platform::EqualsNoCase(text, "NULL");
  if (text.empty() || (IsValidLineName(text, maxLength_) && !nullItem)) return text;
  auto [entry, added] = renamed_.try_emplace(text);
  if (added) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "Var%04d", counter_++);
    entry->second = buffer;
    host_.AddMessage(datamsg::Format(datamsg::kInvalidNameChanged, {text, entry->second}), -1);
  }
  return entry->second;
}

} // namespace vantrel::app
