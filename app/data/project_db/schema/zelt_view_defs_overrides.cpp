// Reporting views of overrides (committed, in-process, inherited and single-row), the
// per-level override history, bookmarks, supersession, item comments and statuses, time
// fences and safety-stock sigma values.
#include <string>

#include "app/data/project_db/schema/zelt_view_sql.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data::zelt_views {

namespace {

// An override has no export of its own. It refers to a roadmap step, the step to an export and the
// export to the origin, so the roadmap must stay in the join although none of its columns is
// selected.
std::string Overrides(const ViewContext& c) {
  return c.Head(kOverrides) + "d1.Description AS Origin, " + c.Keys("i") +
         "d2.Description AS Override_Date, o.Override_Base, o.Override_Value, o.Override_Row AS "
         "Override_Row, "
         "o.Override_Formula, o.Override_Created, o.Override_Comment, o.Override_User FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kOverrides) + " o, " + c.T(zelt::kRoadmap) + " r, " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kDates) + " d1, " + c.T(zelt::kDates) +
         " d2 WHERE i.ItemId = o.ItemId AND o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId AND "
         "o.Abs_Period = d2.Abs_Period AND e.Abs_Period_Orig = d1.Abs_Period";
}

// Project and units come from the export reached through the step. Step_Id is given first, so the
// overrides of one step can be picked out of the view.
std::string OverridesState(const ViewContext& c) {
  return c.Head(kOverridesState) + "o.Step_Id, " + c.Keys("i") + "i.Description, " +
         c.YearPeriod("o", "Abs_Period", "FC_Year", "FC_Period", Cast::OnSQLite) +
         "o.Override_Base, o.Override_Value, o.Override_Formula, o.Override_Comment, p.Project_Title, "
         "e.HierarchyId, u.Description AS Units FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kOverrides) + " o, " + c.T(zelt::kRoadmap) + " r, " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kUnits) + " u, " + c.T(zelt::kProjects) +
         " p WHERE i.ItemId = o.ItemId AND r.ExportId = e.ExportId AND o.Step_Id = r.Step_Id AND "
         "e.ProjectId = p.ProjectId AND e.UnitsId = u.UnitsId";
}

// The history summed over the items sharing the level keys 0 to n.
std::string HistRollupTo(const ViewContext& c) {
  // The same run of keys serves in the select list and in the GROUP BY, so the two can't drift
  // apart. Both uses need its trailing comma, as h.Abs_Period follows in each.
  std::string keys;
  // The bound is inclusive because c.level is the index of the deepest key kept, not a count.
  // Level 0 gives "i.ItemId0, "; level 1 gives "i.ItemId0, i.ItemId1, ". If two items share those
  // keys and hold 10 and 15 in a period, the view has one row with 25.
  for (int n = 0; n <= c.level; ++n) keys += "i." + ItemIdColumnName(n) + ", ";
  return c.Head(kHistRollupTo) + keys + "h.Abs_Period, SUM(h.Hist_Value) AS Hist_Value FROM " +
         c.T(zelt::kHistory) + " h, " + c.T(zelt::kItems) + " i WHERE h.ItemId = i.ItemId GROUP BY " + keys +
         "h.Abs_Period";
}

// The unprefixed columns of a per-level override history view, after the level keys.
constexpr const char* kOverrideHistTail =
    "Override_Date, Override_Base, Override_Value, Hist_Value, "
    "Overrides_Row, Override_Formula, Override_Created, "
    "Override_Comment, Override_User";

// The history comes from the rollup view of the same level, which T finds through its second
// argument. An override on a higher-level item is thereby set against the summed history of the
// items below it. The rollup view of c.level must exist when this view is queried.
std::string OverrideHistLevel(const ViewContext& c) {
  std::string sql = c.Head(kOverrideHistLevel) + "d1.Description AS Origin, " + c.Keys("i") +
                    "d2.Description AS Override_Date, o.Override_Base, o.Override_Value, h.Hist_Value, "
                    "rl.Description AS Overrides_Row, o.Override_Formula, o.Override_Created, "
                    "o.Override_Comment, o.Override_User FROM " +
                    c.T(zelt::kItems) + " i, " + c.T(kHistRollupTo, c.level) + " h, " +
                    c.T(zelt::kOverrides) + " o, " + c.T(zelt::kRoadmap) + " r, " + c.T(zelt::kExport) +
                    " e, " + c.T(zelt::kDates) + " d1, " + c.T(zelt::kDates) + " d2, " +
                    c.T(zelt::kRowLabels) +
                    " rl WHERE i.ItemId = o.ItemId AND o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId ";
  // Keys up to the level are matched with the rollup, and deeper ones must be NULL, so each view
  // takes just the items that sit at its own level. With three levels and level 1 the conditions
  // are ItemId0 and ItemId1 equal to those of h and ItemId2 IS NULL. Without the NULL tests,
  // overrides of deeper items would appear here too, beside a history summed over more than
  // themselves.
  for (int n = 0; n < c.levels; ++n) {
    const std::string column = ItemIdColumnName(n);
    sql += n <= c.level ? "AND i." + column + " = h." + column + " " : "AND i." + column + " IS NULL ";
  }
  // The period match with the history is an inner join: an override on a period without history,
  // such as a future one, has no row in this view. The row number is turned into its text through
  // the row labels.
  return sql +
         "AND h.Abs_Period = o.Abs_Period AND o.Abs_Period = d2.Abs_Period AND "
         "e.Abs_Period_Orig = d1.Abs_Period AND o.Override_Row = rl.Override_Row";
}

// Without levels there would be no SELECT to complete after the head, so an empty string is
// returned instead of a broken statement.
std::string OverrideHist(const ViewContext& c) {
  if (c.levels < 1) return {};
  std::string keys;
  // The keys are written without a prefix because each branch reads a single view, whose columns
  // already have these plain names.
  for (int n = 0; n < c.levels; ++n) keys += ItemIdColumnName(n) + ", ";
  std::string sql = c.Head(kOverrideHist);
  // Head already supplies the first SELECT, so only the later branches bring their own. With two
  // levels the text is the head, the columns from the level 0 view, " UNION SELECT " and the same
  // columns from the level 1 view. All per-level views have to exist for this to run.
  for (int n = 0; n < c.levels; ++n) {
    if (n > 0) sql += " UNION SELECT ";
    // The names in kOverrideHistTail must match the column aliases set by OverrideHistLevel,
    // including Overrides_Row, which differs from the stored column Override_Row. Renaming one
    // there breaks this view.
    sql += "Origin, " + keys + kOverrideHistTail + " FROM " + c.T(kOverrideHistLevel, n);
  }
  return sql;
}

// In-process overrides have their own table and are joined to neither a roadmap step nor an
// export. That is why the view has no origin column, only the period of the override.
std::string IPOverrides(const ViewContext& c) {
  return c.Head(kIPOverrides) + c.Keys("i") +
         c.YearPeriod("o", "Abs_Period", "FC_Year", "FC_Period", Cast::Never) +
         "d.Description AS Override_Date, o.Override_Row, o.Override_Base, o.Override_Value, "
         "o.Override_Formula, o.Override_Comment, o.Override_Created, o.Override_User FROM " +
         c.T(zelt::kIPOverrides) + " o, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kDates) +
         " d WHERE o.ItemId = i.ItemId AND o.Abs_Period = d.Abs_Period";
}

// The origin view supplies one row with the highest origin, and the last condition keeps only
// overrides made from it. If the highest origin is 24291, those made at 24290 are left out;
// several exports with origin 24291 all count. With no exports the maximum is NULL, which equals
// nothing, so the view is empty.
std::string OverridesOdbc(const ViewContext& c) {
  return c.Head(kOverridesOdbc) + c.Keys("i") +
         c.YearPeriod("o", "Abs_Period", "FC_Year", "FC_Period", Cast::Always) +
         "o.Override_Row, o.Override_Formula, o.Override_Created, o.Override_Comment, o.Override_User FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kOverrides) + " o, " + c.T(zelt::kRoadmap) + " r, " +
         c.T(zelt::kExport) + " e, " + c.T(kOrigin) +
         " x WHERE i.ItemId = o.ItemId AND o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId AND "
         "e.Abs_Period_Orig = x.Max_Abs_Period_Orig";
}

// No column is taken from the export. Joining it still has an effect, as only rows whose ExportId
// exists there are kept.
std::string InherOverrides(const ViewContext& c) {
  return c.Head(kInherOverrides) + c.Keys("i") +
         "d.Description AS Override_Date, inh.Override_Value, inh.Override_Locked AS Override_Locked, "
         "inh.Override_Created, inh.Override_User FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kInherOverrides) + " inh, " + c.T(zelt::kExport) + " e, " +
         c.T(zelt::kDates) +
         " d WHERE i.ItemId = inh.ItemId AND inh.ExportId = e.ExportId AND inh.Abs_Period = d.Abs_Period";
}

// These overrides refer to their export directly instead of through a roadmap step. Sorting by
// creation time last puts repeated overrides of one item and period in the order in which they
// were made.
std::string Overrides83(const ViewContext& c) {
  return c.Head(kOverrides83) + c.Keys("i") +
         "d.Description AS Date, o.Override_Value AS Value, o.Override_Formula AS Formula, "
         "o.Override_Previous AS Previous, o.Override_Status AS Status, o.Override_Locked AS Locked, "
         "o.Override_Comment AS Comment, o.Override_Created AS Created, o.Override_User AS User, "
         "o.Override_Source AS Source, o.Override_Hierarchy AS Hierarchy, o.Override_Units AS Units FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kOverrides83) + " o, " + c.T(zelt::kExport) + " e, " +
         c.T(zelt::kDates) +
         " d WHERE i.ItemId = o.ItemId AND o.ExportId = e.ExportId AND o.Abs_Period = d.Abs_Period "
         "ORDER BY o.ItemId, o.Abs_Period, o.Override_Created";
}

// It reads the same table as Overrides83 but leaves out the join with the export, so a row needs
// only its item to appear.
std::string OverridesStd(const ViewContext& c) {
  return c.Head(kOverridesStd) + c.Keys("i") +
         c.YearPeriod("o", "Abs_Period", "FC_Year", "FC_Period", Cast::Always) +
         "o.Override_Formula, o.Override_Locked, o.Override_Created, o.Override_Comment, o.Override_User "
         "FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kOverrides83) + " o WHERE i.ItemId = o.ItemId";
}

// The items of a bookmark. A view may not repeat a column name, so the item's description
// follows the bookmark's as Item_Description.
std::string BookmarkItems(const ViewContext& c, int viewId, int detailTable, bool graph) {
  // One builder serves four detail tables, which all must have BookmarkId and ItemId. GraphId is
  // read only when graph is set, so the flag may be passed only for a table with that column; an
  // item on two graphs then has two rows, told apart by it.
  return c.Head(viewId) + "d.Description AS Origin, e.Last_User AS Author, b.BookmarkName, b.Description, " +
         c.Keys("i") + (graph ? "di.GraphId, " : "") + "i.Description AS Item_Description FROM " +
         c.T(zelt::kBookmarks) + " b, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExport) + " e, " +
         c.T(zelt::kDates) + " d, " + c.T(detailTable) +
         " di WHERE b.ExportId = e.ExportId AND e.Abs_Period_Orig = d.Abs_Period AND di.ItemId = i.ItemId "
         "AND "
         "b.BookmarkId = di.BookmarkId";
}

// This is the counterpart of the graph items for helpers, which are linked by HelperId and have a
// name instead of level keys. The helper's description gets its own name because the bookmark's
// already takes Description.
std::string BookmarkGraphHelpers(const ViewContext& c) {
  return c.Head(kBookmarkGraphHelpers) +
         "d.Description AS Origin, e.Last_User AS Author, b.BookmarkName, b.Description, h.HelperName, "
         "di.GraphId, h.Description AS Helper_Description FROM " +
         c.T(zelt::kBookmarks) + " b, " + c.T(zelt::kHelpers) + " h, " + c.T(zelt::kExport) + " e, " +
         c.T(zelt::kDates) + " d, " + c.T(zelt::kBookmarkGraphHelpers) +
         " di WHERE b.ExportId = e.ExportId AND e.Abs_Period_Orig = d.Abs_Period AND di.HelperId = "
         "h.HelperId "
         "AND b.BookmarkId = di.BookmarkId";
}

// There is one row per supersession, with its volume and source field. The items it draws on are
// listed by SupersessionSource.
std::string Supersession(const ViewContext& c) {
  return c.Head(kSupersession) + c.Keys("i") +
         "s.Supersession_Vol, s.Supersession_Source, d1.Description AS Origin, e.Last_Updated AS Created, "
         "e.Last_User FROM " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kSupersession) + " s, " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kDates) +
         " d1 WHERE i.ItemId = s.ItemId AND e.ExportId = s.ExportId AND e.Abs_Period_Orig = d1.Abs_Period";
}

// The source item's keys follow the superseding item's as Src_ItemId<n>: a view may not
// repeat a column name.
std::string SupersessionSource(const ViewContext& c) {
  // For two levels this gives "i2.ItemId0 AS Src_ItemId0, i2.ItemId1 AS Src_ItemId1, ". The prefix
  // goes before the whole column name, so it stays unique at every level.
  std::string sources;
  for (int n = 0; n < c.levels; ++n) {
    const std::string column = ItemIdColumnName(n);
    sources += "i2." + column + " AS Src_" + column + ", ";
  }
  // The items table is joined twice, i for the superseding item and i2 for a source, and the dates
  // table three times for origin, begin and end. A supersession with two sources gives two rows
  // that repeat the item's keys. The volume shown is x.Supersession_Vol, that of the single
  // source, whereas Supersession shows the volume of the whole from s. A source whose begin or end
  // period has no row in the dates table doesn't appear.
  return c.Head(kSupersessionSource) + c.Keys("i") + sources +
         "d2.Description AS Begin_Date, d3.Description AS End_Date, x.Supersession_Frac, x.Supersession_Vol, "
         "d1.Description AS Origin, e.Last_Updated AS Created, e.Last_User FROM " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kSupersession) + " s, " + c.T(zelt::kSupersessionSource) +
         " x, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kItems) + " i2, " + c.T(zelt::kDates) + " d1, " +
         c.T(zelt::kDates) + " d2, " + c.T(zelt::kDates) +
         " d3 WHERE i.ItemId = s.ItemId AND i2.ItemId = x.ItemId AND e.ExportId = s.ExportId AND "
         "s.SupersessionId = x.SupersessionId AND e.Abs_Period_Orig = d1.Abs_Period AND "
         "x.BeginAbsPeriod = d2.Abs_Period AND x.EndAbsPeriod = d3.Abs_Period";
}

// The fixed text fills the description column, so every row bears the same label. Rows with a
// negative Hist_Value are filtered out, while 0 passes.
std::string SupersessionOdbc(const ViewContext& c) {
  return c.Head(kSupersessionOdbc) + c.Keys("i") + "'MAPPED HISTORY' AS DESCRIPTION, " +
         c.YearPeriod("h", "Abs_Period", "Hist_Year", "Hist_Period", Cast::OnSQLite) +
         "h.Hist_Value AS Hist_Value FROM " + c.T(zelt::kSupersession) + " s, " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kSupersessionHistory) +
         " h WHERE i.ItemId = s.ItemId AND s.SupersessionId = h.SupersessionId AND h.Hist_Value >= 0";
}

// OrderKeys ends without a comma, unlike Keys, so a further sort term has to bring its own. The
// comments of one item therefore follow each other by the time of their export.
std::string ItemComments(const ViewContext& c) {
  return c.Head(kItemComments) + c.Keys("i") + "e.Last_Updated, e.Last_User, c.Item_Comment FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kItemComments) +
         " c WHERE e.ExportId = c.ExportId AND i.ItemId = c.ItemId ORDER BY " + c.OrderKeys("i") +
         ", e.Last_Updated";
}

// The two audit columns have different sources: the user is that of the export, the time that of
// the status row itself.
std::string ItemStatuses(const ViewContext& c) {
  return c.Head(kItemStatuses) + c.Keys("i") +
         "d.Description as Origin, s.StatusId, e.Last_User, s.Last_Updated FROM " + c.T(zelt::kItems) +
         " i, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kItemsStatus) + " s, " + c.T(zelt::kDates) +
         " d WHERE s.ExportId = e.ExportId AND i.ItemId = s.ItemId AND e.Abs_Period_Orig = d.Abs_Period "
         "ORDER BY " +
         c.OrderKeys("i");
}

// The Description here is the date text of the fence's own period t.Abs_Period, not of the origin
// as in most neighbouring views. The export contributes only the user and the time.
std::string TimeFence(const ViewContext& c) {
  return c.Head(kTimeFence) + c.Keys("i") +
         "d.Description, t.Time_Fence_Value, e.Last_Updated, e.Last_User FROM " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kTimeFence) + " t, " + c.T(zelt::kDates) +
         " d WHERE e.ExportId = t.ExportId AND i.ItemId = t.ItemId AND t.Abs_Period = d.Abs_Period";
}

// The point row p holds the model settings, and the series row s holds one value per period,
// linked by Sigma_Id. The settings are therefore repeated on each row: a point with 12 periods
// gives 12 rows. Since d1 dates the origin and d2 the series period, exchanging the two would
// silently swap the columns.
std::string SigmaValues(const ViewContext& c) {
  return c.Head(kSigmaValues) + c.Keys("i") +
         "d1.Description as Origin, p.Sigma_Pow, p.Sigma_Horizon, p.Sigma_Declined, p.Sigma_ModelType, "
         "p.Sigma_Param1, p.Sigma_Param2, p.Sigma_Param3, p.Name as Weight, d2.Description AS Date, "
         "s.Sigma_Value, s.Sigma_Cum, s.Sigma_Original, p.Name, s.Sigma_Weight, e.Last_User FROM " +
         c.T(zelt::kItems) + " i, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kSigmaPoint) + " p, " +
         c.T(zelt::kSigmaSeries) + " s, " + c.T(zelt::kDates) + " d1, " + c.T(zelt::kDates) +
         " d2 WHERE e.ExportId = p.ExportId AND i.ItemId = p.ItemId AND p.Sigma_Id = s.Sigma_Id AND "
         "e.Abs_Period_Orig = d1.Abs_Period AND s.Abs_Period = d2.Abs_Period ORDER BY " +
         c.OrderKeys("i");
}

} // namespace

// The per-level views also depend on c.level, which the caller must set to a level from 0 to
// c.levels - 1 before asking for kHistRollupTo or kOverrideHistLevel. kOverrideHist ignores it and
// names every level itself.
std::string OverrideViewSql(const ViewContext& c, int viewId) {
  switch (viewId) {
    case kOverrides:
      return Overrides(c);
    case kOverridesState:
      return OverridesState(c);
    case kHistRollupTo:
      return HistRollupTo(c);
    case kOverrideHistLevel:
      return OverrideHistLevel(c);
    case kOverrideHist:
      return OverrideHist(c);
    case kIPOverrides:
      return IPOverrides(c);
    case kOverridesOdbc:
      return OverridesOdbc(c);
    case kInherOverrides:
      return InherOverrides(c);
    case kOverrides83:
      return Overrides83(c);
    case kOverridesStd:
      return OverridesStd(c);
    case kBookmarkHotList:
      // View and detail table have the same constant name in different namespaces. The first
      // argument after the context is the view to create, the zelt:: one the table to read.
      return BookmarkItems(c, viewId, zelt::kBookmarkHotList, false);
    case kBookmarkNavLayout:
      return BookmarkItems(c, viewId, zelt::kBookmarkNavLayout, false);
    case kBookmarkActItem:
      return BookmarkItems(c, viewId, zelt::kBookmarkActItem, false);
    case kBookmarkGraphItems:
      // This is the one bookmark table here whose GraphId is selected, hence true.
      return BookmarkItems(c, viewId, zelt::kBookmarkGraphItems, true);
    case kBookmarkGraphHelpers:
      return BookmarkGraphHelpers(c);
    case kSupersession:
      return Supersession(c);
    case kSupersessionSource:
      return SupersessionSource(c);
    case kSupersessionOdbc:
      return SupersessionOdbc(c);
    case kItemComments:
      return ItemComments(c);
    case kItemStatuses:
      return ItemStatuses(c);
    case kTimeFence:
      return TimeFence(c);
    case kSigmaValues:
      return SigmaValues(c);
    default:
      return {};
  }
}

} // namespace vantrel::data::zelt_views
