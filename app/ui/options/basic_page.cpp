/*
 * Moves the page's values between the edits, a private copy in values_, and the document and
 * settings. Load writes values_ to the controls and Save reads them back, while Read does the
 * parsing that Save and both refusal checks share. The refusal checks work on a copy of values_,
 * so asking whether the input is acceptable changes nothing in the page. ApplyToDocument and
 * SetAsDefault each call Save first and therefore work from the latest readable input.
 */
#include "app/ui/options/basic_page.h"

#include <algorithm>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsLimitRange = 32780;
constexpr int kIdsLimitsInvalid = 32781;
constexpr int kIdsAmountAtLeast = 33180;
constexpr int kIdsInputFolderMissing = 2488;
constexpr int kIdsProjectFolderMissing = 2503;
constexpr int kIdsOutputFolderMissing = 2487;
constexpr int kIdsBrowseTip = 33883;
constexpr int kIdsInputFolderTitle = 33215;
constexpr int kIdsProjectFolderTitle = 33217;
constexpr int kIdsOutputFolderTitle = 33216;

constexpr char kSeparator = '/';
constexpr double kLowestLower = 0.1;
constexpr double kLimitMiddle = 50.0;
constexpr double kHighestUpper = 99.9;

// A limit with one decimal in the user's decimal character.
std::string OneDecimalText(double value) {
  std::string text = FormatDdxDouble(value, LocaleDecimal());
  const std::size_t point = text.find(LocaleDecimal());
  if (point == std::string::npos) return text;
  text.resize(std::min(text.size(), point + LocaleDecimal().size() + 1));
  if (text.size() == point + LocaleDecimal().size()) text += '0';
  return text;
}

PageRefusal LimitRefusal(int editId, int labelId, double low, double high) {
  return {editId, platform::FormatStringText(kIdsLimitRange, {OneDecimalText(low), OneDecimalText(high),
                                                              OptionFieldName(kBasicPageId, labelId)})};
}

} // namespace

std::string WithTrailingSeparator(std::string folder) {
  // The empty test must come first, because back() on an empty string is undefined. Calling this
  // twice is harmless: "/data" becomes "/data/", and "/data/" stays as it is.
  if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
  return folder;
}

CTabBasic::CTabBasic(PropertyPageBase& base) : OptionsPage(base, kBasicPageId) {
  const _inivalex& options = base.Options();
  values_.inputFolder = options.DataDirectory;
  values_.projectFolder = base.Settings().Paths.ProjectDirectory;
  values_.outputFolder = options.OutputDirectory;
  values_.horizon = options.Horizon;
  values_.lower = options.Lower;
  values_.upper = options.Upper;
  values_.negativeForecasts = options.NegativeForecasts != 0;
  values_.leadTime = options.SafetyStockLeadTime;
}

std::optional<CTabBasic::Browse> CTabBasic::BrowseOf(int buttonId) {
  switch (buttonId) {
    case kIdBrowseInputFolder:
      return Browse{kIdInputFolder, kIdsInputFolderTitle};
    case kIdBrowseProjectFolder:
      return Browse{kIdProjectFolder, kIdsProjectFolderTitle};
    case kIdBrowseOutputFolder:
      return Browse{kIdOutputFolder, kIdsOutputFolderTitle};
    default:
      // Any other button id gives no value, which makes FolderChosen do nothing for it.
      return std::nullopt;
  }
}

void CTabBasic::FolderChosen(int buttonId, const std::string& folder) {
  if (const std::optional<Browse> browse = BrowseOf(buttonId))
    Controls().SetText(browse->editId, WithTrailingSeparator(folder));
}

std::vector<PageTooltip> CTabBasic::Tooltips() const {
  // The three folder edits reuse the titles of their choosers as tooltips, so a change to one of
  // those strings shows in both places.
  return {{kIdBrowseInputFolder, kIdsBrowseTip},
          {kIdBrowseProjectFolder, kIdsBrowseTip},
          {kIdBrowseOutputFolder, kIdsBrowseTip},
          {kIdInputFolder, kIdsInputFolderTitle},
          {kIdProjectFolder, kIdsProjectFolderTitle},
          {kIdOutputFolder, kIdsOutputFolderTitle},
          {kIdNegativeForecasts, 33868},
          {kIdLower, 33896},
          {kIdUpper, 33896},
          {kIdLeadTime, 34061},
          {kIdHorizon, 33944},
          {kIdHorizonLabel, 33944}};
}

void CTabBasic::Load() {
  Controls().SetSpinRange(kIdHorizonSpin, SpinRange{0, kHorizonMax});
  Controls().SetText(kIdInputFolder, values_.inputFolder);
  Controls().SetText(kIdProjectFolder, values_.projectFolder);
  Controls().SetText(kIdOutputFolder, values_.outputFolder);
  Controls().SetText(kIdHorizon, FormatDdxSpinInt(values_.horizon));
  Controls().SetText(kIdLower, FormatDdxDouble(values_.lower, LocaleDecimal()));
  Controls().SetText(kIdUpper, FormatDdxDouble(values_.upper, LocaleDecimal()));
  Controls().SetChecked(kIdNegativeForecasts, values_.negativeForecasts);
  Controls().SetText(kIdLeadTime, FormatDdxDouble(values_.leadTime, LocaleDecimal()));
}

void CTabBasic::Save() {
  // While the planner types, a field that cannot be read keeps the value it had.
  BasicValues read = values_;
  // An empty result from Read means that every field was read, and the whole copy is taken. After
  // a refusal the copy is dropped, because it may hold some new numbers and some old ones. The
  // folders and the check box, which cannot fail, are then taken on their own, and all four
  // numbers keep their earlier values: with a readable horizon of 12 and an unreadable upper
  // limit, the horizon is not taken either.
  if (!Read(read)) {
    values_ = read;
    return;
  }
  values_.inputFolder = Controls().Text(kIdInputFolder);
  values_.projectFolder = Controls().Text(kIdProjectFolder);
  values_.outputFolder = Controls().Text(kIdOutputFolder);
  values_.negativeForecasts = Checked(kIdNegativeForecasts);
}

std::optional<PageRefusal> CTabBasic::Read(BasicValues& into) const {
  // These four fields cannot be refused, so they are filled before the first number is parsed. On
  // a refusal the target is already partly written, which is why callers pass a copy of values_.
  into.inputFolder = Controls().Text(kIdInputFolder);
  into.projectFolder = Controls().Text(kIdProjectFolder);
  into.outputFolder = Controls().Text(kIdOutputFolder);
  into.negativeForecasts = Checked(kIdNegativeForecasts);
  const DdxOutcome horizon = ReadDdxSpinInt(Controls().Text(kIdHorizon), SpinRange{0, kHorizonMax},
                                            OptionFieldName(kBasicPageId, kIdHorizonLabel));
  if (!horizon.ok) return PageRefusal{kIdHorizon, horizon.message};
  into.horizon = horizon.integer;
  // Each row ties an edit to the label that names it in a message and to the member that receives
  // the number. Rows are read in order, and the first unreadable one ends the read.
  const struct {
    int editId;
    int labelId;
    double* value;
  } numbers[] = {{kIdLower, kIdLowerLabel, &into.lower},
                 {kIdUpper, kIdUpperLabel, &into.upper},
                 {kIdLeadTime, kIdLeadTimeLabel, &into.leadTime}};
  for (const auto& number : numbers) {
    // No bounds are given here, so a number that is merely out of range passes. RefusedNumbers
    // judges the range afterwards, and Save can store such a number while the planner is still
    // typing.
    const DdxOutcome read = ReadDdxDouble(Controls().Text(number.editId), kNoDdxBound, kNoDdxBound,
                                          LocaleDecimal(), OptionFieldName(kBasicPageId, number.labelId));
    if (!read.ok) return PageRefusal{number.editId, read.message};
    *number.value = read.value;
  }
  return std::nullopt;
}

std::optional<PageRefusal> CTabBasic::RefusedNumbers(const BasicValues& values) {
  // The accepted range is written out and negated, so a NaN, for which every comparison is false,
  // is refused too. The lower limit may be 0.1 but not 50, and the upper limit may be 99.9 but not
  // 50: 49.9 and 50.1 pass, while 50 is refused in either field.
  if (!(values.lower >= kLowestLower && values.lower < kLimitMiddle))
    return LimitRefusal(kIdLower, kIdLowerLabel, kLowestLower, kLimitMiddle);
  if (!(values.upper > kLimitMiddle && values.upper <= kHighestUpper))
    return LimitRefusal(kIdUpper, kIdUpperLabel, kLimitMiddle, kHighestUpper);
  if (values.leadTime <= 0)
    return PageRefusal{
        kIdLeadTime,
        platform::FormatStringText(kIdsAmountAtLeast,
                                   {OneDecimalText(1.0), OptionFieldName(kBasicPageId, kIdLeadTimeLabel)})};
  if (values.upper < values.lower)
    return PageRefusal{kIdLower, platform::GetResourceString(kIdsLimitsInvalid)};
  return std::nullopt;
}

std::optional<PageRefusal> CTabBasic::RefusedFolders(const BasicValues& values) const {
  // Once data is read, any folder text is accepted.
  if (Conditions().hasData) return std::nullopt;
  const struct {
    int editId;
    const std::string* folder;
    int messageId;
  } folders[] = {{kIdInputFolder, &values.inputFolder, kIdsInputFolderMissing},
                 {kIdProjectFolder, &values.projectFolder, kIdsProjectFolderMissing},
                 {kIdOutputFolder, &values.outputFolder, kIdsOutputFolderMissing}};
  for (const auto& folder : folders) {
    // The folder is tested in the form ApplyToDocument stores, with the separator at its end, and
    // the message shows that form as well.
    const std::string path = WithTrailingSeparator(*folder.folder);
    if (app::IsExistingFolder(path)) continue;
    // The project folder's message is shared with the settings' own check, which puts the
    // folder in place of its "%s".
    const std::string message =
        folder.messageId == kIdsProjectFolderMissing
            ? app::ReplaceFirst(platform::GetResourceString(folder.messageId), "%s", path)
            : platform::FormatStringText(folder.messageId, {path});
    // The first missing folder ends the check, so the planner sees one message at a time, in the
    // order input, project, output.
    return PageRefusal{folder.editId, message};
  }
  return std::nullopt;
}

std::optional<PageRefusal> CTabBasic::RefusedInput() const {
  BasicValues read = values_;
  // Read goes first because the later checks need parsed values; otherwise they would judge the
  // old numbers still in the copy.
  if (std::optional<PageRefusal> refused = Read(read)) return refused;
  if (std::optional<PageRefusal> refused = RefusedFolders(read)) return refused;
  return RefusedNumbers(read);
}

std::optional<PageRefusal> CTabBasic::RefusedOnLeave() const {
  // Missing folders do not hold the planner on this page; they are reported by RefusedInput.
  BasicValues read = values_;
  if (std::optional<PageRefusal> refused = Read(read)) return refused;
  return RefusedNumbers(read);
}

void CTabBasic::ApplyToDocument() {
  Save();
  CScriptDoc& document = Base().Document();
  const std::string input = WithTrailingSeparator(values_.inputFolder);
  document.Options().DataDirectory = input;
  // The document's location gets the same text as the DataDirectory option, so the two agree on
  // the input folder. Change them together.
  document.Location().UseDataFolder(input);
  Base().Settings().Paths.ProjectDirectory =
      WithTrailingSeparator(values_.projectFolder).substr(0, kMaxFolderChars);
  document.Options().OutputDirectory = WithTrailingSeparator(values_.outputFolder);
  document.Options().Horizon = values_.horizon;
  document.Options().Lower = values_.lower;
  document.Options().Upper = values_.upper;
  document.Options().NegativeForecasts = values_.negativeForecasts ? 1 : 0;
  document.Options().SafetyStockLeadTime = values_.leadTime;
}

bool CTabBasic::SetAsDefaultEnabled() const {
  const _inivalex& defaults = Base().Settings().Options;
  // The folders are compared as text, so "/data" differs from a stored "/data/" although both name
  // one folder. SetAsDefault puts the completed text back into values_ so that this comparison
  // finds them equal afterwards.
  return defaults.DataDirectory != values_.inputFolder || defaults.OutputDirectory != values_.outputFolder ||
         defaults.Horizon != values_.horizon || defaults.Lower != values_.lower ||
         defaults.Upper != values_.upper || (defaults.NegativeForecasts != 0) != values_.negativeForecasts ||
         defaults.SafetyStockLeadTime != values_.leadTime;
}

void CTabBasic::SetAsDefault() {
  Save();
  CAppSettings& settings = Base().Settings();
  settings.Paths.ProjectDirectory = WithTrailingSeparator(values_.projectFolder).substr(0, kMaxFolderChars);
  values_.projectFolder = settings.Paths.ProjectDirectory;
  values_.inputFolder = WithTrailingSeparator(values_.inputFolder);
  values_.outputFolder = WithTrailingSeparator(values_.outputFolder);
  settings.Options.DataDirectory = values_.inputFolder;
  settings.Options.OutputDirectory = values_.outputFolder;
  settings.Options.Horizon = values_.horizon;
  settings.Options.Lower = values_.lower;
  settings.Options.Upper = values_.upper;
  settings.Options.NegativeForecasts = values_.negativeForecasts ? 1 : 0;
  settings.Options.SafetyStockLeadTime = values_.leadTime;
  Base().SetReady(false);
  // Load shows the folders with their added separators. It also replaces a number that could not
  // be read with the value Save kept. The page is marked not ready while its own code rewrites the
  // controls, and UpdateSetAsDefault runs once it is ready again.
  Load();
  Base().SetReady(true);
  UpdateSetAsDefault();
}

void CTabBasic::UpdateControls() {
  const OptionsProjectConditions& c = Conditions();
  const bool inputFolder = c.canModify && !c.superProject;
  Controls().Enable(kIdBrowseInputFolder, inputFolder);
  Controls().Enable(kIdInputFolder, inputFolder);
  Controls().Enable(kIdProjectFolder, !c.superProject);
  // The horizon and the limits need a project that can be modified and is not in collaboration.
  // Negative forecasts depend on the first condition alone, so in a modifiable project under
  // collaboration that box stays enabled while the horizon is disabled.
  const bool forecastShape = c.canModify && !c.inCollaboration;
  for (const int id :
       {kIdHorizonLabel, kIdHorizon, kIdHorizonSpin, kIdLowerLabel, kIdLower, kIdUpperLabel, kIdUpper})
    Controls().Enable(id, forecastShape);
  Controls().Enable(kIdNegativeForecasts, c.canModify);
  Controls().Enable(kIdLeadTimeLabel, !c.inCollaboration);
  Controls().Enable(kIdLeadTime, !c.inCollaboration);
}

} // namespace vantrel::ui
