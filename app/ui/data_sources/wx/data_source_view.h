// The data-source manager's window (dialog 124) over CDataSourceDlg: per slot a label (a
// captioned separator line for four of them), the type and remove combos, the check-combo
// list of sources, the coloured status edit, the Update button and the automatic box; then
// Update All, Exit and Help. Every control is named by its id.
#pragma once

#include <map>
#include <memory>

#include "app/ui/data_sources/data_source_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxButton;
class wxCheckBox;
class wxChoice;

namespace vantrel::ui {

class CCheckComboBox;
class CColorEdit;

// The manager's windows and sounds on wx: the several-files chooser, the table browser
// over its own connection, the refresh posted to the dialog and the system alert.
class WxDataSourceWindows final : public DataSourceDlgWindow {
 public:
  WxDataSourceWindows(wxWindow*& dialog, CScriptDoc& doc) : dialog_(dialog), doc_(doc) {}
  bool ChooseFilesToOpen(const std::string& filter, const std::string& defaultExtension, std::string& folder,
                         std::vector<std::string>& paths) override;
  std::optional<std::string> ChooseTable(const std::string& connectString) override;
  void PostRefresh() override;
  void PlayAsterisk() override;

 private:
  wxWindow*& dialog_;
  CScriptDoc& doc_;
};

class CDataSourceView final : public CVTDialogEx {
 public:
  // The presenter is made over the document with the window's seams.
  CDataSourceView(wxWindow* parent, CScriptDoc& doc, SlotAwaitingUpdate& awaitingUpdate);
  ~CDataSourceView() override;

  CDataSourceDlg& Logic() { return *logic_; }
  // Shows the rows and the enabling as the presenter holds them.
  void ShowState();
  // False when the presenter's start closed the dialog (no connection).
  bool Ready() const { return ready_; }

 private:
  struct RowControls {
    wxWindow* label = nullptr;
    wxChoice* types = nullptr;
    wxChoice* removes = nullptr;
    CCheckComboBox* sources = nullptr;
    CColorEdit* status = nullptr;
    wxButton* update = nullptr;
    wxCheckBox* automatic = nullptr;
  };
  void BuildRows(wxSizer& sizer);
  wxSizer* BuildButtons();
  void BindRow(int slot, RowControls& row);
  // The controls' ticks and boxes into the presenter.
  void UpdateData();
  void OnExit();

  wxWindow* self_ = nullptr;
  WxDataSourceWindows windows_;
  std::unique_ptr<CDataSourceDlg> logic_;
  std::map<int, RowControls> rows_;
  bool ready_ = false;
};

// Shows the manager modally over the document.
void ShowDataSourceManager(wxWindow* parent, CScriptDoc& doc, SlotAwaitingUpdate& awaitingUpdate);

} // namespace vantrel::ui
