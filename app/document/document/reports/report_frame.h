// The report writer frame: every report kind (ViewKind 0..31) is filled into a CSheetTable
// by WriteReport, which picks the kind's writer, keeps the slot's listed items in step with
// its row-to-item map, and runs the finishing pass. Writers register under their name, so a
// kind whose writer is not part of this build says so instead of handing back an empty
// table that would look like a report without rows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;
struct CViewSlot;

// Everything a writer gets: its kind (writers serve several), the resolved item scope, the
// table, the export flag and the slot's row maps.
struct ReportWriterCall {
  int kind = 0;
  int scope = 0;
  app::CSheetTable& table;
  bool exportFlag = false;
  std::map<int, int>& rowItems;
  std::map<int, int>& rowPeriods;
  const std::vector<int>* items = nullptr; // the item report's qualifying items, else null
  // A writer that cannot write its report puts the reason here and leaves the table alone.
  std::string* refusal = nullptr;
};

using ReportWriter = std::function<void(CScriptDoc& doc, const ReportWriterCall& call)>;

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

// Registers the writer under its name (a later registration replaces an earlier one); an
// empty function removes it. The table is process-wide and filled at start-up, before any
// report is written.
void RegisterReportWriter(const std::string& name, ReportWriter writer);
bool HasReportWriter(const std::string& name);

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
