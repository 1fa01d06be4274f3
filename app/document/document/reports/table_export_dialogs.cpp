/*
 * Builds the dialogs a table export uses, with a file name question only when the run may ask the
 * user.
 */
#include "app/document/document/reports/table_export_dialogs.h"

#include <memory>
#include <optional>
#include <string>

#include "app/document/document/script_doc.h"

namespace vantrel {

app::ExportDialogs TableExportDialogs(const CScriptDoc& doc) {
  if (!doc.RunSession().MayAskUser()) return app::ExportDialogs(doc.Prompt());
  const std::shared_ptr<Dialogs> dialogs = doc.Services().dialogs;
  // The callback holds its own share of the dialog service, so the service lives as long as the
  // callback does.
  return app::ExportDialogs(doc.Prompt(), [dialogs](const app::SaveFileRequest& request) {
    const Dialogs::SaveFileRequest question{request.filter, request.defaultExtension,
                                            request.initialName + "." + request.defaultExtension,
                                            request.initialFolder};
    const std::optional<std::string> chosen = dialogs->AskSaveFileName(question);
    // A cancelled dialog and an empty name both come back as no path.
    if (!chosen || chosen->empty()) return std::optional<std::filesystem::path>();
    return std::optional<std::filesystem::path>(*chosen);
  });
}

} // namespace vantrel
