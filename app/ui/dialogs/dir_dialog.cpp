#include "app/ui/dialogs/dir_dialog.h"

#include <filesystem>

#include "app/core/utilities/script_line_helpers.h"

namespace vantrel::ui {

std::string CDirDialog::StartFolder() const {
  std::string folder(app::TrimTrailingWhiteSpace(initialFolder));
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

bool CDirDialog::SelChanged(const std::string& folder, std::string& status) const {
  status.clear();
  if (folder.empty()) return false;
  if (!rootFolder.empty()) {
    // Compared by path elements, so "/data/in2" is not taken as inside "/data/in".
    std::filesystem::path root = std::filesystem::path(rootFolder).lexically_normal();
    if (!root.has_filename()) root = root.parent_path(); // a trailing separator
    const std::filesystem::path chosen = std::filesystem::path(folder).lexically_normal();
    auto element = chosen.begin();
    for (const std::filesystem::path& part : root) {
      if (element == chosen.end() || *element != part) return false;
      ++element;
    }
  }
  return selectionRule ? selectionRule(folder, status) : true;
}

} // namespace vantrel::ui
