/*
 * Opens shared libraries at run time with dlopen. OpenLateLibrary tries names in order through the
 * system search path. OpenModule looks for the program's own modules by absolute path in up to
 * three folders: the one set by UseModuleFolder, an optional build-time folder relative to the
 * program, then the program's folder. LateSymbol looks up a name, returning null for a null
 * library.
 */
#include "ui/media/LateLibrary.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <vector>

namespace dravik {

void* OpenLateLibrary(std::initializer_list<const char*> names) {
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here. RTLD_LOCAL
    // keeps its symbols hidden from later loads.
    for (const char* name : names)
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL))
            return library;
    return nullptr;
}

namespace {

// Empty until UseModuleFolder is called, and an empty folder is skipped.
std::filesystem::path& ChosenModuleFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void UseModuleFolder(const std::filesystem::path& folder) {
    ChosenModuleFolder() = folder;
}

void* OpenModule(const char* name) {
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdString();
    std::vector<std::filesystem::path> folders;
    if (!ChosenModuleFolder().empty())
        folders.push_back(ChosenModuleFolder());
#ifdef DRAVIK_MODULES_FROM_BIN
    folders.push_back((programFolder / DRAVIK_MODULES_FROM_BIN).lexically_normal());
#endif
    folders.push_back(programFolder);
    const std::string file = std::string(name) + ".so";
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // A relative folder is skipped, and a missing file counts as absent rather than throwing.
        const std::filesystem::path path = folder / file;
        // An absolute path: the loader must not go searching the system for our module.
        if (path.is_absolute() && std::filesystem::is_regular_file(path, error))
            if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
                return module;
    }
    return nullptr;
}

void* LateSymbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace dravik
