// Import of overrides from the project's override sources: spreadsheets with an overrides
// grid, ODBC tables and other projects, each read and applied in list order.
#include "app/document/imports/overrides/override_sources.h"

#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/override_source_reader.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/sheets/import_support.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

int CountRows(const OverrideRowsByPath& rows) {
  int count = 0;
  for (const auto& [path, entries] : rows) count += static_cast<int>(entries.size());
  return count;
}

// One source as read, before anything of it is applied.
struct SourceRead {
  OverrideRowsByPath rows;
  std::string displayName;
  bool read = false;
};

std::string Format(std::string text, const std::string& value) {
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

} // namespace

bool PromptKeepExistingOverrides(CScriptDoc& doc) {
  OverrideSourceReader* reader = doc.Pipeline().OverrideSources();
  const int existing = reader ? reader->CountExistingOverrides() : 0;
  // A batch run never asks and never deletes: the existing overrides stay.
  if (!doc.RunSession().MayAskUser()) return false;
  if (existing > 0 && doc.Options().OverrideMode83 == 0) {
    // Retain keeps them, and so does closing the question without a choice.
    if (AskImportChoice(doc.Prompt(), platform::kIdsKeepExistingOverrides, platform::kIdsWordRetain,
                        platform::kIdsWordDelete, false) != ImportChoice::Second)
      return false;
  } else if (existing == 0 && doc.Options().OverrideMode83 == 0) {
    return false;
  }
  if (doc.Options().OverrideMode83 != 0) return true;
  // A refused delete keeps the overrides, as Retain does (the reader has said why).
  return reader == nullptr || reader->DeleteExistingOverrides();
}

int ImportOverridesFromSource(CScriptDoc& doc, const std::vector<DataSourceDef>& sources,
                              const BeforeApplyingOverrides& beforeApplying) {
  if (sources.empty()) return 0;
  // The readers are the document's own; a document made without them cannot read a source.
  OverrideSourceReader* own = doc.Pipeline().OverrideSources();
  if (own == nullptr) {
    doc.AddMessage("Error - this project cannot read override sources; no overrides were imported.", -1);
    return -1;
  }
  OverrideSourceReader& reader = *own;
  bool cleared = PromptKeepExistingOverrides(doc);
  // A batch refresh of a super project reads its children's overrides at the current origin
  // and applies them all at once after the last source.
  const bool refresh = doc.RunSession().FollowsJobOptions() && doc.Collaboration().IsSuperProject() &&
                       doc.Options().BatchJob.RestoreOverridesAct == 2;
  int pendingRecords = 0;
  // Every source is read before any is applied: a source that cannot be read leaves the
  // project's overrides as they were, in the database too.
  std::vector<SourceRead> reads;
  bool failed = false;
  for (const DataSourceDef& source : sources) {
    if (source.IsThisProject(doc.Location().PathName()) ||
        (!doc.Location().PathName().empty() && EqualsNoCase(source.Path, doc.Location().PathName())))
      continue;
    SourceRead& one = reads.emplace_back();
    if (source.IsODBC) {
      one.read = reader.ReadTable(source, one.rows, one.displayName);
      continue;
    }
    doc.SetStatusText(Format(platform::GetResourceString(platform::kIdsOpeningArchive), source.Path));
    const int type = DataSourceTypeFromPath(source.Path);
    if (type == kDataSourceVTProj || type == kDataSourceVTZip) {
      const ProjectOverrideRead outcome =
          reader.ReadProject(source, one.rows, one.displayName, pendingRecords, refresh);
      if (outcome == ProjectOverrideRead::Incompatible) {
        doc.AddMessage(Format(platform::GetResourceString(platform::kIdsIncompatibleProject),
                              app::GetPathFileName(source.Path)),
                       -1);
        return -1;
      }
      one.read = outcome == ProjectOverrideRead::Read || outcome == ProjectOverrideRead::Applied;
      if (outcome == ProjectOverrideRead::Applied) one.rows.clear();
    } else if (type == kDataSourceXls || type == kDataSourceXlsx || type == kDataSourceCsv) {
      one.displayName = app::GetPathFileName(source.Path);
      one.read = reader.ReadWorkbook(source.Path, one.rows) >= 0;
      if (!one.read) {
        doc.AddMessage(
            "Error - the overrides of " + source.Path + " could not be read; no overrides were imported.",
            -1);
        failed = true;
      }
    } else {
      doc.AddMessage("Error - " + source.Path +
                         " is no override file (an xls, xlsx or csv workbook, or a project); no overrides "
                         "were imported.",
                     -1);
      failed = true;
    }
  }
  if (failed) return -1;
  if (beforeApplying) {
    if (!beforeApplying()) return -1;
    cleared = true;
  }
  int total = 0;
  OverrideRowsByPath collected;
  for (const SourceRead& one : reads) {
    if (refresh) {
      // Later sources' rows follow the earlier ones' for the same item.
      for (const auto& [path, entries] : one.rows) {
        auto& target = collected[path];
        target.insert(target.end(), entries.begin(), entries.end());
      }
      continue;
    }
    int applied = 0;
    if (one.read && !one.rows.empty()) {
      applied = reader.ApplyOverrides(one.rows, one.displayName);
    } else if (doc.Options().OverrideMode83 != 0) {
      applied = pendingRecords;
    }
    total += applied;
    doc.Log("Imported " + std::to_string(applied) + "/" + std::to_string(CountRows(one.rows)) +
            " overrides from " + one.displayName);
  }
  reader.ClearOverrideRowStore();
  doc.UpdateOpenViews();
  // Record mode: the readers collect no records to set on the items (the record-mode read of
  // other projects is not built); the items are recalculated with what they hold.
  if (doc.Options().OverrideMode83 != 0) {
    OnDataRecalculate(doc);
    doc.UpdateOpenViews();
    return 1;
  }
  if (refresh) {
    if (doc.ProjectSettings().importSwitches.bImportArchForecasts != 0) reader.ImportChildArchivedForecasts();
    if (!collected.empty()) {
      total += reader.ApplyOverrides(collected, {});
      doc.UpdateOpenViews();
    }
  } else if (total == 0 && cleared) {
    reader.ApplyOverridesToAllItems();
    doc.UpdateOpenViews();
  }
  return total;
}

} // namespace vantrel
