#pragma once

namespace app {

bool has_support_address();

/// Opens a mail to support in the player's mail program, with the facts of this machine filled in.
void write_support_mail();

} // namespace app
