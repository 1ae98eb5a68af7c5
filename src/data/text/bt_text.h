#pragma once

#include "data/text/text_tables.h"

#include <string>
#include <string_view>

namespace pellmar {

/// The blanks of a log text: "<unit>", "<skill>" and so on.
enum class text_tag : std::int32_t { unit, skill, item, item2, trap, num, str, col };

/// The colours of names in the log.
namespace text_colour {
inline constexpr std::u16string_view party = u"[80ffff]";
inline constexpr std::u16string_view enemy = u"[ff8000]";
inline constexpr std::u16string_view skill = u"[ff80ff]";
inline constexpr std::u16string_view item = u"[ffff40]";
inline constexpr std::u16string_view trap = u"[40ff40]";
} // namespace text_colour

/// A log text whose blanks are being filled in:
///
///     bt_text_expand(stole).unit(thief_id).number(coins).text()
///
/// Filling a blank that the text does not have changes nothing.
class bt_text_t {
public:
    bt_text_t() = default;
    explicit bt_text_t(std::u16string text) : text_(std::move(text)) {}

    /// The name of a unit row: in the party's colour for a member, else in the enemies'.
    bt_text_t& unit(std::int32_t id);
    bt_text_t& unit(std::int32_t id, std::u16string_view colour);
    bt_text_t& skill(std::int32_t id);
    /// The name of a trap, in both "<trap>" and "<skill>".
    bt_text_t& trap(std::int32_t id);
    /// The plain name of an item id. data/item/item_name.h names an actual item.
    bt_text_t& item(std::int32_t id);
    bt_text_t& number(std::int32_t value);
    bt_text_t& string(std::u16string_view value);
    /// Puts a colour tag in "<col>".
    bt_text_t& colour(std::u16string_view tag);

    bool empty() const { return text_.empty(); }
    const std::u16string& str() const { return text_; }
    wstring_t text() const { return text_; }

private:
    friend bt_text_t& bt_text_format(bt_text_t&, text_tag, std::u16string_view,
                                     std::u16string_view);

    std::u16string text_;
    bool item_filled_ = false;
};

/// A text of the log table, ready to be filled; an empty one when there is none. "<wN>" has been
/// replaced by log text N, and the writer's notes ("<d>", "<s1>" and their like) are gone.
bt_text_t bt_text_expand(std::int32_t id, std::size_t variant = 0);

/// Fills every blank of the kind; with a colour, as colour, value and "[]". The first `item` goes
/// to "<item>", later ones to "<item2>".
bt_text_t& bt_text_format(bt_text_t& text, text_tag tag, std::u16string_view value,
                          std::u16string_view colour = {});

/// `value` in a colour.
std::u16string coloured(std::u16string_view colour, std::u16string_view value);

} // namespace pellmar
