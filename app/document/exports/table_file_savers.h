// What the windows that show a database table save it through: the workbook writer of their
// "save as workbook" entry, which the table browser and the table design view share, and the
// save dialog that asks for the SQLite file their "save to SQLite" entry copies the table into.
#pragma once

#include <memory>
#include <string>

#include "app/data/odbc/table_copy.h"
#include "app/data/presenters/columns_dlg.h"

namespace vantrel {

class CScriptDoc;
class Dialogs;

// Writes a sheet table as a workbook through the report export's saver: a safe file name in
// the request's folder, or the file the user chooses when the request shows the save
// dialog; the saver tells its own failures. The request's quoting and code page are those of
// text files; a workbook keeps its texts as they are.
class TableWorkbookWriter final : public data::TableWorkbookExport {
 public:
  explicit TableWorkbookWriter(CScriptDoc& doc) : doc_(doc) {}

  [[nodiscard]] bool ExportTableToExcel(const app::CSheetTable& sheet,
                                        const data::WorkbookExportRequest& request) override;
  // The file the last export wrote; empty until one did.
  const std::string& WrittenPath() const { return written_; }

 private:
  CScriptDoc& doc_;
  std::string written_;
};

// The document's save dialog as the table copies ask it: the proposed name with its
// extension; nullopt when cancelled.
data::SaveFileChooser AskingSaveFileChooser(std::shared_ptr<Dialogs> dialogs);

} // namespace vantrel
