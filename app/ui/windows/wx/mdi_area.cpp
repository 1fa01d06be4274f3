#include "app/ui/windows/wx/mdi_area.h"

#include <utility>

#include "app/ui/windows/wx/child_frame.h"

namespace vantrel::ui {

wxRect ToWxRect(const app::Rect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

app::Rect FromWxRect(const wxRect& rect) {
  return {rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight()};
}

MdiArea::MdiArea(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxCLIP_CHILDREN, "MdiArea") {
  Bind(wxEVT_SIZE, &MdiArea::OnSize, this);
}

ChildFrame* MdiArea::AddChild(const std::string& title, const app::Rect& rect) {
  const int id = model_.Add(title, rect);
  auto* frame = new ChildFrame(*this, id, title); // owned by this window, as every wx child
  frames_[id] = frame;
  Sync();
  return frame;
}

void MdiArea::RemoveChild(int id) {
  const auto found = frames_.find(id);
  if (found == frames_.end()) return;
  found->second->Destroy();
  frames_.erase(found);
  model_.Remove(id);
  Sync();
}

ChildFrame* MdiArea::Child(int id) const {
  const auto found = frames_.find(id);
  return found == frames_.end() ? nullptr : found->second;
}

void MdiArea::Activate(int id) {
  const int before = model_.Active();
  model_.Activate(id);
  Sync();
  if (model_.Active() != before && listener_.activated) listener_.activated(id);
}

void MdiArea::Track(int id, const app::Rect& rect) {
  model_.Track(id, rect);
  Sync();
}

void MdiArea::EndMoveOrSize(int id) {
  model_.EndMoveOrSize(id);
  for (const int ended : model_.TakeMoveSizeEnded()) {
    if (listener_.moveSizeEnded) listener_.moveSizeEnded(ended);
  }
}

void MdiArea::SetZoomed(int id, bool zoomed) {
  model_.SetZoomed(id, zoomed);
  Sync();
}

void MdiArea::TileHorizontally() {
  model_.TileHorizontally();
  Sync();
}

void MdiArea::Place(int id, const app::Rect& rect) {
  model_.Place(id, rect);
  Sync();
}

void MdiArea::HideChild(int id) {
  model_.Hide(id);
  Sync();
}

void MdiArea::ShowChild(int id) {
  model_.Show(id);
  Sync();
}

void MdiArea::SetChildTitle(int id, const std::string& title) {
  model_.SetTitle(id, title);
  if (ChildFrame* frame = Child(id)) {
    frame->SetLabel(wxString::FromUTF8(title));
    frame->Refresh();
  }
}

void MdiArea::AskToClose(int id) {
  if (listener_.closeAsked) listener_.closeAsked(id);
}

void MdiArea::AskForMenu(int id) {
  if (listener_.menuAsked) listener_.menuAsked(id);
}

void MdiArea::AskToZoom(int id) {
  if (listener_.zoomAsked) listener_.zoomAsked(id);
}

void MdiArea::Sync() {
  for (const int id : model_.ZOrder()) {
    const ChildWindowState* state = model_.Find(id);
    ChildFrame* frame = Child(id);
    if (state == nullptr || frame == nullptr) continue;
    if (frame->GetRect() != ToWxRect(state->rect)) frame->SetSize(ToWxRect(state->rect));
    frame->Show(!state->hidden);
    // Raised from the bottom up, the last one ends on top.
    if (!state->hidden) frame->Raise();
    frame->Refresh(); // the caption shows whether the window is the active one
  }
}

void MdiArea::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  model_.SetAreaSize(size.GetWidth(), size.GetHeight());
  Sync();
  if (listener_.resized) listener_.resized();
  event.Skip();
}

} // namespace vantrel::ui
