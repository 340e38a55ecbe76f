/*
 * Gathers how one check went and sends it to the parent as messages on fd. Failures pile up while
 * the check runs on, whereas abort and skip leave it by throwing CheckAbort, which runOne in the
 * child catches before it calls finish. finish then turns the gathered state into one final
 * result.
 */
#include "host/check/context.h"

#include <algorithm>
#include <exception>

#include "host/check/module.h"
#include "host/check/protocol.h"

namespace vsthost {

CheckContext::CheckContext(int fd, CheckModule& module, std::string name)
    : fd(fd), checkModule(module), name(std::move(name)) {}

CheckModule& CheckContext::module() {
    if (!checkModule.loaded()) {
        step("dlopen");
        try {
            checkModule.load();
        } catch (const std::exception& error) {
            abort(error.what());
        }
    }
    return checkModule;
}

void CheckContext::step(std::string_view what) { sendCheckMessage(fd, CheckEvent::Step, what); }

void CheckContext::fail(std::string detail) { fail(std::move(detail), name); }

void CheckContext::fail(std::string detail, std::string defect) {
    if (failures++ == 0) {
        firstFailure = std::move(detail);
    }
    // A defect met several times is kept once, though each meeting still adds to the failure
    // count.
    if (std::find(defects.begin(), defects.end(), defect) == defects.end()) {
        defects.push_back(std::move(defect));
    }
}

void CheckContext::abort(std::string detail) {
    fail(std::move(detail));
    throw CheckAbort{};
}

void CheckContext::skip(std::string reason) {
    skipped = true;
    skipReason = std::move(reason);
    throw CheckAbort{};
}

void CheckContext::remark(std::string text) { remarkText = std::move(text); }

bool CheckContext::finish() {
    // Failures are looked at before the skip, so a check that failed and then skipped still fails.
    // Three failures read as the first detail followed by "(and 2 more)", with the defects sent
    // ahead of the Fail message.
    if (failures > 0) {
        std::string text = firstFailure;
        if (failures > 1) {
            text += " (and " + std::to_string(failures - 1) + " more)";
        }
        for (const std::string& defect : defects) {
            sendCheckMessage(fd, CheckEvent::Defect, defect);
        }
        sendCheckMessage(fd, CheckEvent::Fail, text);
        return false;
    }
    if (skipped) {
        sendCheckMessage(fd, CheckEvent::Skip, skipReason);
    } else {
        sendCheckMessage(fd, CheckEvent::Pass, remarkText);
    }
    return true;
}

}  // namespace vsthost
