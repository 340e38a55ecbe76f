// One CLAP plug-in instance: the engine's parameter setter and kernel behind
// the interface's process, parameter and state calls. The host's parameter
// events are applied at their frames; changes from the main thread while the
// instance is active (a state load) wait in a lock-free mailbox for the
// audio thread, so the setter only ever runs on one thread at a time.
#pragma once

#include <atomic>
#include <cstdint>

#include "clap/clap_abi.h"
#include "engine/parameter_ids.h"
#include "engine/relaxed_float.h"
#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"

class WideonClap {
public:
    // [main] The Init program's values, and the host's record as shape gives
    // it (descriptor and functions). Makes no host call.
    explicit WideonClap(const ClapPlugin& shape);

    // [main] The record handed to the host; its pluginData is this instance.
    const ClapPlugin* plugin() const { return &record; }
    static WideonClap& of(const ClapPlugin* plugin) { return *static_cast<WideonClap*>(plugin->pluginData); }

    // [main]
    void activate();
    // [main] Applies what was left in the mailbox: no audio thread runs now.
    void deactivate();

    // [audio] Runs the kernel over the block, span by span between the
    // parameter events, each event applied by the setter at its frame.
    // Allocates nothing, takes no lock, calls nothing of the host's but the
    // event list it is given.
    int32_t process(const ClapProcess& process);
    // [audio] while active, else [main]: applies the events with no audio.
    void flush(const ClapInputEvents* in);

    // [main] The value of a parameter index in its unit, as the host will
    // see it once the audio thread has taken any mailed change.
    double value(int32_t index) const;
    // [main] The six values in a versioned stream; false when the stream fails.
    bool save(const ClapOutputStream* stream) const;
    // [main] The six values from a stream save wrote; false, with nothing
    // changed, for anything else.
    bool load(const ClapInputStream* stream);

private:
    // [audio], or [main] while inactive.
    void takeMail();
    // [any] The event as a change of one of the six parameters, else null.
    static const ClapEventParamValue* changeOf(const ClapEventHeader& event);
    void apply(const ClapEventParamValue& change);
    void runSpan(const ClapProcess& process, uint32_t from, uint32_t to);

    ClapPlugin record;
    StereoParameters params;
    WideonProgram program;  // the setter's record; CLAP hosts keep presets themselves
    KernelPath kernelPath;
    std::atomic<bool> active{false};
    // Normalised values sent from the main thread while active. The mail
    // word's low half says which of mailed[] are new, its high half counts
    // the main thread's writes (odd while it writes): the audio thread takes
    // a whole set or none, and clears the bits only once the set is applied,
    // so value() shows either the mail or what it became, never what it
    // replaced.
    RelaxedFloat mailed[kNumParams];
    std::atomic<uint64_t> mail{0};
    static constexpr uint64_t kMailMask = (1u << kNumParams) - 1;
    static constexpr uint64_t kMailWrite = uint64_t{1} << 32;
    // [main] Whether mailed[index] is still to be taken.
    bool isMailed(int32_t index) const;
};
