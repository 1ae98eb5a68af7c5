#include "system/dialogs/disguise.h"

#include "adv/adv_sound.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/language/catalog.h"
#include "corex/language/ui_text.h"
#include "corex/product.h"
#include "device/graphics/application.h"
#include "device/sound/music.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

TDISGUISE* CurrentDisguise = nullptr;
TDISGUISE* LastDisguise = nullptr;

namespace {

namespace id = window_command;

constexpr int return_question = 136, exit_question = 137;
constexpr int restore_text_number = 41030, exit_text_number = 41031;

std::u16string_view system_text(int number)
{
    return catalog_text(catalog_t::system, number);
}

int setting_for_mode()
{
    return AppSettings.windowed ? AppSettings.WindowDisguiseType
                                : AppSettings.FullScreenDisguiseType;
}

} // namespace

TDISGUISE::TDISGUISE(std::optional<std::u16string> text, std::string_view icon)
    : saved_music_cap_(GetMusicLevelCap()), text_(std::move(text))
{
    LastDisguise = this;
    SilenceAdvSounds(true);
    SetMusicLevelCap(0);
    ApplyMusicLevel(GetMusicTargetLevel());
    PauseMusic(true);
    if (!platform::has_host())
        return;
    if (text_) {
        saved_title_ = platform::host().title();
        platform::host().set_title(*text_);
    }
    saved_icon_ = platform::host().icon();
    platform::host().set_icon(icon);
}

TDISGUISE::~TDISGUISE()
{
    // The record of the last disguise never outlives it.
    if (LastDisguise == this)
        LastDisguise = nullptr;
    SetMusicLevelCap(saved_music_cap_);
    ApplyMusicLevel(GetMusicTargetLevel());
    SilenceAdvSounds(false);
    PauseMusic(false);
    if (!platform::has_host())
        return;
    platform::host().set_icon(saved_icon_);
    if (text_)
        platform::host().set_title(saved_title_);
}

bool TDISGUISE::end()
{
    if (CurrentDisguise == this)
        CurrentDisguise = nullptr;
    delete this;
    return true;
}

int TDISGUISE::ask_yes_no(int text)
{
    // The black screen's empty window text is its caption too: only a disguise without a window
    // text asks under the product's title.
    const std::u16string caption = text_ ? *text_ : GetVersionStrings().title;
    return platform::host().message_box(system_text(text), caption, MB_YESNO | MB_DEFBUTTON2);
}

int TDISGUISE::ask_return()
{
    return must_ask() && ask_yes_no(return_question) == IDNO ? 1 : 0;
}

int TDISGUISE::ask_exit()
{
    return must_ask() && ask_yes_no(exit_question) == IDNO ? 1 : 0;
}

bool TDISGUISE::present()
{
    if (platform::GraphicsDevice* device = D3DApp::GetDevice())
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f);
    return true;
}

struct TDISGUISE_HIDE::tray_t {
    QSystemTrayIcon icon;
    QMenu menu;
};

TDISGUISE_HIDE::TDISGUISE_HIDE()
    : TDISGUISE(std::nullopt), full_screen_at_start_(!AppSettings.windowed)
{
}

TDISGUISE_HIDE::~TDISGUISE_HIDE()
{
    delete tray_;
    if (restore_)
        platform::host().set_window_state(platform::WindowState::shown);
}

bool TDISGUISE_HIDE::show()
{
    platform::Host& host = platform::host();
    // Without a notification area there is no icon to come back by: the black screen stands in.
    if (!host.is_interactive() || !QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    tray_ = new tray_t;
    tray_->icon.setIcon(QApplication::windowIcon());
    tray_->icon.setToolTip(to_qt(GetVersionStrings().title).left(127));
    const auto restore = [] { platform::host().post(platform::command_message(id::disguise)); };
    QObject::connect(tray_->menu.addAction(to_qt(disguise_menu_text(u"restore", u"&Restore"))),
                     &QAction::triggered, restore);
    QObject::connect(tray_->menu.addAction(to_qt(disguise_menu_text(u"exit", u"E&xit"))),
                     &QAction::triggered, [this] {
        if (platform::host().window_state() == platform::WindowState::hidden) {
            if (ask_exit() == 1)
                return;
            restore_ = false;
            platform::host().post({window_message::quit_now});
        } else {
            // A window in sight is closed as the player would close it.
            platform::host().post({WM_CLOSE});
        }
        tray_->icon.hide();
    });
    tray_->menu.actions()[0]->setObjectName(control_name(restore_text_number));
    tray_->menu.actions()[1]->setObjectName(control_name(exit_text_number));
    tray_->icon.setContextMenu(&tray_->menu);
    QObject::connect(&tray_->icon, &QSystemTrayIcon::activated,
                     [restore](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             restore();
                     });
    host.set_window_state(platform::WindowState::hidden);
    tray_->icon.show();
    return true;
}

std::u16string disguise_menu_text(std::u16string_view key, const char16_t* english)
{
    const ui_text_table_t* table = find_ui_text_entry("menu", "disguise");
    const char16_t* text = table ? table->find(key) : nullptr;
    return text ? text : english;
}

bool IsDisguiseAvailable()
{
    return CurrentDisguise != nullptr || setting_for_mode() != 0;
}

bool StartDisguise()
{
    if (CurrentDisguise) {
        if (CurrentDisguise->ask_return() != 0)
            return false;
        return CurrentDisguise->end();
    }
    const int kind = setting_for_mode();
    if (kind == 0)
        return false;
    if (kind == 2) {
        TDISGUISE_NOTEPAD* notepad =
            AppSettings.windowed ? static_cast<TDISGUISE_NOTEPAD*>(new TDISGUISE_NOTEPAD_WINDOW)
                                 : new TDISGUISE_NOTEPAD_FULLSCREEN;
        CurrentDisguise = notepad;
        notepad->run();
        if (CurrentDisguise == notepad)
            CurrentDisguise->end();
        return true;
    }
    if (kind == 3) {
        auto* hide = new TDISGUISE_HIDE;
        if (hide->show()) {
            CurrentDisguise = hide;
            return true;
        }
        delete hide;
    }
    CurrentDisguise = new TDISGUISE_BLACK;
    return true;
}
