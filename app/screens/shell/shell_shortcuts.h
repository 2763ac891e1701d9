#pragma once
// The fourteen function-key shortcuts of the main layout: F1 to F8, alone or with Control or
// Shift, each open a view (with the sidebar section that holds it) and name themselves in a short
// notice. The table is the shell's only knowledge of them.
#include <QString>
#include <optional>

class ShellShortcuts {
public:
    struct Target {
        QString view;    // the view key
        QString section; // the sidebar section that holds the view
        QString notice;  // e.g. "F1: Sale", in the interface's language
    };

    // What the key opens; nullopt for any other key, and with Control and Shift held together.
    static std::optional<Target> find(int key, bool control, bool shift);
    // Shows a shortcut's notice, in place of any message on screen.
    static void showNotice(const QString& text);
};
