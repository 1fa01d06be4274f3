/*
 * Pins down how dialog fields turn numbers into text and typed text back into numbers, and how a
 * dialog is placed and its controls enabled. Reading has two stages: text that does not parse is
 * refused with a message naming the field and its range, while a number that parses but lies
 * outside the range is clamped and accepted. The placement checks work on plain rectangles, and
 * the control checks use a fake set of controls, so no window is opened.
 */
#include "app/ui/dialogs/data_exchange.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/ui/dialogs/dialog_base.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"

namespace vantrel::ui {
namespace {

TEST(DdxDoubleTest, ShowsTenDecimalsWithoutTrailingZerosButKeepsTheDecimalCharacter) {
  struct Case {
    double value;
    const char* decimal;
    const char* shown;
  };
  // Rounding to ten decimals turns 1e-11 into 0.0000000000, and dropping the zeros leaves "0.".
  // The decimal character stays even for whole numbers, so 3 shows as "3.".
  for (const Case& c : {Case{2.5, ".", "2.5"}, Case{3, ".", "3."}, Case{0, ".", "0."}, Case{0.1, ".", "0.1"},
                        Case{100, ".", "100."}, Case{-1.25, ",", "-1,25"}, Case{1e-11, ".", "0."}}) {
    EXPECT_EQ(FormatDdxDouble(c.value, c.decimal), c.shown) << c.value;
  }
}

TEST(DdxDoubleTest, StoresTheTypedNumberClampedIntoItsBounds) {
  struct Case {
    const char* text;
    double minimum, maximum;
    const char* decimal;
    double stored;
  };
  // kNoDdxBound switches off one side of the range: -5 passes unchanged without a minimum but
  // becomes 0 with a minimum of 0. The 40-digit number still fits a double, so it is clamped to
  // 100 rather than refused.
  for (const Case& c : {Case{"250", kNoDdxBound, 100, ".", 100}, Case{"-5", kNoDdxBound, 100, ".", -5},
                        Case{"-5", 0, kNoDdxBound, ".", 0}, Case{"-0", kNoDdxBound, kNoDdxBound, ".", 0},
                        Case{" 12.5 ", 0, 100, ".", 12.5}, Case{"12,5", 0, 100, ",", 12.5},
                        Case{"1234567890123456789012345678901234567890", 0, 100, ".", 100},
                        Case{"1e3", kNoDdxBound, kNoDdxBound, ".", 1000}}) {
    const DdxOutcome outcome = ReadDdxDouble(c.text, c.minimum, c.maximum, c.decimal, "Alpha");
    ASSERT_TRUE(outcome.ok) << c.text << ": " << outcome.message;
    EXPECT_DOUBLE_EQ(outcome.value, c.stored) << c.text;
    // EXPECT_DOUBLE_EQ takes -0 and 0 as equal, so the sign bit needs its own check.
    if (c.stored == 0) {
      EXPECT_FALSE(std::signbit(outcome.value)) << c.text << " is stored as 0, not -0";
    }
  }
}

TEST(DdxDoubleTest, RefusesTextThatIsNoNumberNamingTheFieldAndItsRange) {
  // 1e999 is refused because it overflows a double, unlike a large finite number, which is
  // clamped. Blanks around a number are accepted, but blanks alone are no number.
  for (const char* text : {"abc", "1e999", "", "   ", "12,5", "1.2.3", "nan", "inf", "0x10", "5-"}) {
    const DdxOutcome outcome = ReadDdxDouble(text, 0, 100, ".", "Alpha");
    EXPECT_FALSE(outcome.ok) << text;
    EXPECT_EQ(outcome.message, "Please enter a number from 0 to 100 in \"Alpha\".") << text;
  }
  // Under a decimal comma a point is no decimal character.
  EXPECT_FALSE(ReadDdxDouble("12.5", 0, 100, ",", "Alpha").ok);
  // The wording follows the bounds given: without a maximum the message says "at least 0" instead
  // of "from 0 to 100".
  EXPECT_EQ(ReadDdxDouble("x", 0, kNoDdxBound, ".", "Beta").message,
            "Please enter a number of at least 0 in \"Beta\".");
}

TEST(DdxSpinIntTest, ClampsIntoTheSpinRangeOrZeroToHundredWithoutASpin) {
  struct Case {
    const char* text;
    std::optional<SpinRange> spin;
    int stored;
  };
  // In the reversed range 60 to 40, the value 50 is both below the minimum and above the maximum;
  // the maximum wins and 40 is stored.
  for (const Case& c :
       {Case{"0", SpinRange{1, 12}, 1}, Case{"99", SpinRange{1, 12}, 12}, Case{"7", SpinRange{1, 12}, 7},
        Case{"-3", std::nullopt, 0}, Case{"250", std::nullopt, 100}, Case{"-0", std::nullopt, 0},
        Case{"50", SpinRange{60, 40}, 40}}) {
    const DdxOutcome outcome = ReadDdxSpinInt(c.text, c.spin, "Periods");
    ASSERT_TRUE(outcome.ok) << c.text;
    EXPECT_EQ(outcome.integer, c.stored) << c.text;
  }
  EXPECT_EQ(FormatDdxSpinInt(-42), "-42");
}

TEST(DdxSpinIntTest, RefusesTextThatIsNoWholeNumber) {
  // 2147483648 is one more than a 32-bit int can hold. It is refused, whereas 99, which parses, is
  // clamped to 12 in the test above.
  for (const char* text :
       {"abc", "", "12,5", "1.5", "1e3", "-", "1234567890123456789012345678901234567890", "2147483648"}) {
    const DdxOutcome outcome = ReadDdxSpinInt(text, SpinRange{1, 12}, "Periods");
    EXPECT_FALSE(outcome.ok) << text;
    EXPECT_EQ(outcome.message, "Please enter a whole number from 1 to 12 in \"Periods\".") << text;
  }
}

TEST(DialogPlacementTest, CentresOnTheMainWindowUnlessThatWouldLeaveTheScreen) {
  const app::Rect screen{0, 0, 1920, 1080};
  const app::Rect dialog{10, 10, 310, 210}; // 300 x 200
  // The dialog keeps its size and moves by the difference of the centres, (340, 290), which takes
  // its corner from (10, 10) to (350, 300).
  const MainWindowPlacement normal{{100, 100, 901, 701}, 1};
  // Centre of the main window (500, 400); the dialog's centre was (160, 110).
  EXPECT_EQ(CenterOnMainWindow(normal, dialog, 1, screen), (app::Rect{350, 300, 650, 500}));
  EXPECT_EQ(CenterOnMainWindow(std::nullopt, dialog, 1, screen), std::nullopt) << "nothing stored";
  EXPECT_EQ(CenterOnMainWindow(MainWindowPlacement{normal.normal, kShowMinimised}, dialog, 1, screen),
            std::nullopt);
  EXPECT_EQ(CenterOnMainWindow(MainWindowPlacement{normal.normal, kShowMaximised}, dialog, 2, screen),
            std::nullopt)
      << "maximised across two monitors";
  EXPECT_TRUE(CenterOnMainWindow(MainWindowPlacement{normal.normal, kShowMaximised}, dialog, 1, screen));
  // The main window near the right edge: the dialog's right edge would reach past the screen.
  EXPECT_EQ(CenterOnMainWindow(MainWindowPlacement{{1700, 0, 2000, 400}, 1}, dialog, 1, screen),
            std::nullopt);
}

TEST(DialogPlacementTest, TheRightAndBottomEdgesAreOffTheVirtualScreen) {
  // The screen starts at a negative x, so a negative left edge is valid down to -1920. Right and
  // bottom are exclusive even for the dialog's own edges: 1919 passes and 1920 does not.
  const app::Rect screen{-1920, 0, 1920, 1080};
  EXPECT_TRUE(IsRectOnVirtualScreen({-1920, 0, 1919, 1079}, screen));
  EXPECT_FALSE(IsRectOnVirtualScreen({0, 0, 1920, 100}, screen));
  EXPECT_FALSE(IsRectOnVirtualScreen({0, 0, 100, 1080}, screen));
  EXPECT_FALSE(IsRectOnVirtualScreen({-1921, 0, 100, 100}, screen));
}

TEST(DialogControlsTest, EnableIfEnabledLeavesADisabledControlDisabled) {
  FakeDialogControls controls;
  controls.Add(10).enabled = false;
  controls.Add(11).enabled = true;
  EXPECT_FALSE(EnableIfEnabled(controls, 10, true));
  EXPECT_FALSE(controls.At(10).enabled);
  // The result tells that the control was there and enabled before the call, not its new state: it
  // is true here although the control ends up disabled.
  EXPECT_TRUE(EnableIfEnabled(controls, 11, false));
  EXPECT_FALSE(controls.At(11).enabled);
  EXPECT_FALSE(EnableIfEnabled(controls, 99, true)) << "no such control";
}

} // namespace
} // namespace vantrel::ui
