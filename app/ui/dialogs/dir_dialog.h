// CDirDialog: the folder chooser's settings and result without a toolkit. The window (wx/)
// opens on the start folder below the root, shows the prompt above the folder tree and the
// status line under it, and enables OK by the selection rule at every change of selection.
#pragma once

#include <functional>
#include <string>

#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

class CDirDialog {
 public:
  // Whether OK may take the folder; the status line's text goes to `status`.
  using SelectionRule = std::function<bool(const std::string& folder, std::string& status)>;

  bool newDialogStyle = true;  // resizable window
  std::string windowTitle;     // empty: "Select Folder"
  std::string selectedFolder;  // the result; kept as it was when the user cancels
  std::string rootFolder;      // the topmost folder offered; empty: the whole file system
  std::string initialFolder;   // selected when the chooser opens; empty: none
  std::string prompt;          // text above the tree; empty: "Open"
  bool statusText = false;     // show the status line
  SelectionRule selectionRule; // empty: every folder may be taken

  std::string Title() const {
    return windowTitle.empty() ? platform::GetResourceString(platform::kIdsSelectFolderTitle) : windowTitle;
  }
  std::string PromptText() const {
    return prompt.empty() ? platform::GetResourceString(platform::kIdsOpenTitle) : prompt;
  }
  // The initial folder without trailing white space and then one trailing separator (the
  // file system's root stays "/").
  std::string StartFolder() const;
  // The selection changed: whether OK is enabled; `status` gets the line to show. A folder
  // outside the root (or no folder) is never taken.
  bool SelChanged(const std::string& folder, std::string& status) const;
};

} // namespace vantrel::ui
