// The toolkit-free side of every property page: the document's options edited in place,
// process-wide snapshots of them and of the settings that Cancel restores, the ready flag
// that keeps change notifications out while controls are filled, and the check rows.
//
// A check row is a check box with an optional edit and spin, bound to an integer option whose
// sign stores the check state (check_row.h: 12 unchecked is stored as -13, 0 as -1). The
// rows' edits show widths or, while the precision radio (1004) is on, the precisions of the
// rows that have a second option.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/reports/check_row_list.h"
#include "app/core/settings/inival.h"
#include "app/ui/dialogs/dialog_controls.h"

namespace vantrel {
class CScriptDoc;
class WindowDocument;
class CAppSettings;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kIdPrecisionMode = 1004;
inline constexpr int kIdWidthMode = 1005;
inline constexpr int kIdSetAsDefault = 1257;

// The property pages read an empty edit of a check row, or one without a leading number, as 0.
inline constexpr EditTextReading kPropertyPageEditReading = EditTextReading::LeadingNumberOrZero;

// An edit of a page whose text cannot be stored: the message names the field, and the
// focus goes to the control.
struct PageRefusal {
  int controlId = 0;
  std::string message;
};

// The ids of a check row's edit and spin on the page; a row whose edit or spin the page lacks
// leaves those alone.
struct CheckRowControlIds {
  int editId = 0;
  int spinId = 0;
  bool hasEdit = false;
  bool hasSpin = false;

  // Shows the row: check state, and the width (or, with precisions shown, the precision)
  // in the edit, enabled only while checked; spin range 0..14 for precisions, 0..256 for
  // widths. A row without a precision hides its edit and spin while precisions are shown.
  void WriteControls(CheckRow& row, DialogControls& controls, bool precisionShown) const;
  // Reads the row back: the check state into the value's sign; the edit into the precision
  // (`precision`) or, for a checked row, into the width, read by kPropertyPageEditReading and
  // kept within the spin's range.
  void ReadControls(CheckRow& row, const DialogControls& controls, bool precision) const;
};

class PropertyPageBase {
 public:
  // Takes the snapshots: the document's options, the working copy from that snapshot, then
  // the settings' options; precision shown on, width shown off.
  PropertyPageBase(CScriptDoc& document, std::uint32_t pageId, DialogControls& controls);
  virtual ~PropertyPageBase() = default;

  std::uint32_t PageId() const { return pageId_; }
  CScriptDoc& Document() const { return document_; }
  // The document as the page reads and edits it (window_document.h).
  WindowDocument& WindowDoc() const;
  _inivalex& Options() const { return options_; }
  CAppSettings& Settings() const { return settings_; }
  DialogControls& Controls() const { return controls_; }

  void AddCheckRow(int* option, int* secondOption, int checkId, int editId, int spinId);
  const std::vector<CheckRow>& Rows() const { return rows_.Rows(); }
  void WriteCheckRows();
  void ReadCheckRows(bool precision);
  // Every row's option (and precision) from the controls, as Apply stores them.
  void StoreCheckRows();
  bool AreAllRowsChecked() const;

  bool Ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  void SetModifiedIfReady();

  // The radios 1004 and 1005: the edits go back to the values they showed, then show the
  // new mode.
  void OnPrecisionMode() { SwitchMode(); }
  void OnWidthMode() { SwitchMode(); }

  // Apply of a page that changes options: the rows stored, then the snapshots taken again,
  // so a later Cancel goes back to this state.
  void ApplyRows();
  // Cancel: the settings and the document's options as the snapshots hold them.
  void Cancel();
  // OK: notifications stop.
  void Ok() { ready_ = false; }

  // What the page's own logic does when the base changes the page, given once by a page whose
  // other controls follow: `modified` when a change marks the page modified and once its
  // controls are first shown (a page with a set-as-default button compares the shown settings
  // with the defaults); `rowsChanged` when the rows were written again (controls that depend
  // on them follow). A page of check rows and plain controls alone follows neither.
  void FollowChanges(std::function<void()> modified, std::function<void()> rowsChanged) {
    onModified_ = std::move(modified);
    onRowsChanged_ = std::move(rowsChanged);
  }

  // The process-wide state every page shares (one modal sheet at a time).
  static void TakeSnapshots(const WindowDocument& document);
  static _inivalex& OptionsWorkingCopy();
  static bool PrecisionShown();
  static bool WidthShown();

 protected:
  // The followers told, where the page gave them.
  void PageModified() const {
    if (onModified_) onModified_();
  }
  void RowsChanged() const {
    if (onRowsChanged_) onRowsChanged_();
  }

 private:
  void SwitchMode();

  CScriptDoc& document_;
  std::uint32_t pageId_;
  DialogControls& controls_;
  _inivalex& options_;
  CAppSettings& settings_;
  // The rows with their working copies, and each row's edit and spin, in the same order.
  CheckRowList rows_;
  std::vector<CheckRowControlIds> rowControls_;
  bool ready_ = false;
  bool modified_ = false;
  std::function<void()> onModified_;
  std::function<void()> onRowsChanged_;
};

} // namespace vantrel::ui
