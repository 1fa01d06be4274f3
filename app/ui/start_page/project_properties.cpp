/*
 * Builds the start page's property text from the document, its calendar and its project database.
 * StartProjectProperties reads the update records once and passes them to LatestUpdate and
 * UpdateAuthors, so both lines describe the same records. The anonymous helpers lay out the label,
 * tab and value, and choose where the level count comes from.
 */
#include "app/ui/start_page/project_properties.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/database_session/database_connection_area.h"
#include "app/document/document/database_session/export_pass.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/state/document_location.h"
#include "app/document/document/state/project_calendar.h"
#include "app/document/document/state/project_log.h"
#include "app/document/document/window_document.h"
#include "app/ui/start_page/start_page.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

std::string Line(int labelId, const std::string& value) {
  return platform::GetResourceString(labelId) + "\t" + value + "\n";
}

// Two labels share one line, in the same order as their values: 12 and 4 come out as "12 / 4"
// after the tab. Callers must keep labels and values in matching order.
std::string PairLine(int firstLabel, int secondLabel, const std::string& first, const std::string& second) {
  return platform::GetResourceString(firstLabel) + " / " + platform::GetResourceString(secondLabel) + "\t" +
         first + " / " + second + "\n";
}

// The hierarchy's levels; without main items those of the project database when it is
// open, else 0.
int HierarchyLevels(WindowDocument& doc) {
  // The depth is turned into a count of levels by adding one: a maximum depth of 2 gives 3 levels.
  if (MainItemCountOf(doc) > 0) return doc.MainHierarchy().GetMaxDepth() + 1;
  const DatabaseConnection& connection = doc.Database().Connection();
  return connection.IsConnected() ? connection.GetLevelCount() : 0;
}

} // namespace

platform::OleDate LatestUpdate(const std::vector<data::ProjectUpdateRecord>& records) {
  // Must come first, since front() needs at least one record.
  if (records.empty()) return platform::OleDate::Invalid();
  platform::OleDate latest = records.front().updated;
  for (std::size_t i = 1; i < records.size(); ++i) {
    const platform::OleDate& next = records[i].updated;
    if (!latest.IsValid() || !next.IsValid() || latest < next) latest = next;
  }
  return latest;
}

// The search through the users taken so far is linear, which keeps their order without a second
// container: records by a, b, a give "a, b". Names are compared exactly, so a different case
// counts as another author.
std::string UpdateAuthors(const std::vector<data::ProjectUpdateRecord>& records) {
  std::vector<std::string> users;
  for (const data::ProjectUpdateRecord& record : records)
    if (std::find(users.begin(), users.end(), record.user) == users.end()) users.push_back(record.user);
  std::string text;
  for (const std::string& user : users) text += (text.empty() ? "" : ", ") + user;
  return text;
}

std::string StartProjectProperties(CScriptDoc& doc) {
  std::error_code error;
  WindowDocument& window = WindowSide(doc);
  const std::uintmax_t size = std::filesystem::file_size(window.Location().PathName(), error);
  ExportPass& exports = window.Database().Exports();
  const std::vector<data::ProjectUpdateRecord> records = exports.ReadUpdateRecords();
  std::string text = platform::GetResourceString(kIdsPropertiesCaption) + "\n\n";
  // A failed size query, such as for a project without a file, is shown as 0 bytes and does not
  // stop the other lines.
  text += Line(kIdsSizeLabel, FormatByteSize(error ? 0.0 : static_cast<double>(size)));
  text += Line(kIdsOriginLabel, GetPeriodLabel(doc, GetForecastOriginPeriod(doc)));
  text += Line(kIdsCreatedLabel, FormatDateTimeC(exports.GetProjectLastUpdated()));
  text += Line(kIdsLastUpdateLabel, FormatDateTimeC(LatestUpdate(records)));
  text += Line(kIdsAuthorLabel, UpdateAuthors(records));
  if (IsDebugModeOf(window)) {
    text +=
        PairLine(kIdsPeriodsPerYearLabel, kIdsPeriodsPerCycleLabel,
                 std::to_string(window.Calendar().periodsPerYear), std::to_string(GetPeriodsPerCycle(doc)));
    text += PairLine(kIdsHierarchyLevelsLabel, kIdsEndItemsLabel, std::to_string(HierarchyLevels(window)),
                     FormatInteger(doc, MainItemCountOf(window)));
  }
  return text;
}

} // namespace vantrel::ui
