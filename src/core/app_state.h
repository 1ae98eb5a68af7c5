#pragma once

#include <string>
#include <string_view>

/// What the window and the main loop tell the rest of the game, and what it asks of them.
struct AppStateValues {
    bool foreground = true;       ///< The game's window has the focus.
    bool paused = false;          ///< Frames, if any run, have no time step.
    bool skip_next_frame = false; ///< The next frame draws nothing, and clears this.
    bool repeat_frame = false;    ///< One more frame runs at once after this one.
};

extern AppStateValues AppState;

/// Set once the program is on its way out.
extern bool ShutdownFlag;

/// The save switch: while it is 0, nothing offers to save.
extern int saving_enabled;

/// The last characters typed into the window, for the words that some screens listen for.
class TypedText {
public:
    static constexpr std::size_t capacity = 79;

    /// Keeps the low byte of the character, forgetting the oldest one when full.
    void append(char16_t character);
    void clear() { text_.clear(); }
    std::string_view view() const { return text_; }

    /// Whether the text ends with `word`, ignoring case. A match empties the text.
    bool take_word(std::string_view word);

private:
    std::string text_;
};

extern TypedText typed_text;

/// `typed_text.take_word(word)`; a null word empties the text and gives false.
bool typed_text_ends_with(const char* word);
