#pragma once

// The two message windows (lower and upper): a frame, a name plate, a face, and the text of the
// page, which appears at the player's speed and waits with its cursor.

#include "adv/message_text.h"
#include "corex/language/font_desc.h"
#include "platform/basic_types.h"
#include "platform/math/vector.h"

#include <memory>
#include <string>
#include <vector>

class D3DFont;
class D3DTexture;
class CLayer;
class CSprite;

/// The look of a window: its size and where its parts lie, in design pixels.
struct MessageWindowLayout {
    std::int32_t fontSize = 0; ///< 0 or less: the base size.
    double drawTime = 0;
    POINT drawPoint{0x7FFFFFFF, 0x7FFFFFFF};
    std::int32_t columns = 28;
    RECT frame;      ///< The window.
    RECT text;       ///< Its text area.
    POINT namePlate; ///< The centre of the name plate.
    POINT face;      ///< The top left of the face picture.
};

struct MessageWindowRecord {
    std::vector<std::u16string> pending; ///< `_text` pieces of the page, not yet flushed.
    std::u16string text;                 ///< What the page shows.
    MessageLayout layout;
    FontDesc font;
    bool defaultFont = true;
    D3DCOLOR colour = 0xFFFBF1D9;
    std::u16string name;
    int nameWidth = -1;
    std::u16string frameName;
    std::u16string secondFrameName;
    std::u16string faceName;
    MessageWindowLayout look;

    // The page's course.
    double shown = 0;         ///< Clusters that have appeared, with a fraction.
    double waitAllowance = 0; ///< Seconds the text and its voice take.
    bool cursorShown = false;
    bool pageEnded = false; ///< The next text begins a new page.
    bool pageRead = false;  ///< The page had been read before.
    bool voiced = false;    ///< A voice was played for the page.
    bool visible = false;   ///< The window is on the screen.
    float fade = 0;         ///< 0 hidden to 1 shown.

    bool complete() const { return shown >= layout.clusters; }
    void Clear();
};

class MessageWindows {
public:
    MessageWindowRecord records[2];
    int current = 0;
    bool hidden = false; ///< The player put the windows away.

    MessageWindowRecord& window() { return records[current]; }
    /// Re-lays the page after its text or font changed.
    void Relayout(MessageWindowRecord& record);
    /// Appends the queued pieces to the page; after a page's end they begin a new one.
    void Flush();
    void Advance(double seconds, int textSpeed);
    /// Shows every cluster of the page at once.
    void Complete();
    /// Where the wait cursor goes, or that it is not drawn at all.
    enum class CursorPlace { none, text_end, corner };
    void Draw(bool autoMode, bool skipMode, bool linkWait, CursorPlace cursor);
    void Release();
    /// `ApplyMessageWindowColor`: the player's window colour, ARGB.
    void ApplyColour(D3DCOLOR setting);
    /// Drops the built frames, so that they are made again with the new frame pictures.
    void ReleaseFrames();
    /// The font that the window draws with; acquired when its description changes.
    D3DFont* Font(MessageWindowRecord& record, bool ruby = false);

private:
    /// A settled window is drawn once into a picture of its own, and then as one quad.
    struct WindowCache {
        std::shared_ptr<D3DTexture> texture;
        SIZE size{};
        std::u16string key;
        D3DXVECTOR2 end;
    };
    D3DXVECTOR2 DrawCached(MessageWindowRecord& record);
    /// The window, its face, plate and text; answers where the text ends.
    D3DXVECTOR2 DrawContent(MessageWindowRecord& record, float opacity);
    void DrawCursor(D3DXVECTOR2 end, float opacity, bool autoMode, bool skipMode);
    /// The game's own wait cursor, the animated sprite "zuvo", when it has one; looked for once.
    CSprite* CursorSprite();

    struct Fonts;
    std::shared_ptr<Fonts> fonts_;
    std::shared_ptr<D3DTexture> frame_;
    std::shared_ptr<CSprite> cursorSprite_;
    bool cursorSpriteSought_ = false;
    WindowCache caches_[2];
    D3DCOLOR window_colour_ = 0xD826304F;
};

extern MessageWindows MessageWindowRecords;

/// Applies the setting "WndColor" to the message windows.
void ApplyMessageWindowColor();

/// The default message font at the base height: the language's, with the face and weight that the
/// player chose (the setting "MessageFont") as `LoadMessageFont` last read them.
FontDesc DefaultMessageFont();
/// The message font's height in design pixels, as the settings give it.
int MessageFontHeight();
/// Where window `index` (0 the lower, 1 the upper) stands until a script places it.
MessageWindowLayout DefaultMessageLook(int index);
/// Reads the player's message font again; without a readable one the language's is used.
void LoadMessageFont();
/// `pick_message_font`: 1 the message default, 2 the second default, 3 the language's.
bool pick_message_font(int selector, FontDesc& out);
/// The window's face: "face\NAME" as a layer at the face position; empty or "*..." none.
void SetFacePicture(std::u16string_view name);
