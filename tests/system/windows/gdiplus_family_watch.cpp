/*
 * Defines eight GDI+ flat calls inside the program, so that its calls on font families arrive here
 * first. Each wrapper notes the family in the shared counts and passes its arguments on unchanged
 * to the function of the same name in gdiplus.dll, whose status it returns. A family enters the
 * books only when it is created by name; uses and deletions of others are forwarded uncounted. The
 * lock guards both the counts and the map, and is not held during the real call.
 */
#include "tests/system/windows/gdiplus_family_watch.h"

#include <windows.h>
// windows.h first: GDI+ builds on its types.
#include <gdiplus.h>

#include <map>

#include "tests/support/loaded_module.h"

namespace {

using namespace Gdiplus;

SRWLOCK lock = SRWLOCK_INIT;
wintest::FamilyWatch seen;
// Entries stay at zero after the last deletion, which is how a later use is recognised as dead. If
// GDI+ hands out the same address again, the count rises and the family is live once more.
std::map<const GpFontFamily*, int> holds;  // of each family taken by name: takings less deletions

// Looks the function up in the DLL by name, since calling it directly would come back to the
// wrapper here. Function must match the real signature and calling convention, as nothing checks
// the cast.
template <typename Function>
Function real(const char* name) {
    // Never closed: families are still deleted through these calls while
    // the program's statics go at exit.
    static const auto* gdiplus = new testsupport::LoadedModule("gdiplus.dll");
    return gdiplus->symbol<Function>(name);
}

void taken(const GpFontFamily* family) {
    AcquireSRWLockExclusive(&lock);
    ++seen.taken;
    ++holds[family];
    ReleaseSRWLockExclusive(&lock);
}

void deleted(const GpFontFamily* family) {
    AcquireSRWLockExclusive(&lock);
    const auto held = holds.find(family);
    if (held != holds.end()) {
        ++seen.deleted;
        --held->second;
    }
    ReleaseSRWLockExclusive(&lock);
}

void used(const GpFontFamily* family) {
    AcquireSRWLockExclusive(&lock);
    const auto held = holds.find(family);
    if (held != holds.end()) {
        ++seen.used;
        // Taken twice and deleted once leaves 1, still live; a second deletion leaves 0, and a use
        // after that counts here.
        if (held->second <= 0) ++seen.usedDead;
    }
    ReleaseSRWLockExclusive(&lock);
}

}  // namespace

namespace wintest {

FamilyWatch familyWatch() {
    AcquireSRWLockShared(&lock);
    const FamilyWatch copy = seen;
    ReleaseSRWLockShared(&lock);
    return copy;
}

// Clears the counts but not the holds, so a family taken before the reset is still known, and its
// deletion afterwards adds to deleted with no matching taken.
void resetFamilyWatch() {
    AcquireSRWLockExclusive(&lock);
    seen = {};
    ReleaseSRWLockExclusive(&lock);
}

}  // namespace wintest

namespace Gdiplus {
namespace DllExports {

extern "C" {

GpStatus WINGDIPAPI GdipCreateFontFamilyFromName(GDIPCONST WCHAR* name, GpFontCollection* collection,
                                                 GpFontFamily** family) {
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST WCHAR*, GpFontCollection*, GpFontFamily**);
    const GpStatus status = real<Call>("GdipCreateFontFamilyFromName")(name, collection, family);
    // A failed call may leave no valid family in the output, so only a successful one is recorded.
    if (status == Ok && family != nullptr && *family != nullptr) taken(*family);
    return status;
}

GpStatus WINGDIPAPI GdipDeleteFontFamily(GpFontFamily* family) {
    // Recorded before the real deletion, so a use from another thread while that runs already
    // counts as dead.
    deleted(family);
    return real<GpStatus(WINGDIPAPI*)(GpFontFamily*)>("GdipDeleteFontFamily")(family);
}

GpStatus WINGDIPAPI GdipCreateFont(GDIPCONST GpFontFamily* family, REAL size, INT style, Unit unit, GpFont** font) {
    used(family);
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST GpFontFamily*, REAL, INT, Unit, GpFont**);
    return real<Call>("GdipCreateFont")(family, size, style, unit, font);
}

GpStatus WINGDIPAPI GdipIsStyleAvailable(GDIPCONST GpFontFamily* family, INT style, BOOL* available) {
    used(family);
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST GpFontFamily*, INT, BOOL*);
    return real<Call>("GdipIsStyleAvailable")(family, style, available);
}

GpStatus WINGDIPAPI GdipGetFamilyName(GDIPCONST GpFontFamily* family, WCHAR* name, LANGID language) {
    used(family);
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST GpFontFamily*, WCHAR*, LANGID);
    return real<Call>("GdipGetFamilyName")(family, name, language);
}

GpStatus WINGDIPAPI GdipGetEmHeight(GDIPCONST GpFontFamily* family, INT style, UINT16* value) {
    used(family);
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST GpFontFamily*, INT, UINT16*);
    return real<Call>("GdipGetEmHeight")(family, style, value);
}

GpStatus WINGDIPAPI GdipGetCellAscent(GDIPCONST GpFontFamily* family, INT style, UINT16* value) {
    used(family);
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST GpFontFamily*, INT, UINT16*);
    return real<Call>("GdipGetCellAscent")(family, style, value);
}

GpStatus WINGDIPAPI GdipGetCellDescent(GDIPCONST GpFontFamily* family, INT style, UINT16* value) {
    used(family);
    using Call = GpStatus(WINGDIPAPI*)(GDIPCONST GpFontFamily*, INT, UINT16*);
    return real<Call>("GdipGetCellDescent")(family, style, value);
}

}  // extern "C"

}  // namespace DllExports
}  // namespace Gdiplus
