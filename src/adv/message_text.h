#pragma once

// The text of a message page, laid out for the window: grapheme clusters that appear one at a
// time, colour tags "[rrggbb]" ... "[]", ruby "{base/reading}" above its base, and line breaks
// where the language allows them.

#include "platform/math/color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A cluster of the page in its place. Ruby is laid out with its base and appears with it.
struct MessageGlyph {
    std::u16string text;
    float x = 0; ///< From the left of the text area.
    int line = 0;
    D3DCOLOR colour = 0xFFFFFFFF;
    bool ruby = false; ///< Drawn small, above its line.
    int order = 0;     ///< It appears once this many clusters of the page have.
};

/// Measures the width of a text at the message font's size; ruby asks at half that.
using MeasureText = std::function<float(std::u16string_view text, bool ruby)>;

struct MessageLayout {
    std::vector<MessageGlyph> glyphs;
    int lines = 0;
    int clusters = 0; ///< Of the base text: what appears one at a time, ruby excluded.
};

/// Lays `text` out in lines no wider than `width`. "\n" breaks a line; a line breaks before a
/// word that does not fit, or inside one that is wider than a line. `colour` is the text's own.
MessageLayout LayOutMessage(std::u16string_view text, float width, const MeasureText& measure,
                            D3DCOLOR colour, bool useRuby = true);

/// From one line's top to the next, in heights of the message font.
inline constexpr float kMessageLinePitch = 1.45f;
/// How far ruby is drawn above the top of its line, in the same heights: its half-height glyphs
/// then end a little above those of their base, clear of a kanji's top strokes.
inline constexpr float kMessageRubyRise = 0.57f;
/// What a line that carries ruby stands lower than the pitch, so that its ruby clears the ink of
/// the line above: the reading is not squeezed in between two lines.
inline constexpr float kMessageRubyRoom = 0.35f;

/// The top of each line of `layout`, in heights of the message font below the text area's top.
std::vector<float> MessageLineTops(const MessageLayout& layout);

/// The text without tags and without ruby readings, as the backlog and thumbnails show it.
std::u16string PlainMessageText(std::u16string_view text);

/// Each "#NUMBER" replaced by the engine's text of that number; "##" is one "#".
std::u16string PrepareMessageText(std::u16string_view text);

/// mode 2: the number of grapheme clusters; mode 1: the bytes of the tag-free text in the
/// ANSI code page; otherwise -1. 0 for an empty text.
int GetMessageLength(std::u16string_view text, int mode);

/// The closing character of a markup group that `opener` begins, or 0: "{" always, "[" with
/// square markup and "<" with angle markup as well.
char16_t Script_QualifySelector(char16_t opener, bool squareMarkup, bool angleMarkup);

/// Seconds that a cluster takes to appear at a text speed of 0 (slowest) to 12 (at once).
double SecondsPerCluster(int textSpeed);
