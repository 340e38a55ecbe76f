// vsthost render: runs a sound file through a plug-in into a new file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "host/render/audio_file.h"
#include "host/render/channel_map.h"
#include "host/common/command.h"
#include "host/common/crash_guard.h"
#include "host/common/escaped_text.h"
#include "host/common/host_callback.h"
#include "host/common/host_error.h"
#include "host/render/output_file.h"
#include "host/render/output_format.h"
#include "host/common/plugin_loader.h"
#include "host/common/plugin_select.h"
#include "host/common/plugin_text.h"
#include "host/render/png_output.h"
#include "host/render/progress.h"
#include "host/render/render_request.h"
#include "host/render/scope_image.h"
#include "host/render/scope_points.h"
#include "host/common/seconds_option.h"
#include "host/render/shown_value.h"

namespace vsthost {
namespace {

// Switches processing on for its lifetime, so every way out switches it off.
class MainsOn {
public:
    explicit MainsOn(const Plugin& plugin) : plugin(plugin) { plugin.dispatch(effMainsChanged, 0, 1); }
    ~MainsOn() { plugin.dispatch(effMainsChanged, 0, 0); }
    MainsOn(const MainsOn&) = delete;
    MainsOn& operator=(const MainsOn&) = delete;

private:
    const Plugin& plugin;
};

void requireProcessing(const Plugin& plugin, const std::string& path) {
    const AEffect& effect = plugin.effect();
    if (effect.numOutputs <= 0) {
        throw HostError(path + ": the plug-in has no audio outputs");
    }
    if ((effect.flags & effFlagsCanReplacing) == 0 || effect.processReplacing == nullptr) {
        throw HostError(path + ": the plug-in cannot processReplacing");
    }
}

void applySetting(const Plugin& plugin, const ParameterSetting& setting, std::FILE* out) {
    const int32_t index = findParameter(plugin, setting.key);
    AEffect& effect = plugin.effect();
    if (effect.setParameter == nullptr) {
        throw HostError("the plug-in takes no parameter settings");
    }
    const std::string label = parameterLabel(plugin, index);
    float value = setting.value;
    if (!setting.unit.empty()) {
        if (!sameUnit(setting.unit, label)) {
            throw UsageError("bad unit in --set " + setting.text + " (" + trimmed(parameterName(plugin, index)) +
                             (trimmed(label).empty() ? " has no unit: give a number from 0 to 1)"
                                                     : "'s unit is \"" + trimmed(label) + "\")"));
        }
        value = findShownValue(plugin, index, setting.quantity, setting.text);
        std::fprintf(out, "found %s at %.9g\n", setting.text.c_str(), static_cast<double>(value));
    }
    effect.setParameter(&effect, index, value);
    std::fprintf(out, "set %d (%s) = %g -> display %s%s%s\n", index, escapedText(parameterName(plugin, index)).c_str(),
                 static_cast<double>(value), quotedText(parameterDisplay(plugin, index)).c_str(),
                 label.empty() ? "" : " ", escapedText(label).c_str());
}

// A plug-in's channels as separate buffers, the way processReplacing takes them.
class Buffers {
public:
    Buffers(int channels, int32_t frames) : storage(static_cast<std::size_t>(channels)) {
        for (std::vector<float>& channel : storage) {
            channel.assign(static_cast<std::size_t>(frames), 0.0f);
            pointers.push_back(channel.data());
        }
    }
    float** data() { return pointers.data(); }
    // The first two, or the only one twice: what a scope shows.
    const float* const* stereo() {
        pair[0] = pointers.front();
        pair[1] = pointers.size() > 1 ? pointers[1] : pointers.front();
        return pair;
    }
    int channels() const { return static_cast<int>(pointers.size()); }

private:
    std::vector<std::vector<float>> storage;
    std::vector<float*> pointers;
    const float* pair[2] = {};
};

struct Run {
    const Plugin& plugin;
    AudioReader& input;
    const ChannelMap& map;
    AudioWriter& output;
    int32_t blockSize;
    int64_t tailFrames;
    ScopePoints* scope;
};

// Files are read and written this many frames at a time (whole blocks, at
// least one): a block's few kilobytes a call cost more in system calls than
// the plug-in spends on the samples.
constexpr int32_t kChunkFrames = 16384;

// The block's frames from a plug-in's output buffers into the interleaved
// chunk, one channel at a time.
void interleave(const float* const* outputs, int channels, sf_count_t frames, float* interleaved) {
    for (int c = 0; c < channels; ++c) {
        const float* source = outputs[c];
        float* target = interleaved + c;
        for (sf_count_t i = 0; i < frames; ++i) {
            target[i * channels] = source[i];
        }
    }
}

// Streams the file, then the tail's silence, through processReplacing one
// block at a time, the outputs apart from the inputs. The blocks run over
// file and tail alike: the tail starts inside the block the input ends in.
// `scope`, if any, sees every block on its way through.
void process(const Run& run) {
    AEffect& effect = run.plugin.effect();
    const int fileChannels = run.input.info().channels;
    const sf_count_t block = run.blockSize;
    const sf_count_t chunk = block * std::max<sf_count_t>(1, kChunkFrames / block);
    std::vector<float> fileFrames(static_cast<std::size_t>(chunk) * static_cast<std::size_t>(fileChannels));
    Buffers in(effect.numInputs, run.blockSize);
    Buffers out(effect.numOutputs, run.blockSize);
    std::vector<float> outFrames(static_cast<std::size_t>(chunk) * static_cast<std::size_t>(out.channels()));
    Progress progress(run.input.streamed() ? 0 : run.input.info().frames + run.tailFrames);
    int64_t done = 0;
    int64_t tailLeft = run.tailFrames;
    bool inputEnded = false;
    for (;;) {
        sf_count_t fromFile = 0;
        if (!inputEnded) {
            fromFile = run.input.read(fileFrames.data(), chunk);
            inputEnded = fromFile < chunk;
        }
        const auto silent = inputEnded ? static_cast<sf_count_t>(std::min<int64_t>(tailLeft, chunk - fromFile)) : 0;
        tailLeft -= silent;
        const sf_count_t frames = fromFile + silent;
        if (frames == 0) {
            break;
        }
        for (sf_count_t at = 0; at < frames; at += block) {
            const sf_count_t n = std::min(block, frames - at);
            const sf_count_t heard = std::clamp<sf_count_t>(fromFile - at, 0, n);
            run.map.spread(fileFrames.data() + at * fileChannels, in.data(), static_cast<std::size_t>(heard));
            for (int c = 0; c < in.channels(); ++c) {
                std::fill(in.data()[c] + heard, in.data()[c] + n, 0.0f);
            }
            for (int c = 0; c < out.channels(); ++c) {
                std::fill(out.data()[c], out.data()[c] + n, 0.0f);
            }
            effect.processReplacing(&effect, in.data(), out.data(), static_cast<int32_t>(n));
            if (run.scope != nullptr) {
                run.scope->add(in.stereo(), out.stereo(), static_cast<std::size_t>(n));
            }
            interleave(out.data(), out.channels(), n, outFrames.data() + at * out.channels());
        }
        run.output.write(outFrames.data(), frames);
        done += frames;
        progress.update(done);
    }
    progress.finish();
}

// A file cut short renders only with --accept-truncated, and always says so.
// `found`: the frames the file holds, as far as known.
void reportTruncation(const AudioReader& input, int64_t found, const std::string& path, bool accepted) {
    if (input.streamed() || found >= input.promisedFrames()) {
        return;
    }
    const std::string message = path + " is cut short: its header promises " + std::to_string(input.promisedFrames()) +
                                " frames, it holds " + std::to_string(found);
    if (!accepted) {
        throw HostError(message + " (--accept-truncated renders what is there)");
    }
    std::fprintf(stderr, "vsthost: warning: %s\n", message.c_str());
}

void reportSpots(const SampleSpots& spots, const char* what, const std::string& path) {
    if (spots.samples == 0) {
        return;
    }
    std::fprintf(stderr, "vsthost: warning: %lld samples %s %s (the first at frame %lld, channel %d)\n",
                 static_cast<long long>(spots.samples), what, path.c_str(), static_cast<long long>(spots.firstFrame),
                 spots.firstChannel + 1);
}

void reportClipping(const ClipCount& clips, const std::string& path) {
    reportSpots(clips.clipped, "clipped in", path);
    reportSpots(clips.nan, "were NaN, written as 0 in", path);
}

constexpr double kLargeOutputBytes = 4e9;

// A render that will fill gigabytes says so before it starts: a slip of the
// --tail, or a long input, should not surprise a full disk. A pipe's input
// has no known length; its tail alone is counted then.
// A WAV past its 4 GiB, written as RF64 instead, is said on the same line.
void warnOfLargeOutput(const std::string& path, int64_t frames, bool lengthKnown, int channels,
                       const OutputPlan& plan) {
    const double bytes = static_cast<double>(frames) * channels * bytesPerSample(plan.format);
    if (bytes <= kLargeOutputBytes) {
        return;
    }
    std::fprintf(stderr, "vsthost: warning: %s will take %s %.1f GB%s\n",
                 path == "-" ? "standard output" : path.c_str(), lengthKnown ? "about" : "at least", bytes / 1e9,
                 plan.outgrewWav ? ", past the 4 GiB a WAV file holds, so it is written as RF64" : "");
    std::fflush(stderr);
}

int runRender(const ParsedArgs& args) {
    installCrashGuard();
    const RenderRequest request = parseRenderRequest(args);
    // With the sound on standard output, the words go to stderr.
    std::FILE* const messages = isStandardOutput(request.outputPath) ? stderr : stdout;

    AudioReader input(request.inputPath);
    const SF_INFO& format = input.info();
    // Said before the plug-in loads; with --accept-truncated said only once.
    reportTruncation(input, format.frames, request.inputPath, request.acceptTruncated);

    // Set before loading: plug-ins ask for these while they are being created.
    setHostSampleRate(format.samplerate);
    setHostBlockSize(request.blockSize);
    const std::string late = "the plug-in did not load within " + secondsText(request.timeoutSeconds) +
                             " s (--timeout sets how long to wait)";
    startDeadline(request.timeoutSeconds, late.c_str());
    Plugin plugin(request.pluginPath);
    plugin.dispatch(effOpen);
    stopDeadline();
    requireProcessing(plugin, request.pluginPath);
    const ChannelMap map(format.channels, plugin.effect().numInputs, request.inputPath, request.channels);
    const int outputChannels = plugin.effect().numOutputs;
    const int outputFormat = chooseOutputFormat(request.format, format.format, outputChannels, format.samplerate);
    const auto tailFrames = static_cast<int64_t>(std::llround(request.tailSeconds * format.samplerate));
    // Refused here, before any file is made, when the container cannot hold it.
    const OutputPlan plan = planOutput(
        outputFormat, outputChannels, format.samplerate,
        input.streamed() ? std::nullopt : std::optional<int64_t>(format.frames + tailFrames), request.outputPath);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(format.samplerate));
    plugin.dispatch(effSetBlockSize, 0, request.blockSize);
    MainsOn mains(plugin);

    if (request.program) {
        selectProgram(plugin, findProgram(plugin, *request.program));
    }
    for (const ParameterSetting& setting : request.settings) {
        applySetting(plugin, setting, messages);
    }
    std::fflush(messages);

    // Both files are made beside their final names first: neither appears
    // unless both could be written.
    std::optional<OutputFile> scopeFile;
    std::optional<ScopePoints> scope;
    if (request.scopePath) {
        scopeFile.emplace(*request.scopePath);
        // A pipe's frame count is made up: the points are spaced as they come.
        scope.emplace(input.streamed() ? 0 : format.frames);
    }
    warnOfLargeOutput(request.outputPath, (input.streamed() ? 0 : format.frames) + tailFrames, !input.streamed(),
                      outputChannels, plan);
    OutputFile pending(request.outputPath);
    AudioWriter output(pending, plan, format.samplerate, outputChannels);
    process({plugin, input, map, output, request.blockSize, tailFrames, scope ? &*scope : nullptr});
    if (input.framesRead() < format.frames) {
        reportTruncation(input, input.framesRead(), request.inputPath, request.acceptTruncated);
    }
    output.close();
    if (scope) {
        writePng(drawScope(scope->input(), scope->output()).get(), *scopeFile);
    }
    pending.commit();
    if (scopeFile) {
        scopeFile->commit();
    }
    reportClipping(output.clips(), request.outputPath);
    return 0;
}

}  // namespace

const Command renderCommand{
    "render",
    "PLUGIN IN OUT",
    3,
    "run the sound file IN (- for standard input) through PLUGIN and write the result to OUT (- for standard output)",
    {
        {"program", "NAME|N", false, "select a program by name or index first"},
        {"set", "INDEX|NAME=VALUE", true,
         "set a parameter: 0..1, or a value in its unit (\"Mid Gain=-6dB\", PanField=90deg); repeatable, applied in "
         "order"},
        {"block", "N", false, "frames per processReplacing call, 1..65536 (default 512)"},
        {"scope", "FILE.png", false, "also draw goniometers of the input and the output into FILE.png"},
        {"format", "TYPE", false, "the file type of OUT (wav, flac, aiff, ogg, au, ...), instead of its extension"},
        {"bits", "8|16|24|32|float|double", false, "the sample format of OUT (default: the input's, if it fits)"},
        {"channels", "mix|refuse", false, "several channels into a one-input plug-in: mix them down (default refuse)"},
        {"tail", "SECONDS", false,
         "run this much silence through after the input, for a reverb's tail (0 to 31536000, a year; default 0)"},
        {"timeout", "SECONDS", false, "how long loading the plug-in may take (default 30)"},
        {"accept-truncated", "", false, "render an input cut short (after a warning) instead of refusing it"},
    },
    runRender,
};

}  // namespace vsthost
