#include "data_compiler/constants.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <utility>

namespace data_compiler {
namespace {

/// Works out one expression. The arithmetic is unsigned so that it wraps around.
class expression_t {
public:
    using lookup_t = std::function<std::int64_t(const std::string&)>;

    expression_t(std::string_view text, lookup_t lookup)
        : text_(text), rest_(text), lookup_(std::move(lookup))
    {
    }

    std::uint64_t value()
    {
        const std::uint64_t result = alternatives();
        expect(rest_.empty());
        return result;
    }

private:
    std::uint64_t alternatives()
    {
        std::uint64_t result = shifted();
        while (take("|"))
            result |= shifted();
        return result;
    }

    std::uint64_t shifted()
    {
        const std::uint64_t result = sum();
        const std::uint64_t places = take("<<") ? sum() : 0;
        expect(places < 64);
        return result << places;
    }

    std::uint64_t sum()
    {
        std::uint64_t result = product();
        while (true) {
            if (take("+"))
                result += product();
            else if (take("-"))
                result -= product();
            else
                return result;
        }
    }

    std::uint64_t product()
    {
        std::uint64_t result = operand();
        while (take("*"))
            result *= operand();
        return result;
    }

    std::uint64_t operand()
    {
        if (take("-"))
            return -operand();
        if (take("(")) {
            const std::uint64_t result = alternatives();
            expect(take(")"));
            return result;
        }
        if (take("'")) {
            expect(rest_.size() >= 2 && rest_[1] == '\'');
            return static_cast<unsigned char>(std::exchange(rest_, rest_.substr(2)).front());
        }
        if (take("0x"))
            return number(word(), 16);
        const std::string_view name = word();
        const bool is_number = std::isdigit(static_cast<unsigned char>(name.front()));
        return is_number ? number(name, 10) : lookup_(std::string(name));
    }

    std::string_view word()
    {
        const auto is_part = [](unsigned char c) {
            return std::isalnum(c) || c == '_' || c == '.';
        };
        const std::string_view word(rest_.begin(), std::ranges::find_if_not(rest_, is_part));
        expect(!word.empty());
        rest_.remove_prefix(word.size());
        return word;
    }

    std::uint64_t number(std::string_view digits, int base) const
    {
        std::uint64_t result = 0;
        const char* end = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data(), end, result, base);
        expect(error == std::errc() && stop == end);
        return result;
    }

    bool take(std::string_view symbol)
    {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size()));
        if (!rest_.starts_with(symbol))
            return false;
        rest_.remove_prefix(symbol.size());
        return true;
    }

    void expect(bool condition) const
    {
        if (!condition)
            throw mistake_t(in_quotes(text_) + " is no integer expression");
    }

    std::string_view text_;
    std::string_view rest_;
    lookup_t lookup_;
};

} // namespace

void constants_t::add(const source_t& source)
{
    if (!source.root.is_object())
        throw mistake_t(source.file + ": an object is expected");
    add_group(source.file, "", source.root);
}

void constants_t::add_group(const std::string& file, const std::string& prefix,
                            const tagged_value_t& group)
{
    for (const auto& [key, value] : group.members()) {
        const std::string name = prefix + std::string(key);
        if (value.is_object())
            add_group(file, name + '.', value);
        else if (const auto [other, added] = constants_.insert({name, {file, value}}); !added)
            throw mistake_t(file + ": " + in_quotes(name) + " is also in " + other->second.file);
    }
}

void constants_t::check() const
{
    for (const auto& [name, constant] : constants_)
        value_of(name, constant);
}

std::int64_t constants_t::evaluate(const tagged_value_t& value, const tagged_value_t& names) const
{
    if (value.is_signed() || value.is_unsigned())
        return *value.get_int64();
    if (value.is_bool())
        return *value.get_bool();
    if (value.is_string())
        return evaluate(*value.as_string(), names);
    if (!value.is_array())
        throw mistake_t("an integer is expected");

    std::int64_t flags = 0;
    for (const tagged_value_t& flag : value.elements())
        flags |= evaluate(flag, names);
    return flags;
}

std::int64_t constants_t::evaluate(std::string_view expression, const tagged_value_t& names) const
{
    const auto lookup = [&](const std::string& name) { return value_of(name, names); };
    return static_cast<std::int64_t>(expression_t(expression, lookup).value());
}

std::int64_t constants_t::value_of(const std::string& name, const tagged_value_t& names) const
{
    if (const tagged_value_t* own = names.find(name))
        return evaluate(*own);

    auto found = constants_.end();
    if (names.is_string())
        found = constants_.find(*names.as_string() + '.' + name);
    if (found == constants_.end())
        found = constants_.find(name);
    if (found == constants_.end())
        throw mistake_t(in_quotes(name) + " is no known name");
    return value_of(found->first, found->second);
}

std::int64_t constants_t::value_of(const std::string& name, const constant_t& constant) const
{
    if (constant.value)
        return *constant.value;
    if (std::exchange(constant.is_being_evaluated, true))
        throw mistake_t(in_quotes(name) + " is defined by itself");

    constant.value = at_place(constant.file + ": " + in_quotes(name),
                              [&] { return evaluate(constant.definition); });
    return *constant.value;
}

} // namespace data_compiler
