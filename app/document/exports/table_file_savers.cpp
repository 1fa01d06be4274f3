/*
 * Turns the save requests of table windows into calls on the report export's saver and the
 * document's dialogs, translating file extensions into data modes and a cancelled dialog into an
 * empty result.
 */
#include "app/document/exports/table_file_savers.h"

#include <optional>

#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/document/document/document_services.h"
#include "app/document/exports/report_export.h"

namespace vantrel {
namespace {

// The table output data mode whose files take the extension.
int DataModeOfExtension(const std::string& extension) {
  // An extension that matches none of these three, including an unknown one, selects xlsx.
  for (const int mode : {kDataSourceXls, kDataSourceCsv, kDataSourceTxt})
    if (WorkbookExtension(mode) == extension) return mode;
  return kDataSourceXlsx;
}

} // namespace

bool TableWorkbookWriter::ExportTableToExcel(const app::CSheetTable& sheet,
                                             const data::WorkbookExportRequest& request) {
  std::string folder = request.outputFolder;
  const std::optional<std::string> written =
      SaveTableToWorkbookFile(doc_, request.proposedName, request.showSaveDialog, app::kDefaultSheetName,
                              folder, sheet, DataModeOfExtension(request.extension), {}, {});
  // On failure the path of the previous successful export is kept.
  if (!written) return false;
  written_ = *written;
  return true;
}

data::SaveFileChooser AskingSaveFileChooser(std::shared_ptr<Dialogs> dialogs) {
  // The returned function shares ownership of the dialogs, so they live as long as it does.
  return [dialogs = std::move(dialogs)](const data::SaveFileRequest& request) -> std::optional<std::string> {
    const std::optional<std::string> chosen = dialogs->AskSaveFileName(
        {request.filter, request.defaultExtension, request.proposedName + "." + request.defaultExtension,
         request.initialFolder});
    // An empty name counts as cancelled.
    return chosen && !chosen->empty() ? chosen : std::nullopt;
  };
}

} // namespace vantrel
