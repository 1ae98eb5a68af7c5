#pragma once

#include "platform/host/host.h"

namespace platform {

int run_message_box(QWidget* parent, std::u16string_view text, std::u16string_view caption,
                    std::uint32_t type);

std::optional<std::u16string> run_text_dialog(QWidget* parent, const TextRequest& request);

} // namespace platform
