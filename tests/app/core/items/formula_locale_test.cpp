// The operator and function suites give identical results under other separators (";"
// between arguments, "," as decimal character) and whatever the C library's locale is.

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/formulas/formula_engine.h"
#include "tests/app/core/items/formula_test_support.h"

// glibc keeps the search path it builds from LOCPATH while loading a locale from there; that
// allocation belongs to the C library, not to the code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace vantrel {
namespace {

using formula_test::FormulaCase;

// A German locale (decimal comma) for the calling thread's C library; compiled into a
// temporary folder when the system has none installed. Null when it cannot be had. The
// folder is the process's own: test processes running side by side would otherwise
// compile into one folder at once and read each other's half-written files.
locale_t GermanLocale() {
  static locale_t locale = [] {
    locale_t found = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (found != nullptr) return found;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-test-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return locale_t{};
    setenv("LOCPATH", folder.c_str(), 1);
    locale_t made = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    // The loaded locale keeps its data mapped: the files can go now.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return made;
  }();
  return locale;
}

class FormulaLocaleTest : public ::testing::TestWithParam<formula_test::Separators> {
 protected:
  void SetUp() override {
    german_ = GermanLocale();
    if (german_ == nullptr) GTEST_SKIP() << "no German locale can be made on this machine";
    previous_ = uselocale(german_);
    formula_test::UseSeparators(GetParam());
  }
  void TearDown() override {
    if (previous_ != nullptr) uselocale(previous_);
    formula_test::UseSeparators(formula_test::kPointAndComma);
  }

  void RunSuite(std::span<const FormulaCase> cases) {
    CFormulaEngine engine;
    for (const FormulaCase& c : cases) {
      const std::string formula = formula_test::Localise(c.formula, GetParam());
      formula_test::ExpectResult(engine.EvaluateText(formula), FormulaCase{formula.c_str(), c.kind, c.value});
    }
  }

  locale_t german_ = nullptr;
  locale_t previous_ = nullptr;
};

TEST_P(FormulaLocaleTest, OperatorSuite) { RunSuite(formula_test::OperatorCases()); }
TEST_P(FormulaLocaleTest, FunctionSuite) { RunSuite(formula_test::FunctionCases()); }

TEST_P(FormulaLocaleTest, NumbersArePrintedWithTheFormulaDecimalCharacter) {
  CFormulaEngine engine;
  engine.EvaluateText(formula_test::Localise("=1.5*(1+1)", GetParam()));
  ASSERT_EQ(engine.Tokens().size(), 1u);
  EXPECT_EQ(engine.Tokens().front(), formula_test::Localise("3.00000000000000", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Separators, FormulaLocaleTest,
                         ::testing::Values(formula_test::kPointAndComma, formula_test::kCommaAndSemicolon),
                         [](const auto& testInfo) {
                           return testInfo.param.decimal == '.' ? "PointDecimal" : "CommaDecimal";
                         });

} // namespace
} // namespace vantrel
