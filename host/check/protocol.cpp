/*
 * Turns check events into single lines and back, and writes them to a file descriptor, with the
 * line break as the only mark between messages.
 */
#include "host/check/protocol.h"

#include <unistd.h>

#include <cerrno>

namespace vsthost {

std::string encodeCheckMessage(CheckEvent event, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 3);
    line += static_cast<char>(event);
    line += ' ';
    for (char c : text) {
        line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    line += '\n';
    return line;
}

std::optional<CheckMessage> decodeCheckMessage(std::string_view line) {
    // Expects the line without its line break, which would otherwise stay in the text. "P " is the
    // shortest valid message, a pass with an empty remark.
    if (line.size() < 2 || line[1] != ' ') {
        return std::nullopt;
    }
    switch (static_cast<CheckEvent>(line[0])) {
        case CheckEvent::Begin:
        case CheckEvent::Step:
        case CheckEvent::Pass:
        case CheckEvent::Fail:
        case CheckEvent::Skip:
        case CheckEvent::Defect:
        case CheckEvent::Done: return CheckMessage{static_cast<CheckEvent>(line[0]), std::string(line.substr(2))};
    }
    return std::nullopt;
}

void sendCheckMessage(int fd, CheckEvent event, std::string_view text) {
    const std::string line = encodeCheckMessage(event, text);
    std::size_t sent = 0;
    while (sent < line.size()) {
        // write may take only part of the line, so the loop goes on from the first unsent byte.
        const ssize_t n = write(fd, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace vsthost
