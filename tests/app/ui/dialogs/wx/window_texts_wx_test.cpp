// The English language module as the windows read it: every caption and control text the
// built dialogs show, every menu entry and every ribbon element is in the module's tables,
// read back through VantrelGetResources, and the windows show exactly those texts.
#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/periods/period_labels.h"
#include "app/document/document/script_doc.h"
#include "app/ui/collaboration/wx/project_opts_view.h"
#include "app/ui/dialogs/edit_controls.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/date_range_dlg.h"
#include "app/ui/dialogs/wx/edit_text_view.h"
#include "app/ui/dialogs/wx/file_mgr_dlg.h"
#include "app/ui/dialogs/wx/progress_dlg.h"
#include "app/ui/dialogs/wx/prompt_dialog_views.h"
#include "app/ui/dialogs/wx/vt_error_dlg.h"
#include "app/ui/frames/frame_util.h"
#include "app/ui/frames/grid_frame_menu.h"
#include "app/ui/navigator/hot_list.h"
#include "app/ui/ribbon/ribbon_layout.h"
#include "app/ui/ribbon/ribbon_model.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/folders/known_folders.h"
#include "platform/language/language_module.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;
using platform::ResourceKind;

class WindowTextsWxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    // The module beside the test program, as the program finds its own.
    platform::LanguageModuleOpening opening =
        platform::OpenLanguageModule(platform::ProgramFolder() / "libVantrelEnU.so");
    ASSERT_NE(opening.module, nullptr) << opening.error;
    module_ = std::move(opening.module);
    driver_ = std::make_unique<UiDriver>(Frame());
  }
  void TearDown() override {
    if (!driver_) return;
    if (CScriptDoc* doc = Frame().Document()) doc->SetModified(false);
    Frame().CloseProject();
    driver_->WaitIdle();
  }

  const platform::LanguageTexts& Texts() const { return module_->Texts(); }
  std::optional<std::string> Find(ResourceKind kind, int id, int sub = 0) const {
    return Texts().Find(kind, id, sub);
  }

  // The dialog's caption and every labelled control named by its id are the module's texts of
  // the dialog (a static text as the module holds it, before it was wrapped to its width);
  // there is at least one such control unless the logic fills them all.
  void ExpectModuleTexts(const wxTopLevelWindow& dialog, int dialogId, bool ownTexts = true) {
    SCOPED_TRACE("dialog " + std::to_string(dialogId));
    EXPECT_EQ(Find(ResourceKind::DialogTexts, dialogId, 0), dialog.GetTitle().utf8_string()) << "caption";
    int labelled = 0;
    for (wxWindow* child : GetChildWindows(dialog)) {
      long id = 0;
      const bool takesText = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxAnyButton*>(child) ||
                             dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
                             dynamic_cast<wxStaticBox*>(child);
      if (!takesText || !child->GetName().ToLong(&id) || id <= 0) continue;
      std::string shown = child->GetLabel().utf8_string();
      if (dynamic_cast<wxStaticText*>(child)) std::replace(shown.begin(), shown.end(), '\n', ' ');
      const std::optional<std::string> text = Find(ResourceKind::DialogTexts, dialogId, static_cast<int>(id));
      // A control whose text the dialog's logic fills (a prompt, a count) has none of its own.
      if (!text) {
        EXPECT_TRUE(filled_.contains({dialogId, static_cast<int>(id)}))
            << "control " << id << " shows \"" << shown << "\" but the module has no text for it";
        continue;
      }
      EXPECT_EQ(*text, shown) << "control " << id;
      ++labelled;
    }
    if (ownTexts) {
      EXPECT_GT(labelled, 0);
    }
  }

  // The controls whose text comes from the dialog's logic, not from the table.
  std::set<std::pair<int, int>> filled_ = {{kCustomPromptDialogId, 2786}, {kCustomPromptDialogId, 3200},
                                           {kCustomPromptDialogId, 3201}, {kYesNoToAllDialogId, 1701},
                                           {kDateRangeDialogId, 1993},    {kEditTextDialogId, 1993},
                                           {kProgressDialogId, 3100},     {kProgressDialogId, 3331},
                                           {kProgressDialogId, 3332},     {kWaitDialogId, 1701}};
  std::unique_ptr<platform::LanguageModule> module_;
  std::unique_ptr<UiDriver> driver_;
};

TEST_F(WindowTextsWxTest, TheModuleHoldsATableOfEachKindAndTheWindowsTexts) {
  for (const ResourceKind kind :
       {ResourceKind::Strings, ResourceKind::DialogTexts, ResourceKind::MenuTexts, ResourceKind::RibbonLabels,
        ResourceKind::RibbonDescriptions, ResourceKind::RibbonTooltips}) {
    ASSERT_TRUE(Texts().tables.contains(kind)) << static_cast<int>(kind);
    EXPECT_FALSE(Texts().tables.at(kind).empty()) << static_cast<int>(kind);
  }
  // The windows' own strings, with their placeholders.
  EXPECT_EQ(Find(ResourceKind::Strings, platform::kIdsStaysOpenUncommitted),
            "The project stays open: its override edits are not committed.");
  EXPECT_EQ(Find(ResourceKind::Strings, platform::kIdsSpinValueRefused),
            "\"%1\" is not a whole number from %2 to %3.");
  EXPECT_EQ(Find(ResourceKind::Strings, platform::kIdsQueryColumnsHeading), "Name\t\tType");
}

TEST_F(WindowTextsWxTest, EveryDialogShowsTheModulesCaptionAndControlTexts) {
  {
    CCustomPromptDlg logic(platform::kIdsItemCommentsExist);
    CCustomPromptView view(&Frame(), logic);
    ExpectModuleTexts(view, kCustomPromptDialogId, false);
  }
  {
    CEditNameDescDlg logic("", "", {});
    CEditNameDescView view(&Frame(), "Add Event", logic);
    filled_.insert({kEditNameDescDialogId, 0});
    EXPECT_EQ(view.GetTitle(), "Add Event") << "the caller's title";
    int labelled = 0;
    for (const int id : {3901, 3902, 1, 2}) {
      EXPECT_EQ(Find(ResourceKind::DialogTexts, kEditNameDescDialogId, id),
                FindControlById(view, id)->GetLabel().utf8_string());
      ++labelled;
    }
    EXPECT_EQ(labelled, 4);
  }
  {
    CListBoxDlg logic({"Alpha"}, false);
    CListBoxView view(&Frame(), "Remove Layout", logic);
    for (const int id : {1, 2})
      EXPECT_EQ(Find(ResourceKind::DialogTexts, kListBoxDialogId, id),
                FindControlById(view, id)->GetLabel().utf8_string());
  }
  {
    CYesNoToAllView view(&Frame(), CYesNoToAllDlg{"/tmp/out/a.xlsx\nalready exists."});
    ExpectModuleTexts(view, kYesNoToAllDialogId);
    EXPECT_EQ(FindControlById(view, 2083)->GetLabel().utf8_string(), "Yes to &All");
  }
  {
    CVTErrorDlg view(&Frame(), {{"Item P1: a message", 0}});
    ExpectModuleTexts(view, kMessagesDialogId);
  }
  {
    CVTDateRangeDlg view(&Frame(), DateRangeDialogModel("Import", PeriodRef{2019, 11, 12, 0}, 2021, 2, 12,
                                                        24239, 24254, app::PeriodLabelStyle()));
    ExpectModuleTexts(view, kDateRangeDialogId);
    EXPECT_EQ(FindControlById(view, 3901)->GetLabel().utf8_string(), "From:");
    EXPECT_EQ(FindControlById(view, 2)->GetLabel().utf8_string(), "&Cancel") << "the stock button's own";
  }
  {
    CEditTextDlg logic("Name of the layout", "L1", "Default", false);
    CEditTextView view(&Frame(), logic);
    ExpectModuleTexts(view, kEditTextDialogId);
  }
  {
    CVTFileMgrDlg view(&Frame(), "/tmp/out/Report.xlsx", {});
    ExpectModuleTexts(view, kFileSavedDialogId);
    EXPECT_EQ(view.GetTitle(), "File Saved");
  }
  {
    CProgressDlg view(&Frame(), "Forecasting", 0, 10, false, nullptr);
    ExpectModuleTexts(view, kProgressDialogId);
  }
  {
    CWaitDlg view(&Frame(), {});
    ExpectModuleTexts(view, kWaitDialogId);
  }
}

TEST_F(WindowTextsWxTest, TheDocumentsDialogsShowTheModulesTexts) {
  if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
  ASSERT_TRUE(Frame().OpenProject(desktop_test::ExampleProject().string()));
  driver_->Boxes().ClearQueue();
  CScriptDoc& doc = *Frame().Document();
  {
    CWarnToContinueDlg logic(doc);
    CWarnToContinueView view(&Frame(), logic);
    ExpectModuleTexts(view, kWarnToContinueDialogId);
  }
  {
    BatchJobChoices choices;
    CProjectOptsDlg logic(doc, choices, true);
    CProjectOptsView view(&Frame(), logic);
    ExpectModuleTexts(view, kProjectOptsDialogId);
  }
}

// The menus ask their texts by menu and command: each entry's text is the module's.
TEST_F(WindowTextsWxTest, EveryMenuEntryIsTheModulesText) {
  std::vector<std::pair<int, int>> asked;
  const FrameMenuText recording = [&asked](int menu, int command) -> std::optional<std::string> {
    asked.emplace_back(menu, command);
    return std::nullopt; // the built-in English answers
  };
  std::vector<MenuModel> menus;
  for (const int kind : {1, 2, 11})
    if (std::optional<MenuModel> menu = BuildFrameContextMenu(kind, recording)) menus.push_back(*menu);
  GridMenuState state;
  state.debugKeys = true;
  menus.push_back(BuildGridFrameMenu(0, state, recording));
  EXPECT_GT(asked.size(), 40u);
  for (const auto& [menu, command] : asked)
    EXPECT_TRUE(Find(ResourceKind::MenuTexts, menu, command).has_value()) << menu << " " << command;

  // The menus built without a text source show the module's texts too.
  const auto expectEntries = [this](const MenuModel& menu, int menuId) {
    int commands = 0;
    for (const MenuEntry& entry : menu.Entries()) {
      if (entry.IsSeparator() || entry.popup) continue;
      EXPECT_EQ(Find(ResourceKind::MenuTexts, menuId, entry.command), entry.text)
          << menuId << " " << entry.command;
      ++commands;
    }
    EXPECT_GT(commands, 0) << menuId;
  };
  expectEntries(EditCommandMenu(true, true), kEditCommandMenuId);
  MenuModel waterfall;
  AppendWaterfallMenuItems(waterfall);
  expectEntries(waterfall, kWaterfallMenuId);
}

// Every element of the ribbon's layout has its label in the module, and the layout shows it.
TEST_F(WindowTextsWxTest, EveryRibbonElementHasTheModulesLabel) {
  const RibbonModel model;
  const std::vector<int> ids = model.ElementIds();
  EXPECT_GT(ids.size(), 200u);
  for (const int id : ids) {
    const std::optional<std::string> label = Find(ResourceKind::RibbonLabels, id);
    ASSERT_TRUE(label.has_value()) << id;
    EXPECT_FALSE(label->empty()) << id;
  }
  EXPECT_EQ(model.FindRibbonElement(2284)->label, "Same as Last Year");
  EXPECT_EQ(model.FindRibbonElement(2284, 1)->label, "No change") << "the copy with a string of its own";
  std::vector<std::string> names;
  for (const RibbonCategory& category : model.Categories()) names.push_back(category.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Home", "Forecasting", "Reports", "Import", "Export",
                                             "Operations", "Help"}));
  EXPECT_EQ(model.Backstage().name, "File");
  EXPECT_EQ(model.FileLabel(), "File");
}

// The ribbon's descriptions and tooltips are the module's: each entry names an element of the
// layout, the description strings the ribbon shows over them are in the module too, and the
// ribbon as the program builds it shows them.
TEST_F(WindowTextsWxTest, TheRibbonShowsTheModulesDescriptionsAndTooltips) {
  RibbonModel model;
  model.Build(ProgramRibbonTexts(), {});
  const std::vector<int> ids = model.ElementIds();
  for (const ResourceKind kind : {ResourceKind::RibbonDescriptions, ResourceKind::RibbonTooltips}) {
    for (const auto& [key, text] : Texts().tables.at(kind)) {
      EXPECT_NE(std::find(ids.begin(), ids.end(), key.first), ids.end()) << key.first << " is no element";
      EXPECT_FALSE(text.empty()) << key.first;
    }
  }
  EXPECT_EQ(Find(ResourceKind::Strings, 36700), "Component model");
  EXPECT_EQ(Find(ResourceKind::Strings, 37141), "Utility for comparing open forecasts");
  EXPECT_EQ(Find(ResourceKind::RibbonDescriptions, 3515), Find(ResourceKind::Strings, 37141));
  EXPECT_EQ(Find(ResourceKind::RibbonDescriptions, 2269), Find(ResourceKind::Strings, 36700));
  EXPECT_EQ(model.FindRibbonElement(3515)->description, "Utility for comparing open forecasts");
  EXPECT_EQ(model.FindRibbonElement(2269, 1)->description, "Component model") << "every copy";
  // The combo boxes and spin edits show no label: their tooltips say what they hold.
  for (const int id : {2955, 2969, 2970, 2971, 2972, 2975, 3008}) {
    ASSERT_TRUE(Find(ResourceKind::RibbonTooltips, id).has_value()) << id;
    EXPECT_EQ(model.FindRibbonElement(id)->tooltip, Find(ResourceKind::RibbonTooltips, id)) << id;
  }
  EXPECT_EQ(model.FindRibbonElement(2969)->tooltip, "Start year");
}

} // namespace
} // namespace vantrel::ui
