// The project password set, changed or cleared.
#include "app/document/editing/project_password_command.h"

#include <string>

#include "app/core/utilities/project_password.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "platform/files/file_replace.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr char kNoPasswordEntry[] =
    "Error - the project password is typed at the screen: a run without a user cannot set it.";
constexpr char kReadOnlyProject[] = "Error - the project file is read-only: its password cannot be changed.";

bool ProjectFileIsReadOnly(const CScriptDoc& doc) {
  std::error_code error;
  return !doc.Location().PathName().empty() && std::filesystem::exists(doc.Location().PathName(), error) &&
         platform::IsReadOnly(doc.Location().PathName());
}

} // namespace

bool OnUpdateSetPassword(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0 && !ProjectFileIsReadOnly(doc);
}

bool OnSetPassword(CScriptDoc& doc) {
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0) return false;
  if (ProjectFileIsReadOnly(doc)) {
    // The new password could not be saved: refused, and said so.
    doc.AddMessage(kReadOnlyProject);
    return false;
  }
  if (!doc.RunSession().MayAskUser()) {
    doc.AddMessage(kNoPasswordEntry);
    doc.RunSession().RecordFailure(kNoPasswordEntry);
    return false;
  }
  if (!CheckDatabaseConnection(doc)) return false;
  if (doc.Prompt().Ask({platform::GetResourceString(platform::kIdsProjectSavedAfterTask),
                        platform::PromptButtons::OkCancel, platform::PromptIcon::Question,
                        platform::PromptAnswer::Cancel}) != platform::PromptAnswer::Ok)
    return false;
  const std::optional<std::string> typed =
      doc.Services().dialogs->AskPassword(platform::GetResourceString(platform::kIdsEnterProjectPassword));
  if (!typed) return false;

  ProjectSettingsRecord& settings = doc.ProjectSettings();
  settings.passwordHash = app::ProjectPassword::FromPlainText(*typed);
  settings.password = settings.passwordHash.IsSet() ? *typed : std::string();
  settings.passwordAccepted = true;
  doc.Options().UseQuillmarsh = settings.passwordHash.IsSet() ? 1 : 0;
  doc.SetModified(true);
  doc.Database().Exports().SetPending(PendingExport::ProjectSettings);
  doc.Dispatcher().Send({ID_FILE_SAVE, 0, 0});
  return true;
}

} // namespace vantrel
