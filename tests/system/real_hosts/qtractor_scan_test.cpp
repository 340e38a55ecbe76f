// qtractor's out-of-process scanner, as qtractor itself starts it to learn
// what a plug-in file holds.
//
// Found by running it: it reads one request per line on standard input,
// "TYPE:FILE" with TYPE one of LADSPA, DSSI, VST (or VST2), CLAP, case
// ignored; an unknown type ends the session, as does the end of input. For
// each plug-in found it prints one line on standard output,
//   VST|name|audioIns:audioOuts|midiIns:midiOuts|paramIns:paramOuts|flags|FILE|index|0xUNIQUEID
// with flags a comma list (GUI for an editor; RT on every VST seen), or
// "qtractor_vst2_scan: FILE: plugin file error." when the file will not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "plugin_facts.h"
#include "scanner_run.h"

namespace realhosts {
namespace {

struct QtractorRecord {
    std::string type, name, audio, midi, controls, flags, file, index, uniqueId;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::optional<QtractorRecord> parseRecord(const std::string& line) {
    const std::vector<std::string> f = split(line, '|');
    if (f.size() != 9) {
        return std::nullopt;
    }
    return QtractorRecord{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
}

std::string pair(int in, int out) { return std::to_string(in) + ":" + std::to_string(out); }

bool hasFlag(const std::string& flags, const std::string& flag) {
    const std::vector<std::string> all = split(flags, ',');
    return std::find(all.begin(), all.end(), flag) != all.end();
}

// One scanner session: the requests qtractor would send it, in order.
struct QtractorSession {
    const char* name;
    std::vector<Plugin> plugins;
};

void PrintTo(const QtractorSession& session, std::ostream* out) { *out << session.name; }

class RealHostScanQtractor : public ::testing::TestWithParam<QtractorSession> {};

TEST_P(RealHostScanQtractor, ReportsEachRequestedPlugin) {
    if (!isExecutable(QTRACTOR_SCAN)) {
        GTEST_SKIP() << "qtractor's scanner " << QTRACTOR_SCAN << " is not installed (Debian package qtractor)";
    }
    std::string request;
    std::vector<PluginFacts> expected;
    for (Plugin plugin : GetParam().plugins) {
        const PluginFacts facts = factsOf(plugin);
        if (!isFile(facts.path)) {
            GTEST_SKIP() << facts.path << " is not there (Debian package dpf-plugins-vst)";
        }
        request += "VST:" + facts.path + "\n";
        expected.push_back(facts);
    }

    TempDir home;
    const ScanRun run = runScanner(QTRACTOR_SCAN, {}, request, home.path());
    ASSERT_FALSE(run.killed) << describe(run);
    ASSERT_EQ(run.signal, 0) << describe(run);
    ASSERT_EQ(run.exitCode, 0) << describe(run);
    const std::vector<std::string> lines = split(run.out, '\n');
    ASSERT_EQ(lines.size(), expected.size()) << "one line per request expected\n" << describe(run);

    for (size_t i = 0; i < expected.size(); ++i) {
        const PluginFacts& facts = expected[i];
        SCOPED_TRACE("request " + std::to_string(i) + ": " + lines[i]);
        const std::optional<QtractorRecord> record = parseRecord(lines[i]);
        ASSERT_TRUE(record.has_value()) << describe(run);
        EXPECT_EQ(record->type, "VST");
        EXPECT_EQ(record->name, facts.name);
        EXPECT_EQ(record->audio, pair(facts.inputs, facts.outputs));
        // Neither plug-in says it can take or send MIDI events.
        EXPECT_EQ(record->midi, pair(0, 0));
        EXPECT_EQ(record->controls, pair(int(facts.parameterNames.size()), 0));
        EXPECT_EQ(hasFlag(record->flags, "GUI"), facts.hasEditor) << record->flags;
        EXPECT_EQ(record->file, facts.path);
        EXPECT_EQ(record->index, "0");
        ASSERT_EQ(record->uniqueId.rfind("0x", 0), 0u) << record->uniqueId;
        EXPECT_EQ(std::stoul(record->uniqueId, nullptr, 16), facts.uniqueId) << record->uniqueId;
    }
}

// qtractor scans many files through one scanner process, so a second
// instance must come out the same as the first, also after another plug-in.
INSTANTIATE_TEST_SUITE_P(, RealHostScanQtractor,
                         ::testing::Values(QtractorSession{"Wideon", {Plugin::Wideon}},
                                           QtractorSession{"WideonTwice", {Plugin::Wideon, Plugin::Wideon}},
                                           QtractorSession{"PingPongPan", {Plugin::PingPongPan}},
                                           QtractorSession{"WideonAfterPingPongPan",
                                                           {Plugin::PingPongPan, Plugin::Wideon}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace realhosts
