#include "core/app_state.h"

#include "corex/text.h"

AppStateValues AppState;
bool ShutdownFlag = false;
int saving_enabled = 0;
TypedText typed_text;

void TypedText::append(char16_t character)
{
    const auto byte = static_cast<char>(character & 0xFF);
    if (byte == '\0')
        return;
    if (text_.size() == capacity)
        text_.erase(0, 1);
    text_ += byte;
}

bool TypedText::take_word(std::string_view word)
{
    if (word.size() > text_.size() ||
        !equals_ignoring_case(view().substr(text_.size() - word.size()), word))
        return false;
    clear();
    return true;
}

bool typed_text_ends_with(const char* word)
{
    if (word == nullptr) {
        typed_text.clear();
        return false;
    }
    return typed_text.take_word(word);
}
