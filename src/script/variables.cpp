#include "script/variables.h"

#include <algorithm>
#include <bit>

ScriptVariables ScriptVarMap;
ScriptVariables GlobalScriptVarMap;
std::vector<std::string> MemoryVarList;

namespace {

constexpr std::string_view section_tag = "SCR ";
constexpr std::uint32_t section_version = 1;
constexpr std::uint32_t section_header_size = 12;

} // namespace

std::uint64_t ScriptVariables::bits(std::string_view name) const
{
    const auto entry = values_.find(name);
    return entry == values_.end() ? 0 : entry->second;
}

void ScriptVariables::set_bits(std::string_view name, std::uint64_t bits)
{
    values_.insert_or_assign(std::string(name), bits);
}

std::int32_t ScriptVariables::integer(std::string_view name) const
{
    return static_cast<std::int32_t>(bits(name));
}

std::int32_t ScriptVariables::second(std::string_view name) const
{
    return static_cast<std::int32_t>(bits(name) >> 32);
}

void ScriptVariables::set_pair(std::string_view name, std::int32_t first, std::int32_t second)
{
    set_bits(name, static_cast<std::uint64_t>(second) << 32 | static_cast<std::uint32_t>(first));
}

double ScriptVariables::real(std::string_view name) const
{
    return std::bit_cast<double>(bits(name));
}

void ScriptVariables::set_real(std::string_view name, double value)
{
    set_bits(name, std::bit_cast<std::uint64_t>(value));
}

void ScriptVariables::erase(std::string_view name)
{
    if (const auto entry = values_.find(name); entry != values_.end())
        values_.erase(entry);
}

void ScriptVariables::write(byte_writer_t& writer) const
{
    const std::size_t start = writer.size();
    writer.text(section_tag);
    writer.u32(section_version);
    const std::size_t length_position = writer.size();
    writer.u32(0);
    for (const auto& [name, bits] : values_) {
        writer.terminated_text(name);
        writer.u64(bits);
    }
    writer.patch(length_position, static_cast<std::uint32_t>(writer.size() - start));
}

bool ScriptVariables::read(byte_reader_t& reader)
{
    if (reader.text(section_tag.size()) != section_tag)
        return false;
    reader.skip(sizeof section_version);
    const std::uint32_t length = reader.u32();
    if (length < section_header_size)
        return false;

    byte_reader_t section = reader.section(length - section_header_size);
    Map values;
    while (!section.at_end()) {
        const std::string name(section.terminated_text());
        values[name] = section.u64();
    }
    if (section.ok())
        values_ = std::move(values);
    return section.ok();
}

void AddMemoryVarName(std::string_view name)
{
    if (std::ranges::find(MemoryVarList, name) == MemoryVarList.end())
        MemoryVarList.emplace_back(name);
}

std::int32_t GetScriptVar(std::string_view name)
{
    return ScriptVarMap.integer(name);
}

double GetScriptVarF(std::string_view name)
{
    return ScriptVarMap.real(name);
}

std::int64_t FindScriptVar(std::string_view name)
{
    return static_cast<std::int64_t>(ScriptVarMap.bits(name));
}

void SetScriptVar(std::string_view name, std::int32_t value)
{
    ScriptVarMap.set_integer(name, value);
}
