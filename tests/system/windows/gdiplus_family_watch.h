// Watches the font families the code under test takes from GDI+ by name:
// this program's own definitions of the GDI+ calls that make, use and
// delete a family stand in front of GDI+'s (which they call), so a family
// used after its last deletion is counted. Wine cannot show such a use:
// it hands every caller the same family of its installed fonts and never
// frees it, however often it is deleted.
#pragma once

namespace wintest {

struct FamilyWatch {
    int taken = 0;     // families answered by name
    int deleted = 0;   // deletions of those
    int used = 0;      // calls on a family taken by name
    int usedDead = 0;  // of those, on a family deleted as often as taken
};

// [any] What was seen since the last reset.
FamilyWatch familyWatch();
// [any]
void resetFamilyWatch();

}  // namespace wintest
