#include "corex/registry.h"

#include "platform/settings_store.h"

namespace {

template <class T>
std::optional<T> read_as(std::u16string_view section, std::u16string_view name)
{
    std::optional<platform::setting_t> value = platform::settings_store().read(section, name);
    if (!value || !std::holds_alternative<T>(*value))
        return std::nullopt;
    return std::get<T>(std::move(*value));
}

} // namespace

bool RegValueExists(std::u16string_view section, std::u16string_view name)
{
    return platform::settings_store().read(section, name).has_value();
}

std::optional<std::int32_t> RegReadInt(std::u16string_view section, std::u16string_view name)
{
    return read_as<std::uint32_t>(section, name);
}

std::optional<std::u16string> RegReadText(std::u16string_view section, std::u16string_view name)
{
    return read_as<std::u16string>(section, name);
}

std::optional<bytes_t> RegReadValue(std::u16string_view section, std::u16string_view name)
{
    byte_writer_t writer;
    if (const auto number = RegReadInt(section, name))
        writer.i32(*number);
    else if (const auto text = RegReadText(section, name))
        writer.terminated_wide_text(*text);
    else
        return read_as<bytes_t>(section, name);
    return writer.take();
}

bool RegWriteValue(std::u16string_view section, std::u16string_view name, std::int32_t value)
{
    return platform::settings_store().write(section, name, static_cast<std::uint32_t>(value));
}

bool RegWriteValueFromReserve(std::u16string_view section, std::u16string_view name,
                              std::int32_t value)
{
    return platform::settings_store().write_from_reserve(section, name,
                                                         static_cast<std::uint32_t>(value));
}

bool RegWriteValue(std::u16string_view section, std::u16string_view name, std::u16string_view value)
{
    return platform::settings_store().write(section, name, std::u16string(value));
}

bool RegWriteValue(std::u16string_view section, std::u16string_view name, byte_view_t value)
{
    return platform::settings_store().write(section, name, bytes_t(value.begin(), value.end()));
}

int RegWriteIntIfChanged(std::int32_t value, std::int32_t default_value,
                         std::u16string_view section, std::u16string_view name)
{
    if (value == default_value && !RegValueExists(section, name))
        return -1;
    return RegWriteValue(section, name, value) ? 1 : 0;
}

bool RegDeleteValue(std::u16string_view section, std::u16string_view name)
{
    return platform::settings_store().remove(section, name);
}

std::vector<std::u16string> RegValueNames(std::u16string_view section)
{
    return platform::settings_store().names(section);
}
