/*
 * Maps module names to .so file names and finds those files. ModuleFileNameFor strips a .dll or
 * .so suffix, refuses names that could leave a directory, and appends .so. FindModuleFile tries
 * the program's directory and then the device module directory, each first by the exact name and
 * then by a case-insensitive scan. IsLoadableSharedObject reads the ELF header and program headers
 * to confirm the file is a shared object with this process's word size, byte order and machine,
 * and that its mapped segments lie inside the file.
 */
#include "loader/ModuleSearch.h"

#include "core/Device.h"
#include "core/WideText.h"

#include <algorithm>
#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

bool EndsWithIgnoringCase(const std::u16string& text, std::u16string_view suffix)
{
    return text.size() >= suffix.size() &&
           EqualsIgnoreCase(std::u16string_view(text).substr(text.size() - suffix.size()), suffix);
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The ELF machine this program runs on; 0 where it is not known, which skips the check.
constexpr Elf64_Half HostMachine()
{
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__i386__)
    return EM_386;
#elif defined(__arm__)
    return EM_ARM;
#else
    return 0;
#endif
}

bool ReadAt(int fd, void* buffer, size_t size, off_t offset)
{
    // A short read counts as failure, so a file that ends inside a header is rejected.
    return pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

bool FitsIn(ElfW(Off) offset, ElfW(Xword) size, off_t fileSize)
{
    // Checking offset <= file first and then comparing size with file - offset avoids computing
    // offset + size, which could wrap; an offset near the top of the range with a small size is
    // rejected rather than wrapping to a small sum.
    auto file = static_cast<std::uint64_t>(fileSize);
    return offset <= file && size <= file - offset;
}

bool HeadersFit(int fd, const ElfW(Ehdr)& header, off_t fileSize)
{
    // The entry size must match this build's Phdr, and the table's byte size is computed as an
    // Xword so that e_phnum times the entry size cannot overflow before FitsIn checks it.
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
        !FitsIn(header.e_phoff, static_cast<ElfW(Xword)>(header.e_phnum) * sizeof(ElfW(Phdr)), fileSize))
        return false;
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), static_cast<off_t>(header.e_phoff)))
        return false;
    for (const ElfW(Phdr)& segment : segments) {
        // Only PT_LOAD and PT_DYNAMIC segments are checked: their file bytes must lie within the
        // file, and no segment may have more file bytes than memory bytes.
        bool mapped = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC;
        if (mapped && (!FitsIn(segment.p_offset, segment.p_filesz, fileSize) || segment.p_filesz > segment.p_memsz))
            return false;
    }
    return true;
}

}  // namespace

bool ModuleFileNameFor(const std::u16string& moduleName, std::string& fileName)
{
    std::u16string base = moduleName;
    // The suffix is matched in any case, so "Game.DLL" becomes "Game" and then "Game.so".
    if (EndsWithIgnoringCase(base, u".dll"))
        base.resize(base.size() - 4);
    else if (EndsWithIgnoringCase(base, u".so"))
        base.resize(base.size() - 3);
    // Refusing '/', '\\', ':', any "..", an embedded NUL and a lone "." keeps the result a single
    // entry inside the searched directory.
    if (base.empty() || base.find_first_of(u"/\\:") != std::u16string::npos || base.find(u"..") != std::u16string::npos ||
        base.find(u'\0') != std::u16string::npos || base == u".")
        return false;
    fileName = Utf16ToUtf8(base) + ".so";
    return true;
}

std::string FindFileInDirectory(const std::string& directory, const std::string& fileName)
{
    if (directory.empty())
        return std::string();
    std::string exact = directory + "/" + fileName;
    // The exact name is tried first, so the directory is scanned only when case differs.
    if (IsRegularFile(exact))
        return exact;
    DIR* folder = opendir(directory.c_str());
    if (!folder)
        return std::string();
    std::vector<std::string> matches;
    std::u16string wanted = Utf8ToUtf16(fileName);
    while (dirent* entry = readdir(folder)) {
        if (EqualsIgnoreCase(Utf8ToUtf16(entry->d_name), wanted) && IsRegularFile(directory + "/" + entry->d_name))
            matches.push_back(entry->d_name);
    }
    closedir(folder);
    if (matches.empty())
        return std::string();
    // With several matches, such as Game.so and GAME.so, the smallest in byte order wins (GAME.so,
    // since 'A' sorts before 'a'), so the choice does not depend on readdir's order.
    return directory + "/" + *std::min_element(matches.begin(), matches.end());
}

std::string FindModuleFile(const std::string& fileName)
{
    // The program's directory comes first; an empty directory string yields no path and the search
    // moves on. The current directory is never searched.
    for (const std::string& directory : {ProgramDirectory(), DeviceModuleDirectory()}) {
        std::string path = FindFileInDirectory(directory, fileName);
        if (!path.empty())
            return path;
    }
    return std::string();
}

bool IsLoadableSharedObject(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    ElfW(Ehdr) header {};
    // The class must match the pointer size (ELFCLASS64 on a 64-bit build), the data must be
    // little-endian, the type ET_DYN, and the machine must equal HostMachine() unless that is 0.
    bool ok = fstat(fd, &info) == 0 && ReadAt(fd, &header, sizeof header, 0) &&
              std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG) &&
              header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
              header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_type == ET_DYN &&
              (HostMachine() == 0 || header.e_machine == HostMachine()) && HeadersFit(fd, header, info.st_size);
    close(fd);
    return ok;
}

}  // namespace platform
