// The start page that the File tab shows over the window area: on the left the file
// commands (each enabled as its rule says, a disabled one saying why), then the greeting, the
// four link buttons, the search box and the list of projects to open; on the right the open
// project's title, a thumbnail of the main window as it was before the tab opened, its path
// and properties. The page is built anew each time the tab opens (Open); what it
// does is CStartPage's.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/start_page/start_page.h"

class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxButton;

namespace vantrel::ui {

class StartProjectList;

struct BackstageCommand {
  int id = 0;
  std::string label;
};

// What the page shows of the main window: its file commands with their states and pictures.
struct BackstageSetup {
  std::vector<BackstageCommand> commands;
  std::function<CommandUpdate(int)> state;
  std::function<wxBitmap(int)> bitmap;
};

// What the page shows of the open project; empty when none is open.
struct BackstageProject {
  std::string title;
  std::string path;
  std::string properties;
  // The main window's picture taken before the page covered it; none when it could not be
  // painted (the page then shows no thumbnail).
  std::optional<wxImage> picture;
};

// The thumbnail of the picture for a button area of the given size, on the page's
// background with its shadow; an invalid bitmap when nothing fits.
wxBitmap MakeThumbnail(const wxImage& picture, const wxSize& area, const wxColour& background);

class CBackStagePage : public wxPanel {
 public:
  CBackStagePage(wxWindow* parent, StartPageHost& host, BackstageSetup setup);
  ~CBackStagePage() override;

  // The page as it opens: the greeting of the time now, the list of the project folder's
  // files filled afresh, the open project's facts.
  void Open(const std::string& projectFolder, int maxStartProjects, const BackstageProject& project);
  // The thumbnail shown now (invalid when none is).
  wxBitmap Thumbnail() const;
  // The list again after the recent-file list changed (the filter kept).
  void RefreshList();
  const CStartPage* Presenter() const { return presenter_.get(); }
  CStartPage* Presenter() { return presenter_.get(); }
  StartProjectList& ProjectList() const { return *list_; }
  // A test chooses the context menu's command in place of the user.
  void SetPopupMenuChooser(std::function<int(const MenuModel&)> chooser) { chooser_ = std::move(chooser); }
  // The context menu of the list's entry, as a right-click on it opens it.
  void OpenContextMenu(int entry);

 private:
  wxWindow* MakeCommandColumn();
  wxWindow* MakeLinkButton(wxWindow* parent, int id, const std::function<void()>& action);
  void ShowList();
  void ShowThumbnail(const std::optional<wxImage>& picture);
  void OnCommandButton(int id);

  StartPageHost& host_;
  BackstageSetup setup_;
  std::unique_ptr<CStartPage> presenter_;
  std::string projectFolder_;
  int maxStartProjects_ = kDefaultMaxStartProjects;
  wxStaticText* greeting_ = nullptr;
  wxTextCtrl* search_ = nullptr;
  StartProjectList* list_ = nullptr;
  wxStaticText* projectTitle_ = nullptr;
  wxStaticBitmap* thumbnail_ = nullptr;
  wxStaticText* projectFacts_ = nullptr;
  std::function<int(const MenuModel&)> chooser_;
};

} // namespace vantrel::ui
