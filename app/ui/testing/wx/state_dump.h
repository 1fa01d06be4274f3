// The program's state as JSON, for test scripts and for the files written on a failure:
// the windows (class, name, title, label, value, shown, enabled, rectangle, children), the
// views with their graphs and grids, the texts of the boxes shown, the document and the
// status bar.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class wxWindow;

namespace vantrel::ui {

class CMainFrame;

// One window and its children.
nlohmann::json DumpWindow(const wxWindow& window);
// Everything: every top-level window, the main window's views and document, the boxes.
nlohmann::json DumpState(const CMainFrame* frame, const std::vector<std::string>& boxes);

} // namespace vantrel::ui
