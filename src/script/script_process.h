#pragma once

#include "core/process.h"

#include <string>

/// What scripts play on: the scenario engine, as the "Script" process sees it.
class ScriptStage {
public:
    virtual ~ScriptStage() = default;

    /// Lets time pass and takes the player's input. Called before the script's turn.
    virtual void update(double dt) = 0;
    /// While this holds, the script's loop function is not called.
    virtual bool is_waiting() const = 0;
    /// Draws over the scene under the script; `over_scene` says whether there was one.
    virtual void draw(bool over_scene) = 0;
    /// Answers 0 when it has consumed the message.
    virtual int on_message(const WindowMessage& message) = 0;
};

/// The process of one running script. It also updates and draws the nearest scene under it, as far
/// as that scene has those enabled.
class CScriptProcess final : public CProcess {
public:
    CScriptProcess() : CProcess(process_name::script) {}

    /// The topmost one, or null.
    static CScriptProcess* FindTop();

    int update(double dt) override;
    int draw() override;
    int on_message(const WindowMessage& message) override;

    /// An empty label also clears the mark.
    void set_cancel_label(std::string_view label);
    const std::string& cancel_label() const { return cancel_label_; }
    /// The player has pressed cancel since a label was set. It is for the script to go there.
    bool cancel_input() const { return cancel_input_; }

private:
    std::string cancel_label_;
    bool cancel_input_ = false;
};
