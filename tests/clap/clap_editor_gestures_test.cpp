// The CLAP editor's gestures without a window: the instance and its editor
// linked in, created through clap.gui (a timer, no window), and the panel's
// side of the gestures driven as the panel drives it. What the host hears
// and reads, whenever it flushes, or if it never does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "clap/edit_ring.h"
#include "clap/wideon_clap.h"
#include "engine/parameter_ids.h"
#include "engine/parameter_units.h"
#include "tests/clap/clap_gesture_checks.h"
#include "tests/clap/clap_linked_instance.h"
#include "tests/clap/clap_test_host.h"

namespace {

std::string lastValueOf(const std::vector<std::string>& log, int32_t index) {
    const std::string prefix = "value " + std::to_string(index) + " ";
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return *it;
    return "(none)";
}

std::string valueLine(int32_t index, float normalised) {
    char text[64];
    std::snprintf(text, sizeof text, "value %d %g", index, static_cast<double>(unitValue(index, normalised)));
    return text;
}

// More values than the ring holds, on a parameter: the ring fills, the rest is owed.
std::vector<float> moreThanTheRingHolds() {
    std::vector<float> values;
    for (uint32_t n = 0; n < EditRing::kCapacity + 10; ++n) values.push_back(n % 2 ? 0.3f : 0.6f);
    return values;
}

// The edits of three drags, in a host that never processes nor flushes.
struct Drag {
    int32_t index;
    std::initializer_list<float> values;
};
const Drag kDrags[] = {{kMidGain, {0.4f, 0.3f, 0.25f}}, {kPan, {0.6f, 0.8f}}, {kOutLevel, {0.9f, 0.75f}}};

// A host that neither processes nor flushes, active or not: the values are
// the plug-in's at the gesture, for get_value, the editor, the state a
// fresh instance loads; a few timer ticks on, the host is told to rescan
// them; the events still come out whole when the host flushes at last.
TEST(ClapEditorGestures, AHostThatNeverFlushesStillGetsEveryValue) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        LinkedClap editor;
        if (active) editor.activate();
        ASSERT_TRUE(editor.createEditor());
        for (const Drag& d : kDrags) editor.drag(d.index, d.values);
        EXPECT_TRUE(editor.host.rescans.empty());  // not at once: a host that flushes hears the events
        editor.timers(5);
        EXPECT_EQ(editor.host.rescans, std::vector<uint32_t>{kClapParamRescanValues});
        // Once for what it has not heard: no more while nothing changes...
        editor.timers(20);
        EXPECT_EQ(editor.host.rescans.size(), 1u);
        // ... and again for a value set since.
        editor.drag(kSwap, {0.5f, 0.0f});
        editor.timers(5);
        EXPECT_EQ(editor.host.rescans.size(), 2u);

        MemoryStream saved;
        ASSERT_TRUE(editor.state->save(editor.plugin, saved.output()));
        LinkedClap fresh;
        ASSERT_TRUE(fresh.state->load(fresh.plugin, saved.input()));
        for (const Drag& d : kDrags) {
            SCOPED_TRACE(d.index);
            const double expected = unitValue(d.index, *(d.values.end() - 1));
            EXPECT_EQ(editor.value(d.index), expected);
            EXPECT_EQ(editor.panelSide().getParameter(d.index), *(d.values.end() - 1));
            EXPECT_EQ(fresh.value(d.index), expected);
        }
        for (ClapId i = 0; i < kNumParams; ++i) EXPECT_EQ(fresh.value(i), editor.value(i)) << i;

        OutputEvents out;
        editor.drain(out);
        EXPECT_EQ(expectWellFormedGestures(out.log),
                  (std::map<std::string, int>{{"0", 1}, {"1", 1}, {"3", 1}, {"5", 1}}));
        for (const Drag& d : kDrags)
            EXPECT_EQ(lastValueOf(out.log, d.index), valueLine(d.index, *(d.values.end() - 1)));
        for (const Drag& d : kDrags) EXPECT_EQ(editor.value(d.index), unitValue(d.index, *(d.values.end() - 1)));
        // Taken, nothing is waiting: no more rescans.
        editor.timers(10);
        EXPECT_EQ(editor.host.rescans.size(), 2u);
    }
}

// A host that flushes when asked, or a timer tick late, hears the events
// and needs no rescan.
TEST(ClapEditorGestures, AHostThatFlushesIsNotAskedToRescan) {
    LinkedClap editor;
    editor.activate();
    ASSERT_TRUE(editor.createEditor());
    OutputEvents out;
    for (int round = 0; round < 3; ++round) {
        for (const Drag& d : kDrags) {
            editor.drag(d.index, d.values);
            if (round == 1) editor.timers(1);
            editor.flush(out);
            editor.timers(2);
        }
    }
    editor.timers(10);
    EXPECT_TRUE(editor.host.rescans.empty());
    EXPECT_EQ(expectWellFormedGestures(out.log), (std::map<std::string, int>{{"1", 3}, {"3", 3}, {"5", 3}}));
}

// Destroyed before the host took its edits, the editor has no timer left to
// tell the host later: it tells it then.
TEST(ClapEditorGestures, DestroyedWithEditsWaitingTheEditorAsksForARescan) {
    LinkedClap editor;
    editor.activate();
    ASSERT_TRUE(editor.createEditor());
    editor.drag(kPan, {0.1f});
    editor.gui->destroy(editor.plugin);
    EXPECT_EQ(editor.host.rescans, std::vector<uint32_t>{kClapParamRescanValues});
    EXPECT_EQ(editor.value(kPan), unitValue(kPan, 0.1f));
    // Nothing waits when the host has flushed.
    LinkedClap flushed;
    ASSERT_TRUE(flushed.createEditor());
    flushed.drag(kPan, {0.1f});
    OutputEvents out;
    flushed.flush(out);
    flushed.gui->destroy(flushed.plugin);
    EXPECT_TRUE(flushed.host.rescans.empty());
}

// A gesture's begin and its end come with no value for the audio thread (a
// press before the first move, a release after the last move was taken):
// the next block hands each to the host all the same, in a block with no
// event of the host's.
TEST(ClapEditorGestures, ABeginOrAnEndAloneComesOutOfTheNextBlock) {
    LinkedClap editor;
    editor.activate();
    ASSERT_TRUE(editor.createEditor());
    EditorParameters& panel = editor.panelSide();
    const std::string pan = std::to_string(kPan);
    const struct {
        std::function<void()> gesture;
        std::vector<std::string> heard;
    } steps[] = {
        {[&] { panel.beginEdit(kPan); }, {"begin " + pan}},
        {[&] { panel.setParameterByUser(kPan, 0.25f); }, {valueLine(kPan, 0.25f)}},
        {[] {}, {}},
        {[&] { panel.endEdit(kPan); }, {"end " + pan}},
    };
    StereoBlock block(16);
    for (const auto& step : steps) {
        step.gesture();
        OutputEvents out;
        ASSERT_EQ(editor.process(block, EventList(), &out), kClapProcessContinueIfNotQuiet);
        EXPECT_EQ(out.log, step.heard);
    }
}

// Timings of two drags of the side gain against the ring and the host's
// flushes: whatever they are, one begin and one end for each gesture the
// host hears, in order, and the last value last.
struct Timing {
    const char* what;
    bool fillFirst;     // the first drag has more values than the ring holds
    bool fillOther;     // another parameter's drag filled the ring before
    bool flushBetween;  // the host flushes between the two drags
    bool destroyAfter;  // the editor is destroyed before a timer sends what is owed
    int gestures;       // how many the host hears
};

const Timing kTimings[] = {
    {"two drags, no flush between", false, false, false, false, 2},
    {"two drags, a flush between", false, false, true, false, 2},
    {"the first drag's end owed when the second begins", true, false, false, false, 1},
    {"the same, a flush between that leaves the end owed", true, false, true, false, 1},
    {"the ring full of another parameter's values", false, true, false, false, 1},
    {"both drags' ends owed, the editor destroyed then", true, false, false, true, 1},
};

TEST(ClapEditorGestures, OneBeginAndOneEndPerGestureWhateverTheTiming) {
    for (const Timing& t : kTimings) {
        SCOPED_TRACE(t.what);
        LinkedClap editor;
        editor.activate();
        ASSERT_TRUE(editor.createEditor());
        EditorParameters& panel = editor.panelSide();
        OutputEvents out;
        if (t.fillOther) {
            panel.beginEdit(kMidGain);
            for (float v : moreThanTheRingHolds()) panel.setParameterByUser(kMidGain, v);
            panel.endEdit(kMidGain);
        }
        panel.beginEdit(kSideGain);
        if (t.fillFirst) {
            for (float v : moreThanTheRingHolds()) panel.setParameterByUser(kSideGain, v);
        }
        panel.setParameterByUser(kSideGain, 0.7f);
        panel.endEdit(kSideGain);
        if (t.flushBetween) {
            // Taken without the timer: what the ring had no room for is still owed.
            editor.flush(out);
        }
        panel.beginEdit(kSideGain);
        panel.setParameterByUser(kSideGain, 0.2f);
        panel.setParameterByUser(kSideGain, 0.9f);
        panel.endEdit(kSideGain);
        // No timer will come: the end still goes out, the value owed may not.
        if (t.destroyAfter) editor.gui->destroy(editor.plugin);
        editor.drain(out);
        const std::map<std::string, int> gestures = expectWellFormedGestures(out.log);
        EXPECT_EQ(gestures.count("2") ? gestures.at("2") : 0, t.gestures);
        if (!t.destroyAfter) {
            EXPECT_EQ(lastValueOf(out.log, kSideGain), valueLine(kSideGain, 0.9f));
        }
        EXPECT_EQ(editor.value(kSideGain), unitValue(kSideGain, 0.9f));
    }
}

// An instance costs about what the other formats' do (0.5 to 1.1 kB): the
// ring for the host's events holds a burst of moves, not a whole drag.
TEST(ClapInstanceSize, AboutTheOtherFormats) { EXPECT_LE(sizeof(WideonClap), 2048u); }

}  // namespace
