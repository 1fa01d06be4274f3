// The project-wide commands on a real document read into its SQLite project database: the
// password set, changed and cleared (the saved definition file holds its hash only), the
// date range edited, wrapped, clamped and reset, and the diagnostic commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/editing/diagnostic_commands.h"
#include "app/document/editing/project_date_range.h"
#include "app/document/editing/project_password_command.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/text/utf.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// The tests run the project-wide commands on a document read from SQLite, with the prompt answer
// and typed password set up beforehand, and then check settings, calendar, messages and return
// values. The password tests also write the definition file and turn it back into text, so they
// can search it for traces of the password. The date tests compare periods as single month counts
// and change one document step by step, so their order matters. A question with no queued answer
// counts as cancelled, which is how the refusal cases are made.
class ProjectPasswordCommandTest : public SqliteProjectTest {
 protected:
  // The definition file the project saves, as text.
  std::string SavedDefinition(CScriptDoc& doc) {
    const std::string path = (projects_ / "Plan.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(doc, path, true));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::u16string units;
    // The loop starts at 2 to skip the byte order mark and joins two bytes per unit, low byte
    // first: 0x3C 0x00 becomes 0x003C, "<". Testing i + 1 keeps an odd last byte from being read
    // past the end and makes an empty file give an empty text.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return platform::Utf16ToUtf8Lenient(units);
  }
};

TEST_F(ProjectPasswordCommandTest, APasswordIsSetChangedAndClearedAndOnlyItsHashIsSaved) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(OnUpdateSetPassword(*doc));
  // A password of 10,000 characters with non-ASCII text, then one with a NUL inside.
  const std::string longPassword = std::string(9998, 'x') + "\xC3\xA9";
  // The explicit length 7 keeps the part after the NUL; built from the bare literal, the string
  // would end at "Se".
  const std::string withNul = std::string("Se\0cret", 7);
  for (const std::string& typed : {longPassword, withNul}) {
    SCOPED_TRACE(typed.size());
    // Each pass asks its own question, so each needs its own queued answer.
    prompt_->QueueAnswer(platform::PromptAnswer::Ok);
    dialogs_->typedPassword = typed;
    ASSERT_TRUE(OnSetPassword(*doc));
    EXPECT_EQ(doc->Options().UseQuillmarsh, 1);
    EXPECT_TRUE(doc->ProjectSettings().passwordHash.Matches(typed));
    // "Se" is what would remain of the second password if it were cut at its NUL; a match here
    // would mean that the hash covers only that part.
    EXPECT_FALSE(doc->ProjectSettings().passwordHash.Matches("Se"));
    const std::string saved = SavedDefinition(*doc);
    EXPECT_NE(saved.find("<PasswordHash"), std::string::npos);
    // For the long password this looks for its first 40 letters; the seven-byte one is shorter
    // than 40, so substr returns it whole.
    EXPECT_EQ(saved.find(typed.substr(0, 40)), std::string::npos);
    // The tail is searched alone because a password written without its NUL, or split at it, would
    // escape the search for the whole text.
    EXPECT_EQ(saved.find("cret"), std::string::npos);
    for (const std::string& shown : MessageTexts(*doc)) EXPECT_EQ(shown.find("cret"), std::string::npos);
  }

  // Cancelling the question or the entry changes nothing.
  dialogs_->typedPassword = "other";
  // No answer is queued, so the question itself is cancelled although a password is ready to be
  // typed.
  EXPECT_FALSE(OnSetPassword(*doc));
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  // An entry without a value is a cancelled dialog, unlike the empty text further down, which is a
  // real entry and clears the password.
  dialogs_->typedPassword.reset();
  EXPECT_FALSE(OnSetPassword(*doc));
  // The last password set by the loop must still be the valid one, not "other".
  EXPECT_TRUE(doc->ProjectSettings().passwordHash.Matches(withNul));

  // An empty text removes it.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  dialogs_->typedPassword = "";
  ASSERT_TRUE(OnSetPassword(*doc));
  EXPECT_FALSE(doc->ProjectSettings().passwordHash.IsSet());
  EXPECT_EQ(doc->Options().UseQuillmarsh, 0);
  EXPECT_EQ(SavedDefinition(*doc).find("<PasswordHash"), std::string::npos);
}

TEST_F(ProjectPasswordCommandTest, AReadOnlyProjectAndABatchRunAreRefused) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  doc->Location().SetPathName((projects_ / "Plan.VTProj").string());
  ASSERT_TRUE(WriteProjectDefinition(*doc, doc->Location().PathName(), true));
  std::filesystem::permissions(doc->Location().PathName(), std::filesystem::perms::owner_read);
  EXPECT_FALSE(OnUpdateSetPassword(*doc));
  // The confirmation and the password are both ready, so the refusal can only come from the
  // read-only file.
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  dialogs_->typedPassword = "secret";
  EXPECT_FALSE(OnSetPassword(*doc));
  EXPECT_TRUE(HasMessage(*doc, "read-only"));
  EXPECT_FALSE(doc->ProjectSettings().passwordHash.IsSet());

  // Write access is given back first, so that the next refusal is due to the batch run alone.
  std::filesystem::permissions(doc->Location().PathName(), std::filesystem::perms::owner_all);
  RunAsBatch();
  EXPECT_FALSE(OnSetPassword(*doc));
  EXPECT_TRUE(RunStopped()) << "a batch run asked for it fails";
  EXPECT_FALSE(doc->ProjectSettings().passwordHash.IsSet());
}

// The flat and rising project holds 2020-01 .. 2021-12, twelve periods a year.
class ProjectDateRangeTest : public SqliteProjectTest {
 protected:
  // Year * 12 + period makes neighbouring months neighbouring numbers across a year's end: 2020-12
  // is 24252 and 2021-01 is 24253.
  static int Start(const CScriptDoc& doc) {
    return doc.Calendar().firstYear * 12 + doc.Calendar().firstPeriod;
  }
  static int End(const CScriptDoc& doc) { return doc.Calendar().lastYear * 12 + doc.Calendar().lastPeriod; }
};

TEST_F(ProjectDateRangeTest, BoxValuesAreWrappedAndHeldToTheData) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int first = 2020 * 12 + 1;
  const int last = 2021 * 12 + 12;
  struct Case {
    const char* what;
    int startYear, startPeriod, endYear, endPeriod;
    int start, end;
  };
  // Expected values follow from the same count: 2021 period 0 is 24252, which is 2020-12, and 2020
  // period 13 is 24253, which is 2021-01. In that second case the end, 2021 period 13, is 24265
  // and is held to the last data month, 24264.
  const Case cases[] = {
      {"period 0 is December of the year before", 2021, 0, 2021, 6, 2020 * 12 + 12, 2021 * 12 + 6},
      {"period P + 1 is January of the next year", 2020, 13, 2021, 13, 2021 * 12 + 1, last},
      {"before and after the data", 1, 0, 10000, 10000, first, last},
      {"the end before the start becomes the start", 2021, 6, 2020, 3, 2021 * 12 + 6, 2021 * 12 + 6},
      {"spin values out of their boxes", 0, -5, 10001, 10001, first, last},
      {"a window of one period", 2020, 7, 2020, 7, 2020 * 12 + 7, 2020 * 12 + 7},
  };
  // The cases share one document, so each starts from the window the one before it left. The
  // limits must therefore come from the data: the first case ends in 2021-06, yet the second must
  // reach 2021-12 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OnChangeProjectDates(*doc, c.startYear, c.startPeriod, c.endYear, c.endPeriod));
    EXPECT_EQ(Start(*doc), c.start);
    EXPECT_EQ(End(*doc), c.end);
    // The sums above cannot show that a period was wrapped, since 2021 period 0 and 2020 period 12
    // give the same number; the stored period itself has to lie in 1 to 12.
    EXPECT_GE(doc->Calendar().firstPeriod, 1);
    EXPECT_LE(doc->Calendar().firstPeriod, 12);
  }
  EXPECT_EQ(doc->Calendar().Holdout, 0) << "a window of one period keeps it to fit";
}

TEST_F(ProjectDateRangeTest, TheHoldoutStaysInsideTheWindowAndResetFollowsTheData) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  EXPECT_FALSE(OnUpdateResetProjectDates(*doc)) << "the window is the data's";
  ASSERT_TRUE(OnChangeProjectDates(*doc, 2021, 1, 2021, 6));
  // Too large a holdout is cut, not refused: the window has six months, so 6 and then 101 both
  // succeed and end as 5.
  ASSERT_TRUE(OnChangeHoldout(*doc, 6));
  EXPECT_EQ(doc->Calendar().Holdout, 5) << "the holdout equal to the window leaves one period";
  ASSERT_TRUE(OnChangeHoldout(*doc, 101));
  EXPECT_EQ(doc->Calendar().Holdout, 5);
  // The date changes above may already have made the forecast stale, so the document is put back
  // to forecast with nothing pending; the state and pending mode checked below then come from the
  // holdout change.
  doc->SetProjectState(kStateForecastMade);
  doc->RunState().ClearPendingForecast();
  ASSERT_TRUE(OnChangeHoldout(*doc, 2));
  EXPECT_EQ(doc->Calendar().Holdout, 2);
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead) << "the forecast is out of date";
  const ProjectDateBoxes boxes = DescribeProjectDates(*doc);
  EXPECT_EQ(boxes.startYear, 2021);
  EXPECT_EQ(boxes.endPeriod, 6);
  EXPECT_FALSE(boxes.startLabel.empty());
  EXPECT_NE(boxes.startLabel, boxes.endLabel);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->RunState().PendingMode(), kForecastModeBulk) << "every item to forecast again";

  // In a child project neither the boxes nor the reset may change the window.
  doc->ProjectSettings().ProjCollabType = 1;
  EXPECT_FALSE(OnUpdateChangeProjectDates(*doc));
  EXPECT_FALSE(OnUpdateResetProjectDates(*doc));
  // The command has to refuse by itself too, not only through its update handler.
  EXPECT_FALSE(OnResetProjectDates(*doc));
  doc->ProjectSettings().ProjCollabType = 0;
  // The window is still 2021-01 to 2021-06, narrower than the data, so there is something to reset
  // once the project is no longer a child.
  ASSERT_TRUE(OnUpdateResetProjectDates(*doc));
  ASSERT_TRUE(OnResetProjectDates(*doc));
  EXPECT_EQ(Start(*doc), 2020 * 12 + 1);
  EXPECT_EQ(End(*doc), 2021 * 12 + 12);
  EXPECT_EQ(doc->Calendar().Holdout, 0);
  EXPECT_FALSE(OnUpdateResetProjectDates(*doc));
  // The same dates were accepted earlier in this test, so the lock is what makes the change fail.
  doc->HierarchyEditing().LockForecasts();
  EXPECT_FALSE(OnChangeProjectDates(*doc, 2021, 1, 2021, 6)) << "locked forecasts";
}

class DiagnosticCommandsTest : public SqliteProjectTest {};

TEST_F(DiagnosticCommandsTest, ClearingCalculatedRowsKeepsTheOtherRowTypes) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ExtType calculated;
  calculated.kind = kRowCalculated;
  calculated.name = "Margin";
  doc->ProjectSettings().Rows(kRowCalculated).rows = {calculated};
  ExtType external;
  external.kind = kRowExternal;
  external.name = "Promotions";
  doc->ProjectSettings().Rows(kRowExternal).rows = {external};
  // The item's stored values have to go together with the row definitions, or they would be left
  // behind for a row that no longer exists.
  doc->GetItem(0)->calculatedRows.Write()[0][2021 * 12] = 4.0;

  // Cancelling returns -1, which keeps it apart from 0, the result when there was no row to
  // delete.
  EXPECT_EQ(OnDeleteCalcRows(*doc), -1) << "cancelled";
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowCalculated).rows.size(), 1U);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(OnDeleteCalcRows(*doc), 1);
  EXPECT_TRUE(doc->ProjectSettings().Rows(kRowCalculated).rows.empty());
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowExternal).rows.size(), 1U);
  EXPECT_TRUE(doc->GetItem(0)->calculatedRows.Read().empty());
  EXPECT_NE(prompt_->Messages().back().text.find("Deleted 1 calculated rows"), std::string::npos);

  // Nothing to clear: the message with 0, no question.
  const std::size_t asked = prompt_->Messages().size();
  EXPECT_EQ(OnDeleteCalcRows(*doc), 0);
  // Questions are recorded among the messages too, so exactly one more means that the result was
  // shown without asking.
  EXPECT_EQ(prompt_->Messages().size(), asked + 1);
  EXPECT_NE(prompt_->Messages().back().text.find("Deleted 0 calculated rows"), std::string::npos);
}

TEST_F(DiagnosticCommandsTest, TheAuditRunsOverTheHierarchyAndSaysHowLongItTook) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  RunAsBatch();
  // Only a negative result fails here; the two messages below show that the audit and its timing
  // ran.
  EXPECT_GE(OnAuditLevelTotals(*doc), 0);
  // The hierarchy's audit ran (its own heading), then the command's timing line.
  EXPECT_TRUE(HasMessage(*doc, "Auditing level totals for ")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(HasMessage(*doc, "Audited level totals in ")) << ::testing::PrintToString(MessageTexts(*doc));
}

} // namespace
} // namespace vantrel::testing
