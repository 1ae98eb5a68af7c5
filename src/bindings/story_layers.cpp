// The layers of a scene: pictures, colours, sprites, standing characters and captures.

#include "adv/commands.h"
#include "bindings/families.h"

void bindings::bind_story_layers(script::Binder& bind)
{
    using Text = std::u16string_view;
    using Narrow = std::string_view;

    bind("_layer", AdvCmd_layer);
    bind("_patch", AdvCmd_patch);
    bind("_preload_animepage", AdvCmd_preload_animepage);
    bind("_apply_animepage", AdvCmd_apply_animepage);
    bind("_setanime", AdvCmd_setanime);
    bind("_playanime", AdvCmd_playanime);
    bind("_sprite", AdvCmd_sprite);
    bind("_rename", AdvCmd_rename);
    bind("_block_thumbnail", AdvCmd_block_thumbnail);
    bind("_stand", AdvCmd_stand);
    bind("_stand_touch", AdvCmd_stand_touch);
    bind("_stand_free", AdvCmd_stand_free);
    bind("_capture", AdvCmd_capture);
    bind("_clear", AdvCmd_clear);
    bind("_priority", AdvCmd_priority);

    // Layered characters are not available; their functions are accepted and show nothing.
    bind("_l2d_layer", [](Text name, Text, double) { AdvCmd_l2d_layer(name); });
    bind("_l2d_motion", [](Text, Text, double) {});
    bind("_l2d_motion_memo", [](Text, Text) { return std::string_view(); });
    bind("_l2d_express", [](Text, Text) {});
    bind("_l2d_speed", [](double, Text) {});
    bind("_l2d_lipsync", [](bool, Text) {});
    bind("_l2d_stand",
         [](Text name, int position, double fade, double) { AdvCmd_l2d_stand(name, position, fade); });
    bind("_l2d_eyes", [](bool, Text) {});
    bind("_l2d_touch", [](Text, Text, Text, Text) {});
    bind("_l2d_free", [](double, Narrow, Narrow, Narrow) {});
}
