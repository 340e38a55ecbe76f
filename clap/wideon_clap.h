// One CLAP plug-in instance: the engine's parameter setter and kernel behind
// the interface's process, parameter and state calls, and its editor. The
// host's parameter events are applied at their frames; changes from the main
// thread while the instance is active (a state or preset load, a slider
// moved) wait in a lock-free mailbox for the audio thread, so the setter
// only ever runs on one thread at a time, and the main thread's reads see
// them at once. The editor's gestures reach the host as output events of
// process or flush, through a small fixed ring.
#pragma once

#include <atomic>
#include <cstdint>

#include "clap/clap_abi.h"
#include "clap/clap_editor.h"
#include "clap/edit_ring.h"
#include "clap/host_extensions.h"
#include "engine/parameter_ids.h"
#include "engine/relaxed_float.h"
#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"

class WideonClap final : private ClapEditorOwner {
public:
    // [main] Every parameter at its default, and the host's record as shape gives
    // it (descriptor and functions). Makes no host call.
    WideonClap(const ClapPlugin& shape, const ClapHost* host);
    WideonClap(const WideonClap&) = delete;
    WideonClap& operator=(const WideonClap&) = delete;

    // [main] The record handed to the host; its pluginData is this instance.
    const ClapPlugin* plugin() const { return &record; }
    static WideonClap& of(const ClapPlugin* plugin) { return *static_cast<WideonClap*>(plugin->pluginData); }

    // [main] Finds the host's extensions.
    void init() { hostExtensions.find(); }
    // [main]
    const HostExtensions& host() const override { return hostExtensions; }
    ClapEditor& editor() { return panel; }

    // [main]
    void activate();
    // [main] Applies what was left in the mailbox: no audio thread runs now.
    void deactivate();

    // [audio] Runs the kernel over the block, span by span between the
    // parameter events, each event applied by the setter at its frame.
    // Allocates nothing, takes no lock, calls nothing of the host's but the
    // event list it is given.
    int32_t process(const ClapProcess& process);
    // [audio] while active, else [main]: applies the events with no audio,
    // and hands the host the editor's edits.
    void flush(const ClapInputEvents* in, const ClapOutputEvents* out);

    // [main] The value of a parameter index in its unit, as the host will
    // see it once the audio thread has taken any mailed change.
    double value(int32_t index) const;
    // [main] The values in the engine's saved state; false when the stream fails.
    bool save(const ClapOutputStream* stream) const;
    // [main] The values of a state the engine reads (save's, or the earlier
    // "WdOn" layout's); false, with nothing changed, for anything else.
    bool load(const ClapInputStream* stream);
    // [main] The values of factory program k (0 <= k < kNumPrograms), as
    // the VST module's setProgram gives them; the host rereads them.
    void loadProgram(int32_t k);

    // [any] The normalised value of a parameter index as value() shows it.
    float normalised(int32_t index) const override;
    // [ui] The editor's value of a parameter index (normalised) is the
    // instance's from now on, for value(), save() and the editor's rows; the
    // audio thread takes it at its next block or flush.
    void setByUser(int32_t index, float v) override;
    // [ui] Queues an edit of the editor's for the host when the ring has room
    // for `room` edits; false, with nothing queued, else. The editor asks the
    // host to flush.
    bool sendEdit(const Edit& edit, uint32_t room) override;
    // [ui] Whether edits queued for the host have not been taken yet.
    bool editsWaiting() const override { return !edits.hasRoom(EditRing::kCapacity); }

private:
    // [main] Every value takes effect, or waits for the audio thread while
    // active; the editor and the host hear of them.
    void setAll(const float (&values)[kNumParams]);
    // [main] while active: values[i] for each bit i of `which` into the
    // mailbox, all of them or none for the audio thread.
    void mail(uint64_t which, const float (&values)[kNumParams]);
    // [audio], or [main] while inactive: the editor's edits handed to the
    // host (when it gave a list) at the block's start.
    void takeEdits(const ClapOutputEvents* out);
    // [audio], or [main] while inactive.
    void takeMail();
    // [any] The event as a change of a parameter, else null.
    static const ClapEventParamValue* changeOf(const ClapEventHeader& event);
    // A host's change: the editor's row shows it.
    void apply(const ClapEventParamValue& change);
    // [audio] A call with something to do beyond the kernel: the edits and
    // the mail taken, the host's `count` events applied at their frames,
    // buffers checked, counts of any size. Out of line, so that process's
    // common call stays short.
    [[gnu::noinline]] int32_t processInFull(const ClapProcess& process, uint32_t count);
    // The kernel counts in 32 bits; pieces of a multiple of eight keep the
    // block and single-sample split of the whole span.
    static constexpr uint32_t kPiece = 1u << 30;
    void runSpan(const ClapProcess& process, uint32_t from, uint32_t to);

    ClapPlugin record;
    HostExtensions hostExtensions;
    StereoParameters params;
    KernelPath kernelPath;
    std::atomic<bool> active{false};
    // Normalised values sent from the main thread while active. The mail
    // word's low half says which of mailed[] are new, its high half counts
    // the main thread's writes (odd while it writes): the audio thread takes
    // a whole set or none, and clears the bits only once the set is applied,
    // so value() shows either the mail or what it became, never what it
    // replaced.
    RelaxedFloat mailed[kNumParams];
    std::atomic<uint64_t> mailWord{0};
    static constexpr uint64_t kMailMask = (1u << kNumParams) - 1;
    static constexpr uint64_t kMailWrite = uint64_t{1} << 32;
    // [main] Whether mailed[index] is still to be taken.
    bool isMailed(int32_t index) const;

    EditRing edits;
    ClapEditor panel{*this};  // last: it asks for the values above
};
