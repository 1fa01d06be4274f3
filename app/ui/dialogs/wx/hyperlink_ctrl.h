// CHyperLink: a text that opens an address when clicked. It draws in the link colours (link,
// visited, hover), underlines while the mouse is over it, shows the address as its tooltip
// and the hand cursor. What opening means is the opener's: web addresses go to the browser,
// "mailto:" addresses to the mail client. A result of 32 or less is told in a warning box.
#pragma once

// The toolkit's own static text first: the generic one's header, included first, leaves it
// undeclared for the rest of the translation unit.
// clang-format off
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
// clang-format on

#include <functional>
#include <string>

#include "app/ui/dialogs/hyperlink.h"

namespace vantrel::ui {

class HelpBrowser;

// Opens an address; the result is above kLinkOpened when it opened, else the failure's code.
using LinkOpener = std::function<int(const std::string& address)>;

class CHyperLink final : public wxGenericStaticText {
 public:
  // The control is named by its id; an empty text shows the address.
  CHyperLink(wxWindow* parent, int controlId, const wxString& text, std::string address, LinkOpener opener);

  const std::string& Address() const { return address_; }
  bool Visited() const { return visited_; }
  bool OverControl() const { return over_; }
  // What a click does: opens the address; a failure beeps and tells its reason.
  void Click();

 private:
  void ShowState();
  std::string address_;
  LinkOpener opener_;
  bool over_ = false;
  bool visited_ = false;
  LinkUnderline underline_ = LinkUnderline::kHover;
};

// The desktop's opener: "mailto:" addresses through xdg-email, web addresses through the
// browser; anything else is refused (27, no association).
int OpenLinkAddress(const std::string& address, HelpBrowser& browser);
// Starts the mail client with a new message (MailToUrl); the opener's result.
int SendMail(const std::string& address, const std::string& subject, const std::string& body);

} // namespace vantrel::ui
