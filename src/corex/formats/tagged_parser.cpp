#include "corex/bytes.h"
#include "corex/files/data_files.h"
#include "corex/formats/tagged_format.h"
#include "corex/formats/tagged_value.h"
#include "corex/log.h"

#include <bit>

namespace format = tagged_format;

/// Reads one document. After the first fault every step falls through, so only the end asks.
class tagged_parser_t {
public:
    explicit tagged_parser_t(byte_view_t bytes) : reader_(bytes) {}

    tagged_value_t parse_document(std::u16string_view source)
    {
        if (peek() && (*tag_ & format::type_mask) == format::string_pool)
            read_pool();
        tagged_value_t root = read_value(0);
        if (tag_ || !reader_.at_end())
            fail("bytes follow the root value");
        if (reader_.ok())
            return root;

        debug_printf(u"cxdDeserialize: error. %s: %s at byte %u", source, fault_,
                     reader_.position());
        return {};
    }

private:
    using text_t = tagged_value_t::text_t;

    /// A tag with the number that follows it.
    struct head_t {
        std::uint8_t type = format::nothing;
        std::size_t width = 0;
        std::uint64_t payload = 0;
    };

    /// An object's members, and the texts that their keys look at.
    struct object_body_t {
        std::vector<tagged_member_t> members;
        std::vector<text_t> keys;
    };

    template <class T>
    static tagged_value_t make(T value)
    {
        return tagged_value_t(std::in_place, std::move(value));
    }

    void fail(const char* fault)
    {
        if (reader_.ok())
            fault_ = fault;
        reader_.fail();
    }

    /// Has the next tag ready in `tag_`.
    bool peek()
    {
        if (!tag_)
            tag_ = reader_.u8();
        return reader_.ok();
    }

    /// Whether the open container ends here. The rest of the tag then belongs to its parent.
    bool take_close()
    {
        if (!peek())
            return true;
        if ((*tag_ & format::close_mark) == 0)
            return false;
        *tag_ ^= format::close_mark;
        if (*tag_ == format::nothing)
            tag_.reset();
        return true;
    }

    head_t take_head()
    {
        peek();
        const std::uint8_t tag = *std::exchange(tag_, {});
        const std::size_t code = (tag & format::width_mask) >> format::width_shift;
        if ((tag & format::close_mark) != 0 || code >= format::widths.size()) {
            fail("a tag is out of place");
            return {};
        }

        head_t head{static_cast<std::uint8_t>(tag & format::type_mask), format::widths[code]};
        for (std::size_t i = 0; i < head.width; ++i)
            head.payload |= std::uint64_t{reader_.u8()} << 8 * i;
        return head;
    }

    void read_pool()
    {
        for (std::uint64_t left = take_head().payload; left > 0 && reader_.ok(); --left)
            pool_.push_back(read_text(take_head()));
    }

    text_t read_text(const head_t& head)
    {
        if (head.type == format::pooled_string && head.payload < pool_.size())
            return pool_[head.payload];
        if (head.type != format::inline_string)
            fail("a string is missing");
        return std::make_shared<const std::string>(reader_.text(head.payload));
    }

    tagged_value_t read_value(std::size_t depth)
    {
        const head_t head = take_head();
        switch (head.type) {
        case format::null: return make(nullptr);
        case format::false_value:
        case format::true_value: return make(head.type == format::true_value);
        case format::signed_integer: return make(sign_extended(head));
        case format::unsigned_integer: return make(head.payload);
        case format::real: return make(real_of(head));
        case format::inline_string:
        case format::pooled_string: return make(read_text(head));
        case format::binary:
            return make(
                std::make_shared<const bytes_t>(reader_.read_array<std::uint8_t>(head.payload)));
        case format::array:
        case format::object:
            if (depth == format::max_depth)
                fail("containers nest too deeply");
            return head.type == format::array ? read_array(depth + 1) : read_object(depth + 1);
        default: fail("a value is of no known type"); return {};
        }
    }

    tagged_value_t read_array(std::size_t depth)
    {
        std::vector<tagged_value_t> elements;
        while (!take_close())
            elements.push_back(read_value(depth));
        return make(std::make_shared<const std::vector<tagged_value_t>>(std::move(elements)));
    }

    tagged_value_t read_object(std::size_t depth)
    {
        const auto body = std::make_shared<object_body_t>();
        while (!take_close()) {
            body->keys.push_back(read_text(take_head()));
            body->members.push_back({*body->keys.back(), read_value(depth)});
        }
        return make(tagged_value_t::object_t(body, &body->members));
    }

    static std::int64_t sign_extended(const head_t& head)
    {
        const std::size_t spare_bits = (64 - 8 * head.width) % 64;
        return static_cast<std::int64_t>(head.payload << spare_bits) >> spare_bits;
    }

    double real_of(const head_t& head)
    {
        if (head.width == sizeof(float))
            return std::bit_cast<float>(static_cast<std::uint32_t>(head.payload));
        if (head.width != sizeof(double) && head.width != 0)
            fail("a real has no such width");
        return std::bit_cast<double>(head.payload);
    }

    byte_reader_t reader_;
    std::optional<std::uint8_t> tag_;
    std::vector<text_t> pool_;
    const char* fault_ = "the document is cut short";
};

tagged_value_t tagged_value_t::parse(byte_view_t bytes, std::u16string_view source)
{
    return bytes.empty() ? tagged_value_t() : tagged_parser_t(bytes).parse_document(source);
}

tagged_value_t tagged_value_t::load(std::u16string_view path)
{
    const auto bytes = load_data_file(path);
    return bytes ? tagged_parser_t(*bytes).parse_document(path) : tagged_value_t();
}
