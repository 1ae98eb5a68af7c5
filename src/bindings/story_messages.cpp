// The message window: text, font, frame, speaker, face, pages and the effects of layers.

#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/message_window.h"
#include "bindings/families.h"

void bindings::bind_story_messages(script::Binder& bind)
{
    using Text = std::u16string_view;

    bind("_text", [](Text text) {
        AdvCmd_text(text);
        return true;
    });
    bind("_font", AdvCmd_font);
    bind("_frame", AdvCmd_frame);
    bind("_name", AdvCmd_name);
    bind("_page", AdvCmd_page);
    bind("_setbgcolor", [](int red, int green, int blue) {
        SetAdvBackgroundColor(0xFF000000 | (red & 0xFF) << 16 | (green & 0xFF) << 8 |
                              (blue & 0xFF));
    });
    bind("_effect", AdvCmd_effect);
    bind("_face", [](Text face) { SetFacePicture(face); });
}
