#include "platform/mesh/x_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {
namespace {

using Kind = XToken::Kind;
using Value = XTemplate::Value;

constexpr int deepest_template = 16;
constexpr int deepest_object = 200;

struct Primitive {
    std::string_view name;
    Value value;
    std::size_t size;
};

constexpr Primitive primitives[] = {
    {"char", Value::integer, 1},   {"uchar", Value::integer, 1},  {"byte", Value::integer, 1},
    {"word", Value::integer, 2},   {"sword", Value::integer, 2},  {"dword", Value::integer, 4},
    {"sdword", Value::integer, 4}, {"float", Value::real, 4},     {"double", Value::real, 8},
    {"string", Value::string, 0},  {"cstring", Value::string, 0}, {"lpstr", Value::string, 0},
};

std::string lower_case(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

std::optional<double> number_in(const XToken& token)
{
    if (token.kind == Kind::number)
        return token.number;
    if (token.kind != Kind::word)
        return std::nullopt;

    const std::string_view text = token.text.substr(token.text.starts_with('+') ? 1 : 0);
    const char* const end = text.data() + text.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc())
        return std::nullopt;
    if (stop == end)
        return value;
    // Some exporters print a value they could not compute, as in "-1.#IND00".
    return *stop == '#' ? std::optional(0.0) : std::nullopt;
}

void append(std::vector<std::uint8_t>& data, const void* value, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    data.insert(data.end(), bytes, bytes + size);
}

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, XTemplates& templates)
        : tokens_(XTokenizer::open(bytes)), templates_(templates),
          steps_left_(4 * deepest_template * tokens_->size())
    {
        take();
    }

    std::vector<XObject> file()
    {
        std::vector<XObject> objects;
        while (token_.kind != Kind::end) {
            const std::string type = lower_case(expect(Kind::word, "a template or an object").text);
            if (type == "template")
                declaration();
            else
                object(type, objects, 1);
        }
        return objects;
    }

private:
    XToken take() { return std::exchange(token_, tokens_->next()); }

    std::optional<XToken> accept(Kind kind)
    {
        return token_.kind == kind ? std::optional(take()) : std::nullopt;
    }

    XToken expect(Kind kind, const char* what)
    {
        if (token_.kind != kind)
            tokens_->fail(std::string("expected ") + what);
        return take();
    }

    std::string optional_name()
    {
        return token_.kind == Kind::word ? std::string(take().text) : std::string();
    }

    void declaration()
    {
        auto made = std::make_shared<XTemplate>();
        const std::string name = lower_case(expect(Kind::word, "a template's name").text);
        expect(Kind::open_brace, "{");
        if (const auto id = accept(Kind::guid))
            made->id = id->guid;
        while (token_.kind == Kind::word)
            member(*made);

        // The list of children it allows is not enforced; few exporters keep to their own.
        if (accept(Kind::open_bracket)) {
            while (accept(Kind::word) || accept(Kind::guid)) {
            }
            expect(Kind::close_bracket, "]");
        }
        expect(Kind::close_brace, "}");
        templates_[name] = std::move(made);
    }

    void member(XTemplate& owner)
    {
        std::string type = lower_case(take().text);
        const bool is_array = type == "array";
        if (is_array)
            type = lower_case(expect(Kind::word, "an array's type").text);

        XTemplate::Member made = member_of_type(type);
        made.name = lower_case(expect(Kind::word, "a member's name").text);
        while (is_array && !token_.separated && accept(Kind::open_bracket)) {
            made.extents.push_back(extent(owner));
            expect(Kind::close_bracket, "]");
        }
        if (made.nested)
            owner.depth = std::max(owner.depth, made.nested->depth + 1);
        if (owner.depth > deepest_template)
            tokens_->fail("templates are nested too deeply");
        owner.members.push_back(std::move(made));
    }

    XTemplate::Member member_of_type(const std::string& type) const
    {
        const auto* primitive = std::ranges::find(primitives, type, &Primitive::name);
        if (primitive != std::end(primitives))
            return {.value = primitive->value, .size = primitive->size};
        const auto known = templates_.find(type);
        if (known == templates_.end())
            tokens_->fail("unknown type " + type);
        return {.nested = known->second};
    }

    XTemplate::Extent extent(const XTemplate& owner)
    {
        if (number_in(token_))
            return {.fixed = integer()};
        const std::string name = lower_case(expect(Kind::word, "an array's length").text);
        const auto found = std::ranges::find(owner.members, name, &XTemplate::Member::name);
        if (found == owner.members.end() || found->value != Value::integer)
            tokens_->fail("no member " + name + " gives the array's length");
        return {.member = found - owner.members.begin()};
    }

    void object(const std::string& type, std::vector<XObject>& siblings, int depth)
    {
        if (depth > deepest_object)
            tokens_->fail("objects are nested too deeply");
        XObject made{.type = type, .name = optional_name()};
        accept(Kind::guid);
        expect(Kind::open_brace, "{");
        accept(Kind::guid);

        const auto known = templates_.find(type);
        if (known == templates_.end())
            return skip_block();
        made.type_id = known->second->id;
        members(*known->second, made.data);

        while (!accept(Kind::close_brace)) {
            if (accept(Kind::open_brace))
                made.children.push_back(reference());
            else
                object(lower_case(expect(Kind::word, "}").text), made.children, depth + 1);
        }
        siblings.push_back(std::move(made));
    }

    XObject reference()
    {
        XObject made{.name = optional_name()};
        accept(Kind::guid);
        expect(Kind::close_brace, "the } of a reference");
        return made;
    }

    void skip_block()
    {
        for (std::size_t open = 1; open > 0;) {
            const Kind kind = take().kind;
            if (kind == Kind::end)
                tokens_->fail("expected }");
            open += kind == Kind::open_brace;
            open -= kind == Kind::close_brace;
        }
    }

    void members(const XTemplate& layout, std::vector<std::uint8_t>& data)
    {
        const std::size_t base = integers_.size();
        for (const XTemplate::Member& member : layout.members) {
            spend(1 + member.extents.size());
            std::uint64_t length = 1;
            for (const XTemplate::Extent& extent : member.extents) {
                length *= extent.member ? integers_[base + *extent.member] : extent.fixed;
                if (length > tokens_->size())
                    tokens_->fail("array " + member.name + " is longer than the file");
            }
            spend(length);

            std::uint32_t last = 0;
            for (std::uint64_t i = 0; i < length; ++i)
                last = value(member, data);
            integers_.push_back(last);
        }
        integers_.resize(base);
    }

    /// Arrays of empty templates use up no tokens, so the work is bounded by the file's size.
    void spend(std::uint64_t steps)
    {
        if (steps > steps_left_)
            tokens_->fail("the templates ask for more than the file holds");
        steps_left_ -= steps;
    }

    /// Packs one value. An integer is also returned, as it may be the length of an array.
    std::uint32_t value(const XTemplate::Member& member, std::vector<std::uint8_t>& data)
    {
        switch (member.value) {
        case Value::integer: {
            const std::uint32_t whole = integer();
            append(data, &whole, member.size);
            return whole;
        }
        case Value::real: real(member.size, data); break;
        case Value::string: string(data); break;
        case Value::nested: members(*member.nested, data); break;
        }
        return 0;
    }

    double number()
    {
        const std::optional<double> found = number_in(token_);
        if (!found)
            tokens_->fail("expected a number");
        take();
        return *found;
    }

    std::uint32_t integer()
    {
        const double whole = number();
        if (!(whole >= INT32_MIN && whole <= UINT32_MAX))
            tokens_->fail("an integer is out of range");
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
    }

    void real(std::size_t size, std::vector<std::uint8_t>& data)
    {
        double wide = number();
        if (!(std::abs(wide) <= std::numeric_limits<float>::max()))
            wide = 0;
        const auto narrow = static_cast<float>(wide);
        append(data, size == sizeof narrow ? static_cast<const void*>(&narrow) : &wide, size);
    }

    /// Most exporters double the backslashes of a path; some do not.
    void string(std::vector<std::uint8_t>& data)
    {
        const std::string_view text = expect(Kind::string, "a string").text;
        for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
            data.push_back(static_cast<std::uint8_t>(text[i]));
            i += text.substr(i).starts_with("\\\\");
        }
        data.push_back(0);
    }

    std::unique_ptr<XTokenizer> tokens_;
    XTemplates& templates_;
    std::uint64_t steps_left_;
    XToken token_;
    std::vector<std::uint32_t> integers_; ///< The members read so far of every open template.
};

} // namespace

std::vector<XObject> parse_x_objects(std::span<const std::uint8_t> bytes, XTemplates& templates)
{
    return Parser(bytes, templates).file();
}

} // namespace platform
