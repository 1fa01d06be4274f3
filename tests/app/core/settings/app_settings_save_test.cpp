// Writing the settings file: the first run, the change test, the user-interface subset and
// the round trip of the keys that are both written and read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/core/version/product_version.h"
#include "tests/app/core/settings/settings_file_fixture.h"

namespace vantrel {
namespace {

using AppSettingsSaveTest = SettingsFileTest;

TEST_F(AppSettingsSaveTest, FirstRunWritesEverythingInUtf16) {
  CAppSettings s;
  s.Load(ini_, *prompt_);
  // Nothing has changed since the load, so it is FirstRunForSave that makes this call write the
  // whole file. Success clears the flag, and from then on Save depends on a comparison of the
  // options.
  ASSERT_TRUE(s.Save(ini_));
  const std::string bytes = IniBytes();
  ASSERT_GE(bytes.size(), 2u);
  // FF FE is the byte order mark of little-endian UTF-16, which the Windows profile functions need
  // in order to treat an ini file as Unicode.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_FALSE(s.FirstRunForSave);
  // The number format belongs to the key: two decimals for Upper and Lower, six for BjParStop and
  // the Pareto percentage, and a bare trailing point for SigmaThreshold. Someone who changes the
  // formatting has to keep these texts.
  EXPECT_EQ(Value("Vsn", "Upper"), "97.50");
  EXPECT_EQ(Value("Vsn", "Lower"), "2.50");
  EXPECT_EQ(Value("Vsn", "BjParStop"), "0.001000");
  EXPECT_EQ(Value("Vsn", "ParetoAListVolumePerc"), "80.000000");
  EXPECT_EQ(Value("Outliers", "SigmaThreshold"), "4.");
  EXPECT_EQ(Value("Vsn", "BackgroundColor"), "RGB(152,180,212)// Polo Blue");
  EXPECT_EQ(Value("Vsn", "StatusAlertColor"), "RGB(231,77,58)// Mandarin Red");
  EXPECT_EQ(Value("Vsn", "DataMode"), "xls");
  EXPECT_EQ(Value("Vsn", "Missing"), "Zero");
  EXPECT_EQ(Value("Vsn", "DelimiterChar"), "Space");
  EXPECT_EQ(Value("Vsn", "ThousandsChar"), "Comma");
  EXPECT_EQ(Value("Output", "Orientation"), "Horizontal");
  EXPECT_EQ(Value("Output", "NameOnly"), "0");
  EXPECT_EQ(Value("Vsn", "VersionLastSaved"), GetProductVersionString());
  EXPECT_EQ(Value("Vsn", "DataDirectory"), ProductFolder() + "Input/");
  EXPECT_EQ(Value("Report", "ColsForecast"), "10");
  EXPECT_EQ(Value("ItemReport", "ColsForecast"), "-11");
  EXPECT_EQ(Value("GraphYearToYear", "PeriodsToDisplay"), "36");
  // Read-only keys and the families are not written.
  for (const char* key :
       {"SymmetricMape", "CaseSensitive", "AutoConnect", "ServerDiags", "Currency0", "Epicor"}) {
    // Value returns "<missing>" when the key is not in the file, which keeps an absent key apart
    // from an empty one.
    EXPECT_EQ(Value("Vsn", key), "<missing>") << key;
  }
  EXPECT_EQ(Value("Tabs", "ShowTabOutliers"), "<missing>");
  EXPECT_GE(bytes.size(), 1000u); // so the next start is no first run
}

// Saves once, then marks the file so that a later write would show.
class SavedSettingsTest : public SettingsFileTest {
 protected:
  // The first save ends the first-run state, and the second load takes its baseline from the saved
  // file. The two marks are written past the object afterwards, so the file holds Horizon 99 and
  // NavigatorWidth 77 while memory still has 12 and 200. Loading after the marks would adopt them
  // and hide a later write.
  void SetUp() override {
    settings.Load(ini_, *prompt_);
    ASSERT_TRUE(settings.Save(ini_));
    settings = CAppSettings();
    settings.Load(ini_, *prompt_);
    ASSERT_FALSE(settings.FirstRunForSave);
    ASSERT_FALSE(settings.UiStateDirty);
    platform::WritePrivateProfileString("Vsn", "Horizon", "99", ini_);
    platform::WritePrivateProfileString("Vsn", "NavigatorWidth", "77", ini_);
  }
  // Horizon is written by a full save but not with the user-interface subset. A full save from the
  // fixture's object replaces the 99, so this tells the two kinds of write apart.
  bool Rewritten() const { return Value("Vsn", "Horizon") != "99"; }

  CAppSettings settings;
};

TEST_F(SavedSettingsTest, UnchangedOptionsWriteNothing) {
  const std::string before = IniBytes();
  ASSERT_TRUE(settings.Save(ini_));
  EXPECT_EQ(IniBytes(), before);
}

TEST_F(SavedSettingsTest, BatchChoicesAndLastCheckTimeAloneDoNotCount) {
  // Neither member is part of the change test: a batch choice holds for one run, and a new check
  // time alone is no reason to rewrite the file.
  settings.Options.BatchJob.OutputItemReport = 1;
  settings.Options.AutoCheckLast = 12345;
  ASSERT_TRUE(settings.Save(ini_));
  EXPECT_FALSE(Rewritten());
}

TEST_F(SavedSettingsTest, ChangedOptionWritesEverything) {
  settings.Options.Decimals = 3;
  ASSERT_TRUE(settings.Save(ini_));
  EXPECT_TRUE(Rewritten());
  EXPECT_EQ(Value("Vsn", "Decimals"), "3");
  // A full save makes the current options the new baseline; otherwise each later Save would write
  // the file again.
  EXPECT_EQ(settings.LoadedOptions, settings.Options);
}

// The equality operator skips these four although they are stored in the file. Save has to compare
// them separately, or a user who changes nothing else would lose the change.
TEST_F(SavedSettingsTest, PersistedOptionsThatEqualityLeavesOutStillCount) {
  struct Change {
    const char* what;
    std::function<void(_inivalex&)> apply;
  } changes[] = {
      {"ParetoByDistAttr", [](_inivalex& o) { o.Pareto.ParetoByDistAttr = 1; }},
      {"VsHistLowerThresh", [](_inivalex& o) { o.Exceptions.VsHistLowerThresh = -10.0; }},
      {"MinMaxVar", [](_inivalex& o) { o.Exceptions.MinMaxVar = 2; }},
      {"ColsReorderPoint", [](_inivalex& o) { o.ItemReportSettings.ColsReorderPoint = 5; }},
  };
  for (const Change& change : changes) {
    // The save of the previous round has overwritten the mark, so it is set again. The changes
    // pile up in one object, but each save moves the baseline, which leaves exactly one difference
    // per round.
    platform::WritePrivateProfileString("Vsn", "Horizon", "99", ini_);
    change.apply(settings.Options);
    ASSERT_TRUE(settings.Save(ini_));
    EXPECT_TRUE(Rewritten()) << change.what;
  }
  // A fresh object shows that the values reached the file and are read back, and not merely that a
  // write took place.
  CAppSettings reloaded;
  reloaded.Load(ini_, *prompt_);
  EXPECT_EQ(reloaded.Options.Pareto.ParetoByDistAttr, 1);
  EXPECT_DOUBLE_EQ(reloaded.Options.Exceptions.VsHistLowerThresh, -10.0);
  EXPECT_EQ(reloaded.Options.ItemReportSettings.ColsReorderPoint, 5);
}

// A settings file in a folder that cannot be made: the save says so, the user is told which
// file, and nothing counts as saved, so the next save writes the changed option.
TEST_F(SavedSettingsTest, AFileThatCannotBeWrittenFailsTheSaveAndTheNextSaveWritesIt) {
  // A regular file stands where the folder is needed, so creating the folder fails whatever
  // permissions the user has.
  const std::filesystem::path blocker = dir_.path() / "blocker";
  std::ofstream(blocker) << "a file where the folder would be";
  const std::filesystem::path blocked = blocker / "VantrelZelt.INI";
  settings.Options.Horizon = 17;
  EXPECT_FALSE(SaveSettingsOrTell(settings, blocked, *prompt_));
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_NE(Messages()[0].text.find(blocked.string()), std::string::npos) << Messages()[0].text;
  settings.UiStateDirty = true;
  EXPECT_FALSE(settings.Save(blocked)) << "nor the user-interface subset";
  // The same object now saves to a usable path. Had a failed attempt moved the baseline, Horizon
  // 17 would count as stored and this call would skip it.
  ASSERT_TRUE(settings.Save(ini_));
  EXPECT_EQ(Value("Vsn", "Horizon"), "17");
}

TEST_F(SavedSettingsTest, NewVersionWritesOnlyTheUserInterfaceSubset) {
  platform::WritePrivateProfileString("Vsn", "VersionLastSaved", "1.0.0.0", ini_);
  CAppSettings s;
  s.Load(ini_, *prompt_);
  // Load compares the stored version with the running one and marks the subset as due. Save then
  // stores the current version along with it, so the next load finds them equal and does not mark
  // it again.
  EXPECT_TRUE(s.UiStateDirty);
  ASSERT_TRUE(s.Save(ini_));
  EXPECT_FALSE(s.UiStateDirty);
  EXPECT_EQ(Value("Vsn", "VersionLastSaved"), GetProductVersionString());
  EXPECT_EQ(Value("Vsn", "NavigatorWidth"), "77"); // written back as loaded
  EXPECT_FALSE(Rewritten());
}

TEST_F(SavedSettingsTest, UserInterfaceSubsetAndItsEffectOnTheNextSave) {
  settings.Options.NavigatorWidth = 321;
  settings.Options.AutoCheckDays = 3;
  settings.StatusName = {{3, "B"}, {12, "Late"}};
  settings.StatusColor = {{3, "RGB(255,0,0)"}};
  // This call writes the subset at once, without the comparison of options that Save makes first.
  ASSERT_TRUE(settings.SaveUiState(ini_));
  EXPECT_EQ(Value("Vsn", "NavigatorWidth"), "321");
  // Keys are written with two digits, so index 3 becomes StatusName03.
  EXPECT_EQ(Value("Vsn", "StatusName03"), "B");
  EXPECT_EQ(Value("Vsn", "StatusName12"), "Late");
  EXPECT_EQ(Value("Vsn", "StatusColor03"), "RGB(255,0,0)");
  EXPECT_FALSE(Rewritten());
  ASSERT_TRUE(settings.Save(ini_)); // the subset is in LoadedOptions now
  EXPECT_FALSE(Rewritten());

  settings.Options.UseOverrideFormulas = 1;
  ASSERT_TRUE(settings.SaveUiState(ini_));
  ASSERT_TRUE(settings.Save(ini_)); // not taken into LoadedOptions: the next Save writes everything
  EXPECT_TRUE(Rewritten());
}

TEST_F(SavedSettingsTest, FamiliesLoseRemovedEntriesAndKeepOneColourComment) {
  WriteIni("[Vsn]\r\nStatusName3=A\r\nStatusName03=B\r\nStatusName05=Gone\r\n");
  CAppSettings s;
  s.Load(ini_, *prompt_);
  s.StatusName.erase(5);
  // Saving a family must also delete keys whose entries are gone. If it only wrote the entries in
  // the map, StatusName05 would stay in the file and come back with the next load.
  ASSERT_TRUE(s.SaveUiState(ini_));
  CAppSettings reloaded;
  reloaded.Load(ini_, *prompt_);
  EXPECT_EQ(reloaded.StatusName, (IniMap{{3, "B"}}));

  reloaded.DebugKeys = true;
  // The text after the slashes is replaced by the name of the colour, and saving twice shows that
  // the names do not pile up. In this family black is a valid colour and is stored as such.
  reloaded.StatusColor = {{1, "RGB(0,0,0)// Old name"}};
  ASSERT_TRUE(reloaded.SaveUiState(ini_));
  ASSERT_TRUE(reloaded.SaveUiState(ini_));
  EXPECT_EQ(Value("Vsn", "StatusColor01"), "RGB(0,0,0)// Black");
}

TEST_F(AppSettingsSaveTest, RoundTripOfWrittenAndReadKeys) {
  CAppSettings first;
  first.Load(ini_, *prompt_);
  _inivalex& o = first.Options;
  // The values differ from the defaults where the load tests show one, such as 24 against 12 here.
  // A key that was written but not read would otherwise pass unnoticed.
  o.Horizon = 24;
  o.Upper = 95.0;
  o.BjSseStop = 0.0005;
  o.MachLearnEta = 0.25;
  o.DataMode = 17;
  o.Missing = 0;
  o.MissingDatum = "-";
  o.NullOutputToken = "n/a";
  // The three separators must differ from one another, because a load resolves collisions by
  // resetting the delimiter or dropping the thousands character.
  o.DecimalChar = ',';
  o.DelimiterChar = ';';
  o.ThousandsChar = '.';
  o.UseMultiThread = 0;
  // This has to be 0 for the 1 on the next line to survive: with both set to 1, a load returns
  // ExcludeSingularItems as 0.
  o.ExcludeGrpTotalsOut = 0;
  o.ExcludeSingularItems = 1;
  o.History = 1;
  o.WithinSample = 0;
  o.ShowWithinSample = 0;
  o.Orientation = 0;
  o.NForecasts = 55;
  o.RecordDelimiter = 9;
  o.OutlierDesc = 1;
  o.Outliers.SigmaThreshold = 2.25;
  o.Outliers.MaxIterations = 7;
  o.OverrideReportFilter.OvrFiltOrigMax = 9;
  o.Pareto.ParetoAListCount = 25;
  o.Pareto.ParetoBListPercent = 42.5;
  o.BatchJob.RestoreHotList = 0;
  o.Exceptions.FittedMAPEMax = 33.5;
  o.Exceptions.WaterfallType = 1;
  o.ReportSettings.ColsLower = 8;
  o.NumericOutputSettings.PrecisionMean = 5;
  for (size_t pane = 1; pane <= 5; ++pane) { // the file keeps one set for all five panes
    o.GraphPanes[pane].ShowFitted = 1;
    o.GraphPanes[pane].GraphTitle = "Sales by year";
  }
  o.Hottest = MakeColour(10, 20, 30);
  o.OverrideByPercent = 12.0;
  o.VisualTheme = 30;
  o.CodePage = 1252;
  o.TextEncoding = 3;
  first.MaxMRU = 9;
  first.ActiveNavTab = 1;
  first.Paths.Groups = "LEVELS";
  ASSERT_TRUE(first.Save(ini_));

  EXPECT_EQ(Value("Vsn", "Upper"), "95.00");
  EXPECT_EQ(Value("Vsn", "BjSseStop"), "0.000500");
  EXPECT_EQ(Value("Vsn", "DecimalChar"), "Comma");
  // A semicolon is written as its character code, whereas the comma, the space and the like are
  // stored as words.
  EXPECT_EQ(Value("Vsn", "DelimiterChar"), "59");
  EXPECT_EQ(Value("Vsn", "Hottest").substr(0, 14), "RGB(10,20,30)/");
  EXPECT_EQ(Value("Output", "Orientation"), "Vertical");
  EXPECT_EQ(Value("Vsn", "Missing"), "Truncate");

  CAppSettings second;
  second.Load(ini_, *prompt_);
  EXPECT_TRUE(second.Options == first.Options);
  EXPECT_EQ(second.Options.Pareto.ParetoAListCount, 25);
  EXPECT_EQ(second.Options.DelimiterChar, ';');
  EXPECT_EQ(second.Options.GraphPanes[3].GraphTitle, "Sales by year"); // every pane from pane 1
  // MaxMRU, ActiveNavTab and Paths lie outside Options, so the equality check above says nothing
  // about them.
  EXPECT_EQ(second.MaxMRU, 9);
  EXPECT_EQ(second.ActiveNavTab, 1);
  EXPECT_EQ(second.Paths.Groups, "LEVELS");
  EXPECT_FALSE(second.UiStateDirty);
}

TEST_F(AppSettingsSaveTest, OnlyTheFirstGraphPaneSurvivesARestart) {
  CAppSettings first;
  first.Load(ini_, *prompt_);
  // This change lasts for the session only. After a restart pane 3 takes its values from the
  // stored pane 1, whose ShowGrid is still 1.
  first.Options.GraphPanes[3].ShowGrid = 0;
  ASSERT_TRUE(first.Save(ini_));
  CAppSettings second;
  second.Load(ini_, *prompt_);
  EXPECT_EQ(second.Options.GraphPanes[3].ShowGrid, 1);
  // Changing pane 1 is what reaches the file, and the next load copies it to all five panes.
  second.Options.GraphPanes[1].ShowGrid = 0;
  ASSERT_TRUE(second.Save(ini_));
  CAppSettings third;
  third.Load(ini_, *prompt_);
  for (size_t pane = 1; pane <= 5; ++pane) {
    EXPECT_EQ(third.Options.GraphPanes[pane].ShowGrid, 0) << pane;
  }
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

TEST_F(AppSettingsSaveTest, UserInterfaceSubsetCreatesAMissingFileInUtf16) {
  CAppSettings s;
  s.Load(ini_, *prompt_);
  s.MaxMRU = 7;
  // With no file and so no stored version, Load has set UiStateDirty; SaveUiState creates the file
  // itself and clears the flag without a full save.
  ASSERT_TRUE(s.SaveUiState(ini_));
  EXPECT_EQ(IniBytes().substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(Value("Vsn", "MaxMRU"), "7");
  EXPECT_EQ(Value("Vsn", "Horizon"), "<missing>"); // the subset only
  EXPECT_FALSE(s.UiStateDirty);
}

// The main window's size and state: written with the user-interface subset when the window
// marks them changed, read back at the next start; a first start has none.
TEST_F(SavedSettingsTest, TheMainWindowsSizeAndStateGoWithTheUserInterfaceSubset) {
  EXPECT_EQ(settings.Frame, FrameState{}) << "never stored";
  settings.Frame = {1500, 950, true};
  // Frame is not part of Options, so the change test cannot notice it. Without this flag Save
  // would find nothing to write.
  settings.UiStateDirty = true;
  ASSERT_TRUE(settings.Save(ini_));
  EXPECT_EQ(Value("Vsn", "FrameWidth"), "1500");
  EXPECT_EQ(Value("Vsn", "FrameHeight"), "950");
  EXPECT_EQ(Value("Vsn", "FrameMaximized"), "1");
  EXPECT_FALSE(Rewritten()) << "only the subset is written";
  CAppSettings next;
  next.Load(ini_, *prompt_);
  EXPECT_EQ(next.Frame, (FrameState{1500, 950, true}));
  platform::WritePrivateProfileString("Vsn", "FrameWidth", "-40", ini_);
  // The object is reused and still holds a width of 1500, so the 0 shows that a negative width
  // replaces the old value and does not leave it standing.
  next.Load(ini_, *prompt_);
  EXPECT_EQ(next.Frame.width, 0) << "a broken size is no size";
}

} // namespace
} // namespace vantrel
