// What the scenario engine does not do yet.

#include "adv/commands.h"
#include "corex/language/font_desc.h"
#include "corex/unbuilt.h"

void AdvCmd_Message(float /*x*/, std::u16string_view /*text*/, bool /*style*/,
                    const FontDesc* /*font*/)
{
    unbuilt("AdvCmd_Message");
}
