// Names a parameterised case by its `name` field, so the case reads the same
// in every build and in `ctest -N`:
//   INSTANTIATE_TEST_SUITE_P(Table, SomeTest, testing::ValuesIn(kCases), CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};
