// CVTFileMgrDlg (dialog 150): tells the user that a file was saved and offers to open it
// (1202) or the folder it is in (1203) with the desktop's default application.
#pragma once

#include <functional>
#include <string>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"

namespace vantrel::ui {

inline constexpr int kFileSavedDialogId = 150;

// The folder part of a path, up to and including the last separator; empty without one.
std::string SavedFileFolder(const std::string& path);
// The name part of a path; the whole path when it has no separator.
std::string SavedFileName(const std::string& path);

class CVTFileMgrDlg final : public CVTDialogEx {
 public:
  // `open` opens a path with the desktop (true when it could).
  CVTFileMgrDlg(wxWindow* parent, std::string path, std::function<bool(const std::string&)> open);

 private:
  std::string path_;
  std::function<bool(const std::string&)> open_;
};

} // namespace vantrel::ui
