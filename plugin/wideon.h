// The effect instance a host receives: two inputs, two outputs, six
// parameters, four programs, an editor.
#pragma once

#include <memory>

#include "engine/parameter_ids.h"
#include "engine/product_names.h"
#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"
#include "vst/audio_effect_x.h"

class WideonGui;

constexpr int32_t kWideonUniqueID = fourCharCode(kVstUniqueId[0], kVstUniqueId[1], kVstUniqueId[2], kVstUniqueId[3]);

class Wideon : public AudioEffectX {
public:
    // [any] Builds the instance with program 0 current and its editor closed.
    // Throws std::bad_alloc with nothing left allocated if memory runs out.
    explicit Wideon(audioMasterCallback audioMaster);
    ~Wideon() override;

    void resume() override;
    // [audio]
    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;

    // [any] The one parameter setter: fields, current program's record, then
    // the editor (for every index, also those that store nothing).
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    bool string2parameter(int32_t index, char* text) override;

    // [any] Selecting a program restores its factory values and name first.
    void setProgram(int32_t program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;

    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    bool getInputProperties(int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t index, VstPinProperties* properties) override;

    // [any] For tests and tools: the parameter fields as the kernel sees them.
    const StereoParameters& parameters() const { return params; }
    // [ui] For tests and tools: the editor panel the host's editor requests
    // reach; null once another editor took its place.
    WideonGui* editorPanel();

private:
    WideonProgram& currentRecord() { return programs[curProgram.load(std::memory_order_relaxed)]; }

    std::unique_ptr<WideonProgram[]> programs;
    StereoParameters params;
    KernelPath kernelPath;
};
