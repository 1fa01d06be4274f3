/*
 * Keeps a set of child frames in step with a window model: an operation changes the model first,
 * then Sync copies rectangles, visibility and stacking onto the frames. Raising a frame does not
 * change its place in the area's child list, so Sync compares the two orders and starts a one-shot
 * timer when they differ. The timer keeps re-arming itself until the mouse is idle, then Restack
 * reorders the list by reparenting. User requests such as close, menu and zoom change nothing here
 * and go straight to the listener.
 */
#include "app/ui/windows/wx/mdi_area.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

#include "app/ui/windows/wx/child_frame.h"

namespace vantrel::ui {
namespace {

// How often a waiting re-stack looks whether the mouse is released.
constexpr int kRestackPollMs = 40;

bool AnyMouseButtonDown() {
  const wxMouseState mouse = wxGetMouseState();
  return mouse.LeftIsDown() || mouse.MiddleIsDown() || mouse.RightIsDown();
}

// The walk starts at the window itself, so a frame that holds the focus directly counts too; a
// null window gives false.
bool Contains(const wxWindow& ancestor, const wxWindow* window) {
  for (; window != nullptr; window = window->GetParent())
    if (window == &ancestor) return true;
  return false;
}

} // namespace

wxRect ToWxRect(const app::Rect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

// The right and bottom edges are exclusive: left 10 and width 100 give 110, while
// wxRect::GetRight() would give 109 and lose a pixel on each conversion.
app::Rect FromWxRect(const wxRect& rect) {
  return {rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight()};
}

MdiArea::MdiArea(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxCLIP_CHILDREN, "MdiArea"),
      restackHolder_(new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(1, 1), 0, "RestackHolder")),
      restackTimer_(this) {
  restackHolder_->Hide();
  Bind(wxEVT_SIZE, &MdiArea::OnSize, this);
  Bind(wxEVT_TIMER, &MdiArea::OnRestackTimer, this, restackTimer_.GetId());
}

ChildFrame* MdiArea::AddChild(const std::string& title, const app::Rect& rect) {
  const int id = model_.Add(title, rect);
  auto* frame = new ChildFrame(*this, id, title); // owned by this window, as every wx child
  // Registered before Sync, which skips a model id that has no frame.
  frames_[id] = frame;
  Sync();
  return frame;
}

void MdiArea::RemoveChild(int id) {
  const auto found = frames_.find(id);
  if (found == frames_.end()) return;
  // Destroy() deletes a child window at once, so the frame must not be used after this; its map
  // entry goes before Sync looks frames up again.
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
  // Told only when the active window really changed, and after Sync, so the listener finds the
  // frames already updated.
  if (model_.Active() != before && listener_.activated) listener_.activated(id);
}

void MdiArea::Track(int id, const app::Rect& rect) {
  model_.Track(id, rect);
  Sync();
}

void MdiArea::EndMoveOrSize(int id) {
  model_.EndMoveOrSize(id);
  // The ids reported are the ones the model hands over, not simply the argument.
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

void MdiArea::TileVertically() {
  model_.TileVertically();
  Sync();
}

bool MdiArea::Split(int focused, const std::vector<int>& order) {
  const bool split = model_.Split(focused, order);
  Sync();
  return split;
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
    // Setting the size only on a difference spares unchanged frames a needless size event and
    // layout.
    if (frame->GetRect() != ToWxRect(state->rect)) frame->SetSize(ToWxRect(state->rect));
    frame->Show(!state->hidden);
    // Raised from the bottom up, the last one ends on top.
    if (!state->hidden) frame->Raise();
    frame->Refresh(); // the caption shows whether the window is the active one
  }
  if (DrawOrder() != WantedDrawOrder()) ScheduleRestack();
}

// Hidden windows are left out here and in DrawOrder, so the two lists compare directly and a
// hidden window's position alone causes no restack.
std::vector<ChildFrame*> MdiArea::WantedDrawOrder() const {
  std::vector<ChildFrame*> order;
  for (const int id : model_.ZOrder()) {
    const ChildWindowState* state = model_.Find(id);
    ChildFrame* frame = Child(id);
    if (state != nullptr && frame != nullptr && !state->hidden) order.push_back(frame);
  }
  return order;
}

std::vector<ChildFrame*> MdiArea::DrawOrder() const {
  // The area's list of children keeps the order in which they were put into it.
  std::vector<ChildFrame*> order;
  for (wxWindow* child : GetChildren()) {
    auto* frame = dynamic_cast<ChildFrame*>(child);
    // Skips the restack holder, which is no ChildFrame, and any frame not registered in the map.
    if (frame == nullptr || !frames_.contains(frame->ModelId())) continue;
    const ChildWindowState* state = model_.Find(frame->ModelId());
    if (state != nullptr && !state->hidden) order.push_back(frame);
  }
  return order;
}

void MdiArea::ScheduleRestack() {
  // Called inside a mouse-down (a click raises its window): its double-click must not end.
  if (AnyMouseButtonDown()) lastPress_ = std::chrono::steady_clock::now();
  // A running timer is left alone, so a burst of Sync calls shares one wait instead of pushing it
  // back each time.
  if (!restackTimer_.IsRunning()) restackTimer_.StartOnce(kRestackPollMs);
}

void MdiArea::OnRestackTimer(wxTimerEvent&) {
  const auto now = std::chrono::steady_clock::now();
  // Renewed at every poll while a button is held, so the wait counts from about the release: last
  // seen down at 1000 ms with a 400 ms interval, the restack can run from 1400 ms.
  if (AnyMouseButtonDown()) lastPress_ = now;
  // A drag holds the mouse; the second press of a double-click comes within its interval.
  const auto doubleClick =
      std::chrono::milliseconds(std::max(0, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
  if (wxWindow::GetCapture() != nullptr || now - lastPress_ < doubleClick) {
    restackTimer_.StartOnce(kRestackPollMs);
    return;
  }
  Restack();
}

// Example: with A, B, C drawn and A raised, the wanted order is B, C, A. Keeping three fails,
// since A, B, C differs; keeping two leaves B, C, which matches, so only A is moved.
void MdiArea::Restack() {
  const std::vector<ChildFrame*> wanted = WantedDrawOrder();
  const std::vector<ChildFrame*> drawn = DrawOrder();
  // The longest bottom part of the wanted order that is drawn in that order already stays;
  // the windows above it are taken out and put back, bottom to top.
  std::size_t keep = wanted.size();
  for (; keep > 0; --keep) {
    std::vector<ChildFrame*> kept;
    for (ChildFrame* frame : drawn)
      if (std::find(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(keep), frame) !=
          wanted.begin() + static_cast<std::ptrdiff_t>(keep))
        kept.push_back(frame);
    // Both ranges have an end, so a wanted frame missing from the drawn list makes the lengths
    // differ and the match fail.
    if (std::equal(kept.begin(), kept.end(), wanted.begin(),
                   wanted.begin() + static_cast<std::ptrdiff_t>(keep)))
      break;
  }
  // Read before any frame moves, since afterwards the toolkit no longer tells which control had
  // the focus.
  wxWindow* focus = wxWindow::FindFocus();
  for (std::size_t i = keep; i < wanted.size(); ++i) {
    ChildFrame* frame = wanted[i];
    const wxRect rect = frame->GetRect();
    // The detour is needed because Reparent does nothing when the parent stays the same; coming
    // back appends the frame at the end of the child list, which draws it on top.
    frame->Reparent(restackHolder_);
    frame->Reparent(this);
    frame->SetSize(rect);
    frame->Refresh();
  }
  // Taking a window out takes the keyboard focus from the control in it.
  if (focus != nullptr && wxWindow::FindFocus() != focus &&
      std::any_of(wanted.begin() + static_cast<std::ptrdiff_t>(keep), wanted.end(),
                  [focus](const ChildFrame* frame) { return Contains(*frame, focus); }))
    focus->SetFocus();
}

void MdiArea::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // The model needs the new size before Sync reads its rectangles; the listener comes last and
  // sees the result.
  model_.SetAreaSize(size.GetWidth(), size.GetHeight());
  Sync();
  if (listener_.resized) listener_.resized();
  event.Skip();
}

} // namespace vantrel::ui
