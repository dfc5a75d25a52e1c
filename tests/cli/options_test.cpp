/*
 * Checks the command-line reader by feeding it rows of arguments and comparing what comes back.
 * Each row is written as one text, which argsOf splits into arguments before handing it to
 * ParseOptions or IsCommandLineMode. Error rows compare only the returned error message. Accepted
 * rows require an empty error and then flatten the parsed Options into one line with describe, so
 * a single string covers every field that row touches. The last three tests pin the exact usage,
 * version and usage-error texts the reader prints.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include "tests/support/case_name.h"
#include "util/text.h"

// The command line's options read in process: every usage error, the accepted forms and bounds,
// --help and --version, and which runs go to the window.
namespace tolvex {
namespace {

using Args = std::vector<std::string_view>;

// The arguments of a row, written as one text split at its spaces.
Args argsOf(std::string_view text) {
    // Splits at every single space, so two spaces in a row give an empty argument, while a tab
    // stays inside its argument. SizeWithATab relies on that to pass a tab through to the size
    // parser. An empty text gives no arguments at all, which is how the "NothingAtAll" and
    // "NoArguments" rows reach the reader. Example: "--check a.nc" finds the space at 7, pushes
    // "--check", keeps "a.nc", then finds no space and pushes "a.nc" whole.
    Args args;
    while (!text.empty()) {
        // With no space left, find gives npos and substr(0, npos) takes the rest of the text as
        // the last argument.
        const std::size_t space = text.find(' ');
        args.push_back(text.substr(0, space));
        // The npos case must be handled apart: npos + 1 wraps to 0, so substr(0) would keep the
        // whole text and the loop would never end.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return args;
}

// One error row: a test name, the arguments as space-separated text, and the exact error text
// ParseOptions must return.
struct UsageErrorCase {
    const char* name;
    const char* args;
    const char* message;
};

// Googletest finds this by argument-dependent lookup when it prints a parameter. Printing only the
// name keeps the raw escape and bell bytes of some rows out of the test output.
void PrintTo(const UsageErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row fixes both which check fires first and its exact wording. "ErrorBeforeHelp" shows an
// unknown option is reported when it comes before --help, while "HelpBeforeAnUnknownOption" among
// the accepted rows shows reading stops at --help. Size bounds are inclusive, so 16385 fails and
// 16384 passes. A tab or an escape byte in a reported value is expected in shell $'...' quoting,
// for example ESC as '$'\033''.
const UsageErrorCase kUsageErrorCases[] = {
    {"UnknownOption", "--frobnicate", "unrecognized option '--frobnicate'"},
    {"UnknownOptionWithAValue", "--frob=1 a.nc", "unrecognized option '--frob=1'"},
    {"OptionNameCut", "--che a.nc", "unrecognized option '--che'"},
    {"ShortOption", "--check -x a.nc", "invalid option -- 'x'"},
    {"ShortOptionsTogether", "-xyz a.nc", "invalid option -- 'x'"},
    {"CheckWithAValue", "--check=yes a.nc", "option '--check' doesn't allow an argument"},
    {"HelpWithAValue", "--help=all", "option '--help' doesn't allow an argument"},
    {"ErrorBeforeHelp", "--frobnicate --help", "unrecognized option '--frobnicate'"},
    {"NothingAtAll", "", "missing --check, --dump, --path, --explain, --diff or --render"},
    {"OnlyAFile", "a.nc", "missing --check, --dump, --path, --explain, --diff or --render"},
    {"ActionAfterDoubleDash", "-- --check a.nc",
     "missing --check, --dump, --path, --explain, --diff or --render"},
    {"SizeWithoutAction", "--size=10x10 a.nc",
     "missing --check, --dump, --path, --explain, --diff or --render"},
    {"CheckWithoutFile", "--check", "missing file operand"},
    {"DumpWithoutFile", "--dump --", "missing file operand"},
    {"RenderWithoutFile", "--render x.png", "missing file operand"},
    {"DumpTwoFiles", "--dump a.nc b.nc", "extra operand 'b.nc'"},
    {"RenderTwoFiles", "--render x.png a.nc b.nc", "extra operand 'b.nc'"},
    {"CheckAndDump", "--check --dump a.nc",
     "only one of --check, --dump, --path, --explain, --diff and --render can be given"},
    {"DumpAndRender", "--dump --render x.png a.nc",
     "only one of --check, --dump, --path, --explain, --diff and --render can be given"},
    {"RenderWithoutValue", "--render", "option '--render' requires an argument"},
    {"SizeWithoutValue", "--render x.png a.nc --size", "option '--size' requires an argument"},
    {"ThroughWithoutValue", "--render x.png a.nc --through",
     "option '--through' requires an argument"},
    {"RenderEmptyName", "--render= a.nc", "option '--render' needs an image file name"},
    // A value is always the next argument, even one that looks like an option.
    {"RenderTakesTheNextArgument", "--render --size 10x10 a.nc", "extra operand 'a.nc'"},
    {"SizeZeroWide", "--render x.png --size 0x10 a.nc",
     "invalid size '0x10' (WxH, each 1 to 16384)"},
    {"SizeZeroHigh", "--render x.png --size 10x0 a.nc",
     "invalid size '10x0' (WxH, each 1 to 16384)"},
    {"SizeWithoutX", "--render x.png --size=640 a.nc", "invalid size '640' (WxH, each 1 to 16384)"},
    {"SizeWithoutHeight", "--render x.png --size=640x a.nc",
     "invalid size '640x' (WxH, each 1 to 16384)"},
    {"SizeWithoutWidth", "--render x.png --size=x480 a.nc",
     "invalid size 'x480' (WxH, each 1 to 16384)"},
    {"SizeOfThreeParts", "--render x.png --size=10x10x10 a.nc",
     "invalid size '10x10x10' (WxH, each 1 to 16384)"},
    {"SizeWithASign", "--render x.png --size=+10x10 a.nc",
     "invalid size '+10x10' (WxH, each 1 to 16384)"},
    {"SizeNegative", "--render x.png --size=-10x10 a.nc",
     "invalid size '-10x10' (WxH, each 1 to 16384)"},
    {"SizeWithATab", "--render x.png --size=10\tx10 a.nc",
     "invalid size '10'$'\\t''x10' (WxH, each 1 to 16384)"},
    {"SizeWithDecimals", "--render x.png --size=10.5x10 a.nc",
     "invalid size '10.5x10' (WxH, each 1 to 16384)"},
    {"SizeFarTooWide", "--render x.png --size=99999x10 a.nc",
     "invalid size '99999x10' (WxH, each 1 to 16384)"},
    {"SizeOneWiderThanTheBound", "--render x.png --size 16385x1 a.nc",
     "invalid size '16385x1' (WxH, each 1 to 16384)"},
    {"SizeOneHigherThanTheBound", "--render x.png --size 1x16385 a.nc",
     "invalid size '1x16385' (WxH, each 1 to 16384)"},
    {"SizeBeyondAnInt", "--render x.png --size 99999999999x1 a.nc",
     "invalid size '99999999999x1' (WxH, each 1 to 16384)"},
    {"ThroughNegative", "--render x.png --through -3 a.nc", "invalid line number '-3'"},
    {"ThroughZero", "--render x.png --through=0 a.nc", "invalid line number '0'"},
    {"ThroughEmpty", "--render x.png --through= a.nc", "invalid line number ''"},
    {"ThroughNotANumber", "--render x.png --through=ten a.nc", "invalid line number 'ten'"},
    {"ThroughWithDecimals", "--render x.png --through=3.5 a.nc", "invalid line number '3.5'"},
    {"ThroughOneOverTheBound", "--render x.png --through=1000000001 a.nc",
     "invalid line number '1000000001'"},
    {"SizeWithCheck", "--check --size=10x10 a.nc", "option '--size' needs --render"},
    {"ThroughWithDump", "--dump --through=3 a.nc", "option '--through' needs --render"},
    {"ViewWithCheck", "--check --view=iso a.nc", "option '--view' needs --render"},
    {"ViewUnknown", "--render x.png --view=bottom a.nc",
     "invalid view 'bottom' (top, front, right, iso or rot:AZ,EL)"},
    {"ViewEmpty", "--render x.png --view= a.nc",
     "invalid view '' (top, front, right, iso or rot:AZ,EL)"},
    {"ViewTurnedOneAngle", "--render x.png --view=rot:30 a.nc",
     "invalid view 'rot:30' (top, front, right, iso or rot:AZ,EL)"},
    {"ViewTurnedBeyondStraightDown", "--render x.png --view rot:10,95 a.nc",
     "invalid view 'rot:10,95' (top, front, right, iso or rot:AZ,EL)"},
    {"ViewWithoutValue", "--render x.png a.nc --view", "option '--view' requires an argument"},
    {"ImageNotPng", "--render x.jpg a.nc", "image file name 'x.jpg' does not end in .png"},
    {"ImageNamedOnlyPng", "--render .png a.nc", "image file name '.png' has no name before .png"},
    {"ImageInAFolderNamedOnlyPng", "--render out/.PNG a.nc",
     "image file name 'out/.PNG' has no name before .png"},
    {"MaxMovesZero", "--check --max-moves=0 a.nc",
     "invalid number of moves '0' (1 to 1000000000000)"},
    {"MaxMovesNotANumber", "--path --max-moves many a.nc",
     "invalid number of moves 'many' (1 to 1000000000000)"},
    {"MaxMovesWithAnExponent", "--check --max-moves=1e6 a.nc",
     "invalid number of moves '1e6' (1 to 1000000000000)"},
    {"MaxMovesWithDump", "--dump --max-moves=5 a.nc",
     "option '--max-moves' needs --check, --path, --explain or --render"},
    {"MaxMovesWithDiff", "--diff --max-moves=5 a.nc b.nc",
     "option '--max-moves' needs --check, --path, --explain or --render"},
    {"ImageWithoutExtension", "--render x a.nc", "image file name 'x' does not end in .png"},
    {"PngOnlyInTheFolderName", "--render x.png/image a.nc",
     "image file name 'x.png/image' does not end in .png"},
    {"ImageAndProgramSwapped", "--render a.nc x.png",
     "image file name 'a.nc' does not end in .png"},
    // Names and arguments with control characters are quoted, so they cannot reach the terminal.
    {"ImageNameWithAnEscape", "--render x\x1b[2J.jpg a.nc",
     "image file name 'x'$'\\033''[2J.jpg' does not end in .png"},
    {"UnknownOptionWithAnEscape", "--check --\x1b]0;x\x07 a.nc",
     "unrecognized option '--'$'\\033'']0;x'$'\\a'"},
    {"StatsWithoutCheck", "--dump --stats a.nc", "option '--stats' needs --check"},
    {"FormatWithRender", "--render x.png --format=json a.nc",
     "option '--format' needs --check or --path"},
    {"JobsWithDump", "-j2 --dump a.nc", "option '-j' needs --check"},
    {"LongJobsWithDump", "--dump --jobs 2 a.nc", "option '--jobs' needs --check"},
    {"RapidRateWithDump", "--dump --rapid-rate=100 a.nc",
     "option '--rapid-rate' needs --check or --explain"},
    {"StatsWithPath", "--path --stats a.nc", "option '--stats' needs --check"},
    {"StatsBeforeFormatWithPath", "--path --stats --format=json a.nc",
     "option '--stats' needs --check"},
    {"FormatWithDump", "--dump --format=json a.nc", "option '--format' needs --check or --path"},
    {"PathTwoFiles", "--path a.nc b.nc", "extra operand 'b.nc'"},
    {"ExplainWithoutLine", "--explain a.nc", "missing line: give FILE:LINE or --line LINE FILE"},
    {"ExplainLineZero", "--explain a.nc:0", "invalid line number '0' (lines count from 1)"},
    {"ExplainLineOptionZero", "--explain --line 0 a.nc", "invalid line number '0' for --line"},
    {"ExplainLineOptionNotANumber", "--explain --line=x a.nc",
     "invalid line number 'x' for --line"},
    {"ExplainLineWithoutValue", "--explain a.nc --line", "option '--line' requires an argument"},
    {"ExplainTwoFiles", "--explain a.nc:1 b.nc", "extra operand 'b.nc'"},
    {"ExplainWithoutFile", "--explain --line 3", "missing file operand"},
    {"ExplainAndCheck", "--explain --check a.nc:1",
     "only one of --check, --dump, --path, --explain, --diff and --render can be given"},
    {"LineWithCheck", "--check --line 3 a.nc", "option '--line' needs --explain"},
    {"StatsWithExplain", "--explain --stats a.nc:1", "option '--stats' needs --check"},
    {"DiffWithoutFiles", "--diff", "missing file operand"},
    {"DiffWithOneFile", "--diff a.nc", "missing NEW file operand after 'a.nc'"},
    {"DiffWithThreeFiles", "--diff a.nc b.nc c.nc", "extra operand 'c.nc'"},
    {"DiffAndCheck", "--diff --check a.nc b.nc",
     "only one of --check, --dump, --path, --explain, --diff and --render can be given"},
    {"RapidRateWithDiff", "--diff --rapid-rate=10 a.nc b.nc",
     "option '--rapid-rate' needs --check or --explain"},
    {"FormatWithDiff", "--diff --format=json a.nc b.nc",
     "option '--format' needs --check or --path"},
    {"PathWithoutFile", "--path", "missing file operand"},
    {"PathAndCheck", "--path --check a.nc",
     "only one of --check, --dump, --path, --explain, --diff and --render can be given"},
    {"StatsWithAValue", "--check --stats=yes a.nc", "option '--stats' doesn't allow an argument"},
    {"FormatUnknown", "--check --format=xml a.nc", "invalid format 'xml' (text or json)"},
    {"FormatInCapitals", "--check --format=JSON a.nc", "invalid format 'JSON' (text or json)"},
    {"FormatWithoutValue", "--check a.nc --format", "option '--format' requires an argument"},
    {"JobsWithoutValue", "--check a.nc -j", "option requires an argument -- 'j'"},
    {"JobsZero", "--check -j0 a.nc", "invalid number of jobs '0' (1 to 256)"},
    {"JobsOverTheBound", "--check -j 257 a.nc", "invalid number of jobs '257' (1 to 256)"},
    {"JobsNotANumber", "--check --jobs=all a.nc", "invalid number of jobs 'all' (1 to 256)"},
    {"JobsWithEquals", "--check -j=2 a.nc", "invalid number of jobs '=2' (1 to 256)"},
    {"RapidRateZero", "--check --rapid-rate 0 a.nc",
     "invalid rapid rate '0' (a number above 0, at most 1000000000)"},
    {"RapidRateNegative", "--check --rapid-rate=-5 a.nc",
     "invalid rapid rate '-5' (a number above 0, at most 1000000000)"},
    {"RapidRateWithAnExponent", "--check --rapid-rate=5e3 a.nc",
     "invalid rapid rate '5e3' (a number above 0, at most 1000000000)"},
    {"RapidRateInfinite", "--check --rapid-rate=inf a.nc",
     "invalid rapid rate 'inf' (a number above 0, at most 1000000000)"},
    {"RapidRateOverTheBound", "--check --rapid-rate=1000000001 a.nc",
     "invalid rapid rate '1000000001' (a number above 0, at most 1000000000)"},
    {"RapidRateWithAUnit", "--check --rapid-rate=5000mm a.nc",
     "invalid rapid rate '5000mm' (a number above 0, at most 1000000000)"},
    {"StockTopNotANumber", "--check --stock-top=top a.nc",
     "invalid stock top 'top' (a number, such as 0 or -0.5)"},
    {"StockTopEmpty", "--check --stock-top= a.nc",
     "invalid stock top '' (a number, such as 0 or -0.5)"},
    {"StockTopWithAnExponent", "--check --stock-top=1e2 a.nc",
     "invalid stock top '1e2' (a number, such as 0 or -0.5)"},
    {"StockTopWithAUnit", "--check --stock-top=5mm a.nc",
     "invalid stock top '5mm' (a number, such as 0 or -0.5)"},
    {"StockTopTwoSigns", "--check --stock-top=+-5 a.nc",
     "invalid stock top '+-5' (a number, such as 0 or -0.5)"},
    {"StockTopInfinite", "--check --stock-top=inf a.nc",
     "invalid stock top 'inf' (a number, such as 0 or -0.5)"},
    {"StockTopOutOfRange", "--check --stock-top=-2000000000 a.nc",
     "invalid stock top '-2000000000' (a number, such as 0 or -0.5)"},
    {"StockTopWithoutValue", "--check a.nc --stock-top",
     "option '--stock-top' requires an argument"},
    {"StockOfFiveNumbers", "--check --stock=0,0,-20,100,80 a.nc",
     "invalid box '0,0,-20,100,80' for '--stock' (six numbers XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX)"},
    {"StockOfSevenNumbers", "--check --stock=0,0,-20,100,80,0,1 a.nc",
     "invalid box '0,0,-20,100,80,0,1' for '--stock' (six numbers "
     "XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX)"},
    {"StockWithAnEmptyNumber", "--check --stock=0,,-20,100,80,0 a.nc",
     "invalid box '0,,-20,100,80,0' for '--stock': '' is not a number"},
    {"StockWithAWord", "--check --stock=0,0,deep,100,80,0 a.nc",
     "invalid box '0,0,deep,100,80,0' for '--stock': 'deep' is not a number"},
    {"StockWithAStrayCharacter", "--check --stock=0,0,-20,100,80,_0 a.nc",
     "invalid box '0,0,-20,100,80,_0' for '--stock': '_0' is not a number"},
    {"StockUpsideDown", "--check --stock=0,0,0,100,80,-20 a.nc",
     "invalid box '0,0,0,100,80,-20' for '--stock': minimum Z 0.0000 is above maximum Z "
     "-20.0000"},
    {"LimitsMinimumAboveMaximum", "--check --limits=500,-300,-400,-500,300,0 a.nc",
     "invalid box '500,-300,-400,-500,300,0' for '--limits': minimum X 500.0000 is above "
     "maximum X -500.0000"},
    {"LimitsNotANumber", "--render x.png --limits=a,b,c,d,e,f a.nc",
     "invalid box 'a,b,c,d,e,f' for '--limits': 'a' is not a number"},
    {"IgnoreUnknownKind", "--check --ignore=rapid a.nc",
     "unknown finding kind 'rapid' for '--ignore' (see 'tolvex --help')"},
    {"IgnoreOneKnownOneNot", "--check --ignore=feed-without-rate,spindle a.nc",
     "unknown finding kind 'spindle' for '--ignore' (see 'tolvex --help')"},
    {"IgnoreEmpty", "--check --ignore= a.nc",
     "unknown finding kind '' for '--ignore' (see 'tolvex --help')"},
    {"IgnoreInCapitals", "--check --ignore=RAPID-INTO-STOCK a.nc",
     "unknown finding kind 'RAPID-INTO-STOCK' for '--ignore' (see 'tolvex --help')"},
    {"IgnoreWithDump", "--dump --ignore=feed-without-rate a.nc",
     "option '--ignore' needs --check or --render"},
    {"StockWithPath", "--path --stock=0,0,-20,100,80,0 a.nc",
     "option '--stock' needs --check or --render"},
    {"StockTopWithDump", "--dump --stock-top=0 a.nc",
     "option '--stock-top' needs --check or --render"},
    {"ToolsWithDump", "--dump --tools t.tbl a.nc",
     "option '--tools' needs --check, --path or --render"},
    {"ToolsWithoutValue", "--check a.nc --tools", "option '--tools' requires an argument"},
    {"ToolsEmpty", "--check --tools= a.nc", "option '--tools' needs a tool table file name"},
};

// The fixture adds nothing; it only fixes the parameter type to UsageErrorCase.
class OptionsErrorTest : public ::testing::TestWithParam<UsageErrorCase> {};

// Only the error field is compared; for these rows nothing is expected of the options returned
// beside it.
TEST_P(OptionsErrorTest, GivesTheMessage) {
    EXPECT_EQ(ParseOptions(argsOf(GetParam().args)).error, GetParam().message);
}

// The "Arguments" prefix, together with the CaseName generator, names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Arguments, OptionsErrorTest, ::testing::ValuesIn(kUsageErrorCases),
                         CaseName());

// Options as one line: the action, --render's image, the size, the line drawn through, --check's
// own options when they differ from the defaults, and the files, as in
// "render out.png 1024x768 through 0: a.nc".
std::string describe(const Options& options) {
    // Indexed by the action's integer value, so these names must stay in the same order as the
    // action enum, starting with the value for no action. An enum value with no name here would
    // index past the array.
    static constexpr const char* kActionNames[] = {"none", "check",  "dump", "path",   "explain",
                                                   "diff", "render", "help", "version"};
    std::string text = kActionNames[static_cast<int>(options.action)];
    // Only --render sets an image path, so for other actions no name appears between the action
    // and the size.
    if (!options.imagePath.empty()) {
        text += " " + options.imagePath;
    }
    // Size and through-line are always written, so every accepted row shows the defaults "1024x768
    // through 0" even where render is not the action.
    text += " " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " through " + std::to_string(options.throughLine);
    // From here on, each part appears only when it differs from its default, so a row lists just
    // the options it changed.
    if (options.stats) {
        text += " stats";
    }
    if (options.format == CheckFormat::Json) {
        text += " json";
    }
    // A jobs count of 0 stands for not given; the parser itself rejects 0 as a value, as
    // "JobsZero" shows.
    if (options.jobs != 0) {
        text += " jobs " + std::to_string(options.jobs);
    }
    // std::to_string prints a double with six decimals, so 2500.5 appears as "2500.500000" in the
    // rows.
    if (options.rapidRate != kDefaultRapidRate) {
        text += " rapid " + std::to_string(options.rapidRate);
    }
    // Box and stock-top numbers are written to one decimal place, so the rows expect +12 as "12.0"
    // and 80.5 as "80.5".
    const auto number = [](double value) { return realToText(value, 1); };
    // Lists the corners in the same order the --stock and --limits values are given:
    // XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX.
    const auto box = [&number](const Box3& b) {
        return number(b.min.x) + "," + number(b.min.y) + "," + number(b.min.z) + "," +
               number(b.max.x) + "," + number(b.max.y) + "," + number(b.max.z);
    };
    // stockTop, stock and limits are optional values, so each is written only when its option was
    // given.
    if (options.machine.stockTop) {
        text += " top " + number(*options.machine.stockTop);
    }
    if (options.machine.stock) {
        text += " stock " + box(*options.machine.stock);
    }
    if (options.machine.limits) {
        text += " limits " + box(*options.machine.limits);
    }
    // Kinds are joined with commas, and only the first gets the " ignore " prefix. The order is
    // whatever order the parser stored them in; "IgnoreAddsUpAndOnce" expects first-seen order
    // with no repeats.
    for (std::size_t i = 0; i < options.ignored.size(); ++i) {
        text += (i == 0 ? " ignore " : ",") + std::string(KindName(options.ignored[i]));
    }
    // A flag rather than an empty path marks --tools, since the parser rejects an empty table name
    // anyway.
    if (options.toolsGiven) {
        text += " tools " + options.toolsPath;
    }
    // ViewName writes the stored view, not the text given, so "rot:-30,45.5" appears as
    // "rot:330,45.5".
    if (options.viewGiven) {
        text += " view " + ViewName(options.view);
    }
    if (options.line != 0) {
        text += " line " + std::to_string(options.line);
    }
    // The colon always separates options from files, so a run with no files ends at the colon, as
    // in "help 1024x768 through 0:".
    text += ":";
    for (const std::string& file : options.files) {
        text += " " + file;
    }
    return text;
}

// One accepted row: a name, the arguments, and the expected describe() line.
struct AcceptedCase {
    const char* name;
    const char* args;
    const char* options;  // as describe() gives them
};

// As for error rows, only the name is printed when googletest shows this parameter.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

// Besides plain forms, these rows fix the override rules. A later --size, --view, --format or
// --stock replaces an earlier one. --ignore adds up without repeating a kind. --line takes
// priority over a ":LINE" suffix, which then stays part of the file name. "ExplainFileAndLine"
// shows that, without --line, the suffix is split off. "VersionAfterAFile" keeps the file read
// before --version and drops the one after it.
const AcceptedCase kAcceptedCases[] = {
    {"CheckOneFile", "--check a.nc", "check 1024x768 through 0: a.nc"},
    {"CheckManyFiles", "--check a.nc b.nc job", "check 1024x768 through 0: a.nc b.nc job"},
    {"FileBeforeTheOption", "a.nc --dump", "dump 1024x768 through 0: a.nc"},
    {"SameActionTwice", "--check --check a.nc", "check 1024x768 through 0: a.nc"},
    {"DashIsAFile", "--dump -", "dump 1024x768 through 0: -"},
    {"PathOneFile", "--path a.nc", "path 1024x768 through 0: a.nc"},
    {"PathAsJson", "--format=json --path a.nc", "path 1024x768 through 0 json: a.nc"},
    {"DoubleDashEndsTheOptions", "--check -- --dump -x", "check 1024x768 through 0: --dump -x"},
    {"RenderWithTheDefaults", "--render out.png a.nc", "render out.png 1024x768 through 0: a.nc"},
    {"RenderWithEquals", "--render=out.png a.nc", "render out.png 1024x768 through 0: a.nc"},
    {"RenderAnyCaseOfPng", "--render OUT.Png a.nc", "render OUT.Png 1024x768 through 0: a.nc"},
    {"SizeOneByOne", "--render o.png --size 1x1 a.nc", "render o.png 1x1 through 0: a.nc"},
    {"SizeAtTheWidthBound", "--render o.png --size 16384x1 a.nc",
     "render o.png 16384x1 through 0: a.nc"},
    {"SizeAtTheHeightBound", "--render o.png --size=1x16384 a.nc",
     "render o.png 1x16384 through 0: a.nc"},
    {"SizeWithACapitalX", "--render o.png --size=320X200 a.nc",
     "render o.png 320x200 through 0: a.nc"},
    {"LaterSizeWins", "--render o.png --size=10x10 --size=20x30 a.nc",
     "render o.png 20x30 through 0: a.nc"},
    {"ThroughTheFirstLine", "--render o.png --through=1 a.nc",
     "render o.png 1024x768 through 1: a.nc"},
    {"ThroughAtTheBound", "--render o.png --through 1000000000 a.nc",
     "render o.png 1024x768 through 1000000000: a.nc"},
    {"OptionsAfterTheFile", "--render o.png a.nc --size=10x20 --through 7",
     "render o.png 10x20 through 7: a.nc"},
    {"ViewTop", "--render o.png --view=top a.nc", "render o.png 1024x768 through 0 view top: a.nc"},
    {"ViewFront", "--render o.png --view front a.nc",
     "render o.png 1024x768 through 0 view front: a.nc"},
    {"ViewRight", "--render o.png --view=right a.nc",
     "render o.png 1024x768 through 0 view right: a.nc"},
    {"ViewIso", "--render o.png --view=iso a.nc", "render o.png 1024x768 through 0 view iso: a.nc"},
    {"ViewTurned", "--render o.png --view=rot:-30,45.5 a.nc",
     "render o.png 1024x768 through 0 view rot:330,45.5: a.nc"},
    {"LaterViewWins", "--render o.png --view=iso --view=front a.nc",
     "render o.png 1024x768 through 0 view front: a.nc"},
    {"CheckWithStatistics", "--check --stats a.nc", "check 1024x768 through 0 stats: a.nc"},
    {"CheckAsJson", "--check --format json a.nc", "check 1024x768 through 0 json: a.nc"},
    {"CheckAsText", "--check --format=json --format=text a.nc", "check 1024x768 through 0: a.nc"},
    {"JobsTogether", "--check -j4 a.nc", "check 1024x768 through 0 jobs 4: a.nc"},
    {"JobsApart", "-j 4 --check a.nc", "check 1024x768 through 0 jobs 4: a.nc"},
    {"JobsLong", "--check --jobs=3 a.nc", "check 1024x768 through 0 jobs 3: a.nc"},
    {"JobsAtTheBound", "--check -j256 a.nc", "check 1024x768 through 0 jobs 256: a.nc"},
    {"RapidRate", "--check --rapid-rate 2500.5 a.nc",
     "check 1024x768 through 0 rapid 2500.500000: a.nc"},
    {"RapidRateAtTheBound", "--check --rapid-rate=1000000000 a.nc",
     "check 1024x768 through 0 rapid 1000000000.000000: a.nc"},
    {"EverythingForCheck", "--check --stats --format=json -j2 --rapid-rate=800 a.nc b.nc",
     "check 1024x768 through 0 stats json jobs 2 rapid 800.000000: a.nc b.nc"},
    {"StockTop", "--check --stock-top=-0.5 a.nc", "check 1024x768 through 0 top -0.5: a.nc"},
    {"StockTopWithAPlus", "--check --stock-top +12 a.nc",
     "check 1024x768 through 0 top 12.0: a.nc"},
    {"StockBox", "--check --stock=0,0,-20,100,80.5,0 a.nc",
     "check 1024x768 through 0 stock 0.0,0.0,-20.0,100.0,80.5,0.0: a.nc"},
    // A box may be flat: a plate of no thickness, or a machine with an axis locked.
    {"FlatBoxes", "--check --stock=0,0,0,100,80,0 --limits=-1,-1,-1,1,1,-1 a.nc",
     "check 1024x768 through 0 stock 0.0,0.0,0.0,100.0,80.0,0.0 limits "
     "-1.0,-1.0,-1.0,1.0,1.0,-1.0: a.nc"},
    {"LaterStockWins", "--check --stock=0,0,-1,1,1,0 --stock=0,0,-2,2,2,0 a.nc",
     "check 1024x768 through 0 stock 0.0,0.0,-2.0,2.0,2.0,0.0: a.nc"},
    {"IgnoreKinds", "--check --ignore=feed-without-rate,arc-off-centre a.nc",
     "check 1024x768 through 0 ignore feed-without-rate,arc-off-centre: a.nc"},
    {"IgnoreAddsUpAndOnce",
     "--check --ignore=feed-without-rate --ignore=setup-comment,feed-without-rate a.nc",
     "check 1024x768 through 0 ignore feed-without-rate,setup-comment: a.nc"},
    {"FindingOptionsWithRender",
     "--render o.png --stock-top=1 --limits=-9,-9,-9,9,9,9 --ignore=below-stock-bottom a.nc",
     "render o.png 1024x768 through 0 top 1.0 limits -9.0,-9.0,-9.0,9.0,9.0,9.0 ignore "
     "below-stock-bottom: a.nc"},
    {"CheckWithTools", "--check --tools t.tbl a.nc", "check 1024x768 through 0 tools t.tbl: a.nc"},
    {"PathWithTools", "--path --tools=t.tbl a.nc", "path 1024x768 through 0 tools t.tbl: a.nc"},
    {"RenderWithTools", "--render o.png a.nc --tools t.tbl",
     "render o.png 1024x768 through 0 tools t.tbl: a.nc"},
    {"ExplainFileAndLine", "--explain a.nc:12", "explain 1024x768 through 0 line 12: a.nc"},
    {"ExplainLineOption", "--explain --line 7 a.nc", "explain 1024x768 through 0 line 7: a.nc"},
    {"ExplainLineOptionAfterTheFile", "--explain a.nc --line=7",
     "explain 1024x768 through 0 line 7: a.nc"},
    // --line wins over a line in the name, which is then part of the name.
    {"ExplainLineOptionAndFileLine", "--explain --line 7 a.nc:3",
     "explain 1024x768 through 0 line 7: a.nc:3"},
    {"ExplainColonWithoutLine", "--explain --line 2 a:b.nc",
     "explain 1024x768 through 0 line 2: a:b.nc"},
    {"ExplainAtARapidRate", "--explain --rapid-rate 2000 a.nc:1",
     "explain 1024x768 through 0 rapid 2000.000000 line 1: a.nc"},
    {"DiffTwoFiles", "--diff old.nc new.nc", "diff 1024x768 through 0: old.nc new.nc"},
    {"DiffFilesFirst", "old.nc new.nc --diff", "diff 1024x768 through 0: old.nc new.nc"},
    {"Help", "--help", "help 1024x768 through 0:"},
    {"Version", "--version", "version 1024x768 through 0:"},
    // As in other GNU tools, --help and --version win over the options before them and end
    // the reading, so nothing after them is looked at.
    {"HelpAfterAnAction", "--check --help", "help 1024x768 through 0:"},
    {"HelpBeforeAnUnknownOption", "--help --frobnicate", "help 1024x768 through 0:"},
    {"VersionAfterAFile", "a.nc --version b.nc", "version 1024x768 through 0: a.nc"},
};

// Like the error fixture, this only sets the parameter type.
class OptionsAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(OptionsAcceptedTest, ReadsTheOptions) {
    // Held once so both the error and the options can be checked from the same parse.
    const ParsedOptions parsed = ParseOptions(argsOf(GetParam().args));
    // An EXPECT rather than an ASSERT, so a failing row also shows the options that were read.
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(describe(parsed.options), GetParam().options);
}

INSTANTIATE_TEST_SUITE_P(Arguments, OptionsAcceptedTest, ::testing::ValuesIn(kAcceptedCases),
                         CaseName());

// One row of the mode test: the arguments and whether IsCommandLineMode should say yes.
struct ModeCase {
    const char* name;
    const char* args;
    bool commandLine;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

// Per these rows, a long option such as --check or even an unknown --frobnicate selects
// command-line mode, wherever it stands. Single-dash words such as "-platform", a lone "-", a bare
// "--" and --line alone leave the decision to the window.
const ModeCase kModeCases[] = {
    {"NoArguments", "", false},
    {"AFile", "part.nc", false},
    {"QtOptions", "-platform offscreen part.nc", false},
    {"DashAndDoubleDash", "- --", false},
    {"LongOption", "--check part.nc", true},
    {"LongOptionAfterAFile", "part.nc --dump", true},
    {"UnknownLongOption", "--frobnicate", true},
    {"LineAloneIsTheWindows", "--line 3 part.nc", false},
    {"ExplainWithLine", "--explain --line 3 part.nc", true},
};

// Parameter type only; the fixture holds no state.
class CommandLineModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CommandLineModeTest, LongOptionsMeanTheCommandLine) {
    // IsCommandLineMode gets the same split arguments ParseOptions would, so the two can be
    // compared row for row.
    EXPECT_EQ(IsCommandLineMode(argsOf(GetParam().args)), GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineModeTest, ::testing::ValuesIn(kModeCases),
                         CaseName());

// Asserts the first line, the final newline, that each option starts an indented line, and that no
// line is wider than 80 characters.
TEST(UsageText, NamesEveryOptionInEightyColumns) {
    const std::string_view text = UsageText();
    EXPECT_TRUE(text.starts_with("Usage: tolvex [FILE[:LINE]]\n"));
    EXPECT_TRUE(text.ends_with("\n"));
    // Each entry must appear after a newline and two spaces and be followed by a space. For the
    // two box options the entry ends in "\n", so the form must sit alone on its line with its
    // description starting on the next one.
    for (const char* option : {"--line=LINE",
                               "--check",
                               "--stats",
                               "--format=FMT",
                               "--rapid-rate=R",
                               "-j, --jobs=N",
                               "--dump",
                               "--path",
                               "--explain",
                               "--diff",
                               "--render=OUT",
                               "--size=WxH",
                               "--through=LINE",
                               "--help",
                               "--version",
                               "--tools=TBL",
                               "--ignore=KINDS",
                               "--stock-top=Z",
                               "--stock=XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX\n",
                               "--limits=XMIN,YMIN,ZMIN,XMAX,YMAX,ZMAX\n"}) {
        // Streaming the option names the missing entry in the failure message.
        EXPECT_NE(text.find(std::string("\n  ") + option + " "), std::string_view::npos) << option;
    }
    // Measures each line as the gap between one newline and the next. Since the text must end in a
    // newline, no unmeasured tail is left after the last one.
    std::size_t start = 0;
    // For "ab\ncd\n", the first pass measures 0 to 2 and the second 3 to 5, each of length 2.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        // Compares without the newline, so 80 visible characters are allowed.
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    }
}

// The project version is joined to the literal at compile time, so the build must define
// TOLVEX_PROJECT_VERSION as a string literal.
TEST(VersionText, IsTheProjectVersion) {
    EXPECT_EQ(VersionText(), "tolvex (Tolvex) " TOLVEX_PROJECT_VERSION "\n");
}

// The error text gets the program-name prefix and a second line pointing to --help, each ending in
// a newline.
TEST(UsageErrorText, PointsToHelp) {
    EXPECT_EQ(UsageErrorText("missing file operand"),
              "tolvex: missing file operand\nTry 'tolvex --help' for more information.\n");
}

}  // namespace
}  // namespace tolvex
