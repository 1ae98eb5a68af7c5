#pragma once

#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "corex/basic_string.h"

#include <functional>
#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::widget::menu {
class menu_t;
}

namespace pellmar::Interface {

/// A window that is one widget menu of a screen's core.
class has_menu_t {
public:
    core::core_t& core;
    std::shared_ptr<widget::menu::menu_t> menu;

protected:
    explicit has_menu_t(core::core_t& core) : core(core) {}
};

/// A text of one or more lines that closes on decide or cancel. It owns itself through the core's
/// self-removing nodes and calls back once it has closed.
class notice_msgbox_t : public has_menu_t,
                        public suicider::node_t,
                        public noncopyable,
                        public suicider::has_on_suicide {
public:
    notice_msgbox_t(const std::shared_ptr<notice_msgbox_t>& self, core::core_t& core,
                    const wstring_t& text, std::function<void()> callback, float x_offset);

    void on_suicide(bool destroying) override;

    bool decided = false;

private:
    std::function<void()> callback_;
};

/// A caption with a yes row and a no row; Y and N answer at once.
class query_msgbox_t : public has_menu_t,
                       public suicider::node_t,
                       public noncopyable,
                       public suicider::has_on_suicide {
public:
    query_msgbox_t(const std::shared_ptr<query_msgbox_t>& self, core::core_t& core,
                   const wstring_t& caption, const wstring_t& yes_label,
                   std::function<void(bool)> callback, bool default_yes);

    void on_suicide(bool destroying) override;

    const bool default_yes;
    bool answered_yes = false;

private:
    void answer_by_key();

    std::function<void(bool)> callback_;
};

/// An empty text makes a box that shows nothing and never calls back.
std::weak_ptr<notice_msgbox_t> make_notice_msgbox(core::core_t& core, const wstring_t& text,
                                                  std::function<void()> callback,
                                                  float x_offset = 0.0f);
/// With a text of the menu texts.
std::weak_ptr<notice_msgbox_t> make_notice_msgbox_by_id(core::core_t& core, std::int32_t text_id,
                                                        std::function<void()> callback,
                                                        float x_offset = 0.0f);
/// An empty yes label shows the usual "yes".
std::weak_ptr<query_msgbox_t> make_query_msgbox(core::core_t& core, const wstring_t& caption,
                                                const wstring_t& yes_label,
                                                std::function<void(bool)> callback,
                                                bool default_yes);
std::weak_ptr<query_msgbox_t> make_query_msgbox_default(core::core_t& core,
                                                        const wstring_t& caption,
                                                        std::function<void(bool)> callback,
                                                        bool default_yes);

} // namespace pellmar::Interface
