#pragma once

#include <filesystem>
#include <initializer_list>

namespace dravik {

// A library opened when it is first needed instead of when the program starts. The music
// synthesiser, the voice, the sound output and the charts bring dozens of libraries with them;
// loading those before the table is on the screen made the start noticeably slower, and the
// first picture needs none of them. A library stays open for the rest of the run.

// The first of `names` that the system's loader finds, or null.
void* OpenLateLibrary(std::initializer_list<const char*> names);

// One of the program's own modules (`name`.so), from the folder the program keeps them in: its
// own folder in the build tree, the library folder of an installation. Null when it is missing.
void* OpenModule(const char* name);
// Where OpenModule looks first (tests, whose programs lie in another folder than the modules).
void UseModuleFolder(const std::filesystem::path& folder);

// The address of `name` in `library`, or null.
void* LateSymbol(void* library, const char* name);

// Takes the function `name` from `library` into `slot`; false when it is missing.
template <typename Function>
bool BindLate(void* library, const char* name, Function*& slot) {
    slot = reinterpret_cast<Function*>(LateSymbol(library, name));
    return slot != nullptr;
}

}  // namespace dravik
