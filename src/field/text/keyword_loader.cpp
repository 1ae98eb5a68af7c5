#include "field/text/keyword_loader.h"

#include "corex/code_page.h"

bool CKeywordLoader::ReadColor(D3DCOLOR& color)
{
    int red, green, blue;
    if (!Read(red, green, blue))
        return false;
    color = D3DCOLOR_XRGB(red, green, blue);
    return true;
}

bool CKeywordLoader::HasArgument()
{
    const char* const token = NextToken();
    if (token)
        PushBack();
    return token && !IsMarker(token);
}

bool CKeywordLoader::UnknownKeyword(const char* token) const
{
    return Error("拡張データの記述が間違ってます。%s", token);
}

const char* CKeywordLoader::Take()
{
    const char* const token = NextToken();
    has_taken_ = token != nullptr;
    taken_ = token ? token : "";
    return token;
}

bool CKeywordLoader::Convert(const char* token, int& value) const
{
    if (IsInteger(token))
        value = ToInteger(token);
    return IsInteger(token);
}

bool CKeywordLoader::Convert(const char* token, float& value) const
{
    if (IsNumber(token))
        value = static_cast<float>(ToReal(token));
    return IsNumber(token);
}

bool CKeywordLoader::Convert(const char* token, std::u16string& name) const
{
    if (!token || IsMarker(token))
        return false;
    name = to_wide(token);
    return true;
}
