// Building the document's items from what the project's data sources deliver: every active
// source is read into the series map (one input record per item path), the series headers
// are checked, the main items are built from the records, the hierarchy levels get the
// names of the attribute columns, and the project calendar, graph and Pareto defaults
// follow from the data.
#include "app/document/read/build_items.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/calendar_limits.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/data_manager/odbc_input_table.h"
#include "app/data/data_manager/sheet_values.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/document/adapters/document_data_host.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/read/file_order_lines.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

std::string FormatResource(int id, const std::vector<std::string>& arguments) {
  return app::datamsg::FormatText(platform::GetResourceString(id), arguments);
}

std::string JoinPath(const app::ItemKey& key) { return app::JoinKey(key); }

} // namespace

// Sources share one connection and one table reader, while each gets its own CVTDataMgr; the maps
// grow from source to source. A failed source does not stop the loop, so later ones are still
// tried. With AutoSortInput on, a successful read is followed by a check of the path lengths, and
// a mismatch ends the whole call with 1.
int ReadSourceData(CScriptDoc& doc, const DataSourceList& sources, app::InputRecordMap& series,
                   app::InputRecordMap& attributes) {
  platform::OdbcConnection connection;
  connection.SetPrompt(doc.RunSession().SharedPrompt());
  const bool needsConnection = std::any_of(sources.sources.begin(), sources.sources.end(),
                                           [](const DataSourceDef& s) { return s.Active && s.IsODBC; });
  // A failed open returns before the source lines and script lines are cleared below, so both
  // still hold what they held before the call.
  if (needsConnection && !sources.OpenOdbcConnection(connection)) return 1;
  app::OdbcInputTableReader tableReader(connection);
  DocumentDataHost host(doc);

  // Starts as a failure, so a list without an active source does not return 0.
  int result = 1;
  bool anythingRead = false;
  std::size_t pathLength = 0;
  bool lengthKnown = false;
  // May be rend() when no source is active. It is dereferenced only inside the loop, after the
  // check for Active, where at least one active source exists.
  const auto lastActive = std::find_if(sources.sources.rbegin(), sources.sources.rend(),
                                       [](const DataSourceDef& s) { return s.Active; });
  if (sources.size() > 0) {
    doc.ReadState().ClearSourceLines();
    doc.ScriptLines().Clear();
  }
  for (const DataSourceDef& source : sources.sources) {
    if (!source.Active) continue;
    std::string path = source.Path;
    // When a copy is named but does not exist, the message is left and the source's own path is
    // read instead; the read is not given up.
    if (const std::string candidate = BatchInputCopy(doc, source); !candidate.empty()) {
      if (app::IsExistingFile(candidate))
        path = candidate;
      else
        doc.AddMessage(FormatResource(platform::kIdsCannotOpenForLoading, {candidate}), -1);
    }
    const std::string lineText = source.IsODBC ? path : app::GetPathFileName(path);
    app::CVTDataMgr manager(host, lineText);
    manager.name = lineText;
    manager.sourcePath = path;
    manager.sourceKind = source.IsODBC ? kDataSourceOdbc : DataSourceTypeFromPath(path);
    manager.tableReader = &tableReader;
    std::shared_ptr<FileOrderLineItems> lineItems;
    // File-order form: the source's items go into a collection of its own, which
    // BuildHierarchyFromLines later moves to the main items. MakeLineItems may return null, and
    // then the manager's mainCollection is left as it was.
    if (doc.Options().AutoSortInput == 0) {
      lineItems = MakeLineItems(doc);
      if (lineItems) manager.mainCollection = GetLineCollection(*lineItems);
    }
    // The map is shared by the sources, so only its growth tells whether this one brought new item
    // paths. If it held 10 paths before and holds 14 after, the source has items.
    const std::size_t before = series.size();
    result = manager.ReadData(series, attributes);
    // The last active source is left out because its failure is the function's result. The
    // addresses are compared, not the paths, so two entries with the same path stay distinct.
    if (result != 0 && &source != &*lastActive) doc.AddMessage(UnreadSourceWarning(path), -1);
    if (doc.Options().AutoSortInput != 0 && result == 0) {
      // The whole map is walked after each source, and pathLength outlives the loop pass, so
      // sources must agree with one another too. If the first source gives keys of 3 levels and
      // the second adds one of 2, the read stops here and the message names the second source's
      // path.
      for (const auto& [key, record] : series) {
        if (!lengthKnown) {
          pathLength = key.size();
          lengthKnown = true;
        }
        if (key.size() != pathLength) {
          doc.AddMessage(app::datamsg::Text(app::datamsg::kBlankAttributeCell), -1);
          doc.AddMessage(FormatResource(platform::kIdsOverrideTableLayout, {path}), -1);
          if (!doc.RunSession().KeepsDataConnectionOpen()) connection.Close();
          return 1;
        }
      }
      if (lengthKnown && pathLength == 0) {
        doc.AddMessage(platform::GetResourceString(platform::kIdsNeedsOneAttribute), -1);
        return 1;
      }
    }
    CScriptDoc::SourceLine line;
    line.text = lineText;
    line.sourcePath = path;
    line.columnNames = manager.columnNames;
    // This has to come before the move of lineItems two lines down, which leaves that pointer
    // null. The move hands over the holder without relocating the collection the manager points
    // to.
    line.hasItems =
        series.size() > before || (lineItems && GetLineCollection(*lineItems)->GetItemCount() > 0);
    line.items = std::move(lineItems);
    anythingRead = anythingRead || line.hasItems;
    // The script text and the source line are appended together, one of each per active source,
    // even when its read failed. Inactive sources get neither, so an index into these lines is not
    // an index into the source list.
    doc.ScriptLines().AppendText(lineText);
    doc.ReadState().AddSourceLine(std::move(line));
  }
  if (!doc.RunSession().KeepsDataConnectionOpen()) connection.Close();
  // Attribute records alone are enough to count as data. With nothing at all the call fails below,
  // even if the last source returned 0.
  anythingRead = anythingRead || !series.empty() || !attributes.empty();
  if (!anythingRead) {
    const std::string text = platform::GetResourceString(platform::kIdsNoUsableData);
    doc.RunSession().RecordFailure(text);
    doc.AddMessage(text, -1);
    return 1;
  }
  if (result == 0) {
    doc.ProjectSettings().dataSources.UpdateSlotTimeStamps(SlotCode(DataSourceSlot::History));
    doc.ProjectSettings().dataSources.TouchSlot(SlotCode(DataSourceSlot::History));
  }
  return result;
}

std::string UnreadSourceWarning(const std::string& source) {
  return FormatResource(platform::kIdsSourceNotRead, {source});
}

// Gathers the faults of all records before posting any, so the user sees them in one go. The
// records are only checked, not corrected.
bool ValidateSeriesHeaders(CScriptDoc& doc, const app::InputRecordMap& series) {
  std::vector<MessageEntry> found;
  int reference = 0;
  for (const auto& [key, record] : series) {
    const std::string path = JoinPath(key);
    // A value below the range says so with the range; "exceeds the maximum" would be wrong.
    const auto checkRange = [&](int field, int value, int largest, int tooLargeId) {
      if (value < 1) {
        found.push_back({path + ": " + app::CalendarRangeText(field, std::to_string(value)), -1});
      } else if (value > largest) {
        found.push_back({FormatResource(tooLargeId, {std::to_string(value), path}), -1});
      }
    };
    checkRange(0, record.nYear, kLargestYear, platform::kIdsSeriesStartYearTooLarge);
    // The start period is held against the general limit here, not against the record's own nPpy.
    checkRange(1, record.nPeriod, kLargestPeriodCount, platform::kIdsSeriesStartPeriodTooLarge);
    // The first positive nPpy in map order becomes the reference. For 0, 12, 12, 4 the leading 0
    // passes, 12 becomes the reference and 4 is reported with "(12)". A 0 that comes after the 12
    // is reported as well.
    if (record.nPpy > 0 && reference == 0) {
      reference = record.nPpy;
    } else if (record.nPpy != reference && reference > 0) {
      found.push_back(
          {FormatResource(platform::kIdsSeriesPeriodsPerYearDiffer, {std::to_string(record.nPpy), path}) +
               " (" + std::to_string(reference) + ").",
           -1});
    }
  }
  if (found.empty()) return false;
  for (MessageEntry& entry : found) doc.AddMessage(std::move(entry.text), entry.item);
  doc.ShowMessages();
  return true;
}

// Picks a name for each level, writes it to the groups at that depth and stores the list in the
// read state. With 0 levels it returns 1 and leaves the stored names alone. The column headers
// come from the first source line only, so later sources have no say in the names.
int NameHierarchyLevels(CScriptDoc& doc, int levels) {
  if (levels == 0) return 1;
  std::vector<std::string> names;
  const std::vector<CScriptDoc::SourceLine>& lines = doc.ReadState().SourceLines();
  const std::vector<std::string>* headers = lines.empty() ? nullptr : &lines.front().columnNames;
  for (int b = 0; b < levels; ++b) {
    const auto at = static_cast<std::size_t>(b);
    std::string name = "ItemId" + std::to_string(b);
    if (headers != nullptr && at < headers->size() && !(*headers)[at].empty()) name = (*headers)[at];
    // Both the fallback name and a real header of the form "ItemId<number>", in any case, can be
    // replaced from the settings. The number in the text is the lookup key, not the column's
    // place: a header "ItemId3" in column 0 looks up 3. Without an entry the name stays.
    if (name.size() > 6 && platform::ToUpperText(name.substr(0, 6)) == "ITEMID") {
      const std::string digits = name.substr(6);
      // At most nine digits are accepted, so std::stoi cannot overflow an int; a longer number is
      // kept as plain text.
      const bool number =
          !digits.empty() && digits.size() <= 9 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (number) {
        const auto mapped = doc.Settings()->ItemId.find(std::stoi(digits));
        if (mapped != doc.Settings()->ItemId.end()) name = mapped->second;
      }
    }
    // Counts the groups open at each point of the flat item list. For b = 1 an outermost group is
    // met at depth 0 and skipped, and a group directly inside it is met at depth 1 and named. Each
    // group needs its end line, or the groups after it would be taken for deeper ones.
    int depth = 0;
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      CItem* item = doc.MainItems().GetItemAt(i);
      if (item == nullptr || !item->bDefined) continue;
      if (item->line.nKind == kLineGroup) {
        if (depth == b) item->strDescription = name;
        ++depth;
      } else if (item->line.nKind == kLineEnd) {
        --depth;
      }
    }
    names.push_back(name);
  }
  doc.ReadState().NameLevelsAsRead(std::move(names));
  return 0;
}

namespace {

// Graph windows show whole years of history: Y is the number of years from the first to
// the last history period, the first not counted; at most five years are shown.
void SetGraphDefaults(_inivalex& options, const ProjectCalendar& calendar) {
  // With 12 periods a year and history from 2020/1 to 2023/12, the difference is 47 periods, which
  // gives 3 years; the cap of 24 then limits PeriodsToDisplay to 24, not 36. Yearly data over 8
  // years shows 5 years and 5 periods. The test for 0 prevents a division by zero.
  const int ppy = calendar.periodsPerYear;
  const int years = ppy == 0 ? 5
                             : (ppy * calendar.lastYear + calendar.lastPeriod - ppy * calendar.firstYear -
                                calendar.firstPeriod) /
                                   ppy;
  const int shown = std::min(years, 5);
  const int cap = ppy == 1 ? 5 : 2 * ppy;
  // Pane 0 is left untouched. The others are overwritten at each build, unlike the Pareto values,
  // which are filled only when below 1.
  for (std::size_t pane = 1; pane < options.GraphPanes.size(); ++pane) {
    options.GraphPanes[pane].YearsToDisplay = shown;
    options.GraphPanes[pane].PeriodsToDisplay = std::min(ppy * shown, cap);
  }
}

void SetParetoDefaults(ParetoOptions& pareto, int periodsPerYear) {
  if (pareto.ParetoHistoryPeriods < 1) pareto.ParetoHistoryPeriods = periodsPerYear;
  if (pareto.ParetoForecastPeriodsMin < 1) pareto.ParetoForecastPeriodsMin = 1;
  if (pareto.ParetoForecastPeriodsMax < 1) pareto.ParetoForecastPeriodsMax = periodsPerYear;
}

} // namespace

// Compares only the number of distinct keys, not how they pair up, so a hit is a hint. Keys are
// counted without their parents: the paths A/Red and B/Red give 2 and 1, hence no advisory, while
// A/Red and B/Blue give 2 and 2.
void ReportRedundantAttributeColumns(CScriptDoc& doc) {
  const int levels = doc.GetMainItemCount() > 0 ? doc.MainItems().GetMaxDepth() + 1
                                                : std::max(doc.Database().Connection().GetLevelCount(), 0);
  std::vector<std::set<std::string>> values(static_cast<std::size_t>(std::max(levels, 0)));
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    // End items only: a group's path is padded with placeholders below its own level.
    if (item == nullptr || !item->IsDefinedEndItem()) continue;
    const std::vector<std::string>& keys = item->levelKeys;
    for (std::size_t k = 0; k < keys.size() && k < values.size(); ++k) values[k].insert(keys[k]);
  }
  const std::vector<std::string>& columns = doc.ReadState().AttributeColumns();
  // Column names are used only when there is exactly one per level; otherwise the text falls back
  // to level numbers counted from 0.
  const bool named = static_cast<int>(columns.size()) == levels;
  for (std::size_t k = 1; k < values.size(); ++k) {
    const std::size_t count = values[k].size();
    if (count != values[k - 1].size()) continue;
    std::string text = named ? "Performance advisory - attribute columns (" + columns[k - 1] + ") and (" +
                                   columns[k] + ") are redundant."
                             : "Performance advisory - attribute columns (" + std::to_string(k - 1) +
                                   ") and (" + std::to_string(k) + ") are redundant. ";
    doc.AddMessage(text + "Each has " + std::to_string(count) + " unique entries", static_cast<int>(k) - 1);
  }
}

// The old items are deleted before the read, so a failure leaves the document without them. A
// nonzero result does not always mean an early stop: a build that got past its data check, or
// lines of differing periodicity, still run through all the steps below, and the code is returned
// at the end.
int BuildItemsFromData(CScriptDoc& doc, int requiredLevels, const DataSourceList& sources) {
  doc.MainItems().DeleteAllItems();
  doc.HelperItems().DeleteAllItems();
  doc.Calendar().Holdout = 0;
  app::InputRecordMap series;
  app::InputRecordMap attributes;
  if (const int read = ReadSourceData(doc, sources, series, attributes); read != 0) return read;
  if (ValidateSeriesHeaders(doc, series)) return 1;
  CItemHierarchy& items = doc.MainHierarchy();
  int built = 0;
  if (!series.empty()) {
    // Called ahead of the build because the build settings take the level names from the read
    // state. It also has to precede the move of series, whose first key gives the level count.
    NameHierarchyLevels(doc, static_cast<int>(series.begin()->first.size()));
    InputBuildSettings build;
    build.silentChecks = !doc.RunSession().MayAskUser();
    build.levelNames = doc.ReadState().LevelNames();
    InputBuildFacts facts;
    facts.periodsPerCycle = -1; // stays -1 when the data check stopped the build
    built = items.BuildFromInputRecords(std::move(series), {}, build, &facts);
    // Nonzero with periodsPerCycle still -1 means the build was stopped, so there is no tree to go
    // on with. Nonzero with a filled value is kept in built while the setup continues.
    if (built != 0 && facts.periodsPerCycle == -1) return built;
  } else if (BuildHierarchyFromLines(doc) == 0) {
    return 1;
  } else {
    built = items.CheckPeriodicity() ? 1 : 0;
  }

  const int levels = GetLevelCount(doc);
  doc.ProjectSettings().RawAttributes = levels;
  // The check needs the built tree, and on a mismatch that tree stays in the document. A run that
  // may not ask records the failure instead of opening a prompt nobody would answer.
  if (requiredLevels >= 1 && requiredLevels != levels) {
    const std::string text = FormatResource(platform::kIdsScriptLevelsMismatch,
                                            {std::to_string(levels), std::to_string(requiredLevels)});
    if (!doc.RunSession().MayAskUser()) {
      doc.RunSession().RecordFailure(text);
      doc.AddMessage(text, -1);
    } else {
      doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
    }
    return 1;
  }
  // Now that the groups exist, this second call writes the level names into them.
  NameHierarchyLevels(doc, levels);
  // The read builds the tree in input level order: its level names are the raw ones. They are
  // the project's attribute labels too, which the project file keeps, so that a project opened
  // from its file names its levels as the read did.
  doc.ReadState().KeepLevelNamesAsInputLevels();
  doc.ProjectSettings().attributeLabels = doc.ReadState().InputLevelNames();
  doc.AssignActiveIndex(0);
  items.MakeItemNamesUnique(true);
  items.ResetMaxDepth();
  doc.HierarchyEditing().RecordDepth(items.GetMaxDepth());

  HistoryDate first;
  HistoryDate last;
  items.GetFirstHistoryDate(first);
  items.GetLastHistoryDate(last);
  // The read* fields take the same values as the working calendar, so both start out equal after
  // each read.
  doc.Calendar().firstYear = doc.Calendar().readFirstYear = first.nYear;
  doc.Calendar().firstPeriod = doc.Calendar().readFirstPeriod = first.nPeriod;
  doc.Calendar().lastYear = doc.Calendar().readLastYear = last.nYear;
  doc.Calendar().lastPeriod = doc.Calendar().readLastPeriod = last.nPeriod;
  doc.Calendar().periodsPerYear = first.nPpy;

  doc.BeginProgressWithString(doc.GetMainItemCount(), platform::kIdsLoadingItems);
  // The first argument is the last history period as a running count: 2023/6 with 12 periods a
  // year is 2023 * 12 + 6 = 24282. The group series are built before the aggregation on the next
  // line.
  items.BuildGroupSeries(last.nYear * last.nPpy + last.nPeriod, kSeriesHistory);
  items.AggregateSeries(kSeriesHistory, false, true);
  // Both defaults depend on periodsPerYear, so they must follow the calendar assignments above.
  SetGraphDefaults(doc.Options(), doc.Calendar());
  SetParetoDefaults(doc.Options().Pareto, doc.Calendar().periodsPerYear);
  items.UpdateInactiveItems();
  doc.StepProgress(5);
  items.RefreshPathItemMap();
  if (doc.IsDebugMode()) ReportRedundantAttributeColumns(doc);
  doc.EndProgress();
  return built;
}

} // namespace vantrel
