// A dialog window's test on the real main window with the example project open: screenshots
// of the dialog kept in the test artifacts, the check that every shown control lies inside
// the dialog and the dialog inside the frame's default 1200 x 800, and a button pressed as a
// click would.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/window.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui::desktop_test {

class DialogWindowTest : public OpenProjectTest {
 protected:
  void Screenshot(const wxWindow& window, const std::string& name) {
    driver_->Pump(std::chrono::milliseconds(200));
    const DriveResult shot = driver_->Screenshot(window, ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
  static void ExpectControlsInside(const wxWindow& dialog) {
    const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
    std::vector<const wxWindow*> pending{&dialog};
    while (!pending.empty()) {
      const wxWindow* window = pending.back();
      pending.pop_back();
      for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        const wxRect rect(dialog.ScreenToClient(child->GetScreenPosition()), child->GetSize());
        EXPECT_TRUE(client.Contains(rect)) << child->GetName() << " at " << rect.x << "," << rect.y << " "
                                           << rect.width << "x" << rect.height;
        pending.push_back(child);
      }
    }
    EXPECT_LE(dialog.GetSize().x, 1200);
    EXPECT_LE(dialog.GetSize().y, 800);
  }
  // The dialog's control of that id and kind; throws (failing the test) where there is none.
  template <typename Control>
  static Control& Find(const wxWindow& dialog, int id) {
    auto* control = dynamic_cast<Control*>(FindControlById(dialog, id));
    if (control == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *control;
  }
  static void Click(wxWindow& button) {
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
  }
};

} // namespace vantrel::ui::desktop_test
