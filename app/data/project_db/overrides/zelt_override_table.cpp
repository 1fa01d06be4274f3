// Reading an override table of a data source: one entry per row with a formula or a
// comment, keyed by the row's level keys. Rows name their override row by number or by the
// label the override grid shows; times are taken as local and kept as UTC.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

bool IsText(const DbValue& value) {
  return value.kind == DbKind::String || value.kind == DbKind::AString || value.kind == DbKind::WString;
}
bool IsInteger(const DbValue& value) {
  return value.kind == DbKind::Bool || value.kind == DbKind::UChar || value.kind == DbKind::Short ||
         value.kind == DbKind::Long;
}
bool IsReal(const DbValue& value) { return value.kind == DbKind::Single || value.kind == DbKind::Double; }

std::string Trimmed(std::string_view text) { return std::string(app::TrimWhiteSpace(text)); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return platform::ToUpperText(a) == platform::ToUpperText(b);
}

void SetNumber(OverrideEntry& entry, double value) {
  entry.dValue = value;
  entry.strText1 = "=" + FormatNumberCompact(value, 12);
}

// The optional columns, in the order they are selected.
enum Optional : std::size_t { kValue, kFormula, kLocked, kCreated, kUser, kComment, kOptionalCount };
constexpr const char* kOptionalNames[kOptionalCount] = {"Override_Value",  "Override_Formula",
                                                        "Override_Locked", "Override_Created",
                                                        "Last_User",       "Override_Comment"};

} // namespace

bool ZeltOverrideReads::ReadOverrideTable(std::string_view tableName, OverrideEntryMap& map) {
  if (runDoc_ == nullptr) return false;
  std::set<std::string> names;
  const std::optional<std::string> table = QuoteSqlIdentifier(db_.Connection(), tableName);
  if (table) GetTableColumnNameSet(db_.Connection(), tableName, names, false);
  const auto has = [&](std::string_view column) { return names.contains(platform::ToUpperText(column)); };
  if (!table || (!has("Override_Value") && !has("Override_Formula")) || !has("FC_Year") ||
      !has("FC_Period")) {
    runDoc_->AddMessage(-1,
                        FormatResourceMessage(platform::kIdsOverrideTableLayout, {std::string(tableName)}));
    return false;
  }
  const bool singleRow = overrideDoc_->OverrideMode83();
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  std::string keys;
  for (std::size_t level = 0; level < levels; ++level)
    keys += CZeltDb::ItemIdColumnName(static_cast<int>(level)) + ", ";
  keys += "FC_Year, FC_Period ";
  if (!singleRow) keys += ", Override_Row ";
  std::string sql = "SELECT " + keys + ", ";
  std::array<std::size_t, kOptionalCount> columnOf{};
  std::size_t next = levels + (singleRow ? 2 : 3);
  for (std::size_t n = 0; n < kOptionalCount; ++n) {
    if (!has(kOptionalNames[n])) continue;
    sql += std::string(kOptionalNames[n]) + ", ";
    columnOf[n] = next++;
  }
  // A constant last column closes the list.
  sql += "-9999 FROM " + *table + " ORDER BY " + keys;
  if (db_.GetDbmsKind() == DbmsKind::Db2) sql = platform::ToUpperText(sql);

  const std::map<std::string, int> labels = BuildOverrideRowLabelMap(*db_.Document());
  SqlQuery query(db_.Connection());
  other_gateways::ApplyQueryTimeout(db_, query);
  if (!query.Execute(sql, true)) return false;
  const std::string nullToken = projectDoc_->NullOutputToken();
  const int periodsPerYear = projectDoc_->PeriodsPerYear();
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> levelKeys;
    for (std::size_t level = 0; level < levels; ++level) {
      const std::string key = Trimmed(SqlQuery::FormatValue(query.GetValue(row, level)));
      const bool missing =
          key.empty() || EqualNoCase(key, "NULL") || (!nullToken.empty() && EqualNoCase(key, nullToken));
      levelKeys.push_back(missing ? "NULL" : key);
    }
    OverrideEntry entry;
    entry.nPeriod = query.GetInt(row, levels) * periodsPerYear + query.GetInt(row, levels + 1);
    entry.nRow = 1;
    if (!singleRow) {
      const DbValue cell = query.GetValue(row, levels + 2);
      if (!IsText(cell) || DBVariantToInt(cell) != 0) {
        entry.nRow = DBVariantToInt(cell);
      } else {
        const auto found = labels.find(platform::ToUpperText(Trimmed(cell.text)));
        if (found == labels.end()) {
          runDoc_->AddMessage(itemsDoc_->FindItemByPath(levelKeys),
                              FormatResourceMessage(platform::kIdsUnknownOverrideRow,
                                                    {FormatItemPath(levelKeys), cell.text}));
          continue;
        }
        entry.nRow = found->second - 3;
      }
    }
    if (has(kOptionalNames[kValue])) {
      const DbValue cell = query.GetValue(row, columnOf[kValue]);
      if (cell.kind == DbKind::Null) {
        entry.dValue = kMissingOverrideValue;
      } else if (IsText(cell)) {
        SetNumber(entry, std::atof(cell.text.c_str()));
      } else if (IsReal(cell) || IsInteger(cell)) {
        // Whole-number columns are numbers too; other kinds (dates) give no value.
        SetNumber(entry, DBVariantToDouble(cell));
      }
    }
    if (has(kOptionalNames[kFormula])) {
      const DbValue cell = query.GetValue(row, columnOf[kFormula]);
      if (IsText(cell)) {
        SetFormula(entry, cell.text);
      } else if (cell.kind == DbKind::Null) {
        entry.strText1.clear();
      } else {
        SetNumber(entry, DBVariantToDouble(cell));
      }
    }
    if (has(kOptionalNames[kLocked])) {
      const DbValue cell = query.GetValue(row, columnOf[kLocked]);
      entry.bLock =
          cell.kind != DbKind::Null && (IsInteger(cell) ? cell.integer != 0 : DBVariantToDouble(cell) != 0.0);
    }
    platform::OleDate created = platform::OleDate::Invalid();
    if (has(kOptionalNames[kCreated])) {
      const DbValue cell = query.GetValue(row, columnOf[kCreated]);
      if (IsReal(cell)) {
        created = platform::OleDate(cell.real);
      } else if (cell.kind == DbKind::Date) {
        created = DBVariantToOleDateTime(cell);
      }
    }
    if (!created.IsValid() || created.Value() == 0.0) created = runDoc_->CurrentLocalTime();
    entry.created = app::OleDateLocalToUtc(created);
    if (has(kOptionalNames[kUser])) {
      const DbValue cell = query.GetValue(row, columnOf[kUser]);
      if (IsText(cell)) entry.strUser = cell.text;
      if (cell.kind == DbKind::Null) entry.strUser = CZeltDb::UserName();
    } else {
      entry.strUser = CZeltDb::UserName().substr(0, 257);
    }
    if (has(kOptionalNames[kComment])) {
      std::string comment;
      for (const char c : query.GetText(row, columnOf[kComment])) {
        if (c != '\r' && c != '\n') comment += c;
      }
      entry.strComment = Trimmed(comment);
    }
    if (entry.strText1.empty() && entry.strComment.empty()) continue;
    entry.nState = kOverrideNotSaved;
    map[levelKeys].push_back(entry);
  }
  return true;
}

} // namespace vantrel::data
