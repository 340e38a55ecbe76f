#include "host/check/context.h"

#include <exception>

#include "host/check/module.h"
#include "host/check/protocol.h"

namespace vsthost {

CheckContext::CheckContext(int fd, CheckModule& module) : fd_(fd), module_(module) {}

CheckModule& CheckContext::module() {
    if (!module_.loaded()) {
        step("dlopen");
        try {
            module_.load();
        } catch (const std::exception& error) {
            abort(error.what());
        }
    }
    return module_;
}

void CheckContext::step(std::string_view what) { sendCheckMessage(fd_, CheckEvent::Step, what); }

void CheckContext::fail(std::string detail) {
    if (failures_++ == 0) {
        firstFailure_ = std::move(detail);
    }
}

void CheckContext::abort(std::string detail) {
    fail(std::move(detail));
    throw CheckAbort{};
}

void CheckContext::skip(std::string reason) {
    skipped_ = true;
    skipReason_ = std::move(reason);
    throw CheckAbort{};
}

void CheckContext::remark(std::string text) { remark_ = std::move(text); }

bool CheckContext::finish() {
    if (failures_ > 0) {
        std::string text = firstFailure_;
        if (failures_ > 1) {
            text += " (and " + std::to_string(failures_ - 1) + " more)";
        }
        sendCheckMessage(fd_, CheckEvent::Fail, text);
        return false;
    }
    if (skipped_) {
        sendCheckMessage(fd_, CheckEvent::Skip, skipReason_);
    } else {
        sendCheckMessage(fd_, CheckEvent::Pass, remark_);
    }
    return true;
}

}  // namespace vsthost
