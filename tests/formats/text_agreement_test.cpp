// The formats show and read one model of the parameters: for every
// parameter, over many values and typed texts, the VST 2.4 module's display
// text, CLAP's value_to_text and VST3's getParamStringByValue are one text,
// and CLAP's text_to_value and VST3's getParamValueByString take a text to
// one value or both refuse it. Each module is loaded as its hosts load it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/parameter_units.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/plugin_host.h"
#include "tests/vst3/vst3_test_host.h"

namespace {

using vst3test::narrow;

// A UTF-8 text as the UTF-16 a VST3 host passes (the characters a user types
// here are all in the first plane).
std::vector<vst3::TChar> utf16(const std::string& text) {
    std::vector<vst3::TChar> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c), i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            out.push_back(static_cast<vst3::TChar>(((c & 0x1F) << 6) | (text[i + 1] & 0x3F))), i += 2;
        } else {
            out.push_back(
                static_cast<vst3::TChar>(((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F))),
                i += 3;
        }
    }
    out.push_back(0);
    return out;
}

class FormatTexts : public testing::Test {
protected:
    void SetUp() override {
        vst2 = vst.create();
        ASSERT_NE(vst2, nullptr);
        factory = vst3Module().factory();
        ASSERT_NE(factory, nullptr);
        vst3::PClassInfo info{};
        ASSERT_EQ(factory->vtbl->getClassInfo(factory, 0, &info), vst3::kResultOk);
        void* obj = nullptr;
        ASSERT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(info.cid.bytes),
                                                reinterpret_cast<const char*>(vst3::kIEditControllerIid.bytes), &obj),
                  vst3::kResultOk);
        controller = static_cast<vst3::IEditController*>(obj);
        ASSERT_EQ(controller->vtbl->initialize(controller, nullptr), vst3::kResultOk);
    }
    void TearDown() override {
        if (controller) {
            controller->vtbl->terminate(controller);
            EXPECT_EQ(controller->vtbl->release(controller), 0u);
        }
        if (factory) factory->vtbl->release(factory);
    }
    static vst3test::Module& vst3Module() {
        static vst3test::Module m(WIDEON_VST3_MODULE);
        return m;
    }

    std::string vst2Text(int32_t index, float v) {
        vst2->setParameter(vst2, index, v);
        return TestHost::text(vst2, effGetParamDisplay, index);
    }
    std::string vst3Text(int32_t index, double v) {
        vst3::String128 text{};
        if (controller->vtbl->getParamStringByValue(controller, static_cast<vst3::ParamID>(index), v, text) !=
            vst3::kResultOk)
            return "(none)";
        return narrow(text);
    }
    // The value each format reads, in the parameter's unit as CLAP holds it;
    // false for a text the format refuses.
    bool clapRead(int32_t index, const std::string& text, double& quantity) {
        return clap.params->textToValue(clap.plugin, static_cast<ClapId>(index), text.c_str(), &quantity);
    }
    bool vst3Read(int32_t index, const std::string& text, double& quantity) {
        vst3::ParamValue normalised = -1.0;
        if (controller->vtbl->getParamValueByString(controller, static_cast<vst3::ParamID>(index), utf16(text).data(),
                                                    normalised) != vst3::kResultOk)
            return false;
        // The setter takes a 32-bit float; the quantity is what it holds.
        quantity = unitValue(index, static_cast<float>(normalised));
        return true;
    }
    void expectOneReading(int32_t index, const std::string& text) {
        SCOPED_TRACE(testing::Message() << "index " << index << " text \"" << text << "\"");
        double fromClap = -12345.0, fromVst3 = -12345.0;
        const bool clapTook = clapRead(index, text, fromClap), vst3Took = vst3Read(index, text, fromVst3);
        ASSERT_EQ(clapTook, vst3Took);
        if (clapTook) {
            EXPECT_EQ(fromClap, fromVst3);
            ++read;
        } else {
            ++refused;
        }
    }

    TestHost vst;
    AEffect* vst2 = nullptr;
    ClapModule clapModule;
    ClapInstance clap{clapModule};
    vst3::IPluginFactory2* factory = nullptr;
    vst3::IEditController* controller = nullptr;
    int read = 0, refused = 0;
};

// 1,001 values from 0 to 1 and the edges a slider or host reaches.
std::vector<float> values() {
    std::vector<float> v;
    for (int k = 0; k <= 1000; ++k) v.push_back(static_cast<float>(k) / 1000.0f);
    for (float edge : {1e-30f, 1.0f / 3.0f, 0.5000001f, 0.707f, 0.99999994f}) v.push_back(edge);
    return v;
}

TEST_F(FormatTexts, EveryValueShowsTheVst2TextInEveryFormat) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        for (float v : values()) {
            SCOPED_TRACE(testing::Message() << "index " << i << " value " << v);
            const std::string text = vst2Text(i, v);
            EXPECT_EQ(clap.text(static_cast<ClapId>(i), unitValue(i, v)), text);
            EXPECT_EQ(vst3Text(i, v), text);
        }
    }
}

TEST_F(FormatTexts, EveryShownTextReadsToOneValueInEveryFormat) {
    const char* labels[] = {"SWAP", "dB", "dB", "pan", "degree", "dB"};
    static_assert(sizeof labels / sizeof labels[0] == kNumParams);
    for (int32_t i = 0; i < kNumParams; ++i) {
        for (float v : values()) {
            const std::string text = vst2Text(i, v);
            expectOneReading(i, text);
            expectOneReading(i, text + " " + labels[i]);
        }
    }
    EXPECT_EQ(refused, 0);
}

// Quantities typed in the unit, over the range and beyond it, with the
// unit's names and without; and texts that are no quantity.
TEST_F(FormatTexts, EveryTypedTextReadsToOneValueInEveryFormat) {
    struct Grid {
        double from, to, step;
        std::vector<std::string> units;
    };
    const Grid decibels{-70.0, 10.0, 0.173, {"", " dB", "dB", " DB"}};
    const Grid plain{-0.3, 1.3, 0.0037, {""}};
    const Grid degrees{40.0, 185.0, 0.293, {"", " deg", " degree", " degrees", "\xC2\xB0", " \xC2\xB0"}};
    const Grid* grids[] = {&plain, &decibels, &decibels, &plain, &degrees, &decibels};
    static_assert(sizeof grids / sizeof grids[0] == kNumParams);
    for (int32_t i = 0; i < kNumParams; ++i) {
        const Grid& g = *grids[i];
        for (double q = g.from; q <= g.to; q += g.step) {
            for (const char* format : {"%.2f", "%.5f", "%g", "%.0f"}) {
                char number[32];
                std::snprintf(number, sizeof number, format, q);
                for (const std::string& unit : g.units) expectOneReading(i, number + unit);
            }
        }
        for (const char* text :
             {"-oo",       "-oo dB", "-inf",  "+0",  " 0.25 ", "0.25", "-6 dB", "-6",     "90 deg", "90\xC2\xB0",
              "6.0206 dB", "+7 dB",  "1e999", "nan", "",       "abc",  "0.5x",  "0x1p-1", "90 dB",  "1,5"})
            expectOneReading(i, text);
    }
    EXPECT_GT(read, 10000);
    EXPECT_GT(refused, 0);
}

}  // namespace
