// The project's settings row and override row labels. The settings row tells whether the
// settings changed since they were archived; the password is stored as its salted hash.
#include "app/data/project_db/exports/zelt_settings_rows.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// Replaces and compares one project's row in the settings table, and rewrites the table of row
// labels. SaveSettings adds an export record, then runs InsertSettingsRow inside a transaction;
// SettingsUnchanged reads the row back column by column against the document's current
// ArchiveSettings. The delete and the comparison both pick rows through ProjectExportCondition, so
// they have to keep using the same condition. The password goes in through FormatPasswordDigest
// and comes back through ParsePasswordDigest, which share the algorithm name and separator below:
// changing either makes digests already stored unreadable.
constexpr std::string_view kDigestAlgorithm = "PBKDF2-HMAC-SHA256";
constexpr char kDigestSeparator = '$';
// Percentiles go into the INSERT as decimal text, so a value read back may differ in its last
// digits. With this bound 97.5 and 97.500000001 (1e-9 apart) count as equal, 97.5 and 97.5001 as
// changed.
constexpr double kDoubleTolerance = 1e-8;

// The next field of "a$b$c" from `position`, which moves past its separator.
std::string_view NextField(std::string_view text, std::size_t& position) {
  // Without a further separator the field runs to the end of the text and `position` becomes size
  // + 1, which marks the text as used up: later calls return an empty field. For "a$b" the calls
  // give "a" with position 2, then "b" with position 4.
  const std::size_t end = std::min(text.find(kDigestSeparator, position), text.size());
  const std::string_view field = position <= text.size() ? text.substr(position, end - position) : "";
  position = end + 1;
  return field;
}

} // namespace

// Either document pointer can be null. Without a project part InsertSettingsRow fails and
// SettingsUnchanged answers true; without an exports part WriteRowLabels fails.
ZeltSettingsRows::ZeltSettingsRows(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)) {}

std::string ZeltSettingsRows::FormatPasswordDigest(const std::optional<platform::PasswordHash>& hash) {
  if (!hash) return {};
  // The separator is not in the Base64 alphabet, so neither salt nor hash can be split by it when
  // the text is parsed.
  return std::string(kDigestAlgorithm) + kDigestSeparator + std::to_string(hash->iterations) +
         kDigestSeparator + platform::EncodeBase64(hash->salt) + kDigestSeparator +
         platform::EncodeBase64(hash->hash);
}

std::optional<platform::PasswordHash> ZeltSettingsRows::ParsePasswordDigest(std::string_view text) {
  std::size_t position = 0;
  if (NextField(text, position) != kDigestAlgorithm) return std::nullopt;
  const std::string_view iterations = NextField(text, position);
  platform::PasswordHash hash;
  // An empty field, a text that starts with no number and a number too large for the field all
  // come back through ec; nothing is thrown.
  if (std::from_chars(iterations.data(), iterations.data() + iterations.size(), hash.iterations).ec !=
      std::errc{}) {
    return std::nullopt;
  }
  auto salt = platform::DecodeBase64(NextField(text, position));
  auto bytes = platform::DecodeBase64(NextField(text, position));
  // Four fields must use up the text. A fifth field, or a separator after the hash, leaves
  // `position` at or below the size, and the text is refused.
  if (!salt || !bytes || position <= text.size()) return std::nullopt;
  hash.salt = std::move(*salt);
  hash.hash = std::move(*bytes);
  return hash;
}

bool ZeltSettingsRows::SaveSettings() {
  const int origin = projectDoc_ != nullptr ? projectDoc_->ForecastOrigin() : 0;
  // The export record comes first because the settings row stores the current export id.
  if (!db_.ProjectRows().AddExport(origin, "Initializing settings", true)) return false;
  if (!db_.BeginTransaction("Init settings")) return false;
  if (!InsertSettingsRow()) {
    db_.RollbackTable(zelt::kSettings);
    return false;
  }
  if (!db_.CommitTransaction(false)) return false;
  // Cleared only after the commit, so a save that fails earlier leaves the settings marked as
  // pending.
  db_.Pending().Clear(PendingArea::Settings);
  return true;
}

// Neither begins nor commits a transaction: the caller needs one around it, as SaveSettings has,
// so that the old row is not lost when the insert fails.
bool ZeltSettingsRows::InsertSettingsRow() {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kSettings, {}, true)) return false;
  // Leaves the project a single row once the insert is done; SettingsUnchanged takes more than one
  // as changed.
  if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kSettings) + " " +
                          db_.ProjectRows().ProjectExportCondition(),
                      true)) {
    return false;
  }
  const ZeltArchiveSettings settings = projectDoc_->ArchiveSettings();
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kSettings, columns);
  // The values must follow the order GetColumns gives. There are nine: the two percentiles stand
  // in the text as third and fourth, the other seven are bound.
  return db_.ExecuteSql(
      "INSERT INTO " + db_.SqlTableName(zelt::kSettings) + " (" + FormatColumnList(columns, "") +
          ") VALUES (?, ?, " + FormatNumberInvariant(settings.upperPercentile, 10) + ", " +
          FormatNumberInvariant(settings.lowerPercentile, 10) + ", ?, ?, ?, ?, ?)",
      true,
      {IntParam(db_.ExportId()), IntParam(settings.forecastHorizon), IntParam(settings.includeFileGroups),
       IntParam(settings.skipDeadItems), IntParam(settings.overrideRows), IntParam(settings.overrideMode),
       FormatPasswordDigest(settings.password)});
}

bool ZeltSettingsRows::SettingEqualsInt(std::string_view column, int value) {
  return db_.QueryInt("SELECT " + std::string(column) + " FROM " + db_.SqlTableName(zelt::kSettings) + " " +
                      db_.ProjectRows().ProjectExportCondition()) == value;
}

bool ZeltSettingsRows::SettingEqualsDouble(std::string_view column, double value) {
  return std::fabs(db_.QueryDouble("SELECT " + std::string(column) + " FROM " +
                                   db_.SqlTableName(zelt::kSettings) + " " +
                                   db_.ProjectRows().ProjectExportCondition()) -
                   value) < kDoubleTolerance;
}

bool ZeltSettingsRows::SettingsUnchanged() {
  // With no document to compare, or no table archived yet, there is nothing that could have
  // changed.
  if (projectDoc_ == nullptr || !db_.Schema().TableExists(zelt::kSettings)) return true;
  if (!db_.Schema().VerifyTable(zelt::kSettings, true)) return false;
  const int rows = db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kSettings) + " " +
                                db_.ProjectRows().ProjectExportCondition());
  // No row means the settings were never archived for this project and counts as unchanged; two or
  // more rows count as changed.
  if (rows != 1) return rows == 0;
  const ZeltArchiveSettings settings = projectDoc_->ArchiveSettings();
  if (!SettingEqualsInt("ForecastHorizon", settings.forecastHorizon) ||
      !SettingEqualsDouble("UpperPercentile", settings.upperPercentile) ||
      !SettingEqualsDouble("LowerPercentile", settings.lowerPercentile) ||
      !SettingEqualsInt("InclFileGrp", settings.includeFileGroups) ||
      !SettingEqualsInt("SkipDeadSKUs", settings.skipDeadItems) ||
      !SettingEqualsInt("OverrideNumRows", settings.overrideRows) ||
      !SettingEqualsInt("OverrideMode", settings.overrideMode)) {
    return false;
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT ProjectPassword FROM " + db_.SqlTableName(zelt::kSettings) + " " +
                         db_.ProjectRows().ProjectExportCondition(),
                     true) ||
      query.RowCount() != 1) {
    return false;
  }
  const std::string stored = CZeltDb::GetCharText(query, 0, 0);
  // FormatPasswordDigest stores an empty text for no password, so only that matches a document
  // without one.
  if (!settings.password) return stored.empty();
  // An older digest, or none, compares unequal: the next save rewrites it.
  const auto storedHash = ParsePasswordDigest(stored);
  return storedHash && platform::SamePasswordHash(*storedHash, *settings.password);
}

bool ZeltSettingsRows::WriteRowLabels() {
  if (exportDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kRowLabels, {}, true)) return false;
  // The table is keyed by the row number alone: the labels are the database's, not a project's.
  bool result = db_.Schema().DeleteAllRows(zelt::kRowLabels);
  const std::vector<ZeltRowLabel> labels = exportDoc_->OverrideRowLabels();
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kRowLabels, columns);
  const std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kRowLabels) + " (" +
                          FormatColumnList(columns, "") + ") VALUES (?, ?, ?, ?)";
  // Row numbers are stored from 1: labels[0] goes in as row 1, labels[4] as row 5.
  for (std::size_t r = 0; r < labels.size(); ++r) {
    result = db_.ExecuteSql(sql, true,
                            {IntParam(db_.ExportId()), IntParam(static_cast<int>(r) + 1),
                             IntParam(labels[r].custom ? 1 : 0), labels[r].label});
  }
  return result;
}

} // namespace vantrel::data
