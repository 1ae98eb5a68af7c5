#pragma once

// The bodies of the scenario's layer, picture, text, choice and save point commands. Empty layer
// names stand for the current layer.

#include <cstdint>
#include <string>
#include <string_view>

void AdvCmd_layer(std::u16string_view picture, std::u16string_view name, int alpha, int red,
                  int green, int blue, int priority, double first, double second);
void AdvCmd_patch(std::u16string_view picture, std::u16string_view layer, int x, int y);
int AdvCmd_preload_animepage(std::u16string_view picture, std::u16string_view layer, int x, int y);
void AdvCmd_apply_animepage(int page, std::u16string_view layer);
void AdvCmd_setanime(std::string_view name, std::string_view script, std::u16string_view layer);
void AdvCmd_playanime(std::string_view name, std::u16string_view layer);
void AdvCmd_sprite(std::u16string_view file, std::u16string_view name, double x, double y,
                   std::string_view animation, bool loop);
void AdvCmd_rename(std::u16string_view from, std::u16string_view to);
void AdvCmd_block_thumbnail(std::u16string_view layer, bool block);
void AdvCmd_priority(std::u16string_view layer, int priority);
/// Shows "stand\NAME" at a standing position (1 to 5), or moves the character there.
void AdvCmd_stand(std::u16string_view name, int position, double fade, int option);
void AdvCmd_stand_touch(std::u16string_view layer, std::string_view label, float x, float y,
                        float width, float height);
void AdvCmd_stand_free(std::string_view layer, std::string_view text, double value);
void AdvCmd_capture(std::u16string_view name, std::u16string_view source, int priority, float scale,
                    double time);
void AdvCmd_clear(std::u16string_view name);
void AdvCmd_trans(std::u16string_view layer, std::u16string_view rule, float time);
bool AdvCmd_playmovie(std::u16string_view name);
void AdvCmd_l2d_layer(std::u16string_view name);
/// Layered characters are not drawn: all of them leave (as `AdvCmd_stand` with no name at
/// position 1 sends the standing pictures away), or the call is logged and names the layer.
void AdvCmd_l2d_stand(std::u16string_view name, int position, double fade);

// Text.
void AdvCmd_text(std::u16string_view text);
void AdvCmd_name(std::u16string_view name);
void AdvCmd_font(float scale, int weight, bool italic, bool underline, bool strikeout,
                 std::u16string_view face, int red, int green, int blue);

// Choices and save points.
void AdvCmd_newmenu(int font);
/// Removes the menu being built, and with it the choice that it marked to open on.
void AdvCmd_clearmenu();
void AdvCmd_param(std::u16string_view text, int value, std::u16string_view extra);
/// `texts` are up to sixteen; a first one beginning with "$" is the caption.
void AdvCmd_select(int id, bool cancel, int cursor, const std::string_view* texts, int count);
void AdvCmd_save(std::u16string_view title, std::string_view label, bool flag);
/// `_abort_save_point`.
void AbortSavePoint();

// Text metrics.
struct MessageMetrics {
    double drawTime = 0;
    std::int32_t drawX = 0x7FFFFFFF;
    std::int32_t drawY = 0x7FFFFFFF;
    std::int32_t columns = 28;
};
extern MessageMetrics AdvMessageMetrics;
int BaseFontSize();
int BaseLineHeight();
int CurrentFontSize();
