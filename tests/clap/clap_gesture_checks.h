// What the CLAP editor's gestures give the host as output events, checked
// the same way by the Linux and Windows editor tests and those without a
// window.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The side gain dragged from 0.2 past its right end: begin 2, values from
// 0.4 to 2 (the side gain's factor: twice the slider's value), end 2. Fatal
// if fewer than four events came.
inline void expectSideGainGesture(const std::vector<std::string>& log) {
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "begin 2");
    EXPECT_EQ(log[1], "value 2 0.4");
    EXPECT_EQ(log[log.size() - 2], "value 2 2");
    EXPECT_EQ(log.back(), "end 2");
    for (size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i].rfind("value 2 ", 0), 0u) << log[i];
}

// A drag on the side gain cut off by the editor's destruction: the gesture
// begins and ends once, with only the side gain's values between. Fatal if
// fewer than three events came.
inline void expectSideGainGestureEndedOnce(const std::vector<std::string>& log) {
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "begin 2");
    EXPECT_EQ(log.back(), "end 2");
    int begins = 0, ends = 0;
    for (const std::string& e : log) {
        begins += e.rfind("begin ", 0) == 0;
        ends += e.rfind("end ", 0) == 0;
        if (e.rfind("value ", 0) == 0) {
            EXPECT_EQ(e.rfind("value 2 ", 0), 0u) << e;
        }
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

// The host's log, each parameter's gestures checked: a begin only when none
// is open, values and an end only inside one, every one ended. The number
// of gestures per parameter.
inline std::map<std::string, int> expectWellFormedGestures(const std::vector<std::string>& log) {
    std::map<std::string, bool> open;
    std::map<std::string, int> gestures;
    for (const std::string& e : log) {
        const std::size_t space = e.find(' ');
        const std::string kind = e.substr(0, space);
        std::string id = e.substr(space + 1);
        id = id.substr(0, id.find(' '));
        if (kind == "begin") {
            EXPECT_FALSE(open[id]) << "a second begin of " << id;
            open[id] = true;
            ++gestures[id];
        } else if (kind == "end") {
            EXPECT_TRUE(open[id]) << "an end of " << id << " with no gesture open";
            open[id] = false;
        } else {
            EXPECT_EQ(kind, "value") << e;
            EXPECT_TRUE(open[id]) << e << " outside a gesture";
        }
    }
    for (const auto& [id, isOpen] : open) EXPECT_FALSE(isOpen) << id << " never ended";
    return gestures;
}
