// process on the audio thread, with every parameter and the program changing
// at offsets inside the blocks and with blocks of no audio: no allocation, no
// lock. The allocator and the mutex are the counting ones of this program.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "call_counters.h"
#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_test_host.h"

namespace vst3test {
namespace {

// Plays a host around the audio processor alone and requires that a long run of process calls
// counts no allocation, no release and no lock. Buffers, queues and the change list are built
// before the counted section opens, because they allocate; what the loops create is plain structs
// on the stack. The section is stopped before the results are checked.
TEST(Vst3Realtime, ProcessWithChangesNeitherAllocatesNorLocks) {
    Module module(WIDEON_VST3_MODULE);
    IPluginFactory2* factory = module.factory();
    PClassInfo info{};
    ASSERT_EQ(factory->vtbl->getClassInfo(factory, 0, &info), kResultOk);
    void* obj = nullptr;
    ASSERT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(info.cid.bytes),
                                            reinterpret_cast<const char*>(kIAudioProcessorIid.bytes), &obj),
              kResultOk);
    auto* p = static_cast<IAudioProcessor*>(obj);
    // 4096 is the largest block announced, and the longest one the loop sends.
    ProcessSetup setup{0, kSample32, 4096, 48000.0};
    ASSERT_EQ(p->vtbl->setupProcessing(p, setup), kResultOk);
    ASSERT_EQ(p->vtbl->setProcessing(p, 1), kResultOk);

    std::vector<float> channels[4];
    for (auto& c : channels) c.assign(4096, 0.0f);
    for (size_t i = 0; i < 4096; ++i) channels[0][i] = std::sin(0.01f * i), channels[1][i] = std::cos(0.013f * i);
    float* ins[2] = {channels[0].data(), channels[1].data()};
    float* outs[2] = {channels[2].data(), channels[3].data()};
    AudioBusBuffers inBus{2, 0, {ins}}, outBus{2, 0, {outs}};

    // Every parameter and the program, at offsets within and past each block.
    std::vector<ValueQueue> queues;
    // Runs up to and including kNumParams, the program's id. Id 6, for example, gets 0.6 at frame
    // 0, 0.9 at 18, 1/3 at 700 and 0.5 at 5000; in a block of 512 the last two lie past the end.
    for (ParamID id = 0; id <= static_cast<ParamID>(kNumParams); ++id)
        queues.emplace_back(id, std::vector<std::pair<int32_t, double>>{
                                    {0, 0.1 * id}, {static_cast<int32_t>(3 * id), 0.9}, {700, 1.0 / 3}, {5000, 0.5}});
    ParameterChanges changes(queues);

    realtime::CountedSection section;
    for (int32_t frames : {1, 7, 8, 13, 64, 512, 1023, 4096}) {
        for (bool inPlace : {false, true}) {
            for (IParameterChanges* c :
                 {static_cast<IParameterChanges*>(&changes), static_cast<IParameterChanges*>(nullptr)}) {
                ProcessData data{};
                data.symbolicSampleSize = kSample32;
                data.numSamples = frames;
                data.numInputs = data.numOutputs = 1;
                data.inputs = &inBus;
                // In place, the output overwrites the input, so later blocks start from processed
                // samples; that is fine here, as no sample is compared.
                data.outputs = inPlace ? &inBus : &outBus;
                data.inputParameterChanges = c;
                p->vtbl->process(p, data);
                // Zero frames and no buses: the call carries parameter changes alone, or nothing
                // at all when c is null.
                ProcessData flush{};
                flush.symbolicSampleSize = kSample32;
                flush.inputParameterChanges = c;
                p->vtbl->process(p, flush);
            }
        }
    }
    const realtime::CallCounts counts = section.stop();
    EXPECT_EQ(counts.allocations, 0u);
    EXPECT_EQ(counts.releases, 0u);
    EXPECT_EQ(counts.locks, 0u);

    EXPECT_EQ(p->vtbl->setProcessing(p, 0), kResultOk);
    // The processor goes before the factory, and both before module's destructor calls the exit
    // entry.
    EXPECT_EQ(p->vtbl->release(p), 0u);
    EXPECT_EQ(factory->vtbl->release(factory), 0u);
}

}  // namespace
}  // namespace vst3test
