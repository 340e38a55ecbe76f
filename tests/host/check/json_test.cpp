// vsthost check --json, and the JSON writer it shares with the other
// commands, read back by python3's json module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "host/common/json_writer.h"
#include "fake_check_plugin.h"
#include "test_paths.h"
#include "run_check.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace checktest {
namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;
using testsupport::runProcess;

// Reads the document on standard input strictly (no NaN, no trailing text)
// and prints the facts a test compares, one a line.
constexpr const char* kReportReader = R"py(
import json, sys
def refuse(name): raise ValueError("not JSON: " + name)
d = json.loads(sys.stdin.read(), parse_constant=refuse)
s = d["summary"]
print("plugin", d["plugin"])
print("summary", s["checks"], s["passed"], s["failed"], s["skipped"], s["defects"])
for c in d["checks"]:
    line = {"passed": "ok   ", "failed": "FAIL ", "skipped": "skip "}[c["outcome"]] + c["name"]
    if c["outcome"] != "passed":
        line += ": " + c["detail"]
    print(line)
for x in d["defects"]:
    print("defect: " + x["defect"] + " (" + "; ".join(x["checks"]) + ")")
)py";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        result.push_back(text.substr(start, end - start));
    }
    return result;
}

// The facts python3 read from the document.
std::vector<std::string> parsed(const std::string& document, const std::string& reader = kReportReader) {
    ProcessOptions options;
    options.input = document;
    const ProcessResult python = runProcess({"python3", "-c", reader}, options);
    EXPECT_EQ(python.exitCode, 0) << testsupport::describe(python);
    return lines(python.out);
}

// What the line report says, in the reader's terms: the failed and skipped
// checks' lines whole, the passed ones by name.
std::vector<std::string> expectedFacts(const CheckRun& text, const std::string& plugin, const std::string& counts) {
    std::vector<std::string> facts{"plugin " + plugin, "summary " + counts};
    for (const std::string& line : text.resultLines()) {
        const std::size_t remark = line.find(" (");
        facts.push_back(line.rfind("ok   ", 0) == 0 && remark != std::string::npos ? line.substr(0, remark) : line);
    }
    for (const std::string& defect : text.defectLines()) facts.push_back(defect);
    return facts;
}

struct JsonCase {
    const char* name;
    std::string plugin;
    int exitCode;
    const char* counts;  // checks passed failed skipped defects
};

class CheckJson : public ::testing::TestWithParam<JsonCase> {};

// One document, parsed strictly, saying what the line report says.
TEST_P(CheckJson, SaysWhatTheLinesSay) {
    const JsonCase& c = GetParam();
    const CheckRun json = runCheck({"--json", c.plugin});
    EXPECT_EQ(json.exitCode, c.exitCode) << json.out << json.err;
    const CheckRun text = runCheck({c.plugin});
    std::vector<std::string> facts = parsed(json.out);
    // "skip N remaining checks" is one line in the report, N checks in the document.
    EXPECT_EQ(facts, expectedFacts(text, c.plugin, c.counts)) << json.out;
}

const JsonCase kJsonCases[] = {
    {"Clean", fakePlugin("clean"), 0, "41 41 0 1 0"},
    {"TextOverrun", fakePlugin("text_overrun"), 1, "41 40 1 1 1"},
    {"Crash", fakePlugin("crash"), 1, "41 29 12 1 1"},
};

INSTANTIATE_TEST_SUITE_P(Plugins, CheckJson, ::testing::ValuesIn(kJsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A check that stops the run: the checks not run are in the document each.
TEST(CheckJsonStop, ListsTheChecksNotRun) {
    const CheckRun json = runCheck({"--json", testpaths::kNonPluginLibrary});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const std::vector<std::string> facts = parsed(json.out);
    ASSERT_GE(facts.size(), 4u) << json.out;
    EXPECT_EQ(facts[1], "summary 1 0 1 41 1");
    EXPECT_EQ(facts[2].rfind("FAIL load: entry point: ", 0), 0u) << facts[2];
    EXPECT_EQ(facts[3], "skip record: magic: \"load: entry point\" failed");
}

// Quotes, backslashes, control characters and bytes that are no UTF-8 in
// a plug-in's path still make a valid document.
TEST(CheckJsonStop, EscapesAnyPath) {
    testsupport::TempDir folder;
    const std::string plugin = folder.file("a \"quoted\" \\ name\t\xff.so");
    std::filesystem::copy_file(fakePlugin("clean"), plugin);
    const CheckRun json = runCheck({"--json", plugin});
    EXPECT_EQ(json.exitCode, 0) << json.out << json.err;
    const std::vector<std::string> facts = parsed(json.out);
    ASSERT_FALSE(facts.empty()) << json.out;
    EXPECT_EQ(facts[0], "plugin " + folder.file("a \"quoted\" \\ name\t\xEF\xBF\xBD.so"));
}

// The writer on its own: every kind of value, read back by python3 and
// printed as Python sees it.
TEST(JsonWriter, WritesWhatAParserReadsBack) {
    vsthost::JsonWriter json;
    json.beginObject();
    json.key("empty object").beginObject().endObject();
    json.key("empty array").beginArray().endArray();
    json.key("numbers").beginArray();
    // JSON keeps no sign of zero apart: -0 reads back as 0.
    json.value(0.1).value(-0.0).value(1e300).value(5e-324).value(-2.5f);
    json.value(std::numeric_limits<double>::quiet_NaN()).value(std::numeric_limits<double>::infinity());
    json.value(std::numeric_limits<int64_t>::min()).value(int64_t{0}).value(7);
    json.endArray();
    json.key("truths").beginArray().value(true).value(false).null().endArray();
    json.key("texts").beginArray();
    json.value("").value("\"\\/\b\f\n\r\t\x01\x1f\x7f").value("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5");
    // Latin-1, a lone continuation byte, an overlong slash, a surrogate, a cut sequence.
    json.value("\xE9t\xE9").value("\x80").value("\xC0\xAF").value("\xED\xA0\x80").value("\xE2\x82");
    json.endArray();
    json.endObject();
    ASSERT_EQ(json.text().back(), '\n');

    const std::vector<std::string> facts = parsed(json.text(), R"py(
import json, sys
def refuse(name): raise ValueError("not JSON: " + name)
d = json.loads(sys.stdin.read(), parse_constant=refuse)
for k, v in d.items(): print(k, ascii(v))
)py");
    const std::vector<std::string> expected{
        "empty object {}",
        "empty array []",
        "numbers [0.1, 0, 1e+300, 5e-324, -2.5, None, None, -9223372036854775808, 0, 7]",
        "truths [True, False, None]",
        "texts ['', '\"\\\\/\\x08\\x0c\\n\\r\\t\\x01\\x1f\\x7f', 'caf\\xe9 \\u20ac \\U0001f3b5', "
        "'\\ufffdt\\ufffd', '\\ufffd', '\\ufffd\\ufffd', '\\ufffd\\ufffd\\ufffd', '\\ufffd\\ufffd']",
    };
    EXPECT_EQ(facts, expected) << json.text();
}

}  // namespace
}  // namespace checktest
