/*
 * Relays bytes between X clients and the real server over Unix sockets, parsing the client side to
 * count requests. The constructor binds a listening socket and starts a worker thread; run()
 * polls, accept() pairs each client with a server connection, and forward() copies one chunk and
 * hands client bytes to count(). The worker reads and counts under one mutex, which also guards
 * the totals. The query methods call settle() first and then take that mutex, so they must not be
 * called with it held.
 */
#include "tests/support/x_request_counter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace editortest {

// One client's connection and the proxy's own to the server.
struct XRequestCounter::Link {
    // -1 means not open, so a link dropped halfway through accept() closes just what it has.
    int client = -1;
    int server = -1;
    bool setUp = false;  // the connection's setup block has gone through
    bool bigEndian = false;
    size_t skip = 0;                // bytes of a counted request still to come
    std::vector<uint8_t> unparsed;  // the start of a request not yet whole
    ~Link() {
        if (client >= 0) close(client);
        if (server >= 0) close(server);
    }
};

namespace {

// The abstract socket Xlib and xcb try first on Linux, then the file.
sockaddr_un unixAddress(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, so the path is copied in one place later and the
    // zeroed first byte stays.
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
    return address;
}

// The length is part of an abstract name, so it must be exact: for "/tmp/.X11-unix/X700" it is 2 +
// 19 + 1 = 22 on Linux. Passing the whole structure's size would name a different socket.
socklen_t addressLength(const std::string& path, bool abstract) {
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
}

std::string socketPath(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

int connectTo(const std::string& path) {
    for (bool abstract : {true, false}) {
        // Each attempt gets a fresh socket, as one whose connect failed is not reused.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        const sockaddr_un address = unixAddress(path, abstract);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), addressLength(path, abstract)) == 0) return fd;
        close(fd);
    }
    return -1;
}

// write may take only part of the data, so this goes on from where it stopped.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads an unsigned integer in the client's byte order: bytes 01 02 give 258 big-endian and 513
// little-endian.
uint32_t card(const uint8_t* p, int bytes, bool bigEndian) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[bigEndian ? bytes - 1 - i : i]) << (8 * i);
    return value;
}

// Rounds up to a multiple of four, as X pads its fields: 18 gives 20, 16 stays 16.
size_t padded(uint32_t n) { return (n + 3u) & ~3u; }

}  // namespace

XRequestCounter::XRequestCounter(const std::string& target, bool becomeDisplay) {
    // Skips the colon; atoi stops at a dot, so ":1.0" gives 1. An empty target means display 0.
    targetPath = socketPath(std::atoi(target.c_str() + (target.empty() ? 0 : 1)));
    // A number no server on this machine uses: no lock file, and the
    // abstract name is ours alone once bound.
    for (int number = 700 + getpid() % 200; number < 1100 && listener < 0; ++number) {
        if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
        if (access(socketPath(number).c_str(), F_OK) == 0) continue;
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = unixAddress(socketPath(number), true);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), addressLength(socketPath(number), true)) == 0 &&
            listen(fd, 16) == 0) {
            listener = fd;
            displayName = ":" + std::to_string(number);
        } else {
            close(fd);
        }
    }
    if (listener < 0 || pipe2(wake, O_CLOEXEC) != 0) throw std::runtime_error("no display number for the counter");
    // Started only once the listener and the pipe exist, since the worker uses both without the
    // lock.
    worker = std::thread([this] { run(); });
    if (!becomeDisplay) return;
    becameDisplay = true;
    if (const char* old = std::getenv("DISPLAY")) {
        hadDisplay = true;
        // Copied, because the setenv below may invalidate the pointer getenv gave.
        oldDisplay = old;
    }
    setenv("DISPLAY", displayName.c_str(), 1);
}

XRequestCounter::~XRequestCounter() {
    // Set before the byte is written, so the woken worker sees it. poll has no timeout: without
    // the byte, join could wait for ever.
    stopping = true;
    const char byte = 0;
    if (write(wake[1], &byte, 1) < 0) {
    }
    worker.join();
    links.clear();
    close(listener);
    close(wake[0]);
    close(wake[1]);
    if (!becameDisplay) return;
    if (hadDisplay)
        setenv("DISPLAY", oldDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

void XRequestCounter::run() {
    while (!stopping) {
        std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> held(lock);
            for (const auto& link : links) {
                fds.push_back({link->client, POLLIN, 0});
                fds.push_back({link->server, POLLIN, 0});
            }
        }
        // Polled without the lock, so callers can read the totals meanwhile. Only this thread
        // changes links while it runs, so the slots still match afterwards.
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        // Must come before the lock below, which accept() takes itself. A new link goes at the end
        // and is polled from the next turn.
        if (fds[1].revents & POLLIN) accept();
        std::lock_guard<std::mutex> held(lock);
        for (size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            // Link k has slots 2 + 2k (client) and 3 + 2k (server): slot 5 is link 1's server.
            const size_t which = (i - 2) / 2;
            if (which >= links.size()) break;
            if (!forward(*links[which], i % 2 == 0)) {
                links.erase(links.begin() + static_cast<std::ptrdiff_t>(which));
                break;  // the indices have moved: poll again
            }
        }
    }
}

void XRequestCounter::accept() {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    auto link = std::make_unique<Link>();
    link->client = client;
    link->server = connectTo(targetPath);
    // Dropping the link here closes the client's socket too.
    if (link->server < 0) return;
    std::lock_guard<std::mutex> held(lock);
    links.push_back(std::move(link));
}

// Returns false on end of stream or an error at either end; run() then erases the link, which
// closes both sockets.
bool XRequestCounter::forward(Link& link, bool fromClient) {
    uint8_t buffer[65536];
    const ssize_t n = read(fromClient ? link.client : link.server, buffer, sizeof buffer);
    if (n <= 0) return false;
    if (!writeAll(fromClient ? link.server : link.client, buffer, static_cast<size_t>(n))) return false;
    if (fromClient) count(link, buffer, static_cast<size_t>(n));
    return true;
}

void XRequestCounter::count(Link& link, const uint8_t* data, size_t n) {
    // The rest of a request counted already (an image's pixels) is not kept.
    const size_t skipped = std::min(link.skip, n);
    // Bytes skipped here belong to a request already counted. While skip is above zero, unparsed
    // is empty.
    link.skip -= skipped;
    link.unparsed.insert(link.unparsed.end(), data + skipped, data + n);
    const std::vector<uint8_t>& bytes = link.unparsed;
    size_t at = 0;
    for (;;) {
        const uint8_t* p = bytes.data() + at;
        const size_t left = bytes.size() - at;
        size_t size = 0;
        if (!link.setUp) {
            // Byte order, protocol version, then the lengths of the
            // authorisation's name and data.
            if (left < 12) break;
            link.bigEndian = p[0] == 'B';
            // An 18-byte name with 16 bytes of data makes 12 + 20 + 16 = 48 bytes.
            size = 12 + padded(card(p + 6, 2, link.bigEndian)) + padded(card(p + 8, 2, link.bigEndian));
        } else {
            // The length in four-byte units; 0 says a 32-bit one follows (BIG-REQUESTS).
            if (left < 4) break;
            size = size_t{4} * card(p + 2, 2, link.bigEndian);
            const bool big = size == 0;
            if (big) {
                if (left < 8) break;
                size = size_t{4} * card(p + 4, 4, link.bigEndian);
            }
            // A size of 0 would also leave the position unmoved and loop for ever.
            if (size < 4) size = 4;  // malformed: step over it
            if (p[0] == kPutImage) {
                // Width, height, x and y after the drawable and the GC.
                const size_t fields = big ? 16 : 12;
                // Leaves before anything is counted: the request stays in unparsed and is parsed
                // again from its start when more bytes come, so it counts once.
                if (left < fields + 8) break;
                // The position is signed: 0xFFFF is -1, for an image starting left of or above its
                // drawable.
                areas.push_back({static_cast<int16_t>(card(p + fields + 4, 2, link.bigEndian)),
                                 static_cast<int16_t>(card(p + fields + 6, 2, link.bigEndian)),
                                 static_cast<int>(card(p + fields, 2, link.bigEndian)),
                                 static_cast<int>(card(p + fields + 2, 2, link.bigEndian))});
            }
            ++total;
            ++byOpcode[p[0]];
        }
        link.setUp = true;
        // The header was enough to count it. With 300 of 1000 bytes here, the other 700 are
        // skipped as they arrive.
        if (left < size) {
            link.skip = size - left;
            at = bytes.size();
            break;
        }
        at += size;
    }
    // Keeps only a start too short to parse.
    link.unparsed.erase(link.unparsed.begin(), link.unparsed.begin() + static_cast<std::ptrdiff_t>(at));
}

// The worker holds the lock from reading a chunk until it is counted, so finding no unread bytes
// while holding it means that what was read has been counted too.
void XRequestCounter::settle() {
    for (;;) {
        {
            std::lock_guard<std::mutex> held(lock);
            bool drained = true;
            for (const auto& link : links) {
                int unread = 0;
                if (ioctl(link->client, FIONREAD, &unread) == 0 && unread > 0) drained = false;
            }
            if (drained) return;
        }
        // The lock is released by now, so the worker can get on with the unread bytes.
        std::this_thread::yield();
    }
}

uint64_t XRequestCounter::requests() {
    settle();
    std::lock_guard<std::mutex> held(lock);
    return total;
}

uint64_t XRequestCounter::requests(uint8_t opcode) {
    settle();
    std::lock_guard<std::mutex> held(lock);
    const auto found = byOpcode.find(opcode);
    return found == byOpcode.end() ? 0 : found->second;
}

std::vector<XRequestCounter::Area> XRequestCounter::putImages() {
    settle();
    std::lock_guard<std::mutex> held(lock);
    // Copied while the lock is held, so the caller's list does not change as more images pass.
    return areas;
}

}  // namespace editortest
