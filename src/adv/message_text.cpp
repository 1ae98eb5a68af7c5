#include "adv/message_text.h"

#include "corex/code_page.h"
#include "corex/segment_text.h"
#include "data/text/text_tables.h"
#include "script/lua.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

/// A piece of the page between tags: plain text in a colour, or ruby over its base.
struct Run {
    std::u16string text;
    std::u16string reading; ///< Not empty for ruby.
    D3DCOLOR colour = 0;
    bool lineBreak = false;
};

int hex_digit(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

/// "rrggbb", "aarrggbb", or "" for the text's own colour.
std::optional<D3DCOLOR> colour_tag(std::u16string_view inside, D3DCOLOR own)
{
    if (inside.empty())
        return own;
    if (inside.size() != 6 && inside.size() != 8)
        return std::nullopt;
    D3DCOLOR value = 0;
    for (const char16_t unit : inside) {
        const int digit = hex_digit(unit);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<D3DCOLOR>(digit);
    }
    return inside.size() == 6 ? 0xFF000000 | value : value;
}

std::vector<Run> split_runs(std::u16string_view text, D3DCOLOR own, bool useRuby)
{
    std::vector<Run> runs;
    D3DCOLOR colour = own;
    const auto plain = [&](std::u16string_view piece) {
        if (runs.empty() || runs.back().lineBreak || !runs.back().reading.empty() ||
            runs.back().colour != colour)
            runs.push_back({{}, {}, colour});
        runs.back().text += piece;
    };
    for (std::size_t at = 0; at < text.size();) {
        const char16_t unit = text[at];
        if (unit == u'\r' || unit == u'\n') {
            at += unit == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
            runs.push_back({{}, {}, colour, true});
            continue;
        }
        const char16_t closer = unit == u'[' ? u']' : unit == u'{' ? u'}' : 0;
        const std::size_t end = closer ? text.find(closer, at + 1) : std::u16string_view::npos;
        if (closer && end != std::u16string_view::npos) {
            const std::u16string_view inside = text.substr(at + 1, end - at - 1);
            if (closer == u']') {
                if (const auto tagged = colour_tag(inside, own)) {
                    colour = *tagged;
                    at = end + 1;
                    continue;
                }
            } else if (const std::size_t slash = inside.find(u'/'); slash != inside.npos) {
                if (useRuby)
                    runs.push_back({std::u16string(inside.substr(0, slash)),
                                    std::u16string(inside.substr(slash + 1)), colour});
                else
                    plain(inside.substr(0, slash));
                at = end + 1;
                continue;
            }
        }
        plain(text.substr(at, 1));
        ++at;
    }
    return runs;
}

std::vector<std::u16string> clusters_of(std::u16string_view text)
{
    std::vector<std::u16string> clusters;
    SegmentGraphemes(text, [&](const GRAPHEME::SSEGMENT& segment) {
        clusters.emplace_back(segment.of(text));
        return true;
    });
    return clusters;
}

/// A cluster of the base text on its way into a line.
struct Piece {
    std::u16string text;
    float width = 0;
    D3DCOLOR colour = 0;
    std::size_t unit = 0; ///< Where it starts in the base text.
    int ruby = -1;        ///< The ruby run it belongs to.
    bool rubyStart = false;
    bool lineBreak = false;
    bool space = false;
};

} // namespace

MessageLayout LayOutMessage(std::u16string_view text, float width, const MeasureText& measure,
                            D3DCOLOR colour, bool useRuby)
{
    const std::vector<Run> runs = split_runs(text, colour, useRuby);

    // The base text, cluster by cluster, with the runs of ruby it carries.
    std::vector<Piece> pieces;
    std::u16string base;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (run.lineBreak) {
            pieces.push_back({u"\n", 0, run.colour, base.size(), -1, false, true});
            base += u'\n';
            continue;
        }
        bool first = true;
        for (std::u16string& cluster : clusters_of(run.text)) {
            Piece piece{cluster, measure(cluster, false), run.colour, base.size()};
            piece.ruby = run.reading.empty() ? -1 : static_cast<int>(r);
            piece.rubyStart = piece.ruby >= 0 && first;
            piece.space = cluster == u" " || cluster == u"\u3000";
            first = false;
            base += cluster;
            pieces.push_back(std::move(piece));
        }
    }
    const std::vector<bool> allowed = LineBreakOpportunities(base);
    const auto may_break_before = [&](std::size_t i) {
        const Piece& piece = pieces[i];
        return allowed[piece.unit] && (piece.ruby < 0 || piece.rubyStart);
    };

    // Greedy lines: a line that overflows goes back to its last break opportunity.
    std::vector<int> lineOf(pieces.size(), 0);
    std::vector<float> xOf(pieces.size(), 0);
    int line = 0;
    std::size_t lineStart = 0;
    float x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].lineBreak) {
            lineOf[i] = line++;
            lineStart = i + 1;
            x = 0;
            continue;
        }
        if (x + pieces[i].width > width && i > lineStart && !pieces[i].space) {
            std::size_t at = i;
            while (at > lineStart && !may_break_before(at))
                --at;
            if (at == lineStart)
                at = i;
            ++line;
            lineStart = at;
            x = 0;
            for (std::size_t j = at; j < i; ++j) {
                lineOf[j] = line;
                xOf[j] = x;
                x += pieces[j].width;
            }
        }
        // Blanks at the start of a wrapped line take no room.
        const bool leading =
            i == lineStart && pieces[i].space && line > 0 && i > 0 && !pieces[i - 1].lineBreak;
        lineOf[i] = line;
        xOf[i] = x;
        if (!leading)
            x += pieces[i].width;
    }

    MessageLayout layout;
    layout.lines = pieces.empty() ? 0 : line + 1;
    int order = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.lineBreak)
            continue;
        if (piece.rubyStart) {
            // The reading is centred over the part of its base that shares the first line.
            std::size_t end = i;
            float baseWidth = 0;
            while (end < pieces.size() && pieces[end].ruby == piece.ruby &&
                   lineOf[end] == lineOf[i])
                baseWidth += pieces[end++].width;
            const std::u16string& reading = runs[piece.ruby].reading;
            float rx = xOf[i] + (baseWidth - measure(reading, true)) / 2;
            for (std::u16string& cluster : clusters_of(reading)) {
                const float w = measure(cluster, true);
                layout.glyphs.push_back({cluster, rx, lineOf[i], piece.colour, true, order});
                rx += w;
            }
        }
        layout.glyphs.push_back({piece.text, xOf[i], lineOf[i], piece.colour, false, order++});
    }
    layout.clusters = order;
    return layout;
}

std::vector<float> MessageLineTops(const MessageLayout& layout)
{
    std::vector<bool> carries_ruby(static_cast<std::size_t>(std::max(layout.lines, 0)), false);
    for (const MessageGlyph& glyph : layout.glyphs)
        if (glyph.ruby && glyph.line >= 0 && glyph.line < layout.lines)
            carries_ruby[static_cast<std::size_t>(glyph.line)] = true;
    std::vector<float> tops;
    float top = 0;
    for (std::size_t line = 0; line < carries_ruby.size(); ++line) {
        // The first line's ruby has the window's margin above it.
        if (line > 0)
            top += kMessageLinePitch + (carries_ruby[line] ? kMessageRubyRoom : 0.0f);
        tops.push_back(top);
    }
    return tops;
}

std::u16string PlainMessageText(std::u16string_view text)
{
    std::u16string plain;
    for (const Run& run : split_runs(text, 0, false))
        plain += run.lineBreak ? u"\n" : run.text;
    return plain;
}

std::u16string PrepareMessageText(std::u16string_view text)
{
    std::u16string prepared;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != u'#') {
            prepared += text[at++];
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == u'#') {
            prepared += u'#';
            at += 2;
            continue;
        }
        std::size_t end = at + 1;
        std::int64_t number = 0;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end - at < 10)
            number = number * 10 + (text[end++] - u'0');
        if (end == at + 1) {
            prepared += text[at++];
            continue;
        }
        prepared += pellmar::bt_name(static_cast<std::int32_t>(number)).view();
        at = end;
    }
    return prepared;
}

int GetMessageLength(std::u16string_view text, int mode)
{
    if (text.empty())
        return 0;
    if (mode == 2) {
        int count = 0;
        SegmentGraphemes(text, [&](const GRAPHEME::SSEGMENT&) {
            ++count;
            return true;
        });
        return count;
    }
    if (mode == 1)
        return static_cast<int>(to_narrow(PlainMessageText(text)).size());
    return -1;
}

char16_t Script_QualifySelector::operator()(char16_t opener) const
{
    if (opener == u'{')
        return u'}';
    if (opener == u'[' && square_)
        return u']';
    if (opener == u'<' && angle_)
        return u'>';
    return 0;
}

namespace message_segments {

Parsed Parse(std::u16string_view text, const Segment& segment, char16_t markup)
{
    const std::u16string_view content = segment.of(text);
    if (markup == 0)
        return {true, content};
    // A walk hands over a group that the text ends inside all the same.
    const bool closed = segment.end < text.size() && text[segment.end] == markup;
    return {false, content, closed ? 0 : GRAPHEME::unclosed_tag};
}

Handler LengthSum(std::size_t& counter)
{
    return [&counter](const Segment& segment) {
        counter += segment.size();
        return true;
    };
}

Handler Append(std::u16string_view text, std::u16string& out)
{
    return [text, &out](const Segment& segment) {
        out += segment.of(text);
        return true;
    };
}

Handler AppendNewline(std::u16string& out)
{
    return [&out](const Segment&) {
        out += u'\n';
        return true;
    };
}

MarkupHandler AppendTextPart(std::u16string_view text, std::u16string& out)
{
    return [text, &out](const Segment& segment, char16_t markup) {
        if (const Parsed parsed = Parse(text, segment, markup); parsed.text)
            out += parsed.content;
        return true;
    };
}

MarkupHandler MeasureTextPart(std::u16string_view text, const MeasureText& measure, float& width)
{
    return [text, &measure, &width](const Segment& segment, char16_t markup) {
        if (const Parsed parsed = Parse(text, segment, markup); parsed.text)
            width += measure(parsed.content, false);
        return true;
    };
}

MarkupHandler MarkupColour(std::u16string_view text, TextStyle& style)
{
    return [text, &style](const Segment& segment, char16_t markup) {
        if (markup == u']')
            if (const auto colour = colour_tag(segment.of(text), style.own))
                style.colour = *colour;
        return true;
    };
}

Handler MeasureAndAdvance(std::u16string_view text, const MeasureText& measure, float& x,
                          Convert convert)
{
    return [text, &measure, &x, convert = std::move(convert)](const Segment& segment) {
        x += convert ? measure(convert(segment.of(text)), false) : measure(segment.of(text), false);
        return true;
    };
}

Handler RepetitionGuard(std::u16string_view text, GuardedText& guarded)
{
    return [text, &guarded](const Segment& segment) {
        const std::u16string_view piece = segment.of(text);
        if (guarded.seen && piece == guarded.last && segment.begin > guarded.lastStart &&
            segment.begin - guarded.lastStart > 3 * piece.size()) {
            guarded.drawing = false;
            guarded.stop = true;
            return false;
        }
        guarded.last = piece;
        guarded.lastStart = segment.begin;
        guarded.seen = true;
        return true;
    };
}

Handler TablePush(std::u16string_view text, lua_State* state, int table, int& count)
{
    // The table stays where it is while values come and go above it.
    const int at = table < 0 && table > LUA_REGISTRYINDEX ? lua_gettop(state) + table + 1 : table;
    return [text, state, at, &count](const Segment& segment) {
        const std::string piece = wide_to_utf8(segment.of(text));
        lua_pushlstring(state, piece.data(), piece.size());
        lua_rawseti(state, at, ++count);
        return true;
    };
}

MarkupHandler Classify(std::u16string_view text, std::vector<std::u16string>& pending,
                       HRESULT& result)
{
    return [text, &pending, &result](const Segment& segment, char16_t markup) {
        const Parsed parsed = Parse(text, segment, markup);
        if (parsed.flag != 0) {
            result = parsed.flag;
            return false;
        }
        if (parsed.text) {
            pending.emplace_back(parsed.content);
        } else {
            // The group with its opener and closer.
            const std::size_t begin = segment.begin > 0 ? segment.begin - 1 : 0;
            const std::size_t end = std::min(text.size(), segment.end + 1);
            pending.emplace_back(text.substr(begin, end - begin));
        }
        return true;
    };
}

} // namespace message_segments

double SecondsPerCluster(int textSpeed)
{
    // The settings' speeds, slowest first; the last shows the page at once.
    static constexpr double seconds[] = {0.115, 0.095, 0.08, 0.065, 0.05,   0.04, 0.03,
                                         0.02,  0.015, 0.01, 0.005, 0.0025, 0.0};
    return seconds[std::clamp(textSpeed, 0, 12)];
}
