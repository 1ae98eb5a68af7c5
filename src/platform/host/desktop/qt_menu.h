#pragma once

class QMenuBar;

namespace platform {

class Host;

/// Gives `bar` the headings of the host's menu bar. A menu is filled each time it opens, and a
/// chosen item posts its WM_COMMAND.
void attach_menus(QMenuBar& bar, Host& host);

} // namespace platform
