/*
 * Fills an existing workbook file with a project's forecasts and updates the definition that
 * describes it. ExportCollaborationWorkbook first chooses between single items in the project's
 * own level order and summed nodes in a custom one, then builds five tables in memory. Only after
 * that does it check the target file, load it, let WriteSheets fill the sheets and save. The
 * definition is stamped last, so each earlier exit leaves it unchanged, and the failure exits
 * explain themselves through Refuse.
 */
#include "app/document/collaboration/collab_export.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/core/items/series_numbers.h"
#include "app/core/utilities/date_helpers.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/data/workbook/sheet_writers.h"
#include "app/document/collaboration/collab_grids.h"
#include "app/document/collaboration/collab_workbook_format.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/output/collaboration_membership.h"
#include "app/document/reports/override_report.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

namespace wb = platform::workbook;

// The contents of the sheets, complete before the workbook is opened. `final` can go out twice: to
// the Forecasts sheet and, where the workbook has one, to the Edit Forecasts sheet.
struct CollabTables {
  app::CSheetTable baseline, inherited, final, comments, keys;
};

// Only adds the message; the caller still has to return its own failure.
void Refuse(CScriptDoc& doc, const CollabSet& definition, const std::string& why) {
  doc.AddMessage("Error - the collaboration workbook " + definition.path + " is not written: " + why);
}

// Judges by the name alone and ignores case, so "Plan.XLSX" passes and "plan.xls" does not.
bool IsWorkbookFile(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return platform::EqualsNoCase(extension, ".xlsx") || platform::EqualsNoCase(extension, ".xlsm");
}

// The local date and time in the locale's standard form; empty when it cannot be formed.
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  char text[128] = {};
  // strftime returns 0 when the text does not fit, and the buffer's contents are then unspecified,
  // so they must not be used.
  return std::strftime(text, sizeof text, "%c", &local) > 0 ? std::string(text) : std::string();
}

// Cuts every text longer than a cell holds at the limit (counted in characters, never inside
// one); the number of texts cut.
int CutLongTexts(app::CSheetTable& table) {
  // The byte size serves as a quick test, since a UTF-8 text never has more characters than bytes.
  // Longer texts are counted by skipping continuation bytes (10xxxxxx). With a limit of 3, "aébc"
  // reaches its fourth character at byte 4 and becomes "aéb", while "éé" with its 4 bytes stays
  // whole.
  int cut = 0;
  table.ForEachCell([&](int, int, app::SheetCell* cell) {
    if (cell == nullptr || !cell->IsText() || cell->text.size() <= collab::kCellTextLimit) return;
    const std::string& text = cell->text;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
      if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
      if (characters++ == collab::kCellTextLimit) {
        cell->text = text.substr(0, at); // the cut is made before the cell lets its text go
        ++cut;
        // The loop must end here, because `text` refers to the string that was just shortened.
        break;
      }
    }
  });
  return cut;
}

// In the in-place override mode the lock column replaces the column after the description.
void AdaptOverrideTable(const CScriptDoc& doc, app::CSheetTable& table) {
  if (doc.Options().OverrideMode83 == 0) return;
  // Key columns come first, then the description: with 3 levels the description is column 4 and
  // column 5 is deleted. The lock column then stands at 5, where the loop rewords its yes and no.
  const int column = GetLevelCount(doc) + 2;
  table.DeleteColumn(column);
  const std::string yes = platform::GetResourceString(platform::kIdsWordYes);
  const std::string no = platform::GetResourceString(platform::kIdsWordNo);
  // Starts below the heading row. Cells holding anything but the exact yes or no word stay as they
  // are.
  for (int row = 2; row <= table.GetLastRow(); ++row) {
    app::SheetCell* cell = table.FindCell(row, column);
    if (cell == nullptr || !cell->IsText()) continue;
    if (cell->text == yes)
      cell->text = platform::GetResourceString(platform::kIdsWordLocked);
    else if (cell->text == no)
      cell->text = platform::GetResourceString(platform::kIdsWordUnlocked);
  }
}

// The time stamp of the collaboration records: the UTC calendar time read as local time.
std::int64_t CollabNow() { return app::GetCurrentUtcTime(); }

// Stops at the first sheet that fails. The sheets already filled exist only in the loaded book,
// which the caller then does not save. Edit Forecasts and Inherited may be absent; Forecasts,
// Baseline, Comments and Keydata must exist under their exact names.
bool WriteSheets(app::KitWorkbook& book, CollabTables& tables, CScriptDoc& doc, const CollabSet& definition) {
  using collab::NameCase;
  const auto write = [&](std::string_view sheet, const app::CSheetTable& table) {
    if (collab::FindSheet(book, sheet, NameCase::Exact) >= 0 &&
        app::WriteSheetToWorksheet(book, sheet, table))
      return true;
    Refuse(doc, definition, "the sheet \"" + std::string(sheet) + "\" is missing or cannot be written");
    return false;
  };
  if (collab::FindSheet(book, collab::kSheetEditForecasts, NameCase::Exact) >= 0) {
    app::CSheetTable styles;
    // The Template sheet gives the grid cells their formats (the first sheet without one).
    if (!app::ReadWorksheetIntoSheet(book, styles, collab::kSheetTemplate)) {
      Refuse(doc, definition, "its template styles cannot be read");
      return false;
    }
    if (!write(collab::kSheetEditForecasts, tables.final)) return false;
  }
  if (!write(collab::kSheetForecasts, tables.final) || !write(collab::kSheetBaseline, tables.baseline))
    return false;
  if (collab::FindSheet(book, collab::kSheetInherited, NameCase::Exact) >= 0 &&
      !write(collab::kSheetInherited, tables.inherited))
    return false;
  return write(collab::kSheetComments, tables.comments) && write(collab::kSheetKeydata, tables.keys);
}

// An existing file that is not marked read-only: the marks count, not who runs the program
// (a privileged user could write over a file its owner protected).
bool IsWritableTarget(const std::string& path) {
  // A missing file or a directory is refused too: the export fills a workbook that is already
  // there and does not create one.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  return (status.permissions() & perms::owner_write) != perms::none && ::access(path.c_str(), W_OK) == 0;
}

} // namespace

CollabExportResult ExportCollaborationWorkbook(CScriptDoc& doc, CollabSet& definition, bool newFile) {
  // Decides which of `items` and `nodes` is used; the other stays empty, and later steps rely on
  // that to tell the two cases apart.
  const bool standard = definition.Hierarchy == GetHierarchyOrderText(doc, true);
  std::vector<int> items;
  CollabNodes nodes;
  if (standard) {
    items = CollectCollaborationItems(doc, definition);
  } else if (CustomLevelOrder(doc, definition).empty()) {
    Refuse(doc, definition,
           "its level order \"" + definition.Hierarchy + "\" does not name " +
               std::to_string(definition.HierLevel) + " of the project's levels");
    return CollabExportResult::Failed;
  } else {
    BuildCustomHierarchyNodes(doc, definition, nodes);
  }
  if (items.empty() && nodes.empty()) {
    // A run that may not ask gets the same text as a message, so it never waits for an answer.
    if (doc.RunSession().MayAskUser())
      doc.Prompt().Ask({platform::GetResourceString(platform::kIdsNoItemsToExport),
                        platform::PromptButtons::Ok, platform::PromptIcon::Warning,
                        platform::PromptAnswer::Ok});
    else
      doc.AddMessage(platform::GetResourceString(platform::kIdsNoItemsToExport));
    return CollabExportResult::NothingToExport;
  }
  // Only a warning: the extra rows are not cut down to what an import reads.
  if (static_cast<int>(definition.ExtTypes.size()) > collab::kReadExtraRowLimit)
    doc.AddMessage("Warning - the collaboration workbook " + definition.path + " carries " +
                   std::to_string(definition.ExtTypes.size()) +
                   " extra rows; an import reads only the first " +
                   std::to_string(collab::kReadExtraRowLimit) + ".");

  CollabTables tables;
  if (standard) {
    // The inherited table is the one built without attribute columns, in both branches.
    BuildCollaborationGrid(doc, items, kSeriesBaseline, definition, tables.baseline, true);
    BuildCollaborationGrid(doc, items, kSeriesInheritedOverrides, definition, tables.inherited, false);
    BuildCollaborationGrid(doc, items, kSeriesAdjusted, definition, tables.final, true);
  } else {
    BuildCustomHierarchyGrid(doc, nodes, kSeriesBaseline, definition, tables.baseline, true);
    BuildCustomHierarchyGrid(doc, nodes, kSeriesInheritedOverrides, definition, tables.inherited, false);
    BuildCustomHierarchyGrid(doc, nodes, kSeriesAdjusted, definition, tables.final, true);
  }
  WriteOverrideReportForItems(doc, kViewKindOverrideReport, tables.comments, false,
                              standard ? items : std::vector<int>{}, false, nullptr);
  // Must follow the report, whose column layout and yes and no words it changes.
  AdaptOverrideTable(doc, tables.comments);
  // One of the two lists is empty, so the larger size is the count of the one in use.
  const int itemCount = std::max(static_cast<int>(items.size()), static_cast<int>(nodes.size()));
  collab::WriteKeyBlock(doc, definition, {itemCount, !newFile, LocalTimeText()}, tables.keys);
  int cut = 0;
  // Runs once all five tables are complete, so the key block is held to the cell limit as well.
  for (app::CSheetTable* table :
       {&tables.baseline, &tables.inherited, &tables.final, &tables.comments, &tables.keys})
    cut += CutLongTexts(*table);
  if (cut > 0)
    doc.AddMessage("Warning - " + std::to_string(cut) + " texts of the collaboration workbook " +
                   definition.path + " were cut at " + std::to_string(collab::kCellTextLimit) +
                   " characters.");

  // The checks on the target come after the tables are built but before the file is opened, so a
  // refusal here leaves it untouched.
  if (!IsWorkbookFile(definition.path)) {
    Refuse(doc, definition, "only xlsx and xlsm workbooks can be written");
    return CollabExportResult::Failed;
  }
  if (!IsWritableTarget(definition.path)) {
    Refuse(doc, definition, "the file does not exist or is read-only");
    return CollabExportResult::Failed;
  }
  wb::LoadResult loaded = wb::Workbook::Load(definition.path);
  if (!loaded.book) {
    Refuse(doc, definition, loaded.error);
    return CollabExportResult::Failed;
  }
  app::KitWorkbook book(std::move(loaded.book));
  if (!WriteSheets(book, tables, doc, definition)) return CollabExportResult::Failed;

  // The stamps go onto a copy, because the save can still fail and the definition must then keep
  // its old times and item count. Created changes only for a new file; TimeStamp changes with each
  // successful export.
  CollabSet stamped = definition;
  const std::int64_t now = CollabNow();
  if (newFile) stamped.Created = now;
  stamped.TimeStamp = now;
  stamped.Items = nodes.empty() ? static_cast<int>(items.size()) : static_cast<int>(nodes.size());
  if (!book.book->Save(definition.path)) {
    Refuse(doc, definition, book.book->LastError());
    return CollabExportResult::Failed;
  }
  // From here the file is on disk, so the definition may take over the stamps and the project has
  // a change to save.
  definition = std::move(stamped);
  doc.SetModified(true);
  return CollabExportResult::Written;
}

} // namespace vantrel
