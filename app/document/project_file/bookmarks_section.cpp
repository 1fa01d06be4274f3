/*
 * Converts the project's saved layouts between CBookmark records and Bookmark elements, in both
 * directions. Reading has to take the header first, because its Settings list fills
 * layout.settingsViews, and that set decides which exceptions, graphs and reports are looked for
 * afterwards. Settings tied to open views can be read only after the open views themselves. While
 * layouts are read, the project's settings record also serves as scratch space for custom-Y rows,
 * so ReadBookmarks saves those rows before the first layout and puts them back after the last.
 */
#include "app/document/project_file/bookmarks_section.h"

#include <array>
#include <utility>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/bookmark_views.h"
#include "app/document/project_file/exceptions_section.h"
#include "app/document/project_file/ext_type_section.h"
#include "app/document/project_file/graph_settings_section.h"
#include "app/document/project_file/report_sections.h"
#include "app/document/project_file/small_report_sections.h"
#include "app/document/project_file/string_lists.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

using platform::xml::FindChild;
using IntField = std::int32_t _inivalex::*;

// Pairs an attribute name with the option it stores, as a pointer to member, so that one table
// drives both WriteFields and ReadFields.
struct NamedField {
  const char* name;
  IntField field;
};

// The attributes go on the Bookmark element itself, not on its NumericOutput child. The names are
// part of the file format, so changing one makes existing files fall back to the project's current
// value. The array size must equal the number of rows: a smaller one does not compile, and a
// larger one leaves entries with a null name that the loops would still visit.
constexpr std::array<NamedField, 16> kNumericOutputFields = {{
    {"DataMode", &_inivalex::DataMode},
    {"RecordBreakUp", &_inivalex::RecordBreakUp},
    {"OutputDefaultUnits", &_inivalex::OutputDefaultUnits},
    {"OutputDefaultHier", &_inivalex::OutputDefaultHier},
    {"Headings", &_inivalex::Headings},
    {"Orientation", &_inivalex::Orientation},
    {"OutputUnforecastedItems", &_inivalex::OutputUnforecastedItems},
    {"ExcludeSingularItems", &_inivalex::ExcludeSingularItems},
    {"ExcludeGrpTotalsOut", &_inivalex::ExcludeGrpTotalsOut},
    {"UseXactionLayout", &_inivalex::UseXactionLayout},
    {"FieldDelimiter", &_inivalex::FieldDelimiter},
    {"RecordDelimiter", &_inivalex::RecordDelimiter},
    {"OutputDecimal", &_inivalex::OutputDecimal},
    {"UseQuotes", &_inivalex::UseQuotes},
    {"InclPlaceholder", &_inivalex::InclPlaceholder},
    {"OutputSingleFile", &_inivalex::OutputSingleFile},
}};

constexpr std::array<NamedField, 5> kOverrideViewFields = {{
    {"DispOverrideHistory", &_inivalex::DispOverrideHistory},
    {"DispOverrideYearOverYear", &_inivalex::DispOverrideYearOverYear},
    {"DispOverrideYOYColors", &_inivalex::DispOverrideYOYColors},
    {"ShowOverrideYearlyTotal", &_inivalex::ShowOverrideYearlyTotal},
    {"ShowOverrideQuarterlyTotal", &_inivalex::ShowOverrideQuarterlyTotal},
}};

constexpr std::array<NamedField, 5> kDiagnosticsFields = {{
    {"AdvDiagsPrecision", &_inivalex::AdvDiagsPrecision},
    {"AdvDiagsGraph", &_inivalex::AdvDiagsGraph},
    {"AdvDiagsDiff", &_inivalex::AdvDiagsDiff},
    {"AdvDiagsSDiff", &_inivalex::AdvDiagsSDiff},
    {"AdvDiagsShowLabels", &_inivalex::AdvDiagsShowLabels},
}};

// View kinds as stored in the Settings list of a layout, so a number must keep its meaning.
// Exception and graph kinds are mapped by ExceptionTypeOfViewKind and GraphViewKind.
constexpr int kKindForecastReport = 0;
constexpr int kKindTrackingGraph = 2;
constexpr int kKindOverrideView = 3;
constexpr int kKindOverrideReport = 4;
constexpr int kKindOutlierReport = 5;
constexpr int kKindTrackingReport = 6;
constexpr int kKindNumericOutput = 8;
constexpr int kKindItemReport = 9;
constexpr int kKindQueryReport = 10;
constexpr int kKindDiagnostics = 11;
constexpr int kKindFvaReport = 21;
constexpr int kKindProductMapping = 23;
constexpr int kKindErpOutput = 27;
// A row kind, not a view kind: it is compared with ExtType::kind and has nothing to do with
// kKindOutlierReport, which is also 5.
constexpr int kBlankRowKind = 5;

template <std::size_t N>
void WriteFields(pugi::xml_node element, const std::array<NamedField, N>& fields, const _inivalex& options) {
  for (const NamedField& f : fields) AddAttrInt(element, f.name, options.*f.field);
}

// Each attribute of the list, defaulting to the project's current option of the same name.
template <std::size_t N>
void ReadFields(pugi::xml_node element, const std::array<NamedField, N>& fields, const _inivalex& current,
                _inivalex& out) {
  for (const NamedField& f : fields) GetAttrLong(element, f.name, current.*f.field, out.*f.field);
}

std::string ExceptionsElementName(int type) { return "Exceptions_" + std::to_string(type); }

// Hierarchy and Units depend on ProjState, and the active item on UseSelItem. ReadHeader tests the
// same two values, so writer and reader have to change together.
void WriteHeader(pugi::xml_node element, const CBookmark& layout) {
  AddAttr(element, "Name", layout.name);
  AddAttr(element, "Description", layout.description);
  AddAttrInt(element, "ProjState", layout.ProjState);
  if (layout.ProjState != 0) {
    AddAttr(element, "Hierarchy", layout.Hierarchy);
    AddAttr(element, "Units", layout.Units);
  }
  AddAttrInt(element, "Decimals", layout.Decimals);
  AddAttrInt(element, "PercentPrecision", layout.PercentPrecision);
  AddAttrInt(element, "ShowThousands", layout.ShowThousands);
  AddAttrInt(element, "MainFrmWidth", layout.MainFrmWidth);
  AddAttrInt(element, "MainFrmHeight", layout.MainFrmHeight);
  AddAttrInt(element, "NavigatorWidth", layout.NavigatorWidth);
  AddAttrInt(element, "HotListHeight", layout.HotListHeight);
  AddAttrInt(element, "BookmarkId", layout.BookmarkId);
  AddAttrInt(element, "UseHotList", layout.UseHotList);
  AddAttrInt(element, "UseNavLayout", layout.UseNavLayout);
  AddAttrInt(element, "UseSelItem", layout.UseSelItem);
  if (layout.UseSelItem != 0) WriteStringList(element, "ActiveItem", layout.activeItem);
  pugi::xml_node settings = element.append_child("Settings");
  // With kinds 0 and 7 kept, Settings gets two View children holding 0 and 7. Without this list
  // the reader would skip the view settings written later.
  for (const int kind : layout.settingsViews)
    settings.append_child("View").text().set(FormatIntValue(kind).c_str());
}

void WriteViewSettings(const CScriptDoc& document, pugi::xml_node element, const CBookmark& layout) {
  const auto keeps = [&](int kind) { return layout.settingsViews.contains(kind); };
  const _inivalex& options = layout.options;
  for (const int kind : layout.settingsViews) {
    const int type = ExceptionTypeOfViewKind(kind);
    if (type < 0) continue;
    // The layout is const and may hold no record for a kept type. Such a type is written with
    // default options, so its element still exists.
    const auto found = layout.exceptions.find(type);
    WriteExceptionsSection(element, ExceptionsElementName(type).c_str(),
                           found != layout.exceptions.end() ? found->second : ExceptionsReportOptions{},
                           layout.customYRows);
  }
  for (int graph = 0; graph < kGraphWindowCount; ++graph) {
    if (!keeps(GraphViewKind(graph))) continue;
    const BookmarkGraph& record = layout.graphs[static_cast<std::size_t>(graph)];
    pugi::xml_node graphElement = element.append_child(GraphElementName(graph).c_str());
    WriteGraphSettings(graphElement, record.options, record.components);
    WriteGraphItems(graphElement, record.items);
  }
  if (keeps(kKindForecastReport))
    WriteReportSectionAttributes(element.append_child("Report"), options.ReportSettings);
  if (keeps(kKindItemReport)) {
    pugi::xml_node itemReport = element.append_child("ItemReport");
    WriteReportSectionAttributes(itemReport, options.ItemReportSettings);
    WriteOutputColumns(itemReport, options.ItemReportColumns);
    AddAttrInt(element, "ItemReportUnforecastedItems", options.ItemReportUnforecastedItems);
  }
  if (keeps(kKindNumericOutput)) {
    pugi::xml_node numericOutput = element.append_child("NumericOutput");
    WriteReportSectionAttributes(numericOutput, options.NumericOutputSettings);
    WriteOutputColumns(numericOutput, options.NumericOutputColumns);
    WriteFields(element, kNumericOutputFields, options);
    AddAttr(element, "ForecastPrefix", options.ForecastPrefix);
  }
  if (keeps(kKindOutlierReport)) WriteOutlierReportSection(element, options);
  if (keeps(kKindOverrideView)) {
    pugi::xml_node rows = element.append_child("ExtTypes");
    for (const ExtType& row : layout.overrideRows.rows)
      WriteExtType(document, rows, row, ExtTypeForm::DisplayOnly);
    WriteFields(element, kOverrideViewFields, options);
  }
  if (keeps(kKindOverrideReport)) WriteOverrideReportSection(element, options.OverrideReportFilter);
  // Both tracking views share one set of lead times, so either kind is enough, and they are
  // written once even when both are kept.
  if (keeps(kKindTrackingGraph) || keeps(kKindTrackingReport))
    WriteTrackingLeadTimes(element, options.TrackingLeadTimes);
  if (keeps(kKindQueryReport)) {
    AddAttr(element, "QueryReportName", options.QueryReportName);
    AddAttr(element, "QueryReportSQL", options.QueryReportSQL);
  }
  if (keeps(kKindDiagnostics)) WriteFields(element, kDiagnosticsFields, options);
  if (keeps(kKindFvaReport)) WriteFVASet(element, layout.FVASettings);
  // From here the test is on the open views, not on settingsViews: these two records are saved for
  // a layout that has the view open, even if Settings does not name the kind.
  if (layout.openViews.contains(kKindProductMapping)) WriteProdMapSet(element, layout.ProductMappingSettings);
  if (layout.openViews.contains(kKindErpOutput)) WriteEpicorSection(element, layout.EpicorSettings);
}

// Fallbacks for missing attributes differ: number formats come from the project's current options,
// window sizes become -1, and the Use flags become 1. The active item is therefore also looked for
// when UseSelItem itself is missing.
void ReadHeader(const CScriptDoc& document, pugi::xml_node element, CBookmark& layout) {
  GetAttrString(element, "Name", {}, layout.name);
  GetAttrString(element, "Description", {}, layout.description);
  GetAttrInt(element, "ProjState", 0, layout.ProjState);
  if (layout.ProjState != 0) {
    GetAttrString(element, "Hierarchy", {}, layout.Hierarchy);
    GetAttrString(element, "Units", {}, layout.Units);
  }
  GetAttrInt(element, "Decimals", document.Options().Decimals, layout.Decimals);
  GetAttrInt(element, "PercentPrecision", document.Options().PercentPrecision, layout.PercentPrecision);
  GetAttrInt(element, "ShowThousands", document.Options().ShowThousands, layout.ShowThousands);
  GetAttrInt(element, "MainFrmWidth", -1, layout.MainFrmWidth);
  GetAttrInt(element, "MainFrmHeight", -1, layout.MainFrmHeight);
  GetAttrInt(element, "NavigatorWidth", -1, layout.NavigatorWidth);
  GetAttrInt(element, "HotListHeight", -1, layout.HotListHeight);
  GetAttrInt(element, "BookmarkId", 0, layout.BookmarkId);
  GetAttrInt(element, "UseHotList", 1, layout.UseHotList);
  GetAttrInt(element, "UseNavLayout", 1, layout.UseNavLayout);
  GetAttrInt(element, "UseSelItem", 1, layout.UseSelItem);
  if (layout.UseSelItem != 0) ReadStringList(element, "ActiveItem", layout.activeItem);
  for (pugi::xml_node view : FindChild(element, "Settings").children()) {
    if (platform::xml::NamesEqual(view.name(), "View"))
      layout.settingsViews.insert(ParseIntValue(view.text().get()));
  }
}

// Components whose name the project's own graph no longer has are dropped.
void PruneComponents(GraphComponentMap& components, const GraphComponentMap& project) {
  // Matching goes by the style's name and not by the map key, so a component survives under a
  // different key as long as the name exists. If the project's graph has no components, all of the
  // layout's are removed.
  std::erase_if(components, [&](const auto& entry) {
    for (const auto& [key, style] : project)
      if (style.Name == entry.second.Name) return false;
    return true;
  });
}

// The graph number indexes both the layout's records and the project's component maps, so it must
// be 0 to kGraphWindowCount - 1. Pruning comes last because it needs the components that
// ReadGraphSettings has just filled in.
void ReadGraph(const CScriptDoc& document, pugi::xml_node element, int graph, CBookmark& layout) {
  BookmarkGraph& record = layout.graphs[static_cast<std::size_t>(graph)];
  ReadGraphSettings(element, record.options, record.components);
  ReadGraphItems(element, record.items);
  PruneComponents(record.components, document.Views().GraphComponents()[static_cast<std::size_t>(graph)]);
}

void ReadGraphs(const CScriptDoc& document, pugi::xml_node element, CBookmark& layout) {
  // Older files kept one graph's settings on the Bookmark element itself.
  if (FindChild(element, "GraphComps")) {
    // Such a layout gives only graph 0, whatever its Settings list says; the other graph records
    // stay as constructed.
    ReadGraph(document, element, 0, layout);
    return;
  }
  for (int graph = 0; graph < kGraphWindowCount; ++graph) {
    if (layout.settingsViews.contains(GraphViewKind(graph)))
      ReadGraph(document, FindChild(element, GraphElementName(graph)), graph, layout);
  }
}

// The exceptions reader collects its rows in the project's custom-Y list; the caller
// restores that list after all layouts are read.
void ReadExceptions(CScriptDoc& document, pugi::xml_node element, CBookmark& layout,
                    ProjectSettingsRecord& settings) {
  // Collected first so that a layout without exception views returns before the project's custom-Y
  // rows are cleared. Kinds 2, 7 and 19, for example, give the types 0 and 7, since kind 2 is not
  // an exception view.
  std::vector<int> types;
  for (const int kind : layout.settingsViews)
    if (const int type = ExceptionTypeOfViewKind(kind); type >= 0) types.push_back(type);
  if (types.empty()) return;
  // Emptied for each layout, otherwise rows collected for the previous one would also end up here.
  settings.customYRows.rows.clear();
  const ExceptionsReportOptions& application =
      document.Settings() ? document.Settings()->Options.Exceptions : document.Options().Exceptions;
  // A single Exceptions element serves every kept type, so each type gets its own record read from
  // it. The collected rows are taken over only when type 7 is among them.
  const pugi::xml_node legacy = FindChild(element, "Exceptions");
  for (const int type : types) {
    if (legacy) {
      ReadExceptionsSection(legacy, application, settings, layout.exceptions[type]);
      if (type == 7) layout.customYRows = settings.customYRows;
    } else if (const pugi::xml_node child = FindChild(element, ExceptionsElementName(type))) {
      // With one element per type, the collected rows are copied after each element read. A type
      // whose element is missing gets no entry in layout.exceptions.
      ReadExceptionsSection(child, application, settings, layout.exceptions[type]);
      layout.customYRows = settings.customYRows;
    }
  }
  // The rows come from the layout, but their display properties are replaced by those the project
  // stores for the same row. Unnamed rows and rows of kind 0 stay as read.
  for (ExtType& row : layout.customYRows.rows) {
    if (row.name.empty() || row.kind == 0) continue;
    if (const ExtType* stored = settings.GetRowSettings(row)) row.CopyDisplayProps(*stored);
  }
}

void ReadOverrideRows(CScriptDoc& document, pugi::xml_node element, CBookmark& layout,
                      const ProjectSettingsRecord& settings) {
  const FileSeparators separators{settings.currentDecimalSep, settings.currentListSep};
  for (pugi::xml_node child : FindChild(element, "ExtTypes").children()) {
    if (!platform::xml::NamesEqual(child.name(), "ExtType")) continue;
    ExtType row = MakeRowType(0);
    ReadExtType(document, child, row, -1, separators);
    // The layout keeps its own version of the row; the project is only asked whether it has
    // settings for it. A dropped row is reported in debug mode alone, and rows of kBlankRowKind
    // are dropped without a message.
    if (settings.GetRowSettings(row) != nullptr) {
      layout.overrideRows.rows.push_back(std::move(row));
    } else if (document.IsDebugMode() && row.kind != kBlankRowKind) {
      document.AddMessage(FormatTextArguments(platform::GetResourceString(platform::kIdsLayoutRowMissing),
                                              {row.name, layout.name}));
    }
  }
}

// The guards match those in WriteViewSettings, so a new view kind needs its block in both. The
// project's current options serve as defaults for most values, while the results go into the
// layout's own options.
void ReadViewSettings(CScriptDoc& document, pugi::xml_node element, CBookmark& layout,
                      const ProjectSettingsRecord& settings) {
  const auto keeps = [&](int kind) { return layout.settingsViews.contains(kind); };
  const _inivalex& current = document.Options();
  _inivalex& options = layout.options;
  // A report element the layout does not have leaves the empty layout's record.
  const auto readReport = [&](const char* name, const ReportOptions& defaults, ReportOptions& out) {
    if (const pugi::xml_node report = FindChild(element, name))
      ReadReportSectionAttributes(report, defaults, out);
  };
  const auto readColumns = [&](const char* name, const OutputColumnOptions& defaults,
                               OutputColumnOptions& out) {
    if (const pugi::xml_node report = FindChild(element, name)) ReadOutputColumns(report, defaults, out);
  };
  if (keeps(kKindForecastReport)) readReport("Report", current.ReportSettings, options.ReportSettings);
  if (keeps(kKindItemReport)) {
    readReport("ItemReport", current.ItemReportSettings, options.ItemReportSettings);
    readColumns("ItemReport", current.ItemReportColumns, options.ItemReportColumns);
    GetAttrLong(element, "ItemReportUnforecastedItems", current.ItemReportUnforecastedItems,
                options.ItemReportUnforecastedItems);
  }
  if (keeps(kKindNumericOutput)) {
    readReport("NumericOutput", current.NumericOutputSettings, options.NumericOutputSettings);
    readColumns("NumericOutput", current.NumericOutputColumns, options.NumericOutputColumns);
    ReadFields(element, kNumericOutputFields, current, options);
    GetAttrString(element, "ForecastPrefix", current.ForecastPrefix, options.ForecastPrefix);
  }
  if (keeps(kKindOutlierReport) && FindChild(element, "OutlierReport"))
    ReadOutlierReportSection(element, options);
  if (keeps(kKindOverrideView)) {
    ReadOverrideRows(document, element, layout, settings);
    ReadFields(element, kOverrideViewFields, current, options);
  }
  if (keeps(kKindOverrideReport)) ReadOverrideReportSection(element, options.OverrideReportFilter);
  if (keeps(kKindTrackingGraph) || keeps(kKindTrackingReport))
    ReadTrackingLeadTimes(element, options.TrackingLeadTimes);
  if (keeps(kKindQueryReport)) {
    // Unlike the numeric options, these fall back to empty text and not to the project's query, so
    // a layout without them does not pick up whatever query the project has now.
    GetAttrString(element, "QueryReportName", {}, options.QueryReportName);
    GetAttrString(element, "QueryReportSQL", {}, options.QueryReportSQL);
  }
  if (keeps(kKindDiagnostics)) ReadFields(element, kDiagnosticsFields, current, options);
}

// The order matters. ReadHeader fills settingsViews, which the later readers test, and the name,
// which ReadOverrideRows puts in its message. ReadLayoutOpenViews fills openViews, which the
// product mapping and ERP reads test. Moved below its users, either call would make them skip
// their sections silently.
CBookmark ReadLayout(CScriptDoc& document, pugi::xml_node element, ProjectSettingsRecord& settings) {
  CBookmark layout;
  ReadHeader(document, element, layout);
  ReadGraphs(document, element, layout);
  ReadExceptions(document, element, layout, settings);
  ReadViewSettings(document, element, layout, settings);
  ReadLayoutViewRegistry(document, element, layout);
  ReadLayoutOpenViews(element, layout);
  if (layout.settingsViews.contains(kKindFvaReport)) ReadFVASet(element, layout.FVASettings);
  if (layout.openViews.contains(kKindProductMapping)) ReadProdMapSet(element, layout.ProductMappingSettings);
  if (layout.openViews.contains(kKindErpOutput)) ReadEpicorSection(element, layout.EpicorSettings);
  return layout;
}

} // namespace

// Type 0 is a real result (kind 7), so callers have to compare with zero and not test for true.
// The numbers follow no formula: 19 gives 7, but 20 gives 5.
int ExceptionTypeOfViewKind(int kind) {
  switch (kind) {
    case 7:
      return 0;
    case 17:
      return 4;
    case 18:
      return 3;
    case 19:
      return 7;
    case 20:
      return 5;
    case 22:
      return 9;
    default:
      return -1;
  }
}

// The list order is the graph window order, so 0 gives kind 1 and 4 gives kind 16. For other
// indexes at() throws std::out_of_range, also for negative ones, which the cast turns into very
// large values.
int GraphViewKind(int graph) {
  static constexpr std::array<int, kGraphWindowCount> kKinds = {1, 13, 14, 15, 16};
  return kKinds.at(static_cast<std::size_t>(graph));
}

void WriteBookmarks(const CScriptDoc& document, pugi::xml_node project, const BookmarkMap& layouts) {
  pugi::xml_node list = project.append_child("Bookmarks");
  if (document.GetProjectState() >= kStateForecastMade && document.MatchesActiveBookmark() &&
      !document.Views().ActiveBookmark().empty()) {
    AddAttr(list, "active", document.Views().ActiveBookmark());
  }
  // The map key is not written. The reader takes the key from the Name attribute, so key and
  // layout.name must be equal for a layout to come back under the same key.
  for (const auto& [name, layout] : layouts) {
    pugi::xml_node element = list.append_child("Bookmark");
    WriteHeader(element, layout);
    WriteViewSettings(document, element, layout);
    WriteLayoutOpenViews(element, layout);
    WriteLayoutViewRegistry(document, element, layout);
  }
}

void ReadBookmarks(CScriptDoc& document, pugi::xml_node project, BookmarkMap& layouts,
                   std::string& activeName, ProjectSettingsRecord& settings) {
  const pugi::xml_node list = FindChild(project, "Bookmarks");
  activeName.clear();
  GetAttrString(list, "active", {}, activeName);
  layouts.clear();
  // A full copy, since ReadExceptions clears and refills the list for each layout that keeps
  // exception views.
  const RowList projectRows = settings.customYRows;
  for (pugi::xml_node element : list.children()) {
    if (!platform::xml::NamesEqual(element.name(), "Bookmark")) continue;
    CBookmark layout = ReadLayout(document, element, settings);
    // The key needs its own copy because the layout, name included, is moved into the map. When
    // two elements carry the same name, the later one replaces the earlier.
    std::string name = layout.name;
    layouts.insert_or_assign(std::move(name), std::move(layout));
  }
  settings.customYRows = projectRows;
}

} // namespace vantrel::project_file
