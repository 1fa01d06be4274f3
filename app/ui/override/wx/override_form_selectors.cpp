// The form's selectors and shown controls as the override view sets them.
#include <wx/choice.h>

#include <cstdint>

#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

namespace {

// The item data of a choice entry, kept as the entry's client data.
void* AsClientData(int data) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(data)); }

} // namespace

void COverrideFormView::SetChoiceEntries(int id, const std::vector<std::pair<std::string, int>>& entries,
                                         int selected) {
  auto* choice = dynamic_cast<wxChoice*>(FindWindow(id));
  if (choice == nullptr) return;
  choice->Clear();
  for (const auto& [text, data] : entries) {
    const int at = choice->Append(wxString::FromUTF8(text));
    choice->SetClientData(static_cast<unsigned>(at), AsClientData(data));
    if (data == selected) choice->SetSelection(at);
  }
}

void COverrideFormView::ShowControl(int id, bool shown) {
  if (wxWindow* window = FindWindow(id)) {
    window->Show(shown);
    Layout();
  }
}

} // namespace vantrel::ui
