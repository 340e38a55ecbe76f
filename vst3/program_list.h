// The factory programs as hosts list them in their own preset menus: one
// root unit, which every parameter belongs to, naming one program list
// of the four programs; the program-change parameter selects within it.
#pragma once

#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

constexpr int32_t kUnitCount = 1;  // the root alone
constexpr int32_t kProgramListCount = 1;
constexpr ProgramListID kProgramListId = 1;

// [any] Unit `index`'s record: the root unit, with no parent, naming the
// list; kInvalidArgument, the record untouched, for any other index.
tresult unitInfo(int32_t index, UnitInfo& info);

// [any] List `index`'s record: its id, name and the count of programs;
// kInvalidArgument, the record untouched, for any other index.
tresult programListInfo(int32_t index, ProgramListInfo& info);

// [any] Whether `program` is one of the list `list`.
bool isListedProgram(ProgramListID list, int32_t program);

// [any] Program `program`'s name in the list, from the factory table, into
// the host's 128 characters; kInvalidArgument, nothing written, for another
// list or program, or no buffer.
tresult programName(ProgramListID list, int32_t program, TChar* name);

}  // namespace vst3
