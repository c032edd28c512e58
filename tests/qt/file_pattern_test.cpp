/*
 * Checks that CaseFreePattern turns each letter of a wildcard pattern into a class of both its
 * cases, lower case first. Digits, dots and wildcards pass through, existing classes stay whole,
 * and a semicolon, with or without blanks around it, becomes one blank.
 */
#include "platform/qt/file_pattern.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

struct Case {
  const char* name;
  const char* pattern;
  const char* expected;
};

class CaseFree : public ::testing::TestWithParam<Case> {};

TEST_P(CaseFree, Rewrites) { EXPECT_EQ(CaseFreePattern(GetParam().pattern), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Patterns, CaseFree,
    ::testing::Values(Case{"Extension", "*.ICO", "*.[iI][cC][oO]"},
                      Case{"LowerCase", "*.wav", "*.[wW][aA][vV]"},
                      Case{"Several", "*.ICO;*.bmp", "*.[iI][cC][oO] *.[bB][mM][pP]"},
                      Case{"SeveralWithBlanks", "*.a ; *.b", "*.[aA] *.[bB]"},
                      Case{"ClassKept", "*.[ch]", "*.[ch]"},
                      Case{"DigitsAndMarks", "post??.*", "[pP][oO][sS][tT]??.*"},
                      Case{"All", "*", "*"},
                      Case{"Empty", "", ""}),
    CaseName());

}  // namespace
