// Choice menus, branches and save points.

#include "adv/choice_menu.h"
#include "adv/commands.h"
#include "adv/save_point.h"
#include "bindings/families.h"
#include "corex/log.h"
#include "script/lua_script.h"

namespace {

using Narrow = std::string_view;

void show_choices(int id, bool cancel, int cursor, Narrow t1, Narrow t2, Narrow t3, Narrow t4,
                  Narrow t5, Narrow t6, Narrow t7, Narrow t8, Narrow t9, Narrow t10, Narrow t11,
                  Narrow t12, Narrow t13, Narrow t14, Narrow t15, Narrow t16)
{
    const Narrow texts[] = {t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16};
    AdvCmd_select(id, cancel, cursor, texts, 16);
}

void branch(int index, Narrow l0, Narrow l1, Narrow l2, Narrow l3, Narrow l4, Narrow l5, Narrow l6,
            Narrow l7, Narrow l8, Narrow l9, Narrow l10, Narrow l11, Narrow l12, Narrow l13,
            Narrow l14, Narrow l15)
{
    const Narrow labels[] = {l0, l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11, l12, l13, l14, l15};
    if (index < 0 || index >= 16) {
        debug_printf(u"Branch(%d): error no. (%d)", 16, index);
        return;
    }
    if (!labels[index].empty())
        JumpScript(labels[index]);
}

bool is_exist_label(Narrow label, const script::AnsiText& name)
{
    const bool running = name.wide.empty() || name.wide[0] == u'*';
    return ScriptExists(running ? std::u16string_view() : std::u16string_view(name.wide), label);
}

/// Good until the next call: the script gets a pointer to it.
std::string saved_label;

} // namespace

void bindings::bind_story_choices(script::Binder& bind)
{
    bind("_newmenu", AdvCmd_newmenu);
    bind("_clearmenu", AdvCmd_clearmenu);
    bind("_param", AdvCmd_param);
    bind("_select", show_choices);
    bind("_branch", branch);
    bind("_is_exist_label", is_exist_label);
    bind("_save", AdvCmd_save);
    bind("_saved_label", [] {
        saved_label = SavePointState.loadedLabel;
        return script::ConstObject{saved_label.c_str()};
    });
    bind("_abort_save_point", AbortSavePoint);
}
