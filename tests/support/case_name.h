#pragma once

#include <string>

#include <gtest/gtest.h>

namespace tolvex {

// Names each case of a parameterised test after its `name` field, so that a case can be run by
// name and followed from build to build. (A function object rather than a lambda: the
// instantiation macro's own parameter would hide a lambda's.)
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& testCase) const {
        return testCase.param.name;
    }
};

}  // namespace tolvex
