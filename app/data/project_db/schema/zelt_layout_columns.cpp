// The input layouts (the columns the input readers expect of a table of each kind of data)
// and the numeric-output layout, which follows the document's output design.
#include <initializer_list>
#include <map>

#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db_document.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::data {

namespace {

// These codes go unchanged into SqlColumnDef::sqlType, so a layout entry and a column made through
// MakeZeltColumn speak of types in the same numbers.
constexpr int I = 4;  // INTEGER
constexpr int D = 8;  // DOUBLE
constexpr int C = 1;  // CHAR
constexpr int V = 12; // VARCHAR(240)
constexpr int T = 9;  // date-time

// The columns after the level columns; indexed ones marked.
struct LayoutColumn {
  // Points at a string literal; the text is copied into a std::string only when MakeZeltColumn is
  // called for the column.
  const char* name;
  int type;
  // Ends up as the column's isKey flag. Entries that leave it out, such as {"Hist_Value", D}, are
  // plain columns.
  bool indexed = false;
};
using Layout = std::initializer_list<LayoutColumn>;

// A Layout only refers to its elements and does not own them. At namespace scope the elements live
// as long as the list, which is what lets InputLayouts keep pointers; a list built inside a
// function would leave such a pointer dangling. The order of the entries is the order of the
// columns.
const Layout kInputLayout = {{"Description", V}, {"Hist_Year", I, true}, {"Hist_Period", I, true}, {"Ppy", I},
                             {"Ppc", I},         {"Hist_Value", D}};
const Layout kConversionsLayout = {{"Description", V}, {"ConvFactor", D}};
const Layout kFiltersLayout = {{"Description", V}, {"TextValue", C}};
const Layout kDefinitionsLayout = {{"Description", V}, {"NumValue", D}};
const Layout kArchivedForecastLayout = {{"Origin_Year", I, true},
                                        {"Origin_Period", I, true},
                                        {"FC_Year", I, true},
                                        {"FC_Period", I, true},
                                        {"FC_Value", D}};
const Layout kSeriesLayout = {
    {"Description", V}, {"Hist_Year", I, true}, {"Hist_Period", I, true}, {"Hist_Value", D}};
const Layout kExplVarsLayout = {
    {"Variable", V}, {"Hist_Year", I, true}, {"Hist_Period", I, true}, {"Hist_Value", D}};
const Layout kTSConversionsLayout = {
    {"Units", V}, {"VTYear", I, true}, {"VTPeriod", I, true}, {"VTValue", D}};
const Layout kItemCommentsLayout = {{"Last_Updated", T}, {"Last_User", C}, {"Item_Comment", V}};

// Leads from a table id to its layout. Some ids share one: kViewInput and kViewHelpers use
// kInputLayout, kViewExtDataOdbc and kViewSupersessionOdbc use kSeriesLayout, so a column changed
// there changes for both. The map is built at the first call and kept.
const std::map<int, const Layout*>& InputLayouts() {
  static const std::map<int, const Layout*> layouts = {
      {zelt::kViewInput, &kInputLayout},
      {zelt::kViewHelpers, &kInputLayout},
      {zelt::kViewInputConversions, &kConversionsLayout},
      {zelt::kViewInputFilters, &kFiltersLayout},
      {zelt::kViewInputDefinitions, &kDefinitionsLayout},
      {zelt::kArchivedForecastLayout, &kArchivedForecastLayout},
      {zelt::kViewExtDataOdbc, &kSeriesLayout},
      {zelt::kViewExplVarsOdbc, &kExplVarsLayout},
      {zelt::kViewTSConversionsOdbc, &kTSConversionsLayout},
      {zelt::kViewSupersessionOdbc, &kSeriesLayout},
      {zelt::kViewItemComments, &kItemCommentsLayout},
  };
  return layouts;
}

// Adds to a plain column what only the numeric output has: the design's width as its length and a
// caption in secondText, which GetColumnCaption prefers to the name.
SqlColumnDef OutputColumn(std::string name, int type, bool indexed, int width, std::string label) {
  SqlColumnDef column = MakeZeltColumn(std::move(name), type, indexed, false, {});
  column.length = width;
  column.secondText = std::move(label);
  return column;
}

// One optional output column: present when its width is not negative.
struct OptionalColumn {
  // A pointer to member, so that each table row names the design field holding its width and
  // AppendOptional can treat all rows alike.
  int NumericOutputDesign::*width;
  const char* name;
  int type;
  int labelId;
};

// The order here is the order in the output. These columns stand before the year and period, those
// of kValueColumns after them.
constexpr OptionalColumn kItemFacts[] = {
    {&NumericOutputDesign::descriptionWidth, "Description", V, platform::kIdsWordDescription},
    {&NumericOutputDesign::unitsWidth, "UnitsDesc", C, platform::kIdsWordUnits},
    {&NumericOutputDesign::paretoListWidth, "ParetoList", C, platform::kIdsWordPareto},
    {&NumericOutputDesign::paretoPercentageWidth, "ParetoPercentage", D, platform::kIdsWordPercentOfTotal},
    {&NumericOutputDesign::paretoRankWidth, "ParetoRank", I, platform::kIdsWordRank},
    {&NumericOutputDesign::paretoPercentileWidth, "ParetoPercentile", D, platform::kIdsWordCumulativePercent},
};

// The history-plus-point-forecast column is Hist_FC_Value, so that a design with both it and
// the history column does not name one column twice.
constexpr OptionalColumn kValueColumns[] = {
    {&NumericOutputDesign::histPlusForecastWidth, "Hist_FC_Value", D, platform::kIdsWordHistPlusForecast},
    {&NumericOutputDesign::historyWidth, "Hist_Value", D, platform::kIdsWordHistory},
    {&NumericOutputDesign::forecastHistoryWidth, "Forecast_Hist_Value", D, platform::kIdsRowForecastHistory},
    {&NumericOutputDesign::fittedWidth, "Fitted_Value", D, platform::kIdsWordFittedValues},
    {&NumericOutputDesign::forecastWidth, "FC_Value", D, platform::kIdsRowFinalForecast},
    {&NumericOutputDesign::statForecastWidth, "FC_Stat", D, platform::kIdsWordStatForecast},
    {&NumericOutputDesign::baseForecastWidth, "FC_Base", D, platform::kIdsWordBaseForecast},
    {&NumericOutputDesign::lowerLimitWidth, "FC_Lower", D, platform::kIdsRowLower},
    {&NumericOutputDesign::upperLimitWidth, "FC_Upper", D, platform::kIdsRowUpper},
    {&NumericOutputDesign::safetyWidth, "FC_CumConfLimit", D, platform::kIdsWordSafety},
    {&NumericOutputDesign::seasonalIndicesWidth, "FC_Indices", D, platform::kIdsWordSeasonalIndices},
};

void AppendOptional(const NumericOutputDesign& design, const OptionalColumn& optional,
                    std::vector<SqlColumnDef>& columns) {
  const int width = design.*(optional.width);
  // Zero still counts as present: a width of 0 adds a column of length 0, a width of -1 adds none.
  if (width < 0) return;
  columns.push_back(OutputColumn(optional.name, optional.type, false, width,
                                 platform::GetResourceString(optional.labelId)));
}

constexpr int kNumericOutputReport = 8;

// Appends to the columns without clearing them, in a fixed order: levels, chosen attributes, item
// facts, year and period, date label, values, chosen row types.
void GetNumericOutputColumns(const ZeltDbDocument& document, int levelCount,
                             std::vector<SqlColumnDef>& columns) {
  const NumericOutputDesign design = document.Schema().GetNumericOutputDesign();
  const std::vector<std::string> labels = document.Schema().LevelLabels();
  for (int level = 0; level < levelCount; ++level) {
    const auto index = static_cast<std::size_t>(level);
    // With fewer labels than levels the rest get an empty label, so their caption falls back to
    // the column name. With 3 levels and 2 labels, level 2 is captioned by its ItemIdColumnName.
    columns.push_back(OutputColumn(ItemIdColumnName(level), C, true, design.itemWidth,
                                   index < labels.size() ? labels[index] : std::string()));
  }
  const std::set<std::string> chosenAttributes = document.Schema().ChosenOutputAttributes();
  if (!chosenAttributes.empty()) {
    int count = 0;
    // The project's attribute list sets the order, and a chosen name missing from it gets no
    // column.
    for (const std::string& attribute : document.Project().AttributeNames()) {
      if (chosenAttributes.count(attribute) == 0) continue;
      // The number counts chosen attributes, not positions in the project: of A, B and C with A
      // and C chosen, A becomes Filter0 and C Filter1. Choosing B as well moves C to Filter2; only
      // the caption tells which attribute a column holds.
      columns.push_back(
          OutputColumn("Filter" + std::to_string(count++), C, true, design.itemWidth, attribute));
    }
  }
  for (const OptionalColumn& optional : kItemFacts) AppendOptional(design, optional, columns);
  // A negative date width still carries a width, shifted by one so that 0 can be expressed too: -1
  // gives 0 and -11 gives 10. Unlike the optional columns, year and period are therefore present
  // whatever the sign.
  const int periodWidth = design.dateWidth >= 0 ? design.dateWidth : -design.dateWidth - 1;
  columns.push_back(
      OutputColumn("FC_Year", I, true, periodWidth, platform::GetResourceString(platform::kIdsWordYear)));
  columns.push_back(
      OutputColumn("FC_Period", I, true, periodWidth, platform::GetResourceString(platform::kIdsPeriodWord)));
  if (design.dateLabel) {
    columns.push_back(OutputColumn("Date_Label", C, true, periodWidth,
                                   platform::GetResourceString(platform::kIdsWordDate)));
  }
  for (const OptionalColumn& optional : kValueColumns) AppendOptional(design, optional, columns);
  const std::set<std::string> chosenRows = document.Schema().ChosenOutputRowTypes();
  if (!chosenRows.empty()) {
    int count = 0;
    for (const std::string& row :
         document.Schema().RowTypeNamesOfCategory(kNumericOutputReport, platform::kIdsRowCategoryAllRows)) {
      if (chosenRows.count(row) == 0) continue;
      // Numbered like the filters, by position among the chosen rows, with the row's own name as
      // caption.
      columns.push_back(OutputColumn("ExtRow" + std::to_string(count++), D, false, design.rowTypeWidth, row));
    }
  }
}

} // namespace

// Leaves length and secondText as SqlColumnDef sets them; OutputColumn fills them in afterwards.
SqlColumnDef MakeZeltColumn(std::string name, int sqlType, bool indexed, bool primaryKey,
                            std::string referencedTable) {
  SqlColumnDef column;
  column.name = std::move(name);
  column.sqlType = sqlType;
  column.isKey = indexed;
  column.isPrimaryKey = primaryKey;
  column.referencedTable = std::move(referencedTable);
  return column;
}

// The result refers into the column passed, so it must not outlive that column.
const std::string& GetColumnCaption(const SqlColumnDef& column) {
  return column.secondText.empty() ? column.name : column.secondText;
}

// Appends the layout's columns, and returns false only for an id that has no layout.
bool GetLayoutColumns(const ZeltDbDocument* document, int tableId, int levelCount,
                      std::vector<SqlColumnDef>& columns) {
  if (tableId == zelt::kNumericOutput) {
    // The output design comes from the document; without one the id still counts as known, but no
    // column is added.
    if (document != nullptr) GetNumericOutputColumns(*document, levelCount, columns);
    return true;
  }
  const auto found = InputLayouts().find(tableId);
  if (found == InputLayouts().end()) return false;
  for (int level = 0; level < levelCount; ++level) {
    columns.push_back(MakeZeltColumn(ItemIdColumnName(level), C, true, false, {}));
  }
  for (const LayoutColumn& column : *found->second) {
    columns.push_back(MakeZeltColumn(column.name, column.type, column.indexed, false, {}));
  }
  return true;
}

void GetZeltTableColumns(const ZeltDbDocument* document, DbmsKind kind, int tableId, int levelCount,
                         std::vector<SqlColumnDef>& columns) {
  // The layout functions only append, so columns left from an earlier call would otherwise stay in
  // front.
  columns.clear();
  if (!GetStoredTableColumns(kind, tableId, levelCount, columns)) {
    // Reached only for ids that GetStoredTableColumns does not take. An id without a layout adds
    // nothing here, and the caller is not told.
    GetLayoutColumns(document, tableId, levelCount, columns);
  }
}

} // namespace vantrel::data
