#pragma once

#include "corex/language/font_desc.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CBalloon;

namespace menu2 {

struct BalloonStyle {
    enum class Tail { automatic, on_top, at_bottom };

    font_role_t font_role = font_role_t::menu;
    Tail tail = Tail::automatic;
    bool plain = true; ///< A slash breaks the line.
};

/// The one help balloon of the menus, which shows after a delay. Its times and its switch are the
/// player's settings.
class CHelpBalloon {
public:
    CHelpBalloon();
    ~CHelpBalloon();

    /// Replaces whatever is shown or waiting. The id of the request, or 0 when none was made.
    std::uint32_t Request(std::u16string_view text, D3DXVECTOR2 anchor, const BalloonStyle& style);
    /// Drops the balloon of that request, shown or waiting.
    void Release(std::uint32_t id);
    void Drop();

    void Update(double dt);
    void Draw() const;

    /// Null while none is on the screen.
    const CBalloon* shown() const { return balloon_.get(); }

private:
    struct Waiting {
        std::u16string text;
        D3DXVECTOR2 anchor;
        BalloonStyle style;
        double delay;
    };

    void Show(const Waiting& request);

    std::optional<Waiting> waiting_;
    std::unique_ptr<CBalloon> balloon_;
    std::uint32_t last_id_ = 0; ///< Of what is shown or waiting.
};

/// What a menu remembers of the help balloon it asked for.
struct balloon_handle_t {
    /// Takes the balloon away, if it is still this one.
    void Release();
    /// Also forgets the cell.
    void Reset();

    int index = -1; ///< The cell's column; -1 for none.
    int value = 0;  ///< Its row.
    std::uint32_t balloon_id = 0;
};

} // namespace menu2
