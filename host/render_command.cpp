// vsthost render: runs a stereo file through a plug-in into a new file.
#include <array>
#include <optional>
#include <cstdio>
#include <vector>

#include "host/crash_guard.h"
#include "host/audio_file.h"
#include "host/command.h"
#include "host/host_callback.h"
#include "host/host_error.h"
#include "host/pending_file.h"
#include "host/plugin_loader.h"
#include "host/plugin_select.h"
#include "host/plugin_text.h"
#include "host/progress.h"
#include "host/render_request.h"
#include "host/scope_image.h"
#include "host/scope_points.h"

namespace vsthost {
namespace {

// Also the length of the pointer arrays handed to the plug-in, so requireStereoEffect has to pass
// before process runs.
constexpr int kStereo = 2;

// Switches processing on for its lifetime, so every way out switches it off.
class MainsOn {
public:
    explicit MainsOn(const Plugin& plugin) : plugin_(plugin) { plugin_.dispatch(effMainsChanged, 0, 1); }
    ~MainsOn() { plugin_.dispatch(effMainsChanged, 0, 0); }
    // A copy would switch processing off a second time when it is destroyed.
    MainsOn(const MainsOn&) = delete;
    MainsOn& operator=(const MainsOn&) = delete;

private:
    // Not owned: the plug-in has to outlive this object. In runRender it is declared earlier and
    // so is destroyed later.
    const Plugin& plugin_;
};

void requireStereoEffect(const Plugin& plugin, const std::string& path) {
    const AEffect& effect = plugin.effect();
    if (effect.numInputs != kStereo || effect.numOutputs != kStereo) {
        throw HostError(path + ": not a stereo effect (" + std::to_string(effect.numInputs) + " in, " +
                        std::to_string(effect.numOutputs) + " out)");
    }
    // The flag and the pointer are both checked, because process calls the pointer directly for
    // each block.
    if ((effect.flags & effFlagsCanReplacing) == 0 || effect.processReplacing == nullptr) {
        throw HostError(path + ": the plug-in cannot processReplacing");
    }
}

void applySetting(const Plugin& plugin, const ParameterSetting& setting) {
    const int32_t index = findParameter(plugin, setting.key);
    AEffect& effect = plugin.effect();
    if (effect.setParameter == nullptr) {
        throw HostError("the plug-in takes no parameter settings");
    }
    // Set first and read back afterwards, so the printed line shows how the plug-in itself
    // displays the new value.
    effect.setParameter(&effect, index, setting.value);
    const std::string label = parameterLabel(plugin, index);
    std::printf("set %d (%s) = %g -> display \"%s\"%s%s\n", index, parameterName(plugin, index).c_str(),
                static_cast<double>(setting.value), parameterDisplay(plugin, index).c_str(),
                label.empty() ? "" : " ", label.c_str());
}

// Streams the file through processReplacing one block at a time, each channel
// in its own buffer and the outputs apart from the inputs. `scope`, if any,
// sees every block on its way through.
void process(const Plugin& plugin, AudioReader& input, AudioWriter& output, int32_t blockSize, ScopePoints* scope) {
    // Room for one full block, two samples a frame. The buffers are allocated once and reused, as
    // no read asks for more than blockSize frames.
    std::vector<float> interleaved(static_cast<std::size_t>(blockSize) * kStereo);
    std::array<std::vector<float>, kStereo> in;
    std::array<std::vector<float>, kStereo> out;
    std::array<float*, kStereo> inputs{};
    std::array<float*, kStereo> outputs{};
    for (int c = 0; c < kStereo; ++c) {
        in[c].resize(blockSize);
        out[c].resize(blockSize);
        inputs[c] = in[c].data();
        outputs[c] = out[c].data();
    }
    AEffect& effect = plugin.effect();
    Progress progress(input.info().frames);
    sf_count_t done = 0;
    // A read of 0 frames ends the loop. The last block may be short: 1200 frames in blocks of 512
    // go through as 512, 512 and 176, and the plug-in is told the actual count each time.
    while (const sf_count_t frames = input.read(interleaved.data(), blockSize)) {
        for (sf_count_t i = 0; i < frames; ++i) {
            for (int c = 0; c < kStereo; ++c) {
                // Left and right alternate in the file's order: the right sample of frame 3 is at
                // 3 * 2 + 1 = 7.
                in[c][i] = interleaved[i * kStereo + c];
                // Cleared before each call, so a plug-in that leaves part of its output unwritten
                // gives silence there and not the previous block again.
                out[c][i] = 0.0f;
            }
        }
        effect.processReplacing(&effect, inputs.data(), outputs.data(), static_cast<int32_t>(frames));
        // Taken while both sets of buffers still hold the same frames; the next read overwrites
        // them.
        if (scope != nullptr) {
            scope->add(inputs.data(), outputs.data(), static_cast<std::size_t>(frames));
        }
        for (sf_count_t i = 0; i < frames; ++i) {
            for (int c = 0; c < kStereo; ++c) {
                interleaved[i * kStereo + c] = out[c][i];
            }
        }
        output.write(interleaved.data(), frames);
        done += frames;
        progress.update(done);
    }
    progress.finish();
}

// Checks the request and the input file before the plug-in is loaded, then opens the plug-in,
// tells it the rate and block size, switches it on, applies program and settings, and streams the
// file. Errors are thrown as exceptions, so the objects declared so far clean up in reverse order:
// processing goes off before the plug-in is destroyed.
int runRender(const ParsedArgs& args) {
    installCrashGuard();
    const RenderRequest request = parseRenderRequest(args);

    AudioReader input(request.inputPath);
    const SF_INFO& format = input.info();
    if (format.channels != kStereo) {
        throw HostError(request.inputPath + ": not a stereo file (" + std::to_string(format.channels) +
                        (format.channels == 1 ? " channel)" : " channels)"));
    }

    // Set before loading: plug-ins ask for these while they are being created.
    setHostSampleRate(format.samplerate);
    setHostBlockSize(request.blockSize);
    Plugin plugin(request.pluginPath);
    plugin.dispatch(effOpen);
    requireStereoEffect(plugin, request.pluginPath);
    // Rate and block size are given while processing is still off; MainsOn comes after them so the
    // plug-in starts with both known.
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(format.samplerate));
    plugin.dispatch(effSetBlockSize, 0, request.blockSize);
    MainsOn mains(plugin);

    // The program comes before the settings, since it brings parameter values of its own that
    // would overwrite them.
    if (request.program) {
        selectProgram(plugin, findProgram(plugin, *request.program));
    }
    for (const ParameterSetting& setting : request.settings) {
        applySetting(plugin, setting);
    }
    // Puts the "set" lines out before the long part, so they are not left in the buffer if the
    // process dies inside the plug-in.
    std::fflush(stdout);

    // Both files are made beside their final names first: neither appears
    // unless both could be written.
    std::optional<PendingFile> scopeFile;
    std::optional<ScopePoints> scope;
    if (request.scopePath) {
        scopeFile.emplace(*request.scopePath);
        // The file's length sets the spacing: 1,000,000 frames with the default limit of 50,000
        // points keep every 20th frame.
        scope.emplace(format.frames);
    }
    PendingFile pending(request.outputPath);
    AudioWriter output(pending.tempPath(), writableFormat(format), format.samplerate, kStereo);
    process(plugin, input, output, request.blockSize, scope ? &*scope : nullptr);
    // Closed before the commit, so the writer is done with the file when it takes its final name.
    output.close();
    if (scope) {
        // A failure while drawing skips both commits below.
        writeScope(drawScope(scope->input(), scope->output()), scopeFile->tempPath(), *request.scopePath);
    }
    pending.commit();
    if (scopeFile) {
        scopeFile->commit();
    }
    return 0;
}

}  // namespace

// The usage text is printed from this table. The block limits in the help repeat kMaxBlockSize and
// the default in RenderRequest, so a change there has to be made here too.
const Command renderCommand{
    "render",
    "PLUGIN IN OUT",
    3,
    "run the stereo file IN through PLUGIN and write the result to OUT",
    {
        {"program", "NAME|N", false, "select a program by name or index first"},
        {"set", "INDEX|NAME=VALUE", true, "set a parameter (0..1); repeatable, applied in order"},
        {"block", "N", false, "frames per processReplacing call, 1..65536 (default 512)"},
        {"scope", "FILE.png", false, "also draw goniometers of the input and the output into FILE.png"},
    },
    runRender,
};

}  // namespace vsthost
