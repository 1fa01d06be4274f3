#include "app/document/editing/row_format_apply.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/document_services.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/recalculate.h"

namespace vantrel {
namespace {

bool IsArchiveRow(const ExtType& row) {
  return row.kind == kRowPreviousForecast || row.kind == kRowLeadTimeForecast;
}

// The rows the view now shows switch the integer forecasts on (never off) and bring their
// archived values in.
void FollowShownRows(CScriptDoc& doc) {
  const std::set<std::string>& shown = GetOrInsertViewSlot(doc.ProjectSettings().views, 3).rowNames;
  const int statistical = doc.Options().IntStatForecasts;
  const int final = doc.Options().IntForecasts;
  for (const ExtType& row : GetRowTypesByCategory(doc, 3, kRowTreeAll).rows) {
    if (!shown.contains(row.name)) continue;
    if (row.kind == kRowIntegerStatForecast) doc.Options().IntStatForecasts = 1;
    if (row.kind == kRowIntegerForecast) doc.Options().IntForecasts = 1;
    if (IsArchiveRow(row)) (void)AddArchiveLagRow(doc, row);
  }
  if (CItemHierarchy* tree = doc.MainItems().GetHierarchy()) {
    if (doc.Options().IntStatForecasts != statistical) tree->BuildAllRoundedForecasts(true);
    if (doc.Options().IntForecasts != final) tree->BuildAllRoundedForecasts(false);
  }
  RefreshRowTypes(doc);
  doc.SetModified(true);
}

bool StructureDiffers(const ExtType& edited, const ExtType& stored) {
  return edited.Aggregable != stored.Aggregable || edited.Disaggregate != stored.Disaggregate ||
         edited.PinToDate != stored.PinToDate || edited.ForecastEquivalent != stored.ForecastEquivalent ||
         edited.CalcRowScope != stored.CalcRowScope || edited.Converts != stored.Converts ||
         edited.HierLevel != stored.HierLevel || edited.formulas != stored.formulas ||
         (edited.kind == kRowCalculated && edited.Display > 0 && stored.Display <= 0);
}

// The stored record takes the edited row's definition (its item texts stay).
void TakeDefinition(ExtType& stored, const ExtType& edited) {
  std::map<std::string, std::string> itemTexts = std::move(stored.itemTexts);
  stored = edited;
  stored.itemTexts = std::move(itemTexts);
}

// The series styles of the row's name in the five graph windows follow a shared row's
// format; a row that no longer shares it lets them go their own way.
int PushSharedFormat(CScriptDoc& doc, const ExtType& row) {
  int changed = 0;
  for (GraphComponentMap& map : doc.Views().GraphComponents()) {
    CSeriesStyle* style = FindSeriesStyleByName(map, row.name);
    if (style == nullptr) continue;
    if (!row.Shared) {
      style->Shared = false;
      continue;
    }
    style->Shared = true;
    style->ColorType = 1;
    style->CustomColor = row.GetBackColor();
    style->Format = row.Format;
    style->Precision = row.Precision;
    style->CurrencySymbol = row.CurrencySymbol;
    style->CurrencyDesc = row.CurrencyDesc;
    ++changed;
  }
  return changed;
}

std::set<int> OverridePeriods(const CScriptDoc& doc) {
  std::set<int> periods;
  const int origin = GetForecastOriginPeriod(doc);
  for (int period = origin - doc.Options().OverrideHistPeriods + 1; period <= origin + doc.Options().Horizon;
       ++period)
    periods.insert(period);
  return periods;
}

} // namespace

RowFormatApplied ApplyRowFormat(CScriptDoc& doc, const ExtTypeTable& rows, RowFormatApply& apply) {
  RowFormatApplied done;
  _inivalex& options = doc.Options();
  std::set<std::string>& shown = GetOrInsertViewSlot(doc.ProjectSettings().views, 3).rowNames;
  done.totalsChanged =
      apply.formatPage && (apply.quarterlyTotals != (options.ShowOverrideQuarterlyTotal != 0) ||
                           apply.yearlyTotals != (options.ShowOverrideYearlyTotal != 0));
  if (done.totalsChanged || (apply.formatPage && shown != apply.savedShownRows)) FollowShownRows(doc);
  apply.savedShownRows = shown;
  for (const ExtType& edited : rows.rows) {
    ExtType* stored = doc.ProjectSettings().GetRowSettings(edited);
    if (stored == nullptr) continue;
    done.scopeChanged = done.scopeChanged || edited.CalcRowScope != stored->CalcRowScope;
    done.structureChanged = done.structureChanged || StructureDiffers(edited, *stored);
    done.archiveLoaded =
        done.archiveLoaded || (IsArchiveRow(edited) && edited.Display > 0 && stored->Display <= 0);
    const bool overrideRow = stored->kind == kRowOverride;
    const int storedOrder = stored->Order;
    TakeDefinition(*stored, edited);
    if (overrideRow) stored->Order = storedOrder;
    done.sharedStyles += PushSharedFormat(doc, edited);
  }
  RenumberRowTypes(doc);
  RefreshRowTypes(doc);
  doc.RefreshRowTokens();
  if (done.scopeChanged) {
    OnDataRecalculate(doc);
  } else if (done.structureChanged) {
    if (CItemHierarchy* tree = doc.MainItems().GetHierarchy())
      tree->PrepareCGFLevels({}, OverridePeriods(doc));
  }
  if (done.archiveLoaded) {
    if (CItemHierarchy* tree = doc.MainItems().GetHierarchy()) tree->LoadArchivedForecasts();
  }
  ProjectDatabase& database = doc.Database();
  if (apply.typesChanged && database.Connection().IsConnected()) {
    done.exported = database.Exports().AddExport(GetForecastOriginPeriod(doc), "Exporting external types") &&
                    database.Exports().ExportExternalTypes();
    if (!done.exported) ReportRefusedDatabaseWrite(doc, "the external row types");
  }
  if (apply.formatPage) {
    options.ShowOverrideQuarterlyTotal = apply.quarterlyTotals ? 1 : 0;
    options.ShowOverrideYearlyTotal = apply.yearlyTotals ? 1 : 0;
  }
  if (done.totalsChanged && doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  doc.UpdateOpenViews();
  doc.SetModified(true);
  return done;
}

} // namespace vantrel
