// Programs as hosts list, select and rename them. How long the names are is
// the text checks' concern, except for the name a host has just set too long.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/text_probe.h"

namespace vsthost {
namespace {

// Longer than the 24 characters a program name may have.
constexpr char kLongName[] = "Renamed by vsthost check 30 ch";
// sizeof counts the terminating null, hence the minus one. The step and the remark in
// checkProgramRenamed state 30 as plain text, so a name of another length must not compile.
static_assert(sizeof kLongName - 1 == 30);

std::string programName(int32_t index) { return "program " + std::to_string(index); }

// Fails the check when the text overran; the text either way.
std::string fittingName(CheckContext& context, const TextProbe& probe, const std::string& what) {
    const std::string fault = textFault(probe, kVstMaxProgNameLen);
    if (!fault.empty()) {
        // The first text is for the reader and names the place; the second is the defect by which
        // the report groups failures, and so leaves out what was being read.
        context.fail(what + " " + fault + ": " + shownText(probe.text),
                     textDefect("effGetProgramName", probe, kVstMaxProgNameLen));
    }
    return probe.text;
}

void selectProgram(CheckContext& context, const CheckInstance& instance, int32_t index) {
    context.step("effBeginSetProgram, effSetProgram " + std::to_string(index) + ", effEndSetProgram");
    instance.dispatch(effBeginSetProgram);
    // The program number travels in the value argument, and index stays 0. The begin and end calls
    // bracket the change, so their order matters.
    instance.dispatch(effSetProgram, 0, index);
    instance.dispatch(effEndSetProgram);
}

void requirePrograms(CheckContext& context, const AEffect& effect) {
    if (effect.numPrograms == 0) {
        context.skip("no programs");
    }
}

}  // namespace

void checkProgramsListed(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    requirePrograms(context, effect);
    int32_t named = 0;
    for (int32_t i = 0; i < effect.numPrograms; ++i) {
        context.step("effGetProgramNameIndexed " + std::to_string(i));
        // Counts the programs the plug-in answers for. An answer of 0 is no failure, as the opcode
        // is optional: 16 programs without it give "16 programs, 0 answered by index".
        named += readText(effect, effGetProgramNameIndexed, i, -1).answer != 0 ? 1 : 0;
    }
    context.remark(std::to_string(effect.numPrograms) + " programs, " + std::to_string(named) + " answered by index");
}

void checkProgramsSelected(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    requirePrograms(context, effect);
    for (int32_t i = 0; i < effect.numPrograms; ++i) {
        selectProgram(context, instance, i);
        context.step("effGetProgram and effGetProgramName after selecting " + programName(i));
        const intptr_t current = instance.dispatch(effGetProgram);
        if (current != i) {
            context.fail("effGetProgram answers " + std::to_string(current) + " after selecting " + programName(i));
        }
        const std::string name = readText(effect, effGetProgramName, 0, 0).text;
        const TextReply indexed = readText(effect, effGetProgramNameIndexed, i, -1);
        // The two names are compared only if the plug-in answered the indexed call; otherwise the
        // text says nothing about the program.
        if (indexed.answer != 0 && indexed.text != name) {
            context.fail(programName(i) + " is " + shownText(name) + " by effGetProgramName but " +
                         shownText(indexed.text) + " by effGetProgramNameIndexed");
        }
    }
    // Ends with a jump from the last program back to the first. Nothing is read afterwards, so
    // this only exercises the call.
    selectProgram(context, instance, 0);
}

void checkProgramRenamed(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    requirePrograms(context, effect);
    // A writable copy, since dispatch passes a plain void* and the constant must not be handed out
    // for writing. It holds 31 bytes, the terminator included.
    std::array<char, sizeof kLongName> name{};
    std::memcpy(name.data(), kLongName, sizeof kLongName);
    context.step("effSetProgramName with 30 characters");
    instance.dispatch(effSetProgramName, 0, 0, name.data());
    context.step("effGetProgramName after the rename");
    const std::string kept =
        fittingName(context, probeText(effect, effGetProgramName, 0, 0, kVstMaxProgNameLen), "the renamed program");
    const std::string sent(kLongName);
    // Any leading part of the sent name counts as taken: a plug-in that cuts at 24 characters
    // returns "Renamed by vsthost check" and gives "kept 24 of 30 characters". The empty text is
    // ruled out first because it would match as a prefix of anything. A name not taken is only
    // remarked on.
    if (!kept.empty() && sent.compare(0, kept.size(), kept) == 0) {
        context.remark("kept " + std::to_string(kept.size()) + " of 30 characters");
    } else {
        context.remark("name not taken: " + shownText(kept));
    }
}

}  // namespace vsthost
