// The rows of the System attribute table, in the order the writer adds them. Rows marked
// with children are followed by the child elements named there.
#include <utility>

#include "app/core/settings/app_settings.h"
#include "app/document/document/project_queries.h"
#include "app/document/project_file/system_attribute_rows.h"
#include "app/document/project_file/system_origin.h"

namespace vantrel::project_file {
using namespace rows; // NOLINT(google-build-using-namespace): the row makers and conversions

namespace {

// Fixes the variant alternative: whatever integer type the caller has, the value is held as
// std::int64_t, the type that AsInt and ToValue work with.
AttrValue Int(std::int64_t value) { return value; }
// Gives text rows a default of the string alternative. With the integer 0 left as the constant,
// AsText would format a number and the field would not end up empty.
AttrValue Text() { return std::string(); }

// TreeDepth: written as the deepest level of the hierarchy once data is read, else the
// level count less 1; read into the caller's tree depth (-1 when missing).
SystemAttribute TreeDepthRow() {
  SystemAttribute row;
  row.name = "TreeDepth";
  row.defaultRule = Default::Constant;
  // -1 lets the caller tell a missing attribute from a stored depth of 0.
  row.constant = Int(-1);
  row.get = [](const SystemContext& c) {
    if (!c.document) return Int(c.treeDepth);
    CScriptDoc& doc = *c.document;
    // The maximum depth is asked for only when there are items as well as a state of
    // kStateDataRead or beyond; a project that has been read but holds no items uses the level
    // count instead.
    if (doc.GetProjectState() >= kStateDataRead && doc.MainItems().GetItemCount() > 0) {
      return Int(doc.MainItems().GetMaxDepth());
    }
    // Levels are counted from 1 but depths from 0, so a connection with 4 levels gives a depth of
    // 3.
    return Int(doc.Database().Connection().GetLevelCount() - 1);
  };
  row.set = [](SystemContext& c, const AttrValue& v) { c.treeDepth = static_cast<int>(AsInt(v)); };
  return row;
}

// The project database's connect string: written without its password pairs.
SystemAttribute ArchiveConnectRow() {
  SystemAttribute row = Setting < [](auto& s) -> auto& { return s.ZELTODBCConnect; }
  > ("ZELTODBCConnect");
  // Setting assigns no kind and an integer constant, so both are replaced here. Kind::Connect
  // marks the row as a connect string, the same tag that the ODBC rows get in
  // BuildSystemAttributeTable, and the text constant makes a missing attribute read as no connect
  // string rather than as a number.
  row.kind = Kind::Connect;
  row.constant = Text();
  return row;
}

// Whether the project database was connected; the load procedure keeps it with the batch
// options.
SystemAttribute ConnectedRow() {
  SystemAttribute row;
  row.name = "ZELTConnected";
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.get = [](const SystemContext& c) {
    // The two directions use different places: writing asks the live connection, while reading
    // stores the old answer in BatchJob and opens nothing. Without a document the stored answer is
    // written back unchanged.
    if (!c.document) return Int(c.options.BatchJob.ZELTConnected);
    return Int(c.document->Database().Connection().IsConnected() ? 1 : 0);
  };
  row.set = [](SystemContext& c, const AttrValue& v) {
    c.options.BatchJob.ZELTConnected = static_cast<std::int32_t>(AsInt(v));
  };
  return row;
}

// The project database kind; the old value 1 stands for what is now 2.
SystemAttribute UseSqliteRow() {
  SystemAttribute row = Option < [](auto& o) -> auto& { return o.UseSQLite; }
  > ("UseSQLite");
  // Replaces only the setter that Option made: a stored 1 becomes 2, while 0, 2 and other values
  // pass through. The getter still writes the field as it stands, so a project loaded with 1 is
  // saved with 2.
  row.set = [](SystemContext& c, const AttrValue& v) {
    const auto kind = static_cast<std::int32_t>(AsInt(v));
    c.options.UseSQLite = kind == 1 ? 2 : kind;
  };
  return row;
}

// With a document the number is counted in the archive at the moment of writing, and the record's
// field serves only when there is none. The archive is asked only after the connection test; a
// project that is not connected writes 0. Reading still fills the record through the setter that
// Setting made.
SystemAttribute BaselineAssignmentsRow() {
  SystemAttribute row = Setting < [](auto& s) -> auto& { return s.NumBaselineAssignments; }
  > ("NumBaselineAssignments");
  row.get = [](const SystemContext& c) {
    if (!c.document) return Int(c.settings.NumBaselineAssignments);
    ProjectDatabase& database = c.document->Database();
    return Int(database.Connection().IsConnected() ? database.Archive().CountBaselineAssignments() : 0);
  };
  return row;
}

// A size of the main window; the load procedure restores the layout from it.
SystemAttribute WindowRow(const char* name, AttrValue (*get)(const SystemContext&)) {
  // set is left unassigned, as in a Statistic row, so code that walks the table must not call it
  // for these rows; the value has to be taken from the attribute directly. The -1 used for a
  // missing attribute is also what MdiClientDimension returns when there is no window, so both
  // cases look the same to the reader.
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.constant = Int(-1);
  row.get = get;
  return row;
}

// A pane size: written from the application settings, read into the options record.
template <auto field>
SystemAttribute PaneRow(const char* name) {
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.constant = Int(-1);
  // The same accessor is applied to two records: the getter takes the size from the application's
  // settings and the setter puts it in the project's options, so loading a project through this
  // row leaves the application's size alone.
  row.get = [](const SystemContext& c) { return Int(field(c.application)); };
  row.set = [](SystemContext& c, const AttrValue& v) {
    field(c.options) = static_cast<std::int32_t>(AsInt(v));
  };
  return row;
}

// One number of the forecast origin: written from the document's calendar when it has
// periods per year; the reader takes the four only when together they form a valid origin.
template <auto field, auto pick>
SystemAttribute OriginRow(const char* name, app::ValueRange range) {
  // Setting supplies the setter and the default of 0; Ranged attaches the limits as data, which
  // neither get nor set checks by itself.
  SystemAttribute row = Ranged(Setting<field>(name), range);
  row.get = [](const SystemContext& c) {
    if (!c.document) return Int(field(c.settings));
    // Each of the four rows computes the whole origin again and picks one number, so the four
    // agree as long as the calendar does not change while the attributes are being written.
    return Int(pick(ComputeForecastOrigin(c.document->Calendar(), GetPeriodsPerCycle(*c.document))));
  };
  // The test looks at the periods per year and not at the row's own field, so it gives the same
  // answer for all four rows: with 12 periods per year all are written, with 0 none is. That keeps
  // the writer from storing part of an origin.
  row.written = [](const SystemContext& c) {
    return c.document ? c.document->Calendar().periodsPerYear != 0 : c.settings.LastOriginPpy != 0;
  };
  return row;
}

// A separator character in force when the file was saved; the reader's default is the
// value the caller put in the record (the separators of the project's locale).
template <auto field>
SystemAttribute SeparatorRow(const char* name) {
  // Setting has set a constant default of 0, which would turn a missing separator into character
  // 0. Default::Current has to replace it, and the caller must therefore fill the record with
  // separators before reading starts.
  SystemAttribute row = Setting<field>(name, 0, Reader::ProjectElementDirect);
  row.kind = Kind::Char;
  row.defaultRule = Default::Current;
  return row;
}

// Read before the Exceptions element into the same option; written on that element only.
SystemAttribute ExceptionsTypeRow() {
  SystemAttribute row = Option < [](auto& o) -> auto& { return o.Exceptions.ExceptionsType; }
  > ("ExceptionsType");
  // Holds back the writer alone. The setter from Option stays in place, so the attribute still
  // reaches Exceptions.ExceptionsType when a file has it on the System element.
  row.written = [](const SystemContext&) { return false; };
  return row;
}

// A value one of the document's parts keeps, read through `read` and given back through
// `restore` by the load procedure.
template <auto read, auto restore>
SystemAttribute DocumentPartValue(const char* name, std::int64_t constant) {
  // read and restore are template arguments, not captured values, so the lambdas below need no
  // captures. They have to name matching members, because nothing here checks that what restore
  // puts in is what read gives out.
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.constant = Int(constant);
  row.get = [](const SystemContext& c) {
    return c.document ? ToValue(read(std::as_const(*c.document))) : AttrValue{std::int64_t{0}};
  };
  row.set = [](SystemContext& c, const AttrValue& v) {
    if (!c.document) return;
    // The value passes through an int because FromValue needs a field to fill; it also turns text
    // such as "12" into 12 and narrows larger numbers before restore sees them.
    int value = 0;
    FromValue(v, value);
    restore(*c.document, value);
  };
  return row;
}

// The forecast odometer of the document's run state.
SystemAttribute ForecastCountRow() {
  return DocumentPartValue<[](const CScriptDoc& d) { return d.RunState().ForecastCount(); },
                           [](CScriptDoc& d, int count) { d.RunState().RestoreForecastCount(count); }>(
      "ForecastCount", 0);
}

// The export the project's last save committed, of the document's save state.
SystemAttribute LastSavedExportIdRow() {
  return DocumentPartValue<[](const CScriptDoc& d) { return d.SaveState().LastSavedExportId(); },
                           [](CScriptDoc& d, int id) { d.SaveState().RecordSavedExport(id); }>(
      "LastSavedExportId", 0);
}

} // namespace

// Builds a fresh table on each call. Each accessor lambda takes auto& and returns a reference, so
// one lambda serves the getter on a const record, the setter on a mutable one and, in Option rows,
// the application's value. Some steps work on the rows just added, so a new row must not be put
// between a push_back and the With call that follows it.
std::vector<SystemAttribute> BuildSystemAttributeTable() {
  std::vector<SystemAttribute> t;
  t.reserve(280);
  // A Statistic row has Reader::NotRead and no setter, so loading does not set the calendar's
  // holdout from this attribute.
  t.push_back(Statistic("Holdout", [](const SystemContext& c) {
    return Int(c.document ? c.document->Calendar().Holdout : 0);
  }));
  t.push_back(Option<[](auto& o) -> auto& { return o.OutputDirectory; }>("OutputDirectory"));
  t.push_back(TreeDepthRow());
  t.push_back(
      DocumentPartValue<[](const CScriptDoc& d) { return d.GetProjectState(); },
                        [](CScriptDoc& d, int state) { d.AssignProjectState(state); }>("DocState", 0));
  // OptionWith replaces the rule for a missing attribute that Option leaves at its initial
  // setting; here it gives 0 whatever the application's setting is. Ranged takes the row by value
  // and returns it, which is why it can wrap a row maker inside one push_back.
  t.push_back(Ranged(OptionWith<[](auto& o) -> auto& { return o.TimeFenceSyncPeriod; }>(
                         "TimeFenceSyncPeriod", Default::Constant, Int(0)),
                     app::kSignedPeriodCountRange));
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.TimeFenceNextPeriodFrozen; }>(
      "TimeFenceNextPeriodFrozen", Default::Constant, Int(0)));
  // The kind has to be named, because KindOf looks just at the field's type and can answer only
  // Text, Real or Int. The same goes for CheckedFolder on the two rows below.
  t.push_back(Option<[](auto& o) -> auto& { return o.DataDirectory; }>("DataDirectory", Kind::Path));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExcelCollabDirectory; }>("ExcelCollabDirectory",
                                                                              Kind::CheckedFolder));
  t.push_back(Option<[](auto& o) -> auto& { return o.ProjCollabDirectory; }>("ProjCollabDirectory",
                                                                             Kind::CheckedFolder));
  t.push_back(Option<[](auto& o) -> auto& { return o.DataMode; }>("DataMode"));
  // Ties the password child to the DataMode row. Child elements come out in the order of the rows
  // that carry such a mark, so moving a marked row also moves its children among the System
  // element's other children.
  With(t.back(), Children::Password);
  t.push_back(Option<[](auto& o) -> auto& { return o.UseQuillmarsh; }>("UseQuillmarsh"));
  // A file without an id leaves the one already in the record; the 0 passed here is not used under
  // Default::Current.
  t.push_back(
      OptionWith<[](auto& o) -> auto& { return o.ProjectId; }>("ProjectId", Default::Current, Int(0)));
  // The attribute ODBCConnect holds the field AutoConnect, so searching for the field by the
  // attribute's name misses it. This row and the next must be the last two in the table when the
  // loop below starts, since it marks everything from t.end() - 2 on as Kind::Connect; a row added
  // after them would take the place of this one.
  t.push_back(
      OptionWith<[](auto& o) -> auto& { return o.AutoConnect; }>("ODBCConnect", Default::Constant, Text()));
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.ODBCConnectOut; }>("ODBCConnectOut",
                                                                            Default::Constant, Text()));
  // Every connect string leaves its password out of the file.
  for (auto row = t.end() - 2; row != t.end(); ++row) row->kind = Kind::Connect;
  t.push_back(ArchiveConnectRow());
  t.push_back(Option<[](auto& o) -> auto& { return o.MaxAttrLen; }>("MaxAttrLen"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ForceAccess; }>("ForceAccess"));
  t.push_back(Option<[](auto& o) -> auto& { return o.UseLegacyAccess; }>("UseLegacyAccess"));
  t.push_back(ConnectedRow());
  t.push_back(UseSqliteRow());
  // Twelve flags of the project database follow, one per PendingExport kind, each written as 0 or
  // 1. Reading works both ways: a 1 sets the flag and a 0 clears it, so a flag that was pending
  // before loading does not survive a stored 0. Without a document they are written as 0 and
  // ignored on reading.
  t.push_back(Pending<PendingExport::History>("ZELTArchPendHist"));
  t.push_back(Pending<PendingExport::CorrectedHistory>("ZELTArchPendCorrHist"));
  t.push_back(Pending<PendingExport::Helpers>("ZELTArchPendHelp"));
  t.push_back(Pending<PendingExport::ConversionFactors>("ZELTArchPendConvFact"));
  t.push_back(Pending<PendingExport::AttributeFilters>("ZELTArchPendAttrFilt"));
  t.push_back(Pending<PendingExport::Forecasts>("ZELTArchPendForecasts"));
  t.push_back(Pending<PendingExport::IntegerForecasts>("ZELTArchPendIntForecasts"));
  t.push_back(Pending<PendingExport::ExternalTypes>("ZELTArchPendExtType"));
  t.push_back(Pending<PendingExport::ExternalData>("ZELTArchPendExtData"));
  t.push_back(Pending<PendingExport::ExplanatoryVariables>("ZELTArchPendExplVars"));
  t.push_back(Pending<PendingExport::TimeSeriesConversionFactors>("ZELTArchPendTSConvFactors"));
  t.push_back(Pending<PendingExport::CalculatedGlobalFormulae>("ZELTArchPendCalcGlobalFormulae"));
  t.push_back(Option<[](auto& o) -> auto& { return o.NegativeForecasts; }>("NegativeForecasts"));
  // The attribute name differs from the field, as it does for UpperPercentile and LowerPercentile
  // below. The horizon takes kPeriodCountRange, whereas the other period counts in this table take
  // kSignedPeriodCountRange.
  t.push_back(
      Ranged(Option<[](auto& o) -> auto& { return o.Horizon; }>("ForecastHorizon"), app::kPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.Upper; }>("UpperPercentile"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Lower; }>("LowerPercentile"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ShowThousands; }>("ShowThousands"));
  t.push_back(Option<[](auto& o) -> auto& { return o.PercentPrecision; }>("PercentPrecision"));
  t.push_back(Option<[](auto& o) -> auto& { return o.DecimalChar; }>("DecimalChar"));
  t.push_back(Option<[](auto& o) -> auto& { return o.DelimiterChar; }>("DelimiterChar"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ThousandsChar; }>("ThousandsChar"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ForecastPrefix; }>("ForecastPrefix"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Missing; }>("Missing"));
  t.push_back(Option<[](auto& o) -> auto& { return o.LeadingZeroMissing; }>("LeadingZeroMissing"));
  t.push_back(Option<[](auto& o) -> auto& { return o.TrailingZeroMissing; }>("TrailingZeroMissing"));
  t.push_back(Option<[](auto& o) -> auto& { return o.TextEncoding; }>("TextEncoding"));
  t.push_back(Option<[](auto& o) -> auto& { return o.CodePage; }>("CodePage"));
  t.push_back(Option<[](auto& o) -> auto& { return o.MaxBatchTransItems; }>("MaxBatchTransItems"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExcludeGrpTotalsOut; }>("ExcludeGrpTotalsOut"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExcludeSingularItems; }>("ExcludeSingularItems"));
  // The outlier fields sit in the nested Outliers record, but the attributes are flat on the
  // System element; Logic, MaxIterations and SigmaThreshold therefore get an Outlier prefix in the
  // file.
  t.push_back(Option<[](auto& o) -> auto& { return o.Outliers.Logic; }>("OutlierLogic"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Outliers.MaxIterations; }>("OutlierMaxIterations"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Outliers.SigmaThreshold; }>("OutlierSigmaThreshold"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.Outliers.DisableCorrForInitial; }>("DisableCorrForInitial"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Outliers.DisableCorrForFinal; }>("DisableCorrForFinal"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.Outliers.SetHistZeroFiniteThresh; }>("SetHistZeroFiniteThresh"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.Outliers.SetHistZeroTotalThresh; }>("SetHistZeroTotalThresh"));
  t.push_back(Option<[](auto& o) -> auto& { return o.OverrideMode; }>("OverrideMode"));
  t.push_back(Option<[](auto& o) -> auto& { return o.OverrideMode83; }>("OverrideMode83"));
  t.push_back(Option<[](auto& o) -> auto& { return o.OverrideRows; }>("OverrideRows"));
  t.push_back(Option<[](auto& o) -> auto& { return o.InclOverrideCollabRow; }>("InclOverrideCollabRow"));
  // Stored as OverrideFormulae, while the field is called UseOverrideFormulas.
  t.push_back(Option<[](auto& o) -> auto& { return o.UseOverrideFormulas; }>("OverrideFormulae"));
  t.push_back(Option<[](auto& o) -> auto& { return o.DispOverrideHistory; }>("DispOverrideHistory"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.DispOverrideYearOverYear; }>("DispOverrideYearOverYear"));
  t.push_back(Option<[](auto& o) -> auto& { return o.DispOverrideYOYColors; }>("DispOverrideYOYColors"));
  t.push_back(Ranged(Option<[](auto& o) -> auto& { return o.OverrideHistPeriods; }>("OverrideHistPeriods"),
                     app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.ShowOverrideYearlyTotal; }>("ShowOverrideYearlyTotal"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.ShowOverrideQuarterlyTotal; }>("ShowOverrideQuarterlyTotal"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ManualOverride; }>("ManualOverride"));
  t.push_back(Option<[](auto& o) -> auto& { return o.AllowDisaggregate; }>("AllowDisaggregate"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ShowFCHistinYOYGrid; }>("ShowFCHistinYOYGrid"));
  t.push_back(Option<[](auto& o) -> auto& { return o.SafetyStockLeadTime; }>("SafetyStockLeadTime"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Decimals; }>("Decimals"));
  t.push_back(Option<[](auto& o) -> auto& { return o.UseTimeFence; }>("UseTimeFence"));
  t.push_back(Ranged(Option<[](auto& o) -> auto& { return o.TimeFence; }>("TimeFence"),
                     app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.NewProductsForecasting; }>("NewProductsForecasting"));
  t.push_back(Option<[](auto& o) -> auto& { return o.CheckMostRecentODBC; }>("CheckMostRecentODBC"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ODBCQueryTimeout; }>("ODBCQueryTimeout"));
  t.push_back(Option<[](auto& o) -> auto& { return o.DeferLoadZELTCache; }>("DeferLoadZELTCache"));
  t.push_back(Option<[](auto& o) -> auto& { return o.DefaultScoping; }>("DefaultScoping"));
  t.push_back(Option<[](auto& o) -> auto& { return o.PrefHierLevel; }>("PrefHierLevel"));
  t.push_back(Option<[](auto& o) -> auto& { return o.MachLearnIter; }>("MachLearnIter"));
  t.push_back(Option<[](auto& o) -> auto& { return o.MachLearnMaxDepth; }>("MachLearnMaxDepth"));
  t.push_back(Option<[](auto& o) -> auto& { return o.UseMultiThread; }>("UseMultiThread"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ProdMappingMode; }>("ProdMappingMode"));
  t.push_back(Option<[](auto& o) -> auto& { return o.PadOutDeadSKUs; }>("PadOutDeadSKUs"));
  t.push_back(Option<[](auto& o) -> auto& { return o.SmartOverrideImport; }>("SmartOverrideImport"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ProjectLog; }>("ProjectLog"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ErrorLog; }>("ErrorLog"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ForceSortHotList; }>("ForceSortHotList"));
  t.push_back(Option<[](auto& o) -> auto& { return o.EnableEventMgr; }>("EnableEventMgr"));
  t.push_back(Option<[](auto& o) -> auto& { return o.IntForecasts; }>("IntForecasts"));
  t.push_back(Option<[](auto& o) -> auto& { return o.IntStatForecasts; }>("IntStatForecasts"));
  t.push_back(Option<[](auto& o) -> auto& { return o.IntFCDefaultIRQ; }>("IntFCDefaultIRQ"));
  t.push_back(Option<[](auto& o) -> auto& { return o.IntFCRoundLogic; }>("IntFCRoundLogic"));
  t.push_back(Ranged(Option<[](auto& o) -> auto& { return o.IntFCSeedYrs; }>("IntFCSeedYrs"),
                     app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.ArchiveIntForecasts; }>("ArchiveIntForecasts"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ShowScriptDetail; }>("ShowScriptDetail"));
  t.push_back(Option<[](auto& o) -> auto& { return o.InclDiscItemsNav; }>("InclDiscItemsNav"));
  t.push_back(Option<[](auto& o) -> auto& { return o.OverrideByPercent; }>("OverrideByPercent"));
  t.push_back(Option<[](auto& o) -> auto& { return o.OverrideByIncrement; }>("OverrideByIncrement"));
  // A Setting row has no applicationValue, so a missing attribute can only fall back on the number
  // given here: 0 for MissingBaselineStat and the offset, but 1 for DefaultBaselineType.
  t.push_back(Setting<[](auto& s) -> auto& { return s.MissingBaselineStat; }>("MissingBaselineStat", 0));
  t.push_back(Setting<[](auto& s) -> auto& { return s.DefaultBaselineType; }>("DefaultBaselineType", 1));
  t.push_back(
      Ranged(Setting<[](auto& s) -> auto& { return s.DefaultBaselineOffset; }>("DefaultBaselineOffset", 0),
             app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.EnableTeam; }>("EnableTeam"));
  t.push_back(
      Ranged(Option<[](auto& o) -> auto& { return o.CGFExtensThreshPeriods; }>("CGFExtensThreshPeriods"),
             app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.ZeroMissingForecasts; }>("ZeroMissingForecasts"));
  t.push_back(
      Ranged(Option<[](auto& o) -> auto& { return o.ArchivedOriginsToRetain; }>("ArchivedOriginsToRetain"),
             app::kSignedPeriodCountRange));
  t.push_back(BaselineAssignmentsRow());
  t.push_back(Setting<[](auto& s) -> auto& { return s.UseHelperDateLabels; }>("UseHelperDateLabels", 0));
  t.push_back(
      Ranged(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackingPeriods; }>("TrackingPeriods"),
             app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackingTabular; }>("TrackingTabular"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackingVariable; }>("TrackingVariable"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackingForm; }>("TrackingForm"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackingAncestry; }>("TrackingAncestry"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackingDesc; }>("TrackingDesc"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.ReportSettings.InclTrackingGraph; }>("InclTrackingGraph"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.InclTrackingWgts; }>("InclTrackingWgts"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.ReportSettings.TrackStatsAnalSeries; }>("TrackStatsAnalSeries"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ReportSettings.TrackStatsAnalEndItems; }>(
      "TrackStatsAnalEndItems"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.ReportSettings.TrackStatsAnalComps; }>("TrackStatsAnalComps"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.ReportSettings.TrackGraphInclLabels; }>("TrackGraphInclLabels"));
  t.push_back(Option<[](auto& o) -> auto& { return o.QueryReportDataMode; }>("QueryReportDataMode"));
  With(t.back(), Children::ExceptionsToUsers);
  // The single Document row of the table: it goes to the document's own ProjectSettings() and not
  // to the settings record in the context. Without a document the getter writes 0 and the setter
  // drops the value.
  t.push_back(
      Document<[](auto& d) -> auto& { return d.ProjectSettings().DefinitionsMode; }>("DefinitionsMode", 0));
  t.push_back(Option<[](auto& o) -> auto& { return o.BjParStop; }>("BjParStop"));
  t.push_back(Option<[](auto& o) -> auto& { return o.BjSseStop; }>("BjSseStop"));
  t.push_back(Option<[](auto& o) -> auto& { return o.QuickMode; }>("QuickMode"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExpTryConstLevel; }>("ExpTryConstLevel"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExpTryMachLearn; }>("ExpTryMachLearn"));
  t.push_back(Option<[](auto& o) -> auto& { return o.UseSeasSimp; }>("UseSeasSimp"));
  t.push_back(Option<[](auto& o) -> auto& { return o.UseCrostonNormal; }>("UseCrostonNormal"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExSmUseDoubleIndex; }>("ExSmUseDoubleIndex"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExSmNormalizeComps; }>("ExSmNormalizeComps"));
  t.push_back(Ranged(Option<[](auto& o) -> auto& { return o.ZeroDemandThreshold; }>("ZeroDemandThreshold"),
                     app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.ZeroDemandDiscontinue; }>("ZeroDemandDiscontinue"));
  t.push_back(Option<[](auto& o) -> auto& { return o.EnhancedExpertHoldout; }>("EnhancedExpertHoldout"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExpOOSCroston; }>("ExpOOSCroston"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExtAnalogySeries; }>("ExtAnalogySeries"));
  // Kind::Flag is given by hand on this row and the next three, since KindOf never answers Flag.
  t.push_back(Option<[](auto& o) -> auto& { return o.InclFileGrp; }>("InclFileGrp", Kind::Flag));
  t.push_back(Option<[](auto& o) -> auto& { return o.AutoRecalc; }>("AutoRecalc", Kind::Flag));
  t.push_back(Option<[](auto& o) -> auto& { return o.GenericDates; }>("GenericDates", Kind::Flag));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.DisplayStatsAlways; }>("DisplayStatsAlways", Kind::Flag));
  // A missing attribute means 1 here, so a file that does not mention the option reads as having
  // it on, whatever the application's setting is.
  t.push_back(
      OptionWith<[](auto& o) -> auto& { return o.SkipDeadSKUs; }>("SkipDeadSKUs", Default::Constant, Int(1)));
  // The template number is the key in settings.views, not a position, which is why it jumps:
  // ViewGraph is 1 but ViewGraph2 to ViewGraph5 are 13 to 16. The getter looks the slot up without
  // creating it, and a kind without a slot is written as 0. The setter creates the slot, even for
  // a 0, so reading ViewGraph2 as 1 gives views[13] with kind 13 and open true. Two rows with the
  // same number would overwrite each other.
  t.push_back(ViewOpen<0>("ViewReport"));
  t.push_back(ViewOpen<1>("ViewGraph"));
  t.push_back(ViewOpen<13>("ViewGraph2"));
  t.push_back(ViewOpen<14>("ViewGraph3"));
  t.push_back(ViewOpen<15>("ViewGraph4"));
  t.push_back(ViewOpen<16>("ViewGraph5"));
  t.push_back(ViewOpen<3>("ViewOverrides"));
  t.push_back(ViewOpen<4>("ViewOverrideReport"));
  t.push_back(ViewOpen<5>("ViewOutlierReport"));
  t.push_back(ViewOpen<6>("ViewTrackingReport"));
  t.push_back(ViewOpen<2>("ViewTrackingGraph"));
  t.push_back(ViewOpen<17>("ViewExceptionsForecastVsArchReport"));
  t.push_back(ViewOpen<18>("ViewExceptionsForecastAccuracyReport"));
  t.push_back(ViewOpen<22>("ViewExceptionsFVAGlobalReport"));
  t.push_back(ViewOpen<19>("ViewExceptionsCustomReport"));
  t.push_back(ViewOpen<20>("ViewExceptionsWaterfallReport"));
  t.push_back(ViewOpen<8>("ViewNumericOutput"));
  t.push_back(ViewOpen<9>("ViewItemReport"));
  t.push_back(ViewOpen<10>("ViewQueryReport"));
  t.push_back(ViewOpen<11>("ViewAdvDiagsGraph"));
  t.push_back(ViewOpen<21>("ViewFVAReport"));
  t.push_back(ViewOpen<23>("ViewProdMappingReport"));
  t.push_back(ViewOpen<24>("ViewProdMappingOutput"));
  t.push_back(ViewOpen<25>("ViewMappedHistOutput"));
  t.push_back(ViewOpen<26>("ViewCalcRowsReport"));
  // The constant has to be given along with the reader, which is the last parameter. The load
  // procedure picks up the name and the SQL, and a file without them gives empty texts.
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.QueryReportName; }>(
      "QueryReportName", Default::Constant, Text(), Reader::LoadProcedure));
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.QueryReportSQL; }>(
      "QueryReportSQL", Default::Constant, Text(), Reader::LoadProcedure));
  With(t.back(), Children::QueryReportTables);
  // Kind::Int has to be written out on the BatchJob rows because the reader comes after it in the
  // parameter list, so KindOf is not asked. A field of another type added in this style needs its
  // own kind. No default rule is set, so Option's applicationValue stays available for a missing
  // attribute.
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.RestoreSettings; }>(
      "RestoreSettings", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.RestoreModifiers; }>(
      "RestoreModifiers", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.RestoreOverrides; }>(
      "RestoreOverrides", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.RestoreModifiersAct; }>(
      "RestoreModifiersAct", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.RestoreOverridesAct; }>(
      "RestoreOverridesAct", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputNumericOutput; }>(
      "OutputNumericOutput", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputNumericOutputHotList; }>(
      "OutputNumericOutputHotList", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputForecastReport; }>(
      "OutputForecastReport", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputForecastReportHotList; }>(
      "OutputForecastReportHotList", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputItemReport; }>(
      "OutputItemReport", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputOverrides; }>(
      "OutputOverrides", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputOutliers; }>("OutputOutliers", Kind::Int,
                                                                                 Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputExceptions1; }>(
      "OutputExceptions1", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputExceptions2; }>(
      "OutputExceptions2", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputExceptions3; }>(
      "OutputExceptions3", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputExceptions4; }>(
      "OutputExceptions4", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputExceptions5; }>(
      "OutputExceptions5", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputExceptions6; }>(
      "OutputExceptions6", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputWaterfallReport; }>(
      "OutputWaterfallReport", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputQueryReport; }>(
      "OutputQueryReport", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputWaterfallReportHotList; }>(
      "OutputWaterfallReportHotList", Kind::Int, Reader::LoadProcedure));
  t.push_back(Option<[](auto& o) -> auto& { return o.BatchJob.OutputZELTArchive; }>(
      "OutputZELTArchive", Kind::Int, Reader::LoadProcedure));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.SaveVsn; }>("SaveVsn", Kind::Int, Reader::LoadProcedure));
  // -1 keeps a file without an active item apart from one that stores index 0.
  t.push_back(
      DocumentPartValue<[](const CScriptDoc& d) { return d.GetActiveIndex(); },
                        [](CScriptDoc& d, int index) { d.AssignActiveIndex(index); }>("ActiveItem", -1));
  With(t.back(), Children::ReportSettings);
  // The AdvDiags rows use Reader::ProjectElementDirect, as the separator rows do. Three of them
  // name a constant, so a missing AdvDiagsGraph gives 36 while AdvDiagsDiff and AdvDiagsSDiff give
  // 0; precision and labels keep Option's own fallback.
  t.push_back(Option<[](auto& o) -> auto& { return o.AdvDiagsPrecision; }>("AdvDiagsPrecision", Kind::Int,
                                                                           Reader::ProjectElementDirect));
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.AdvDiagsGraph; }>(
      "AdvDiagsGraph", Default::Constant, Int(36), Reader::ProjectElementDirect));
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.AdvDiagsDiff; }>(
      "AdvDiagsDiff", Default::Constant, Int(0), Reader::ProjectElementDirect));
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.AdvDiagsSDiff; }>(
      "AdvDiagsSDiff", Default::Constant, Int(0), Reader::ProjectElementDirect));
  t.push_back(Option<[](auto& o) -> auto& { return o.AdvDiagsShowLabels; }>("AdvDiagsShowLabels", Kind::Int,
                                                                            Reader::ProjectElementDirect));
  // Each of these five getters runs CountItems afresh, so the figures agree with one another as
  // long as the items stay unchanged during writing. Editing them in the file changes nothing on
  // loading.
  t.push_back(Statistic("Items", [](const SystemContext& c) { return Int(Counts(c).items); }));
  t.push_back(Statistic("Groups", [](const SystemContext& c) { return Int(Counts(c).groups); }));
  t.push_back(Statistic("Overrides", [](const SystemContext& c) { return Int(Counts(c).withOverrides); }));
  t.push_back(Statistic("DeadSKUs", [](const SystemContext& c) { return Int(Counts(c).dead); }));
  t.push_back(Statistic("DataPoints", [](const SystemContext& c) { return Int(Counts(c).dataPoints); }));
  t.push_back(Statistic("PeakMemoryUsage", [](const SystemContext& c) {
    return Int(c.document ? c.document->Statistics().PeakMemoryKb() : 0);
  }));
  // A client area of 1024 by 700 is written as 1020 and 696, since MdiClientDimension takes 4 off
  // each figure; without a document, a frame or a size the result is -1.
  t.push_back(
      WindowRow("MainFrmWidth", [](const SystemContext& c) { return Int(MdiClientDimension(c, true)); }));
  t.push_back(
      WindowRow("MainFrmHeight", [](const SystemContext& c) { return Int(MdiClientDimension(c, false)); }));
  t.push_back(PaneRow<[](auto& o) -> auto& { return o.NavigatorWidth; }>("NavigatorWidth"));
  t.push_back(PaneRow<[](auto& o) -> auto& { return o.HotListHeight; }>("HotListHeight"));
  // Under Default::Current the 0 is a filler needed to reach the reader argument; a missing
  // attribute keeps the number of graphs already in the record.
  t.push_back(OptionWith<[](auto& o) -> auto& { return o.NumGraphs; }>("NumGraphs", Default::Current, Int(0),
                                                                       Reader::LoadProcedure));
  With(t.back(), Children::AttrLabelsAndEventCodes);
  // The rows from here to SuperProject keep their values in parts of the document, so they have no
  // home in the options or settings record: without a document the value read is dropped.
  t.push_back(
      DocumentPartValue<[](const CScriptDoc& d) { return d.HierarchyEditing().ForecastsLockedFlag(); },
                        [](CScriptDoc& d, int flag) {
                          d.HierarchyEditing().RestoreForecastsLockedFlag(flag);
                        }>("LockedForecasts", 0));
  t.push_back(DocumentPartValue<[](const CScriptDoc& d) { return d.HierarchyEditing().ModifiersValidFlag(); },
                                [](CScriptDoc& d, int flag) {
                                  d.HierarchyEditing().RestoreModifiersValidFlag(flag);
                                }>("ValidModifiers", 0));
  // A missing attribute gives -1 and not 0, so that the absence of a node is not mistaken for node
  // 0.
  t.push_back(
      DocumentPartValue<[](const CScriptDoc& d) { return d.Collaboration().LargestChildAggregationNode(); },
                        [](CScriptDoc& d, int node) {
                          d.Collaboration().RestoreLargestChildAggregationNode(node);
                        }>("MaxAggrNodeChildProj", -1));
  t.push_back(ForecastCountRow());
  t.push_back(LastSavedExportIdRow());
  t.push_back(DocumentPartValue<[](const CScriptDoc& d) {
    return d.HierarchyEditing().InheritedOverridesInDefaultStateFlag();
  },
                                [](CScriptDoc& d, int flag) {
                                  d.HierarchyEditing().RestoreInheritedOverridesInDefaultStateFlag(flag);
                                }>("HadInherOverInLastDfltState", 0));
  t.push_back(
      DocumentPartValue<[](const CScriptDoc& d) { return d.Collaboration().SuperProjectFlag(); },
                        [](CScriptDoc& d, int flag) { d.Collaboration().RestoreSuperProjectFlag(flag); }>(
          "SuperProject", 0));
  With(t.back(), Children::SuperProjectToProdMap);
  // Level and units stand directly in the options record and get fixed defaults, -1 and an empty
  // text. The remaining Pareto rows use the nested Pareto record and keep Option's own fallback.
  t.push_back(
      OptionWith<[](auto& o) -> auto& { return o.ParetoLevel; }>("ParetoLevel", Default::Constant, Int(-1)));
  t.push_back(
      OptionWith<[](auto& o) -> auto& { return o.ParetoUnits; }>("ParetoUnits", Default::Constant, Text()));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoRankBasis; }>("ParetoRankBasis"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.Pareto.ParetoAListVolumePerc; }>("ParetoAListVolumePerc"));
  t.push_back(
      Option<[](auto& o) -> auto& { return o.Pareto.ParetoBListVolumePerc; }>("ParetoBListVolumePerc"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoAListCount; }>("ParetoAListCount"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoBListCount; }>("ParetoBListCount"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoAListPercent; }>("ParetoAListPercent"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoBListPercent; }>("ParetoBListPercent"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoUseHistory; }>("ParetoUseHistory"));
  t.push_back(
      Ranged(Option<[](auto& o) -> auto& { return o.Pareto.ParetoHistoryPeriods; }>("ParetoHistoryPeriods"),
             app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoUseForecast; }>("ParetoUseForecast"));
  t.push_back(Ranged(
      Option<[](auto& o) -> auto& { return o.Pareto.ParetoForecastPeriodsMin; }>("ParetoForecastPeriodsMin"),
      app::kSignedPeriodCountRange));
  t.push_back(Ranged(
      Option<[](auto& o) -> auto& { return o.Pareto.ParetoForecastPeriodsMax; }>("ParetoForecastPeriodsMax"),
      app::kSignedPeriodCountRange));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoInclDList; }>("ParetoInclDList"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Pareto.ParetoByDistAttr; }>("ParetoByDistAttr"));
  t.push_back(Option<[](auto& o) -> auto& { return o.NullOutputToken; }>("NullOutputToken"));
  t.push_back(Option<[](auto& o) -> auto& { return o.AutoSortInput; }>("AutoSortInput"));
  t.push_back(Option<[](auto& o) -> auto& { return o.HistDupeSum; }>("HistDupeSum"));
  t.push_back(Option<[](auto& o) -> auto& { return o.AllowSparseConv; }>("AllowSparseConv"));
  t.push_back(Option<[](auto& o) -> auto& { return o.WriteUTF8BOM; }>("WriteUTF8BOM"));
  t.push_back(Option<[](auto& o) -> auto& { return o.EventCodeIntOnly; }>("EventCodeIntOnly"));
  t.push_back(Option<[](auto& o) -> auto& { return o.UserDateLabels; }>("UserDateLabels"));
  t.push_back(Option<[](auto& o) -> auto& { return o.InclXactDateLabels; }>("InclXactDateLabels"));
  t.push_back(Option<[](auto& o) -> auto& { return o.CalcHiddenRows; }>("CalcHiddenRows"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ForceCSVFilterText; }>("ForceCSVFilterText"));
  t.push_back(Option<[](auto& o) -> auto& { return o.EnableCrossLocaleProj; }>("EnableCrossLocaleProj"));
  t.push_back(Option<[](auto& o) -> auto& { return o.ExportItems; }>("ExportItems"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Hottest; }>("Hottest"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Fulcrum; }>("Fulcrum"));
  t.push_back(Option<[](auto& o) -> auto& { return o.Coldest; }>("Coldest"));
  // Each origin row pairs a settings field with a member of ForecastOrigin, and the two lambdas
  // must describe the same number: the first is where reading puts it, the second is what writing
  // takes from the calendar. A mismatch would compile and show up only after a save and a load.
  t.push_back(OriginRow<[](auto& s) -> auto& { return s.LastOriginY1; },
                        [](const ForecastOrigin& o) { return o.year; }>("LastOriginY1", app::kYearRange));
  t.push_back(
      OriginRow<[](auto& s) -> auto& { return s.LastOriginP1; },
                [](const ForecastOrigin& o) { return o.period; }>("LastOriginP1", app::kPeriodsPerYearRange));
  t.push_back(OriginRow<[](auto& s) -> auto& { return s.LastOriginPpy; },
                        [](const ForecastOrigin& o) { return o.periodsPerYear; }>("LastOriginPpy",
                                                                                  app::kPeriodsPerYearRange));
  t.push_back(OriginRow<[](auto& s) -> auto& { return s.LastOriginPpc; },
                        [](const ForecastOrigin& o) { return o.periodsPerCycle; }>(
      "LastOriginPpc", app::kPeriodsPerYearRange));
  t.push_back(Setting<[](auto& s) -> auto& { return s.RawAttributes; }>("RawAttributes", 0));
  t.push_back(Setting<[](auto& s) -> auto& { return s.ProjCollabType; }>("ProjCollabType", 0));
  // HierLevelLimit and SetID are read by the load procedure, unlike the Setting rows around them,
  // which keep the default reader.
  t.push_back(
      Setting<[](auto& s) -> auto& { return s.HierLevelLimit; }>("HierLevelLimit", 0, Reader::LoadProcedure));
  t.push_back(Setting<[](auto& s) -> auto& { return s.SetID; }>("SetID", 0, Reader::LoadProcedure));
  t.push_back(Setting<[](auto& s) -> auto& { return s.UnitsIndex; }>("UnitsIndex", 0));
  // A file without the attribute restores the flag as 1, where the other document flags fall back
  // on 0.
  t.push_back(
      DocumentPartValue<[](const CScriptDoc& d) { return d.HierarchyEditing().ReorderedFlag(); },
                        [](CScriptDoc& d, int flag) { d.HierarchyEditing().RestoreReorderedFlag(flag); }>(
          "ReorderedHier", 1));
  With(t.back(), Children::AttributeMaps);
  // Written from the settings record as it stands, so the record must hold the separators in force
  // at the time of saving.
  t.push_back(SeparatorRow<[](auto& s) -> auto& { return s.LastDecimalSep; }>("LastDecimalSep"));
  t.push_back(SeparatorRow<[](auto& s) -> auto& { return s.LastThousandsSep; }>("LastThousandsSep"));
  t.push_back(SeparatorRow<[](auto& s) -> auto& { return s.LastListSep; }>("LastListSep"));
  t.push_back(ExceptionsTypeRow());
  return t;
}

} // namespace vantrel::project_file
