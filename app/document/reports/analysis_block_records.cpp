// The analysis block's lines on where the item's data comes from and what the project keeps of
// it: the project's data sources and whether their files changed since they were read, the
// row type its baseline comes from, its custom allocation share, its input source, and the
// project database's record of its creation and of the exports that archived it. A part the
// project or its database does not hold leaves its rows out.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_exchange.h"
#include "app/core/settings/data_source_types.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/database_session/archive_reads.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_log.h"
#include "app/document/reports/analysis_block_writer.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/analysis_block_string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// A file source's time stamp and whether the file changed since; only "File not found" when
// the file cannot be reached.
std::string FileStatus(const DataSourceDef& source) {
  if (!source.IsAvailable()) return Text(ids::kIdsSourceFileMissing);
  std::string status = Text(ids::kIdsSourceTimeStamp) + ": " + FormatDateTimeC(source.LastUpdated) + " ";
  if (source.IsUpToDate()) return status + Text(ids::kIdsSourceFileCurrent);
  return status + FormattedText(ids::kIdsSourceFileNewer, {FormatDateTimeC(source.GetSourceFileTime())});
}

// The project's definition of the input file or table, nullptr when it has none.
const DataSourceDef* FindSourceDefinition(const CScriptDoc& doc, const std::string& path) {
  for (const DataSourceDef& source : doc.ProjectSettings().dataSources.sources)
    if (source.Path == path) return &source;
  return nullptr;
}

bool IsOdbcSourceType(int type) { return type == kDataSourceOdbc || type == kDataSourceOdbcV5; }

} // namespace

void AnalysisBlockWriter::WriteDataSources() {
  const std::vector<DataSourceDef>& sources = doc_.ProjectSettings().dataSources.sources;
  if (sources.empty()) return;
  pen_.Text(row_ + 1, kReportLabelCol, Text(ids::kIdsDataSourcesTitle), ReportTitleLook());
  row_ += 2;
  for (const DataSourceDef& source : sources) {
    // A file by its name: its folder would run into the slot beside it.
    const std::string name =
        source.IsODBC ? source.Path : std::filesystem::path(source.Path).filename().string();
    pen_.Text(row_, kReportSubLabelCol, CellText(name), ReportValueLook());
    pen_.Text(row_, kReportSubLabelCol + 2,
              CellText(FormattedText(ids::kIdsSourceTypeLine, {std::to_string(source.Slot)})),
              ReportPlainLook());
    if (!source.IsODBC) pen_.Text(row_, kReportSubLabelCol + 4, FileStatus(source), ReportValueLook());
    ++row_;
  }
}

// The item's own baseline row when it chose one, else the project's selected row; the
// statistical forecast when neither names a row.
void AnalysisBlockWriter::WriteBaselineSource() {
  BaselineRowType source;
  item_.GetBaselineRowType(source);
  const int kind = source.nKind != 0 ? source.nKind : kRowKindStatForecast;
  pen_.Text(row_ + 1, kReportLabelCol,
            CellText(FormattedText(ids::kIdsBaselineSourceLine,
                                   {doc_.MainHierarchy().GetBaselineSourceName(kind, source.nIndex)})),
            ReportTitleLook());
  row_ += 2;
}

// The item's CALL value against its parent's total, when the parent splits by CALL values
// and their total is known; a total of 0 has no share.
void AnalysisBlockWriter::WriteCustomAllocation() {
  if (!main_ || item_.dWeight == kMissingValue || item_.dWeight < 0.0 || item_.nParent < 0) return;
  const CItemHierarchy& hierarchy = doc_.MainHierarchy();
  const CItem* parent = hierarchy.GetItem(item_.nParent);
  if (parent == nullptr || parent->line.bCall == 0) return;
  const CellValue total = hierarchy.GetCallTotal(item_.nParent);
  if (total.value == kMissingValue || total.bError || total.bNotAvailable) return;
  ++row_;
  const std::string share = total.value != 0.0 ? FixedText(100.0 * item_.dWeight / total.value, 1) : "NA";
  Line(FormattedText(ids::kIdsCustomAllocationLine,
                     {FixedText(item_.dWeight, 1), FixedText(total.value, 1), share}),
       ReportTitleLook());
}

// The input file or table the item was read from, with the time the project last read it
// (not kept for database tables).
void AnalysisBlockWriter::WriteSourceInformation() {
  const CScriptDoc::SourceLine* line = doc_.ReadState().FindSourceLine(item_.nLineIndex);
  if (line == nullptr) return;
  const std::string& path = line->sourcePath;
  if (path.empty()) return;
  ++row_;
  Line(Text(ids::kIdsSourceInformationTitle), ReportTitleLook());
  Line(CellText(FormattedText(ids::kIdsSourceNameLine, {std::filesystem::path(path).filename().string()})),
       ReportValueLook(), kReportSubLabelCol);
  const DataSourceDef* source = FindSourceDefinition(doc_, path);
  if (source == nullptr || source->IsODBC || IsOdbcSourceType(DataSourceTypeFromPath(path))) return;
  if (!source->LastUpdated.IsValid()) return;
  Line(FormattedText(ids::kIdsSourceLastUpdatedLine, {FormatDateTimeC(source->LastUpdated)}),
       ReportValueLook(), kReportSubLabelCol);
}

// The export record that first stored the item (or helper series) in the project database.
void AnalysisBlockWriter::WriteDatabaseInformation() {
  const int number = main_ ? index_ : index_ - doc_.GetMainItemCount();
  const std::optional<ItemExportEntry> created =
      doc_.Database().Archive().ReadItemCreationRecord(number, !main_);
  if (!created) return;
  ++row_;
  Line(Text(ids::kIdsDatabaseInformationTitle), ReportTitleLook());
  Line(CellText(FormattedText(ids::kIdsCreatedOnLine, {FormatDateTimeC(created->time), created->user})),
       ReportValueLook(), kReportSubLabelCol);
  Line(CellText(FormattedText(ids::kIdsCreatedOriginLine,
                              {GetPeriodLabel(doc_, created->origin), created->comment})),
       ReportValueLook(), kReportSubLabelCol);
}

// The exports that archived statistics of a main item. A helper series' database id numbers
// the helpers, not the items the archive's statistics are kept for, so it has none.
void AnalysisBlockWriter::WriteArchiveEntries() {
  if (!main_ || item_.nDbItemId <= 0) return;
  const std::vector<ItemExportEntry> entries =
      doc_.Database().Archive().ReadItemArchiveEntries(item_.nDbItemId);
  if (entries.empty()) return;
  ++row_;
  Line(Text(ids::kIdsTrackingDatabaseTitle), ReportTitleLook());
  for (const ItemExportEntry& entry : entries) {
    pen_.Text(row_, kReportSubLabelCol, GetPeriodLabel(doc_, entry.origin), ReportValueLook());
    pen_.Text(row_, kReportSubLabelCol + 2, FormatDateTimeC(entry.time), ReportValueLook());
    pen_.Text(row_, kReportSubLabelCol + 6, CellText(entry.comment), ReportValueLook());
    ++row_;
  }
  ++row_;
}

} // namespace vantrel::details
