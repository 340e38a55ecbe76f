// What the editor view reports to the host's handler for the gestures the
// Linux and Windows editor tests make, checked the same way on both.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {

// Row 2 (the side gain) pressed at 0.2 and dragged past its right end: one
// beginEdit, performEdits from 0.2 to 1 and one endEdit, all on the side
// gain. Fatal if fewer than three calls came.
inline void expectSideGainDrag(const RecordingHandler& handler) {
    ASSERT_GE(handler.calls.size(), 3u) << handler.text();
    EXPECT_EQ(handler.calls.front().what, "begin");
    EXPECT_EQ(handler.calls.front().id, static_cast<ParamID>(kSideGain));
    EXPECT_EQ(handler.calls.back().what, "end");
    EXPECT_EQ(handler.calls.back().id, static_cast<ParamID>(kSideGain));
    for (size_t i = 1; i + 1 < handler.calls.size(); ++i) {
        EXPECT_EQ(handler.calls[i].what, "perform") << handler.text();
        EXPECT_EQ(handler.calls[i].id, static_cast<ParamID>(kSideGain)) << handler.text();
    }
    EXPECT_NEAR(handler.calls[1].value, 0.2, 1e-6);
    EXPECT_EQ(handler.calls[handler.calls.size() - 2].value, 1.0);
}

// A gesture begun and ended on the side gain alone, once: no other
// parameter's.
inline void expectOneGestureOnTheSideGainAlone(const RecordingHandler& handler) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(handler.count("begin", i), i == kSideGain ? 1 : 0) << i;
        EXPECT_EQ(handler.count("end", i), i == kSideGain ? 1 : 0) << i;
    }
}

// The host's own changes are not reported back: restarts at the most.
inline void expectNothingReportedBack(const RecordingHandler& handler) {
    for (const RecordingHandler::Call& call : handler.calls)
        EXPECT_EQ(call.what, "restart") << "a host's change reported back: " << handler.text();
}

}  // namespace vst3test
