// The report writer frame: every report kind (ViewKind 0..31) is filled into a CSheetTable
// by WriteReport, which picks the kind's writer, keeps the slot's listed items in step with
// its row-to-item map, and runs the finishing pass. Writers register under their name, so a
// kind whose writer is not among the document's (DocumentServices::reportWriters) says so
// instead of handing back an empty table that would look like a report without rows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/seams/report_writer_table.h"

namespace vantrel {

class CScriptDoc;
struct CViewSlot;

enum class ReportOutcome {
  Written,            // the kind's writer filled the table
  NoWriter,           // the kind has no table report (graphs, override editor, kind 12)
  NotAvailable,       // the kind's writer is not part of this build
  SettingsIncomplete, // the ERP output's mapping is incomplete: nothing written
  Refused,            // the writer could not write the report; `refusal` says why
};

struct ReportResult {
  ReportOutcome outcome = ReportOutcome::NoWriter;
  std::string writer; // the writer's name; empty for a kind without one
  bool finished = false;
  std::string refusal; // the writer's reason when it refused
};

// The writer's name for the kind under the document's options (kind 4 follows the override
// report layout); empty for a kind without a writer.
std::string ReportWriterName(const CScriptDoc& doc, int kind);

// Fills the table with the report of the kind. Scope 10 asks for the slot's own item scope.
ReportResult WriteReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table, bool exportFlag);

// The item report: the items of the scope that qualify, written by the numeric output writer
// in item-report mode. NotAvailable while that writer is not registered.
ReportOutcome WriteItemReport(CScriptDoc& doc, int scope, app::CSheetTable& table, bool exportFlag);

// The listed items become exactly the values of the row-to-item map.
void RebuildListedItems(CViewSlot& slot);

// "The <writer> report is not available in this build." and the like, for the message list.
std::string ReportOutcomeText(const ReportResult& result, int kind);

} // namespace vantrel
