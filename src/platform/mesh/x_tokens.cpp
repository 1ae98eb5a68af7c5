#include "platform/mesh/x_tokens.h"

#include "platform/mesh/x_data.h"

#include <zlib.h>

#include <charconv>

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Kind = XToken::Kind;

std::string_view as_text(Bytes bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Inflates one block onto the end of `body`. A block may refer back to the 32 KiB before it.
void inflate_block(Bytes packed, std::size_t size, std::vector<std::uint8_t>& body)
{
    constexpr std::size_t window = std::size_t{1} << MAX_WBITS;
    const std::size_t start = body.size();
    body.resize(start + size);

    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
    if (const std::size_t history = std::min(start, window))
        inflateSetDictionary(&stream, body.data() + start - history, static_cast<uInt>(history));
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = body.data() + start;
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    inflateEnd(&stream);

    if ((result != Z_OK && result != Z_STREAM_END) || stream.avail_out != 0)
        throw XFileError("a compressed block is damaged");
}

std::vector<std::uint8_t> unpack(XData file)
{
    constexpr std::size_t largest_body = std::size_t{256} << 20;
    file.read<std::uint32_t>(); // The total size, which the blocks tell again.

    std::vector<std::uint8_t> body;
    while (file.remaining() > 0) {
        const auto size = file.read<std::uint16_t>();
        const Bytes block = file.bytes(file.read<std::uint16_t>());
        if (!as_text(block).starts_with("CK"))
            throw XFileError("a compressed block lacks its mark");
        if (body.size() + size > largest_body)
            throw XFileError("the file unpacks to an absurd size");
        inflate_block(block.subspan(2), size, body);
    }
    return body;
}

/// The body of a file: borrowed as it lies, or owned once unpacked.
struct Body {
    std::vector<std::uint8_t> unpacked;
    Bytes bytes;
};

class TextTokenizer final : public XTokenizer {
public:
    explicit TextTokenizer(Body body) : body_(std::move(body)), text_(as_text(body_.bytes)) {}

    XToken read() override
    {
        skip_filler();
        if (at_ == text_.size())
            return {};
        switch (text_[at_]) {
        case '{': return punctuation(Kind::open_brace);
        case '}': return punctuation(Kind::close_brace);
        case '[': return punctuation(Kind::open_bracket);
        case ']': return punctuation(Kind::close_bracket);
        case '"': return {.kind = Kind::string, .text = enclosed('"')};
        case '<': return {.kind = Kind::guid, .guid = parse_guid(enclosed('>'))};
        default: return word();
        }
    }

    std::string place() const override
    {
        return "line " + std::to_string(1 + std::ranges::count(text_.substr(0, at_), '\n'));
    }

    std::size_t size() const override { return text_.size(); }

private:
    static bool is_filler(char c)
    {
        return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == ';';
    }

    static bool ends_word(char c)
    {
        return is_filler(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == '<' || c == '"';
    }

    bool at_slashes() const { return text_[at_] == '/' && text_.substr(at_).starts_with("//"); }

    void skip_filler()
    {
        while (at_ < text_.size()) {
            if (is_filler(text_[at_]))
                passed_semicolon_ |= text_[at_++] == ';';
            else if (text_[at_] == '#' || at_slashes())
                at_ = std::min(text_.find('\n', at_), text_.size());
            else
                return;
        }
    }

    XToken punctuation(Kind kind)
    {
        ++at_;
        return {.kind = kind};
    }

    std::string_view enclosed(char closer)
    {
        const std::size_t start = at_ + 1;
        const std::size_t end = text_.find(closer, start);
        if (end == std::string_view::npos)
            fail(std::string("a closing ") + closer + " is missing");
        at_ = end + 1;
        return text_.substr(start, end - start);
    }

    XToken word()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !ends_word(text_[at_]) && !at_slashes())
            ++at_;
        return {.kind = Kind::word, .text = text_.substr(start, at_ - start)};
    }

    XGuid parse_guid(std::string_view text) const
    {
        std::string digits(text);
        std::erase_if(digits, [](char c) { return c == '-' || c == ' '; });
        if (digits.size() != 2 * sizeof(XGuid))
            fail("a GUID has the wrong length");

        const char* at = digits.data();
        const auto take = [&](auto& field) {
            const char* end = at + 2 * sizeof(field);
            if (std::from_chars(at, end, field, 16).ptr != end)
                fail("a GUID is not hexadecimal");
            at = end;
        };
        XGuid guid;
        take(guid.data1);
        take(guid.data2);
        take(guid.data3);
        std::ranges::for_each(guid.data4, take);
        return guid;
    }

    Body body_;
    std::string_view text_;
    std::size_t at_ = 0;
};

class BinaryTokenizer final : public XTokenizer {
public:
    BinaryTokenizer(Body body, bool wide_reals)
        : body_(std::move(body)), data_(body_.bytes), wide_reals_(wide_reals)
    {
    }

    XToken read() override
    {
        while (numbers_left_ == 0) {
            if (data_.remaining() == 0)
                return {};
            if (const std::optional<XToken> token = decode(data_.read<Code>()))
                return *token;
        }
        --numbers_left_;
        return {.kind = Kind::number, .number = read_number()};
    }

    std::string place() const override
    {
        return "byte " + std::to_string(size() - data_.remaining());
    }

    std::size_t size() const override { return body_.bytes.size(); }

private:
    enum class Code : std::uint16_t {
        name = 1,
        string = 2,
        integer = 3,
        guid = 5,
        integer_list = 6,
        real_list = 7,
        open_brace = 10,
        close_brace = 11,
        open_bracket = 14,
        close_bracket = 15,
        dot = 18,
        comma = 19,
        semicolon = 20,
        keyword_template = 31,
        first_type = 40,
    };

    /// Nothing for a separator, and for the head of a run of numbers.
    std::optional<XToken> decode(Code code)
    {
        switch (code) {
        case Code::name: return XToken{.kind = Kind::word, .text = counted_text()};
        case Code::string: return XToken{.kind = Kind::string, .text = counted_text()};
        case Code::guid: return XToken{.kind = Kind::guid, .guid = data_.read<XGuid>()};
        case Code::open_brace: return XToken{.kind = Kind::open_brace};
        case Code::close_brace: return XToken{.kind = Kind::close_brace};
        case Code::open_bracket: return XToken{.kind = Kind::open_bracket};
        case Code::close_bracket: return XToken{.kind = Kind::close_bracket};
        case Code::integer:
        case Code::integer_list:
        case Code::real_list:
            numbers_left_ = code == Code::integer ? 1 : data_.read<std::uint32_t>();
            reals_ = code == Code::real_list;
            return std::nullopt;
        case Code::semicolon: passed_semicolon_ = true; return std::nullopt;
        case Code::dot:
        case Code::comma: return std::nullopt;
        default: return XToken{.kind = Kind::word, .text = keyword(code)};
        }
    }

    std::string_view keyword(Code code) const
    {
        static constexpr std::string_view types[] = {
            "word",   "dword", "float",  "double",  "char",    "uchar", "sword",
            "sdword", "void",  "string", "unicode", "cstring", "array"};
        if (code == Code::keyword_template)
            return "template";
        const auto type = static_cast<std::size_t>(code) - std::size_t(Code::first_type);
        if (type >= std::size(types))
            fail("unknown token " + std::to_string(static_cast<int>(code)));
        return types[type];
    }

    std::string_view counted_text() { return as_text(data_.bytes(data_.read<std::uint32_t>())); }

    double read_number()
    {
        if (!reals_)
            return data_.read<std::uint32_t>();
        return wide_reals_ ? data_.read<double>() : data_.read<float>();
    }

    Body body_;
    XData data_;
    bool wide_reals_;
    bool reals_ = false;
    std::uint32_t numbers_left_ = 0;
};

} // namespace

std::unique_ptr<XTokenizer> XTokenizer::open(Bytes bytes)
{
    XData file(bytes);
    const auto field = [&] { return as_text(file.bytes(4)); };
    if (field() != "xof ")
        throw XFileError("not an X file");
    field(); // All versions share one grammar.
    const std::string_view encoding = field();
    const bool wide_reals = field() == "0064";

    Body body;
    if (encoding == "tzip" || encoding == "bzip") {
        body.unpacked = unpack(file);
        body.bytes = body.unpacked;
    } else {
        body.bytes = file.bytes(file.remaining());
    }

    if (encoding == "txt " || encoding == "tzip")
        return std::make_unique<TextTokenizer>(std::move(body));
    if (encoding == "bin " || encoding == "bzip")
        return std::make_unique<BinaryTokenizer>(std::move(body), wide_reals);
    throw XFileError("unknown encoding");
}

XToken XTokenizer::next()
{
    passed_semicolon_ = false;
    XToken token = read();
    token.separated = passed_semicolon_;
    return token;
}

void XTokenizer::fail(const std::string& fault) const
{
    throw XFileError(place() + ": " + fault);
}

} // namespace platform
