// Reporting views of helpers, events, conversions, filters, external data, calculated rows,
// explanatory variables, time-series conversions, modifiers and baseline sources. The
// "_ODBC" views give their data in the layout of an input table, a missing key as "NULL".
#include <string>

#include "app/data/project_db/schema/zelt_view_sql.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data::zelt_views {

namespace {

// "COALESCE(i.ItemId0, 'NULL') AS ItemId0, " per level.
std::string KeysOrNull(const ViewContext& c) {
  // The null-replacing function is chosen by database system, since its name is not the same
  // everywhere.
  const std::string function(SqlNullFunction(c.db.GetDbmsKind()));
  std::string run;
  // An item above the lowest level may lack its deeper keys. For keys 'A' and SQL NULL the row
  // gives 'A' and the text 'NULL', so the reader gets text in both columns. The alias keeps the
  // column's plain name, which an expression would otherwise lose.
  for (int n = 0; n < c.levels; ++n) {
    const std::string column = ItemIdColumnName(n);
    run += function + "(i." + column + ", 'NULL') AS " + column + ", ";
  }
  return run;
}

// Helpers have a name instead of level keys, so the name is given as ItemId0, whatever the level
// count. The alias i stands for the helpers table here, not for the items.
std::string Helpers(const ViewContext& c) {
  return c.Head(kHelpers) + "i.HelperName AS ItemId0, i.Description, " +
         c.YearPeriod("h", "Abs_Period", "Hist_Year", "Hist_Period", Cast::Never) +
         "i.Ppy, i.Ppc, i.HelperSubtype, h.Hist_Value FROM " + c.T(zelt::kHelperVal) + " h, " +
         c.T(zelt::kHelpers) + " i WHERE i.HelperId = h.HelperId";
}

// Conversion factors: every unit but the base one and the two definition units, or those
// two units alone.
std::string Conversions(const ViewContext& c, int viewId, bool definitions) {
  // The two uses split the units between them. With definitions set, only 'CALL' and 'IRQ' pass,
  // for items of every type; otherwise those two are left out and the item must be of type 0. The
  // condition on UnitsId 1 applies to both. In the SQL text c is the conversions table, which has
  // nothing to do with the C++ parameter c.
  return c.Head(viewId) + c.Keys("i") + "u.Description, c.ConvFactor AS NumValue FROM " + c.T(zelt::kUnits) +
         " u, " + c.T(zelt::kConversions) + " c, " + c.T(zelt::kItems) + " i WHERE i.ItemId = c.ItemId AND " +
         (definitions ? "u.Description IN ('CALL', 'IRQ') AND "
                      : "u.Description NOT IN ('CALL', 'IRQ') AND i.ItemType = 0 AND ") +
         "c.UnitsId = u.UnitsId AND u.UnitsId <> 1";
}

// The value row v is the centre of the join: it names the export, the item and the filter. Both
// TextValue and NumericValue are given, so the reader must choose the one that applies to the
// filter.
std::string InputFilters(const ViewContext& c) {
  return c.Head(kInputFilters) + "d.Description AS Origin, " + c.Keys("i") +
         "f.Description, v.TextValue, v.NumericValue FROM " + c.T(zelt::kDates) + " d, " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kFilters) + " f, " +
         c.T(zelt::kFilterVal) +
         " v WHERE e.Abs_Period_Orig = d.Abs_Period AND e.ExportId = v.ExportId AND f.FilterId = v.FilterId "
         "AND "
         "i.ItemId = v.ItemId";
}

// Two periods appear in each row: Origin_Year and Origin_Period come from the export, FC_Year and
// FC_Period from the value itself. The separate names are required because a view can't hold two
// columns of the same name.
std::string ExtDataValues(const ViewContext& c) {
  return c.Head(kExtDataValues) + c.Keys("i") + "t.ExtDisplay, t.FCEquiv, t.Aggregable, t.Description, " +
         c.YearPeriod("e", "Abs_Period_Orig", "Origin_Year", "Origin_Period", Cast::Never) +
         c.YearPeriod("v", "Abs_Period", "FC_Year", "FC_Period", Cast::Never) + "v.ExtDataValue FROM " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExtDataTypes) + " t, " +
         c.T(zelt::kExtDataVal) +
         " v WHERE i.ItemId = v.ItemId AND e.ExportId = v.ExportId AND t.ExtDataId = v.ExtDataId";
}

// The outer join keeps a calculated row's type even when it has no definition yet. Such a row has
// NULL for Abs_Period, CalcGlobFormula and ExportId.
std::string CalcGlobFormulaeBase(const ViewContext& c) {
  return c.Head(kCalcGlobFormulaeBase) +
         "t.Description, t.ExtDisplay, t.FCEquiv, t.Aggregable, d.Abs_Period, d.CalcGlobFormula, d.ExportId "
         "FROM " +
         c.T(zelt::kCalcGlobTypes) + " t LEFT OUTER JOIN " + c.T(zelt::kCalcGlobDef) +
         " d ON t.CalcGlobId = d.CalcGlobId";
}

// This view reads the base view above, which must exist when this one is queried. Types without a
// definition drop out here, because their NULL ExportId equals no export.
std::string CalcGlobFormulae(const ViewContext& c) {
  return c.Head(kCalcGlobFormulae) +
         "e.Abs_Period_Orig, f.Description, f.ExtDisplay, f.FCEquiv, f.Aggregable, f.Abs_Period, "
         "f.CalcGlobFormula FROM " +
         c.T(kCalcGlobFormulaeBase) + " f INNER JOIN " + c.T(zelt::kExport) + " e ON f.ExportId = e.ExportId";
}

// A value row refers only to its definition. The definition f then leads to the type, the formula,
// the period and the export, so the origin shown is that of the definition.
std::string CalcGlobValues(const ViewContext& c) {
  return c.Head(kCalcGlobValues) + c.Keys("i") + "t.Description, f.CalcGlobFormula, " +
         c.YearPeriod("e", "Abs_Period_Orig", "Origin_Year", "Origin_Period", Cast::Never) +
         c.YearPeriod("f", "Abs_Period", "FC_Year", "FC_Period", Cast::Never) + "v.CalcGlobValue FROM " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kCalcGlobTypes) + " t, " +
         c.T(zelt::kCalcGlobDef) + " f, " + c.T(zelt::kCalcGlobVal) +
         " v WHERE i.ItemId = v.ItemId AND e.ExportId = f.ExportId AND t.CalcGlobId = f.CalcGlobId AND "
         "f.CalcGlobDefnId = v.CalcGlobDefnId";
}

// Items whose baseline comes from external data (type 3) or a calculated row (type 4); the
// baselines view adds the source kind as a literal.
std::string BaselineSources(const ViewContext& c, int viewId, bool withKind) {
  // One alias serves each half of the UNION: "x" in both when the kind is given, otherwise "d" and
  // "c". They needn't agree, since each SELECT has its own scope.
  const std::string alias = withKind ? "x" : "d";
  const std::string second = withKind ? "x" : "c";
  // ExtTypeId points into a different table depending on ExtType, hence the two halves. With
  // ExtTypeId 7, type 3 means the external data type with ExtDataId 7, and type 4 the calculated
  // row with CalcGlobId 7. UNION matches columns by position, so a column added to one half must
  // be added to the other at the same place. It also merges rows that are equal in every column.
  return c.Head(viewId) + c.Keys("i") + (withKind ? "'Ext Data', " : "") + "i.ExtType, " + alias +
         ".Description FROM " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExtDataTypes) + " " + alias +
         " WHERE i.ExtType = 3 AND i.ExtTypeId = " + alias + ".ExtDataId UNION SELECT " + c.Keys("i") +
         (withKind ? "'Calc. Row', " : "") + "i.ExtType, " + second + ".Description FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kCalcGlobTypes) + " " + second +
         " WHERE i.ExtType = 4 AND i.ExtTypeId = " + second + ".CalcGlobId";
}

// The value is renamed to Hist_Value and its period to Hist_Year and Hist_Period, so external data
// reads like a history table. Renaming these columns changes the layout that a reader of the view
// sees.
std::string ExtDataOdbc(const ViewContext& c) {
  return c.Head(kExtDataOdbc) + KeysOrNull(c) + "t.Description, " +
         c.YearPeriod("v", "Abs_Period", "Hist_Year", "Hist_Period", Cast::Never) +
         "v.ExtDataValue AS Hist_Value FROM " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExtDataTypes) +
         " t, " + c.T(zelt::kExtDataVal) + " v WHERE i.ItemId = v.ItemId AND t.ExtDataId = v.ExtDataId";
}

std::string Modifiers(const ViewContext& c) {
  return c.Head(kModifiers) + c.Keys("i") + "m.Modifier FROM " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kModifiers) + " m WHERE i.ItemId = m.ItemId";
}

// An event series is stored as helper values, where Hist_Value holds the event code. The inner
// join on Event_Code supplies the code's description and also filters: a period holding 5 is
// listed only if a code 5 exists.
std::string Events(const ViewContext& c) {
  return c.Head(kEvents) + "i.HelperName AS ItemId0, i.Description, " +
         c.YearPeriod("h", "Abs_Period", "Hist_Year", "Hist_Period", Cast::Never) +
         "d.Description AS Hist_Date, i.Ppy, i.Ppc, h.Hist_Value, e.Description AS Code_Description FROM " +
         c.T(zelt::kHelperVal) + " h, " + c.T(zelt::kHelpers) + " i, " + c.T(zelt::kEventCodes) + " e, " +
         c.T(zelt::kDates) +
         " d WHERE i.HelperId = h.HelperId AND h.Hist_Value = e.Event_Code AND h.Abs_Period = d.Abs_Period "
         "ORDER BY h.HelperId, h.Abs_Period";
}

// The event-index columns shared by the three event-index views, after the level keys.
constexpr const char* kEventColumns =
    "i.Description, h.HelperName AS Event_Name, h.Description AS Event_Desc, "
    "c.Event_Code, c.Description AS Event_Code_Desc, x.Event_Index, "
    "x.Index_Type";

// kEventColumns fixes the aliases that its users must declare: i for items, h for helpers, c for
// event codes and x for the indices. It ends without a comma, so either another column with a
// leading comma or " FROM " may follow.
std::string EventIndices(const ViewContext& c) {
  return c.Head(kEventIndices) +
         c.YearPeriod("e", "Abs_Period_Orig", "Origin_Year", "Origin_Period", Cast::OnSQLite) +
         "d.Description AS Origin, " + c.Keys("i") + kEventColumns + " FROM " + c.T(zelt::kEventIndices) +
         " x, " + c.T(zelt::kEventCodes) + " c, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kHelpers) +
         " h, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kDates) +
         " d WHERE x.EventCodeId = c.EventCodeId AND x.ItemId = i.ItemId AND x.HelperId = h.HelperId AND "
         "x.ExportId = e.ExportId AND e.Abs_Period_Orig = d.Abs_Period";
}

// Every period in which the event series of an indexed event holds its code; with the
// item's history value in that period when asked.
std::string EventOccurrences(const ViewContext& c, int viewId, bool withHistory) {
  // The index row x names an event series and a code. Joining the series values v on that code
  // turns one index row into one row per period in which the event occurs: a code found in three
  // periods gives three rows.
  std::string sql = c.Head(viewId) + "d.Description AS Origin, " + c.Keys("i") + kEventColumns +
                    ", d2.Description AS Event_Date" + (withHistory ? ", h2.Hist_Value" : "") + " FROM " +
                    c.T(zelt::kEventIndices) + " x, " + c.T(zelt::kEventCodes) + " c, " + c.T(zelt::kItems) +
                    " i, " + c.T(zelt::kHelpers) + " h, " + c.T(zelt::kHelperVal) + " v, ";
  // The history table and its two conditions further down belong together. All three are added
  // under the same flag, since h2 without both conditions would pair each occurrence with
  // unrelated history rows.
  if (withHistory) sql += c.T(zelt::kHistory) + " h2, ";
  sql +=
      c.T(zelt::kExport) + " e, " + c.T(zelt::kDates) + " d, " + c.T(zelt::kDates) +
      " d2 WHERE x.EventCodeId = c.EventCodeId AND c.Event_Code = v.Hist_Value AND x.ItemId = i.ItemId AND ";
  // This ties the history to the indexed item. The event series belongs to a helper and has no
  // history rows of its own here.
  if (withHistory) sql += "x.ItemId = h2.ItemId AND ";
  sql +=
      "x.HelperId = h.HelperId AND x.ExportId = e.ExportId AND e.Abs_Period_Orig = d.Abs_Period AND "
      "h.HelperId = v.HelperId AND v.Abs_Period = d2.Abs_Period AND ";
  // This ties the history to the period of the occurrence. As an inner join it also drops
  // occurrences in periods for which the item has no history, so this variant can list fewer rows
  // than the one without history.
  if (withHistory) sql += "v.Abs_Period = h2.Abs_Period AND ";
  std::string order;
  // Each key ends in a comma because v.Abs_Period always follows as the last sort term. With no
  // levels the run is empty and the clause stays valid.
  for (int n = 0; n < c.levels; ++n) order += "i." + ItemIdColumnName(n) + ", ";
  // Periods whose value is 0 are left out even if a code 0 is defined.
  return sql + "v.Hist_Value <> 0 ORDER BY e.Abs_Period_Orig, " + order + "v.Abs_Period";
}

// Values by item and period with the origin's and the period's date texts.
std::string DatedValues(const ViewContext& c, int viewId, int typesTable, int valuesTable,
                        std::string_view typeKey, std::string_view value, bool endItemsOnly) {
  // The key column must have the same name in the types table and in the values table, as it is
  // used on both sides of the join. The values table must also have ItemId, ExportId and
  // Abs_Period. For "ExplVarId" the condition becomes "t.ExplVarId = v.ExplVarId".
  const std::string key(typeKey);
  return c.Head(viewId) + c.Keys("i") +
         "t.Description, d1.Description AS Origin_Date, d2.Description AS VTDate, v." + std::string(value) +
         " FROM " + c.T(zelt::kExport) + " e, " + c.T(zelt::kItems) + " i, " + c.T(typesTable) + " t, " +
         c.T(valuesTable) + " v, " + c.T(zelt::kDates) + " d1, " + c.T(zelt::kDates) +
         " d2 WHERE i.ItemId = v.ItemId AND " + (endItemsOnly ? "i.ItemType = 0 AND " : "") +
         "e.ExportId = v.ExportId AND t." + key + " = v." + key +
         " AND d1.Abs_Period = e.Abs_Period_Orig AND d2.Abs_Period = v.Abs_Period";
}

// Only the type's description tells one variable from another in the result, which is why it is
// named Variable. The values come in the same year, period and Hist_Value columns as ExtDataOdbc.
std::string ExplVarsOdbc(const ViewContext& c) {
  return c.Head(kExplVarsOdbc) + KeysOrNull(c) + "t.Description AS Variable, " +
         c.YearPeriod("v", "Abs_Period", "Hist_Year", "Hist_Period", Cast::Never) +
         "v.ExplVarValue AS Hist_Value FROM " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExplVarsTypes) +
         " t, " + c.T(zelt::kExplVarsVal) + " v WHERE i.ItemId = v.ItemId AND t.ExplVarId = v.ExplVarId";
}

// The result is limited to items of type 0, as is the dated view of the same values. The two
// conditions have to be changed together if the views are to cover the same items.
std::string TSConversionsOdbc(const ViewContext& c) {
  return c.Head(kTSConversionsOdbc) + KeysOrNull(c) + "t.Description AS Units, " +
         c.YearPeriod("v", "Abs_Period", "VTYear", "VTPeriod", Cast::Never) +
         "v.TSConvValue AS VTValue FROM " + c.T(zelt::kItems) + " i, " + c.T(zelt::kTSConversionTypes) +
         " t, " + c.T(zelt::kTSConversionVal) +
         " v WHERE i.ItemId = v.ItemId AND i.ItemType = 0 AND t.TSConvId = v.TSConvId";
}

// Formulas kept per item have their own table, aliased c, which holds formula, value and comment
// in one row. It takes only the row's name from the calculated-row types, and c.Abs_Period is the
// period the formula applies to, while the origin comes from the export.
std::string CalcRowsItemSpec(const ViewContext& c) {
  return c.Head(kCalcRowsItemSpec) + "d1.Description AS Origin, " + c.Keys("i") +
         "x.Description, d2.Description AS Date, c.CISFormula AS Formula, c.CISValue AS Value, "
         "c.CISComment AS Comment, c.Last_Updated , c.Last_User FROM " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kDates) + " d1, " +
         c.T(zelt::kCalcGlobTypes) + " x, " + c.T(zelt::kCalcItemDef) + " c, " + c.T(zelt::kDates) +
         " d2 WHERE i.ItemId = c.ItemId AND x.CalcGlobId = c.CalcGlobId AND e.ExportId = c.ExportId AND "
         "e.Abs_Period_Orig = d1.Abs_Period AND c.Abs_Period = d2.Abs_Period";
}

} // namespace

// Several ids share one builder and differ only in its arguments. Those builders receive viewId so
// that each statement is created under the right name, and an id outside this group returns an
// empty string.
std::string InputViewSql(const ViewContext& c, int viewId) {
  switch (viewId) {
    case kHelpers:
      return Helpers(c);
    case kInputConversions:
      return Conversions(c, viewId, false);
    case kInputFilters:
      return InputFilters(c);
    case kInputDefinitions:
      return Conversions(c, viewId, true);
    case kExtDataValues:
      return ExtDataValues(c);
    case kCalcGlobFormulaeBase:
      return CalcGlobFormulaeBase(c);
    case kCalcGlobFormulae:
      return CalcGlobFormulae(c);
    case kCalcGlobValues:
      return CalcGlobValues(c);
    case kItemBaselineSrc:
      return BaselineSources(c, viewId, false);
    case kExtDataOdbc:
      return ExtDataOdbc(c);
    case kModifiers:
      return Modifiers(c);
    case kBaselines:
      return BaselineSources(c, viewId, true);
    case kEvents:
      return Events(c);
    case kEventIndices:
      return EventIndices(c);
    // kEventsIndices and kEventIndices differ by one letter but are separate views: this one lists
    // the periods in which the events occur, the other the index rows themselves.
    case kEventsIndices:
      return EventOccurrences(c, viewId, false);
    case kEventsIndicesHist:
      return EventOccurrences(c, viewId, true);
    case kItemExplVars:
      // Explanatory variables are given for items of every type, whereas the time-series
      // conversions below pass true and keep only type 0.
      return DatedValues(c, viewId, zelt::kExplVarsTypes, zelt::kExplVarsVal, "ExplVarId", "ExplVarValue",
                         false);
    case kExplVarsOdbc:
      return ExplVarsOdbc(c);
    case kTSConversions:
      return DatedValues(c, viewId, zelt::kTSConversionTypes, zelt::kTSConversionVal, "TSConvId",
                         "TSConvValue", true);
    case kTSConversionsOdbc:
      return TSConversionsOdbc(c);
    case kCalcRowsItemSpec:
      return CalcRowsItemSpec(c);
    default:
      return {};
  }
}

} // namespace vantrel::data::zelt_views
