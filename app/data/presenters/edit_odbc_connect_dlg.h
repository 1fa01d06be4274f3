// CEditODBCConnectDlg: the logic of the dialog that lets the user look at and change the
// connect string of the project database before it is used. OK stays disabled after every
// change the user makes until a Test with the edited text succeeds; Restore brings back the
// string as it came (and does not enable OK).
//
// The password never appears in the edit box: the box shows the string without its PWD and
// Password pieces, and those pieces are kept in memory and joined to the edited text when it
// is tested or accepted, unless the user typed a password of their own. What may be written
// to a file is PersistedText(), which holds no password either.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantrel::data {

class CEditODBCConnectDlg {
 public:
  // Whether a connection opens with the connect string (never prompting); the default opens
  // a temporary connection through OpenDatabaseConnection.
  using ConnectionTester = std::function<bool(const std::string& connectString)>;

  // result: the caller's connect string, which receives the edited text on OK.
  explicit CEditODBCConnectDlg(std::string& result, ConnectionTester tester = {});

  // What the edit box shows.
  const std::string& EditText() const { return edited_; }
  bool IsOkEnabled() const { return okEnabled_; }

  // The user changed the text in the edit box: OK is disabled.
  void OnEditChange(std::string text);
  // Tests the edited text; on success OK is enabled and the success message is returned to
  // be shown; on failure nothing is shown and OK keeps its state. Returns whether it opened.
  bool OnTest(std::string* message = nullptr);
  // The initial text is back in the edit box; OK keeps its state.
  void OnRestore();
  // Hands the edited text (with the kept password) to the caller; false while OK is disabled.
  bool OnOK();

  // The connect string that OK would hand over, password included: for the caller's
  // connection only, never for a file or the screen.
  std::string EffectiveConnectString() const;
  // The edited text without any password: the form that may be written to a file.
  std::string PersistedText() const;

 private:
  std::string& result_;
  ConnectionTester tester_;
  std::string initial_; // as shown at the start (no password)
  std::string edited_;
  std::string secrets_; // the PWD / Password pieces of the string passed in
  bool okEnabled_ = true;
};

} // namespace vantrel::data
