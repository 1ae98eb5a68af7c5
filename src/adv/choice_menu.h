#pragma once

// The scenario's choice windows. A `CMenu` is a framed list of items picked with the pointer, the
// cursor keys or a shortcut; `CSelectMenu` is the one that `_select` shows.

#include "corex/language/font_desc.h"
#include "platform/basic_types.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class D3DFont;
class D3DTexture;

class CMenu {
public:
    /// `kind`: 1 an item was chosen (with its index), 2 the window was cancelled. Answering 1
    /// closes it.
    using Callback = std::function<int(CMenu& menu, CMenu& self, int kind, int index, void* user)>;

    static constexpr std::uint32_t kDisabled = 8;
    static constexpr std::uint32_t kCancelable = 0x2;
    static constexpr std::uint32_t kChoices = 0x8000;

    struct Item {
        std::u16string text;
        std::uint32_t flags = 0;
        D3DCOLOR colour = 0xFFFBF1D9;
        std::int32_t value = 0;
        std::u16string extra;
        char16_t shortcut = 0;
    };

    CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu();

    /// The windows that live now, oldest first.
    static const std::vector<CMenu*>& Live();
    static bool IsLive(const CMenu* menu);
    /// The window that takes the input, or null.
    static CMenu* Active();

    /// Places the window: its centre at `position` (fractions of the design screen), `width`
    /// design pixels wide or fitted to its items when 0.
    CMenu* Setup(D3DXVECTOR2 position, int width, int lineHeight, Callback callback, void* user);
    void SetFrame(std::u16string_view path);
    void SetFont(const FontDesc& desc);
    void AddItem(std::u16string_view text, std::uint32_t flags, D3DCOLOR colour = 0xFFFBF1D9);
    /// Lays the window out and shows it.
    void Open();
    /// Makes it the window that takes the input; the pending choice is forgotten.
    void Activate();

    /// The screen rectangle of an item (negative: the current one), clipped to the list.
    bool GetItemRect(RECT& out, int index) const;
    /// The callback's answer, 0 without one.
    int CallCallback(int kind, int index);

    /// Moves the cursor and picks with the player's input. Answers whether it took the input.
    bool Update();
    void Draw();

    std::vector<std::unique_ptr<Item>> items;
    std::u16string caption;
    int current = 0;
    int itemHeight = 32;
    RECT list{};  ///< The list area, in design pixels.
    RECT frame{}; ///< The whole window.
    int scroll = 0;
    std::uint32_t windowFlags = 0;
    std::int32_t number = 0; ///< Given by `_select`.
    /// Lines to read, not to choose from: no row is lit, and a click anywhere, a decide key or
    /// button reads it.
    bool message = false;
    bool opened = false;
    Callback callback;
    void* user = nullptr;

protected:
    int ItemAt(POINT point) const;
    bool Enabled(int index) const;
    void Move(int step);
    void Choose(int index);

    std::shared_ptr<D3DFont> font_;
    FontDesc fontDesc_;
    std::shared_ptr<D3DTexture> frameTexture_;
    D3DXVECTOR2 position_{0.5f, 0.5f};
    int width_ = 0;
};

/// Where the engine last saw the pointer, on the design screen. A menu follows the pointer only
/// when it moves, so that the keys keep their choice under a resting mouse; -1 makes the next
/// position count as a move, for whoever put the pointer somewhere on purpose.
struct AdvMouseTrackingRecord {
    POINT pointer{-1, -1};
    void Reset() { pointer = {-1, -1}; }
};
extern AdvMouseTrackingRecord AdvMouseTracking;

/// The choice menu of `_select`, whose choice goes into "Result" and "Code".
class CSelectMenu final : public CMenu {
public:
    CSelectMenu();
    /// Adds a choice with its value; a shortcut is upper-cased.
    void AddChoice(std::u16string_view text, std::int32_t value, std::uint32_t flags,
                   D3DCOLOR colour, std::u16string_view extra, char16_t shortcut);
    /// Shows it and waits for the choice.
    void Run(int cursor, bool cancelable);
    void KeepAboveMessageWindow();
    /// The index that the player chose, or -1 while none.
    int chosen = -1;
    bool finished = false;
};

/// The choice-window look of `_SetMenuPos`, `_SetMenuColor` and `_SetMenuDefaultFrame`.
struct MenuLook {
    D3DXVECTOR2 position{0.5f, 0.5f};
    D3DCOLOR colour = 0xE626304F;
    std::shared_ptr<D3DTexture> frames[5];
};
extern MenuLook MenuDefaultLook;

/// Loads the five frames of the choice windows: PATH with 0 to 4 before its extension.
void SetMenuDefaultFrame(std::u16string_view path);

/// A `CSelectMenu` at the next-menu position, which then returns to the centre. Null `desc`:
/// the language's font.
CSelectMenu* NewSelectMenu(const FontDesc* desc);
/// Destroys the current one, when it still lives.
void RemoveSelectMenu();
/// The current one, or null.
CSelectMenu* CurrentSelectMenu();
/// Destroys every live window.
void DestroyAllMenus();
