/*
 * Turns the function symbols of an ELF file into a table sorted by start address and tells which
 * function holds an address. load does all the reading and allocating, so it has to run before a
 * crash; lookup then searches the finished table. The names lookup hands out point into the string
 * table kept here, so they last until the next load or the end of the object.
 */
#include "app/CrashSymbolTable.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

namespace {

// Reads exactly `length` bytes at `offset`.
bool readAt(int fd, void* into, std::size_t length, std::uint64_t offset)
{
    // pread may deliver less than asked, so the loop moves on by what came: 60 of 100 bytes leaves
    // 40 to read at offset + 60. End of file counts as failure, because a half-filled structure is
    // of no use.
    char* at = static_cast<char*>(into);
    while (length > 0) {
        const ssize_t got = ::pread(fd, at, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        at += got;
        offset += static_cast<std::uint64_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

class FileHandle {
public:
    explicit FileHandle(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

bool isNativeElf(const ElfW(Ehdr)& header)
{
#if defined(__LP64__) || defined(_LP64)
    const unsigned char expectedClass = ELFCLASS64;
#else
    const unsigned char expectedClass = ELFCLASS32;
#endif
    // The section table is later read straight into an array of the native header type, so the
    // entry size has to match as well as the class.
    return header.e_ident[EI_MAG0] == ELFMAG0 && header.e_ident[EI_MAG1] == ELFMAG1 &&
           header.e_ident[EI_MAG2] == ELFMAG2 && header.e_ident[EI_MAG3] == ELFMAG3 &&
           header.e_ident[EI_CLASS] == expectedClass && header.e_shentsize == sizeof(ElfW(Shdr));
}

} // namespace

bool CrashSymbolTable::load(const std::string& path)
{
    symbols.clear();
    names.clear();
    FileHandle file(path);
    ElfW(Ehdr) header;
    if (file.get() < 0 || !readAt(file.get(), &header, sizeof header, 0) || !isNativeElf(header) ||
        header.e_shnum == 0) {
        return false;
    }
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    if (!readAt(file.get(), sections.data(), sections.size() * sizeof(ElfW(Shdr)), header.e_shoff)) {
        return false;
    }
    // A full symbol table wins wherever it stands among the sections; a dynamic one is taken only
    // while nothing has been found.
    const ElfW(Shdr)* table = nullptr;
    for (const ElfW(Shdr)& section : sections) {
        if (section.sh_type == SHT_SYMTAB) {
            table = &section;
        } else if (section.sh_type == SHT_DYNSYM && !table) {
            table = &section;
        }
    }
    if (!table || table->sh_link >= sections.size() || table->sh_entsize != sizeof(ElfW(Sym))) {
        return false;
    }
    const ElfW(Shdr)& strings = sections[table->sh_link];
    std::vector<ElfW(Sym)> entries(table->sh_size / sizeof(ElfW(Sym)));
    // The extra byte takes a zero, so a name that runs to the end of the string table is still
    // terminated.
    names.resize(strings.sh_size + 1);
    if (!readAt(file.get(), entries.data(), entries.size() * sizeof(ElfW(Sym)), table->sh_offset) ||
        !readAt(file.get(), names.data(), strings.sh_size, strings.sh_offset)) {
        names.clear();
        return false;
    }
    names.back() = '\0';
    for (const ElfW(Sym)& entry : entries) {
        if (ELF32_ST_TYPE(entry.st_info) != STT_FUNC && ELF32_ST_TYPE(entry.st_info) != STT_GNU_IFUNC) {
            continue;
        }
        if (entry.st_shndx == SHN_UNDEF || entry.st_size == 0 || entry.st_name >= strings.sh_size) {
            continue;
        }
        symbols.push_back({static_cast<std::uintptr_t>(entry.st_value), static_cast<std::uintptr_t>(entry.st_size),
                           static_cast<std::uint32_t>(entry.st_name), ELF32_ST_BIND(entry.st_info) != STB_LOCAL});
    }
    // Of aliases, the lookup finds the last: a global name before a local alias of it.
    std::sort(symbols.begin(), symbols.end(), [](const Symbol& a, const Symbol& b) {
        if (a.start != b.start) {
            return a.start < b.start;
        }
        // At one start the larger size sorts first, so the backward walk in lookup tries the
        // smallest first: with sizes 0x40 and 0x10 at 0x200, address 0x220 misses the second and
        // is found in the first.
        return a.size != b.size ? a.size > b.size : a.global < b.global;
    });
    return true;
}

bool CrashSymbolTable::lookup(std::uintptr_t address, const char*& name, std::uintptr_t& start) const
{
    // The last function starting at or below the address. Aliases share a start, so the
    // walk goes on backwards only while the start stays the same.
    std::size_t low = 0;
    // The search ends with low as the number of symbols starting at or below the address: starts
    // 0x100, 0x200, 0x200 and address 0x210 give 3, so index 2 is tried first.
    std::size_t high = symbols.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (symbols[middle].start <= address) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    while (low > 0) {
        const Symbol& candidate = symbols[--low];
        // The start is not above the address here, so the subtraction cannot wrap, whereas start
        // plus size could.
        if (address - candidate.start < candidate.size) {
            name = names.data() + candidate.name;
            start = candidate.start;
            return true;
        }
        if (low == 0 || symbols[low - 1].start != candidate.start) {
            return false;
        }
    }
    return false;
}
