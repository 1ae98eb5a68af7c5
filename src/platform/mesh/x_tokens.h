#pragma once

#include "platform/mesh/x_file.h"

#include <memory>

namespace platform {

/// One word of an X file. Commas and semicolons are not tokens: exporters disagree about
/// them, and the templates alone say where a value belongs.
struct XToken {
    enum class Kind {
        end,
        word, ///< A name or a keyword; in a text file also a number.
        number,
        string,
        guid,
        open_brace,
        close_brace,
        open_bracket,
        close_bracket,
    };

    Kind kind = Kind::end;
    std::string_view text; ///< Lives as long as the tokenizer.
    double number = 0;
    XGuid guid;

    /// A semicolon came before it. Only that tells the brackets of a template's allowed children
    /// from one more dimension of its last array.
    bool separated = false;
};

/// Cuts the body of an X file into tokens, whichever way it is encoded.
class XTokenizer {
public:
    /// Reads the file's header and unpacks a compressed body. `bytes` must outlive the result.
    static std::unique_ptr<XTokenizer> open(std::span<const std::uint8_t> bytes);

    virtual ~XTokenizer() = default;

    XToken next();

    /// Where reading has got to, for messages: "line 12" or "byte 340".
    virtual std::string place() const = 0;

    /// The size of the unpacked body.
    virtual std::size_t size() const = 0;

    [[noreturn]] void fail(const std::string& fault) const;

protected:
    virtual XToken read() = 0;

    bool passed_semicolon_ = false;
};

} // namespace platform
