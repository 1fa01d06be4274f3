#include "app/ui/dialogs/wx/modal_tooltips.h"

#include <dlfcn.h>

#include <cstring>
#include <utility>

namespace vantrel::ui {
namespace {

// wx keeps GTK's headers to itself: the few GTK and GLib functions needed are taken from the
// libraries the program has loaded anyway, the list they return read as GLib lays it out.
struct ToolkitList {
  void* data;
  ToolkitList* next;
  ToolkitList* prev;
};

struct ToolkitFunctions {
  ToolkitList* (*listToplevels)() = nullptr;
  void (*freeList)(ToolkitList*) = nullptr;
  const char* (*typeName)(void*) = nullptr;
  int (*visible)(void*) = nullptr;
  void (*hide)(void*) = nullptr;
  bool Loaded() const { return listToplevels && freeList && typeName && visible && hide; }
};

template <typename Function>
void Load(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

const ToolkitFunctions& Toolkit() {
  static const ToolkitFunctions functions = [] {
    ToolkitFunctions loaded;
    Load(loaded.listToplevels, "gtk_window_list_toplevels");
    Load(loaded.freeList, "g_list_free");
    Load(loaded.typeName, "g_type_name_from_instance");
    Load(loaded.visible, "gtk_widget_get_visible");
    Load(loaded.hide, "gtk_widget_hide");
    return loaded;
  }();
  return functions;
}

// Runs the action on every shown tooltip window of the toolkit; how many there were.
template <typename Action>
int ForEachShownTooltip(Action action) {
  const ToolkitFunctions& gtk = Toolkit();
  if (!gtk.Loaded()) return 0;
  ToolkitList* windows = gtk.listToplevels();
  int shown = 0;
  for (ToolkitList* entry = windows; entry != nullptr; entry = entry->next) {
    const char* type = gtk.typeName(entry->data);
    if (type == nullptr || std::strcmp(type, "GtkTooltipWindow") != 0 || gtk.visible(entry->data) == 0)
      continue;
    ++shown;
    action(gtk, entry->data);
  }
  gtk.freeList(windows);
  return shown;
}

} // namespace

int CountShownToolkitTooltips() {
  return ForEachShownTooltip([](const ToolkitFunctions&, void*) {});
}

int HideShownToolkitTooltips() {
  return ForEachShownTooltip([](const ToolkitFunctions& gtk, void* window) { gtk.hide(window); });
}

BeforeModalDialog::BeforeModalDialog(std::function<void(wxDialog&)> action) : action_(std::move(action)) {
  Register();
}

BeforeModalDialog::~BeforeModalDialog() { Unregister(); }

int BeforeModalDialog::Enter(wxDialog* dialog) {
  if (action_ && dialog != nullptr) action_(*dialog);
  return wxID_NONE; // the dialog is shown
}

void BeforeModalDialog::Exit(wxDialog*) {}

} // namespace vantrel::ui
