// The lines the checking child sends its parent through a pipe: one event a
// line, a letter and a text, so the parent always knows which check runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vsthost {

enum class CheckEvent : char {
    Begin = 'B',   // text: the check's name
    Step = 'S',    // text: what the check is about to ask the plug-in
    Pass = 'P',    // text: a remark, may be empty
    Fail = 'F',    // text: what went wrong
    Skip = 'K',    // text: why the check does not apply
    Defect = 'D',  // text: one distinct defect behind the coming failure
    Done = 'E',    // the child has nothing more to say
};

struct CheckMessage {
    CheckEvent event;
    std::string text;
};

// One line, the text's own line breaks turned into blanks.
std::string encodeCheckMessage(CheckEvent event, std::string_view text);
// Empty for a line that is no message (the parent then ignores it).
std::optional<CheckMessage> decodeCheckMessage(std::string_view line);

// Writes one message whole; a parent that went away is not the child's concern.
void sendCheckMessage(int fd, CheckEvent event, std::string_view text);

}  // namespace vsthost
