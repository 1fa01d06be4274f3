/*
 * Turns a child project's definition file into an in-memory record and answers smaller questions
 * about child files: their size, their age and whether two lists name the same paths.
 * ReadChildDefinition unpacks a zipped child when needed, lets ReadChildProjectElement fill the
 * record, then tags the data sources with the child's path and time. The set of accepted paths
 * belongs to the caller, so a password given once serves later reads of the same child.
 * ChildPathKey makes the keys of that set.
 */
#include "app/document/imports/super_project/super_project_children.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/project_password.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/project_file/ext_type_section.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/zipped_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr std::int64_t kUpToDateTolerance = 10; // seconds

bool HasExtension(const std::string& path, std::string_view extension) {
  return platform::CompareNoCase(app::GetPathExtension(path), extension) == 0;
}

template <typename List>
bool PathListsEqual(const List& a, const List& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::CompareNoCase(a[i].Path, b[i].Path) != 0) return false;
  }
  return true;
}

// Reads the Project element, the password, the sources and the row definitions of one
// definition file into the record.
bool ReadChildProjectElement(CScriptDoc& doc, const std::string& path, ChildProjectRecord& record,
                             std::set<std::string>& acceptedPaths, bool verbose) {
  _inivalex options = doc.Options();
  ProjectSettingsRecord settings;
  int depth = -1;
  if (!ReadProjectElement(doc, path, path, options, settings, depth)) return false;
  // The key comes from record.Path, not from the path being read: for a zipped child the latter is
  // an unpacked temporary file, and an acceptance stored under it would not be found at the next
  // read.
  const std::string key = ChildPathKey(record.Path);
  // A protected child is read only by someone who knows its password; what is compared is
  // the stored digest, never a clear text.
  if (settings.passwordHash.IsSet() && !settings.passwordAccepted && !acceptedPaths.contains(key)) {
    const auto ask = [&doc](const std::string& label) { return doc.Services().dialogs->AskPassword(label); };
    if (!app::PromptForProjectPassword(settings.passwordHash, ask, doc.Prompt())) return false;
  }
  settings.passwordAccepted = true;
  acceptedPaths.insert(key);
  record.Settings = std::move(settings);
  // Depth starts at -1, so a file that names none gives 0 levels. A depth of 2 gives 3 levels, and
  // the row definitions below are then loaded with 3 - 1 = 2.
  record.LevelCount = depth >= 0 ? depth + 1 : 0;
  record.Options = CompareOptionsOf(options);
  record.ODBCConnect = options.AutoConnect;
  const DataSourceList& sources = record.Settings.dataSources;
  // The record is already partly filled here, so its contents must not be used after a false
  // return.
  if (sources.sources.empty()) return false;
  record.ScriptLines.clear();
  for (const DataSourceDef& source : sources.GetSlotSources(DataSourceSlot::History, false))
    record.ScriptLines.push_back(source.Path);
  const int levels = std::max(record.LevelCount - 1, 0);
  project_file::LoadExtTypesFromProjectFile(doc, path, record.RowDefinitions, levels,
                                            {record.Settings.LastDecimalSep, record.Settings.LastListSep},
                                            project_file::PeriodWindow{INT_MIN, INT_MAX});
  if (verbose && !sources.AllActiveSourcesAvailable()) {
    doc.ReportError(
        app::FillFormatMarkers(platform::GetResourceString(platform::kIdsModifierSourcesUnavailable),
                               {app::GetPathBaseName(app::GetPathFileName(record.Path))}));
    return false;
  }
  return true;
}

} // namespace

ChildComparedOptions CompareOptionsOf(const _inivalex& o) {
  // An option added to ChildComparedOptions must be copied here too, or it stays at its default
  // for every child and a difference between children goes unseen.
  ChildComparedOptions c;
  c.LeadingZeroMissing = o.LeadingZeroMissing;
  c.TrailingZeroMissing = o.TrailingZeroMissing;
  c.PadOutDeadSKUs = o.PadOutDeadSKUs;
  c.NewProductsForecasting = o.NewProductsForecasting;
  c.InclFileGrp = o.InclFileGrp;
  c.AutoSortInput = o.AutoSortInput;
  c.AllowSparseConv = o.AllowSparseConv;
  c.ZeroDemandDiscontinue = o.ZeroDemandDiscontinue;
  c.ZeroDemandThreshold = o.ZeroDemandThreshold;
  c.ForecastHorizon = o.Horizon;
  c.LowerPercentile = o.Lower;
  c.UpperPercentile = o.Upper;
  c.NameOnly = o.NameOnly;
  c.QuickMode = o.QuickMode;
  c.ExpTryConstLevel = o.ExpTryConstLevel;
  c.Outliers = o.Outliers;
  c.SkipDeadSKUs = o.SkipDeadSKUs;
  c.OverrideRows = o.OverrideRows;
  c.OverrideMode = o.OverrideMode;
  c.DataMode = o.DataMode;
  return c;
}

bool ChildFileListsEqual(const std::vector<ListedProj>& a, const std::vector<ListedProj>& b) {
  return PathListsEqual(a, b);
}

bool ChildRecordListsEqual(const std::vector<ChildProjectRecord>& a,
                           const std::vector<ChildProjectRecord>& b) {
  return PathListsEqual(a, b);
}

bool IsChildFileUpToDate(const ListedProj& entry) {
  const std::optional<std::int64_t> written = project_file::FileWriteTimeUtc(entry.Path);
  if (!written) return true;
  // With a stored stamp of 1000, a file written at 1010 still counts as up to date and one written
  // at 1011 does not. A file older than its stamp gives a negative difference and passes as well.
  return *written - entry.TimeStamp <= kUpToDateTolerance;
}

bool RefreshChildFileTimeStamp(ListedProj& entry) {
  const std::optional<std::int64_t> written = project_file::FileWriteTimeUtc(entry.Path);
  if (!written) return false;
  entry.TimeStamp = *written;
  return true;
}

std::uint64_t ChildProjectSize(const std::string& path) {
  std::error_code error;
  const auto sizeOf = [&error](const std::filesystem::path& file) -> std::uint64_t {
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<std::uint64_t>(bytes);
  };
  std::uint64_t total = sizeOf(path);
  if (HasExtension(path, "VTZip")) return total;
  // The extensions are appended to the bare name instead of replacing one, so a dot inside the
  // name survives: "Plan.2.x" becomes "Plan.2" and then "Plan.2.db". A 4,000-byte definition with
  // a 90,000-byte .db beside it gives 94,000; companions that do not exist add nothing.
  const std::filesystem::path base = std::filesystem::path(path).replace_extension();
  for (const char* extension : {".Vsn", ".db", ".MDB", ".ZELT"}) {
    std::filesystem::path companion = base;
    companion += extension;
    if (std::filesystem::is_regular_file(companion, error)) total += sizeOf(companion);
  }
  return total;
}

std::string ChildPathKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

bool ReadChildDefinition(CScriptDoc& doc, const std::string& path, ChildProjectRecord& record,
                         std::set<std::string>& acceptedPaths, bool verbose) {
  // Set before the read, because ReadChildProjectElement takes the password key and the name in
  // its error message from it.
  record.Path = path;
  bool read = false;
  if (HasExtension(path, "VTZip")) {
    UnpackedFiles unpacked; // the temporary files go whichever way the read ends
    std::string definition;
    if (!UnpackZippedProject(doc, path, definition, unpacked.files, false, false)) return false;
    read = ReadChildProjectElement(doc, definition, record, acceptedPaths, false);
  } else {
    read = ReadChildProjectElement(doc, path, record, acceptedPaths, verbose);
  }
  if (!read || record.Settings.ProjCollabType != 0) return false;
  if (const std::optional<std::int64_t> written = project_file::FileWriteTimeUtc(path))
    record.TimeStamp = *written;
  const platform::OleDate stamp = app::TimeToOleDate(record.TimeStamp);
  // For a zipped child this is the archive's path, not the temporary one. PreloadChildProjects
  // finds the children again by this tag, and StampSourcesOfChild matches sources by it.
  for (DataSourceDef& source : record.Settings.dataSources.sources) {
    source.RefProjectPath = path;
    source.RefProjectTimeStamp = stamp;
  }
  return true;
}

} // namespace vantrel
