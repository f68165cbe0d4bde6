// Where LoadLibraryW finds a module: "NAME.dll" (or a bare "NAME") is the file NAME.so in
// the program's own directory, else in the device's module directory, never in the current
// directory. The device's file system ignores case, so a file whose name differs only in
// case is found too.
#pragma once

#include <string>

namespace platform {

// The file name that a module name stands for ("Foo.DLL" -> "Foo.so"). False for a name
// that could reach another directory (a path separator or "..") or is empty.
bool ModuleFileNameFor(const std::u16string& moduleName, std::string& fileName);

// The file in directory whose name is fileName, exactly or else ignoring case (the first
// in name order when several match); empty when there is none.
std::string FindFileInDirectory(const std::string& directory, const std::string& fileName);

// The path of the module file by the search order above; empty when it is nowhere.
std::string FindModuleFile(const std::string& fileName);

// True when the file is an ELF shared object for this machine whose headers and loadable
// segments lie within the file, so that handing it to the dynamic linker cannot fault on a
// truncated or damaged image.
bool IsLoadableSharedObject(const std::string& path);

}  // namespace platform
