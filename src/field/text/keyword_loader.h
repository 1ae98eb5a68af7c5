#pragma once

#include "corex/formats/text_loader.h"
#include "corex/text.h"
#include "platform/math/color.h"

#include <initializer_list>
#include <span>
#include <utility>

/// What the field text and the material text share: "@" keywords, each followed by its arguments.
/// The readers answer false at a token that does not fit, which is then the one to complain about.
class CKeywordLoader : public CTextLoader {
public:
    template <class Target>
    struct Keyword {
        std::string_view name;
        bool (*read)(CKeywordLoader& in, Target& target);
        const char* complaint = nullptr; ///< With "%s" for the token at fault.
    };

    using CTextLoader::CTextLoader;

    /// Reads all the values: integers, reals, or names of files.
    template <class... Values>
    bool Read(Values&... values)
    {
        return (Convert(Take(), values) && ...);
    }

    /// The same, but the arguments may end early, at a keyword or with the text.
    template <class... Values>
    bool ReadOptional(Values&... values)
    {
        bool fits = true;
        static_cast<void>(((HasArgument() && (fits = Read(values))) && ...));
        return fits;
    }

    /// Red, green and blue, of which the low eight bits count.
    bool ReadColor(D3DCOLOR& color);

    /// One of some words, in any case.
    template <class Value, class Target>
    bool ReadWord(std::initializer_list<std::pair<std::string_view, Value>> words, Target& target)
    {
        const char* const token = Take();
        for (const auto& [word, value] : words)
            if (token && equals_ignoring_case(token, word)) {
                target = value;
                return true;
            }
        return false;
    }

    /// Whether a token follows that is no keyword. It is not taken.
    bool HasArgument();

protected:
    /// Reads the arguments of the keyword `token`; a mistake is reported.
    template <class Target>
    bool ReadKeyword(std::span<const Keyword<Target>> keywords, const char* token, Target& target)
    {
        for (const Keyword<Target>& keyword : keywords)
            if (equals_ignoring_case(token, keyword.name))
                return keyword.read(*this, target) ||
                       Error(keyword.complaint, has_taken_ ? taken_.c_str() : nullptr);
        return UnknownKeyword(token);
    }

    bool UnknownKeyword(const char* token) const;

private:
    const char* Take();
    bool Convert(const char* token, int& value) const;
    bool Convert(const char* token, float& value) const;
    bool Convert(const char* token, std::u16string& name) const;

    std::string taken_;
    bool has_taken_ = false;
};
