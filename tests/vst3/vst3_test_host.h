// Our own VST3 host for tests: loads the bundle's module as hosts do and
// offers the host objects a plug-in meets (streams, parameter changes).
#pragma once

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loaded_module.h"
#include "vst3/vst3_interfaces.h"

namespace vst3test {

using namespace vst3;

// The module, entered on load and left on unload, through the loader's
// entries of the platform; the factory is released by the test that holds it.
class Module {
public:
#if defined(_WIN32)
    static constexpr const char* kEntryName = "InitDll";
    static constexpr const char* kExitName = "ExitDll";
#else
    static constexpr const char* kEntryName = "ModuleEntry";
    static constexpr const char* kExitName = "ModuleExit";
#endif

    // Throws if the entry refuses. The destructor does not run for a half-built object, so the
    // exit entry is then not called.
    explicit Module(const char* path) : library(path) {
        factoryEntry = library.function<IPluginFactory2* (*)()>("GetPluginFactory");
        exitEntry = library.function<bool (*)()>(kExitName);
#if defined(_WIN32)
        const bool entered = library.function<bool (*)()>(kEntryName)();
#else
        // Here the entry takes the library's native handle; on Windows it takes nothing.
        const bool entered = library.function<bool (*)(void*)>(kEntryName)(library.native());
#endif
        if (!entered) throw std::runtime_error("the module's entry refused");
    }
    // Runs before the members are destroyed, so the library is still held when its exit function
    // is called. Anything obtained from the factory must be released before this.
    ~Module() { exitEntry(); }
    IPluginFactory2* factory() { return factoryEntry(); }

private:
    testsupport::LoadedModule library;
    IPluginFactory2* (*factoryEntry)() = nullptr;
    bool (*exitEntry)() = nullptr;
};

// A host stream over bytes in memory. Reads serve at most `chunk` bytes a
// call; `failAtEnd` makes a read at the end fail rather than give 0 bytes.
class MemoryStream : public IBStream {
public:
    // The default chunk of 1 << 30 is far above the size of the tests' states, so it sets no limit
    // in practice.
    explicit MemoryStream(std::vector<unsigned char> initial = {}, int32_t chunk = 1 << 30, bool failAtEnd = false)
        : IBStream{&kTable}, bytes(std::move(initial)), chunk(chunk), failAtEnd(failAtEnd) {}

    std::vector<unsigned char> bytes;
    // Moved by reads alone and never beyond the size of bytes, which keeps the subtraction in read
    // from wrapping.
    size_t position = 0;
    int32_t chunk;
    bool failAtEnd;
    // Starts at the owner's own reference. Release never deletes, so a test can compare the count
    // afterwards.
    int refs = 1;

private:
    // The downcast holds because kTable is private and only MemoryStream objects carry it.
    static MemoryStream& self(IBStream* s) { return *static_cast<MemoryStream*>(s); }
    static tresult query(IBStream* s, const TUID& iid, void** obj) {
        if (sameTuid(kFUnknownIid, &iid) || sameTuid(kIBStreamIid, &iid)) {
            *obj = s;
            ++self(s).refs;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    static uint32_t addRef(IBStream* s) { return static_cast<uint32_t>(++self(s).refs); }
    static uint32_t release(IBStream* s) { return static_cast<uint32_t>(--self(s).refs); }
    static tresult read(IBStream* s, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
        MemoryStream& m = self(s);
        const size_t left = m.bytes.size() - m.position;
        if (left == 0 && m.failAtEnd) return kResultFalse;
        // The smallest of what is left, what is asked for and the chunk. With 36 bytes, a chunk of
        // 7 and position 28, a request for 16 gives 7; the next gives the last 1.
        const size_t n = std::min({left, static_cast<size_t>(numBytes), static_cast<size_t>(m.chunk)});
        // An empty vector may have a null data pointer, which memcpy must not be given.
        if (n > 0) std::memcpy(buffer, m.bytes.data() + m.position, n);
        m.position += n;
        if (numBytesRead) *numBytesRead = static_cast<int32_t>(n);
        // Success even for a short read or for 0 bytes, so the caller has to look at the count.
        return kResultOk;
    }
    static tresult write(IBStream* s, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
        MemoryStream& m = self(s);
        const auto* b = static_cast<const unsigned char*>(buffer);
        // Appends whatever the read position is, so a stream that was just written reads from its
        // first byte.
        m.bytes.insert(m.bytes.end(), b, b + numBytes);
        if (numBytesWritten) *numBytesWritten = numBytes;
        return kResultOk;
    }
    // Seeking is refused, so the plug-in has to read and write its state straight through.
    static tresult seek(IBStream*, int64_t, int32_t, int64_t*) { return kNotImplemented; }
    static tresult tell(IBStream* s, int64_t* pos) {
        *pos = static_cast<int64_t>(self(s).position);
        return kResultOk;
    }
    static constexpr IBStream::Vtbl kTable = {query, addRef, release, read, write, seek, tell};
};

// One parameter's points of a block.
class ValueQueue : public IParamValueQueue {
public:
    // The points are kept in the order given, with no sorting by offset; the test lists them as
    // the plug-in should meet them.
    ValueQueue(ParamID id, std::vector<std::pair<int32_t, double>> points)
        : IParamValueQueue{&kTable}, id(id), points(std::move(points)) {}

    ParamID id;
    std::vector<std::pair<int32_t, double>> points;

private:
    static ValueQueue& self(IParamValueQueue* q) { return *static_cast<ValueQueue*>(q); }
    static tresult query(IParamValueQueue*, const TUID&, void** obj) {
        *obj = nullptr;
        return kNoInterface;
    }
    // Serves as both addRef and release. Nothing is counted, as the queue lives and dies with the
    // test's own objects.
    static uint32_t one(IParamValueQueue*) { return 1; }
    static ParamID getId(IParamValueQueue* q) { return self(q).id; }
    static int32_t count(IParamValueQueue* q) { return static_cast<int32_t>(self(q).points.size()); }
    static tresult getPoint(IParamValueQueue* q, int32_t index, int32_t& offset, ParamValue& value) {
        // An index out of range leaves offset and value as they were.
        if (index < 0 || index >= count(q)) return kInvalidArgument;
        offset = self(q).points[index].first;
        value = self(q).points[index].second;
        return kResultOk;
    }
    static tresult addPoint(IParamValueQueue* q, int32_t offset, ParamValue value, int32_t& index) {
        // Taken before the push, so it is the index of the new point.
        index = count(q);
        self(q).points.push_back({offset, value});
        return kResultOk;
    }
    static constexpr IParamValueQueue::Vtbl kTable = {query, one, one, getId, count, getPoint, addPoint};
};

// A block's changes, one queue a parameter; the plug-in's own changes are
// added to it as hosts add them, a queue for each new id.
class ParameterChanges : public IParameterChanges {
public:
    explicit ParameterChanges(std::vector<ValueQueue> queues = {})
        : IParameterChanges{&kTable}, queues(std::move(queues)) {
        // Through this, because the bare name is the parameter, which has already been moved from.
        this->queues.reserve(64);  // queues handed out stay where they are
    }

    std::vector<ValueQueue> queues;

private:
    static ParameterChanges& self(IParameterChanges* c) { return *static_cast<ParameterChanges*>(c); }
    static tresult query(IParameterChanges*, const TUID&, void** obj) {
        *obj = nullptr;
        return kNoInterface;
    }
    static uint32_t one(IParameterChanges*) { return 1; }
    static int32_t count(IParameterChanges* c) { return static_cast<int32_t>(self(c).queues.size()); }
    static IParamValueQueue* data(IParameterChanges* c, int32_t index) {
        // An index below zero or past the last queue gives null.
        return index >= 0 && index < count(c) ? &self(c).queues[index] : nullptr;
    }
    // Asking again for an id returns its existing queue, so points for one parameter gather in one
    // place.
    static IParamValueQueue* add(IParameterChanges* c, const ParamID& id, int32_t& index) {
        auto& queues = self(c).queues;
        for (size_t i = 0; i < queues.size(); ++i)
            if (queues[i].id == id) {
                index = static_cast<int32_t>(i);
                return &queues[i];
            }
        // Refuses rather than grow: a reallocation would move the queues and leave the plug-in
        // with dangling pointers to those it was given before.
        if (queues.size() == queues.capacity()) return nullptr;
        queues.emplace_back(id, std::vector<std::pair<int32_t, double>>{});
        index = static_cast<int32_t>(queues.size() - 1);
        return &queues.back();
    }
    static constexpr IParameterChanges::Vtbl kTable = {query, one, one, count, data, add};
};

// A text of a String128, for comparing.
inline std::string narrow(const TChar* text) {
    std::string s;
    // Stops at the terminator or after 128 characters, so a full String128 without one is not
    // overrun. Each character is cut to a char, which keeps plain ASCII intact.
    for (int i = 0; i < 128 && text[i]; ++i) s += static_cast<char>(text[i]);
    return s;
}

inline std::vector<TChar> wide(const char* text) {
    std::vector<TChar> w(text, text + std::strlen(text));
    // The range above leaves out the terminator, so it is added here. Callers pass data() of a
    // temporary, which lives until the end of the full expression and so outlasts the call.
    w.push_back(0);
    return w;
}

}  // namespace vst3test
