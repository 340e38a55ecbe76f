// Writes the bundle's data files, manifest.ttl, wideon.ttl and presets.ttl,
// into the directory given, from the engine's parameter table and factory
// programs (engine/parameter_model.h): each port's symbol, name, unit, range,
// Init default, comment and scale points, and each program's values, every
// value as its port quantity with nine significant digits, which read back to
// the same float bits and through the ports to the VST parameter's own value.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/parameter_model.h"
#include "engine/pin_names.h"
#include "engine/product_names.h"
#include "lv2/port_layout.h"

namespace {

// Both names go into manifest.ttl as relative references, which resolve against that file's own
// location, so the two libraries must lie beside it under exactly these names.
constexpr const char* kDspBinary = "wideon_dsp.so";
constexpr const char* kUiBinary = "wideon_ui.so";

// Each of the three files is parsed on its own and so starts with the whole block, whether or not
// it uses every prefix.
constexpr const char* kPrefixes =
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// Port quantities changed meaning at 2.0 (they were normalised 0..1 values
// under the development version 0.1): the first version with a stable
// promise, so hosts list it by default and prefer it to the old bundle.
constexpr int kMinorVersion = kLv2MinorVersion;
constexpr int kMicroVersion = kLv2MicroVersion;

// symbol and name pass through quoted(), but designation is written as it stands and must
// therefore be a valid prefixed name.
struct AudioPort {
    uint32_t index;
    bool input;
    const char* symbol;
    const char* name;
    const char* designation;
};

constexpr AudioPort kAudio[] = {
    {kInLeft, true, "in_left", kInputPinNames[0].name, "pg:left"},
    {kInRight, true, "in_right", kInputPinNames[1].name, "pg:right"},
    {kOutLeft, false, "out_left", kOutputPinNames[0].name, "pg:left"},
    {kOutRight, false, "out_right", kOutputPinNames[1].name, "pg:right"},
};
// Checks the number of rows only; that each index matches its direction and symbol rests on the
// table above.
static_assert(std::size(kAudio) == kNumAudioPorts);

// Nine significant digits give back the same float; always a decimal literal.
std::string number(float value) {
    // Room enough: the longest results, such as -1.17549435e-38, take 15 characters and the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    std::string s = text;
    // Turtle reads bare digits as an integer, so 90 becomes "90.0", while 0.5 and 1e+10 already
    // have a mark and stay as they are.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// A Turtle string literal.
std::string quoted(const char* text) {
    std::string s = "\"";
    for (const char* p = text; *p; ++p) {
        // Only the quote and the backslash are escaped. A line break would pass through raw, which
        // a string in single double quotes may not hold, so the table texts must each stay on one
        // line.
        if (*p == '"' || *p == '\\') s += '\\';
        s += *p;
    }
    return s + "\"";
}

// manifest() and presets() both take the URI from here, so the preset announced is the one
// described. It is built from the program's position: reordering the programs gives an existing
// URI other values.
std::string programUri(int32_t k) { return std::string(kPluginUri) + "#program" + std::to_string(k); }

std::string manifest() {
    std::ostringstream out;
    out << kPrefixes;
    out << "<" << kPluginUri << ">\n    a lv2:Plugin ;\n    lv2:minorVersion " << kMinorVersion
        << " ;\n    lv2:microVersion " << kMicroVersion << " ;\n    lv2:binary <" << kDspBinary
        << "> ;\n    rdfs:seeAlso <wideon.ttl> .\n\n";
    out << "<" << kUiUri << ">\n    a ui:X11UI ;\n    ui:binary <" << kUiBinary
        << "> ;\n    rdfs:seeAlso <wideon.ttl> .\n";
    // Announcing each preset with its plug-in lets a host list them from the manifest and open
    // presets.ttl only when it needs the values.
    for (int32_t k = 0; k < kNumPrograms; ++k)
        out << "\n<" << programUri(k) << ">\n    a pset:Preset ;\n    lv2:appliesTo <" << kPluginUri
            << "> ;\n    rdfs:seeAlso <presets.ttl> .\n";
    return out.str();
}

std::string plugin() {
    // The group URIs share the plug-in's "#" namespace with "#ui" and "#program0" onwards, so a
    // new name here must differ from those.
    const std::string group = std::string(kPluginUri) + "#";
    std::ostringstream out;
    out << kPrefixes;
    out << "<" << group << "in>\n    a pg:InputGroup , pg:StereoGroup ;\n    lv2:symbol \"in\" ;\n"
        << "    lv2:name \"Input\" .\n\n";
    out << "<" << group << "out>\n    a pg:OutputGroup , pg:StereoGroup ;\n    lv2:symbol \"out\" ;\n"
        << "    lv2:name \"Output\" ;\n    pg:source <" << group << "in> .\n\n";
    out << "<" << kPluginUri << ">\n    a lv2:Plugin , lv2:SpatialPlugin , doap:Project ;\n"
        << "    doap:name " << quoted(kEffectName) << " ;\n"
        << "    doap:maintainer [ foaf:name " << quoted(kVendor) << " ] ;\n"
        << "    lv2:minorVersion " << kMinorVersion << " ;\n    lv2:microVersion " << kMicroVersion << " ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable ;\n"
        << "    pg:mainInput <" << group << "in> ;\n    pg:mainOutput <" << group << "out> ;\n"
        << "    ui:ui <" << kUiUri << "> ;\n    lv2:port";
    // The lv2:port list was left open above: the first parameter starts it and later ones add a
    // comma. The audio ports below always begin with a comma, so they count on at least one
    // parameter having been written.
    for (int32_t i = 0; i < kNumParams; ++i) {
        const ParameterRow& row = parameterRow(i);
        // The index is not the loop counter throughout: parameter 5 gets port 5, parameter 6 gets
        // port 10, past the audio ports. A row without lv2Unit gets no unit line.
        out << (i ? " , [\n" : " [\n") << "        a lv2:InputPort , lv2:ControlPort ;\n"
            << "        lv2:index " << controlPort(i) << " ;\n        lv2:symbol " << quoted(row.symbol) << " ;\n"
            << "        lv2:name " << quoted(row.name) << " ;\n        rdfs:comment " << quoted(row.comment) << " ;\n"
            << (row.lv2Unit ? "        units:unit " + std::string(row.lv2Unit) + " ;\n" : "") << "        lv2:default "
            << number(unitValue(i, parameterDefault(i))) << " ;\n"
            << "        lv2:minimum " << number(unitValue(i, row.minimum)) << " ;\n        lv2:maximum "
            << number(unitValue(i, row.maximum));
        // The first point also writes the predicate, so a row with no points leaves no dangling
        // lv2:scalePoint. The quantities are already in port units and, unlike the default and
        // range, skip unitValue().
        for (int32_t p = 0; p < row.numScalePoints; ++p)
            out << (p ? " , " : " ;\n        lv2:scalePoint ") << "[ rdfs:label " << quoted(row.scalePoints[p].label)
                << " ; rdf:value " << number(row.scalePoints[p].quantity) << " ]";
        out << "\n    ]";
    }
    for (const AudioPort& port : kAudio)
        out << " , [\n        a " << (port.input ? "lv2:InputPort" : "lv2:OutputPort") << " , lv2:AudioPort ;\n"
            << "        lv2:index " << port.index << " ;\n        lv2:symbol " << quoted(port.symbol) << " ;\n"
            << "        lv2:name " << quoted(port.name) << " ;\n"
            << "        pg:group <" << group << (port.input ? "in" : "out") << "> ;\n"
            << "        lv2:designation " << port.designation << "\n    ]";
    out << " .\n\n";
    // These lists must agree with the UI's code: instantiate() returns null without ui:parent but
    // does without the optional features, and extensionData() answers for the two interfaces
    // named.
    out << "<" << kUiUri << ">\n    a ui:X11UI ;\n"
        << "    lv2:requiredFeature ui:parent , ui:idleInterface ;\n"
        << "    lv2:optionalFeature ui:resize , ui:touch , opts:options , urid:map ;\n"
        << "    opts:supportedOption ui:scaleFactor ;\n"
        << "    lv2:extensionData ui:idleInterface , opts:interface .\n";
    return out.str();
}

std::string presets() {
    std::ostringstream out;
    out << kPrefixes;
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        const FactoryProgram& program = kFactoryPrograms[k];
        out << "<" << programUri(k) << ">\n    a pset:Preset ;\n    lv2:appliesTo <" << kPluginUri << "> ;\n"
            << "    rdfs:label " << quoted(program.name) << " ;\n    lv2:port";
        // Values are tied to ports by symbol, from the same row plugin() uses. Every parameter is
        // listed, so a preset leaves none at its former value.
        for (int32_t i = 0; i < kNumParams; ++i)
            out << (i ? " , " : " ") << "[\n        lv2:symbol " << quoted(parameterRow(i).symbol)
                << " ;\n        pset:value " << number(unitValue(i, program.values[i])) << "\n    ]";
        out << " .\n" << (k + 1 < kNumPrograms ? "\n" : "");
    }
    return out.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, and a failure there, as on a full disk, sets the
    // stream's state. The test must come after it; a failed open shows in the same state.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_bundle_ttl DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Stops at the first file that fails: later ones are not written, earlier ones stay on disk.
    // The directory must already exist, as opening a file stream creates none.
    const bool ok = writeFile(dir + "/manifest.ttl", manifest()) && writeFile(dir + "/wideon.ttl", plugin()) &&
                    writeFile(dir + "/presets.ttl", presets());
    if (!ok) std::fprintf(stderr, "write_bundle_ttl: cannot write into %s\n", dir.c_str());
    // Status 1 means a failed write, apart from the 2 for wrong arguments, so a build step can
    // tell them apart.
    return ok ? 0 : 1;
}
