#pragma once

#include "platform/host/message_box.h"

#include <string>
#include <string_view>

/// What the window itself has to tell the player.
namespace app {

/// A message box of the desktop over the game. Without a caption it has the product's title.
int show_notice(std::u16string_view text, std::uint32_t type = MB_OK,
                std::u16string_view caption = {});

void show_version();
void show_mode_failure();
void show_screenshot_failure(std::u16string_view path);
void show_upload_result(bool uploaded);
void show_script_failure(std::string_view report);
/// That data the game cannot go on without is damaged, as the report names it.
void show_damaged_data(std::u16string_view report);

/// Why the game cannot start, in the player's language.
std::string missing_data_text(std::string_view folder);
std::string graphics_failure_text(std::string_view reason);
std::string script_failure_text(std::string_view report);
std::string damaged_data_text(std::u16string_view report);

} // namespace app
