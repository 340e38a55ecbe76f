// Reference counting for kit objects shared between owners (images, views).
#pragma once

#include <cstdint>

class CBaseObject {
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    // [ui] Takes one more reference.
    void remember() { ++references; }
    // [ui] Drops one reference; the last one deletes the object.
    void forget() {
        if (--references == 0) delete this;
    }
    int32_t getNbReference() const { return references; }

protected:
    virtual ~CBaseObject() = default;

private:
    int32_t references = 1;  // the creator's
};

// Holds one more reference while it lives: the object outlives a call that
// may drop every other reference to it (an owner closing it from inside).
class CKeepAlive {
public:
    explicit CKeepAlive(CBaseObject& object) : object(object) { object.remember(); }
    ~CKeepAlive() { object.forget(); }
    CKeepAlive(const CKeepAlive&) = delete;
    CKeepAlive& operator=(const CKeepAlive&) = delete;

private:
    CBaseObject& object;
};
