/*
 * Keeps five indicator panes in step with content the caller supplies, drawing them with child
 * panels laid over the fields of a wxStatusBar. A timer calls the update callback for each
 * indicator pane, and SetPane takes the content to show. SetPane compares it with what is shown,
 * then sets text, colour, tooltip and icon, and finishes with FitPaneToText, which measures the
 * field text and hands over to PlacePanes. The arrays are indexed by pane position, and positions
 * 0 and 1 have no box, so loops that touch boxes start at 2 or check DrawnByItsBox.
 */
#include "app/ui/status_bar/wx/vt_status_bar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>

namespace vantrel::ui {
namespace {

constexpr int kUpdatePassMs = 250;
constexpr int kIconSize = 14;
constexpr int kIconSpace = 16;
constexpr int kPaneMargin = 10;

// The pane icons: small squares in a colour per icon until the program has icons of its own.
const wxBitmap& IconBitmap(int icon) {
  // Each icon's bitmap is made on first use and kept for later calls. References into a std::map
  // stay valid when further icons are added, so returning one is sound.
  static std::map<int, wxBitmap> bitmaps;
  wxBitmap& bitmap = bitmaps[icon];
  if (!bitmap.IsOk()) {
    static const std::map<int, wxColour> colours = {{kStatusIcon, {60, 140, 60}},
                                                    {kDateRangeIcon, {60, 90, 170}},
                                                    {kLockedIcon, {200, 60, 50}},
                                                    {kHierarchyIcon, {140, 90, 40}},
                                                    {kUnitsIcon, {110, 60, 150}}};
    bitmap.Create(kIconSize, kIconSize);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colours.contains(icon) ? colours.at(icon) : *wxLIGHT_GREY));
    dc.Clear();
  }
  return bitmap;
}

wxColour ToWx(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

} // namespace

CVTBCGStatusBar::CVTBCGStatusBar(wxWindow* parent, PaneUpdate update)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusbar"),
      update_(std::move(update)),
      timer_(this) {
  SetFieldsCount(kStatusPaneCount, widths_.data());
  // Pane i gets the box named after kPaneIds[i], so position 2 carries id 2569 and position 6
  // carries 2573.
  for (int i = 2; i < kStatusPaneCount; ++i) {
    auto* box = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, std::to_string(kPaneIds[i]));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    icons_[i] = new wxStaticBitmap(box, wxID_ANY, IconBitmap(kNoIcon));
    texts_[i] = new wxStaticText(box, wxID_ANY, wxEmptyString);
    sizer->Add(icons_[i], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 1);
    sizer->Add(texts_[i], 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    box->SetSizer(sizer);
    icons_[i]->Hide();
    boxes_[i] = box;
  }
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlacePanes();
    // Skipping passes the event on, so wxStatusBar's own size handling still runs.
    event.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdatePanes(); });
  timer_.Start(kUpdatePassMs);
}

CVTBCGStatusBar::~CVTBCGStatusBar() { timer_.Stop(); }

void CVTBCGStatusBar::UpdatePanes() {
  for (int i = 2; i < kStatusPaneCount; ++i) update_(kPaneIds[i], kPaneRefreshMarker);
}

void CVTBCGStatusBar::SetPane(int index, const StatusPaneContent& content) {
  if (index < 2 || index >= kStatusPaneCount) return;
  StatusPaneContent& shown = panes_[static_cast<std::size_t>(index)];
  // The update pass comes four times a second, so unchanged content stops here before any
  // relabelling or layout.
  if (shown == content) return;
  shown = content;
  // The status text has to be set before FitPaneToText, which reads it back to measure the pane.
  SetStatusText(wxString::FromUTF8(content.text), index);
  texts_[index]->SetLabel(wxString::FromUTF8(content.text));
  // Without a colour the bar's own is set again, so an earlier alert colour does not linger.
  texts_[index]->SetForegroundColour(content.colour ? ToWx(*content.colour) : GetForegroundColour());
  const wxString tip = wxString::FromUTF8(content.tooltip);
  boxes_[index]->SetToolTip(tip);
  texts_[index]->SetToolTip(tip);
  icons_[index]->SetBitmap(IconBitmap(content.icon));
  icons_[index]->Show(content.icon != kNoIcon);
  FitPaneToText(index, content.icon != kNoIcon);
}

void CVTBCGStatusBar::FitPaneToText(int index, bool icon) {
  if (index < 0 || index >= kStatusPaneCount) return;
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  const int width = dc.GetTextExtent(GetStatusText(index)).GetWidth() + (icon ? kIconSpace : 0);
  // A text 40 pixels wide with an icon gives 40 + 16 + 10 = 66. With neither text nor icon the
  // width is 0 and the pane collapses without a margin.
  widths_[static_cast<std::size_t>(index)] = width == 0 ? 0 : width + kPaneMargin;
  SetStatusWidths(kStatusPaneCount, widths_.data());
  PlacePanes();
}

// A bar narrower than its fixed panes gives them no room: they get none, never a negative
// width.
void CVTBCGStatusBar::PlacePanes() {
  for (int i = 2; i < kStatusPaneCount; ++i) {
    wxRect rect;
    if (!GetFieldRect(i, rect)) continue;
    boxes_[i]->SetSize(rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0));
    // Showing or hiding an icon can leave the box the same size, so the sizer is run explicitly
    // rather than left to a size event.
    boxes_[i]->Layout();
  }
}

std::vector<StatusPaneGeometry> CVTBCGStatusBar::PaneGeometry() const {
  std::vector<StatusPaneGeometry> panes;
  for (int i = 0; i < GetFieldsCount(); ++i) {
    StatusPaneGeometry pane;
    pane.index = i;
    pane.text = GetStatusText(i).utf8_string();
    GetFieldRect(i, pane.field);
    const bool own = DrawnByItsBox(i);
    if (own && boxes_[i]->IsShown()) {
      // The icon and text positions are relative to their box, so the box's position is added to
      // get bar coordinates.
      const wxPoint origin = boxes_[i]->GetPosition();
      if (texts_[i]->IsShown() && !texts_[i]->GetLabel().empty()) {
        pane.textBox = wxRect(texts_[i]->GetPosition() + origin, texts_[i]->GetSize());
        ++pane.textDrawings;
      }
      if (icons_[i]->IsShown())
        pane.iconBox = wxRect(icons_[i]->GetPosition() + origin, icons_[i]->GetSize());
    }
    if (!own && !pane.text.empty()) ++pane.textDrawings;
    panes.push_back(std::move(pane));
  }
  return panes;
}

// An indicator pane's text is its box's to draw; the bar draws the others' texts.
void CVTBCGStatusBar::DrawFieldText(wxDC& dc, const wxRect& rect, int index, int textHeight) {
  if (DrawnByItsBox(index)) return;
  wxStatusBar::DrawFieldText(dc, rect, index, textHeight);
}

// A pane without room has nothing to redraw.
void CVTBCGStatusBar::DoUpdateStatusText(int number) {
  wxRect rect;
  if (GetFieldRect(number, rect) && rect.width > 0 && rect.height > 0)
    wxStatusBar::DoUpdateStatusText(number);
}

} // namespace vantrel::ui
