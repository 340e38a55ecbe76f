// The shown copy the LV2 UI, CLAP and VST3 editors share, open off-screen
// over a format of the test's own: what the rows show of the user's values,
// of values shown by the format and of values changed on other threads,
// and what reaches the format's gesture bracket.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "editor/shown_parameters.h"
#include "engine/parameter_ids.h"
#include "engine/parameter_model.h"
#include "engine/value_text.h"
#include "gui/frame.h"

namespace {

// Holds half of what the user sets, as a host that keeps another quantity
// may hold a value beside the slider's; its own values for changed rows.
class HalvingFormat final : public EditorFormat {
public:
    void beginEdit(int32_t index) override { calls.push_back("b" + std::to_string(index)); }
    float performEdit(int32_t index, float value) override {
        calls.push_back("p" + std::to_string(index));
        return value / 2;
    }
    void endEdit(int32_t index) override { calls.push_back("e" + std::to_string(index)); }
    float currentValue(int32_t index) override {
        ++reads;
        return own[index].load();
    }

    std::vector<std::string> calls;
    std::atomic<float> own[kNumParams] = {};
    int reads = 0;
};

class ShownParametersTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shown.panel().open(nullptr));
        shown.panel().idle();
    }

    float slider(int row) {
        shown.panel().idle();
        return static_cast<CControl*>(shown.panel().getFrame()->getView(row))->getValue();
    }
    std::string text(int row) {
        shown.panel().idle();
        return static_cast<CTextLabel*>(shown.panel().getFrame()->getView(13 + row))->getText();
    }
    static std::string textOf(int32_t index, float v) {
        char t[9] = {};
        valueText(index, v, t);
        return t;
    }

    HalvingFormat format;
    ShownParameters shown{format};
};

TEST_F(ShownParametersTest, RowsStartAtTheDefaults) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(slider(i), parameterDefault(i)) << i;
        EXPECT_EQ(text(i), textOf(i, parameterDefault(i))) << i;
    }
    EXPECT_EQ(format.reads, 0);
}

// The user's value goes to the format, and the row shows what the format holds.
TEST_F(ShownParametersTest, TheUsersValueShowsAsTheFormatHoldsIt) {
    shown.beginEdit(kPan);
    shown.setParameterByUser(kPan, 0.8f);
    shown.endEdit(kPan);
    EXPECT_EQ(format.calls, (std::vector<std::string>{"b3", "p3", "e3"}));
    EXPECT_EQ(shown.getParameter(kPan), 0.4f);
    EXPECT_EQ(slider(kPan), 0.4f);
    EXPECT_EQ(text(kPan), textOf(kPan, 0.4f));
}

TEST_F(ShownParametersTest, AShownValueMovesTheRowAndReachesNoHost) {
    shown.show(kMidGain, 0.25f);
    EXPECT_EQ(slider(kMidGain), 0.25f);
    EXPECT_EQ(text(kMidGain), textOf(kMidGain, 0.25f));
    EXPECT_TRUE(format.calls.empty());
}

// Rows changed on other threads read the format's value once, on this
// thread, when next shown: the latest one, whatever order the calls came in.
TEST_F(ShownParametersTest, AChangedRowShowsTheFormatsLatestValue) {
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([&, t] {
            for (int n = 0; n < 1000; ++n) {
                format.own[kSideGain] = static_cast<float>(t * 1000 + n) / 4000.0f;
                shown.changed(kSideGain);
            }
        });
    for (int n = 0; n < 50; ++n) shown.panel().idle();
    for (std::thread& h : hosts) h.join();
    format.own[kSideGain] = 0.75f;
    shown.changed(kSideGain);
    shown.changed(kSideGain);
    const int before = format.reads;
    EXPECT_EQ(slider(kSideGain), 0.75f);
    EXPECT_EQ(text(kSideGain), textOf(kSideGain, 0.75f));
    EXPECT_EQ(format.reads, before + 1) << "read once for the two changes";
    EXPECT_TRUE(format.calls.empty());
}

// Closed, a changed row is read when the panel opens again.
TEST_F(ShownParametersTest, ARowChangedWhileClosedShowsAtTheNextOpen) {
    shown.panel().close();
    format.own[kOutLevel] = 1.0f;
    shown.changed(kOutLevel);
    ASSERT_TRUE(shown.panel().open(nullptr));
    EXPECT_EQ(slider(kOutLevel), 1.0f);
    EXPECT_EQ(text(kOutLevel), textOf(kOutLevel, 1.0f));
}

TEST_F(ShownParametersTest, OtherIndicesChangeNothing) {
    for (int32_t index : {-1, static_cast<int32_t>(kNumParams)}) {
        shown.show(index, 0.9f);
        shown.changed(index);
        shown.beginEdit(index);
        shown.setParameterByUser(index, 0.9f);
        shown.endEdit(index);
        EXPECT_EQ(shown.getParameter(index), 0.0f);
        char t[9] = "kept";
        shown.getParameterDisplay(index, t);
        EXPECT_STREQ(t, "kept");
        shown.panel().idle();
        EXPECT_EQ(shown.panel().getFrame()->lastRedrawCount(), 0u) << index;
    }
    EXPECT_TRUE(format.calls.empty());
    EXPECT_EQ(format.reads, 0);
}

}  // namespace
