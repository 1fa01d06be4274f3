// The columns of the stored tables of a project database.
//
// Free texts (script lines, formulas, comments, modifiers, model texts, the password
// digest) are unbounded TEXT so that nothing a planner types is cut; older databases that
// hold them as CHAR or VARCHAR stay valid, since verification compares column names only.
#include <initializer_list>
#include <map>

#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

namespace {

// Holds, as constant lists, the columns of each stored table that StoredSpecs knows, and turns one
// list into SQL column definitions on request. GetStoredTableColumns looks the table id up in the
// map from StoredSpecs, walks the ColumnSpec entries in order and has MakeZeltColumn build a
// definition from each. An entry named by a level placeholder becomes one column per hierarchy
// level, so the lists stay the same for projects of different depth. A table takes part only when
// it has both a list and a map entry, and some tables share one list. Nothing here is changed
// after it is built.
constexpr int I = 4;     // INTEGER
constexpr int D = 8;     // DOUBLE
constexpr int C = 1;     // CHAR of the maximum attribute length
constexpr int V = 12;    // VARCHAR(240)
constexpr int T = 9;     // date-time
constexpr int X = 10001; // TEXT

// The flags are separate bits that combine with | and are tested one at a time: kIdx | kKey is 3
// and kIdx | kNull is 5. A further flag needs an unused bit, so the next value would be 8.
constexpr unsigned kIdx = 1;  // belongs to the table's index
constexpr unsigned kKey = 2;  // (part of) the primary key
// Only the Abs_Period columns of the history, forecast and internal forecast lists carry this
// flag. Being part of a key does not imply it: a key column without kNull leaves
// GetStoredTableColumns with notNull false.
constexpr unsigned kNull = 4; // explicit NOT NULL

// "ItemId%d" and "BaseColId%d" stand for one column per hierarchy level.
struct ColumnSpec {
  // The name is what verification compares with an existing database, so renaming an entry affects
  // databases already written, while changing its type does not make them invalid.
  const char* name;
  // One of the codes above. It is handed to MakeZeltColumn as it stands, whatever the database
  // kind.
  int type;
  unsigned flags = 0;
  // Zero means that the column refers to no table, so a table whose id is 0 could not be named
  // here. The name is looked up from the id only when the columns are requested.
  int references = 0; // table id of the referenced table
  // A length of the column's own, copied to SqlColumnDef::length; 0 when the entry sets none.
  // Being the last member, it can be given only after flags and references, even when both are 0.
  int width = 0;
};

using Spec = std::initializer_list<ColumnSpec>;

// The placeholder is matched as a whole and then loses its last two characters; it is not used as
// a format string. A new placeholder must therefore end in a two-character marker and be added to
// the test in GetStoredTableColumns.
constexpr const char* kLevels = "ItemId%d";
constexpr const char* kBaseLevels = "BaseColId%d";

// The number of columns follows the depth of the hierarchy: with four levels the table has
// HierarchyId and BaseColId0 to BaseColId3, five columns in all.
const Spec kHierarchySpec = {{"HierarchyId", I, kIdx | kKey}, {kBaseLevels, I, kIdx}};
const Spec kUnitsSpec = {{"UnitsId", I, kIdx | kKey}, {"Description", V}};
const Spec kFiltersSpec = {{"FilterId", I, kIdx | kKey}, {"Description", V}};
const Spec kProjectsSpec = {
    {"ProjectId", I, kIdx | kKey}, {"ProjectDocId", I}, {"Consolidated", I}, {"Project_Title", V}};
// A script is stored one line per row. LineNum is what keeps the order of the lines, since rows of
// a table have no order of their own.
const Spec kProjScriptSpec = {
    {"ProjectId", I, kIdx, zelt::kProjects}, {"LineNum", I, kIdx}, {"ScriptLine", X}};
// Many other lists refer to this table through ExportId. Its own three references carry no kIdx,
// unlike the reference columns of the other lists, so they stay out of the table's index.
const Spec kExportSpec = {{"ExportId", I, kIdx | kKey},
                          {"ExportComment", V},
                          {"HierarchyId", I, 0, zelt::kHierarchy},
                          {"UnitsId", I, 0, zelt::kUnits},
                          {"ProjectId", I, 0, zelt::kProjects},
                          {"Abs_Period_Orig", I},
                          {"Last_Updated", T},
                          {"Last_User", C}};
const Spec kSettingsSpec = {{"ExportId", I, kIdx, zelt::kExport},
                            {"ForecastHorizon", I},
                            {"UpperPercentile", D},
                            {"LowerPercentile", D},
                            {"InclFileGrp", I},
                            {"SkipDeadSKUs", I},
                            {"OverrideNumRows", I},
                            {"OverrideMode", I},
                            {"ProjectPassword", X}};
// Override_Row alone is the key; ExportId is only indexed. A row number can thus stand once in the
// table, not once per export. The attribute list below treats Attr_Col in the same way.
const Spec kRowLabelsSpec = {{"ExportId", I, kIdx, zelt::kExport},
                             {"Override_Row", I, kIdx | kKey},
                             {"Custom_Label", I},
                             {"Description", V}};
const Spec kAttributesSpec = {
    {"ExportId", I, kIdx, zelt::kExport}, {"Attr_Col", I, kIdx | kKey}, {"Attr_Label", C}};
// ItemId is the numeric key that other tables refer to, while the placeholder yields the CHAR
// columns ItemId0, ItemId1 and so on. With three levels the twelve entries become fourteen
// columns, the level columns standing between ExportId and Description.
const Spec kItemsSpec = {{"ItemId", I, kIdx | kKey},
                         {"ExportId", I, kIdx, zelt::kExport},
                         {kLevels, C, kIdx},
                         {"Description", V},
                         {"StartYear", I},
                         {"StartPeriod", I},
                         {"Ppy", I},
                         {"Ppc", I},
                         {"ItemType", I},
                         {"Active", C},
                         {"ExtType", I},
                         {"ExtTypeId", I}};
// ZELT_Hotlist and ZELT_Items_Temp.
const Spec kItemProjectSpec = {{"ItemId", I, kIdx, zelt::kItems}, {"ProjectId", I, kIdx, zelt::kProjects}};
// These overrides belong to an item and a project. The next list differs in its second column, a
// roadmap step instead of a project, and has Override_Status as well, so the two cannot share one
// list.
const Spec kIPOverridesSpec = {{"ItemId", I, kIdx, zelt::kItems},
                               {"ProjectId", I, kIdx, zelt::kProjects},
                               {"Abs_Period", I, kIdx},
                               {"Override_Row", I, kIdx},
                               {"Override_Base", D},
                               {"Override_Value", D},
                               {"Override_Formula", X},
                               {"Override_Comment", X},
                               {"Override_Created", T},
                               {"Override_User", C}};
const Spec kOverridesSpec = {{"ItemId", I, kIdx, zelt::kItems},
                             {"Step_Id", I, kIdx, zelt::kRoadmap},
                             {"Override_Status", I, kIdx},
                             {"Abs_Period", I, kIdx},
                             {"Override_Row", I, kIdx},
                             {"Override_Base", D},
                             {"Override_Value", D},
                             {"Override_Formula", X},
                             {"Override_Comment", X},
                             {"Override_Created", T},
                             {"Override_User", C}};
const Spec kModifiersSpec = {{"ItemId", I, kIdx, zelt::kItems}, {"Modifier", X}};
// No entry has kKey, so no primary key stops a second row for the same item and period. Abs_Period
// must be given, but Hist_Value may be null.
const Spec kHistorySpec = {{"ItemId", I, kIdx, zelt::kItems},
                           {"ExportId", I, kIdx, zelt::kExport},
                           {"Abs_Period", I, kIdx | kNull},
                           {"Hist_Value", D}};
const Spec kHelpersSpec = {{"HelperId", I, kIdx | kKey},
                           {"ExportId", I, kIdx, zelt::kExport},
                           {"HelperName", C, kIdx},
                           {"Description", V},
                           {"StartYear", I},
                           {"StartPeriod", I},
                           {"Ppy", I},
                           {"Ppc", I},
                           {"HelperSubtype", I}};
// Has the shape of the item history with HelperId in place of ItemId, except that Abs_Period is
// not declared NOT NULL here.
const Spec kHelperValSpec = {{"HelperId", I, kIdx, zelt::kHelpers},
                             {"ExportId", I, kIdx, zelt::kExport},
                             {"Abs_Period", I, kIdx},
                             {"Hist_Value", D}};
// ForecastId is the key although it stands third: the flags make a key, not the position. The
// forecast rows refer to it, so one row here describes the model behind a whole series of forecast
// periods.
const Spec kStatsSpec = {{"ItemId", I, kIdx, zelt::kItems},
                         {"ExportId", I, kIdx, zelt::kExport},
                         {"ForecastId", I, kIdx | kKey},
                         {"FC_Model", X},
                         {"FC_N", I},
                         {"FC_Complexity", D},
                         {"FC_Mean", D},
                         {"FC_StdDev", D},
                         {"FC_RSqr", D},
                         {"FC_AdjRSqr", D},
                         {"FC_DW", D},
                         {"FC_LBDF", I},
                         {"FC_LB", D},
                         {"FC_Error", D},
                         {"FC_BIC", D},
                         {"FC_MAPE", D},
                         {"FC_SMAPE", D},
                         {"FC_RMSE", D},
                         {"FC_MAD", D},
                         {"FC_MMR", D},
                         {"FC_AIC", D},
                         {"FC_FStat", D}};
// There is no ItemId or ExportId here. A forecast row is tied to its item through ForecastId and
// the matching statistics row, which has to be joined to find whose forecast it is.
const Spec kForecastsSpec = {{"ForecastId", I, kIdx, zelt::kStats},
                             {"Abs_Period", I, kIdx | kNull},
                             {"FC_Original", D},
                             {"FC_Statistical", D},
                             {"FC_Baseline", D},
                             {"FC_Inherited", D},
                             {"FC_Adjusted", D},
                             {"FC_Lower", D},
                             {"FC_Upper", D},
                             {"FC_CumConfLimit", D}};
const Spec kRoadmapSpec = {
    {"ExportId", I, kIdx, zelt::kExport}, {"Step_Id", I, kIdx | kKey}, {"Step_Type", I}};
// The factor has no period, so it applies to an item and unit as a whole. Factors that change over
// time are held by the TSConversion lists further down, which have Abs_Period.
const Spec kConversionsSpec = {{"ItemId", I, kIdx, zelt::kItems},
                               {"ExportId", I, kIdx, zelt::kExport},
                               {"UnitsId", I, kIdx, zelt::kUnits},
                               {"ConvFactor", D}};
// A filter value has a text column and a numeric column, and neither is declared NOT NULL, so a
// row can fill just one of them.
const Spec kFilterValSpec = {{"ItemId", I, kIdx, zelt::kItems},
                             {"ExportId", I, kIdx, zelt::kExport},
                             {"FilterId", I, kIdx, zelt::kFilters},
                             {"TextValue", C},
                             {"NumericValue", D}};
const Spec kEventCodesSpec = {{"EventCodeId", I, kIdx | kKey},
                              {"ExportId", I, kIdx, zelt::kExport},
                              {"Event_Code", D},
                              {"Description", V}};
const Spec kExtDataTypesSpec = {{"ExtDataId", I, kIdx | kKey},
                                {"ExportId", I, kIdx, zelt::kExport},
                                {"ExtDisplay", I},
                                {"FCEquiv", I},
                                {"Aggregable", I},
                                {"Description", V}};
const Spec kExtDataValSpec = {{"ExtDataId", I, kIdx, zelt::kExtDataTypes},
                              {"ExportId", I, kIdx, zelt::kExport},
                              {"ItemId", I, kIdx, zelt::kItems},
                              {"Abs_Period", I, kIdx},
                              {"ExtDataValue", D}};
const Spec kCalcGlobTypesSpec = {{"CalcGlobId", I, kIdx | kKey},
                                 {"ExportId", I, kIdx, zelt::kExport},
                                 {"ExtDisplay", I},
                                 {"FCEquiv", I},
                                 {"Aggregable", I},
                                 {"CalcScope", I},
                                 {"Description", V}};
// A definition has its own key besides CalcGlobId, so one type can have several definitions, for
// example one for each period.
const Spec kCalcGlobDefSpec = {{"CalcGlobDefnId", I, kIdx | kKey},
                               {"CalcGlobId", I, kIdx, zelt::kCalcGlobTypes},
                               {"ExportId", I, kIdx, zelt::kExport},
                               {"Abs_Period", I, kIdx},
                               {"CalcGlobFormula", X}};
// The period is not repeated here: it is found through CalcGlobDefnId in the definition row.
// Removing or renumbering definitions would therefore cut these values off from their period and
// formula.
const Spec kCalcGlobValSpec = {
    {"CalcGlobDefnId", I, kIdx, zelt::kCalcGlobDef}, {"ItemId", I, kIdx, zelt::kItems}, {"CalcGlobValue", D}};
// Index_Type shows how a width is set: flags 0, references 0, then width 1, which gives a CHAR of
// length 1. It is the only entry with a width of its own.
const Spec kEventIndicesSpec = {{"ExportId", I, kIdx, zelt::kExport},
                                {"ItemId", I, kIdx, zelt::kItems},
                                {"HelperId", I, kIdx, zelt::kHelpers},
                                {"EventCodeId", I, kIdx, zelt::kEventCodes},
                                {"Event_Index", D},
                                {"Index_Type", C, 0, 0, 1}};
const Spec kDatesSpec = {{"Abs_Period", I, kIdx}, {"Description", V}};
const Spec kOutliersSpec = {{"ItemId", I, kIdx, zelt::kItems},
                            {"ExportId", I, kIdx, zelt::kExport},
                            {"Abs_Period", I, kIdx},
                            {"Corr_Value", D}};
// BookmarkId is the key that the bookmark tables below refer to. They hold no ExportId, so their
// rows reach the export only through this table.
const Spec kBookmarksSpec = {{"BookmarkId", I, kIdx | kKey},
                             {"ExportId", I, kIdx, zelt::kExport},
                             {"BookmarkName", C},
                             {"Description", V}};
// The hot list, navigator layout and active item of a bookmark.
const Spec kBookmarkItemSpec = {{"BookmarkId", I, kIdx, zelt::kBookmarks}, {"ItemId", I, kIdx, zelt::kItems}};
// GraphId separates the graphs of one bookmark. It refers to no table, so the number has a meaning
// only together with BookmarkId.
const Spec kBookmarkGraphItemsSpec = {
    {"BookmarkId", I, kIdx, zelt::kBookmarks}, {"ItemId", I, kIdx, zelt::kItems}, {"GraphId", I, kIdx}};
const Spec kBookmarkGraphHelpersSpec = {
    {"BookmarkId", I, kIdx, zelt::kBookmarks}, {"HelperId", I, kIdx, zelt::kHelpers}, {"GraphId", I, kIdx}};
const Spec kIntForecastsSpec = {{"ItemId", I, kIdx, zelt::kItems},
                                {"ExportId", I, kIdx, zelt::kExport},
                                {"Abs_Period", I, kIdx | kNull},
                                {"IntStat", D},
                                {"IntFC", D}};
const Spec kExplVarsTypesSpec = {
    {"ExplVarId", I, kIdx | kKey}, {"ExportId", I, kIdx, zelt::kExport}, {"Description", V}};
const Spec kExplVarsValSpec = {{"ExplVarId", I, kIdx, zelt::kExplVarsTypes},
                               {"ExportId", I, kIdx, zelt::kExport},
                               {"ItemId", I, kIdx, zelt::kItems},
                               {"Abs_Period", I, kIdx},
                               {"ExplVarValue", D}};
const Spec kTSConversionTypesSpec = {
    {"TSConvId", I, kIdx | kKey}, {"ExportId", I, kIdx, zelt::kExport}, {"Description", V}};
// The only list with a key of several columns: TSConvId, ItemId and Abs_Period together. One
// conversion can have a factor for each item and period, but not two for the same pair. ExportId
// is indexed yet not part of the key.
const Spec kTSConversionValSpec = {{"TSConvId", I, kIdx | kKey, zelt::kTSConversionTypes},
                                   {"ExportId", I, kIdx, zelt::kExport},
                                   {"ItemId", I, kIdx | kKey, zelt::kItems},
                                   {"Abs_Period", I, kIdx | kKey},
                                   {"TSConvValue", D}};
const Spec kSupersessionSpec = {{"SupersessionId", I, kIdx | kKey}, {"ExportId", I, kIdx, zelt::kExport},
                                {"ItemId", I, kIdx, zelt::kItems},  {"BeginAbsPeriod", I, kIdx},
                                {"EndAbsPeriod", I, kIdx},          {"Supersession_Vol", D},
                                {"Supersession_Source", V}};
// One supersession can have several source rows, each with its own item, period range, fraction
// and volume. SupersessionId is therefore a reference here and not a key.
const Spec kSupersessionSourceSpec = {{"SupersessionId", I, kIdx, zelt::kSupersession},
                                      {"ItemId", I, kIdx, zelt::kItems},
                                      {"BeginAbsPeriod", I, kIdx},
                                      {"EndAbsPeriod", I, kIdx},
                                      {"Supersession_Frac", D},
                                      {"Supersession_Vol", D}};
// Has no item column of its own; the item is the one in the supersession row that SupersessionId
// refers to.
const Spec kSupersessionHistorySpec = {
    {"SupersessionId", I, kIdx, zelt::kSupersession}, {"Abs_Period", I, kIdx}, {"Hist_Value", D}};
// Unlike the definitions in kCalcGlobDefSpec, a row here belongs to a single item and holds the
// formula and its value side by side, so no separate value table is needed.
const Spec kCalcItemDefSpec = {{"CalcGlobId", I, kIdx, zelt::kCalcGlobTypes},
                               {"ExportId", I, kIdx, zelt::kExport},
                               {"ItemId", I, kIdx, zelt::kItems},
                               {"Abs_Period", I, kIdx},
                               {"CISFormula", X},
                               {"CISValue", D},
                               {"CISComment", X},
                               {"Last_Updated", T},
                               {"Last_User", C}};
const Spec kItemsStatusSpec = {{"ExportId", I, kIdx, zelt::kExport},
                               {"ItemId", I, kIdx, zelt::kItems},
                               {"StatusId", I},
                               {"Last_Updated", T},
                               {"Viewer", C},
                               {"Last_Viewed", T}};
const Spec kItemCommentsSpec = {{"ExportId", I, kIdx, zelt::kExport},
                                {"ItemId", I, kIdx, zelt::kItems},
                                {"Created", T},
                                {"Last_Updated", T},
                                {"Item_Comment", X}};
const Spec kTimeFenceSpec = {{"ExportId", I, kIdx, zelt::kExport},
                             {"ItemId", I, kIdx, zelt::kItems},
                             {"Abs_Period", I, kIdx},
                             {"Time_Fence_Value", D}};
const Spec kSigmaPointSpec = {{"Sigma_Id", I, kIdx | kKey},
                              {"ExportId", I, kIdx, zelt::kExport},
                              {"ItemId", I, kIdx, zelt::kItems},
                              {"Sigma_Pow", D},
                              {"Sigma_Horizon", I},
                              {"Sigma_Declined", I},
                              {"Sigma_ModelType", I},
                              {"Sigma_Param1", D},
                              {"Sigma_Param2", D},
                              {"Sigma_Param3", D},
                              {"Name", C}};
// The values by period of one Sigma_Id. Item and export are found in the sigma point row, as they
// are not repeated here.
const Spec kSigmaSeriesSpec = {{"Sigma_Id", I, kIdx, zelt::kSigmaPoint},
                               {"Abs_Period", I, kIdx},
                               {"Sigma_Value", D},
                               {"Sigma_Cum", D},
                               {"Sigma_Original", D},
                               {"Sigma_Weight", D}};
const Spec kInherOverridesSpec = {{"ExportId", I, kIdx, zelt::kExport},
                                  {"ItemId", I, kIdx, zelt::kItems},
                                  {"Abs_Period", I, kIdx},
                                  {"Override_Locked", I},
                                  {"Override_Value", D},
                                  {"Override_Created", T},
                                  {"Override_User", C}};
// Not an extension of kOverridesSpec: Step_Id and Override_Row are gone and ExportId is added, so
// rows of the one table do not fit the other without conversion.
const Spec kOverrides83Spec = {{"ExportId", I, kIdx, zelt::kExport},
                               {"ItemId", I, kIdx, zelt::kItems},
                               {"Abs_Period", I, kIdx},
                               {"Override_Status", I, kIdx},
                               {"Override_Locked", I},
                               {"Override_Base", D},
                               {"Override_Value", D},
                               {"Override_Formula", X},
                               {"Override_Previous", D},
                               {"Override_Comment", X},
                               {"Override_Created", T},
                               {"Override_User", C},
                               {"Override_Source", C},
                               {"Override_Hierarchy", C},
                               {"Override_Units", C}};
// The weekly, two-weekly and three-weekly period maps.
const Spec kPeriodMapSpec = {
    {"Period_Date", T, kIdx | kKey}, {"Abs_Period", I, kIdx}, {"Period_Wgt", D}, {"Period_Desc", C}};
// The five columns the model-description writer fills.
const Spec kMLModelSpecificationSpec = {{"ExportId", I, kIdx, zelt::kExport},
                                        {"ItemId", I, kIdx, zelt::kItems},
                                        {"ML_Sigma", D},
                                        {"ML_SigmaBeta", D},
                                        {"ML_sModelDump", X}};

// Connects table ids with column lists. Tables of the same shape point to the same list, so
// changing kItemProjectSpec, kBookmarkItemSpec or kPeriodMapSpec changes each table that uses it.
// A new list has no effect until it is entered here.
const std::map<int, const Spec*>& StoredSpecs() {
  // Built at the first call and kept until the program ends; C++ makes this first initialization
  // safe when threads call at the same time. The map stores addresses only, which stay valid
  // because the lists are objects at namespace scope. An id can have just one entry.
  static const std::map<int, const Spec*> specs = {
      {zelt::kHierarchy, &kHierarchySpec},
      {zelt::kUnits, &kUnitsSpec},
      {zelt::kFilters, &kFiltersSpec},
      {zelt::kProjects, &kProjectsSpec},
      {zelt::kProjScript, &kProjScriptSpec},
      {zelt::kExport, &kExportSpec},
      {zelt::kSettings, &kSettingsSpec},
      {zelt::kRowLabels, &kRowLabelsSpec},
      {zelt::kAttributes, &kAttributesSpec},
      {zelt::kItems, &kItemsSpec},
      {zelt::kHotlist, &kItemProjectSpec},
      {zelt::kIPOverrides, &kIPOverridesSpec},
      {zelt::kModifiers, &kModifiersSpec},
      {zelt::kHistory, &kHistorySpec},
      {zelt::kHelpers, &kHelpersSpec},
      {zelt::kHelperVal, &kHelperValSpec},
      {zelt::kStats, &kStatsSpec},
      {zelt::kForecasts, &kForecastsSpec},
      {zelt::kRoadmap, &kRoadmapSpec},
      {zelt::kOverrides, &kOverridesSpec},
      {zelt::kConversions, &kConversionsSpec},
      {zelt::kFilterVal, &kFilterValSpec},
      {zelt::kEventCodes, &kEventCodesSpec},
      {zelt::kExtDataTypes, &kExtDataTypesSpec},
      {zelt::kExtDataVal, &kExtDataValSpec},
      {zelt::kItemsTemp, &kItemProjectSpec},
      {zelt::kCalcGlobTypes, &kCalcGlobTypesSpec},
      {zelt::kCalcGlobDef, &kCalcGlobDefSpec},
      {zelt::kCalcGlobVal, &kCalcGlobValSpec},
      {zelt::kEventIndices, &kEventIndicesSpec},
      {zelt::kDates, &kDatesSpec},
      {zelt::kOutliers, &kOutliersSpec},
      {zelt::kBookmarks, &kBookmarksSpec},
      {zelt::kBookmarkHotList, &kBookmarkItemSpec},
      {zelt::kBookmarkNavLayout, &kBookmarkItemSpec},
      {zelt::kBookmarkActItem, &kBookmarkItemSpec},
      {zelt::kBookmarkGraphItems, &kBookmarkGraphItemsSpec},
      {zelt::kBookmarkGraphHelpers, &kBookmarkGraphHelpersSpec},
      {zelt::kIntForecasts, &kIntForecastsSpec},
      {zelt::kExplVarsTypes, &kExplVarsTypesSpec},
      {zelt::kExplVarsVal, &kExplVarsValSpec},
      {zelt::kTSConversionTypes, &kTSConversionTypesSpec},
      {zelt::kTSConversionVal, &kTSConversionValSpec},
      {zelt::kSupersession, &kSupersessionSpec},
      {zelt::kSupersessionSource, &kSupersessionSourceSpec},
      {zelt::kSupersessionHistory, &kSupersessionHistorySpec},
      {zelt::kCalcItemDef, &kCalcItemDefSpec},
      {zelt::kItemsStatus, &kItemsStatusSpec},
      {zelt::kItemComments, &kItemCommentsSpec},
      {zelt::kTimeFence, &kTimeFenceSpec},
      {zelt::kSigmaPoint, &kSigmaPointSpec},
      {zelt::kSigmaSeries, &kSigmaSeriesSpec},
      {zelt::kInherOverrides, &kInherOverridesSpec},
      {zelt::kOverrides83, &kOverrides83Spec},
      {zelt::kMapWeekly, &kPeriodMapSpec},
      {zelt::kMapBiweekly, &kPeriodMapSpec},
      {zelt::kMapTriweekly, &kPeriodMapSpec},
      {zelt::kMLModelSpecification, &kMLModelSpecificationSpec},
  };
  return specs;
}

} // namespace

// Appends the table's columns to the vector in list order and returns true; what the vector
// already holds is kept, so a caller wanting this table alone passes an empty one. For kHierarchy
// and levelCount 2 it adds HierarchyId, BaseColId0 and BaseColId1. With a levelCount of 0 or less
// the level columns are left out and the call still succeeds.
bool GetStoredTableColumns(DbmsKind kind, int tableId, int levelCount, std::vector<SqlColumnDef>& columns) {
  const auto found = StoredSpecs().find(tableId);
  // An id without a list is reported by false, before the vector has been touched.
  if (found == StoredSpecs().end()) return false;
  for (const ColumnSpec& spec : *found->second) {
    // The kind matters only here, for writing the referenced table's name in the form that
    // database takes. A column without a reference passes an empty name.
    const std::string referenced = spec.references != 0
                                       ? zelt::ZeltSqlName(zelt::GetZeltTableName(spec.references), kind)
                                       : std::string();
    const bool indexed = (spec.flags & kIdx) != 0;
    const bool key = (spec.flags & kKey) != 0;
    // As a string_view the name is compared by its characters in the test below; comparing the
    // const char pointers would compare addresses.
    const std::string_view name = spec.name;
    // The whole name has to match, so the plain "ItemId" found in many lists is not expanded and
    // only "ItemId%d" is.
    if (name == kLevels || name == kBaseLevels) {
      // Cuts off the two characters of "%d": "ItemId%d" has eight, which leaves "ItemId", and
      // "BaseColId%d" leaves "BaseColId".
      const std::string prefix(name.substr(0, name.size() - 2));
      // Levels count from 0, so the last column for three levels ends in 2. Each takes the type,
      // index, key and reference of the one entry, but kNull and width are not applied on this
      // path; setting them on a placeholder entry would do nothing.
      for (int level = 0; level < levelCount; ++level) {
        columns.push_back(
            MakeZeltColumn(prefix + std::to_string(level), spec.type, indexed, key, referenced));
      }
      // Without this the placeholder itself would also be added as a column, under its unexpanded
      // name.
      continue;
    }
    SqlColumnDef column = MakeZeltColumn(spec.name, spec.type, indexed, key, referenced);
    // Set after the call because MakeZeltColumn is not given these two values. Both assignments
    // replace what it put there, also when the entry has no kNull and a width of 0.
    column.notNull = (spec.flags & kNull) != 0;
    column.length = spec.width;
    columns.push_back(std::move(column));
  }
  return true;
}

} // namespace vantrel::data
