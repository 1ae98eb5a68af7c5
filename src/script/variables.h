#pragma once

#include "corex/bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Named values of 64 bits, which are read and written as an integer, a real or a pair of integers.
/// A name that is not set reads as 0.
class ScriptVariables {
public:
    using Map = std::map<std::string, std::uint64_t, std::less<>>;

    std::uint64_t bits(std::string_view name) const;
    void set_bits(std::string_view name, std::uint64_t bits);

    /// The low half.
    std::int32_t integer(std::string_view name) const;
    /// The high half.
    std::int32_t second(std::string_view name) const;
    void set_pair(std::string_view name, std::int32_t first, std::int32_t second);
    void set_integer(std::string_view name, std::int32_t value) { set_pair(name, value, 0); }

    double real(std::string_view name) const;
    void set_real(std::string_view name, double value);

    bool contains(std::string_view name) const { return values_.contains(name); }
    void erase(std::string_view name);
    void clear() { values_.clear(); }

    /// In the bytewise order of the names.
    const Map& entries() const { return values_; }

    /// Appends the variables as the "SCR " section of a save.
    void write(byte_writer_t& writer) const;
    /// Replaces the variables by those of such a section and leaves `reader` behind it. A section
    /// that is broken changes nothing.
    bool read(byte_reader_t& reader);

private:
    Map values_;
};

/// The variables of the running game, which go into its saves.
extern ScriptVariables ScriptVarMap;
/// Variables that last as long as the program, whatever is loaded.
extern ScriptVariables GlobalScriptVarMap;
/// The names of the variables that carry over from one game to the next.
extern std::vector<std::string> MemoryVarList;

/// Appends a name to `MemoryVarList` unless it is there.
void AddMemoryVarName(std::string_view name);

std::int32_t GetScriptVar(std::string_view name);
double GetScriptVarF(std::string_view name);
/// All 64 bits.
std::int64_t FindScriptVar(std::string_view name);
void SetScriptVar(std::string_view name, std::int32_t value);
