#pragma once

// The text of a message page, laid out for the window: grapheme clusters that appear one at a
// time, colour tags "[rrggbb]" ... "[]", ruby "{base/reading}" above its base, and line breaks
// where the language allows them.

#include "corex/segment_text.h"
#include "platform/math/color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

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

/// Tells a walk of a message which characters open markup. Its switches are fixed when it is
/// made: "{" always opens a group closed by "}", "[" one closed by "]" with square markup, and "<"
/// one closed by ">" with angle markup as well.
class Script_QualifySelector {
public:
    Script_QualifySelector(bool squareMarkup, bool angleMarkup)
        : square_(squareMarkup), angle_(squareMarkup && angleMarkup)
    {
    }
    /// The closing character of a group that `opener` begins, or 0.
    char16_t operator()(char16_t opener) const;

private:
    bool square_;
    bool angle_;
};

// The callbacks that the message text functions hand to a walk of a text (`SegmentText`). Each is
// made for the text it walks and answers false to end the walk. Those that take a markup character
// serve as the walk's tag handler too; a plain segment has the character 0.
namespace message_segments {

using Segment = GRAPHEME::SSEGMENT;
using Handler = std::function<bool(const Segment& segment)>;
using MarkupHandler = std::function<bool(const Segment& segment, char16_t markup)>;

/// What a segment is as markup. `flag` is a walk's result (`GRAPHEME::unclosed_tag` for a group
/// that the text ends inside); 0 when the segment parses.
struct Parsed {
    bool text = false; ///< Plain text, as opposed to a group of markup.
    std::u16string_view content;
    HRESULT flag = 0;
};
Parsed Parse(std::u16string_view text, const Segment& segment, char16_t markup);

/// Adds the segment's length, end minus start, to `counter`.
Handler LengthSum(std::size_t& counter);
/// Appends the segment's characters to `out`.
Handler Append(std::u16string_view text, std::u16string& out);
/// Appends a line feed to `out`.
Handler AppendNewline(std::u16string& out);
/// Appends the segment to `out` when it is plain text.
MarkupHandler AppendTextPart(std::u16string_view text, std::u16string& out);
/// Adds the width of the segment to `width` when it is plain text.
MarkupHandler MeasureTextPart(std::u16string_view text, const MeasureText& measure, float& width);

/// The colour that text is drawn in as a walk goes: `own` is the text's own, which "[]" restores.
struct TextStyle {
    D3DCOLOR own = 0xFFFFFFFF;
    D3DCOLOR colour = 0xFFFFFFFF;
};
/// For a group closed by "]", applies its colour to `style`.
MarkupHandler MarkupColour(std::u16string_view text, TextStyle& style);

/// Adds the width of the segment's text to `x`; with `convert`, the text is first converted as the
/// style's ruby and spacing rules have it.
using Convert = std::function<std::u16string(std::u16string_view text)>;
Handler MeasureAndAdvance(std::u16string_view text, const MeasureText& measure, float& x,
                          Convert convert = {});

/// A drawn text that has a repetition guard: the guard ends its walk once a text repeats itself.
struct GuardedText {
    bool drawing = true;
    bool stop = false;
    std::u16string last; ///< The last segment's text,
    std::size_t lastStart = 0; ///< and where it began.
    bool seen = false;
};
/// Remembers each segment; when the same text recurs with more than three of its lengths between
/// the two starts, clears `guarded.drawing`, sets `guarded.stop` and ends the walk.
Handler RepetitionGuard(std::u16string_view text, GuardedText& guarded);

/// Pushes each segment's text, in UTF-8, into the script table at `table` (a stack index) at the
/// next index 1, 2, 3, ...; `count` holds the last index used.
Handler TablePush(std::u16string_view text, lua_State* state, int table, int& count);

/// Sorts the segments into `pending`: a text segment as it is, any other as its group from one
/// before to one after it. A segment that parses with a result flag ends the walk, which leaves the
/// flag in `result`.
MarkupHandler Classify(std::u16string_view text, std::vector<std::u16string>& pending,
                       HRESULT& result);

} // namespace message_segments

/// Seconds that a cluster takes to appear at a text speed of 0 (slowest) to 12 (at once).
double SecondsPerCluster(int textSpeed);
