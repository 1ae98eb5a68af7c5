#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The tokenizer of the text definition files. A loader derives from it and
/// supplies `Parse`.
///
/// Tokens are parted by commas and white space, `//` starts a comment that runs
/// to the end of the line, and a token in double quotes is given without them.
/// Texts are in the ANSI code page.
class CTextLoader {
public:
    /// `name` is the loader's, for its messages.
    explicit CTextLoader(std::string_view name) : name_(name) {}
    CTextLoader(const CTextLoader&) = default;
    CTextLoader& operator=(const CTextLoader&) = default;
    virtual ~CTextLoader() = default;

    /// Parses a game file; false when it is missing, is empty or does not parse.
    bool LoadFile(std::u16string_view path);
    bool LoadText(std::string_view text);

    /// The next token, or null at the end of the text. It is valid until the next
    /// one is taken.
    const char* NextToken();

    /// Makes `NextToken` answer the current token again.
    void PushBack() { pushed_back_ = true; }

    /// Reports `format` (UTF-8) with the file and line of the current token, and
    /// answers false. Its "%s" stands for `token`, which reads "null" when it is
    /// null.
    bool Error(std::string_view format, const char* token = nullptr) const;

    /// "*" until a file is loaded.
    const std::u16string& FileName() const { return file_name_; }

    // What a token looks like. Null, the end of the text, is none of these.
    virtual bool IsComment(const char* token) const;
    virtual bool IsMarker(const char* token) const;
    virtual bool IsInteger(const char* token) const;
    virtual bool IsNumber(const char* token) const;

    /// The number with which a token begins; 0 when there is none.
    static int ToInteger(const char* token);
    static double ToReal(const char* token);

protected:
    /// Reads the whole text, given its first token (null when it has none).
    virtual bool Parse(const char* token) = 0;

    /// Where `Error` goes: the log, unless a loader knows better.
    virtual void Message(std::u16string_view text) const;
    virtual std::string_view Separators() const { return ", \t\r\n"; }

private:
    const char* current_token() const { return has_token_ ? token_.c_str() : nullptr; }
    bool scan_token();
    int current_line() const;

    std::string name_;
    std::u16string file_name_ = u"*";
    std::string text_;
    std::size_t position_ = 0;
    std::size_t token_start_ = 0;
    std::string token_;
    bool has_token_ = false;
    bool pushed_back_ = false;
};
