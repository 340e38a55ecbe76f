// A display of its own in front of an X server: every connection made to it
// is passed on to the server byte for byte, and the requests the clients
// send are counted as they go through (and PutImage's areas written down),
// so a test or benchmark can see what a client asks of the server without
// looking inside the client. Made the DISPLAY while it lives unless asked
// otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace editortest {

class XRequestCounter {
public:
    // A PutImage's destination rectangle.
    struct Area {
        int x, y, width, height;
    };
    static constexpr uint8_t kPutImage = 72;

    // target: the server's display name (":N"). Throws when no display
    // number of its own can be had.
    explicit XRequestCounter(const std::string& target, bool becomeDisplay = true);
    ~XRequestCounter();
    XRequestCounter(const XRequestCounter&) = delete;
    XRequestCounter& operator=(const XRequestCounter&) = delete;

    const std::string& display() const { return displayName; }

    // Waits until every byte the clients have written so far has been read
    // and counted, then gives the requests of every connection since the
    // start (all of them, or of one major opcode).
    uint64_t requests();
    uint64_t requests(uint8_t opcode);
    // The PutImage areas so far, in order.
    std::vector<Area> putImages();

private:
    struct Link;
    void run();
    void settle();
    void accept();
    bool forward(Link& link, bool fromClient);
    void count(Link& link, const uint8_t* data, size_t n);

    int listener = -1;
    int wake[2] = {-1, -1};
    std::string displayName;
    std::string targetPath;
    std::mutex lock;  // held while bytes are read and counted
    std::vector<std::unique_ptr<Link>> links;
    std::map<uint8_t, uint64_t> byOpcode;
    uint64_t total = 0;
    std::vector<Area> areas;
    std::atomic<bool> stopping{false};
    std::thread worker;
    bool becameDisplay = false;
    bool hadDisplay = false;
    std::string oldDisplay;
};

}  // namespace editortest
