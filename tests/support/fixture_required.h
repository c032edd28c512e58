// A test that needs Xvfb or a real server skips when it cannot start one,
// except where ZUPO_REQUIRE_FIXTURES is set (the ci and asan test presets):
// there a missing fixture fails, so CI never passes by skipping.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

inline bool FixturesRequired() { return std::getenv("ZUPO_REQUIRE_FIXTURES") != nullptr; }

#define SKIP_OR_FAIL_WITHOUT(ready, why)               \
  if (ready) {                                          \
  } else if (FixturesRequired())                        \
    FAIL() << "fixture missing: " << why;               \
  else                                                  \
    GTEST_SKIP() << why
