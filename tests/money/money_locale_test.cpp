/*
 * Checks how a locale name, given directly or taken from the environment, is turned into the ICU
 * locale that money text uses. Names that cannot be resolved end at en_US. The environment tests
 * change process-wide variables, so their fixture saves these before each test and restores them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "money/money_text.h"

namespace money {
namespace {

TEST(MoneyLocale, ResolvesNamesToIcuLocales) {
  struct Case {
    const char* name;
    const char* id;
    const char* decimalSeparator;
  };
  // Codeset, modifier and keywords are dropped before the lookup. A known language with an unknown
  // country, "de_XX", falls back to en_US as a whole and not to de_DE.
  const Case cases[] = {
      {"en_US", "en_US", "."},
      {"de_DE", "de_DE", ","},
      {"de_DE.UTF-8@euro", "de_DE", ","},
      {"fr_FR.ISO-8859-1", "fr_FR", ","},
      {"en_US@calendar=buddhist", "en_US", "."},
      {"de-DE", "de_DE", ","},
      {"de", "de_DE", ","},  // a bare language gets its usual country, and so a currency
      {"C", "en_US", "."},
      {"POSIX", "en_US", "."},
      {"", "en_US", "."},
      {"C.UTF-8", "en_US", "."},
      {"xx_YY", "en_US", "."},
      {"de_XX", "en_US", "."},
      {"!!!", "en_US", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoneyLocale locale(c.name);
    EXPECT_EQ(locale.id(), c.id);
    EXPECT_EQ(locale.decimalSeparator(), c.decimalSeparator);
  }
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment : public testing::Test {
 protected:
  static constexpr const char* Variables[] = {"LC_ALL", "LC_MONETARY", "LANG"};

  // An unset variable leaves its slot without a value, which is different from an empty string.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(Variables[i]);
      if (value != nullptr) saved_[i] = value;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) set(Variables[i], saved_[i]);
  }

  // No value means the variable is removed. Setting it to an empty string instead would leave the
  // environment different from how the test found it.
  static void set(const char* variable, const std::optional<std::string>& value) {
    if (value) {
      setenv(variable, value->c_str(), 1);
    } else {
      unsetenv(variable);
    }
  }

 private:
  std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, TakesTheFirstNonEmptyVariable) {
  struct Case {
    std::optional<std::string> all, monetary, lang;
    const char* id;
  };
  // An empty variable is passed over like a missing one, but "C" and "POSIX" count as an answer
  // and end the search: with LC_ALL set to "C", the German values after it are not consulted and
  // the result is en_US.
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE"},
      {"", "fr_FR.UTF-8@euro", "de_DE.UTF-8", "fr_FR"},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", "de_DE"},
      {"", "", "", "en_US"},
      {std::nullopt, std::nullopt, std::nullopt, "en_US"},
      {"C", "de_DE", "de_DE", "en_US"},
      {std::nullopt, "POSIX", "de_DE", "en_US"},
      {std::nullopt, std::nullopt, "C.UTF-8", "en_US"},
      {std::nullopt, std::nullopt, "xx_YY.UTF-8", "en_US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    set("LC_ALL", c.all);
    set("LC_MONETARY", c.monetary);
    set("LANG", c.lang);
    EXPECT_EQ(MoneyLocale::fromEnvironment().id(), c.id);
  }
}

}  // namespace
}  // namespace money
