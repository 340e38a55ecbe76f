/*
 * Makes one processReplacing call and judges what it did to the buffers. The output frames are
 * first filled with a known bit pattern and the inputs with the signal; after the call the
 * surroundings of each buffer are examined, then the output frames themselves. Each call builds
 * its own buffers, so damage done in one does not show up in the next.
 */
#include "host/check/process_run.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "host/check/audio_buffers.h"
#include "host/check/context.h"
#include "host/check/module.h"

namespace vsthost {
namespace {

void fill(ProcessBuffers& buffers, const InputSignal& signal, int32_t frames) {
    for (int32_t c = 0; c < buffers.outputCount(); ++c) {
        for (int32_t i = 0; i < frames; ++i) {
            buffers.outputs()[c][i] = floatFromBits(kUnwrittenBits);
        }
    }
    // In place the inputs overwrite the marks of the outputs they share.
    for (int32_t c = 0; c < buffers.inputCount(); ++c) {
        for (int32_t i = 0; i < frames; ++i) {
            buffers.inputs()[c][i] = signal.sample(c, i);
        }
    }
}

// "input 0 and output 0" for a buffer shared in place.
std::string channelRole(const ProcessBuffers& buffers, std::size_t channel) {
    std::string role;
    auto add = [&role](const std::string& part) { role += (role.empty() ? "" : " and ") + part; };
    if (channel < static_cast<std::size_t>(buffers.inputCount())) {
        add("input " + std::to_string(channel));
    }
    // An output may share an input's buffer, so each output is asked for its channel; the number
    // cannot be worked out from the counts alone.
    for (int32_t c = 0; c < buffers.outputCount(); ++c) {
        if (buffers.outputChannel(c) == channel) {
            add("output " + std::to_string(c));
        }
    }
    return role;
}

void checkStrayWrites(CheckContext& context, const ProcessBuffers& buffers, const std::string& when) {
    for (std::size_t k = 0; k < buffers.channels().size(); ++k) {
        const StrayWrites stray = buffers.channels()[k].strayWrites();
        if (stray.count > 0) {
            context.fail(when + ": " + std::to_string(stray.count) + " sample" + (stray.count == 1 ? "" : "s") +
                         " written outside the frames of " + channelRole(buffers, k) + ", first at frame " +
                         std::to_string(stray.first));
        }
    }
}

std::string sampleText(float value) {
    char text[32];
    // %g keeps huge values short, 1e+30 for example, and writes the special ones as nan, inf or
    // -inf.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void checkOutputs(CheckContext& context, ProcessBuffers& buffers, const InputSignal& signal, int32_t frames,
                  const std::string& when) {
    for (int32_t c = 0; c < buffers.outputCount(); ++c) {
        const float* out = buffers.outputs()[c];
        for (int32_t i = 0; i < frames; ++i) {
            const std::string where = when + ": output " + std::to_string(c) + " frame " + std::to_string(i);
            // Comes before the finiteness test, so an untouched frame is reported as unwritten
            // whatever number the mark makes. The bits are compared because a NaN never equals
            // itself as a float.
            if (bitsFromFloat(out[i]) == kUnwrittenBits) {
                context.fail(where + " left unwritten");
                // One message a channel is enough: when a plug-in stops after 13 of 64 frames,
                // frame 13 is reported and the 50 behind it are not.
                break;
            }
            if (signal.finite && !std::isfinite(out[i])) {
                context.fail(where + " is " + sampleText(out[i]) + " for " + signal.name);
                break;
            }
        }
    }
}

}  // namespace

void processOnce(CheckContext& context, const CheckInstance& instance, const InputSignal& signal, int32_t frames,
                 bool inPlace) {
    AEffect& effect = instance.effect();
    ProcessBuffers buffers(effect.numInputs, effect.numOutputs, frames, inPlace);
    fill(buffers, signal, frames);
    const std::string when =
        std::to_string(frames) + (frames == 1 ? " frame" : " frames") + (inPlace ? " in place" : "");
    // Sent before the call, so the last step names the block size if the plug-in crashes in it.
    // With 0 frames there is no output to judge, and only stray writes can fail.
    context.step("processReplacing, " + when);
    effect.processReplacing(&effect, buffers.inputs(), buffers.outputs(), frames);
    checkStrayWrites(context, buffers, when);
    checkOutputs(context, buffers, signal, frames, when);
}

}  // namespace vsthost
