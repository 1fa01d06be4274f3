#include "app/ui/comments/wx/comment_pane.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/dialogs/wx/edit_controls.h"

namespace vantrel::ui {
namespace {

// The comments list. The toolkit lays a scrolled text out no lower than its scroll bar needs:
// lower, it asserts once the bar shows (text that wraps to more lines than fit shows it).
class CommentList final : public wxTextCtrl {
 public:
  using wxTextCtrl::wxTextCtrl;
  int ToolkitHeight() const { return GTKGetPreferredSize(m_widget).GetHeight(); }
};

} // namespace

CommentPane::CommentPane(wxWindow* parent, std::function<void()> manage)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "navigatorComments"),
      manage_(std::move(manage)),
      logic_(GetCharHeight()) {
  auto* list =
      new CommentList(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                      wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2, wxDefaultValidator, "commentList");
  list_ = list;
  listLeastHeight_ = std::max(list->ToolkitHeight(), list->GetBestSize().GetHeight());
  // Hidden until the pane's first layout gives it a height it fits: at the size it is made
  // with, below that height, the toolkit would lay it out with the window's first layout, and
  // the project the program opens meanwhile may already have filled it.
  list_->Hide();
  button_ = new wxButton(this, wxID_ANY, wxString::FromUTF8(CCommentCtrls::ButtonCaption()),
                         wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "commentButton");
  button_->Enable(false);
  button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnManage(); });
  // A click into the comments opens the window once the control has taken the click.
  list_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    event.Skip();
    if (button_->IsEnabled()) CallAfter([this] { OnManage(); });
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    LayoutControls();
    event.Skip();
  });
}

void CommentPane::Show(const ItemCommentsPane& pane, bool buttonAllowed) {
  logic_.Show(pane);
  list_->Freeze();
  list_->Clear();
  for (const CommentParagraph& piece : pane.paragraphs)
    AppendRichEditText(*list_, piece.text,
                       (piece.bold ? kRichTextBold : 0) | (piece.italic ? kRichTextItalic : 0), piece.colour);
  list_->SetInsertionPoint(0);
  list_->Thaw();
  EnableButton(logic_.ButtonEnabled() && buttonAllowed);
}

void CommentPane::EnableButton(bool enabled) { button_->Enable(enabled); }

void CommentPane::OnManage() {
  if (!button_->IsEnabled() || !manage_) return;
  button_->Enable(false); // until the add-comment window closes
  manage_();
}

void CommentPane::LayoutControls() {
  const wxSize size = GetClientSize();
  const CommentCtrlsLayout layout = logic_.Layout(size.GetWidth(), size.GetHeight());
  // A list lower than the toolkit lays a scrolled text out is left out: it could show no line.
  const bool listFits = layout.list.Height() >= listLeastHeight_;
  list_->Show(layout.shown && listFits);
  button_->Show(layout.shown);
  if (!layout.shown) return;
  if (listFits) list_->SetSize(layout.list.left, layout.list.top, layout.list.Width(), layout.list.Height());
  button_->SetSize(layout.button.left, layout.button.top, layout.button.Width(), layout.button.Height());
}

} // namespace vantrel::ui
