// MusE's out-of-process scanner, as MusE starts it for each plug-in file.
//
// Found by running it: muse_plugin_scan -t TYPES -f FILE -o OUTFILE [-p]
// writes one <plugin> element of MusE's plug-in cache XML into OUTFILE, which
// must already exist. TYPES is a mask of MusE's plug-in kinds; 16 is Linux
// VST. -p adds a <port> element for every audio pin and parameter. A file it
// cannot use still yields exit code 0 and a record of type 32768 (unknown),
// so the record itself is what tells success.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "plugin_facts.h"
#include "scanner_run.h"

namespace realhosts {
namespace {

constexpr const char* kLinuxVstType = "16";
// Port kinds in MusE's records: audio or control, input or output.
constexpr const char* kAudioIn = "9";
constexpr const char* kAudioOut = "17";
constexpr const char* kControlIn = "10";

std::string unescape(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : kEntities) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

std::map<std::string, std::string> attributes(const std::string& tagText) {
    std::map<std::string, std::string> result;
    static const std::regex kAttribute(R"re(([A-Za-z]+)="([^"]*)")re");
    for (std::sregex_iterator it(tagText.begin(), tagText.end(), kAttribute), end; it != end; ++it) {
        result[(*it)[1]] = unescape((*it)[2]);
    }
    return result;
}

struct MuseRecord {
    int pluginElements = 0;
    std::map<std::string, std::string> plugin;  // attributes of <plugin>
    std::map<std::string, std::string> fields;  // <tag>text</tag> inside it
    std::vector<std::map<std::string, std::string>> ports;
};

MuseRecord parseRecord(const std::string& xml) {
    MuseRecord record;
    static const std::regex kPlugin(R"re(<plugin\s([^>]*)>)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), kPlugin), end; it != end; ++it) {
        ++record.pluginElements;
        record.plugin = attributes((*it)[1]);
    }
    static const std::regex kField(R"re(<([A-Za-z]+)>([^<]*)</\1>)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), kField), end; it != end; ++it) {
        record.fields[(*it)[1]] = unescape((*it)[2]);
    }
    static const std::regex kPort(R"re(<port\s([^>]*)>)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), kPort), end; it != end; ++it) {
        record.ports.push_back(attributes((*it)[1]));
    }
    return record;
}

std::string get(const std::map<std::string, std::string>& values, const std::string& name,
                const std::string& absent = "(absent)") {
    const auto it = values.find(name);
    return it == values.end() ? absent : it->second;
}

std::string field(const MuseRecord& record, const std::string& name, const std::string& absent = "(absent)") {
    return get(record.fields, name, absent);
}

struct Port {
    std::string type;
    std::string name;
    bool operator==(const Port&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Port& port) {
    return out << "{type " << port.type << ", \"" << port.name << "\"}";
}

// Audio pins carry no names; parameters follow them in index order.
std::vector<Port> expectedPorts(const PluginFacts& facts) {
    std::vector<Port> ports;
    ports.insert(ports.end(), facts.inputs, Port{kAudioIn, ""});
    ports.insert(ports.end(), facts.outputs, Port{kAudioOut, ""});
    for (const std::string& name : facts.parameterNames) {
        ports.push_back({kControlIn, name});
    }
    return ports;
}

struct MuseCase {
    const char* name;
    Plugin plugin;
};

void PrintTo(const MuseCase& c, std::ostream* out) { *out << c.name; }

class RealHostScanMuse : public ::testing::TestWithParam<MuseCase> {};

// The raw run and record, shown once at the end of a failed test.
struct ShownOnFailure {
    std::string text;
    ~ShownOnFailure() {
        if (::testing::Test::HasFailure()) {
            std::cout << text << std::endl;
        }
    }
};

TEST_P(RealHostScanMuse, WritesThePluginsRecord) {
    if (!isExecutable(MUSE_SCAN) || !isFile(MUSE_SCAN_MODULE)) {
        GTEST_SKIP() << "MusE's scanner " << MUSE_SCAN << " (with " << MUSE_SCAN_MODULE
                     << ") is not installed (Debian package muse)";
    }
    const PluginFacts facts = factsOf(GetParam().plugin);
    if (!isFile(facts.path)) {
        GTEST_SKIP() << facts.path << " is not there (Debian package dpf-plugins-vst)";
    }

    TempDir work;
    const std::string outPath = work.file("scan.xml");
    writeFile(outPath, "");
    const ScanRun run =
        runScanner(MUSE_SCAN, {"-t", kLinuxVstType, "-p", "-f", facts.path, "-o", outPath}, "", work.path());
    const std::string xml = readFile(outPath);
    const ShownOnFailure shown{describe(run) + "\n--- " + outPath + " ---\n" + xml};
    ASSERT_FALSE(run.killed);
    ASSERT_EQ(run.signal, 0);
    ASSERT_EQ(run.exitCode, 0);
    // Its complaints ("ERROR: Failed to instantiate ...") go to stderr only.
    EXPECT_EQ(run.err, "");

    const MuseRecord record = parseRecord(xml);
    ASSERT_EQ(record.pluginElements, 1);
    EXPECT_EQ(get(record.plugin, "file"), facts.path);
    EXPECT_EQ(get(record.plugin, "label"), facts.name);
    ASSERT_EQ(field(record, "type"), kLinuxVstType);
    EXPECT_EQ(field(record, "uniqueID"), std::to_string(facts.uniqueId));
    EXPECT_EQ(field(record, "name"), facts.name);
    EXPECT_EQ(field(record, "maker"), facts.maker);
    EXPECT_EQ(field(record, "description"), facts.product);
    EXPECT_EQ(field(record, "apiVersionMajor"), "2400");
    // Bit 0 of pluginFlags marks an editor; the element is left out without one.
    EXPECT_EQ(std::stoi(field(record, "pluginFlags", "0")) & 1, facts.hasEditor ? 1 : 0);
    EXPECT_EQ(field(record, "inports", "0"), std::to_string(facts.inputs));
    EXPECT_EQ(field(record, "outports", "0"), std::to_string(facts.outputs));
    EXPECT_EQ(field(record, "ctlInports", "0"), std::to_string(facts.parameterNames.size()));
    const std::vector<Port> wanted = expectedPorts(facts);
    EXPECT_EQ(field(record, "portCount"), std::to_string(wanted.size()));

    std::vector<Port> ports;
    for (size_t i = 0; i < record.ports.size(); ++i) {
        const auto& port = record.ports[i];
        EXPECT_EQ(get(port, "idx"), std::to_string(i));
        ports.push_back({get(port, "type"), get(port, "name")});
    }
    EXPECT_EQ(ports, wanted);
}

INSTANTIATE_TEST_SUITE_P(, RealHostScanMuse,
                         ::testing::Values(MuseCase{"Wideon", Plugin::Wideon},
                                           MuseCase{"PingPongPan", Plugin::PingPongPan}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace realhosts
