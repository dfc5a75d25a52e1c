#include "cli/check_json.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

// Names and messages as JSON strings: whatever bytes a file name holds, the document stays
// valid JSON.
namespace tolvex {
namespace {

struct JsonStringCase {
    const char* name;
    std::string text;
    std::string json;
};

void PrintTo(const JsonStringCase& c, std::ostream* os) {
    *os << c.name;
}

const JsonStringCase kJsonStringCases[] = {
    {"Plain", "part.nc", "\"part.nc\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"LineEnds", "x.nc\nforged.nc\r\t", "\"x.nc\\nforged.nc\\r\\t\""},
    // DEL and the C1 controls too, which JSON would let through: nothing of them reaches a
    // terminal that shows the document.
    {"OtherControlCharacters", "\x01\x1b[31m\x7f", "\"\\u0001\\u001b[31m\\u007f\""},
    {"C1Controls",
     "a\xc2\x9b"
     "2J\xc2\xa0",
     "\"a\\u009b2J\xc2\xa0\""},
    {"Japanese", "加工.nc", "\"加工.nc\""},
    {"StrayBytes", "a\xff\xfe.nc", "\"a\\ufffd\\ufffd.nc\""},
    {"ShiftJis", "\x89\xc1.nc", "\"\\ufffd\\ufffd.nc\""},
    {"CutAtTheEnd", "a\xe5\x8a", "\"a\\ufffd\\ufffd\""},
    {"Overlong", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
};

class JsonStringTest : public ::testing::TestWithParam<JsonStringCase> {};

TEST_P(JsonStringTest, EscapesWhatJsonNeedsAndReplacesStrayBytes) {
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonStringTest, ::testing::ValuesIn(kJsonStringCases), CaseName());

}  // namespace
}  // namespace tolvex
