#include "clap/wideon_clap.h"

#include "clap/state_stream.h"
#include "engine/host_value.h"
#include "engine/parameter_model.h"
#include "engine/parameter_units.h"

WideonClap::WideonClap(const ClapPlugin& shape, const ClapHost* host)
    : record(shape), hostExtensions(host), params(initialParameters()), kernelPath(detectKernelPath()) {
    record.pluginData = this;
}

void WideonClap::activate() { active.store(true, std::memory_order_release); }

void WideonClap::deactivate() {
    active.store(false, std::memory_order_release);
    takeMail();
}

void WideonClap::takeMail() {
    for (;;) {
        uint64_t word = mailWord.load(std::memory_order_acquire);
        // Nothing new, or a set half written: the next block takes it.
        if ((word & kMailMask) == 0 || (word & kMailWrite) != 0) return;
        float values[kNumParams];
        for (int32_t i = 0; i < kNumParams; ++i) values[i] = mailed[i].load();
        std::atomic_thread_fence(std::memory_order_acquire);
        if (mailWord.load(std::memory_order_relaxed) != word) continue;  // written meanwhile: read it again
        for (int32_t i = 0; i < kNumParams; ++i) {
            if (word & (uint64_t{1} << i)) applyParameter(params, i, values[i]);
        }
        if (mailWord.compare_exchange_strong(word, word & ~kMailMask, std::memory_order_acq_rel)) return;
    }
}

bool WideonClap::isMailed(int32_t index) const {
    return (mailWord.load(std::memory_order_acquire) & (uint64_t{1} << index)) != 0;
}

const ClapEventParamValue* WideonClap::changeOf(const ClapEventHeader& event) {
    if (event.spaceId != kClapCoreEventSpaceId || event.type != kClapEventParamValue ||
        event.size < sizeof(ClapEventParamValue))
        return nullptr;
    const auto* change = reinterpret_cast<const ClapEventParamValue*>(&event);
    return change->paramId < kNumParams ? change : nullptr;
}

void WideonClap::apply(const ClapEventParamValue& change) {
    const auto index = static_cast<int32_t>(change.paramId);
    float v = 0.0f;
    if (!quantityFromHost(index, change.value, v)) return;
    applyParameter(params, index, v);
    panel.rowChanged(index);
}

void WideonClap::setByUser(int32_t index, float v) {
    if (!isParameterIndex(index)) return;
    if (active.load(std::memory_order_acquire)) {
        float values[kNumParams] = {};
        values[index] = v;
        mail(uint64_t{1} << index, values);
    } else {
        applyParameter(params, index, v);
    }
}

bool WideonClap::sendEdit(const Edit& edit, uint32_t room) {
    if (!isParameterIndex(edit.index) || !edits.hasRoom(room)) return false;
    edits.push(edit);
    return true;
}

namespace {

void pushEvent(const ClapOutputEvents* out, const ClapEventHeader& event) {
    // A list that takes no more loses the event; the engine has the value all the same.
    if (out && out->tryPush) out->tryPush(out, &event);
}

}  // namespace

void WideonClap::takeEdits(const ClapOutputEvents* out) {
    Edit edit;
    while (edits.pop(edit)) {
        const auto id = static_cast<ClapId>(edit.index);
        if (edit.kind == Edit::Value) {
            // The value itself came by the mailbox, in order with a load's.
            ClapEventParamValue value{};
            value.header = {sizeof value, 0, kClapCoreEventSpaceId, kClapEventParamValue, 0};
            value.paramId = id;
            value.noteId = value.portIndex = value.channel = value.key = -1;
            value.value = unitValue(edit.index, edit.value);
            pushEvent(out, value.header);
        } else {
            ClapEventParamGesture gesture{};
            const uint16_t type = edit.kind == Edit::Begin ? kClapEventParamGestureBegin : kClapEventParamGestureEnd;
            gesture.header = {sizeof gesture, 0, kClapCoreEventSpaceId, type, 0};
            gesture.paramId = id;
            pushEvent(out, gesture.header);
        }
    }
}

void WideonClap::runSpan(const ClapProcess& process, uint32_t from, uint32_t to) {
    const ClapAudioBuffer& in = process.audioInputs[0];
    const ClapAudioBuffer& out = process.audioOutputs[0];
    const float* inputs[2] = {in.data32[0] + from, in.data32[1] + from};
    float* outputs[2] = {out.data32[0] + from, out.data32[1] + from};
    uint32_t left = to - from;
    while (left > 0) {
        const uint32_t n = left < kPiece ? left : kPiece;
        processStereo(params, inputs, outputs, static_cast<int32_t>(n), kernelPath);
        for (int c = 0; c < 2; ++c) inputs[c] += n, outputs[c] += n;
        left -= n;
    }
}

namespace {

// The stereo input and output the audio ports declare, with both channels of
// each there. Inline, so that process's common call makes each test a compare
// and a branch on values it loads for the kernel anyway.
[[gnu::always_inline]] inline bool hasStereoBuffers(const ClapProcess& process) {
    if (process.audioInputsCount == 0 || process.audioOutputsCount == 0 || !process.audioInputs ||
        !process.audioOutputs)
        return false;
    const ClapAudioBuffer& in = process.audioInputs[0];
    const ClapAudioBuffer& out = process.audioOutputs[0];
    return in.channelCount >= 2 && out.channelCount >= 2 && in.data32 && out.data32 && in.data32[0] && in.data32[1] &&
           out.data32[0] && out.data32[1];
}

uint32_t eventCount(const ClapInputEvents* events) { return events && events->size ? events->size(events) : 0; }

}  // namespace

int32_t WideonClap::process(const ClapProcess& process) {
    // The common call costs the kernel and a row of compares on what it
    // loads for the kernel anyway: no events, nothing waiting from the other
    // threads (mail, edits), the buffers as declared, a count the kernel
    // takes whole. The host is asked first, so nothing loaded is kept across
    // its call.
    const uint32_t count = eventCount(process.inEvents);
    const uint64_t pending = (mailWord.load(std::memory_order_relaxed) & kMailMask) | edits.waiting() | count;
    const uint32_t frames = process.framesCount;
    if (pending != 0 || !hasStereoBuffers(process) || frames > kPiece) [[unlikely]]
        return processInFull(process, count);
    processStereo(params, process.audioInputs[0].data32, process.audioOutputs[0].data32, static_cast<int32_t>(frames),
                  kernelPath);
    process.audioOutputs[0].constantMask = 0;
    return kClapProcessContinueIfNotQuiet;
}

int32_t WideonClap::processInFull(const ClapProcess& process, uint32_t count) {
    takeEdits(process.outEvents);
    takeMail();
    const uint32_t frames = process.framesCount;
    const bool audio = hasStereoBuffers(process);
    uint32_t done = 0;
    const ClapInputEvents* events = process.inEvents;
    for (uint32_t e = 0; e < count; ++e) {
        const ClapEventHeader* event = events->get(events, e);
        // Only a change splits the block: anything else leaves the kernel's
        // block and single-sample split as it was.
        const ClapEventParamValue* change = event ? changeOf(*event) : nullptr;
        if (!change) continue;
        // Events come sorted; one past the block counts as its end.
        const uint32_t at = event->time < frames ? event->time : frames;
        if (audio && at > done) {
            runSpan(process, done, at);
            done = at;
        }
        apply(*change);
    }
    if (!audio) return frames == 0 ? kClapProcessContinueIfNotQuiet : kClapProcessError;
    if (done < frames) runSpan(process, done, frames);
    process.audioOutputs[0].constantMask = 0;
    // No history and no tail: silence in gives silence out.
    return kClapProcessContinueIfNotQuiet;
}

void WideonClap::flush(const ClapInputEvents* in, const ClapOutputEvents* out) {
    takeEdits(out);
    takeMail();
    const uint32_t count = eventCount(in);
    for (uint32_t e = 0; e < count; ++e) {
        const ClapEventHeader* event = in->get(in, e);
        if (const ClapEventParamValue* change = event ? changeOf(*event) : nullptr) apply(*change);
    }
}

float WideonClap::normalised(int32_t index) const {
    return isMailed(index) ? mailed[index].load() : readParameter(params, index);
}

double WideonClap::value(int32_t index) const { return unitValue(index, normalised(index)); }

bool WideonClap::save(const ClapOutputStream* stream) const {
    SavedState state;
    for (int32_t i = 0; i < kNumParams; ++i) state.values[i] = normalised(i);
    return writeState(stream, state);
}

// The engine holds a state's values in range, as no host's event could set
// others; a program it names is not CLAP's to keep.
bool WideonClap::load(const ClapInputStream* stream) {
    SavedState state;
    if (!readState(stream, state)) return false;
    setAll(state.values);
    return true;
}

void WideonClap::loadProgram(int32_t k) { setAll(kFactoryPrograms[k].values.values); }

void WideonClap::setAll(const float (&values)[kNumParams]) {
    if (active.load(std::memory_order_acquire)) {
        mail(kMailMask, values);
        // The audio thread takes the mail in process or, when the host does
        // not process, in the flush asked for here.
        hostExtensions.requestFlush();
    } else {
        applyParameters(params, values);
    }
    for (int32_t i = 0; i < kNumParams; ++i) panel.rowChanged(i);
    hostExtensions.rescanValues();
}

void WideonClap::mail(uint64_t which, const float (&values)[kNumParams]) {
    // The count goes odd, the values go in, the count goes even with their
    // bits set; only this thread writes the count, the audio thread only
    // clears bits.
    mailWord.fetch_add(kMailWrite, std::memory_order_acq_rel);
    std::atomic_thread_fence(std::memory_order_release);
    for (int32_t i = 0; i < kNumParams; ++i) {
        if (which & (uint64_t{1} << i)) mailed[i] = values[i];
    }
    uint64_t word = mailWord.load(std::memory_order_relaxed);
    while (!mailWord.compare_exchange_weak(word, (word + kMailWrite) | which, std::memory_order_release)) {
    }
}
