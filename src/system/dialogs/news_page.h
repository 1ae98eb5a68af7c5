#pragma once

// The launcher's "Notice" page: the information server's page when the game may go online, else
// the local page of the documentation folder. It is shown as rich text: nothing of it runs, and
// its web links open in the player's browser.

#include <optional>
#include <string>

#include "platform/basic_types.h"

class QWidget;

/// The address of the page to show, with the query that says who asks. Offline, or without an
/// information server, the local page's file address with the product title added.
std::u16string BuildNewsUrl(bool escape);

/// The size of the page's background picture, "back.jpg" of the documentation folder, probed on
/// the first call; none when it is missing or unreadable, which is remembered too.
std::optional<SIZE> GetNewsBackgroundSize();

/// Makes the page as a child of `parent`.
QWidget* make_news_page(QWidget* parent);
