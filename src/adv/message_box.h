#pragma once

// The free message box of `_Message`: the lines of a text in a choice window, which the story
// waits on until the player has read it and clicked.

#include "corex/language/font_desc.h"

#include <string_view>

/// Shows `text` at `x` (a fraction of the screen's width), one line for each "\r\n" or "/"; a
/// line that begins with "*" is highlighted, one with "+" set apart. With `style` the box has no
/// way to cancel it but a click. Null `font`: the message font. The lines go to the backlog.
void AdvCmd_Message(float x, std::u16string_view text, bool style, const FontDesc* font);
bool IsMessageBoxShown();
/// Takes the player's input for the box, and closes it once it is read. Answers whether it did.
bool UpdateMessageBox();
void CloseMessageBox();
