// A state loaded, or the editor's sliders moved, on the main thread while
// the audio thread processes with events of its own: the values wait in the
// mailbox, nothing races, and once the audio thread stops the last load or
// move is what the instance holds.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/parameter_units.h"
#include "tests/clap/clap_gesture_checks.h"
#include "tests/clap/clap_linked_instance.h"
#include "tests/clap/clap_test_host.h"

namespace {

MemoryStream stateWith(const ClapModule& module, double field) {
    ClapInstance other(module);
    EventList events;
    events.add(0, 4, field);
    events.add(0, 1, field / 90.0);
    other.params->flush(other.plugin, events.list(), nullptr);
    MemoryStream stream;
    EXPECT_TRUE(other.state->save(other.plugin, stream.output()));
    return stream;
}

TEST(ClapConcurrency, StateLoadsWhileTheAudioThreadProcesses) {
    ClapModule module;
    ClapInstance instance(module);
    MemoryStream states[] = {stateWith(module, 60.0), stateWith(module, 150.0)};
    instance.activate();
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        StereoBlock block(37);
        EventList events;
        events.add(11, 3, 0.25);
        events.add(20, 3, 0.75);
        while (!stop.load()) block.process(instance, events);
    });
    for (int round = 0; round < 2000; ++round) {
        MemoryStream& state = states[round % 2];
        ASSERT_TRUE(instance.state->load(instance.plugin, state.input()));
        const double field = instance.value(4);
        EXPECT_TRUE(field == 60.0 || field == 150.0) << field;
    }
    stop = true;
    audio.join();
    instance.deactivate();
    // The last load was the second state, whether or not the audio thread took it.
    ClapInstance expected(module);
    ASSERT_TRUE(expected.state->load(expected.plugin, states[1].input()));
    for (ClapId i : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(instance.value(i), expected.value(i)) << i;
}

// Drags of the side gain while the audio thread processes the host's pan
// changes: the main thread reads each move back at once, and the host hears
// whole gestures, whichever block took them.
TEST(ClapConcurrency, EditorDragsWhileTheAudioThreadProcesses) {
    LinkedClap instance;
    instance.activate();
    ASSERT_TRUE(instance.createEditor());
    std::atomic<bool> stop{false};
    OutputEvents out;  // the audio thread's until it is joined
    std::thread audio([&] {
        StereoBlock block(37);
        EventList events;
        events.add(11, kPan, 0.25);
        events.add(20, kPan, 0.75);
        while (!stop.load()) instance.process(block, events, &out);
    });
    constexpr int kRounds = 500;
    for (int round = 0; round < kRounds; ++round) {
        const float last = round % 2 ? 0.9f : 0.3f;
        instance.drag(kSideGain, {0.1f, 0.5f, last});
        ASSERT_EQ(instance.value(kSideGain), unitValue(kSideGain, last)) << round;
        instance.timers(1);
    }
    stop = true;
    audio.join();
    instance.drain(out);
    EXPECT_EQ(instance.value(kSideGain), unitValue(kSideGain, (kRounds - 1) % 2 ? 0.9f : 0.3f));
    const std::map<std::string, int> gestures = expectWellFormedGestures(out.log);
    EXPECT_GE(gestures.count("2") ? gestures.at("2") : 0, 1);
}

}  // namespace
