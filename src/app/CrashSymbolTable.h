// app/CrashSymbolTable.h
#pragma once

// The function symbols of one shared library, read from its file at set-up (the full symbol
// table when the library keeps one, else the dynamic one) into a sorted table, so that a
// signal handler can name the function a program counter lies in without allocating, locking
// or reading a file. Names stay as the library spells them (mangled for C++), which keeps them
// independent of any demangler.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CrashSymbolTable {
public:
    // Replaces the table with the functions of the ELF file at `path`; false (and an empty
    // table) when the file cannot be read or is not an ELF file of this process's kind.
    bool load(const std::string& path);

    // The function holding `address` (relative to the library's load address): its name and
    // start. False when no function holds it.
    bool lookup(std::uintptr_t address, const char*& name, std::uintptr_t& start) const;

    std::size_t size() const { return symbols.size(); }

private:
    struct Symbol {
        std::uintptr_t start;
        std::uintptr_t size;
        std::uint32_t name;  // offset into names
        bool global;
    };

    std::vector<Symbol> symbols;
    std::vector<char> names;
};
