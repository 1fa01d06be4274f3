#include "app/commands/batch/status_files.h"

#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "platform/files/atomic_write.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

BatchStatusFiles GetBatchStatusFiles(std::string folder, bool useProjectTitle, const std::string& title) {
  app::EnsureTrailingBackslash(folder);
  if (useProjectTitle) return {folder + title + ".log", folder + title + ".RDY"};
  return {folder + "VntU.log", folder + "OUTPUT.RDY"};
}

std::error_code WriteBatchLogFile(const std::string& path, bool failed) {
  std::error_code error;
  platform::WriteFileAtomically(path, failed ? "0" : "1", error);
  return error;
}

std::error_code WriteReadyFile(const std::string& path) {
  std::error_code error;
  platform::WriteFileAtomically(path, "", error);
  return error;
}

std::optional<std::string> FindUnusableRunFolder(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (folder.empty() || app::IsExistingFolder(folder)) continue;
    std::string text = platform::GetResourceString(platform::kIdsFolderUnavailable);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, folder);
    return text;
  }
  return std::nullopt;
}

} // namespace vantrel
